#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/util/DateTime.h"

/// A notification that the device shows at a given time while the game is not in front. Made by
/// its Builder.
class LocalNotification
{
public:
    class Builder;

    std::int32_t Identifier() const { return m_identifier; }
    const std::string& Icon() const { return m_icon; }
    const std::string& Title() const { return m_title; }
    const std::string& Message() const { return m_message; }
    const DateTime& ScheduledTime() const { return m_scheduledTime; }
    std::int32_t BadgeNumber() const { return m_badgeNumber; }
    /// None when the notification opens no link.
    const std::optional<std::string>& DeepLink() const { return m_deepLink; }
    std::int32_t AndroidNotificationIdentifier() const { return m_androidNotificationIdentifier; }
    const std::string& AndroidChannel() const { return m_androidChannel; }

private:
    std::int32_t m_identifier = 0;
    std::string m_icon;
    std::string m_title;
    std::string m_message;
    DateTime m_scheduledTime;
    std::int32_t m_badgeNumber = 0;
    std::optional<std::string> m_deepLink;
    std::int32_t m_androidNotificationIdentifier = -1;
    std::string m_androidChannel;
};

class LocalNotification::Builder
{
public:
    Builder& SetID(std::int32_t identifier);
    Builder& SetIcon(std::string icon);
    Builder& SetTitle(std::string title);
    Builder& SetMessage(std::string message);
    Builder& SetScheduledTime(const DateTime& scheduledTime);
    Builder& SetBadgeNumber(std::int32_t badgeNumber);
    Builder& SetDeepLink(std::optional<std::string> deepLink);
    Builder& SetAndroidNotificationIdentifier(std::int32_t identifier);
    Builder& SetAndroidChannel(std::string channel);

    /// A new notification with a copy of every field.
    LocalNotification Build() const { return m_notification; }

private:
    LocalNotification m_notification;
};
