/*
 * Builds the object tree of the match scene in code and connects its components to each other.
 * Register stores the settings and a builder with the scene manager; the builder calls Build,
 * which creates the managers, the HUD and, with presentation on, the windows, ball paths, court,
 * cameras and swipe input. The helpers pass their results along in one MatchSceneParts, so their
 * order matters: later steps read pointers that earlier ones stored. The flow node comes at the
 * end and is linked both ways with the match manager and the card game.
 */
#include "match/MatchScene.h"

#include <functional>
#include <optional>
#include <string>

#include "app/animation/UIAnimCleaner.h"
#include "app/navigation/SceneScripts.h"
#include "app/animation/UIAnimClipLoader.h"
#include "app/hud/HUDLayout.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Shader.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/TextAsset.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "match/CardGameBallPathComponent.h"
#include "match/CardGameEffectManager.h"
#include "match/CardGameHoopEffects.h"
#include "match/CardGameManager.h"
#include "match/CardGameWindowPresenter.h"
#include "match/MatchAthletes.h"
#include "match/MatchLayout.h"
#include "match/MatchWindowsView.h"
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
#include "powerplay/plays/GameInputManager.h"
#include "powerplay/plays/SwipeComponent.h"
#include "powerplay/plays/OpportunityPopulator.h"
#include "powerplay/plays/OpportunitySelector.h"

