/*
 * Checks durations at ordinary values and at the ends of the 64-bit range, covering part access,
 * the constant text form and the exceptions thrown on overflow.
 */
#include "core/types/TimeSpan.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(TimeSpanTest, PartsAndTotals)
{
    const TimeSpan span(1, 2, 3, 4, 500);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 500);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 93784.5);
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15'000'000);
    // Integer remainder takes the sign of the dividend, so each nonzero part of a negative span is
    // negative.
    EXPECT_EQ((-span).Hours(), -2);
}

TEST(TimeSpanTest, ConstantTextRoundTrips)
{
    struct Case { TimeSpan m_span; const char* m_text; };
    for (const Case& c : {Case{TimeSpan(0), "00:00:00"}, Case{TimeSpan(1, 2, 3, 4, 500), "1.02:03:04.5000000"},
                          Case{-TimeSpan(0, 0, 1), "-00:00:01"}, Case{TimeSpan(1), "00:00:00.0000001"},
                          Case{TimeSpan::MinValue(), "-10675199.02:48:05.4775808"}}) {
        EXPECT_EQ(c.m_span.ToString(), c.m_text);
        // The minimum is only formatted: its size is one tick above INT64_MAX, which Parse
        // refuses.
        if (c.m_span != TimeSpan::MinValue()) {
            EXPECT_EQ(TimeSpan::Parse(c.m_text), c.m_span) << c.m_text;
        }
    }
    EXPECT_EQ(TimeSpan::Parse("10:30"), TimeSpan(10, 30, 0));
    // A number alone counts days, unlike 10:30 above, where the first number is hours.
    EXPECT_EQ(TimeSpan::Parse("3"), TimeSpan(3, 0, 0, 0));
    EXPECT_FALSE(TimeSpan::Parse("24:00:00").has_value());
    EXPECT_FALSE(TimeSpan::Parse("1:2:x").has_value());
}

TEST(TimeSpanTest, OverflowThrows)
{
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), std::overflow_error);
    EXPECT_THROW(-TimeSpan::MinValue(), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromDays(1e20), std::overflow_error);
    // NaN is caught by its own check before the range test, with the same exception type.
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::overflow_error);
}

}  // namespace
