/*
 * Checks the text made from time spans through three entry points: separate parts, a count of
 * seconds and a TimeSpan. The table of cases drives one parameterised test, which looks up a
 * language row by its key for every case, while the plain tests mostly share the English row. The
 * last test passes no row and counts on no localisation manager having been created.
 */
#include "platform/localisation/TimeSpanFormatter.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/localisation/LocalisationManager.h"

namespace {

using Tarnby::Localisation::LocalisationManager;
using Tarnby::Localisation::TimeSpanFormatter;

// The language key, the arguments of ToString in their own order, and the expected text. Rows are
// filled by position, so moving a field means changing every row of the table.
struct SpanCase
{
    const char* m_language;
    int m_days;
    int m_hours;
    int m_minutes;
    int m_seconds;
    bool m_useShort;
    bool m_keepZeros;
    const char* m_expected;
};

class TimeSpanToStringTest : public ::testing::TestWithParam<SpanCase>
{
};

TEST_P(TimeSpanToStringTest, ShowsAtMostTheTwoLeadingParts)
{
    const SpanCase& c = GetParam();
    // Held in a local for the whole check, because ToString is given only the raw pointer from
    // get().
    const auto details = LocalisationManager::GetLanguageDetails(c.m_language);
    EXPECT_EQ(TimeSpanFormatter::ToString(c.m_days, c.m_hours, c.m_minutes, c.m_seconds, c.m_useShort, c.m_keepZeros,
                                          details.get()),
              c.m_expected);
}

// Unit names and the gap between parts depend on the language: Chinese joins them directly,
// Japanese puts a space between. In the case of 4 hours, 0 minutes and 9 seconds the second part
// is the zero minutes, so the result is "4 hours" and the 9 seconds do not move up.
INSTANTIATE_TEST_SUITE_P(
    Spans, TimeSpanToStringTest,
    ::testing::Values(SpanCase{"english", 2, 5, 30, 0, false, false, "2 days 5 hours"},
                      SpanCase{"english", 2, 5, 30, 0, true, false, "2d 5h"},
                      SpanCase{"english", 0, 0, 5, 0, false, false, "5 minutes"},
                      SpanCase{"english", 0, 0, 5, 0, false, true, "5 minutes 0 seconds"},
                      SpanCase{"english", 3, 0, 0, 0, false, false, "3 days"},
                      SpanCase{"english", 3, 0, 0, 0, false, true, "3 days 0 hours"},
                      SpanCase{"english", 0, 4, 0, 9, false, false, "4 hours"},
                      SpanCase{"english", 0, 0, 0, 0, false, false, ""},
                      SpanCase{"english", 0, 0, 0, 0, false, true, "0 seconds"},
                      SpanCase{"english", 0, 0, 0, 42, true, false, "42s"},
                      SpanCase{"german", 1, 2, 0, 0, true, false, "1 T 2 Std."},
                      SpanCase{"japanese", 1, 2, 0, 0, false, false, "1日 2時間"},
                      SpanCase{"chinese_simplified", 1, 2, 0, 0, false, false, "1天2小时"},
                      SpanCase{"turkish", 0, 3, 15, 0, true, false, "3sa 15dk"},
                      SpanCase{"spanish", 0, 3, 15, 0, false, false, "3 horas 15 minutos"}));

TEST(TimeSpanFormatterTest, SecondsAreSplitIntoDaysHoursMinutesAndSeconds)
{
    const auto english = LocalisationManager::GetLanguageDetails("english");
    // 90061 is 86400 + 3600 + 60 + 1, one of each unit, and only the leading two are shown. The
    // long unit names stay plural after a 1.
    EXPECT_EQ(TimeSpanFormatter::UnixTimeSpanToFormattedString(90061, false, false, english.get()), "1 days 1 hours");
    EXPECT_EQ(TimeSpanFormatter::UnixTimeSpanToFormattedString(90061, true, false, english.get()), "1d 1h");
    EXPECT_EQ(TimeSpanFormatter::UnixTimeSpanToFormattedString(3661, false, false, english.get()), "1 hours 1 minutes");
}

TEST(TimeSpanFormatterTest, ATimeSpanUsesItsComponents)
{
    const auto english = LocalisationManager::GetLanguageDetails("english");
    EXPECT_EQ(TimeSpanFormatter::ToFormattedString(TimeSpan(1, 2, 3, 4), true, false, english.get()), "1d 2h");
    EXPECT_EQ(TimeSpanFormatter::ToFormattedString(TimeSpan(0, 0, 3, 4), false, false, english.get()),
              "3 minutes 4 seconds");
}

TEST(TimeSpanFormatterTest, WithoutARowOrAManagerEnglishIsUsed)
{
    EXPECT_EQ(TimeSpanFormatter::UnixTimeSpanToFormattedString(90061, true), "1d 1h");
    // Asked after the formatting call, to show that the fallback to English did not create the
    // manager.
    EXPECT_FALSE(LocalisationManager::Exists());
}

}  // namespace
