#pragma once

#include <string>
#include <vector>

#include "platform/notifications/NativeNotifications.h"

/// The desktop stand-in for the local-notification service: it keeps what it was asked to show
/// and cancel, for a tester to read back.
class DesktopLocalNotificationService final : public INativeLocalNotificationService
{
public:
    struct Sent
    {
        int m_id;
        NativeNotification m_notification;
        std::string m_channelId;
    };

    void Initialize() override { ++m_initializeCount; }
    void RegisterNotificationChannel(const NotificationChannel& channel) override { m_channels.push_back(channel); }
    /// Ids count from 1.
    int SendNotification(const NativeNotification& notification, const std::string& channelId) override;
    void CancelNotification(int id) override;
    void CancelAllNotifications() override;

    int InitializeCount() const { return m_initializeCount; }
    const std::vector<NotificationChannel>& Channels() const { return m_channels; }
    /// Everything sent, cancelled or not.
    const std::vector<Sent>& SentNotifications() const { return m_sent; }
    /// What is still to be shown.
    const std::vector<Sent>& Pending() const { return m_pending; }
    int CancelAllCount() const { return m_cancelAllCount; }

private:
    int m_initializeCount = 0;
    int m_nextId = 1;
    int m_cancelAllCount = 0;
    std::vector<NotificationChannel> m_channels;
    std::vector<Sent> m_sent;
    std::vector<Sent> m_pending;
};

/// The desktop stand-in for the push-messaging service: a tester hands out tokens and messages.
class DesktopPushMessaging final : public INativePushMessaging
{
public:
    void SetLogLevelDebug() override { m_debugLogging = true; }
    engine::Event<std::string>& TokenReceived() override { return m_tokenReceived; }
    engine::Event<>& MessageReceived() override { return m_messageReceived; }

    bool DebugLogging() const { return m_debugLogging; }
    /// The service hands out a token, or delivers a message, to whoever listens.
    void DeliverToken(const std::string& token) { m_tokenReceived.Raise(token); }
    void DeliverMessage() { m_messageReceived.Raise(); }

private:
    bool m_debugLogging = false;
    engine::Event<std::string> m_tokenReceived;
    engine::Event<> m_messageReceived;
};
