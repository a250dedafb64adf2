#include "platform/notifications/PushNotifications.h"

#include <stdexcept>

#include "engine/App.h"
#include "engine/Console.h"
#include "platform/device/HeldForRun.h"
#include "platform/device/NativeDevice.h"
#include "platform/notifications/NativeNotifications.h"

namespace {

bool GooglePlayServicesExist()
{
    try {
        return NativeDevice::Get().DoesGooglePlayServicesExist();
    } catch (const NativeException& e) {
        engine::Console::Warning(std::string("[Notifications]: DoesGooglePlayServicesExist failed: ") + e.what());
        return false;
    }
}

}  // namespace

void PushNotificationsComponent::OnPushNotificationsDeviceRegistered(const std::string& pushToken)
{
    DeviceRegistered.Raise(pushToken);
}

void PushNotificationsComponent::OnPushNotificationsDeviceRegistrationError(const std::string& error)
{
    engine::Console::Info("PUSH ERROR: " + error);
    DeviceRegistrationError.Raise(error);
}

bool PushNotificationsComponent::ReceiveMessage(std::string_view handler, const std::string& argument)
{
    if (handler == DeviceRegisteredMessage)
        OnPushNotificationsDeviceRegistered(argument);
    else if (handler == DeviceRegistrationErrorMessage)
        OnPushNotificationsDeviceRegistrationError(argument);
    else
        return false;
    return true;
}

PushNotificationsPlatform_Android::PushNotificationsPlatform_Android(PushNotificationsComponent* callbackObject)
    : m_token(std::string()), m_callbackObject(callbackObject)
{
    RegisterDevice();
}

PushNotificationsPlatform_Android::~PushNotificationsPlatform_Android() { Dispose(); }

void PushNotificationsPlatform_Android::RegisterDevice()
{
    engine::Console::Info("[Notifications]: RegisterDevice()");
    if (!GooglePlayServicesExist()) {
        engine::Console::Info("[Notifications]: Registering push token...");
        return;
    }
    if (!m_initialised) {
        engine::Console::Info("[Notifications]: Registering push token...");
        m_messaging = NativeNotifications::PushMessaging();
        m_messaging->SetLogLevelDebug();
        m_messageListener = m_messaging->MessageReceived().Add([this] { OnMessageReceived(); });
        m_tokenListener = m_messaging->TokenReceived().Add([this](const std::string& token) { OnTokenReceived(token); });
        m_initialised = true;
    }
    if (m_token && !m_token->empty())
        if (PushNotificationsComponent* component = m_callbackObject.Get())
            component->DeviceRegistered.Raise(*m_token);
}

void PushNotificationsPlatform_Android::UnregisterDevice()
{
    if (!m_initialised)
        return;
    m_token.reset();
    m_initialised = false;
    m_messaging->MessageReceived().Remove(m_messageListener);
    m_messaging->TokenReceived().Remove(m_tokenListener);
    m_messaging.reset();
}

void PushNotificationsPlatform_Android::OnTokenReceived(const std::string& token)
{
    // The token identifies the device: it is not written to the log.
    engine::Console::Info("[Notifications]: Push token received");
    m_token = token;
    if (PushNotificationsComponent* component = m_callbackObject.Get())
        component->DeviceRegistered.Raise(token);
}

void PushNotificationsPlatform_Android::OnMessageReceived()
{
    engine::Console::Info("[Notifications]: Push message received");
}

PushNotifications& PushNotifications::Instance()
{
    static HeldForRun<PushNotifications> s_instance;
    if (!engine::App::IsPlaying())
        throw std::logic_error("PushNotifications needs a running engine");
    return *s_instance.Get([] { return std::make_shared<PushNotifications>(); });
}

PushNotifications::PushNotifications() : m_component(PushNotificationsComponent::Instance())
{
    if (PushNotificationsComponent* component = m_component.Get()) {
        component->DeviceRegistered.Add(
            [this](const std::string& token) {
                m_pushToken = token;
                DeviceRegistered.Raise(token);
            },
            this);
        component->DeviceRegistrationError.Add([this](const std::string& error) { DeviceRegistrationError.Raise(error); },
                                               this);
    }
    m_notificationsPlatform = std::make_unique<PushNotificationsPlatform_Android>(m_component.Get());
}

PushNotifications::~PushNotifications()
{
    m_notificationsPlatform.reset();
    if (PushNotificationsComponent* component = m_component.Get()) {
        component->DeviceRegistered.RemoveAllOf(this);
        component->DeviceRegistrationError.RemoveAllOf(this);
    }
}

void PushNotifications::RegisterDevice() { m_notificationsPlatform->RegisterDevice(); }
void PushNotifications::UnregisterDevice() { m_notificationsPlatform->UnregisterDevice(); }
bool PushNotifications::IsEnabled() { return m_notificationsPlatform->Enabled(); }
