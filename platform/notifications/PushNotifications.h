#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/singletons/BaseSingleton.h"
#include "engine/Event.h"
#include "engine/NativeMessages.h"
#include "engine/Ref.h"

class INativePushMessaging;

/// The object native code reports push registration to, by its two handler names. Created on
/// first use and kept for the run.
class PushNotificationsComponent final : public Tarnby::Core::SingletonBehaviour<PushNotificationsComponent>,
                                         public engine::IMessageReceiver
{
public:
    static constexpr std::string_view DeviceRegisteredMessage = "OnPushNotificationsDeviceRegistered";
    static constexpr std::string_view DeviceRegistrationErrorMessage = "OnPushNotificationsDeviceRegistrationError";

    void OnPushNotificationsDeviceRegistered(const std::string& pushToken);
    /// Writes "PUSH ERROR: " and the error to the console first.
    void OnPushNotificationsDeviceRegistrationError(const std::string& error);

    bool ReceiveMessage(std::string_view handler, const std::string& argument) override;

    engine::Event<std::string> DeviceRegistered;
    engine::Event<std::string> DeviceRegistrationError;
};

/// What PushNotifications asks of the device.
class IPushNotificationsPlatform
{
public:
    virtual ~IPushNotificationsPlatform() = default;
    virtual void RegisterDevice() = 0;
    virtual void UnregisterDevice() = 0;
    virtual bool Enabled() = 0;
    virtual void Dispose() {}
};

/// Talks to the device's push-messaging service (NativeNotifications), when the device has the
/// Google services it needs. Registers at construction.
class PushNotificationsPlatform_Android final : public IPushNotificationsPlatform
{
public:
    /// The component is not owned; none means tokens reach no one.
    explicit PushNotificationsPlatform_Android(PushNotificationsComponent* callbackObject);
    ~PushNotificationsPlatform_Android() override;
    PushNotificationsPlatform_Android(const PushNotificationsPlatform_Android&) = delete;
    PushNotificationsPlatform_Android& operator=(const PushNotificationsPlatform_Android&) = delete;

    /// Listens to the service once; announces a token already held again.
    void RegisterDevice() override;
    /// Drops the token and stops listening.
    void UnregisterDevice() override;
    /// True from construction until unregistered, even before a token has arrived.
    bool Enabled() override { return m_token.has_value(); }
    void Dispose() override { UnregisterDevice(); }

private:
    void OnTokenReceived(const std::string& token);
    void OnMessageReceived();

    bool m_initialised = false;
    std::optional<std::string> m_token;
    engine::Ref<PushNotificationsComponent> m_callbackObject;
    std::shared_ptr<INativePushMessaging> m_messaging;
    engine::ListenerId m_tokenListener = 0;
    engine::ListenerId m_messageListener = 0;
};

class PushNotificationsPlatform_Stub final : public IPushNotificationsPlatform
{
public:
    bool Initialise(PushNotificationsComponent*) { return true; }
    void RegisterDevice() override {}
    void UnregisterDevice() override {}
    bool Enabled() override { return false; }
};

/// Registers the device for push messages and keeps the token the service hands out. One shared
/// instance, made on first use and kept for the engine run; it registers at once.
class PushNotifications
{
public:
    /// Throws std::logic_error while no engine is running.
    static PushNotifications& Instance();

    void RegisterDevice();
    void UnregisterDevice();
    bool IsEnabled();
    /// The last token received; empty until one arrives.
    const std::string& PushToken() const { return m_pushToken; }

    engine::Event<std::string> DeviceRegistered;
    engine::Event<std::string> DeviceRegistrationError;

    PushNotifications();
    ~PushNotifications();
    PushNotifications(const PushNotifications&) = delete;
    PushNotifications& operator=(const PushNotifications&) = delete;

private:
    std::string m_pushToken;
    engine::Ref<PushNotificationsComponent> m_component;
    std::unique_ptr<IPushNotificationsPlatform> m_notificationsPlatform;
};
