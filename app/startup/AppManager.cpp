/*
 * Wires the start-up together and then switches the loading screen and background stadium on
 * request. Two chains run side by side: the server manager's login or offline event leads to the
 * content load, while a coroutine polls the server manager and the data controller and opens the
 * menu once both are ready. They meet only in the data controller's state. Objects that may
 * disappear between frames are held as Refs and tested again after each wait. A request number
 * makes sure that either the remote config's answer or its timeout starts the content load, not
 * both.
 */
#include "app/startup/AppManager.h"

#include <string>

#include "app/content/DWKDataController.h"
#include "app/navigation/UIAndroidBackButtonManager.h"
#include "app/navigation/UITransitionManager.h"
#include "app/startup/AppStartLinks.h"
#include "app/startup/UILoadingScreen.h"
#include "backend/CoreObjectManager.h"
#include "backend/IOnlineServiceManager.h"
#include "backend/RemoteConfigService.h"
#include "core/game/SharedVariables.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Camera.h"
#include "engine/Console.h"
#include "engine/Input.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "platform/device/NativeDevice.h"
#include "services/DWKServerManager.h"
#include "services/GoogleSignInBridge.h"
#include "services/PlatformServices.h"
#include "store/KeyValueStorage.h"
#include "storage/SaveManager.h"
#include "storage/profile/CloudSaveManager.h"

using Tarnby::Orvane::Services::RemoteConfigService;

namespace {

// Levels below 26 are Low, 26 to 28 reach Medium at most, and 29 and above can be High.
constexpr int FIRST_MEDIUM_API_LEVEL = 26;
constexpr int FIRST_HIGH_API_LEVEL = 29;
// Below this amount a device is Low whatever its API level.
constexpr int LOW_MEMORY_MEGABYTES = 1500;

}  // namespace

void AppManager::Awake()
{
    engine::Console::SetFilter(m_logFilter);
    engine::Input::SetMultiTouchEnabled(false);
    InstantiateBackgroundStadium();

    // Plain assignments: whatever handler was installed before is replaced.
    if (DWKServerManager* server = FindSingleton<DWKServerManager>())
    {
        // The handlers live in the server manager and may fire after this component has gone. The
        // Ref then gives null and the handler does nothing, where a captured `this` would dangle.
        const engine::Ref<AppManager> self(this);
        server->onLogin.Clear();
        server->onLogin.Add([self] {
            if (AppManager* live = self.Get())
                live->OnLoginComplete();
        });
        server->onOffline.Clear();
        server->onOffline.Add([self] {
            if (AppManager* live = self.Get())
                live->OnOfflineMode();
        });
    }
    if (PlatformServices* platform = FindSingleton<PlatformServices>())
        platform->Initialise();
    StartCoroutine(InitialiseScreensFlow());
    if (!GetSceneObject()->GetComponent<UIAndroidBackButtonManager>())
        GetSceneObject()->AddComponent<UIAndroidBackButtonManager>();
    if (IAppConsent* consent = FindSingleton<IAppConsent>())
        StartCoroutine(consent->DoConsentRoutine());
    ShowGenericLoadingScreen(true);
}

void AppManager::InstantiateBackgroundStadium()
{
    if (!m_backgroundStadium)
        return;
    engine::SceneObject* stadium = engine::Object::Instantiate(m_backgroundStadium, GetTransform());
    m_stadiumRef = engine::Ref<engine::SceneObject>(stadium);
    if (!stadium)
        return;
    // The parts are found by exact name. A missing one leaves its Ref empty, and
    // ShowBackgroundStadium skips it.
    if (engine::Transform* child = stadium->GetTransform()->Find("stadium"))
        m_backgroundStadiumChild = engine::Ref<engine::SceneObject>(child->GetSceneObject());
    if (engine::Transform* camera = stadium->GetTransform()->Find("Camera"))
        m_backgroundStadiumCamera = engine::Ref<engine::Camera>(camera->GetSceneObject()->GetComponent<engine::Camera>());
    // Must come after both lookups, because hiding works through the two Refs they fill.
    ShowBackgroundStadium(false);
}

