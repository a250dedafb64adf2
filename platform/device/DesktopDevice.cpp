#include "platform/device/DesktopDevice.h"

#include <filesystem>

#include "engine/App.h"
#include "engine/NativeMessages.h"
#include "engine/Preferences.h"

namespace {

class DesktopSharedPreferences final : public INativeSharedPreferences
{
public:
    bool getBoolean(const std::string& key, bool defaultValue) override
    {
        if (!engine::Preferences::HasKey(key))
            return defaultValue;
        return engine::Preferences::GetInt(key, defaultValue ? 1 : 0) != 0;
    }

    std::optional<std::string> getString(const std::string& key,
                                         const std::optional<std::string>& defaultValue) override
    {
        if (!engine::Preferences::HasKey(key))
            return defaultValue;
        return engine::Preferences::GetString(key);
    }
};

}  // namespace

void DesktopAlertView::Initialise(const std::string& receiverName, const std::string& handlerName)
{
    m_receiverName = receiverName;
    m_handlerName = handlerName;
}

void DesktopAlertView::Show(const std::string& title, const std::string& message,
                            const std::optional<std::string>& button0, const std::optional<std::string>& button1,
                            const std::optional<std::string>& button2, bool displayAlways)
{
    m_title = title;
    m_message = message;
    m_buttons[0] = button0;
    m_buttons[1] = button1;
    m_buttons[2] = button2;
    m_displayAlways = displayAlways;
    m_visible = true;
    ++m_showCount;
}

std::optional<std::string> DesktopAlertView::Button(int index) const
{
    if (index < 0 || index > 2)
        return std::nullopt;
    return m_buttons[index];
}

bool DesktopAlertView::PressButton(int index)
{
    if (!m_visible || !Button(index))
        return false;
    m_visible = false;
    return Respond(std::to_string(index));
}

bool DesktopAlertView::Respond(const std::string& response)
{
    return engine::NativeMessages::Send(m_receiverName, m_handlerName, response);
}

bool DesktopWebView::Initialise(const std::string& receiverName, const std::string& closedHandler,
                                const std::string& loadedHandler, const std::string& errorHandler,
                                bool useOverlayHitbox, float hitboxWidth, float hitboxHeight,
                                const std::string& closeText)
{
    m_receiverName = receiverName;
    m_closedHandler = closedHandler;
    m_loadedHandler = loadedHandler;
    m_errorHandler = errorHandler;
    m_useOverlayHitbox = useOverlayHitbox;
    m_hitboxWidth = hitboxWidth;
    m_hitboxHeight = hitboxHeight;
    m_closeText = closeText;
    return true;
}

void DesktopWebView::remove()
{
    m_removed = true;
    m_visible = false;
}

bool DesktopWebView::FinishLoading()
{
    return !m_removed && engine::NativeMessages::Send(m_receiverName, m_loadedHandler);
}

bool DesktopWebView::FailLoading(const std::string& error)
{
    return !m_removed && engine::NativeMessages::Send(m_receiverName, m_errorHandler, error);
}

bool DesktopWebView::Close()
{
    if (m_removed)
        return false;
    m_visible = false;
    return engine::NativeMessages::Send(m_receiverName, m_closedHandler);
}

void DesktopDevice::Call(const char* method) const
{
    if (m_failing.contains(method))
        throw NativeException(std::string("java.lang.RuntimeException: ") + method + " failed");
}

bool DesktopDevice::DoesGooglePlayServicesExist()
{
    Call("DoesGooglePlayServicesExist");
    return m_facts.m_googlePlayServices;
}

std::string DesktopDevice::getPackageName()
{
    Call("getPackageName");
    return m_facts.m_packageName.empty() ? engine::App::Identifier() : m_facts.m_packageName;
}

std::unique_ptr<INativeSharedPreferences> DesktopDevice::getDefaultSharedPreferences()
{
    Call("getDefaultSharedPreferences");
    return std::make_unique<DesktopSharedPreferences>();
}

AdvertisingIdInfo DesktopDevice::getAdvertisingIdInfo()
{
    Call("getAdvertisingIdInfo");
    return m_facts.m_advertising;
}

