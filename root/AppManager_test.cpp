/*
 * Runs the app's start from the start screen to the main menu on a real engine, with time moved by
 * hand, and checks what happens offline, with a backend, and when the server, the data or the
 * content fails. AppStartTest gives each test a new engine and clears the process-wide state
 * before and after it. StepUntil waits for a condition and Seconds lets a fixed time pass;
 * RunStartUp combines them into the normal start that several tests build on. The later tests
 * cover smaller parts directly, namely saving on pause, the device category and the loading
 * screen's panels, and need no full start.
 */
#include "app/startup/AppManager.h"

#include "app/animation/UIAnimSequenceManager.h"
#include "app/animation/UIAnimationManager.h"
#include "app/audio/AudioManager.h"
#include "app/navigation/UIAndroidBackButtonManager.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "app/content/BuiltInResources.h"
#include "app/content/DWKAssetBundleManager.h"
#include "app/content/DWKDataController.h"
#include "app/navigation/UITransitionManager.h"
#include "economy/ResultsLinks.h"
#include "root/AppScenes.h"
#include "app/startup/SmallScreens.h"
#include "app/startup/StartScreen.h"
#include "app/startup/AppStartLinks.h"
#include "app/startup/UILoadingScreen.h"
#include "backend/ConnectionConfig.h"
#include "backend/CoreObjectManager.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/RemoteConfigService.h"
#include "backend/testing/FakeOrvaneBackend.h"
#include "backend/testing/FakeUserEndpoints.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/App.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/net/Ping.h"
#include "engine/Time.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/testing/TempFolder.h"
#include "engine/ui/Text.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/IAnalyticsStorage.h"
#include "platform/analytics/PurchaseAnalytics.h"
#include "gamedata/tables/DataTableSource.h"
#include "gamedata/teams/TeamManager.h"
#include "powerplay/athletes/AthleteFactory.h"
#include "gamedata/tables/InventoryItemsDataResource.h"
#include "platform/device/ConfigManager.h"
#include "platform/testing/DesktopDeviceScope.h"
#include "platform/testing/NetworkStateControl.h"
#include "platform/testing/TempDeviceStorage.h"
#include "services/AccountLinks.h"
#include "services/DWKServerManager.h"
#include "services/DWKServerService.h"
#include "services/ServerManagerLinks.h"
#include "store/KeyValueStorage.h"
#include "storage/SaveManager.h"

namespace {

namespace fs = std::filesystem;

/// A fresh engine over a device folder of its own, with the app shell's scenes registered. The
/// console filter and multi-touch, which the app manager changes, are put back afterwards.
class AppStartTest : public ::testing::Test
{
protected:
    // The statics are cleared before the engine exists, since they survive from one test to the
    // next in the same process. The content path has to be set first as well, and the built-in
    // resources are loaded last, into the running engine.
    AppStartTest()
    {
        engine::App::SetContentPath(fs::path(DWK_SOURCE_DIR) / "content");
        DWKAssetBundleManager::ResetForNewRun();
        DWKServerService::ResetService();
        engine::net::Ping::SetStandInVerdict(std::nullopt);
        ConfigManager::Instance()->Clear();
        m_engine = std::make_unique<engine::Engine>();
        BuiltInResources::Load();
    }

    ~AppStartTest() override
    {
        // The engine goes first, so that the components' own teardown still finds the storage,
        // configuration and services which the next lines clear. Tests that have already reset it
        // are fine, as resetting an empty pointer does nothing.
        m_engine.reset();
        Tarnby::Core::Storage::KeyValueStorage::Dispose();
        DWKAssetBundleManager::ResetForNewRun();
        DataTableSource::SetCoreDataBundle(nullptr);
        Tarnby::Orvane::CoreObjectManager::SetServiceManager(nullptr);
        ConfigManager::Instance()->Clear();
        DWKServerService::ResetService();
        // Some tests point this at a folder of their own that is gone by now.
        engine::App::SetContentPath({});
        engine::Console::SetFilter(engine::LogSeverity::Info);
        engine::Input::SetMultiTouchEnabled(m_multiTouch);
    }