engine::Routine AppManager::InitialiseScreensFlow()
{
    const engine::Ref<DWKServerManager> server = SingletonsManager::p_instance()->GetSingleton<DWKServerManager>();
    if (server)
    {
        // The Ref is tested every frame, so the wait also ends if the manager is destroyed
        // meanwhile.
        while (server && !server->Initialized())
            co_yield engine::NextFrame;
        const engine::Ref<DWKDataController> data = SingletonsManager::p_instance()->GetSingleton<DWKDataController>();
        if (data)
        {
            // A content bundle that never completes would leave the loading screen up for ever;
            // a load that failed is told at once.
            const float deadline = engine::Time::RealtimeSinceStartup() + CONTENT_LOAD_TIMEOUT_SECONDS;
            // Keeps the popup to one showing: a load that times out at 90 seconds and fails at 95
            // is not reported twice. The loop itself goes on until the controller is initialised
            // or gone, so a late load still leads to the menu.
            bool offered = false;
            while (data && !data->Initialized())
            {
                const bool failed = data->LoadFailed();
                if (!offered && (failed || engine::Time::RealtimeSinceStartup() >= deadline))
                {
                    offered = true;
                    co_yield OfferContentLoadError(failed);
                }
                co_yield engine::NextFrame;
            }
        }
        else
        {
            // Without a controller there is no flag to poll, so the menu opens after a fixed wait.
            co_yield engine::WaitForSeconds{MISSING_MANAGER_WAIT_SECONDS};
        }
    }
    else
    {
        co_yield engine::WaitForSeconds{MISSING_MANAGER_WAIT_SECONDS};
    }
    if (UITransitionManager* transitions = m_transitionManager.Get())
        transitions->ChangeToScreen(MAIN_MENU, false, false);
    else
        engine::Console::Error("AppManager: no transition manager to open \"MainMenu\" with");
    co_yield ShowStartNotices();
}

std::string_view AppManager::StoreRecoveryKey(const Tarnby::Core::Storage::StoreRecovery& recovery)
{
    using Outcome = Tarnby::Core::Storage::StoreRecovery::Outcome;
    switch (recovery.m_outcome)
    {
    case Outcome::KeptWhatWasRead:
        return SAVE_RECOVERED_KEPT_KEY;
    case Outcome::UsedPrevious:
        return SAVE_RECOVERED_PREVIOUS_KEY;
    case Outcome::NothingReadable:
        // Leaves the switch for the new-profile key below, which also covers a value outside the
        // enum.
        break;
    }
    return SAVE_RECOVERED_NEW_PROFILE_KEY;
}

engine::Routine AppManager::ShowStartNotices()
{
    // Over the menu once it is up: a screen change would close a popup opened before it.
    const auto menuUp = [this] {
        const UITransitionManager* transitions = m_transitionManager.Get();
        // The menu counts as up only when its scene is loaded, it is the current screen and the
        // loading screen is inactive.
        return transitions && engine::SceneManager::GetSceneByName(MAIN_MENU).IsLoaded() &&
               m_transitionManager->CurrentScreenName() == MAIN_MENU && !IsLoadingActive();
    };
    // Counted in frames, so the limit in seconds depends on the frame rate: 600 frames are 10
    // seconds at 60 per second.
    for (int frame = 0; frame < START_NOTICE_WAIT_FRAMES && !menuUp(); ++frame)
        co_yield engine::NextFrame;
    // Fetched again because frames have passed. Without a transition manager the account offer at
    // the end is skipped too.
    UITransitionManager* transitions = m_transitionManager.Get();
    if (!transitions)
        co_return;
    if (const std::optional<Tarnby::Core::Storage::StoreRecovery> recovery = Tarnby::Core::Storage::KeyValueStorage::TakeRecovery())
    {
        // The message key is set before the popup opens, so it is already in place when the popup
        // appears.
        if (transitions->m_errorKey)
            transitions->m_errorKey->SetValue(std::string(StoreRecoveryKey(*recovery)));
        transitions->ShowPopup(UITransitionManager::ERROR_POPUP);
        // Gives the popup a frame to reach the stack; if it were not there at the first check, the
        // wait below would end at once.
        co_yield engine::NextFrame;
        while (m_transitionManager && m_transitionManager->PopupStackContains(UITransitionManager::ERROR_POPUP))
            co_yield engine::NextFrame;
    }
    // Runs after the recovery popup has left the stack, so the two notices follow one another.
    if (DWKServerManager* server = FindSingleton<DWKServerManager>())
        server->OfferStoredAccountRecovery();
}