namespace {

// One settings object shared by Register, which writes it, and the registered builder, which reads
// it. It is created at first use, so it does not depend on the order in which globals are
// initialised.
MatchSceneSettings& Settings()
{
    static MatchSceneSettings s_settings;
    return s_settings;
}

engine::SceneObject* Child(const char* name, engine::SceneObject& parent)
{
    return engine::ui::CreateUIObject(name, parent.GetTransform());
}

// Adds a new child with one component of type T and returns a reference to that component rather
// than to the child object.
template <class T>
engine::Ref<T> Labelled(const char* name, engine::SceneObject& parent)
{
    return engine::Ref<T>(Child(name, parent)->AddComponent<T>());
}

// An effect node with the clips of its built-in clip file.
engine::Ref<UIAnimationComp> AnimatedFrom(const char* name, std::string_view clipFile, engine::SceneObject& parent)
{
    const engine::Ref<UIAnimationComp> effect = Labelled<UIAnimationComp>(name, parent);
    // The folder and the file name are joined with nothing between them, so the folder constant
    // has to bring its own separator.
    const std::string asset = std::string(MatchWindowTemplates::CLIP_FOLDER) + std::string(clipFile);
    // A clip file that cannot be loaded is not an error here: the node is still returned, just
    // without those clips, so callers get a component in either case.
    if (const auto text = engine::Resources::Load<engine::TextAsset>(asset))
        UIAnimClipLoader::LoadInto(*effect.Get(), text->Text(), asset);
    return effect;
}

// A card-game basket: a ball drawn on the window that flies along its path and spins as it goes.
std::shared_ptr<engine::Template> BallTemplate(const char* name, const engine::Color& colour)
{
    // The colour is captured by value because the callers pass temporaries, which are gone once
    // this function returns, while the template's builder may run later.
    return engine::Resources::AddTemplate(name, [colour](engine::SceneObject& root) {
        auto* path = root.AddComponent<CardGameBallPathComponent>();
        engine::SceneObject* ball = engine::ui::CreateUIObject("Ball", root.GetTransform());
        static_cast<engine::ui::RectTransform*>(ball->GetTransform())->SetSizeDelta({56.0f, 56.0f});
        auto* image = ball->AddComponent<engine::ui::Image>();
        image->SetColor(colour);
        // The ball is drawn over the window, so its image must not catch touches meant for the
        // buttons beneath it.
        image->SetRaycastTarget(false);
        path->m_ballMesh = ball;
    });
}

// The fixed points of the basket flights: the balls' parent, the backboard and hoop ends and the
// five points a ball may pass on its way.
void BuildBallPaths(engine::SceneObject& canvas, UICardGameWindow& window, CardGameEffectManager& effects,
                    CardGameHoopEffects& hoops)
{
    // These objects become children of the card game window's object, so BuildWindows has to run
    // first. They also exist before DressWindows applies the layout to the HUD's tree.
    effects.BallsContainer = Child("BallsContainer", canvas);
    effects.PlayerBallTemplate = BallTemplate("CardGameBallPlayer", engine::Color{0.95f, 0.5f, 0.1f, 1.0f});
    effects.OpponentBallTemplate = BallTemplate("CardGameBallOpponent", engine::Color{0.85f, 0.35f, 0.1f, 1.0f});
    hoops.BackboardTarget = Child("BackboardTarget", canvas);
    hoops.HoopTarget = Child("HoopTarget", canvas);
    // Creates BallLerpPoint0 to BallLerpPoint4 and appends them in that order, so the order in the
    // window's list follows the number in the name.
    for (int i = 0; i < 5; ++i)
        window.BallLerpPoints.emplace_back(Child(("BallLerpPoint" + std::to_string(i)).c_str(), canvas));
    effects.BackboardUI = AnimatedFrom("BackboardUI", "BackboardUI", canvas);
    // The small and the large goal effect load the same clip file, but into two separate nodes, so
    // each has its own animation component.
    hoops.m_smlGoalScoredEffect = AnimatedFrom("SmallGoalEffect", "GoalEffect", canvas);
    hoops.m_lgeGoalScoredEffect = AnimatedFrom("LargeGoalEffect", "GoalEffect", canvas);
}

// Each window gets its own child of the HUD's object, is filled in by its template, and is then
// looked up by component type to be stored in the HUD, in the parts or in both. The HUD must
// already sit on a UI object, since the windows are placed under it.
void BuildWindows(ZUNHUDUpdater& hud, MatchSceneParts& parts)
{
    engine::SceneObject& root = *hud.GetSceneObject();
    engine::SceneObject* cardGameCanvas = Child("CardGameWindow", root);
    MatchWindowTemplates::Build(MatchWindowTemplates::CARD_GAME_WINDOW, *cardGameCanvas);
    // The template has to put a UICardGameWindow on this very object: Build dereferences the
    // stored pointer as soon as this function returns, to place the ball paths and wire the
    // buttons.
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
    // The HUD takes the window record held inside the node component, not the node itself. If the
    // object has no such node, the HUD's field keeps its earlier value.
    if (const auto* game = gameCanvas->GetComponent<UIGameWindowNode>())
        hud.m_gameWindowUI = game->m_window;
    hud.m_gameWindowCanvas = gameCanvas;
}

// Looks up a descendant by its path below root and returns its T. The result is null both when the
// path leads nowhere and when the object there has no T, so one check by the caller covers both
// cases.
template <class T>
T* Found(engine::SceneObject& root, std::string_view path)
{
    engine::Transform* part = root.GetTransform()->Find(path);
    return part ? part->GetSceneObject()->GetComponent<T>() : nullptr;
}

// The windows' pause and speed buttons call the HUD and the card game as the scene's click lists
// do; the card game binds its own clutch buttons.
void WireButtons(ZUNHUDUpdater& hud, CardGameManager& cardGame, UICardGameWindow& window)
{
    // The click handler keeps this reference instead of the raw pointer and asks it again at each
    // click, so a click that comes after the card game is gone does nothing.
    const engine::Ref<CardGameManager> game(&cardGame);
    engine::SceneObject& windowObject = *window.GetSceneObject();
    // A window without this button simply gets no pause listener; the speed label below is treated
    // the same way.
    if (auto* pause = Found<engine::ui::Button>(windowObject, UICardGameWindowPause::PAUSE_BUTTON_OBJECT))
        pause->OnClick().AddListener(&hud, &ZUNHUDUpdater::GACardGamePauseOnClick);
    // The speed label is the speed button.
    if (engine::ui::Text* speed = window.SpeedText.Get())
        speed->GetSceneObject()->AddComponent<engine::ui::Button>()->OnClick().AddListener([game] {
            if (CardGameManager* live = game.Get())
                live->GASpeedOnClick();
        });
}

// The ribbon behind the finger in the power plays, drawn in front of the court camera.
void BuildSwipeTrail(engine::SceneObject& root, CameraManager* cameras)
{
    // The mesh filter, the renderer and the swipe component share one object, and the swipe
    // component is handed the other two directly. Without cameras its m_cam stays unset.
    engine::SceneObject* trail = engine::SceneObject::Create("SwipeTrail", root.GetTransform());
    auto* filter = trail->AddComponent<engine::MeshFilter>();
    auto* renderer = trail->AddComponent<engine::MeshRenderer>();
    auto material = std::make_shared<engine::Material>(std::make_shared<engine::Shader>("Unlit/Swipe"));
    material->SetMainColor(engine::Color{0.75f, 0.95f, 1.0f, 0.9f});
    renderer->SetSharedMaterial(material);
    auto* swipe = trail->AddComponent<SwipeComponent>();
    swipe->m_meshFilter = filter;
    swipe->m_meshRenderer = renderer;
    if (cameras)
        swipe->m_cam = engine::Ref<engine::Camera>(cameras->GetCamera());
}

// The finger on the court: swipes start below the ball as the court camera shows it.
void BuildSwipeInput(engine::SceneObject& root, const MatchSceneParts& parts)
{
    // One that the app already holds is the one the controller finds.
    auto* input = dynamic_cast<GameInputManager*>(FindSingleton<IMatchSwipeInput>());
    // The cast also gives null when the registered swipe input is some other class, so a
    // GameInputManager is created in that case as well as when none is registered.
    if (!input)
        input = engine::SceneObject::Create("GameInputManager", root.GetTransform())->AddComponent<GameInputManager>();
    // An input that already has both its ball and its camera is left as it is. If either is
    // missing, both are taken afresh from this scene, as far as the court and the cameras exist.
    if (input->m_ball && input->m_camera)
        return;
    // The court world finds its ball when it wakes; the input takes the same part now.
    if (parts.m_court)
        if (engine::Transform* ball = parts.m_court->GetSceneObject()->GetTransform()->Find("Ball"))
            input->m_ball = ball->GetSceneObject();
    if (parts.m_cameras)
        input->m_camera = engine::Ref<engine::Camera>(parts.m_cameras->GetCamera());
}

// The windows' look, and what they show beyond their records.
void DressWindows(engine::SceneObject& hudObject, MatchSceneParts& parts)
{
    // The layout is optional: without one the windows stay as their templates made them. Each
    // entry it could not place is logged as an error, and the build goes on.
    if (const MatchLayout* layout = MatchLayout::Load())
        for (const std::string& skipped : layout->Apply(hudObject))
            engine::Console::Error("Match: the window layout has no parent for \"" + skipped + "\"");
    auto* view = hudObject.AddComponent<MatchWindowsView>();
    view->m_cardGame = parts.m_cardGame;
    view->m_window = parts.m_cardGameWindow;
    // Paths start at the HUD's object, so they begin with a window's name, as in
    // "CardGameWindow/ClutchOffer". A path that is not found gives an empty reference instead of
    // stopping the build.
    const auto part = [&hudObject](std::string_view path) {
        engine::Transform* found = hudObject.GetTransform()->Find(path);
        return engine::Ref<engine::SceneObject>(found ? found->GetSceneObject() : nullptr);
    };
    view->m_clutchOffer = part("CardGameWindow/ClutchOffer");
    view->m_autoRetry = part("CardGameWindow/AutoRetry");
    view->m_loadingOut = part("CardGameWindow/LoadingOut");
    view->m_pause = parts.m_cardGameWindowPause;
    view->m_stripPlayerName = Found<engine::ui::Text>(hudObject, "GameWindow/Scores/PlayerName");
    view->m_stripPlayerScore = Found<engine::ui::Text>(hudObject, "GameWindow/Scores/PlayerScore");
    view->m_stripOpponentName = Found<engine::ui::Text>(hudObject, "GameWindow/Scores/OpponentName");
    view->m_stripOpponentScore = Found<engine::ui::Text>(hudObject, "GameWindow/Scores/OpponentScore");
    view->m_stripQuarter = Found<engine::ui::Text>(hudObject, "GameWindow/Scores/Quarter");
}

// The power plays' court with its cameras. The controller finds the court world when it wakes and
// sets it up; the world sets up the cameras it holds.
void BuildCourt(engine::SceneObject& root, MatchSceneParts& parts)
{
    // An already registered court template is used first, and the built-in one is registered only
    // when the load finds nothing.
    auto court = engine::Resources::Load<engine::Template>(CourtTemplate::TEMPLATE_NAME);
    if (!court)
        court = CourtTemplate::Register();
    engine::SceneObject* courtObject = engine::Object::Instantiate(court, root.GetTransform());
    // The cameras are created under the scene root, beside the court rather than inside it, and
    // are stored even if the court could not be made. The swipe trail and swipe input take their
    // camera from there.
    CameraManager* cameras = CameraManager::CreateCourtCameras(root.GetTransform());
    parts.m_cameras = cameras;
    // Stays null when the template gave no object or the object has no DWKGameWorld;
    // BuildSwipeInput checks for this before it looks for the ball.
    parts.m_court = courtObject ? courtObject->GetComponent<DWKGameWorld>() : nullptr;
    if (parts.m_court)
        parts.m_court->m_cameraManager = cameras;
}

}  // namespace