    /// Frames of `seconds` (with a little real time for the bundle threads and HTTP) until `done`
    /// holds; false when `frames` ran out or 30 real seconds passed first.
    bool StepUntil(const std::function<bool()>& done, float seconds = 0.25f, int frames = 20000)
    {
        // Two limits work together: the frame count bounds the game time and the deadline the real
        // time, as the bundle threads and HTTP answers need real time that stepping does not give
        // them.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        for (int frame = 0; frame < frames && !done() && std::chrono::steady_clock::now() < deadline; ++frame)
        {
            m_engine->Step(seconds);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The condition is asked once more, so success in the very last frame still counts. It is
        // called many times and should only look, not change anything.
        return done();
    }

    // Half a step of slack absorbs the rounding of the summed floats: for 0.5 in steps of 0.1 the
    // loop runs five times, whether the sum ends just below or just above 0.5.
    void Seconds(float seconds, float step = 0.1f)
    {
        for (float passed = 0.0f; passed + step / 2 < seconds; passed += step)
            m_engine->Step(step);
    }

    static bool Loaded(std::string_view scene) { return engine::SceneManager::GetSceneByName(scene).IsLoaded(); }

    /// From the start screen to "MainMenu", checking the loading screen on the way.
    void RunStartUp()
    {
        // The assertions in this helper only leave the helper, so a test that calls it continues
        // after a failure here.
        engine::SceneManager::LoadScene(AppScenes::START_SCENE);
        ASSERT_TRUE(StepUntil([] { return Loaded(AppScenes::APP_START); }, 0.1f, 20));
        AppManager* app = FindSingleton<AppManager>();
        ASSERT_NE(app, nullptr);
        EXPECT_TRUE(app->IsLoadingActive()) << "shown from the app manager's creation";
        // The next two checks prove that the app manager was set up, since these are global
        // settings it changes; the fixture puts them back.
        EXPECT_EQ(engine::Console::Filter(), engine::LogSeverity::Error);
        EXPECT_FALSE(engine::Input::MultiTouchEnabled());

        // Large steps of 0.25 seconds get through the login's wait quickly; the content load after
        // it uses small ones.
        ASSERT_TRUE(StepUntil([] { return FindSingleton<DWKServerManager>()->Initialized(); }));
        // Short frames while the bundles open on their threads, so the content load's time-out
        // stays far off in real time.
        ASSERT_TRUE(StepUntil([] { return Loaded(AppScenes::MAIN_MENU); }, 0.02f));
        EXPECT_FALSE(Loaded(AppScenes::ERROR_POPUP));
        EXPECT_TRUE(FindSingleton<DWKServerManager>()->Initialized());
        EXPECT_TRUE(FindSingleton<DWKDataController>()->Initialized());
        // The menu being loaded and the loading screen being hidden are separate moments, so up to
        // two seconds are allowed between them.
        ASSERT_TRUE(StepUntil([app] { return !app->IsLoadingActive(); }, 0.1f, 20)) << "hidden once the menu is up";
        EXPECT_EQ(app->TransitionManager()->CurrentScreenName(), AppScenes::MAIN_MENU);
        EXPECT_FALSE(Loaded(AppScenes::START_SCENE));
    }

    // Taken when the fixture is constructed, before a test can start an app manager that changes
    // it.
    bool m_multiTouch = engine::Input::MultiTouchEnabled();
    engine::testing::ConsoleCapture m_console;
    platform::testing::TempDeviceStorage m_storage;
    platform::testing::DesktopDeviceScope m_device;
    // Declared last, so that it is destroyed before the device, the storage and the console
    // capture, which it uses while running.
    std::unique_ptr<engine::Engine> m_engine;
};

// No connection is registered, so the login ends offline and the built-in content alone has to
// carry the start. The rest checks what must exist once the menu is up; most of it is found as a
// singleton, which also shows that it survived the change of scene.
TEST_F(AppStartTest, OfflineTheStartScreenLeadsThroughTheContentLoadToTheMainMenu)
{
    AppScenes::Register({});
    RunStartUp();
    EXPECT_FALSE(FindSingleton<DWKServerManager>()->LoginAuthenticated());
    EXPECT_GT(FindSingleton<DWKDataController>()->GetInventoryItemsDataResource()->GetNumInventoryItems(), 0);
    EXPECT_NE(FindSingleton<SaveManager>(), nullptr) << "the managers outlive the start-up scene";
    // Both lookups must give the same object: a second controller behind the interface would
    // reload data that nobody reads.
    EXPECT_EQ(FindSingleton<IServerDataController>(), static_cast<IServerDataController*>(FindSingleton<DWKDataController>()))
        << "a reconnection login reloads through it";
    EXPECT_NE(FindSingleton<AppManager>()->GetComponent<UIAndroidBackButtonManager>(), nullptr) << "the back key is handled";
    EXPECT_NE(FindSingleton<AudioManager>(), nullptr);
    EXPECT_NE(FindSingleton<UIAnimationManager>(), nullptr);
    EXPECT_NE(FindSingleton<UIAnimSequenceManager>(), nullptr);
    EXPECT_NE(FindSingleton<IResultsStory>(), nullptr) << "a lost match's results show the coach's tip";
    ASSERT_NE(FindSingleton<AthleteFactory>(), nullptr);
    EXPECT_TRUE(FindSingleton<AthleteFactory>()->m_guardAthleteTemplate) << "the athlete factory is given the built-in athletes";

    // The analytics hub is there from the start, with a storage for the purchase totals: a real
    // purchase is counted without a warning.
    ASSERT_NE(Analytics::Instance(), nullptr);
    // Asserted because the purchase count below is read through this storage.
    ASSERT_NE(Analytics::Instance()->Storage(), nullptr);
    EXPECT_TRUE(PurchaseAnalytics::ProductPurchasedEvent("com.example.gold", "STANDARD", 0.99f, "$0.99", "USD", "r", true, nullptr, ""));
    EXPECT_EQ(Analytics::Instance()->Storage()->GetInt("ov:PurchaseCount", 0), 1);
    EXPECT_FALSE(m_console.Contains(engine::LogSeverity::Warning, "Analytics has no storage"));

    FindSingleton<TeamManager>()->SetOpponentsTeamName("QUARRY CRANES");
    AppManager* app = FindSingleton<AppManager>();
    // The opponent's name is set before the panel is shown, and both the entering and the leaving
    // panel have to take it over.
    app->ShowGameLoadingInScreen(true);
    EXPECT_EQ(app->GetLoadingScreen()->m_opponentTeamNameIn->GetText(), "QUARRY CRANES");
    EXPECT_EQ(app->GetLoadingScreen()->m_opponentTeamNameOut->GetText(), "QUARRY CRANES");
}

// The network has to be online before the scenes are registered and loaded. The backend is a local
// of the test, while the engine belongs to the fixture and would outlive it, which is why the
// engine is reset by hand at the end.
TEST_F(AppStartTest, ALoginAgainstTheBackendLeadsToTheMainMenu)
{
    Tarnby::Orvane::Testing::FakeOrvaneBackend backend;
    Tarnby::Orvane::Testing::FakeUserEndpoints users(backend);
    platform::testing::SetNetworkState(NetworkState::Status::Online);
    const auto connection = backend.MakeConnectionConfig();
    AppScenes::Register({connection});
    // Registering also publishes the connection in the config manager, and it must be the same
    // object, not an equal one.
    EXPECT_EQ(ConfigManager::Instance()->GetConfig<Tarnby::Orvane::ConnectionConfig>(), connection) << "for the links";
    RunStartUp();
    EXPECT_TRUE(FindSingleton<DWKServerManager>()->LoginAuthenticated());
    EXPECT_GE(backend.CallCount("/user/v1/login"), 1u);
    m_engine.reset();   // before the backend it talks to goes
}

TEST_F(AppStartTest, ALaterLoginLoadsTheContentAgain)
{
    AppScenes::Register({});
    RunStartUp();
    DWKDataController* data = FindSingleton<DWKDataController>();
    // Raising the event stands for a login after a reconnection. The load has to begin within the
    // call itself, as the next line checks it without stepping a frame.
    FindSingleton<DWKServerManager>()->onLogin.Raise();
    EXPECT_TRUE(data->IsLoading());
    ASSERT_TRUE(StepUntil([data] { return !data->IsLoading(); }, 0.02f));
}

// Nothing in this scene can report that it is ready, so only the fallback time can open the menu.
// The checks bracket the eight seconds: closed after 7.8, open after 8.4.
TEST_F(AppStartTest, WithoutAServerManagerTheMainMenuOpensAfterEightSeconds)
{
    AppScenes::Register({});
    engine::SceneObject* shell = engine::SceneObject::Create("Shell");
    auto* transitions = shell->AddComponent<UITransitionManager>();
    // A data controller that never initialises is not waited for.
    engine::SceneObject::Create("Data")->AddComponent<DWKDataController>();
    auto* app = shell->AddComponent<AppManager>();
    // Assigned before the first step, so the app manager's first frame already has its way to the
    // menu.
    app->m_transitionManager = engine::Ref<UITransitionManager>(transitions);
    Seconds(7.8f);
    EXPECT_FALSE(Loaded(AppScenes::MAIN_MENU));
    Seconds(0.6f);
    EXPECT_TRUE(Loaded(AppScenes::MAIN_MENU));
}

// The server manager is ready almost at once, but there is no data controller whose loading could
// be awaited. After 7.5 seconds in all the menu is still closed, and after 9.0 it is open, so the
// fixed wait replaces the missing one and is not skipped.
TEST_F(AppStartTest, WithoutADataControllerEightSecondsTakeThePlaceOfItsWait)
{
    AppScenes::Register({});
    engine::SceneObject* shell = engine::SceneObject::Create("Shell");
    auto* server = engine::SceneObject::Create("Server")->AddComponent<DWKServerManager>();
    auto* transitions = shell->AddComponent<UITransitionManager>();
    auto* app = shell->AddComponent<AppManager>();
    app->m_transitionManager = engine::Ref<UITransitionManager>(transitions);
    // No backend settings or client: the server manager goes offline at once.
    Seconds(0.5f);
    ASSERT_TRUE(server->Initialized());
    Seconds(7.0f);
    EXPECT_FALSE(Loaded(AppScenes::MAIN_MENU));
    Seconds(1.5f);
    EXPECT_TRUE(Loaded(AppScenes::MAIN_MENU));
}

// The start must neither hang silently nor open a menu without data: after the time-out the player
// sees the error, and the app manager keeps waiting behind it. When the data controller is ready
// at last, the menu opens without a restart.
TEST_F(AppStartTest, AContentLoadThatNeverFinishesIsOfferedAsAnErrorAndTheMenuStillFollows)
{
    engine::App::SetContentPath(m_storage.Path() / "no-content");
    AppScenes::Register({});
    engine::SceneObject* shell = engine::SceneObject::Create("Shell");
    engine::SceneObject::Create("Server")->AddComponent<DWKServerManager>();
    auto* data = engine::SceneObject::Create("Data")->AddComponent<DWKDataController>();
    auto* transitions = shell->AddComponent<UITransitionManager>();
    auto* app = shell->AddComponent<AppManager>();
    app->m_transitionManager = engine::Ref<UITransitionManager>(transitions);
    // Held up: the load never starts, as when a bundle never completes.
    FindSingleton<DWKServerManager>()->onOffline.Clear();
    Seconds(10.5f);
    EXPECT_FALSE(Loaded(AppScenes::ERROR_POPUP));
    // Steps of a whole second keep the long wait cheap; the second of short steps after it allows
    // for the fraction by which the time-out and the elapsed time may differ.
    Seconds(AppManager::CONTENT_LOAD_TIMEOUT_SECONDS, 1.0f);
    ASSERT_TRUE(StepUntil([] { return Loaded(AppScenes::ERROR_POPUP); }, 0.1f, 10));
    EXPECT_EQ(transitions->m_errorKey->sVal, AppManager::CONTENT_LOAD_ERROR_KEY);
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "the content load has not finished"));
    EXPECT_FALSE(Loaded(AppScenes::MAIN_MENU));

