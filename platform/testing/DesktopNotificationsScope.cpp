/*
 * Keeps its own typed pointers to the two services it hands to NativeNotifications, so a test can
 * drive them directly. The destructor sets both to null and does not bring back what was installed
 * before.
 */
#include "platform/testing/DesktopNotificationsScope.h"

namespace platform::testing {

DesktopNotificationsScope::DesktopNotificationsScope()
    : m_local(std::make_shared<DesktopLocalNotificationService>()), m_push(std::make_shared<DesktopPushMessaging>())
{
    NativeNotifications::SetLocalService(m_local);
    NativeNotifications::SetPushMessaging(m_push);
}

DesktopNotificationsScope::~DesktopNotificationsScope()
{
    NativeNotifications::SetLocalService(nullptr);
    NativeNotifications::SetPushMessaging(nullptr);
}

}  // namespace platform::testing
