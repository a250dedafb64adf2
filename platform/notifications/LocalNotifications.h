#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/Behaviour.h"
#include "platform/notifications/LocalNotification.h"
#include "platform/notifications/NativeNotifications.h"

/// What LocalNotifications asks of the device.
class ILocalNotificationsPlatform
{
public:
    virtual ~ILocalNotificationsPlatform() = default;
    virtual void SetApplicationIconBadgeNumber(std::int32_t badgeNumber) = 0;
    virtual void CancelNotification(std::int32_t notificationId) = 0;
    virtual void CancelAllNotifications() = 0;
    virtual void ScheduleNotification(const LocalNotification& notification) = 0;
    virtual void Dispose() {}
};

/// Talks to the device's local-notification service (NativeNotifications). Every notification
/// goes to one channel, "default_channel", registered with the first one.
class LocalNotificationsPlatform_Android final : public ILocalNotificationsPlatform
{
public:
    /// Initialises the service.
    LocalNotificationsPlatform_Android();

    /// Does nothing on this platform.
    void SetApplicationIconBadgeNumber(std::int32_t) override {}
    void CancelNotification(std::int32_t notificationId) override;
    void CancelAllNotifications() override;
    /// Only the title, message, time and icon reach the service; its id is not kept.
    void ScheduleNotification(const LocalNotification& notification) override;

private:
    const NotificationChannel& GetDefaultChannel();

    NotificationChannel _defaultChannel;
};

class LocalNotificationsPlatform_Stub final : public ILocalNotificationsPlatform
{
public:
    void SetApplicationIconBadgeNumber(std::int32_t) override {}
    void CancelNotification(std::int32_t) override {}
    void CancelAllNotifications() override {}
    void ScheduleNotification(const LocalNotification&) override {}
};

/// Schedules and cancels the device's local notifications. One shared instance for the process.
class LocalNotifications
{
public:
    /// Created on first read, with the Android implementation.
    static LocalNotifications& Instance();

    void SetApplicationIconBadgeNumber(std::int32_t badgeNumber);
    void CancelNotification(std::int32_t notificationId);
    /// By the notification's Identifier.
    void CancelNotification(const LocalNotification& notification);
    /// Also sets the badge number to 0.
    void CancelAllNotifications();
    void ScheduleNotification(const LocalNotification& notification);
    /// Scheduled notifications are not kept: always none.
    std::optional<LocalNotification> GetNotification(std::int32_t notificationId) const;

    LocalNotifications();
    ~LocalNotifications();
    LocalNotifications(const LocalNotifications&) = delete;
    LocalNotifications& operator=(const LocalNotifications&) = delete;

private:
    std::unique_ptr<ILocalNotificationsPlatform> m_localNotifications;
};

/// A component with no behaviour of its own.
class LocalNotificationsComponent : public engine::Behaviour
{
};