    // The content comes back (a later login, say) and its load finishes.
    engine::App::SetContentPath(fs::path(DWK_SOURCE_DIR) / "content");
    // Called directly, because the event that would start it was cleared above.
    data->LoadResources();
    ASSERT_TRUE(StepUntil([data] { return data->Initialized(); }, 0.02f));
    EXPECT_TRUE(StepUntil([] { return Loaded(AppScenes::MAIN_MENU); }, 0.1f, 10));
}

// Works on a copy, so the damaged table does not touch the source tree. Replacing one table with
// an empty JSON object lets the bundle be found and opened but makes the load fail, which is a
// different path from a load that hangs.
TEST_F(AppStartTest, AContentLoadThatFailsShowsTheContentErrorOverTheLoadingScreenAtOnce)
{
    engine::testing::TempFolder content;
    fs::copy(fs::path(DWK_SOURCE_DIR) / "content", content.Path(), fs::copy_options::recursive);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the load reads it.
    std::ofstream(content.Path() / "DWK/Android" / DWKAssetBundleManager::CORE_DATA_FILE / "tables/card_data.json",
                  std::ios::trunc)
        << "{}";
    engine::App::SetContentPath(content.Path());
    AppScenes::Register({});
    engine::SceneManager::LoadScene(AppScenes::START_SCENE);
    ASSERT_TRUE(StepUntil([] { return Loaded(AppScenes::APP_START); }, 0.1f, 20));
    AppManager* app = FindSingleton<AppManager>();
    ASSERT_NE(app, nullptr);

    // Offline the content loads after the login's ten-second wait; the error follows that load,
    // long before the time-out of a load that never finishes.
    ASSERT_TRUE(StepUntil([] { return Loaded(AppScenes::ERROR_POPUP); }, 0.1f, 400));
    EXPECT_TRUE(FindSingleton<DWKDataController>()->LoadFailed());
    EXPECT_FALSE(FindSingleton<DWKDataController>()->Initialized());
    EXPECT_EQ(app->TransitionManager()->m_errorKey->sVal, AppManager::CONTENT_LOAD_ERROR_KEY);
    EXPECT_FALSE(app->IsLoadingActive()) << "the loading screen would hide the popup";
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "the content load failed"));
    // Unlike after a time-out with a later success, nothing can complete this load, so the menu
    // has to stay closed.
    Seconds(5.0f);
    EXPECT_FALSE(Loaded(AppScenes::MAIN_MENU));
}

