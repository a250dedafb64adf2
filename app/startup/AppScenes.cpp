/*
 * Builds the start-up scenes in code and hands their builders to the scene manager by scene name.
 * Register stores the settings in one static that BuildAppStart reads later, so it has to run
 * before the app start scene is loaded. BuildAppStart creates the long-lived managers under a
 * single root object that is kept across scene loads, and ends with the app manager and its
 * loading overlay. The remaining builders lay out smaller scenes: they create the objects, add the
 * components and then assign the references between them.
 */
#include "app/startup/AppScenes.h"

#include "app/account/AccountScenes.h"
#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationManager.h"
#include "app/audio/AudioManager.h"
#include "app/content/DWKDataController.h"
#include "app/navigation/UITransitionManager.h"
#include "app/startup/AppManager.h"
#include "app/startup/CrashReportingInit.h"
#include "app/startup/ErrorTextSetupManager.h"
#include "app/startup/LoadingScreen.h"
#include "app/startup/StartScreen.h"
#include "app/startup/UILoadingScreen.h"
#include "app/ui/DWKFontsManager.h"
#include "backend/AuthServiceHandler.h"
#include "cards/CreateFixFirtsCard.h"
#include "cards/evolve/EvolveMenuScene.h"
#include "cards/fullscreen/CardFullScreenScene.h"
#include "app/cards/CardTemplates.h"
#include "backend/AuthServiceManager.h"
#include "backend/ConnectionConfig.h"
#include "backend/OrvaneManager.h"
#include "core/game/SharedVariables.h"
#include "economy/advertising/MediationProvider.h"
#include "economy/store/StoreManager.h"
#include "economy/drafts/CardRevealScene.h"
#include "economy/drafts/DraftManager.h"
#include "economy/energy/EnergyManager.h"
#include "economy/subscription/SubscriptionManager.h"
#include "economy/energy/EnergyUpsellPopup.h"
#include "economy/notifications/GameNotifications.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/decks/OpponentManager.h"
#include "gamedata/teams/TeamManager.h"
#include "match/MatchScene.h"
#include "match/PauseGame.h"
#include "match/UIConfirmMatch.h"
#include "match/autoplay/AutoPlayScenes.h"
#include "menus/achievements/AchievementsEvents.h"
#include "menus/challenges/ChallengeManager.h"
#include "menus/consent/ConsentManager.h"
#include "menus/consent/ConsentPopup.h"
#include "gamedata/StoryManager.h"
#include "progression/map/CupSelectUIManager.h"
#include "menus/inbox/InboxManager.h"
#include "menus/playmenu/PlayMenuLuaFunctions.h"
#include "menus/results/ResultsScenes.h"
#include "menus/settings/SettingsScenes.h"
#include "multiplayer/MatchFinder.h"
#include "multiplayer/MatchUpManager.h"
#include "multiplayer/MultiplayerFlowManager.h"
#include "multiplayer/screens/MultiplayerModeSelectUIManager.h"
#include "multiplayer/screens/SalaryCapReachedPopUp.h"
#include "platform/device/ConfigManager.h"
#include "platform/localisation/LocalisationManager.h"
#include "powerplay/athletes/AthleteFactory.h"
#include "powerplay/athletes/AthleteTemplates.h"
#include "services/DWKAnalytics.h"
#include "services/DWKServerManager.h"
#include "services/FacebookAuthHandler.h"
#include "services/PlatformServices.h"
#include "storage/SaveManager.h"
#include "storage/SaveTreeBindings.h"
#include "storage/profile/CloudSaveManager.h"

