/*
 * Checks DateTime from calendar fields through the stored word, text and arithmetic. Many
 * expectations compare whole values, and since equality looks at ticks only, the kind is checked
 * separately where it matters. Zone-dependent tests pin TZ with a ScopedTimeZone, so their results
 * do not depend on the machine's own zone.
 */
#include "core/types/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

// Pins the process time zone for one test.
class ScopedTimeZone
{
public:
    // tzset makes the C library take up the new TZ value; localtime_r is not required to look at
    // the variable itself.
    explicit ScopedTimeZone(const char* zone)
    {
        if (const char* was = std::getenv("TZ"))
            m_was = was;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // Restores the earlier state even when a failed ASSERT leaves the test early.
    ~ScopedTimeZone()
    {
        if (m_was.empty())
            ::unsetenv("TZ");
        else
            ::setenv("TZ", m_was.c_str(), 1);
        ::tzset();
    }

private:
    // A copy, since the storage behind getenv may change with the next setenv.
    std::string m_was;
};

TEST(DateTimeTest, CalendarFieldsComeFromTicks)
{
    // A leap day exercises the end of the March-based year in the calendar arithmetic.
    const DateTime value(2024, 2, 29, 13, 45, 30, 250);
    EXPECT_EQ(value.Year(), 2024);
    EXPECT_EQ(value.Month(), 2);
    EXPECT_EQ(value.Day(), 29);
    EXPECT_EQ(value.Hour(), 13);
    EXPECT_EQ(value.Minute(), 45);
    EXPECT_EQ(value.Second(), 30);
    EXPECT_EQ(value.Millisecond(), 250);
    EXPECT_EQ(value.GetDayOfWeek(), DayOfWeek::Thursday);
    // 31 days of January plus 29 of February.
    EXPECT_EQ(value.DayOfYear(), 60);
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UNIX_EPOCH_TICKS);
    // The constructor stops at milliseconds, each 10,000 ticks, so the last 9,999 ticks of the
    // calendar are added by hand.
    EXPECT_EQ(DateTime(9999, 12, 31, 23, 59, 59, 999).Ticks() + 9999, DateTime::MAX_TICKS);
    // 2023 is not a leap year.
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_THROW(DateTime(-1), std::out_of_range);
}

TEST(DateTimeTest, EqualityIgnoresTheKind)
{
    EXPECT_EQ(DateTime(100, DateTimeKind::Utc), DateTime(100, DateTimeKind::Local));
    EXPECT_LT(DateTime(99), DateTime(100));
}

TEST(DateTimeTest, BinaryWordKeepsTicksAndKind)
{
    const DateTime utc(2020, 5, 6, 7, 8, 9, 0, DateTimeKind::Utc);
    EXPECT_EQ(utc.ToBinary(), static_cast<std::int64_t>(static_cast<std::uint64_t>(utc.Ticks()) | (1ull << 62)));
    const DateTime back = DateTime::FromBinary(utc.ToBinary());
    EXPECT_EQ(back.Ticks(), utc.Ticks());
    EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
    // A small word has both kind bits clear.
    EXPECT_EQ(DateTime::FromBinary(12345).Kind(), DateTimeKind::Unspecified);
    // The excess tick leaves the kind bits clear, so the word takes the non-local branch and fails
    // its range check.
    EXPECT_THROW(DateTime::FromBinary(DateTime::MAX_TICKS + 1), std::invalid_argument);
}

TEST(DateTimeTest, LocalTimeIsStoredAsUtcAndReadInTheZoneOfTheDay)
{
    DateTime local;
    std::int64_t word = 0;
    {
        ScopedTimeZone zone("UTC+2");  // POSIX sign: two hours behind UTC
        local = DateTime(2021, 1, 1, 10, 0, 0, 0, DateTimeKind::Local);
        word = local.ToBinary();
        // Compares only the tick bits, as the local kind sets the top bit of the word.
        EXPECT_EQ(word & 0x3FFF'FFFF'FFFF'FFFF, DateTime(2021, 1, 1, 12, 0, 0).Ticks());
        EXPECT_EQ(DateTime::FromBinary(word).Hour(), 10);
    }
    // The first zone has been restored by the end of its block; this one is three hours ahead of
    // UTC.
    ScopedTimeZone zone("UTC-3");
    const DateTime read = DateTime::FromBinary(word);
    EXPECT_EQ(read.Kind(), DateTimeKind::Local);
    EXPECT_EQ(read.Hour(), 15);
    // 15:00 local less three hours gives back the 12:00 UTC that was stored.
    EXPECT_EQ(read.ToUniversalTime().Hour(), 12);
}

TEST(DateTimeTest, InvariantTextRoundTrips)
{
    const DateTime value(2023, 7, 4, 9, 5, 3);
    EXPECT_EQ(value.ToString(), "07/04/2023 09:05:03");
    // Proves the ticks only: an optional compares through DateTime's equality, which ignores the
    // kind.
    EXPECT_EQ(DateTime::Parse("07/04/2023 09:05:03"), value);
    EXPECT_EQ(DateTime::Parse("7/4/2023"), DateTime(2023, 7, 4));
    // 1,234,567 ticks are 0.1234567 seconds, printed as all seven digits.
    EXPECT_EQ(DateTime(value.Ticks() + 1234567, DateTimeKind::Utc).ToRoundTripString(), "2023-07-04T09:05:03.1234567Z");
    EXPECT_EQ(DateTime::Parse("2023-07-04T09:05:03.1234567"), DateTime(value.Ticks() + 1234567));
    EXPECT_EQ(DateTime::Parse("2023-07-04"), DateTime(2023, 7, 4));
}

TEST(DateTimeTest, ZonedIsoTextBecomesLocalTime)
{
    ScopedTimeZone zone("UTC-1");
    const auto value = DateTime::Parse("2023-07-04T09:00:00Z");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->Kind(), DateTimeKind::Local);
    // 09:00 UTC shown one hour ahead.
    EXPECT_EQ(value->Hour(), 10);
    // The text's own offset is removed first, giving 07:00 UTC, and the pinned zone then adds one
    // hour.
    EXPECT_EQ(DateTime::Parse("2023-07-04T09:00:00+02:00")->Hour(), 8);
}

TEST(DateTimeTest, ParseRefusesMalformedText)
{
    // Each text fails at a different point, from the empty first number to the stray 'Q' where a
    // zone could stand.
    for (const char* text : {"", "13/01/2020", "02/30/2020", "2020-1-1", "2020-01-01T25:00", "01/01/2020 10:00 PM",
                             "yesterday", "2020-01-01Q"})
        EXPECT_FALSE(DateTime::Parse(text).has_value()) << text;
}

TEST(DateTimeTest, ArithmeticStaysInTheCalendar)
{
    const DateTime start(2020, 12, 31, 23, 0, 0);
    // 23:00 plus two hours carries over day, month and year at once.
    EXPECT_EQ(start.AddHours(2), DateTime(2021, 1, 1, 1, 0, 0));
    // 2020 is a leap year, hence 366 days.
    EXPECT_EQ((DateTime(2021, 1, 1) - DateTime(2020, 1, 1)).Days(), 366);
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
}

}  // namespace
