/*
 * Checks the time formats with a table of rows, and the date functions with fixed texts and a
 * round trip. The failure cases also pin which exception is thrown, which tells a missing part, an
 * unreadable part and a number too large for an int apart.
 */
#include "core/game/UtilString.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "core/util/Exceptions.h"

namespace {

struct TimeCase
{
    float m_seconds;
    const char* m_format;
    const char* m_expected;
};

class FloatToTimeTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(FloatToTimeTest, FormatsAsTheRowSays)
{
    const TimeCase& c = GetParam();
    // The time and format are added to the failure message, so the failing row can be told from
    // the output.
    EXPECT_EQ(UtilString::FloatToTime(c.m_seconds, c.m_format), c.m_expected)
        << c.m_seconds << " as " << c.m_format;
}

// Most rows use 125.37 s, which is 2 minutes, 5 seconds and 37 hundredths, so formats can be
// compared side by side. Other times cover what it cannot: 754.5 s and 725.37 s have two-digit
// minutes, 3725 s has an hour, and 0 s must still show a minute digit. The last rows expect
// "error": a name has to match in full, and "#0.00" is unknown although "#0.0" and "#0.000" exist.
INSTANTIATE_TEST_SUITE_P(EveryFormat, FloatToTimeTest,
    ::testing::Values(
        TimeCase{125.37f, "count", "126"},
        TimeCase{125.37f, "s", "125"},
        TimeCase{125.37f, "min", "2"},
        TimeCase{125.37f, "ss", "05"},
        TimeCase{125.37f, "sss", "005"},
        TimeCase{125.37f, "mm", "37"},
        TimeCase{125.37f, "mmm", "370"},
        TimeCase{125.37f, "#0:00", "2:05"},
        TimeCase{0.0f, "#0:00", "0:00"},
        TimeCase{125.37f, "#00:00", "02:05"},
        TimeCase{754.5f, "#00:00", "12:34"},
        TimeCase{125.37f, "0:00:00", "02:05:37"},
        TimeCase{3725.0f, "hh:mm:ss", "01:02:05"},
        TimeCase{125.37f, "hh:mm:ss", "00:02:05"},
        TimeCase{125.37f, "s:m", "5:03"},
        TimeCase{125.37f, "0:00.0", "2:05.3"},
        TimeCase{125.37f, "0:00.00", "2:05.37"},
        TimeCase{125.37f, "0:00.000", "2:05.370"},
        TimeCase{125.37f, "#0:00.0", "2:05.3"},
        TimeCase{125.37f, "#0:00.00", "2:05.37"},
        TimeCase{725.37f, "#0:00.00", "12:05.37"},
        TimeCase{125.37f, "#0:00.000", "2:05.370"},
        TimeCase{125.37f, "00.0", "05:3"},
        TimeCase{125.37f, "00.00", "05:37"},
        TimeCase{125.37f, "00.000", "05:370"},
        TimeCase{125.37f, "#0.0", "5:3"},
        TimeCase{125.37f, "#0.000", "5:370"},
        TimeCase{125.37f, "#00.000", "05:370"},
        TimeCase{5.0f, "x", "error"},
        TimeCase{5.0f, "#0.00", "error"},
        TimeCase{5.0f, "", "error"}));

TEST(UtilStringTest, TimeTarnbyFormatPadsEveryPartToTwoDigits)
{
    EXPECT_EQ(UtilString::TimeTarnbyFormat(DateTime(2024, 3, 5, 7, 8, 9, 0, DateTimeKind::Utc)), "2024-03-05 07:08:09");
    EXPECT_EQ(UtilString::TimeTarnbyFormat(DateTime(2023, 12, 31, 23, 59, 58)), "2023-12-31 23:59:58");
    // The year is padded to two digits like the other parts, so year 5 reads "05" and not "0005".
    EXPECT_EQ(UtilString::TimeTarnbyFormat(DateTime(5, 1, 1)), "05-01-01 00:00:00");
}

TEST(UtilStringTest, FormattedDateReadsBack)
{
    // The month and day are written as "03" and "05", so reading them back also shows that leading
    // zeros are accepted.
    const std::string text = UtilString::TimeTarnbyFormat(DateTime(2024, 3, 5, 7, 8, 9));
    EXPECT_EQ(UtilString::GetYearFromFormatedDate(text), 2024);
    EXPECT_EQ(UtilString::GetMonthFromFormatedDate(text), 3);
    EXPECT_EQ(UtilString::GetDayFromFormatedDate(text), 5);
}

TEST(UtilStringTest, DatePartsOfAFormattedDate)
{
    EXPECT_EQ(UtilString::GetYearFromFormatedDate("2024-03-05 07:08:09"), 2024);
    EXPECT_EQ(UtilString::GetMonthFromFormatedDate("2024-03-05 07:08:09"), 3);
    EXPECT_EQ(UtilString::GetDayFromFormatedDate("2024-03-05 07:08:09"), 5);
    // With no space in the text the whole of it is the date, and parts of one digit are read as
    // well.
    EXPECT_EQ(UtilString::GetDayFromFormatedDate("2024-3-5"), 5);
}

TEST(UtilStringTest, MissingOrBadDateParts)
{
    // Only two parts stand before the space; the 07 after it must not be taken for the day.
    EXPECT_EQ(UtilString::GetDayFromFormatedDate("2024-03 07:08"), 1);
    EXPECT_EQ(UtilString::GetDayFromFormatedDate("2024"), 1);
    EXPECT_EQ(UtilString::GetMonthFromFormatedDate("2024-03"), 3);
    // The month has no fallback, so a text with a single part throws where the day would give 1.
    EXPECT_THROW(UtilString::GetMonthFromFormatedDate("2024"), std::out_of_range);
    EXPECT_THROW(UtilString::GetYearFromFormatedDate("twenty-03-05"), FormatException);
    // Empty text still splits into one empty part. The year is therefore found but cannot be
    // parsed, which gives FormatException and not std::out_of_range.
    EXPECT_THROW(UtilString::GetYearFromFormatedDate(""), FormatException);
    // A third part is present, so the fallback to 1 does not apply and the letter reaches the
    // parser.
    EXPECT_THROW(UtilString::GetDayFromFormatedDate("2024-03-x5"), FormatException);
    // Digits alone pass the format check; the limit is crossed at the tenth digit, when the
    // running value is 9999999999.
    EXPECT_THROW(UtilString::GetYearFromFormatedDate("99999999999-1-1"), std::overflow_error);
}

}  // namespace
