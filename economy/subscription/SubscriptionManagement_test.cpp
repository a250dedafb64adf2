/*
 * Checks how the subscription record reads its text: windows with a zero start or end, a missing
 * optional flag, and the day length that is never saved. Each test builds a record, feeds it
 * literal JSON through Read and compares the public members.
 */
#include "economy/subscription/SubscriptionManagement.h"

#include <gtest/gtest.h>

#include "engine/testing/ConsoleCapture.h"

namespace {

// One start and end pair, and whether it should read as a subscription.
struct WindowCase
{
    std::int64_t m_start;
    std::int64_t m_end;
    bool m_subscribed;
};

class SubscriptionWindowTest : public ::testing::TestWithParam<WindowCase>
{
};

TEST_P(SubscriptionWindowTest, TextLackingAStartOrAnEndReadsAsNoSubscription)
{
    // The text always says that the final message was not issued, so a true flag afterwards can
    // only come from the handling of an incomplete window.
    SubscriptionManagement record;
    record.Read(R"({"start_time":)" + std::to_string(GetParam().m_start) + R"(,"end_time":)" +
                std::to_string(GetParam().m_end) +
                R"(,"last_msg_sent":1700086400,"daily_gold":25,"had_sub_enabled_msg":1,"has_purchased_sub_once":1,)"
                R"("final_message_issued":0})");
    EXPECT_EQ(record.StartTime, GetParam().m_subscribed ? GetParam().m_start : 0);
    EXPECT_EQ(record.ExpiryTime, GetParam().m_subscribed ? GetParam().m_end : 0);
    EXPECT_EQ(record.LastMessageIssuedTime, GetParam().m_subscribed ? 1700086400 : 0);
    EXPECT_EQ(record.FinalMessageIssued, !GetParam().m_subscribed);
    // The gold and the other flags keep what was read either way.
    EXPECT_EQ(record.DailyGoldReward, 25);
    EXPECT_TRUE(record.HasHadSubscriptionUnlockedMessage);
    EXPECT_TRUE(record.HasPurchasedSubscriptionOnce);
}

// A zero start, a zero end and a complete window.
INSTANTIATE_TEST_SUITE_P(Windows, SubscriptionWindowTest,
                         ::testing::Values(WindowCase{0, 1702592000, false}, WindowCase{1700000000, 0, false},
                                           WindowCase{1700000000, 1702592000, true}));

TEST(SubscriptionManagementTest, TextWithoutThePurchasedFlagReadsItAsFalseWithoutAWarning)
{
    engine::testing::ConsoleCapture console;
    SubscriptionManagement record;
    // Set to true first, so that the false below must come from Read and not from construction.
    record.HasPurchasedSubscriptionOnce = true;
    record.Read(R"({"start_time":1,"end_time":2,"last_msg_sent":0,"daily_gold":0,"had_sub_enabled_msg":0,)"
                R"("final_message_issued":0})");
    EXPECT_FALSE(record.HasPurchasedSubscriptionOnce);
    EXPECT_EQ(console.Count(engine::LogSeverity::Warning), 0);
}

TEST(SubscriptionManagementTest, ReadAndResetRestoreTheDayBetweenMessages)
{
    SubscriptionManagement record;
    // Any value other than ONE_DAY would do. Read has to replace it, because the text carries no
    // such member.
    record.TimeBetweenDays = 5;
    record.Read(R"({"start_time":0,"end_time":0,"last_msg_sent":0,"daily_gold":0,"had_sub_enabled_msg":0,)"
                R"("final_message_issued":1})");
    EXPECT_EQ(record.TimeBetweenDays, SubscriptionManagement::ONE_DAY);
    // The other values are all 0 or 1, so "86400" could only appear if the day length were
    // written.
    EXPECT_EQ(record.Save().find("86400"), std::string::npos);
}

}  // namespace
