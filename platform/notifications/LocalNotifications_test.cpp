/*
 * Follows notifications from the Builder to the native service and reads back what arrived there.
 * A scope object supplies the desktop service, whose counters and lists show what was registered,
 * sent and cancelled. Some tests create their own platform object to start with an unregistered
 * channel, another goes through the shared instance, and the last one shows that the stub leaves
 * the service untouched.
 */
#include "platform/notifications/LocalNotifications.h"

#include <gtest/gtest.h>

#include "platform/testing/DesktopNotificationsScope.h"

namespace {

// Gives every field a value other than its default, so a field that is lost or swapped shows up in
// the comparisons. Only the id differs between calls.
LocalNotification Reminder(int id)
{
    return LocalNotification::Builder()
        .SetID(id)
        .SetIcon("icon_small")
        .SetTitle("Your subscription")
        .SetMessage("Claim today's reward")
        .SetScheduledTime(DateTime(2024, 3, 5, 9, 7))
        .SetBadgeNumber(2)
        .SetDeepLink("dwk://subscription")
        .SetAndroidNotificationIdentifier(77)
        .SetAndroidChannel("rewards")
        .Build();
}

TEST(LocalNotificationTest, TheBuilderCopiesEveryFieldAndStartsEmpty)
{
    const LocalNotification built = Reminder(5);
    EXPECT_EQ(built.Identifier(), 5);
    EXPECT_EQ(built.Icon(), "icon_small");
    EXPECT_EQ(built.Title(), "Your subscription");
    EXPECT_EQ(built.Message(), "Claim today's reward");
    EXPECT_EQ(built.ScheduledTime(), DateTime(2024, 3, 5, 9, 7));
    EXPECT_EQ(built.BadgeNumber(), 2);
    EXPECT_EQ(built.DeepLink(), "dwk://subscription");
    EXPECT_EQ(built.AndroidNotificationIdentifier(), 77);
    EXPECT_EQ(built.AndroidChannel(), "rewards");

    LocalNotification::Builder builder;
    // Built before the title changes: the title must still be empty afterwards, which shows that
    // Build returns a copy and not a view of the Builder.
    const LocalNotification empty = builder.Build();
    builder.SetTitle("changed later");
    EXPECT_EQ(empty.Title(), "");
    EXPECT_EQ(empty.Identifier(), 0);
    EXPECT_FALSE(empty.DeepLink().has_value());
    EXPECT_EQ(empty.AndroidNotificationIdentifier(), -1);
}

class LocalNotificationsTest : public ::testing::Test
{
protected:
    // A member, so the desktop service is in place before a test body creates a platform object
    // and stays until the body has ended.
    platform::testing::DesktopNotificationsScope m_services;
};

TEST_F(LocalNotificationsTest, TheDefaultChannelIsRegisteredOnceOnTheFirstSchedule)
{
    // A fresh object, not the shared instance: its constructor accounts for the single
    // initialisation, and no channel exists until something is scheduled.
    LocalNotificationsPlatform_Android platform;
    EXPECT_EQ(m_services.Local().InitializeCount(), 1);
    EXPECT_TRUE(m_services.Local().Channels().empty());

    platform.ScheduleNotification(Reminder(1));
    platform.ScheduleNotification(Reminder(2));

    ASSERT_EQ(m_services.Local().Channels().size(), 1u);
    const NotificationChannel& channel = m_services.Local().Channels().front();
    EXPECT_EQ(channel.Id, "default_channel");
    EXPECT_EQ(channel.Name, "Default");
    EXPECT_EQ(channel.Description, "Generic notifications");
    // The number behind IMPORTANCE_DEFAULT, which GetDefaultChannel assigns.
    EXPECT_EQ(channel.Importance, 3);
    // One check for four flags: it fails as soon as one of them is on.
    EXPECT_FALSE(channel.CanBypassDnd || channel.CanShowBadge || channel.EnableLights || channel.EnableVibration);
    ASSERT_EQ(m_services.Local().SentNotifications().size(), 2u);
}

TEST_F(LocalNotificationsTest, OnlyTitleMessageTimeAndIconReachTheService)
{
    LocalNotificationsPlatform_Android platform;
    platform.ScheduleNotification(Reminder(9));

    const auto& sent = m_services.Local().SentNotifications().front();
    EXPECT_EQ(sent.m_channelId, "default_channel");
    EXPECT_EQ(sent.m_notification.Title, "Your subscription");
    EXPECT_EQ(sent.m_notification.Text, "Claim today's reward");
    EXPECT_EQ(sent.m_notification.FireTime, DateTime(2024, 3, 5, 9, 7));
    EXPECT_EQ(sent.m_notification.SmallIcon, "icon_small");
    // The caller's id 9 is not passed on; the service numbers its first notification 1.
    EXPECT_EQ(sent.m_id, 1) << "the service's own id, not the caller's";
}

TEST_F(LocalNotificationsTest, TheSharedInstanceForwardsCancelsAndKeepsNothing)
{
    LocalNotifications& notifications = LocalNotifications::Instance();
    EXPECT_EQ(&LocalNotifications::Instance(), &notifications);

    notifications.ScheduleNotification(Reminder(4));
    notifications.ScheduleNotification(Reminder(5));
    // Id 4 has just been scheduled, yet the lookup finds nothing because LocalNotifications keeps
    // no record.
    EXPECT_FALSE(notifications.GetNotification(4).has_value());

    notifications.CancelNotification(12345);  // unknown to the service
    EXPECT_EQ(m_services.Local().Pending().size(), 2u);
    // The id is read from the pending list, so it is one that the service itself gave out, and
    // exactly one entry goes.
    notifications.CancelNotification(m_services.Local().Pending().front().m_id);
    EXPECT_EQ(m_services.Local().Pending().size(), 1u);
    notifications.SetApplicationIconBadgeNumber(3);
    notifications.CancelAllNotifications();
    EXPECT_TRUE(m_services.Local().Pending().empty());
    // The earlier cancels by id do not count here; only the one call that cancels everything does.
    EXPECT_EQ(m_services.Local().CancelAllCount(), 1);
}

TEST(LocalNotificationsStubTest, DoesNothing)
{
    // Created even though the stub should not use it: its zero counts and empty list are the
    // evidence that no call got through.
    platform::testing::DesktopNotificationsScope services;
    LocalNotificationsPlatform_Stub stub;
    stub.ScheduleNotification(Reminder(1));
    stub.CancelAllNotifications();
    EXPECT_EQ(services.Local().InitializeCount(), 0);
    EXPECT_TRUE(services.Local().SentNotifications().empty());
    EXPECT_EQ(services.Local().CancelAllCount(), 0);
}

}  // namespace