engine::Routine AppManager::OfferContentLoadError(bool failed)
{
    if (failed)
        engine::Console::Error("AppManager: the content load failed; the error popup is shown");
    else
        engine::Console::Error("AppManager: the content load has not finished after " +
                               std::to_string(static_cast<int>(CONTENT_LOAD_TIMEOUT_SECONDS)) +
                               " seconds; the error popup is shown and the load is still awaited");
    // Takes the loading screen down first, so the popup does not open while it is still active.
    HideGenericLoadingScreen();
    if (UITransitionManager* transitions = m_transitionManager.Get())
    {
        if (transitions->m_errorKey)
            transitions->m_errorKey->SetValue(std::string(CONTENT_LOAD_ERROR_KEY));
        transitions->ShowPopup(UITransitionManager::ERROR_POPUP);
    }
    // The only coroutine keyword in the body. Without it this would be an ordinary function that
    // ends without returning its Routine.
    co_return;
}

void AppManager::OnLoginComplete()
{
    Tarnby::Orvane::IOnlineServiceManager* services = Tarnby::Orvane::CoreObjectManager::ServiceManager();
    RemoteConfigService* config = services ? services->GetService<RemoteConfigService>() : nullptr;
    if (!config)
    {
        // With no service to ask, the content load starts at once.
        OnRemoteConfigDownloaded(false);
        return;
    }
    // Numbers start at 1 because 0 means that no answer is awaited. A second login takes the next
    // number, so the answer to request 1 is ignored once request 2 is awaited.
    const int request = ++m_lastConfigRequest;
    // Set before the request goes out: the callback may run inside the call and would otherwise be
    // taken for a late answer.
    m_awaitedConfigRequest = request;
    config->RequestLatestConfig(true, [self = engine::Ref<AppManager>(this), request](bool success) {
        if (AppManager* live = self.Get())
            live->OnRemoteConfigAnswered(request, success);
    });
    // Already 0 if the answer came during the call; then there is nothing left to time.
    if (m_awaitedConfigRequest == request)
        StartCoroutine(WaitForRemoteConfig(request));
}

void AppManager::OnRemoteConfigAnswered(int request, bool success)
{
    if (m_awaitedConfigRequest != request)
    {
        engine::Console::Info("AppManager: the remote config answered after the content load went on without it");
        return;
    }
    // Cleared before loading, so the routine watching the timeout sees the mismatch and ends
    // without a second load.
    m_awaitedConfigRequest = 0;
    OnRemoteConfigDownloaded(success);
}

engine::Routine AppManager::WaitForRemoteConfig(int request)
{
    // A backend that takes the login and then stalls must not hold the loading screen for the
    // remote config's retries.
    const float deadline = engine::Time::RealtimeSinceStartup() + REMOTE_CONFIG_WAIT_SECONDS;
    while (m_awaitedConfigRequest == request && engine::Time::RealtimeSinceStartup() < deadline)
        co_yield engine::NextFrame;
    // Either the answer arrived or a newer request took over; in both cases the load is no longer
    // this routine's to start.
    if (m_awaitedConfigRequest != request)
        co_return;
    // From here a late answer no longer matches and is only logged.
    m_awaitedConfigRequest = 0;
    engine::Console::Error("AppManager: the remote config has not answered after " +
                           std::to_string(static_cast<int>(REMOTE_CONFIG_WAIT_SECONDS)) +
                           " seconds; the content loads without it");
    OnRemoteConfigDownloaded(false);
}

void AppManager::OnRemoteConfigDownloaded(bool /*success*/)
{
    if (DWKDataController* data = FindSingleton<DWKDataController>())
        data->LoadResources();
    // Called even when there is no data controller, and after a failed or timed-out config as
    // well.
    AppStartLinks::ServerInitialised();
}

// Loads the content without asking for a remote config and, unlike the login path, does not call
// AppStartLinks::ServerInitialised.
void AppManager::OnOfflineMode()
{
    if (DWKDataController* data = FindSingleton<DWKDataController>())
        data->LoadResources();
}

void AppManager::OnApplicationPause(bool paused)
{
    if (!paused)
        return;
    if (SaveManager* saves = FindSingleton<SaveManager>())
        saves->SaveUserData();
}