// The login succeeds and then the config request hangs. The start has to give up on it after its
// own limit, go on with the content it has and still accept the answer when it comes.
TEST_F(AppStartTest, ABackendThatStallsAfterTheLoginStartsTheGameWithinTheLoginsWaitAndKeepsTheLateConfig)
{
    Tarnby::Orvane::Testing::FakeOrvaneBackend backend;
    Tarnby::Orvane::Testing::FakeUserEndpoints users(backend);
    // The config is held back until the game has gone on without it.
    auto release = std::make_shared<std::atomic<bool>>(false);
    Tarnby::Orvane::Testing::FakeEndpointOptions unsignedSession;
    unsignedSession.m_requiresSession = false;
    backend.Handle("/app_config/get", [release](const Tarnby::Orvane::Testing::FakeBackendCall&) {
        // Polls in steps of a millisecond and gives up after 5000 of them, so a test that fails
        // before the release does not block the backend for good.
        for (int wait = 0; wait < 5000 && !release->load(); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return Tarnby::Orvane::Testing::FakeBackendReply::Raw(
            R"({"resources":[{"resource_name":"LateSettings","resource_version":"4"}]})");
    }, unsignedSession);
    platform::testing::SetNetworkState(NetworkState::Status::Online);
    AppScenes::Register({backend.MakeConnectionConfig()});
    engine::SceneManager::LoadScene(AppScenes::START_SCENE);
    ASSERT_TRUE(StepUntil([] { return Loaded(AppScenes::APP_START); }, 0.1f, 20));
    AppManager* app = FindSingleton<AppManager>();
    ASSERT_TRUE(StepUntil([] { return FindSingleton<DWKServerManager>()->Initialized(); }, 0.02f));
    // The limit is measured from the login, not from the start of the app. The five seconds added
    // below leave room for the content load and the frames around it.
    const float loggedIn = engine::Time::RealtimeSinceStartup();
    EXPECT_TRUE(FindSingleton<DWKServerManager>()->LoginAuthenticated());
    EXPECT_TRUE(app->IsLoadingActive()) << "the loading screen waits with the player";

    ASSERT_TRUE(StepUntil([] { return Loaded(AppScenes::MAIN_MENU); }, 0.02f));
    EXPECT_LE(engine::Time::RealtimeSinceStartup() - loggedIn, AppManager::REMOTE_CONFIG_WAIT_SECONDS + 5.0f);
    EXPECT_FALSE(Loaded(AppScenes::ERROR_POPUP));
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "the remote config has not answered"));

    // Only now, with the menu open, is the answer let through; the service has to store the
    // resource without starting a second content load.
    release->store(true);
    auto* config = Tarnby::Orvane::CoreObjectManager::ServiceManager()->GetService<Tarnby::Orvane::Services::RemoteConfigService>();
    ASSERT_NE(config, nullptr);
    ASSERT_TRUE(StepUntil([config] { return config->GetResource("LateSettings") != nullptr; }, 0.02f, 2000));
    EXPECT_FALSE(FindSingleton<DWKDataController>()->IsLoading()) << "the late answer does not load the content again";
    // The backend is a local and would otherwise be destroyed while the fixture's engine still
    // holds connections to it.
    m_engine.reset();   // before the backend it talks to goes
}

