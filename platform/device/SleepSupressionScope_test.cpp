/*
 * Checks that nested scopes change the sleep time-out once and restore it once, and that a stray
 * pop leaves the counter usable. Each test starts from a time-out of 30, so a restored value can
 * be told from NEVER_SLEEP.
 */
#include "platform/device/SleepSupressionScope.h"

#include <gtest/gtest.h>

#include "engine/Screen.h"
#include "engine/testing/ConsoleCapture.h"

namespace {

class SleepSupressionScopeTest : public ::testing::Test
{
protected:
    SleepSupressionScopeTest() { engine::Screen::SetSleepTimeout(30); }
    ~SleepSupressionScopeTest() override { engine::Screen::Reset(); }

    // Counts the log lines containing the fragment; a line counts once even if it repeats it.
    int Count(const std::string& fragment) const
    {
        int count = 0;
        for (const auto& line : m_console.Lines())
            count += line.m_message.find(fragment) != std::string::npos ? 1 : 0;
        return count;
    }

    engine::testing::ConsoleCapture m_console;
};

TEST_F(SleepSupressionScopeTest, NestedScopesSaveOnceAndRestoreWhenTheOuterCloses)
{
    {
        SleepSupressionScope outer;
        EXPECT_EQ(engine::Screen::SleepTimeout(), engine::Screen::NEVER_SLEEP);
        {
            SleepSupressionScope inner;
            EXPECT_EQ(engine::Screen::SleepTimeout(), engine::Screen::NEVER_SLEEP);
        }
        EXPECT_EQ(engine::Screen::SleepTimeout(), engine::Screen::NEVER_SLEEP);
        // Closing the inner scope takes the count from 2 to 1, which must not restore yet.
        EXPECT_EQ(Count("Restoring sleep timeout"), 0);
    }
    EXPECT_EQ(engine::Screen::SleepTimeout(), 30);
    EXPECT_EQ(Count("Suppressing sleep timeout"), 1);
    EXPECT_EQ(Count("Restoring sleep timeout 30"), 1);
}

TEST_F(SleepSupressionScopeTest, AnUnbalancedPopIsLoggedAndTheCountStartsAgainAtZero)
{
    SleepSupressionScope::Pop();

    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "Sleep Suppression is < 0! -1"));
    // The pop found the count at 0, not 1, so the time-out was left alone.
    EXPECT_EQ(engine::Screen::SleepTimeout(), 30);

    // Back at zero: the next scope saves and restores as usual.
    {
        SleepSupressionScope scope;
        engine::Screen::SetSleepTimeout(engine::Screen::NEVER_SLEEP);
    }
    EXPECT_EQ(engine::Screen::SleepTimeout(), 30);
}

}  // namespace
