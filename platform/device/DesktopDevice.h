#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/device/NativeDevice.h"

/// A native alert dialog of the desktop stand-in. What the game asked of it can be read back, and
/// a tester presses its buttons, which reaches the game as the phone's would.
class DesktopAlertView final : public INativeAlertView
{
public:
    void Initialise(const std::string& receiverName, const std::string& handlerName) override;
    void Show(const std::string& title, const std::string& message, const std::optional<std::string>& button0,
              const std::optional<std::string>& button1, const std::optional<std::string>& button2,
              bool displayAlways) override;
    bool IsVisible() override { return m_visible; }
    void Hide() override { m_visible = false; }

    const std::string& ReceiverName() const { return m_receiverName; }
    const std::string& HandlerName() const { return m_handlerName; }
    const std::string& Title() const { return m_title; }
    const std::string& Message() const { return m_message; }
    /// Index 0 to 2; none for a button not shown (or an index out of range).
    std::optional<std::string> Button(int index) const;
    bool DisplayAlways() const { return m_displayAlways; }
    int ShowCount() const { return m_showCount; }

    /// The user presses a shown button: the dialog closes and the game hears the index.
    /// False when the button is not shown or the game did not take the answer.
    bool PressButton(int index);
    /// Sends any answer text to the game, as a misbehaving native side could.
    bool Respond(const std::string& response);

private:
    std::string m_receiverName;
    std::string m_handlerName;
    std::string m_title;
    std::string m_message;
    std::optional<std::string> m_buttons[3];
    bool m_displayAlways = false;
    bool m_visible = false;
    int m_showCount = 0;
};

/// A native web view of the desktop stand-in: records what the game asked and lets a tester
/// finish or fail a load, or close the view as its user would.
class DesktopWebView final : public INativeWebView
{
public:
    bool Initialise(const std::string& receiverName, const std::string& closedHandler,
                    const std::string& loadedHandler, const std::string& errorHandler, bool useOverlayHitbox,
                    float hitboxWidth, float hitboxHeight, const std::string& closeText) override;
    void SetJavaScriptEnabled(bool enabled) override { m_javaScriptEnabled = enabled; }
    void SetVisible(bool visible) override { m_visible = visible; }
    void LoadWebsite(const std::string& url) override { m_url = url; }
    void remove() override;

    const std::string& ReceiverName() const { return m_receiverName; }
    const std::string& ClosedHandler() const { return m_closedHandler; }
    const std::string& LoadedHandler() const { return m_loadedHandler; }
    const std::string& ErrorHandler() const { return m_errorHandler; }
    bool UseOverlayHitbox() const { return m_useOverlayHitbox; }
    float HitboxWidth() const { return m_hitboxWidth; }
    float HitboxHeight() const { return m_hitboxHeight; }
    const std::string& CloseText() const { return m_closeText; }
    bool JavaScriptEnabled() const { return m_javaScriptEnabled; }
    bool Visible() const { return m_visible; }
    const std::string& Url() const { return m_url; }
    bool Removed() const { return m_removed; }

    /// The page has loaded. A removed view reports nothing; each answers whether the game heard it.
    bool FinishLoading();
    bool FailLoading(const std::string& error);
    /// The user closes the view.
    bool Close();

private:
    std::string m_receiverName;
    std::string m_closedHandler;
    std::string m_loadedHandler;
    std::string m_errorHandler;
    bool m_useOverlayHitbox = false;
    float m_hitboxWidth = 0.0f;
    float m_hitboxHeight = 0.0f;
    std::string m_closeText;
    bool m_javaScriptEnabled = false;
    bool m_visible = false;
    std::string m_url;
    bool m_removed = false;
};

/// The desktop build's stand-in for the device's native side. It answers from values a tester
/// sets and, like the phone's own code, calls the game back by object and handler name
/// (engine::NativeMessages). Connectivity follows the engine's reachability; shared preferences
/// are the engine's preferences store (booleans kept as the ints 1 and 0).
class DesktopDevice final : public INativeDevice
{
public:
    /// The answers of the app's parameter classes. An empty package name answers the engine's
    /// app identifier.
    struct Facts
    {
        bool m_googlePlayServices = true;
        std::string m_packageName;
        // A desktop's ad services give no advertising id, so there is none to track by.
        AdvertisingIdInfo m_advertising{"", true};
        std::string m_bundleVersion = "1";
        std::string m_carrier;
        std::string m_device = "desktop";
        std::string m_deviceShort = "desktop";
        bool m_tablet = false;
        std::string m_defaultLanguage = "en";
        std::string m_locale = "en_US";
        std::string m_iso3Country = "USA";
        std::string m_sdkVersion = "0";
        std::string m_androidId = "0000000000000000";
        // A current phone: the app's device category reads "High".
        int m_sdkInt = 33;
        int m_systemMemoryMegabytes = 8192;
        /// Runtime permissions the user has granted.
        std::set<std::string, std::less<>> m_grantedPermissions;
    };

