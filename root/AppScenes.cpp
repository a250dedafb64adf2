#include "app/hud/HUDLayout.h"
#include "root/AppScenes.h"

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
#include "app/startup/StartUpProgress.h"
#include "app/startup/UILoadingScreen.h"
#include "app/ui/DWKFontsManager.h"
#include "app/ui/ScreenLayout.h"
#include "backend/AuthServiceHandler.h"
#include "app/skin/FlexibleUIData.h"
#include "cards/customise/CustomiseMenuScene.h"
#include "cards/CreateFixFirtsCard.h"
#include "cards/evolve/EvolveMenuScene.h"
#include "cards/evolve/EvolvePopup.h"
#include "cards/feed/CardLimitPopup.h"
#include "cards/feed/FeedMenuScene.h"
#include "cards/fullscreen/CardFullScreenScene.h"
#include "cards/gallery/GalleryScene.h"
#include "cards/tradeup/MergeUIScene.h"
#include "cards/sell/SellMenuScene.h"
#include "cards/team/TeamScenes.h"
#include "progression/tours/TourSelectScene.h"
#include "tutorial/NUFCardScreens.h"
#include "tutorial/NUFMainMenuScene.h"
#include "tutorial/NUFResultsStory.h"
#include "tutorial/NUFSceneScripts.h"
#include "app/cards/CardTemplates.h"
#include "backend/AuthServiceManager.h"
#include "backend/ConnectionConfig.h"
#include "backend/OrvaneManager.h"
#include "core/game/SharedVariables.h"
#include "economy/currency/NotEnoughSilverPopup.h"
#include "economy/advertising/MediationProvider.h"
#include "economy/store/StoreManager.h"
#include "economy/store/StoreScenes.h"
#include "economy/sales/FlashSale.h"
#include "economy/sales/SaleScreens.h"
#include "economy/sales/TourSale.h"
#include "progression/tours/TourLuaFunctions.h"
#include "progression/tours/TourManager.h"
#include "economy/sales/NewUserSale.h"
#include "economy/drafts/CardRevealScene.h"
#include "economy/drafts/DraftManager.h"
#include "economy/drafts/DraftScenes.h"
#include "economy/drafts/FriendStore.h"
#include "economy/energy/EnergyManager.h"
#include "economy/subscription/SubscriptionManager.h"
#include "economy/energy/EnergyUpsellPopup.h"
#include "economy/notifications/GameNotifications.h"
#include "economy/AdCampaignManager.h"
#include "economy/BannerManager.h"
#include "engine/Camera.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Font.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/decks/OpponentManager.h"
#include "gamedata/teams/TeamManager.h"
#include "match/MatchScene.h"
#include "match/PauseGame.h"
#include "match/UIConfirmMatch.h"
#include "match/autoplay/AutoPlayScenes.h"
#include "rules/achievements/AchievementsEvents.h"
#include "menus/achievements/AchievementsPresenter.h"
#include "menus/achievements/AchievementsScreen.h"
#include "rules/challenges/ChallengeManager.h"
#include "menus/challenges/ChallengePopUp.h"
#include "menus/consent/ConsentManager.h"
#include "menus/consent/ConsentPopup.h"
#include "gamedata/StoryManager.h"
#include "progression/map/CampaignMatchSetupLink.h"
#include "progression/map/CupSelectUIManager.h"
#include "rules/inbox/InboxManager.h"
#include "menus/inbox/InboxPresenter.h"
#include "menus/inbox/InboxScenes.h"
#include "menus/playmenu/PlayMenuLuaFunctions.h"
#include "menus/results/ResultsScenes.h"
#include "menus/settings/SettingsScenes.h"
#include "match/MatchSetupManager.h"
#include "match/MapSceneParts.h"
#include "multiplayer/EventRewardManager.h"
#include "multiplayer/LeaderboardManager.h"
#include "multiplayer/MatchFinder.h"
#include "multiplayer/MatchUpManager.h"
#include "multiplayer/MultiplayerFlowManager.h"
#include "multiplayer/screens/LeaderboardPopulatorGeneral.h"
#include "multiplayer/screens/MultiplayerModeSelectUIManager.h"
#include "multiplayer/social/ScreenshotManager.h"
#include "multiplayer/social/UIMultiplayerSocialPopup.h"
#include "multiplayer/DailyBoostManager.h"
#include "multiplayer/PvpRecordManager.h"
#include "economy/advertising/ModeSelectInterstitials.h"
#include "multiplayer/screens/MultiplayerScreenScenes.h"
#include "multiplayer/screens/TournamentPopups.h"
#include "multiplayer/dailycup/DailyCupLuaFunctions.h"
#include "multiplayer/dailycup/DailyCupManager.h"
#include "multiplayer/dailycup/UIDailyBoostPopup.h"
#include "multiplayer/screens/LeaderboardPopulator.h"
#include "match/SalaryCapReachedPopUp.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/KVSAnalyticsStorage.h"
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
#include "root/ContentLoadRegistration.h"
#include "root/SaveTreeRegistration.h"
#include "storage/profile/CloudSaveManager.h"

