/*
 * Fills in a notification step by step: each setter writes into the one LocalNotification that the
 * Builder holds and returns the Builder, so calls can be chained. Build hands out a copy, so later
 * setter calls leave finished notifications alone. A setter that is not called leaves its field at
 * the default, such as -1 for the Android identifier.
 */
#include "platform/notifications/LocalNotification.h"

#include <utility>

using Builder = LocalNotification::Builder;

Builder& Builder::SetID(std::int32_t identifier)
{
    m_notification.m_identifier = identifier;
    return *this;
}

Builder& Builder::SetIcon(std::string icon)
{
    m_notification.m_icon = std::move(icon);
    return *this;
}

Builder& Builder::SetTitle(std::string title)
{
    m_notification.m_title = std::move(title);
    return *this;
}

Builder& Builder::SetMessage(std::string message)
{
    m_notification.m_message = std::move(message);
    return *this;
}

Builder& Builder::SetScheduledTime(const DateTime& scheduledTime)
{
    m_notification.m_scheduledTime = scheduledTime;
    return *this;
}

Builder& Builder::SetBadgeNumber(std::int32_t badgeNumber)
{
    m_notification.m_badgeNumber = badgeNumber;
    return *this;
}

Builder& Builder::SetDeepLink(std::optional<std::string> deepLink)
{
    // Passing no value removes a link set earlier.
    m_notification.m_deepLink = std::move(deepLink);
    return *this;
}

Builder& Builder::SetAndroidNotificationIdentifier(std::int32_t identifier)
{
    m_notification.m_androidNotificationIdentifier = identifier;
    return *this;
}

Builder& Builder::SetAndroidChannel(std::string channel)
{
    m_notification.m_androidChannel = std::move(channel);
    return *this;
}
