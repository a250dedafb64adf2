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
#include "engine/SceneObject.h"
#include "engine/Template.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "platform/device/NativeDevice.h"
#include "services/DWKServerManager.h"
#include "services/GoogleSignInBridge.h"
#include "services/PlatformServices.h"
#include "storage/SaveManager.h"
#include "storage/profile/CloudSaveManager.h"

using Tarnby::Orvane::Services::RemoteConfigService;

namespace {

constexpr int FIRST_MEDIUM_API_LEVEL = 26;
constexpr int FIRST_HIGH_API_LEVEL = 29;
constexpr int LOW_MEMORY_MEGABYTES = 1500;

}  // namespace

void AppManager::Awake()
{
    engine::Console::SetFilter(engine::LogSeverity::Error);
    engine::Input::SetMultiTouchEnabled(false);
    InstantiateBackgroundStadium();

    // Plain assignments: whatever handler was installed before is replaced.
    if (DWKServerManager* server = FindSingleton<DWKServerManager>())
    {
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
    if (engine::Transform* child = stadium->GetTransform()->Find("stadium"))
        m_backgroundStadiumChild = engine::Ref<engine::SceneObject>(child->GetSceneObject());
    if (engine::Transform* camera = stadium->GetTransform()->Find("Camera"))
        m_backgroundStadiumCamera = engine::Ref<engine::Camera>(camera->GetSceneObject()->GetComponent<engine::Camera>());
    ShowBackgroundStadium(false);
}

engine::Routine AppManager::InitialiseScreensFlow()
{
    const engine::Ref<DWKServerManager> server = SingletonsManager::p_instance()->GetSingleton<DWKServerManager>();
    if (server)
    {
        while (server && !server->Initialized())
            co_yield engine::NextFrame;
        const engine::Ref<DWKDataController> data = SingletonsManager::p_instance()->GetSingleton<DWKDataController>();
        if (data)
        {
            // A content bundle that never completes would leave the loading screen up for ever.
            const float deadline = engine::Time::RealtimeSinceStartup() + CONTENT_LOAD_TIMEOUT_SECONDS;
            bool offered = false;
            while (data && !data->Initialized())
            {
                if (!offered && engine::Time::RealtimeSinceStartup() >= deadline)
                {
                    offered = true;
                    co_yield OfferContentLoadError();
                }
                co_yield engine::NextFrame;
            }
        }
        else
        {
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
}

engine::Routine AppManager::OfferContentLoadError()
{
    engine::Console::Error("AppManager: the content load has not finished after " +
                           std::to_string(static_cast<int>(CONTENT_LOAD_TIMEOUT_SECONDS)) +
                           " seconds; the error popup is shown and the load is still awaited");
    HideGenericLoadingScreen();
    if (UITransitionManager* transitions = m_transitionManager.Get())
    {
        if (transitions->m_errorKey)
            transitions->m_errorKey->SetValue(std::string(CONTENT_LOAD_ERROR_KEY));
        transitions->ShowPopup(UITransitionManager::ERROR_POPUP);
    }
    co_return;
}

void AppManager::OnLoginComplete()
{
    Tarnby::Orvane::IOnlineServiceManager* services = Tarnby::Orvane::CoreObjectManager::ServiceManager();
    RemoteConfigService* config = services ? services->GetService<RemoteConfigService>() : nullptr;
    if (!config)
    {
        OnRemoteConfigDownloaded(false);
        return;
    }
    config->RequestLatestConfig(true, [self = engine::Ref<AppManager>(this)](bool success) {
        if (AppManager* live = self.Get())
            live->OnRemoteConfigDownloaded(success);
    });
}

void AppManager::OnRemoteConfigDownloaded(bool /*success*/)
{
    if (DWKDataController* data = FindSingleton<DWKDataController>())
        data->LoadResources();
    AppStartLinks::ServerInitialised();
}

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

bool AppManager::IsLoadingActive()
{
    const engine::SceneObject* screen = LoadingScreen();
    return screen && screen->ActiveSelf();
}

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
        return 0;
    }
}

AppManager::DeviceCategory AppManager::GetDeviceCategory()
{
    const int apiLevel = getSDKInt();
    if (apiLevel < FIRST_MEDIUM_API_LEVEL)
        return DeviceCategory::Low;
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