// With the main file and its predecessor both unreadable there is nothing to recover from. The
// game still has to reach the menu, tell the player there, and keep the damaged file under another
// name instead of overwriting it.
TEST_F(AppStartTest, AStoreWhoseFilesAreBothGarbageTellsThePlayerOverTheMenuThatANewProfileStarted)
{
    // Takes away a recovery that an earlier test in the same process may have left, so that the
    // popup can only come from the two files written here.
    Tarnby::Core::Storage::KeyValueStorage::TakeRecovery();
    const std::string garbage(64, 'Z');
    const fs::path main = m_storage.Path() / std::string(Tarnby::Core::Storage::KeyValueStorage::FILE_NAME);
    std::ofstream(main, std::ios::binary) << garbage;
    fs::path previous = main;
    // For a path, += appends to the file name itself, where / would start a new folder level; the
    // same is done for the damaged copy below.
    previous += std::string(Tarnby::Core::Storage::KeyValueStorage::Previous);
    std::ofstream(previous, std::ios::binary) << garbage;
    AppScenes::Register({});
    engine::SceneManager::LoadScene(AppScenes::START_SCENE);
    ASSERT_TRUE(StepUntil([] { return Loaded(AppScenes::MAIN_MENU); }, 0.05f));
    ASSERT_TRUE(StepUntil([] { return Loaded(AppScenes::ERROR_POPUP); }, 0.05f, 200));
    AppManager* app = FindSingleton<AppManager>();
    EXPECT_EQ(app->TransitionManager()->m_errorKey->sVal, AppManager::SAVE_RECOVERED_NEW_PROFILE_KEY);
    EXPECT_TRUE(Loaded(AppScenes::MAIN_MENU)) << "the popup is over the menu";
    fs::path damaged = main;
    // The 1 is the number of the first damaged copy, which is right because the storage folder is
    // new for this test.
    damaged += std::string(Tarnby::Core::Storage::KeyValueStorage::Damaged) + "1";
    EXPECT_TRUE(fs::exists(damaged));
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "a new profile is started"));
}

