#include "match/MatchScene.h"

#include <string>

#include "app/animation/UIAnimCleaner.h"
#include "app/navigation/SceneScripts.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "match/CardGameEffectManager.h"
#include "match/CardGameHoopEffects.h"
#include "match/CardGameManager.h"
#include "match/MatchAthletes.h"
#include "match/CardGameOneOnOneEvent.h"
#include "match/GameFlowNode.h"
#include "match/MatchManager.h"
#include "match/MatchPlays.h"
#include "match/MatchSequence.h"
#include "match/MatchWindowTemplates.h"
#include "match/UICardGameWindow.h"
#include "match/UICardGameWindowPause.h"
#include "match/ZUNHUDUpdater.h"
#include "powerplay/court/CameraManager.h"
#include "powerplay/court/CourtTemplate.h"
#include "powerplay/court/DWKGameWorld.h"
#include "powerplay/plays/OpportunityPopulator.h"
#include "powerplay/plays/OpportunitySelector.h"

namespace {

MatchSceneSettings& Settings()
{
    static MatchSceneSettings s_settings;
    return s_settings;
}

engine::SceneObject* Child(const char* name, engine::SceneObject& parent)
{
    return engine::ui::CreateUIObject(name, parent.GetTransform());
}

template <class T>
engine::Ref<T> Labelled(const char* name, engine::SceneObject& parent)
{
    return engine::Ref<T>(Child(name, parent)->AddComponent<T>());
}

// The fixed points of the basket flights: the balls' parent, the backboard and hoop ends and the
// five points a ball may pass on its way.
void BuildBallPaths(engine::SceneObject& canvas, UICardGameWindow& window, CardGameEffectManager& effects,
                    CardGameHoopEffects& hoops)
{
    effects.BallsContainer = Child("BallsContainer", canvas);
    hoops.BackboardTarget = Child("BackboardTarget", canvas);
    hoops.HoopTarget = Child("HoopTarget", canvas);
    for (int i = 0; i < 5; ++i)
        window.BallLerpPoints.emplace_back(Child(("BallLerpPoint" + std::to_string(i)).c_str(), canvas));
    effects.BackboardUI = Labelled<UIAnimationComp>("BackboardUI", canvas);
    hoops.m_smlGoalScoredEffect = Labelled<UIAnimationComp>("SmallGoalEffect", canvas);
    hoops.m_lgeGoalScoredEffect = Labelled<UIAnimationComp>("LargeGoalEffect", canvas);
}

void BuildWindows(ZUNHUDUpdater& hud, MatchSceneParts& parts)
{
    engine::SceneObject& root = *hud.GetSceneObject();
    engine::SceneObject* cardGameCanvas = Child("CardGameWindow", root);
    MatchWindowTemplates::Build(MatchWindowTemplates::CARD_GAME_WINDOW, *cardGameCanvas);
    auto* window = cardGameCanvas->GetComponent<UICardGameWindow>();
    hud.m_cardGameWindowCanvas = cardGameCanvas;
    hud.m_cardGameWindowUI = window;
    parts.m_cardGameWindow = window;

    engine::SceneObject* replica = Child("CardGameWindowOverlayReplica", root);
    MatchWindowTemplates::Build(MatchWindowTemplates::OVERLAY_REPLICA, *replica);
    hud.m_cardGameWindowOverlayReplicaUI = replica->GetComponent<UICardGameWindowOverlayReplica>();

    engine::SceneObject* pauseRoot = Child("CardGameWindowPause", root);
    MatchWindowTemplates::Build(MatchWindowTemplates::CARD_GAME_WINDOW_PAUSE, *pauseRoot);
    parts.m_cardGameWindowPause = pauseRoot->GetComponent<UICardGameWindowPause>();

    engine::SceneObject* gameCanvas = Child("GameWindow", root);
    MatchWindowTemplates::Build(MatchWindowTemplates::GAME_WINDOW, *gameCanvas);
    if (const auto* game = gameCanvas->GetComponent<UIGameWindowNode>())
        hud.m_gameWindowUI = game->m_window;
    hud.m_gameWindowCanvas = gameCanvas;
}

// The power plays' court with its cameras. The controller finds the court world when it wakes and
// sets it up; the world sets up the cameras it holds.
void BuildCourt(engine::SceneObject& root, MatchSceneParts& parts)
{
    auto court = engine::Resources::Load<engine::Template>(CourtTemplate::TEMPLATE_NAME);
    if (!court)
        court = CourtTemplate::Register();
    engine::SceneObject* courtObject = engine::Object::Instantiate(court, root.GetTransform());
    CameraManager* cameras = CameraManager::CreateCourtCameras(root.GetTransform());
    parts.m_cameras = cameras;
    parts.m_court = courtObject ? courtObject->GetComponent<DWKGameWorld>() : nullptr;
    if (parts.m_court)
        parts.m_court->m_cameraManager = cameras;
}

}  // namespace

