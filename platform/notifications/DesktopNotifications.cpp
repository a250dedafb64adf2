/*
 * Records each sent notification twice, in a lasting list and in a pending one; cancelling touches
 * only the pending list.
 */
#include "platform/notifications/DesktopNotifications.h"

#include <algorithm>

int DesktopLocalNotificationService::SendNotification(const NativeNotification& notification,
                                                      const std::string& channelId)
{
    const Sent sent{m_nextId++, notification, channelId};
    m_sent.push_back(sent);
    m_pending.push_back(sent);
    return sent.m_id;
}

void DesktopLocalNotificationService::CancelNotification(int id)
{
    // An id that matches nothing leaves the list unchanged.
    std::erase_if(m_pending, [id](const Sent& sent) { return sent.m_id == id; });
}

void DesktopLocalNotificationService::CancelAllNotifications()
{
    ++m_cancelAllCount;
    m_pending.clear();
}
