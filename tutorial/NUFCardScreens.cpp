/*
 * Binds each card screen's scene name to a hook that receives the scene's root and attaches the
 * tutorial script for that screen. Some hooks need the screen's own component on the root, the
 * customise hook first gathers the controls and data its script works with, and the evolve and
 * gallery scripts go on a new child object. The story ids and string keys are fixed lists, so a
 * story or text added to a script has to be added here too.
 */
#include "tutorial/NUFCardScreens.h"

#include "app/animation/UIAnimationComp.h"
#include "app/content/DWKDataController.h"
#include "cards/CardScreenTutorials.h"
#include "cards/customise/CustomiseMenu.h"
#include "cards/customise/CustomiseMenuScene.h"
#include "app/skin/FlexibleUIData.h"
#include "cards/evolve/EvolveMenu.h"
#include "cards/feed/FeedMenu.h"
#include "cards/gallery/Gallery.h"
#include "cards/team/TeamMenu.h"
#include "cards/team/TeamSelect.h"
#include "core/game/DWKConstants.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "tutorial/NUFCustomiseMenuScene.h"
#include "tutorial/NUFFeedMenuScene.h"
#include "tutorial/NUFGallery.h"
#include "tutorial/NUFSidePathScenes.h"
#include "tutorial/NUFTeamMenuScene.h"
#include "tutorial/NUFTeamSelectScene.h"

namespace {

using Progress = NUFSinglePlayerPathContext::SinglePlayerProgress;

// Gives the same sum as NUFControllerBase::StoryId, but from a given slot value instead of the
// player's record. With path index 0, value 4 and sub-step 3 it is 1,000,000 + 4000 + 3 =
// 1,004,003.
constexpr int Story(NUFPathIndex path, int value, int subStep)
{
    return DWKConstants::STORY_INDEX_OFFSET_NUF_PATH * (static_cast<int>(path) + 1) + value * DWKConstants::STORY_INDEX_OFFSET_NUF_PROGRESS +
           subStep;
}

// Drops the first four characters and the last one, judging by length alone. "[ID_PLAY]" has 9
// characters, so substr(4, 4) yields "PLAY"; a text of 5 characters or fewer comes back unchanged.
std::string KeyOf(const std::string& stored)
{
    // "[ID_KEY]" is translated as "KEY".
    return stored.size() > 5 ? stored.substr(4, stored.size() - 5) : stored;
}

// The customise script dresses the first opponent through the shared uniform skinning.
class OpponentSkin final : public INUFOpponentSkin
{
public:
    void SetCurOponentStripIdx(int stripIdx) override { m_skin->CurOponentStripIdx = stripIdx; }
    void SetOponentColors(const engine::Color& primary, const engine::Color& secondary) override
    {
        m_skin->SetOponentColors(primary, secondary);
    }
    void UpdateOpponentUniform() override { m_skin->UpdateOpponentUniform(); }

private:
    // Fetched when the adapter is built and held by shared ownership, so the skin data lives at
    // least as long as the script keeps the adapter.
    std::shared_ptr<FlexibleUIData> m_skin = FlexibleUIData::Shared();
};

void AddToCustomiseMenu(engine::SceneObject& root)
{
    NUFCustomiseMenuScene::ScreenParts parts;
    parts.m_name = root.GetComponentInChildren<engine::ui::InputField>(true);
    // The play button has to be looked up before its animations are read below, because they are
    // taken from the button that was found.
    if (engine::Transform* play = root.GetTransform()->Find(CustomiseMenuScene::PLAY_BUTTON))
        parts.m_play = play->GetSceneObject();
    if (engine::Transform* reason = root.GetTransform()->Find(CustomiseMenuScene::NO_NAME_WARNING))
        parts.m_noName = reason->GetSceneObject();
    parts.m_windowAnimations = root.GetComponent<UIAnimationComp>();
    parts.m_playAnimations = parts.m_play ? parts.m_play->GetComponent<UIAnimationComp>() : nullptr;
    parts.m_skin = std::make_shared<OpponentSkin>();
    // Without a data controller no colour list is handed over; the script then still picks the
    // opponent's strip but sets no colours.
    if (const DWKDataController* data = FindSingleton<DWKDataController>())
        parts.m_colours = data->GetStripColors();
    // The address of a class-wide event, so the script can subscribe and unsubscribe without
    // knowing CustomiseMenu.
    parts.m_introFinished = &CustomiseMenu::WindowIntroAnimFinished;
    NUFCustomiseMenuScene::AddToCustomiseMenu(root, parts);
}

// Fits a script class that has an OBJECT_NAME and needs nothing from the screen. Each
// instantiation is a plain function taking the root, so Register can be given it by name.
template <class Script>
void AddSidePath(engine::SceneObject& root)
{
    engine::ui::CreateUIObject(Script::OBJECT_NAME, root.GetTransform())->template AddComponent<Script>();
}

}  // namespace

void NUFCardScreens::Register()
{
    CardScreenTutorials::Register(TeamSelect::SCENE_NAME, [](engine::SceneObject& root) {
        // The script takes the screen by reference, so a root without the component gets no
        // script.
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
    CardScreenTutorials::Register(CustomiseMenu::SCENE_NAME, AddToCustomiseMenu);
}

std::vector<int> NUFCardScreens::StoryIds()
{
    constexpr NUFPathIndex MAIN = NUFPathIndex::PathSinglePlayer;
    constexpr int LINEUP = static_cast<int>(Progress::TeamLineup);
    constexpr int FEED = static_cast<int>(Progress::Feed);
    using Lineup = NUFSinglePlayerPathContext::SPPTeamLineupState;
    using Feed = NUFSinglePlayerPathContext::SPPFeedState;
    // A side path takes part only while its slot is 0, hence value 0 for the last two. The gallery
    // has path index 7, which makes its id 8,000,000.
    return {Story(MAIN, LINEUP, static_cast<int>(Lineup::GoToTeamSelect)), Story(MAIN, LINEUP, static_cast<int>(Lineup::SelectPlayer)),
            Story(MAIN, FEED, static_cast<int>(Feed::SelectBaseCard)),      Story(MAIN, FEED, static_cast<int>(Feed::Feed)),
            Story(NUFPathIndex::PathEvolving, 0, 0),                          Story(NUFPathIndex::PathGallery, 0, 0)};
}

std::vector<std::string> NUFCardScreens::Keys()
{
    return {KeyOf(NUFFeedMenuScene::GIFT_TITLE), KeyOf(NUFFeedMenuScene::GIFT_BODY)};
}
