/*
 * Checks DateTime's fields, range checks and zone conversion, then its text through
 * StringUtils::Format. The format cases are a table run once per row in the invariant culture,
 * with shared sample values chosen to reach particular branches. Separate tests cover the current
 * culture's patterns and the patterns that must throw.
 */
#include "core/util/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "core/util/CultureInfo.h"
#include "core/util/Exceptions.h"
#include "core/util/StringUtils.h"
#include "core/testing/TestText.h"

namespace {

// Has no kind given, so it is unspecified: "o" must end without a zone suffix for it.
const DateTime SAMPLE(2024, 3, 5, 14, 3, 27, 512);

TEST(DateTimeTest, FieldsReadBack)
{
    EXPECT_EQ(SAMPLE.Year(), 2024);
    EXPECT_EQ(SAMPLE.Month(), 3);
    EXPECT_EQ(SAMPLE.Day(), 5);
    EXPECT_EQ(SAMPLE.Hour(), 14);
    EXPECT_EQ(SAMPLE.Minute(), 3);
    EXPECT_EQ(SAMPLE.Second(), 27);
    EXPECT_EQ(SAMPLE.Millisecond(), 512);
    EXPECT_EQ(SAMPLE.DayOfWeek(), 2);  // a Tuesday
    // 31 days of January, 29 of February in a leap year, and 5.
    EXPECT_EQ(SAMPLE.DayOfYear(), 65);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UNIX_EPOCH_TICKS);
    // The constructor goes down to milliseconds only; the 9,999 ticks added here fill the last one
    // up to the final valid tick.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).AddTicks(9999), DateTime::MaxValue());
}

TEST(DateTimeTest, InvalidFieldsThrow)
{
    EXPECT_THROW(DateTime(2023, 2, 29), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2024, 13, 1), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime(2024, 1, 1, 24), ArgumentOutOfRangeException);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), ArgumentOutOfRangeException);
    EXPECT_NO_THROW(DateTime(2024, 2, 29));
}

TEST(DateTimeTest, UtcAndLocalConvertThroughTheZone)
{
    const DateTime utc(2024, 7, 1, 12, 0, 0, 0, DateTimeKind::Utc);
    const DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local.Kind(), DateTimeKind::Local);
    // Compares with the offset the class itself reports, so the test doesn't depend on the machine
    // being in a certain zone.
    EXPECT_EQ(local.Ticks() - utc.Ticks(), utc.LocalUtcOffsetTicks());
    EXPECT_EQ(local.ToUniversalTime(), utc);
    const DateTime now = DateTime::UtcNow();
    EXPECT_EQ(now.Kind(), DateTimeKind::Utc);
    EXPECT_GT(now.Year(), 2000);
}

struct DateCase
{
    const char* m_format;
    DateTime m_value;
    const char* m_expected;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it must stay
// in the same namespace as DateCase.
void PrintTo(const DateCase& c, std::ostream* os) { *os << core::testing::TestText(std::string(c.m_format) + " gives " + c.m_expected); }

class DateFormatTest : public ::testing::TestWithParam<DateCase> {};

TEST_P(DateFormatTest, FormatsInTheInvariantCulture)
{
    const DateCase& c = GetParam();
    EXPECT_EQ(StringUtils::Format(CultureInfo::InvariantCulture(), c.m_format, c.m_value), c.m_expected) << c.m_format;
}

// The UTC kind gives "o" its Z and makes "zzz" print +00:00 whatever the machine's zone.
const DateTime UTC_SAMPLE(2024, 3, 5, 14, 3, 27, 512, DateTimeKind::Utc);
// Hour 0 must show as 12 on the 12-hour clock, and the half second leaves "FFF" two zeros to drop.
const DateTime MORNING(2024, 12, 25, 0, 7, 9, 500);
const DateTime WHOLE_SECOND(2024, 1, 2, 3, 4, 5);

// Some rows are easy to confuse: "%d" is the day number but "d" alone the short date, and "HH\\h"
// reaches the formatter with one backslash, making the h a literal. In the last row, the width of
// 8 puts three spaces before five characters.
INSTANTIATE_TEST_SUITE_P(
    Patterns, DateFormatTest,
    ::testing::Values(DateCase{"{0:HH:mm:ss.fff}", SAMPLE, "14:03:27.512"},
                      DateCase{"{0:yyyy-MM-dd HH:mm:ss.fff}", SAMPLE, "2024-03-05 14:03:27.512"},
                      DateCase{"{0:dd-MM-yyyy HH:mm}", SAMPLE, "05-03-2024 14:03"},
                      DateCase{"{0:MMMM dd, yyyy H:mm:ss}", SAMPLE, "March 05, 2024 14:03:27"},
                      DateCase{"{0:h:mm tt}", SAMPLE, "2:03 PM"}, DateCase{"{0:h:mm t}", MORNING, "12:07 A"},
                      DateCase{"{0:ddd d MMM yy}", SAMPLE, "Tue 5 Mar 24"}, DateCase{"{0:dddd}", MORNING, "Wednesday"},
                      DateCase{"{0:%d}", SAMPLE, "5"}, DateCase{"{0:y}", SAMPLE, "2024 March"}, DateCase{"{0:yyyyy}", SAMPLE, "02024"},
                      DateCase{"{0:s}", SAMPLE, "2024-03-05T14:03:27"}, DateCase{"{0}", SAMPLE, "03/05/2024 14:03:27"},
                      DateCase{"{0:d}", SAMPLE, "03/05/2024"}, DateCase{"{0:T}", MORNING, "00:07:09"},
                      DateCase{"{0:o}", UTC_SAMPLE, "2024-03-05T14:03:27.5120000Z"}, DateCase{"{0:o}", SAMPLE, "2024-03-05T14:03:27.5120000"},
                      DateCase{"{0:u}", UTC_SAMPLE, "2024-03-05 14:03:27Z"}, DateCase{"{0:R}", UTC_SAMPLE, "Tue, 05 Mar 2024 14:03:27 GMT"},
                      DateCase{"{0:zzz}", UTC_SAMPLE, "+00:00"}, DateCase{"{0:HH:mm:ss.FFF}", MORNING, "00:07:09.5"},
                      DateCase{"{0:HH:mm:ss.FFF}", WHOLE_SECOND, "03:04:05"}, DateCase{"{0:'at' HH\\h}", SAMPLE, "at 14h"},
                      DateCase{"{0,8:HH:mm}", SAMPLE, "   14:03"}));

TEST(DateTimeFormatTest, CurrentCultureGivesItsPatterns)
{
    // Relies on "en-US" still being the current culture, so a test in the same process that
    // changes it must set it back. With no format given, "G" applies: the short date, a space and
    // the long time.
    EXPECT_EQ(StringUtils::Format("{0}", SAMPLE), "3/5/2024 2:03:27 PM");
    EXPECT_EQ(StringUtils::Format("{0:D}", SAMPLE), "Tuesday, March 5, 2024");
}

TEST(DateTimeFormatTest, MalformedPatternsThrow)
{
    // Nine letters are more than the seven digits a fraction has.
    EXPECT_THROW(StringUtils::Format("{0:fffffffff}", SAMPLE), FormatException);
    EXPECT_THROW(StringUtils::Format("{0:Q}", SAMPLE), FormatException);
    EXPECT_THROW(StringUtils::Format("{0:'open}", SAMPLE), FormatException);
    EXPECT_THROW(StringUtils::Format("{0:HH\\}", SAMPLE), FormatException);
}

}  // namespace
