#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// The device's native side as the platform bridges call it: on a phone the app's own Java classes
// and the platform's services. The bridges' `_Android` implementations call these, and the native
// side answers by calling named handlers on named scene objects (engine::NativeMessages). Without a
// phone, DesktopDevice plays that side.

/// An error raised by the native side (an exception thrown by the Java code on a phone).
class NativeException : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/// One native alert dialog (the app's class com.tarnby.AlertView).
class INativeAlertView
{
public:
    virtual ~INativeAlertView() = default;
    /// When a button is pressed, `handlerName` is called on `receiverName` with its index as text.
    virtual void Initialise(const std::string& receiverName, const std::string& handlerName) = 0;
    /// Absent buttons are not shown.
    virtual void Show(const std::string& title, const std::string& message, const std::optional<std::string>& button0,
                      const std::optional<std::string>& button1, const std::optional<std::string>& button2,
                      bool displayAlways) = 0;
    virtual bool IsVisible() = 0;
    virtual void Hide() = 0;
};

/// One native web page over the game (the app's class com.tarnby.web.WebView).
class INativeWebView
{
public:
    virtual ~INativeWebView() = default;
    /// The three handlers are called on `receiverName`: closed and loaded without an argument,
    /// error with the error text. The hit-box proportions are fractions of the screen.
    virtual bool Initialise(const std::string& receiverName, const std::string& closedHandler,
                            const std::string& loadedHandler, const std::string& errorHandler, bool useOverlayHitbox,
                            float hitboxWidth, float hitboxHeight, const std::string& closeText) = 0;
    virtual void SetJavaScriptEnabled(bool enabled) = 0;
    virtual void SetVisible(bool visible) = 0;
    virtual void LoadWebsite(const std::string& url) = 0;
    virtual void remove() = 0;
};

/// The app's default shared preferences on the device.
class INativeSharedPreferences
{
public:
    virtual ~INativeSharedPreferences() = default;
    virtual bool getBoolean(const std::string& key, bool defaultValue) = 0;
    virtual std::optional<std::string> getString(const std::string& key,
                                                 const std::optional<std::string>& defaultValue) = 0;
};

/// What the platform's advertising-id client reports.
struct AdvertisingIdInfo
{
    std::string m_id;
    bool m_limitAdTracking = false;
};

/// A share intent as the app builds it for the system's chooser (android.content.Intent).
struct NativeShareIntent
{
    static constexpr std::string_view ACTION_SEND = "android.intent.action.SEND";

    std::string m_action;
    /// The content address the file provider gave for the shared file.
    std::string m_stream;
    std::string m_type;
    std::string m_subject;
    std::string m_text;
    /// FLAG_GRANT_READ_URI_PERMISSION: the receiving app may read the stream.
    bool m_grantReadUriPermission = false;
};

/// The device's native side. Every call may throw NativeException.
class INativeDevice
{
public:
    virtual ~INativeDevice() = default;

    // com.tarnby.Utilities
    virtual bool DoesGooglePlayServicesExist() = 0;

    // The current activity and its application context.
    virtual std::string getPackageName() = 0;
    /// The object on which the activity calls "OnOpenURL" with each URL that opens the app.
    virtual void SetMessageObject(const std::string& objectName) = 0;
    virtual std::unique_ptr<INativeSharedPreferences> getDefaultSharedPreferences() = 0;

    // The platform's advertising-id client, for the application context.
    virtual AdvertisingIdInfo getAdvertisingIdInfo() = 0;

    // com.tarnby.Parameters
    virtual std::string getBundleVersionInternal() = 0;
    virtual std::string getCarrier() = 0;
    virtual std::string getDevice() = 0;
    virtual std::string getDeviceShort() = 0;
    virtual bool IsTablet() = 0;
    virtual std::string getDefaultLanguage() = 0;
    virtual std::string getLocale() = 0;
    /// The device region's three-letter ISO 3166 code ("USA", "GBR"); empty when unknown.
    virtual std::string getISO3Country() = 0;
    virtual std::string getSdkVersion() = 0;
    virtual std::string getAndroidId() = 0;
    /// The operating system's API level (android.os.Build$VERSION.SDK_INT).
    virtual int getSdkInt() = 0;
    /// The device's total memory in megabytes.
    virtual int getSystemMemorySize() = 0;
    /// Asks the operating system for a runtime permission ("android.permission.POST_NOTIFICATIONS");
    /// the answer comes later and is read with checkSelfPermission.
    virtual void requestPermission(const std::string& permission) = 0;
    virtual bool checkSelfPermission(const std::string& permission) = 0;

    // com.tarnby.NetworkStateReceiver: reports each change by calling
    // "OnNetworkConnectivityChanged" on the named object with "true" or "false".
    virtual void SetReceiverName(const std::string& name) = 0;
    virtual bool IsConnected() = 0;

    // Sharing: the file provider of `authority` (declared in the app's manifest) and the system's
    // share sheet, started from the current activity.
    virtual std::string getUriForFile(const std::string& authority, const std::string& filePath) = 0;
    /// Shows the chooser over the app; the app loses its focus until the user is done.
    virtual void startChooser(const NativeShareIntent& intent, const std::string& chooserTitle) = 0;

    // New instances of the app's classes.
    virtual std::shared_ptr<INativeAlertView> NewAlertView() = 0;
    virtual std::shared_ptr<INativeWebView> NewWebView() = 0;
};

/// Which native side the bridges talk to. Main thread only. Callers ask for it at each call
/// rather than keep it: the reference is valid until the next Set.
class NativeDevice
{
public:
    /// The installed native side; a DesktopDevice until another is installed.
    static INativeDevice& Get();
    /// Installs a native side; none installs a fresh DesktopDevice.
    static void Set(std::shared_ptr<INativeDevice> device);
};
