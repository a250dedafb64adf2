/*
 * Checks call-to-action reports from end to end: each goes through the rig's hub to its recording
 * providers, and the lifetime counts are then read back from the key-value store. Report fixes
 * every argument but the count type, so the tests differ in the sequence of showings, clicks and
 * conversions. Further cases restart the rig, take the hub's storage away or put damaged text in
 * the store.
 */
#include "platform/analytics/CTAAnalytics.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/analytics/Analytics.h"
#include "platform/analytics/testing/AnalyticsTestRig.h"
#include "store/KeyValueStorage.h"

namespace {

using platform::testing::AttributeOf;
using Tarnby::Core::Storage::KeyValueStorage;

class CTAAnalyticsTest : public ::testing::Test
{
protected:
    static void Report(CountType countType)
    {
        // The name serves twice: it is the event's ImpressionName and the key of the stored record
        // that the tests look up.
        CTAAnalytics::GenerateCTAEvent("StarterPack", CTACategory::IAP, "Popup", countType, FlowPlacement::Menus,
                                       "MainMenu", "Career");
    }

    platform::testing::AnalyticsTestRig m_rig;
};

TEST_F(CTAAnalyticsTest, EachReportIsACtaEventWithTheCountsAfterIt)
{
    m_rig.Hub().BootFlowComplete();
    // The 12,000 milliseconds come after the boot flow is complete and appear in the event as 12
    // seconds into the session.
    m_rig.m_clock.AdvanceMilliseconds(12'000);
    Report(CountType::Impression);
    Report(CountType::Impression);
    Report(CountType::Conversion);

    ASSERT_EQ(m_rig.m_first->m_sent.size(), 3u);
    const AnalyticEvent& last = m_rig.m_first->m_sent.back();
    EXPECT_EQ(last.Name(), "CTA_Event");
    std::vector<std::string> names;
    for (const auto& [name, value] : last.Attributes())
        names.push_back(name);
    // The report's own 11 names come first. Cutting the list there keeps the comparison
    // independent of how many names segmentation adds behind them.
    const std::vector<std::string> ownFirst(names.begin(), names.begin() + 11);
    EXPECT_EQ(ownFirst, (std::vector<std::string>{"ImpressionName", "CountType", "CTA_Category", "CTA_SubCategory",
                                                  "ImpressionsThisSession", "FlowPlacement", "SecondsIntoSession",
                                                  "RecentScreen", "RecentGameMode", "ov:ImpressionCount",
                                                  "ov:ConversionCount"}));
    EXPECT_EQ(AttributeOf<std::string>(last, "ImpressionName"), "StarterPack");
    EXPECT_EQ(AttributeOf<std::string>(last, "CountType"), "Conversion");
    EXPECT_EQ(AttributeOf<std::string>(last, "CTA_Category"), "IAP");
    EXPECT_EQ(AttributeOf<std::string>(last, "FlowPlacement"), "Menus");
    // The counts are those after the report itself: two showings and then one conversion give 2, 2
    // and 1.
    EXPECT_EQ(AttributeOf<std::int32_t>(last, "ImpressionsThisSession"), 2);
    EXPECT_EQ(AttributeOf<std::int64_t>(last, "SecondsIntoSession"), 12);
    EXPECT_EQ(AttributeOf<std::int32_t>(last, "ov:ImpressionCount"), 2);
    EXPECT_EQ(AttributeOf<std::int32_t>(last, "ov:ConversionCount"), 1);
    // Sent with the common segmentation.
    EXPECT_EQ(AttributeOf<std::int32_t>(last, "ov:Sessions"), 1);
}

TEST_F(CTAAnalyticsTest, TheLifetimeCountsSurviveARestartAndTheShowingsOfTheRunStartAgain)
{
    Report(CountType::Impression);
    Report(CountType::Conversion);
    // The text is in the store without a restart, since each report flushes. The showings of the
    // run are not part of it.
    EXPECT_EQ(KeyValueStorage::GetValue("StarterPack").ToText(), R"({"ImpressionCount":1,"ConversionCount":1})");

    m_rig.Restart();
    const auto history = CTAAnalytics::GetHistory("StarterPack");
    EXPECT_EQ(history->NumberOfImpressionsThisSession(), 0);
    EXPECT_EQ(history->ImpressionCount(), 1);
    EXPECT_EQ(history->ConversionCount(), 1);
    // Compares pointers: a second look-up returns the kept object and does not build another from
    // the stored text.
    EXPECT_EQ(CTAAnalytics::GetHistory("StarterPack"), history);
}

TEST_F(CTAAnalyticsTest, AClickCountsNothingButIsStillSentAndStored)
{
    Report(CountType::Impression);
    // With the record gone, the text found below must have been written by the click. Its 1
    // showing comes from the history still held in memory.
    KeyValueStorage::Remove("StarterPack");
    Report(CountType::Click);

    const AnalyticEvent& click = m_rig.m_first->m_sent.back();
    EXPECT_EQ(AttributeOf<std::string>(click, "CountType"), "Click");
    EXPECT_EQ(AttributeOf<std::int32_t>(click, "ov:ImpressionCount"), 1);
    EXPECT_EQ(AttributeOf<std::int32_t>(click, "ov:ConversionCount"), 0);
    EXPECT_EQ(KeyValueStorage::GetValue("StarterPack").ToText(), R"({"ImpressionCount":1,"ConversionCount":0})");
}

TEST_F(CTAAnalyticsTest, WithoutAStorageEveryLookUpIsLoggedAndTheEventStillFires)
{
    m_rig.ReplaceHubWithoutStorage();
    Report(CountType::Impression);
    Report(CountType::Impression);

    // Two reports make one look-up each, and each look-up logs one error.
    EXPECT_EQ(m_rig.m_console.Count(engine::LogSeverity::Error), 2);
    EXPECT_TRUE(m_rig.m_console.Contains(engine::LogSeverity::Error,
                                         "Analytics storage is not ready for event StarterPack. Event will still fire "
                                         "but lacks impression history."));
    ASSERT_EQ(m_rig.m_first->m_sent.size(), 2u);
    // The count is 1 after two showings, because each report got a new history that knew only its
    // own.
    EXPECT_EQ(AttributeOf<std::int32_t>(m_rig.m_first->m_sent.back(), "ov:ImpressionCount"), 1);
    EXPECT_FALSE(KeyValueStorage::Contains("StarterPack"));
}

TEST_F(CTAAnalyticsTest, ADamagedStoredHistoryIsLoggedAndCountsFromZero)
{
    // This is valid JSON with text in place of a number, so it is the check of the counts that
    // rejects it. It has to be stored before the first look-up, when the history is read.
    KeyValueStorage::SetValue("StarterPack", "{\"ImpressionCount\":\"lots\"}");
    const auto history = CTAAnalytics::GetHistory("StarterPack");
    EXPECT_EQ(history->ImpressionCount(), 0);
    EXPECT_TRUE(m_rig.m_console.Contains(engine::LogSeverity::Error, "The stored history of StarterPack is unreadable"));
}

}  // namespace