namespace {

// The static is made on the first call, so no other file's static initialisation has to come
// first. Register writes it and BuildAppStart reads it; until Register has run it holds default
// settings.
AppStartSettings& Settings()
{
    static AppStartSettings s_settings;
    return s_settings;
}

// The new object hangs below the parent's transform. For the managers this matters because it is
// their root, not each of them, that is marked to outlive a scene load.
engine::SceneObject* Child(const char* name, engine::SceneObject& parent)
{
    return engine::SceneObject::Create(name, parent.GetTransform());
}

// Builds the overlay with its three panels: a generic one, one shown on the way into a match and
// one on the way out. The in and out panels both have children named OpponentTeamName and
// PlayerTeamName, so the references are taken from the objects as they are created; a search by
// name would not tell them apart. The scores exist on the out panel alone.
UILoadingScreen* BuildLoadingOverlay(engine::SceneObject& parent)
{
    engine::SceneObject* overlay = Child("LoadingScreen", parent);
    auto* screen = overlay->AddComponent<UILoadingScreen>();
    screen->m_genericLoading = engine::Ref<engine::SceneObject>(Child("GenericLoading", *overlay));
    engine::SceneObject* in = Child("GameLoadingIn", *overlay);
    engine::SceneObject* out = Child("GameLoadingOut", *overlay);
    screen->m_gameLoadingIn = engine::Ref<engine::SceneObject>(in);
    screen->m_gameLoadingOut = engine::Ref<engine::SceneObject>(out);
    screen->m_opponentTeamNameIn = engine::Ref<engine::ui::Text>(Child("OpponentTeamName", *in)->AddComponent<engine::ui::Text>());
    screen->m_playerTeamNameIn = engine::Ref<engine::ui::Text>(Child("PlayerTeamName", *in)->AddComponent<engine::ui::Text>());
    screen->m_opponentTeamNameOut = engine::Ref<engine::ui::Text>(Child("OpponentTeamName", *out)->AddComponent<engine::ui::Text>());
    screen->m_playerTeamNameOut = engine::Ref<engine::ui::Text>(Child("PlayerTeamName", *out)->AddComponent<engine::ui::Text>());
    screen->m_opponentScore = engine::Ref<engine::ui::Text>(Child("OpponentScore", *out)->AddComponent<engine::ui::Text>());
    screen->m_playerScore = engine::Ref<engine::ui::Text>(Child("PlayerScore", *out)->AddComponent<engine::ui::Text>());
    // The panels start hidden while the overlay object itself stays active, so the UILoadingScreen
    // component is live before a panel is shown.
    for (engine::SceneObject* panel : {screen->m_genericLoading.Get(), in, out})
        panel->SetActive(false);
    return screen;
}

// The managers are created in the order they wake: the app manager last, once every manager it
// looks up exists.
void BuildAppStart(engine::Scene)
{
    // A reference to the shared static, not a copy, so this sees what the latest Register call
    // stored.
    const AppStartSettings& settings = Settings();
    engine::SceneObject* root = engine::SceneObject::Create(std::string(AppScenes::MANAGERS_OBJECT));
    // The scene that builds these managers gives way to others, and the managers have to stay.
    // Anything created below this root stays with it; an object created without a parent would not
    // be covered.
    engine::Object::DontDestroyOnLoad(root);

    // Without a connection there is no online manager, no guest or Facebook sign-in handler and no
    // auth manager. Code that looks these up has to cope with their absence. The server manager
    // below is created either way and is then given the empty connection.
    if (settings.m_connection)
    {
        engine::SceneObject* backend = Child("OrvaneManager", *root);
        backend->AddComponent<Tarnby::Orvane::OrvaneManager>()->SetConnectionConfig(settings.m_connection);
        // Both handlers are added before the auth manager because its list refers to the finished
        // components. The list holds the guest handler first and Facebook second.
        auto* guest = backend->AddComponent<Tarnby::Orvane::AppIntegration::GUIDAuthHandler>();
        auto* facebook = backend->AddComponent<FacebookAuthHandler>();
        backend->AddComponent<Tarnby::Orvane::AppIntegration::AuthServiceManager>()->SetAuthServiceHandlers(
            {engine::Ref<Tarnby::Orvane::AppIntegration::AuthServiceHandler>(guest),
             engine::Ref<Tarnby::Orvane::AppIntegration::AuthServiceHandler>(facebook)});
    }
    auto* server = Child("DWKServerManager", *root)->AddComponent<DWKServerManager>();
    server->SetConnectionConfig(settings.m_connection);
    // The variable is created here and not kept by this function, so the server manager receives
    // the one shared pointer to it.
    server->SetConnectionLost(std::make_shared<StringVar>("ConnectionLost"));

    // The list of objects to save is assigned after AddComponent has returned, so the save manager
    // cannot use it while it is still being added.
    Child("SaveManager", *root)->AddComponent<SaveManager>()->ObjectsToSave = SaveTreeBindings::MakeDefault();
    Child("CloudSaveManager", *root)->AddComponent<CloudSaveManager>();
    Child("LocalisationManager", *root)->AddComponent<Tarnby::Localisation::LocalisationManager>();
    Child("CardDatabase", *root)->AddComponent<CardDatabase>();
    Child("OpponentManager", *root)->AddComponent<OpponentManager>();
    Child("TeamManager", *root)->AddComponent<TeamManager>();
    Child("AudioManager", *root)->AddComponent<AudioManager>();
    // Configure takes the factory by reference, so the component has to exist first; the templates
    // are set up here, before the app manager is created further down.
    AthleteTemplates::Configure(*Child("AthleteFactory", *root)->AddComponent<AthleteFactory>());
    // The fonts manager comes before any label, so labels localise in the language's font.
    Child("DWKFontsManager", *root)->AddComponent<DWKFontsManager>();
    Child("UIAnimationManager", *root)->AddComponent<UIAnimationManager>();
    Child("UIAnimSequenceManager", *root)->AddComponent<UIAnimSequenceManager>();
    Child("DWKAnalytics", *root)->AddComponent<DWKAnalytics>();
    Child("InboxManager", *root)->AddComponent<InboxManager>();
    Child("StoreManager", *root)->AddComponent<StoreManager>();
    // The subscription, whose daily reward messages go to the inbox.
    Child("SubscriptionManager", *root)->AddComponent<SubscriptionManager>();
    Child("ConsentManager", *root)->AddComponent<ConsentManager>();
    Child("ChallengeManager", *root)->AddComponent<ChallengeManager>();
    Child("AchievementsManager", *root)->AddComponent<AchievementsEvents>();
    // Two components share this object, with the data controller added ahead of
    // CreateFixFirtsCard.
    engine::SceneObject* dataController = Child("DWKDataController", *root);
    dataController->AddComponent<DWKDataController>();
    dataController->AddComponent<CreateFixFirtsCard>();
    Child("EnergyManager", *root)->AddComponent<EnergyManager>();
    Child("DraftManager", *root)->AddComponent<DraftManager>();
    Child("PushNotifications", *root)->AddComponent<GameNotifications::PushNotifications>();
    Child("PlatformServices", *root)->AddComponent<PlatformServices>();
    Child("CrashReporting", *root)->AddComponent<CrashReportingInit>();
    // As with the save manager, the providers are assigned once the component has been added.
    Child("Advertising", *root)->AddComponent<Tarnby::Advertising::Advertising>()->ProviderCollection =
        Tarnby::Advertising::MediationProvider::GameProviders();
    // The account managers go under the same root, so they live as long as the others, and they
    // are in place before the app manager is added.
    AccountScenes::AddManagers(*root);
    // Matchmaking and the multiplayer entry flow.
    engine::SceneObject* multiplayer = Child("Multiplayer", *root);
    multiplayer->AddComponent<MatchUpManager>();
    multiplayer->AddComponent<MatchFinder>();
    multiplayer->AddComponent<MultiplayerFlowManager>();

    // The transition manager and the overlay sit on or below the app manager's own object and are
    // built before it, so both pointers are ready when its references are filled in. Those two
    // references are assigned after the component is added; code that runs during the adding
    // cannot count on them.
    engine::SceneObject* app = Child("AppManager", *root);
    auto* transitions = app->AddComponent<UITransitionManager>();
    UILoadingScreen* loading = BuildLoadingOverlay(*app);
    auto* manager = app->AddComponent<AppManager>();
    manager->m_transitionManager = engine::Ref<UITransitionManager>(transitions);
    manager->m_LoadingScreen = engine::Ref<UILoadingScreen>(loading);
}

// One object with one component; there are no children to create and no references to assign.
void BuildStartScreen(engine::Scene) { engine::SceneObject::Create("StartScreen")->AddComponent<StartScreen>(); }

// Lays out the two labels that SetInfoTexts fills when the component starts. The menu to open
// afterwards is left unset, so in this scene the panel's Update does nothing more once its wait
// has run out.
void BuildLoadingScreen(engine::Scene)
{
    engine::SceneObject* screen = engine::SceneObject::Create("LoadingScreen");
    auto* loading = screen->AddComponent<LoadingScreen>();
    loading->m_userNameLabel = engine::Ref<engine::ui::Text>(Child("UserName", *screen)->AddComponent<engine::ui::Text>());
    loading->m_versionLabel = engine::Ref<engine::ui::Text>(Child("Version", *screen)->AddComponent<engine::ui::Text>());
}

// Builds the popup whose text comes from a shared key variable. That variable is not set here,
// which leaves it to the controller's Awake to load it as a resource.
void BuildErrorPopup(engine::Scene)
{
    engine::SceneObject* popup = engine::SceneObject::Create("ErrorPopup");
    engine::SceneObject* label = Child("Message", *popup);
    auto* text = label->AddComponent<engine::ui::Text>();
    // MessageText writes line breaks and colours as tags such as <br>, which the label would show
    // as plain characters without rich text.
    text->SetRichText(true);
    engine::SceneObject* close = Child("CloseButton", *popup);
    close->AddComponent<engine::ui::Button>();
    // The controller is added before its label and button are assigned. If it is asked to show the
    // message in between, ShowMessage finds no label and returns; its Start then sets up the text.
    auto* controller = popup->AddComponent<ErrorTextSetupManager>();
    controller->m_LocaliseTextObj = engine::Ref<engine::ui::Text>(text);
    controller->m_closeButton = engine::Ref<engine::SceneObject>(close);
}

// Filled by the menu screens; until then a scene the start-up can reach, with the account controls.
void BuildMainMenu(engine::Scene)
{
    // Two features add their controls to this one object: the account controls first, then the
    // play button.
    engine::SceneObject* menu = engine::SceneObject::Create("MainMenu");
    AccountScenes::AddMainMenuControls(*menu);
    PlayMenuScenes::AddMainMenuPlayButton(*menu);
}

}  // namespace

