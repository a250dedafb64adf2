#include "platform/localisation/DateFormatter.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/localisation/LocalisationManager.h"

namespace {

using Tarnby::Localisation::DateFormatter;
using Tarnby::Localisation::FormatStyle;
using Tarnby::Localisation::LocalisationManager;

const DateTime MARCH_5_2024_21_07(2024, 3, 5, 21, 7, 0);

struct DateCase
{
    const char* m_language;
    const char* m_long;
    const char* m_short;
};

class FormatDateTest : public ::testing::TestWithParam<DateCase>
{
};

TEST_P(FormatDateTest, FifthOfMarchReadsAsTheLanguageWritesIt)
{
    const DateCase& c = GetParam();
    const auto details = LocalisationManager::GetLanguageDetails(c.m_language);
    EXPECT_EQ(DateFormatter::FormatDate(MARCH_5_2024_21_07, *details, false), c.m_long);
    EXPECT_EQ(DateFormatter::FormatDate(MARCH_5_2024_21_07, *details, true), c.m_short);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, FormatDateTest,
    ::testing::Values(DateCase{"english", "5 March, 2024", "5 Mar, 2024"},
                      DateCase{"italian", "5 marzo 2024", "5-mar-2024"},
                      DateCase{"japanese", "2024年3月5日", "2024年3月5日"},
                      DateCase{"chinese_traditional", "2024年3月5日", "2024年3月5日"},
                      DateCase{"korean", "2024년 3월 5일", "2024년 3월 5일"},
                      DateCase{"vietnamese", "5/3/2024", "5/3/2024"},
                      DateCase{"french", "5 mars 2024", "5 mar. 2024"},
                      DateCase{"german", "5. März 2024", "5. März 2024"},
                      DateCase{"spanish_mexican", "5 de marzo 2024", "5 de mar 2024"},
                      DateCase{"portuguese", "5 de março de 2024", "5 de mar de 2024"},
                      DateCase{"russian", "5 марта 2024 г.", "5 мар. 2024 г."},
                      DateCase{"polish", "5 marca 2024 r.", "5 mar 2024 r."},
                      DateCase{"arabic", "5 2024 مارس", "5 2024 مارس"}),
    [](const auto& info) { return std::string(info.param.m_language); });

TEST(FormatDateTest, NumbersHaveNoLeadingZeros)
{
    const auto english = LocalisationManager::GetLanguageDetails("english");
    const auto japanese = LocalisationManager::GetLanguageDetails("japanese");
    const DateTime date(987, 1, 9);
    EXPECT_EQ(DateFormatter::FormatDate(date, *english, false), "9 January, 987");
    EXPECT_EQ(DateFormatter::FormatDate(date, *japanese, false), "987年1月9日");
}

struct TimeCase
{
    const char* m_language;
    int m_hour;
    int m_minute;
    const char* m_expected;
};

class FormatTimeTest : public ::testing::TestWithParam<TimeCase>
{
};

TEST_P(FormatTimeTest, ClockTimeReadsAsTheLanguageWritesIt)
{
    const TimeCase& c = GetParam();
    const auto details = LocalisationManager::GetLanguageDetails(c.m_language);
    EXPECT_EQ(DateFormatter::FormatTime(DateTime(2024, 3, 5, c.m_hour, c.m_minute, 0), *details), c.m_expected);
}

INSTANTIATE_TEST_SUITE_P(
    Clocks, FormatTimeTest,
    ::testing::Values(TimeCase{"english", 21, 7, "9:07 pm"}, TimeCase{"korean", 21, 7, "오후 9:07"},
                      TimeCase{"chinese_traditional", 21, 7, "下午9:07"}, TimeCase{"french", 21, 7, "21:07"},
                      TimeCase{"english", 9, 5, "9:05 am"}, TimeCase{"english", 0, 5, "12:05 am"},
                      TimeCase{"english", 12, 30, "12:30 pm"}, TimeCase{"malay", 13, 0, "1:00 PTG"},
                      TimeCase{"french", 0, 0, "0:00"}, TimeCase{"greek", 11, 59, "11:59 πμ"}));

TEST(ToFormatedDateTest, StylesGiveTheDateTheTimeOrBoth)
{
    const auto english = LocalisationManager::GetLanguageDetails("english");
    EXPECT_EQ(DateFormatter::ToFormatedDate(MARCH_5_2024_21_07, FormatStyle::DateOnly, false, english.get()),
              "5 March, 2024");
    EXPECT_EQ(DateFormatter::ToFormatedDate(MARCH_5_2024_21_07, FormatStyle::TimeOnly, false, english.get()), "9:07 pm");
    EXPECT_EQ(DateFormatter::ToFormatedDate(MARCH_5_2024_21_07, FormatStyle::DateAndTime, true, english.get()),
              "5 Mar, 2024 9:07 pm");
}

TEST(ToFormatedDateTest, WithoutARowOrAManagerEnglishIsUsed)
{
    ASSERT_FALSE(LocalisationManager::Exists());
    EXPECT_EQ(DateFormatter::ToFormatedDate(MARCH_5_2024_21_07, FormatStyle::DateAndTime), "5 March, 2024 9:07 pm");
    EXPECT_FALSE(LocalisationManager::Exists()) << "asking does not create the manager";
}

}  // namespace