void MatchScene::Register(MatchSceneSettings settings)
{
    Settings() = settings;
    engine::SceneManager::RegisterScene(std::string(SCENE_NAME), [](engine::Scene) { Build(Settings()); });
}

MatchSceneParts MatchScene::Build(const MatchSceneSettings& settings)
{
    MatchSceneParts parts;
    MatchSequence::SetPresentation(settings.m_presentation);
    engine::SceneObject* root = engine::SceneObject::Create("MatchPrototype");
    // The new-user flow's script comes first, so that it wakes before the scene's managers.
    if (settings.m_sceneScripts)
        SceneScripts::Attach(SCENE_NAME, *root, parts);
    engine::SceneObject* matchManagerObject = engine::SceneObject::Create("MatchManager", root->GetTransform());
    parts.m_matchManager = matchManagerObject->AddComponent<MatchManager>();
    matchManagerObject->AddComponent<OpportunitySelector>();
    matchManagerObject->AddComponent<OpportunityPopulator>();
    parts.m_plays = engine::SceneObject::Create("MatchPlays", root->GetTransform())->AddComponent<MatchPlays>();

    engine::SceneObject* cardGameObject = engine::SceneObject::Create("CardGameManager", root->GetTransform());
    parts.m_cardGame = cardGameObject->AddComponent<CardGameManager>();
    cardGameObject->AddComponent<CardGameOneOnOneEvent>();
    cardGameObject->AddComponent<CardGameHoopEffects>();
    auto* hoops = cardGameObject->GetComponent<CardGameHoopEffects>();
    auto* effects = cardGameObject->AddComponent<CardGameEffectManager>();

    engine::SceneObject* hudObject = engine::ui::CreateUIObject("HUD", root->GetTransform());
    parts.m_hud = hudObject->AddComponent<ZUNHUDUpdater>();
    if (settings.m_presentation) {
        BuildWindows(*parts.m_hud, parts);
        BuildBallPaths(*parts.m_cardGameWindow->GetSceneObject(), *parts.m_cardGameWindow, *effects, *hoops);
    } else {
        // The pause window's open state is a rule of the match, so its record exists without windows.
        parts.m_cardGameWindowPause = hudObject->AddComponent<UICardGameWindowPause>();
    }
    parts.m_hud->m_cardGameWindowPauseUI = parts.m_cardGameWindowPause;
    auto* cleaner = root->AddComponent<UIAnimCleaner>();

    CardGameManager& cardGame = *parts.m_cardGame;
    cardGame.m_effectManager = effects;
    cardGame.m_matchManager = parts.m_matchManager;
    cardGame.m_HUDUpdater = parts.m_hud;
    cardGame.m_cardGameWindow = parts.m_cardGameWindow;
    cardGame.m_cardGameWindowPause = parts.m_cardGameWindowPause;
    // The pause window darkens the cards that are not duel options.
    if (UICardGameWindowPause* pause = parts.m_cardGameWindowPause)
        pause->m_oneOnOneOptions = [game = engine::Ref<CardGameManager>(parts.m_cardGame)](bool playersTeam) {
            const CardGameManager* live = game.Get();
            return live ? live->GetOneOnOneOptions(playersTeam) : std::vector<int>{};
        };
    cardGame.m_onMatchEnd.Add(&CardGameManager::ChangeToResultsScreen);

    if (settings.m_presentation) {
        BuildCourt(*root, parts);
        // The athletes live with the app's factory; the match reaches them through this.
        root->AddComponent<MatchAthletes>();
    }

    // The tutorial script points at the scene's windows, cards and buttons.
    if (parts.m_tutorial)
        parts.m_tutorial->SetUpWithScene(parts);

    parts.m_flow = root->AddComponent<GameFlowNode>();
    parts.m_flow->m_hudUpdater = parts.m_hud;
    parts.m_flow->m_matchManager = parts.m_matchManager;
    parts.m_flow->m_cardGameManager = parts.m_cardGame;
    parts.m_flow->m_uiAnimCleaner = cleaner;
    parts.m_flow->m_opportunityPopulator = matchManagerObject->GetComponent<OpportunityPopulator>();
    parts.m_matchManager->m_gameFlowNode = parts.m_flow;
    cardGame.m_gameFlowNode = parts.m_flow;
    return parts;
}