// A token that cannot be decrypted must not look like a missing account. The start goes on to the
// menu, the account counts as unreadable, and the stored ids have to stay, since they are what a
// recovery needs.
TEST_F(AppStartTest, AStoredAccountThatCannotBeDecryptedIsOfferedItsRecoveryOverTheMenuAndKept)
{
    using Tarnby::Core::Storage::KeyValueStorage;
    using Tarnby::Core::Storage::Value;
    KeyValueStorage::SetValue(DWKServerManager::AUTH_SERVICE_NAME_KEY, Value(std::string("guid")));
    KeyValueStorage::SetValue(DWKServerManager::AUTH_SERVICE_ID_KEY, Value(std::string("device-1")));
    // Protected under a key this device does not have.
    KeyValueStorage::SetValue(DWKServerManager::AUTH_SERVICE_TOKEN_KEY, Value(std::string("DWKP2:c29tZSBvdGhlciBpbnN0YWxsJ3Mga2V5IGFuZCB0ZXh0")));
    KeyValueStorage::SetValue(DWKServerManager::STORED_ORVANE_ID_KEY, Value(std::string("5001")));
    // Flush writes the values to the device folder and Dispose drops the copy in memory, so the
    // start-up really reads them from the file as a new run would.
    KeyValueStorage::Flush();
    KeyValueStorage::Dispose();
    AppScenes::Register({});
    engine::SceneManager::LoadScene(AppScenes::START_SCENE);
    ASSERT_TRUE(StepUntil([] { return Loaded(AppScenes::MAIN_MENU); }, 0.05f));
    ASSERT_TRUE(StepUntil([] { return Loaded(IErrorContextDialog::GENERIC_ERROR_POPUP); }, 0.05f, 200));
    EXPECT_TRUE(FindSingleton<DWKServerManager>()->StoredAccountUnreadable());
    EXPECT_EQ(KeyValueStorage::GetValue(DWKServerManager::STORED_ORVANE_ID_KEY, Value(std::string())).ToText(), "5001");
    EXPECT_EQ(KeyValueStorage::GetValue(DWKServerManager::AUTH_SERVICE_ID_KEY, Value(std::string())).ToText(), "device-1");
}