std::string DesktopDevice::getBundleVersionInternal()
{
    Call("getBundleVersionInternal");
    return m_facts.m_bundleVersion;
}

std::string DesktopDevice::getCarrier()
{
    Call("getCarrier");
    return m_facts.m_carrier;
}

std::string DesktopDevice::getDevice()
{
    Call("getDevice");
    return m_facts.m_device;
}

std::string DesktopDevice::getDeviceShort()
{
    Call("getDeviceShort");
    return m_facts.m_deviceShort;
}

bool DesktopDevice::IsTablet()
{
    Call("IsTablet");
    return m_facts.m_tablet;
}

std::string DesktopDevice::getDefaultLanguage()
{
    Call("getDefaultLanguage");
    return m_facts.m_defaultLanguage;
}

std::string DesktopDevice::getLocale()
{
    Call("getLocale");
    return m_facts.m_locale;
}

std::string DesktopDevice::getISO3Country()
{
    Call("getISO3Country");
    return m_facts.m_iso3Country;
}

std::string DesktopDevice::getSdkVersion()
{
    Call("getSdkVersion");
    return m_facts.m_sdkVersion;
}

std::string DesktopDevice::getAndroidId()
{
    Call("getAndroidId");
    return m_facts.m_androidId;
}

int DesktopDevice::getSdkInt()
{
    Call("getSdkInt");
    return m_facts.m_sdkInt;
}

void DesktopDevice::requestPermission(const std::string& permission)
{
    Call("requestPermission");
    m_requestedPermissions.push_back(permission);
}

bool DesktopDevice::checkSelfPermission(const std::string& permission)
{
    Call("checkSelfPermission");
    return m_facts.m_grantedPermissions.contains(permission);
}

int DesktopDevice::getSystemMemorySize()
{
    Call("getSystemMemorySize");
    return m_facts.m_systemMemoryMegabytes;
}

bool DesktopDevice::IsConnected()
{
    Call("IsConnected");
    return engine::App::InternetReachability() != engine::NetworkReachability::NotReachable;
}

std::shared_ptr<INativeAlertView> DesktopDevice::NewAlertView()
{
    Call("NewAlertView");
    return m_alertViews.emplace_back(std::make_shared<DesktopAlertView>());
}

std::shared_ptr<INativeWebView> DesktopDevice::NewWebView()
{
    Call("NewWebView");
    return m_webViews.emplace_back(std::make_shared<DesktopWebView>());
}

bool DesktopDevice::SetConnected(bool connected)
{
    engine::App::SetInternetReachability(connected ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                   : engine::NetworkReachability::NotReachable);
    return ReportConnectivity(connected ? "true" : "false");
}

bool DesktopDevice::ReportConnectivity(const std::string& message)
{
    return !m_receiverName.empty() &&
           engine::NativeMessages::Send(m_receiverName, "OnNetworkConnectivityChanged", message);
}

bool DesktopDevice::OpenWithURL(const std::string& url)
{
    return !m_messageObject.empty() && engine::NativeMessages::Send(m_messageObject, "OnOpenURL", url);
}

std::string DesktopDevice::getUriForFile(const std::string& authority, const std::string& filePath)
{
    Call("getUriForFile");
    // The provider names a file by its folder and name under the app's data, never its full path.
    const std::filesystem::path path(filePath);
    return "content://" + authority + "/" + path.parent_path().filename().string() + "/" + path.filename().string();
}

void DesktopDevice::startChooser(const NativeShareIntent& intent, const std::string& chooserTitle)
{
    Call("startChooser");
    if (m_failNextShare) {
        m_failNextShare = false;
        throw NativeException("java.lang.IllegalArgumentException: Failed to find configured root for the share");
    }
    m_shareRequests.push_back({intent, chooserTitle});
    m_shareSheetOpen = true;
    engine::App::SetFocused(false);
    if (!m_keepShareSheetOpen)
        CloseShareSheet();
}

void DesktopDevice::CloseShareSheet()
{
    if (!m_shareSheetOpen)
        return;
    m_shareSheetOpen = false;
    engine::App::SetFocused(true);
}
