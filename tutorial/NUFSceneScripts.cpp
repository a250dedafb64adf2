/*
 * Ties each tutorial script to the scene it belongs in, by handing SceneScripts one callback per
 * scene name. The template arguments of a registration name what its callback gets after the
 * scene's root, so they must agree with the lambda's parameters. Nearly every callback just passes
 * these on to an AddTo function, which does the real set-up. The lambdas capture nothing, so they
 * stay valid after Register returns and keep no state between two builds of a scene.
 */
#include "tutorial/NUFSceneScripts.h"

#include "app/navigation/SceneScripts.h"
#include "app/navigation/UIChangeSceneAnimated.h"
#include "economy/drafts/DraftManager.h"
#include "economy/drafts/UIDraftMenu.h"
#include "economy/store/StorePopup.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "match/MatchScene.h"
#include "match/UIConfirmMatch.h"
#include "menus/playmenu/PlayMenuLuaFunctions.h"
#include "menus/results/UIResultsManager.h"
#include "multiplayer/dailycup/DailyCupLuaFunctions.h"
#include "multiplayer/screens/MultiplayerModeSelectUIManager.h"
#include "progression/map/CupMatchSelectMenu.h"
#include "progression/map/CupSelectUIManager.h"
#include "tutorial/NUFCampaignScenes.h"
#include "tutorial/NUFDraftMenuScene.h"
#include "tutorial/NUFMainMenuScene.h"
#include "tutorial/NUFMatchScene.h"
#include "tutorial/NUFMenuSidePathScenes.h"
#include "tutorial/NUFPlayMenuScene.h"
#include "tutorial/NUFResultMenuScene.h"

using engine::SceneObject;

void NUFSceneScripts::Register()
{
    SceneScripts::Register<UIChangeSceneAnimated>(std::string(PlayMenuScenes::MAIN_MENU), [](SceneObject& menu, UIChangeSceneAnimated& window) {
        NUFMainMenuScene::AddToMainMenu(menu, window);
    });
    SceneScripts::Register<PlayMenuLuaFunctions>(std::string(PlayMenuLuaFunctions::SCENE_NAME), [](SceneObject& root, PlayMenuLuaFunctions& menu) {
        NUFPlayMenuScene::AddToPlayMenu(root, menu);
    });
    SceneScripts::Register<CupSelectUIManager>(std::string(CupSelectUIManager::SCENE_NAME), [](SceneObject& root, CupSelectUIManager& map) {
        NUFSinglePlayerCampaignScene::AddToCampaignMap(root, map);
    });
    // The scene name comes from CupMatchSelectMenu, while the object handed over is a
    // CupMatchSelectScreen; the two classes are not interchangeable here.
    SceneScripts::Register<CupMatchSelectScreen>(std::string(CupMatchSelectMenu::SCENE_NAME), [](SceneObject& root, CupMatchSelectScreen& screen) {
        NUFCupMatchSelectMenuScene::AddToCupMatchSelect(root, screen);
    });
    // The typed argument is a plain button, the one the script receives as the play button, not a
    // manager of the screen.
    SceneScripts::Register<engine::ui::Button>(UIConfirmMatch::SCENE_NAME, [](SceneObject& root, engine::ui::Button& playButton) {
        NUFConfirmMatchMenuScene::AddToConfirmMatch(root, playButton);
    });
    // The one registration that builds its script itself: the object goes under the scene's root,
    // and the script is left in parts.m_tutorial so that the match scene's parts can reach it.
    SceneScripts::Register<MatchSceneParts>(std::string(MatchScene::SCENE_NAME), [](SceneObject& root, MatchSceneParts& parts) {
        parts.m_tutorial = SceneObject::Create("NUFMatchScene", root.GetTransform())->AddComponent<NUFMatchScene>();
    });
    // The two extra nodes arrive as pointers and are passed on unchecked, so AddToResultMenu is
    // the place that has to deal with a null one.
    SceneScripts::Register<UIResultsManager, SceneObject*, SceneObject*>(
        std::string(UIResultsManager::SCENE_NAME), [](SceneObject& root, UIResultsManager& screen, SceneObject* cardsWon, SceneObject* continueNode) {
            NUFResultMenuScene::AddToResultMenu(root, screen, cardsWon, continueNode);
        });
    // Here the extra nodes are references, so the draft menu's builder must have both the window
    // and the premium section at hand.
    SceneScripts::Register<UIDraftMenu, SceneObject, SceneObject>(
        std::string(UIDraftMenu::SCENE_NAME), [](SceneObject& root, UIDraftMenu& menu, SceneObject& window, SceneObject& premiumSection) {
            NUFDraftMenuScene::AddToDraftMenu(root, menu, window, premiumSection);
        });
    // With an empty argument list the callback gets the root alone, and the script has to find
    // whatever else it needs from there.
    SceneScripts::Register<>(std::string(DraftManager::REVEAL_SCREEN), [](SceneObject& pack) { NUFCardRevealScene::AddToCardReveal(pack); });
    SceneScripts::Register<>(std::string(StorePopup::SCENE_NAME), [](SceneObject& root) { NUFStore::AddToStorePopup(root); });
    SceneScripts::Register<>(DailyCupLuaFunctions::SCENE_NAME, [](SceneObject& root) { NUFDailyCupScene::AddToDailyCup(root); });
    SceneScripts::Register<>(MultiplayerModeSelectUIManager::SCENE_NAME,
                             [](SceneObject& root) { NUFMultiplayerModeSelectScene::AddToModeSelect(root); });
}