// On a phone a paused app may be ended without further notice, so the save belongs to the pause.
// The count is still 1 after resuming, which shows that the event is not simply handled for both
// directions.
TEST_F(AppStartTest, PausingSavesTheUserDataAndResumingDoesNot)
{
    AppScenes::Register({});
    auto* saves = engine::SceneObject::Create("Saves")->AddComponent<SaveManager>();
    int saved = 0;
    saves->DataSaved.Add([&saved] { ++saved; });
    engine::SceneObject::Create("App")->AddComponent<AppManager>();
    engine::App::SetPaused(true);
    EXPECT_EQ(saved, 1);
    engine::App::SetPaused(false);
    EXPECT_EQ(saved, 1);
}

// The condition that starts the load holds in every later frame too, so the second of further
// steps at the end checks that the scene is requested once and not per frame.
TEST_F(AppStartTest, TheStartScreenLoadsAppStartOnceAfterHalfASecond)
{
    AppScenes::Register({});
    int appStartLoads = 0;
    engine::SceneManager::SceneLoaded().Add([&appStartLoads](engine::Scene scene, engine::LoadSceneMode) {
        appStartLoads += scene.Name() == AppScenes::APP_START ? 1 : 0;
    });
    engine::SceneManager::LoadScene(AppScenes::START_SCENE);
    // A frame of zero length loads the scene and creates its objects without using up any of the
    // half second.
    m_engine->Step(0.0f);
    auto* start = engine::SceneObject::Find("StartScreen")->GetComponent<StartScreen>();
    // After five steps the waiting time is just reached and nothing may have happened; the next
    // step is the one that goes on.
    Seconds(0.5f);
    EXPECT_FALSE(start->Initialized());
    m_engine->Step(0.1f);
    EXPECT_TRUE(start->Initialized());
    Seconds(1.0f);
    EXPECT_EQ(appStartLoads, 1);
}

// The scenes are loaded additively, so their objects exist side by side and one search at the end
// covers them together. The search is called with true so that components on inactive objects are
// meant to count as well.
TEST_F(AppStartTest, NoGameSceneHoldsATestComponent)
{
    AppScenes::Register({});
    for (std::string_view scene : {AppScenes::START_SCENE, AppScenes::APP_START, AppScenes::LOADING_SCENE,
                                   AppScenes::ERROR_POPUP, AppScenes::MAIN_MENU})
    {
        engine::SceneManager::LoadScene(scene, engine::LoadSceneMode::Additive);
        m_engine->Step(0.0f);
        ASSERT_TRUE(Loaded(scene)) << scene;
    }
    EXPECT_EQ(engine::Object::FindObjectOfType<QuitOnScape>(true), nullptr);
    EXPECT_EQ(engine::Object::FindObjectOfType<GoToSelectScene>(true), nullptr);
}

// An API level and a memory size with the category that the two together should give.
struct DeviceCase
{
    int m_apiLevel;
    int m_memoryMegabytes;
    AppManager::DeviceCategory m_category;
};

class DeviceCategoryTest : public AppStartTest, public ::testing::WithParamInterface<DeviceCase>
{
};

// The device facts are set before the app manager is created, so it does not matter whether it
// reads them at creation or when asked.
TEST_P(DeviceCategoryTest, FollowsTheApiLevelAndTheMemory)
{
    m_device->GetFacts().m_sdkInt = GetParam().m_apiLevel;
    m_device->GetFacts().m_systemMemoryMegabytes = GetParam().m_memoryMegabytes;
    auto* app = engine::SceneObject::Create("App")->AddComponent<AppManager>();
    EXPECT_EQ(app->GetDeviceCategory(), GetParam().m_category);
}