namespace {

AppStartSettings& Settings()
{
    static AppStartSettings s_settings;
    return s_settings;
}

engine::SceneObject* Child(const char* name, engine::SceneObject& parent)
{
    return engine::SceneObject::Create(name, parent.GetTransform());
}

engine::Ref<engine::Camera> LineUpCamera(const char* name, engine::SceneObject& parent, const engine::Vector3& at, float pitch)
{
    engine::SceneObject* object = Child(name, parent);
    object->GetTransform()->SetPosition(at);
    object->GetTransform()->SetRotation(engine::Quaternion::Euler(pitch, 180.0f, 0.0f));
    auto* camera = object->AddComponent<engine::Camera>();
    object->SetActive(false);
    return engine::Ref<engine::Camera>(camera);
}

engine::SceneObject* UIChild(const char* name, engine::SceneObject& parent)
{
    return engine::ui::CreateUIObject(name, parent.GetTransform());
}

// Above every screen and popup: the loading panel covers what is being made behind it.
constexpr int LOADING_OVERLAY_ORDER = 20;

UILoadingScreen* BuildLoadingOverlay(engine::SceneObject& parent)
{
    engine::SceneObject* overlay = UIChild("LoadingScreen", parent);
    HUDLayout::MakeScreenCanvas(*overlay, LOADING_OVERLAY_ORDER);
    auto* screen = overlay->AddComponent<UILoadingScreen>();
    engine::SceneObject* generic = UIChild("GenericLoading", *overlay);
    screen->m_genericLoading = engine::Ref<engine::SceneObject>(generic);
    generic->AddComponent<StartUpProgress>()->m_fill =
        engine::Ref<engine::ui::Image>(UIChild("Fill", *UIChild("Bar", *generic))->AddComponent<engine::ui::Image>());
    engine::SceneObject* in = UIChild("GameLoadingIn", *overlay);
    engine::SceneObject* out = UIChild("GameLoadingOut", *overlay);
    screen->m_gameLoadingIn = engine::Ref<engine::SceneObject>(in);
    screen->m_gameLoadingOut = engine::Ref<engine::SceneObject>(out);
    screen->m_opponentTeamNameIn = engine::Ref<engine::ui::Text>(UIChild("OpponentTeamName", *in)->AddComponent<engine::ui::Text>());
    screen->m_playerTeamNameIn = engine::Ref<engine::ui::Text>(UIChild("PlayerTeamName", *in)->AddComponent<engine::ui::Text>());
    screen->m_opponentTeamNameOut = engine::Ref<engine::ui::Text>(UIChild("OpponentTeamName", *out)->AddComponent<engine::ui::Text>());
    screen->m_playerTeamNameOut = engine::Ref<engine::ui::Text>(UIChild("PlayerTeamName", *out)->AddComponent<engine::ui::Text>());
    screen->m_opponentScore = engine::Ref<engine::ui::Text>(UIChild("OpponentScore", *out)->AddComponent<engine::ui::Text>());
    screen->m_playerScore = engine::Ref<engine::ui::Text>(UIChild("PlayerScore", *out)->AddComponent<engine::ui::Text>());
    for (engine::SceneObject* panel : {generic, in, out})
        panel->SetActive(false);
    return screen;
}

// The managers are created in the order they wake: the app manager last, once every manager it
// looks up exists.
void BuildAppStart(engine::Scene)
{
    const AppStartSettings& settings = Settings();
    engine::SceneObject* root = engine::SceneObject::Create(std::string(AppScenes::MANAGERS_OBJECT));
    engine::Object::DontDestroyOnLoad(root);

    // The backend client is there even without connection settings: it then never connects, and
    // the offline start gives it the fresh local user that the player profile belongs to.
    {
        engine::SceneObject* backend = Child("OrvaneManager", *root);
        auto* client = backend->AddComponent<Tarnby::Orvane::OrvaneManager>();
        client->SetConnectionConfig(settings.m_connection);
        client->SetConnectAutomatically(settings.m_connection != nullptr);
        auto* guest = backend->AddComponent<Tarnby::Orvane::AppIntegration::GUIDAuthHandler>();
        auto* facebook = backend->AddComponent<FacebookAuthHandler>();
        backend->AddComponent<Tarnby::Orvane::AppIntegration::AuthServiceManager>()->SetAuthServiceHandlers(
            {engine::Ref<Tarnby::Orvane::AppIntegration::AuthServiceHandler>(guest),
             engine::Ref<Tarnby::Orvane::AppIntegration::AuthServiceHandler>(facebook)});
    }
    auto* server = Child("DWKServerManager", *root)->AddComponent<DWKServerManager>();
    server->SetConnectionConfig(settings.m_connection);
    server->SetConnectionLost(std::make_shared<StringVar>("ConnectionLost"));

    Child("SaveManager", *root)->AddComponent<SaveManager>()->ObjectsToSave = SaveTreeBindings::MakeDefault();
    Child("CloudSaveManager", *root)->AddComponent<CloudSaveManager>();
    Child("LocalisationManager", *root)->AddComponent<Tarnby::Localisation::LocalisationManager>();
    Child("CardDatabase", *root)->AddComponent<CardDatabase>();
    Child("OpponentManager", *root)->AddComponent<OpponentManager>();
    Child("TeamManager", *root)->AddComponent<TeamManager>();
    Child("AudioManager", *root)->AddComponent<AudioManager>();
    AthleteTemplates::Configure(*Child("AthleteFactory", *root)->AddComponent<AthleteFactory>());
    // The fonts manager comes before any label, so labels localise in the language's font.
    Child("DWKFontsManager", *root)->AddComponent<DWKFontsManager>();
    Child("UIAnimationManager", *root)->AddComponent<UIAnimationManager>();
    Child("UIAnimSequenceManager", *root)->AddComponent<UIAnimSequenceManager>();
    // The analytics hub, its own kept object, keeps its figures (purchase totals, the session) in
    // the key-value store beside it.
    {
        engine::SceneObject* hub = engine::SceneObject::Create("Analytics");
        hub->AddComponent<KVSAnalyticsStorage>();
        hub->AddComponent<Analytics>();
    }
    Child("DWKAnalytics", *root)->AddComponent<DWKAnalytics>();
    engine::SceneObject* inbox = Child("InboxManager", *root);
    inbox->AddComponent<InboxManager>();
    // The inbox's popups, HUD redraws and store opening.
    inbox->AddComponent<InboxPresenter>();
    Child("StoreManager", *root)->AddComponent<StoreManager>();
    // The flash sale, started by the data controller after the catalogue.
    Child("FlashSale", *root)->AddComponent<FlashSale>();
    Child("TourSale", *root)->AddComponent<TourSale>();
    // The tours, bound to their record by the data controller after the save is read.
    engine::SceneObject* tours = Child("TourManager", *root);
    tours->AddComponent<TourManager>();
    tours->AddComponent<TourPlayMenuLink>();
    tours->AddComponent<TourSelectionLink>();
    Child("NewUserSale", *root)->AddComponent<NewUserSale>();
    // The story panel of the results screens' tips.
    Child("ResultsStory", *root)->AddComponent<NUFResultsStory>();
    // The subscription, whose daily reward messages go to the inbox.
    Child("SubscriptionManager", *root)->AddComponent<SubscriptionManager>();
    Child("ConsentManager", *root)->AddComponent<ConsentManager>();
    Child("ChallengeManager", *root)->AddComponent<ChallengeManager>();
    engine::SceneObject* achievements = Child("AchievementsManager", *root);
    achievements->AddComponent<AchievementsEvents>();
    achievements->AddComponent<AchievementsPresenter>();
    engine::SceneObject* dataController = Child("DWKDataController", *root);
    dataController->AddComponent<DWKDataController>();
    dataController->AddComponent<CreateFixFirtsCard>();
    // The inbox banners and the brand campaign's re-skinning.
    dataController->AddComponent<BannerManager>();
    Child("AdCampaignManager", *root)->AddComponent<AdCampaignManager>();
    // The prize tiers of the PvP events.
    dataController->AddComponent<EventRewardManager>();
    // The tournament reward popup's record, filled by the inbox's prize claims.
    dataController->AddComponent<TournamentRewardPopUpKeeper>();
    Child("EnergyManager", *root)->AddComponent<EnergyManager>();
    Child("DraftManager", *root)->AddComponent<DraftManager>();
    // The friend store's sales, started by inbox messages.
    Child("FriendStore", *root)->AddComponent<FriendStore>();
    Child("PushNotifications", *root)->AddComponent<GameNotifications::PushNotifications>();
    Child("PlatformServices", *root)->AddComponent<PlatformServices>();
    Child("CrashReporting", *root)->AddComponent<CrashReportingInit>();
    Child("Advertising", *root)->AddComponent<Tarnby::Advertising::Advertising>()->ProviderCollection =
        Tarnby::Advertising::MediationProvider::GameProviders();
    // The mode select screen's interstitials after a match.
    Child("ModeSelectInterstitials", *root)->AddComponent<Tarnby::Advertising::ModeSelectInterstitials>();
    AccountScenes::AddManagers(*root);
    // Matchmaking and the multiplayer entry flow.
    engine::SceneObject* multiplayer = Child("Multiplayer", *root);
    // The matchup chosen to play, whose rank the confirm-match screen shows.
    multiplayer->AddComponent<MatchUpManager>()->m_selectedMatchID = MapSceneParts::SharedInt(MatchUpManager::SELECTED_MATCH_ID);
    multiplayer->AddComponent<MatchFinder>();
    multiplayer->AddComponent<MultiplayerFlowManager>();
    multiplayer->AddComponent<PvpRecordManager>();
    multiplayer->AddComponent<DailyBoostManager>();
    // The screenshot share of every screen with a share button.
    multiplayer->AddComponent<ScreenshotManager>();
    multiplayer->AddComponent<DailyCupManager>();

    // The persistent HUD and the UI's input.
    HUDLayout::Build(*root);
    Child("EventSystem", *root)->AddComponent<engine::ui::EventSystem>();
    // Match setup: the mode, cup and match of the next match, and what its results leave for the screens.
    auto* matchSetup = Child("MatchSetupManager", *root)->AddComponent<MatchSetupManager>();
    matchSetup->m_selectedMatchID = MapSceneParts::SharedInt(MapSceneParts::SELECTED_MATCH);
    // The results screen's line-up picture: three athletes about the origin, seen from the front,
    // a little lower after a win; each camera is off until its picture is taken.
    matchSetup->m_camWin = LineUpCamera("LineUpCameraWin", *matchSetup->GetSceneObject(), {0.0f, 1.1f, 4.4f}, 4.0f);
    matchSetup->m_camLoose = LineUpCamera("LineUpCameraLose", *matchSetup->GetSceneObject(), {0.0f, 1.7f, 4.6f}, 10.0f);
    // The campaign map's questions to match setup, with the map state kept before a campaign match.
    Child("CampaignMatchSetupLink", *root)->AddComponent<CampaignMatchSetupLink>();
    // The event leaderboards and the season end.
    multiplayer->AddComponent<LeaderboardManager>();

    engine::SceneObject* app = Child("AppManager", *root);
    auto* transitions = app->AddComponent<UITransitionManager>();
    UILoadingScreen* loading = BuildLoadingOverlay(*app);
    auto* manager = app->AddComponent<AppManager>();
    if (settings.m_keepWarnings)
        manager->m_logFilter = engine::LogSeverity::Info;
    manager->m_transitionManager = engine::Ref<UITransitionManager>(transitions);
    manager->m_LoadingScreen = engine::Ref<UILoadingScreen>(loading);
}

void BuildStartScreen(engine::Scene)
{
    engine::SceneObject* screen = engine::ui::CreateUIObject(std::string(AppScenes::START_SCENE));
    HUDLayout::MakeScreenCanvas(*screen, 0);
    screen->AddComponent<StartScreen>();
}

void BuildLoadingScreen(engine::Scene)
{
    engine::SceneObject* screen = engine::ui::CreateUIObject("LoadingScreen");
    HUDLayout::MakeScreenCanvas(*screen, 10);
    auto* loading = screen->AddComponent<LoadingScreen>();
    loading->m_userNameLabel = engine::Ref<engine::ui::Text>(Child("UserName", *screen)->AddComponent<engine::ui::Text>());
    loading->m_versionLabel = engine::Ref<engine::ui::Text>(Child("Version", *screen)->AddComponent<engine::ui::Text>());
}

void BuildErrorPopup(engine::Scene)
{
    engine::SceneObject* popup = engine::ui::CreateUIObject("ErrorPopup");
    HUDLayout::MakeScreenCanvas(*popup, 10);
    // The screen layout places and dresses the message and the close button.
    engine::SceneObject* label = UIChild("Message", *popup);
    auto* text = label->AddComponent<engine::ui::Text>();
    text->SetRichText(true);
    auto* close = UIChild("CloseButton", *popup)->AddComponent<engine::ui::Button>();
    auto* controller = popup->AddComponent<ErrorTextSetupManager>();
    close->OnClick().AddListener(controller, &ErrorTextSetupManager::ClosePopup);
    controller->m_LocaliseTextObj = engine::Ref<engine::ui::Text>(text);
    controller->m_closeButton = engine::Ref<engine::SceneObject>(close->GetSceneObject());
}

// The hub the start-up opens: the HUD's trays over a backdrop, the play and settings buttons and
// the account controls.
void BuildMainMenu(engine::Scene)
{
    engine::SceneObject* menu = engine::ui::CreateUIObject("MainMenu");
    HUDLayout::MakeScreenCanvas(*menu, 0);

    AccountScenes::AddMainMenuControls(*menu);
    PlayMenuScenes::AddMainMenuPlayButton(*menu);
    StoreScenes::AddMainMenuStoreButton(*menu);
    SettingsScenes::AddMainMenuSettingsButton(*menu);
    // The inbox, also behind the HUD's office tab.
    InboxScenes::AddMainMenuInboxButton(*menu);
}

}  // namespace

