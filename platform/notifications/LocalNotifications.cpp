/*
 * Passes scheduling and cancelling from one shared object to a platform implementation, which
 * hands them to the native local-notification service. The Android implementation initialises the
 * service on construction and registers its channel with the first schedule. It asks
 * NativeNotifications for the service on every call and keeps no pointer to it.
 */
#include "platform/notifications/LocalNotifications.h"

LocalNotificationsPlatform_Android::LocalNotificationsPlatform_Android()
{
    NativeNotifications::LocalService()->Initialize();
}

const NotificationChannel& LocalNotificationsPlatform_Android::GetDefaultChannel()
{
    // An empty Id means the channel has not been registered yet. The first call fills it in and
    // registers it; later calls go straight to the return, so each object registers once.
    if (_defaultChannel.Id.empty()) {
        _defaultChannel = NotificationChannel{};
        _defaultChannel.Id = "default_channel";
        _defaultChannel.Name = "Default";
        _defaultChannel.Description = "Generic notifications";
        _defaultChannel.Importance = INativeLocalNotificationService::IMPORTANCE_DEFAULT;
        NativeNotifications::LocalService()->RegisterNotificationChannel(_defaultChannel);
    }
    return _defaultChannel;
}

void LocalNotificationsPlatform_Android::CancelNotification(std::int32_t notificationId)
{
    NativeNotifications::LocalService()->CancelNotification(notificationId);
}

void LocalNotificationsPlatform_Android::CancelAllNotifications()
{
    NativeNotifications::LocalService()->CancelAllNotifications();
}

void LocalNotificationsPlatform_Android::ScheduleNotification(const LocalNotification& notification)
{
    NativeNotification native;
    native.Title = notification.Title();
    native.Text = notification.Message();
    native.FireTime = notification.ScheduledTime();
    native.SmallIcon = notification.Icon();
    // Fetched before sending, so the channel is registered by the time the service receives a
    // notification that names it.
    const std::string channelId = GetDefaultChannel().Id;
    NativeNotifications::LocalService()->SendNotification(native, channelId);
}

LocalNotifications& LocalNotifications::Instance()
{
    // Constructed on the first call, which also initialises the native service, and destroyed at
    // process exit.
    static LocalNotifications s_instance;
    return s_instance;
}

LocalNotifications::LocalNotifications() : m_localNotifications(std::make_unique<LocalNotificationsPlatform_Android>())
{
}

LocalNotifications::~LocalNotifications()
{
    // Dispose has to run here, while the implementation still exists; the unique_ptr deletes it
    // after this body.
    if (m_localNotifications)
        m_localNotifications->Dispose();
}

void LocalNotifications::SetApplicationIconBadgeNumber(std::int32_t badgeNumber)
{
    m_localNotifications->SetApplicationIconBadgeNumber(badgeNumber);
}

void LocalNotifications::CancelNotification(std::int32_t notificationId)
{
    m_localNotifications->CancelNotification(notificationId);
}

void LocalNotifications::CancelNotification(const LocalNotification& notification)
{
    CancelNotification(notification.Identifier());
}

void LocalNotifications::CancelAllNotifications()
{
    m_localNotifications->CancelAllNotifications();
    // Goes through the same platform call as any badge change, which the Android implementation
    // ignores.
    SetApplicationIconBadgeNumber(0);
}

void LocalNotifications::ScheduleNotification(const LocalNotification& notification)
{
    m_localNotifications->ScheduleNotification(notification);
}

std::optional<LocalNotification> LocalNotifications::GetNotification(std::int32_t) const { return std::nullopt; }
