#include "progression/nuf/NUFCardScreens.h"

#include "cards/CardScreenTutorials.h"
#include "cards/evolve/EvolveMenu.h"
#include "cards/feed/FeedMenu.h"
#include "cards/gallery/Gallery.h"
#include "cards/team/TeamMenu.h"
#include "cards/team/TeamSelect.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "progression/nuf/NUFFeedMenuScene.h"
#include "progression/nuf/NUFSidePathScenes.h"
#include "progression/nuf/NUFTeamMenuScene.h"
#include "progression/nuf/NUFTeamSelectScene.h"

namespace {

template <class Script>
void AddSidePath(engine::SceneObject& root)
{
    engine::ui::CreateUIObject(Script::OBJECT_NAME, root.GetTransform())->template AddComponent<Script>();
}

}  // namespace

void NUFCardScreens::Register()
{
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