void MatchScene::Register(MatchSceneSettings settings)
{
    // The builder below captures nothing and reads the stored settings each time the scene is
    // built, so a change applies from the next build on. It also drops the parts that Build
    // returns.
    Settings() = settings;
    engine::SceneManager::RegisterScene(std::string(SCENE_NAME), [](engine::Scene) { Build(Settings()); });
}

MatchSceneParts MatchScene::Build(const MatchSceneSettings& settings)
{
    // Starts with null pointers and fills up as the build proceeds. The scene scripts are attached
    // while it is still nearly empty, which is why the tutorial gets the parts again through
    // SetUpWithScene further down.
    MatchSceneParts parts;
    // Set on each build in both directions, so a build without presentation also switches off what
    // an earlier build had switched on.
    MatchSequence::SetPresentation(settings.m_presentation);
    engine::SceneObject* root = engine::SceneObject::Create("MatchPrototype");
    // The new-user flow's script comes first, so that it wakes before the scene's managers.
    if (settings.m_sceneScripts)
        SceneScripts::Attach(SCENE_NAME, *root, parts);
    engine::SceneObject* matchManagerObject = engine::SceneObject::Create("MatchManager", root->GetTransform());
    parts.m_matchManager = matchManagerObject->AddComponent<MatchManager>();
    // The selector and the populator share the match manager's object; the flow node's populator
    // is fetched from there near the end.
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
    // BuildWindows must come first here, because the next two calls dereference the card game
    // window it stores in the parts.
    if (settings.m_presentation) {
        HUDLayout::MakeScreenCanvas(*hudObject, 0);
        BuildWindows(*parts.m_hud, parts);
        BuildBallPaths(*parts.m_cardGameWindow->GetSceneObject(), *parts.m_cardGameWindow, *effects, *hoops);
        WireButtons(*parts.m_hud, *parts.m_cardGame, *parts.m_cardGameWindow);
    } else {
        // The pause window's open state is a rule of the match, so its record exists without windows.
        parts.m_cardGameWindowPause = hudObject->AddComponent<UICardGameWindowPause>();
    }
    parts.m_hud->m_cardGameWindowPauseUI = parts.m_cardGameWindowPause;
    auto* cleaner = root->AddComponent<UIAnimCleaner>();

    CardGameManager& cardGame = *parts.m_cardGame;
    // The card game receives its partners as plain pointers. Without presentation the window
    // pointer is null, while the pause window is set in both modes.
    cardGame.m_effectManager = effects;
    cardGame.m_matchManager = parts.m_matchManager;
    cardGame.m_HUDUpdater = parts.m_hud;
    cardGame.m_cardGameWindow = parts.m_cardGameWindow;
    cardGame.m_cardGameWindowPause = parts.m_cardGameWindowPause;
    // The pause window darkens the cards that are not duel options.
    if (UICardGameWindowPause* pause = parts.m_cardGameWindowPause)
        pause->m_oneOnOneOptions = [game = engine::Ref<CardGameManager>(parts.m_cardGame)](bool playersTeam) {
            // If the card game is already gone, the answer is an empty list, so the pause window
            // is given no duel options.
            const CardGameManager* live = game.Get();
            return live ? live->GetOneOnOneOptions(playersTeam) : std::vector<int>{};
        };
    cardGame.m_onMatchEnd.Add(&CardGameWindowPresenter::ChangeToResultsScreen);

    if (settings.m_presentation) {
        // The court comes first because it fills in the cameras and the court world that the swipe
        // trail and the swipe input read. Run the other way round, both would find null pointers
        // and go without a camera.
        BuildCourt(*root, parts);
        BuildSwipeTrail(*root, parts.m_cameras);
        BuildSwipeInput(*root, parts);
        DressWindows(*hudObject, parts);
        // The athletes live with the app's factory; the match reaches them through this.
        root->AddComponent<MatchAthletes>();
    }

    // The tutorial script points at the scene's windows, cards and buttons.
    if (parts.m_tutorial)
        parts.m_tutorial->SetUpWithScene(parts);

    // By now the parts the flow node points at exist. The match manager and the card game get
    // their pointers back to it here, since it had not been created when their other links were
    // set.
    parts.m_flow = root->AddComponent<GameFlowNode>();
    parts.m_flow->m_hudUpdater = parts.m_hud;
    parts.m_flow->m_matchManager = parts.m_matchManager;
    parts.m_flow->m_cardGameManager = parts.m_cardGame;
    parts.m_flow->m_uiAnimCleaner = cleaner;
    parts.m_flow->m_opportunityPopulator = matchManagerObject->GetComponent<OpportunityPopulator>();
    parts.m_matchManager->m_gameFlowNode = parts.m_flow;
    cardGame.m_gameFlowNode = parts.m_flow;
    // The retry button is wired here and not in WireButtons because its target, the flow node, has
    // only just been created. A game window without that button is skipped.
    if (settings.m_presentation)
        if (engine::ui::Button* retry = parts.m_hud->GameWindowUI().RetryGoldButton.Get())
            retry->OnClick().AddListener(parts.m_flow, &GameFlowNode::RetryOnClick);
    return parts;
}