// Registers the scenes without building any of them. Settings without a connection are accepted,
// as in the error popup's test, which passes empty ones: ConfigManager is then left as it was and
// the app start scene is built without the backend.
void AppScenes::Register(AppStartSettings settings)
{
    // The links read the backend's address from the registered settings.
    if (settings.m_connection)
        ConfigManager::Instance()->SetConfig(settings.m_connection);
    // The move comes after the connection has been passed to ConfigManager, because the parameter
    // must not be relied on once its contents are moved out.
    Settings() = std::move(settings);
    // The builders are plain functions without captured state. What they need from the settings
    // they read through Settings() when they run, not at registration.
    engine::SceneManager::RegisterScene(std::string(START_SCENE), BuildStartScreen);
    engine::SceneManager::RegisterScene(std::string(APP_START), BuildAppStart);
    engine::SceneManager::RegisterScene(std::string(LOADING_SCENE), BuildLoadingScreen);
    engine::SceneManager::RegisterScene(std::string(ERROR_POPUP), BuildErrorPopup);
    engine::SceneManager::RegisterScene(std::string(MAIN_MENU), BuildMainMenu);
    // From here on the features register for themselves, which keeps their scene names and
    // builders out of this function. A feature that gains a Register of its own needs its call
    // added here.
    AccountScenes::Register();
    MatchScene::Register();
    UIConfirmMatch::Register();
    PauseGame::Register();
    AutoPlayScenes::Register();
    ConsentPopup::Register();
    EnergyUpsellPopup::Register();
    MultiplayerNoTournament::Register();
    MultiplayerModeSelectUIManager::Register();
    SalaryCapReachedPopUp::Register();
    GameNotifications::NotificationLuaFunctions::Register();
    ResultsScenes::Register();
    // The story popup and the campaign map.
    StoryManager::Register();
    CupSelectUIManager::Register();
    // The draft manager's reveal screen.
    CardRevealScene::Register();
    PlayMenuScenes::Register();
    // Settings, language, credits and the small popups.
    SettingsScenes::Register();
    // The card widget layouts, and the full-screen card popup and the evolve menu built from them.
    CardTemplates::Register();
    CardFullScreenScene::Register();
    EvolveMenuScene::Register();
}
