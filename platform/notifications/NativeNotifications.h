#pragma once

#include <memory>
#include <string>

#include "core/util/DateTime.h"
#include "engine/Event.h"

// The device's notification services as the platform bridges call them: on a phone the platform's
// local-notification service and its push-messaging service. Without a phone the desktop
// stand-ins play them.

/// A channel of the local-notification service.
struct NotificationChannel
{
    std::string Id;
    std::string Name;
    std::string Description;
    int Importance = 0;
    bool CanBypassDnd = false;
    bool CanShowBadge = false;
    bool EnableLights = false;
    bool EnableVibration = false;
};

/// What the local-notification service shows.
struct NativeNotification
{
    std::string Title;
    std::string Text;
    DateTime FireTime;
    std::string SmallIcon;
};

class INativeLocalNotificationService
{
public:
    /// The service's default importance.
    static constexpr int IMPORTANCE_DEFAULT = 3;

    virtual ~INativeLocalNotificationService() = default;
    virtual void Initialize() = 0;
    virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
    /// Returns the service's id for the notification.
    virtual int SendNotification(const NativeNotification& notification, const std::string& channelId) = 0;
    /// An id the service does not know is ignored.
    virtual void CancelNotification(int id) = 0;
    virtual void CancelAllNotifications() = 0;
};

class INativePushMessaging
{
public:
    virtual ~INativePushMessaging() = default;
    virtual void SetLogLevelDebug() = 0;
    /// Raised with each device token the service hands out.
    virtual engine::Event<std::string>& TokenReceived() = 0;
    virtual engine::Event<>& MessageReceived() = 0;
};

/// Which notification services the bridges talk to. Main thread only.
class NativeNotifications
{
public:
    /// The installed service; a desktop stand-in until another is installed.
    static std::shared_ptr<INativeLocalNotificationService> LocalService();
    /// None installs a fresh desktop stand-in.
    static void SetLocalService(std::shared_ptr<INativeLocalNotificationService> service);
    static std::shared_ptr<INativePushMessaging> PushMessaging();
    static void SetPushMessaging(std::shared_ptr<INativePushMessaging> messaging);
};