void AppScenes::Register(AppStartSettings settings)
{
    // Every scene gets its layout from the built-in content as it is built.
    ScreenLayout::Install();
    // The links read the backend's address from the registered settings.
    if (settings.m_connection)
        ConfigManager::Instance()->SetConfig(settings.m_connection);
    Settings() = std::move(settings);
    // What the lower layers leave to the features, before any scene builds a manager.
    SaveTreeRegistration::Register();
    ContentLoadRegistration::Register();
    engine::SceneManager::RegisterScene(std::string(START_SCENE), BuildStartScreen);
    engine::SceneManager::RegisterScene(std::string(APP_START), BuildAppStart);
    engine::SceneManager::RegisterScene(std::string(LOADING_SCENE), BuildLoadingScreen);
    engine::SceneManager::RegisterScene(std::string(ERROR_POPUP), BuildErrorPopup);
    engine::SceneManager::RegisterScene(std::string(MAIN_MENU), BuildMainMenu);
    AccountScenes::Register();
    MatchScene::Register();
    UIConfirmMatch::Register();
    PauseGame::Register();
    AutoPlayScenes::Register();
    ConsentPopup::Register();
    EnergyUpsellPopup::Register();
    MultiplayerNoTournament::Register();
    MultiplayerModeSelectUIManager::Register();
    UIMultiplayerSocialPopup::Register();
    LeaderboardPopulatorGeneral::Register();
    LeagueInfoLuaFunctions::Register();
    DailyCupLuaFunctions::Register();
    UIDailyBoostPopup::Register();
    LeaderboardPopulator::Register();
    SalaryCapReachedPopUp::Register();
    // The matchup list, prize list, match records and the tournament popups.
    MultiplayerScreenScenes::Register();
    GameNotifications::NotificationLuaFunctions::Register();
    ResultsScenes::Register();
    // The story popup and the campaign map.
    StoryManager::Register();
    CupSelectUIManager::Register();
    // The draft manager's reveal screen.
    CardRevealScene::Register();
    // The draft menu behind the HUD's Draft tab, its odds popups, the friend store and the simple reveal.
    DraftScenes::Register();
    PlayMenuScenes::Register();
    // Settings, language, credits and the small popups.
    SettingsScenes::Register();
    // The inbox screen, the achievements list and the challenges popup.
    InboxScenes::Register();
    AchievementsPopulator::Register();
    ChallengePopUp::Register();
    // The tour slots screen and the tour reward popup.
    TourLuaFunctions::Register();
    // The store popup, the VIP level-up, thank-you and restore popups.
    StoreScenes::Register();
    // What a feed, a trade-up or a matchup refresh opens when the silver does not cover it.
    NotEnoughSilverPopup::Register();
    // The flash sale's screen and the sale confirmation popup.
    SaleScenes::Register();
    // The card widget layouts, and the full-screen card popup and the evolve menu built from them.
    CardTemplates::Register();
    CardFullScreenScene::Register();
    EvolveMenuScene::Register();
    // The card gallery and the trade-up screen, opened from the team hub.
    GalleryScene::Register();
    MergeUIScene::Register();
    // The sell screen, opened from the team hub.
    SellMenuScene::Register();
    EvolvePopup::Register();
    // The card-limit popup.
    CardLimitPopup::Register();
    // The feed menu.
    FeedMenuScene::Register();
    // The team hub and the line-up editor, and the tour team selection.
    TeamScenes::Register();
    TourSelectScene::Register();
    // The new-user flow's scripts of the card screens.
    NUFCardScreens::Register();
    // Its scripts of the menu, match and side-path scenes.
    NUFSceneScripts::Register();
    // The title screen's script dresses the first opponent through the uniform skinning.
    NUFMainMenuScene::ApplyOpponentUniform = [](const NUFOpponentUniform& uniform) {
        const std::shared_ptr<FlexibleUIData> skin = FlexibleUIData::Shared();
        skin->CurOponentStripIdx = uniform.m_stripIdx;
        skin->SetOponentColors(uniform.m_primary, uniform.m_secondary);
        skin->UpdateOpponentUniform();
    };
    // The team customisation screen.
    CustomiseMenuScene::Register();
}