CloudSaveManager* AppManager::GetCloudSaveManager()
{
    if (!m_cloudSaveManager)
        m_cloudSaveManager = SingletonsManager::p_instance()->GetSingleton<CloudSaveManager>();
    return m_cloudSaveManager.Get();
}

// Null when the screen component is gone. Callers that get an object back rely on this to use
// m_LoadingScreen without testing it again.
engine::SceneObject* AppManager::LoadingScreen()
{
    UILoadingScreen* screen = m_LoadingScreen.Get();
    return screen ? screen->GetSceneObject() : nullptr;
}

GoogleSignInBridge* AppManager::GS() const { return FindSingleton<GoogleSignInBridge>(); }

void AppManager::ShowGenericLoadingScreen(bool show)
{
    engine::SceneObject* screen = LoadingScreen();
    if (!screen)
        return;
    // Only activates. With `show` false the object's active state is left alone here and the
    // request goes to the component; HideGenericLoadingScreen is what deactivates the object.
    if (show && !screen->ActiveInHierarchy())
        screen->SetActive(true);
    m_LoadingScreen->ShowGenericLoading(show);
}

void AppManager::HideGenericLoadingScreen()
{
    engine::SceneObject* screen = LoadingScreen();
    if (!screen)
        return;
    m_LoadingScreen->HideGenericLoading();
    // This is the flag IsLoadingActive reads, and the start notices wait for it to clear.
    screen->SetActive(false);
}

void AppManager::ShowGenericLoadingScreenTest()
{
    engine::SceneObject* screen = LoadingScreen();
    if (!screen)
        return;
    screen->SetActive(true);
    m_LoadingScreen->ShowGenericLoading();
}

void AppManager::ShowGenericLoadingScreenMultFlow()
{
    engine::SceneObject* screen = LoadingScreen();
    if (!screen)
        return;
    screen->SetActive(false);
    m_LoadingScreen->ShowGenericLoading();
}

// A missing screen counts as not loading. The object's own flag is read, not whether its parents
// are active.
bool AppManager::IsLoadingActive()
{
    const engine::SceneObject* screen = LoadingScreen();
    return screen && screen->ActiveSelf();
}

// Goes straight to the component without activating its object, unlike ShowGenericLoadingScreen.
void AppManager::ShowGameLoadingInScreen(bool show)
{
    if (UILoadingScreen* screen = m_LoadingScreen.Get())
        screen->ShowGameLoadingIn(show);
}

void AppManager::ShowGameLoadingOutScreen(bool show)
{
    if (UILoadingScreen* screen = m_LoadingScreen.Get())
        screen->ShowGameLoadingOut(show);
}

// Switches the stadium child as an object but the camera as a component, so the stadium's root and
// the camera's object keep their active state.
void AppManager::ShowBackgroundStadium(bool show)
{
    if (engine::SceneObject* child = m_backgroundStadiumChild.Get())
        child->SetActive(show);
    if (engine::Camera* camera = m_backgroundStadiumCamera.Get())
        camera->SetEnabled(show);
}

int AppManager::getSDKInt()
{
    try
    {
        return NativeDevice::Get().getSdkInt();
    }
    catch (const NativeException& error)
    {
        engine::Console::Error(std::string("AppManager: the API level could not be read: ") + error.what());
        // 0 is below every threshold, so GetDeviceCategory treats an unreadable level as Low.
        return 0;
    }
}

// Tests run from the API level to memory and back: level 30 with 1400 MB is Low, level 28 with
// 3000 MB is Medium, and level 29 with 3000 MB is High.
AppManager::DeviceCategory AppManager::GetDeviceCategory()
{
    const int apiLevel = getSDKInt();
    if (apiLevel < FIRST_MEDIUM_API_LEVEL)
        return DeviceCategory::Low;
    // Stays 0 if the read below throws, which is under the memory limit and so gives Low.
    int memory = 0;
    try
    {
        memory = NativeDevice::Get().getSystemMemorySize();
    }
    catch (const NativeException& error)
    {
        engine::Console::Error(std::string("AppManager: the device memory could not be read: ") + error.what());
    }
    if (memory < LOW_MEMORY_MEGABYTES)
        return DeviceCategory::Low;
    if (apiLevel < FIRST_HIGH_API_LEVEL)
        return DeviceCategory::Medium;
    return DeviceCategory::High;
}
