#include "progression/nuf/NUFCardScreens.h"

#include "cards/CardScreenTutorials.h"
#include "cards/team/TeamSelect.h"
#include "engine/SceneObject.h"
#include "progression/nuf/NUFTeamSelectScene.h"

void NUFCardScreens::Register()
{
    CardScreenTutorials::Register(TeamSelect::SCENE_NAME, [](engine::SceneObject& root) {
        if (TeamSelect* screen = root.GetComponent<TeamSelect>())
            NUFTeamSelectScene::AddToTeamSelect(root, *screen);
    });
}
