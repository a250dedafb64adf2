#include "platform/notifications/NativeNotifications.h"

#include "platform/notifications/DesktopNotifications.h"

namespace {

struct Installed
{
    std::shared_ptr<INativeLocalNotificationService> m_local;
    std::shared_ptr<INativePushMessaging> m_push;
};

Installed& State()
{
    static Installed s_installed;
    return s_installed;
}

}  // namespace

std::shared_ptr<INativeLocalNotificationService> NativeNotifications::LocalService()
{
    auto& local = State().m_local;
    if (!local)
        local = std::make_shared<DesktopLocalNotificationService>();
    return local;
}

void NativeNotifications::SetLocalService(std::shared_ptr<INativeLocalNotificationService> service)
{
    State().m_local = std::move(service);
}

std::shared_ptr<INativePushMessaging> NativeNotifications::PushMessaging()
{
    auto& push = State().m_push;
    if (!push)
        push = std::make_shared<DesktopPushMessaging>();
    return push;
}

void NativeNotifications::SetPushMessaging(std::shared_ptr<INativePushMessaging> messaging)
{
    State().m_push = std::move(messaging);
}
