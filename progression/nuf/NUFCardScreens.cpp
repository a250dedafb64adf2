/*
 * Connects the new-user flow to the card screens and lists the story ids and text keys it uses
 * there. Register stores one callback per scene name, and the scripts are added when a callback
 * receives its scene's root.
 */
#include "progression/nuf/NUFCardScreens.h"

#include "cards/CardScreenTutorials.h"
#include "cards/evolve/EvolveMenu.h"
#include "cards/feed/FeedMenu.h"
#include "cards/gallery/Gallery.h"
#include "cards/team/TeamMenu.h"
#include "cards/team/TeamSelect.h"
#include "core/game/DWKConstants.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "progression/nuf/NUFFeedMenuScene.h"
#include "progression/nuf/NUFSidePathScenes.h"
#include "progression/nuf/NUFTeamMenuScene.h"
#include "progression/nuf/NUFTeamSelectScene.h"

namespace {

using Progress = NUFSinglePlayerPathContext::SinglePlayerProgress;

// Packs path, progress and sub-step into one number. The + 1 gives the first path an offset of its
// own, so its ids do not start at zero.
constexpr int Story(NUFPathIndex path, int value, int subStep)
{
    return DWKConstants::STORY_INDEX_OFFSET_NUF_PATH * (static_cast<int>(path) + 1) + value * DWKConstants::STORY_INDEX_OFFSET_NUF_PROGRESS +
           subStep;
}

std::string KeyOf(const std::string& stored)
{
    // "[ID_KEY]" is translated as "KEY".
    return stored.size() > 5 ? stored.substr(4, stored.size() - 5) : stored;
}

template <class Script>
void AddSidePath(engine::SceneObject& root)
{
    // The object's type depends on Script, so the template keyword is needed for the call to
    // parse.
    engine::ui::CreateUIObject(Script::OBJECT_NAME, root.GetTransform())->template AddComponent<Script>();
}

}  // namespace

void NUFCardScreens::Register()
{
    // Team select and feed hand their screen component to the script, so a root without it gets
    // nothing. The other three need only the root.
    CardScreenTutorials::Register(TeamSelect::SCENE_NAME, [](engine::SceneObject& root) {
        if (TeamSelect* screen = root.GetComponent<TeamSelect>())
            NUFTeamSelectScene::AddToTeamSelect(root, *screen);
    });
    CardScreenTutorials::Register(TeamMenu::SCENE_NAME, [](engine::SceneObject& root) { NUFTeamMenuScene::AddToTeamMenu(root); });
    CardScreenTutorials::Register(FeedMenu::SCENE_NAME, [](engine::SceneObject& root) {
        if (FeedMenu* screen = root.GetComponent<FeedMenu>())
            NUFFeedMenuScene::AddToFeedMenu(root, *screen);
    });
    CardScreenTutorials::Register(EvolveMenu::SCENE_NAME, AddSidePath<NUFEvolveMenuScene>);
    CardScreenTutorials::Register(Gallery::SCENE_NAME, AddSidePath<NUFGallery>);
}

std::vector<int> NUFCardScreens::StoryIds()
{
    constexpr NUFPathIndex MAIN = NUFPathIndex::PathSinglePlayer;
    constexpr int LINEUP = static_cast<int>(Progress::TeamLineup);
    constexpr int FEED = static_cast<int>(Progress::Feed);
    using Lineup = NUFSinglePlayerPathContext::SPPTeamLineupState;
    using Feed = NUFSinglePlayerPathContext::SPPFeedState;
    // Four steps of the main path, then the evolving and gallery paths, which use progress and
    // sub-step zero.
    return {Story(MAIN, LINEUP, static_cast<int>(Lineup::GoToTeamSelect)), Story(MAIN, LINEUP, static_cast<int>(Lineup::SelectPlayer)),
            Story(MAIN, FEED, static_cast<int>(Feed::SelectBaseCard)),      Story(MAIN, FEED, static_cast<int>(Feed::Feed)),
            Story(NUFPathIndex::PathEvolving, 0, 0),                          Story(NUFPathIndex::PathGallery, 0, 0)};
}

std::vector<std::string> NUFCardScreens::Keys()
{
    return {KeyOf(NUFFeedMenuScene::GIFT_TITLE), KeyOf(NUFFeedMenuScene::GIFT_BODY)};
}