// Both values have to be good enough: 8192 MB do not help at API level 25, and level 30 does not
// help with 1024 MB. With the same 2048 MB, levels 28 and 29 mark the step from Medium to High.
INSTANTIATE_TEST_SUITE_P(Devices, DeviceCategoryTest,
                         ::testing::Values(DeviceCase{28, 2048, AppManager::DeviceCategory::Medium},
                                           DeviceCase{29, 2048, AppManager::DeviceCategory::High},
                                           DeviceCase{30, 1024, AppManager::DeviceCategory::Low},
                                           DeviceCase{25, 8192, AppManager::DeviceCategory::Low},
                                           DeviceCase{33, 8192, AppManager::DeviceCategory::High}));

// Works on three bare objects in place of the real panels, first on the loading screen alone and
// then through the app manager.
TEST_F(AppStartTest, TheLoadingScreenPanelsAreExclusive)
{
    engine::SceneObject* overlay = engine::SceneObject::Create("Overlay");
    auto* screen = overlay->AddComponent<UILoadingScreen>();
    engine::SceneObject* panels[3] = {engine::SceneObject::Create("Generic", overlay->GetTransform()),
                                      engine::SceneObject::Create("In", overlay->GetTransform()),
                                      engine::SceneObject::Create("Out", overlay->GetTransform())};
    screen->m_genericLoading = engine::Ref<engine::SceneObject>(panels[0]);
    screen->m_gameLoadingIn = engine::Ref<engine::SceneObject>(panels[1]);
    screen->m_gameLoadingOut = engine::Ref<engine::SceneObject>(panels[2]);
    for (engine::SceneObject* panel : panels)
        panel->SetActive(false);
    // Reads the panels anew at each call, so the same expression serves after every change.
    auto states = [&] { return std::vector<bool>{panels[0]->ActiveSelf(), panels[1]->ActiveSelf(), panels[2]->ActiveSelf()}; };

    screen->ShowGameLoadingIn(true);
    EXPECT_EQ(states(), (std::vector<bool>{false, true, false}));
    // Switched on behind the screen's back as a probe: if the repeated call did its work again, it
    // would switch this panel off.
    panels[2]->SetActive(true);
    screen->ShowGameLoadingIn(true);   // already shown: no panel changes
    EXPECT_EQ(states(), (std::vector<bool>{false, true, true}));
    screen->ShowGenericLoading();
    EXPECT_EQ(states(), (std::vector<bool>{true, false, false}));
    screen->HideGenericLoading();
    EXPECT_EQ(states(), (std::vector<bool>{false, false, false}));

    auto* app = overlay->AddComponent<AppManager>();
    app->m_LoadingScreen = engine::Ref<UILoadingScreen>(screen);
    // The app manager sits on the overlay it has to show, so showing the generic screen must also
    // work while that object is inactive, and must make it active again.
    overlay->SetActive(false);
    app->ShowGenericLoadingScreen(true);
    EXPECT_TRUE(app->IsLoadingActive());
    EXPECT_TRUE(panels[0]->ActiveSelf());
    app->HideGenericLoadingScreen();
    EXPECT_FALSE(app->IsLoadingActive());
}

// Gives two different scores, so that swapped player and opponent texts would be noticed.
class FixedFinalScores : public engine::Behaviour, public IMatchFinalScores
{
public:
    int FinalPlayerScore() const override { return 68; }
    int FinalOpponentScore() const override { return 61; }
};

TEST_F(AppStartTest, TheMatchOutPanelShowsTheFinalScores)
{
    engine::SceneObject* overlay = engine::SceneObject::Create("Overlay");
    auto* screen = overlay->AddComponent<UILoadingScreen>();
    screen->m_gameLoadingOut = engine::Ref<engine::SceneObject>(engine::SceneObject::Create("Out", overlay->GetTransform()));
    screen->m_playerScore = engine::Ref<engine::ui::Text>(engine::SceneObject::Create("PlayerScore")->AddComponent<engine::ui::Text>());
    screen->m_opponentScore =
        engine::Ref<engine::ui::Text>(engine::SceneObject::Create("OpponentScore")->AddComponent<engine::ui::Text>());
    // Nothing links this object to the loading screen, so the screen has to find the scores
    // through the interface at the moment the panel is shown.
    engine::SceneObject::Create("Match setup")->AddComponent<FixedFinalScores>();
    screen->ShowGameLoadingOut(true);
    EXPECT_EQ(screen->m_playerScore->GetText(), "68");
    EXPECT_EQ(screen->m_opponentScore->GetText(), "61");
}

}  // namespace
