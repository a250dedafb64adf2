#pragma once

#include <memory>

#include "platform/notifications/DesktopNotifications.h"

namespace platform::testing {

/// Installs fresh desktop notification services for the scope's life, then fresh defaults again.
class DesktopNotificationsScope
{
public:
    DesktopNotificationsScope();
    ~DesktopNotificationsScope();
    DesktopNotificationsScope(const DesktopNotificationsScope&) = delete;
    DesktopNotificationsScope& operator=(const DesktopNotificationsScope&) = delete;

    DesktopLocalNotificationService& Local() { return *m_local; }
    DesktopPushMessaging& Push() { return *m_push; }

private:
    std::shared_ptr<DesktopLocalNotificationService> m_local;
    std::shared_ptr<DesktopPushMessaging> m_push;
};

}  // namespace platform::testing
