#pragma once

#include <memory>
#include <string_view>

#include "app/navigation/NavigationLinks.h"
#include "engine/Behaviour.h"
#include "engine/Camera.h"
#include "engine/Console.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "services/AccountLinks.h"
#include "storage/profile/CloudSaveLinks.h"

class CloudSaveManager;
class GoogleSignInBridge;
class UILoadingScreen;
class UITransitionManager;

namespace engine {
class Template;
}

namespace Tarnby::Core::Storage {
struct StoreRecovery;
}

/// The root of the running app. Its creation starts the start-up: engine settings, the hidden
/// background stadium, the server manager's login and offline handlers (which lead to the content
/// load), the platform services, the loading screen and the screens flow that opens "MainMenu"
/// once the server manager and the data controller are initialised. For the rest of the run other
/// parts find the loading screen, the stadium, the device category and the transition manager
/// here, and pausing the app saves the player's data.
///
/// A persistent component reached through the registry; nobody keeps it across scene changes.
/// The transition manager, the loading screen and the stadium template are set up with its object
/// before it wakes. Main thread only.
class AppManager : public engine::Behaviour,
                   public INavigationAppManager,
                   public ICloudSaveAppManager,
                   public IAccountLoadingScreen
{
public:
    enum class DeviceCategory { Low = 0, Medium = 1, High = 2 };

    /// The wait that replaces a manager's initialised flag when that manager cannot be found.
    static constexpr float MISSING_MANAGER_WAIT_SECONDS = 8.0f;
    /// A content load that has not finished after this many real seconds is offered as an error.
    static constexpr float CONTENT_LOAD_TIMEOUT_SECONDS = 90.0f;
    static constexpr std::string_view MAIN_MENU = "MainMenu";
    static constexpr std::string_view CONTENT_LOAD_ERROR_KEY = "CONTENT_LOAD_ERROR";
    /// A remote config that has not answered after this many real seconds, the login's own wait,
    /// is not waited for: the content loads without it. A later answer is still kept by the
    /// remote-config service for the next load.
    static constexpr float REMOTE_CONFIG_WAIT_SECONDS = 10.0f;
    /// What the player is told, once the menu is up, after the store found its file damaged.
    static constexpr std::string_view SAVE_RECOVERED_KEPT_KEY = "SAVE_RECOVERED_KEPT";
    static constexpr std::string_view SAVE_RECOVERED_PREVIOUS_KEY = "SAVE_RECOVERED_PREVIOUS";
    static constexpr std::string_view SAVE_RECOVERED_NEW_PROFILE_KEY = "SAVE_RECOVERED_NEW_PROFILE";
    /// The start notices wait at most this many frames for the menu before they open anyway.
    static constexpr int START_NOTICE_WAIT_FRAMES = 600;
    static std::string_view StoreRecoveryKey(const Tarnby::Core::Storage::StoreRecovery& recovery);

    /// Looked up through the registry on the first read and again when the cached one has gone.
    CloudSaveManager* GetCloudSaveManager();
    UITransitionManager* TransitionManager() const { return m_transitionManager.Get(); }
    UILoadingScreen* GetLoadingScreen() const { return m_LoadingScreen.Get(); }
    engine::SceneObject* BackgroundStadium() const { return m_stadiumRef.Get(); }
    /// The Google sign-in bridge, found through the registry; null when there is none.
    GoogleSignInBridge* GS() const;

    engine::Routine InitialiseScreensFlow();
    /// The server manager's onLogin: asks for the latest remote config, then loads the content
    /// when it answers or REMOTE_CONFIG_WAIT_SECONDS have passed, whichever is first.
    void OnLoginComplete();
    /// `success` is ignored: the content load runs either way.
    void OnRemoteConfigDownloaded(bool success);
    /// The server manager's onOffline.
    void OnOfflineMode();

    // INavigationAppManager
    engine::SceneObject* LoadingScreen() override;
    void ShowGameLoadingInScreen(bool show) override;
    void ShowGameLoadingOutScreen(bool show) override;
    void ShowGenericLoadingScreen(bool show) override;
    engine::SceneObject* BackgroundStadiumChild() override { return m_backgroundStadiumChild.Get(); }
    engine::Behaviour* BackgroundStadiumCamera() override { return m_backgroundStadiumCamera.Get(); }

    // ICloudSaveAppManager; HideGenericLoadingScreenTest is the same operation.
    void HideGenericLoadingScreen() override;
    void HideGenericLoadingScreenTest() { HideGenericLoadingScreen(); }
    void ShowGenericLoadingScreenTest();
    void ShowGenericLoadingScreenMultFlow();
    bool IsLoadingActive();
    void ShowBackgroundStadium(bool show);

    DeviceCategory GetDeviceCategory();
    /// The new-user flow's sub-step for the run: the flow, above the app shell, makes it on first
    /// use and knows its type.
    std::shared_ptr<void>& NUFSPPContext() { return m_nufSPPContext; }
    /// The operating system's API level; 0 when the device cannot tell.
    int getSDKInt();

    // Set up with the object.
    engine::Ref<UITransitionManager> m_transitionManager;
    engine::Ref<UILoadingScreen> m_LoadingScreen;
    /// May be empty: then there is no stadium.
    std::shared_ptr<const engine::Template> m_backgroundStadium;
    /// What reaches the log once it has woken: errors only as the game runs; a developer's run
    /// keeps warnings, which its checks look for.
    engine::LogSeverity m_logFilter = engine::LogSeverity::Error;

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    void InstantiateBackgroundStadium();
    /// `failed`: the load stopped, rather than not finishing in time.
    engine::Routine OfferContentLoadError(bool failed);
    /// After "MainMenu" opened: the store's recovery message, then the unreadable account's offer.
    engine::Routine ShowStartNotices();
    void OnRemoteConfigAnswered(int request, bool success);
    engine::Routine WaitForRemoteConfig(int request);

    engine::Ref<CloudSaveManager> m_cloudSaveManager;
    engine::Ref<engine::SceneObject> m_stadiumRef;
    engine::Ref<engine::SceneObject> m_backgroundStadiumChild;
    engine::Ref<engine::Camera> m_backgroundStadiumCamera;
    std::shared_ptr<void> m_nufSPPContext;
    int m_lastConfigRequest = 0;
    /// The remote-config request whose answer the content load still waits for; 0 for none.
    int m_awaitedConfigRequest = 0;
};