    Facts& GetFacts() { return m_facts; }
    /// From now on the native method of that name ("getCarrier", say) throws NativeException.
    void FailCall(std::string method) { m_failing.insert(std::move(method)); }

    bool DoesGooglePlayServicesExist() override;
    std::string getPackageName() override;
    void SetMessageObject(const std::string& objectName) override { m_messageObject = objectName; }
    std::unique_ptr<INativeSharedPreferences> getDefaultSharedPreferences() override;
    AdvertisingIdInfo getAdvertisingIdInfo() override;
    std::string getBundleVersionInternal() override;
    std::string getCarrier() override;
    std::string getDevice() override;
    std::string getDeviceShort() override;
    bool IsTablet() override;
    std::string getDefaultLanguage() override;
    std::string getLocale() override;
    std::string getISO3Country() override;
    std::string getSdkVersion() override;
    std::string getAndroidId() override;
    int getSdkInt() override;
    int getSystemMemorySize() override;
    void requestPermission(const std::string& permission) override;
    bool checkSelfPermission(const std::string& permission) override;
    void SetReceiverName(const std::string& name) override { m_receiverName = name; }
    bool IsConnected() override;
    std::shared_ptr<INativeAlertView> NewAlertView() override;
    std::shared_ptr<INativeWebView> NewWebView() override;
    std::string getUriForFile(const std::string& authority, const std::string& filePath) override;
    void startChooser(const NativeShareIntent& intent, const std::string& chooserTitle) override;

    /// One share sheet the game asked for.
    struct ShareRequest
    {
        NativeShareIntent m_intent;
        std::string m_chooserTitle;
    };
    /// Every share sheet shown, in order.
    const std::vector<ShareRequest>& ShareRequests() const { return m_shareRequests; }
    /// The next share fails as a phone without the file provider would (NativeException).
    void FailNextShare() { m_failNextShare = true; }
    /// While set, a shown share sheet keeps the app's focus until CloseShareSheet; otherwise the
    /// sheet takes the focus and gives it back at once, as a user who backs out straight away.
    void KeepShareSheetOpen(bool keep) { m_keepShareSheetOpen = keep; }
    /// The user leaves the sheet: the app has its focus again.
    void CloseShareSheet();

    /// Connectivity: the receiver the game registered, or empty.
    const std::string& ReceiverName() const { return m_receiverName; }
    /// Sets the engine's reachability and reports the change to the registered receiver.
    bool SetConnected(bool connected);
    /// Reports a text to the registered receiver as the receiver class would ("true", "false").
    bool ReportConnectivity(const std::string& message);

    /// Deep links: the object the game registered, or empty.
    const std::string& MessageObject() const { return m_messageObject; }
    /// The app is opened with a URL.
    bool OpenWithURL(const std::string& url);

    /// Every runtime permission asked for, in order.
    const std::vector<std::string>& RequestedPermissions() const { return m_requestedPermissions; }

    /// Every dialog and web view made so far, in order; they stay here after the game lets go.
    const std::vector<std::shared_ptr<DesktopAlertView>>& AlertViews() const { return m_alertViews; }
    const std::vector<std::shared_ptr<DesktopWebView>>& WebViews() const { return m_webViews; }

private:
    void Call(const char* method) const;

    Facts m_facts;
    std::set<std::string, std::less<>> m_failing;
    std::string m_receiverName;
    std::string m_messageObject;
    std::vector<std::string> m_requestedPermissions;
    std::vector<std::shared_ptr<DesktopAlertView>> m_alertViews;
    std::vector<std::shared_ptr<DesktopWebView>> m_webViews;
    std::vector<ShareRequest> m_shareRequests;
    bool m_failNextShare = false;
    bool m_keepShareSheetOpen = false;
    bool m_shareSheetOpen = false;
};
