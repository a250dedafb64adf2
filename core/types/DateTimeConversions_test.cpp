/*
 * Checks the stored word and the text parser of DateTimeConversions, including how both depend on
 * the time zone. Tests that need a zone hold a ScopedTimeZone, which changes TZ for the whole
 * process and puts it back at the end of its scope.
 */
#include "core/types/DateTimeConversions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "core/util/Exceptions.h"

namespace {

// Pins the process time zone for one test.
class ScopedTimeZone
{
public:
    // Has to be a named variable: a temporary would restore the old zone at the end of its own
    // statement.
    explicit ScopedTimeZone(const char* zone)
    {
        // The old value is copied before setenv, which may invalidate the pointer from getenv.
        if (const char* was = std::getenv("TZ"))
            m_was = was;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ScopedTimeZone()
    {
        if (m_was.empty())
            ::unsetenv("TZ");
        else
            ::setenv("TZ", m_was.c_str(), 1);
        ::tzset();
    }

private:
    // Stays empty when TZ was not set, and the destructor then removes the variable.
    std::string m_was;
};

TEST(DateTimeConversionsTest, TheBinaryWordKeepsTicksAndKind)
{
    const DateTime utc(2020, 5, 6, 7, 8, 9, 0, DateTimeKind::Utc);
    const std::int64_t word = DateTimeConversions::ToBinary(utc);
    // Utc has the value 1, which lands in bit 62.
    EXPECT_EQ(word, static_cast<std::int64_t>(static_cast<std::uint64_t>(utc.Ticks()) | (1ull << 62)));
    const DateTime back = DateTimeConversions::FromBinary(word);
    EXPECT_EQ(back.Ticks(), utc.Ticks());
    EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(DateTimeConversions::FromBinary(12345).Kind(), DateTimeKind::Unspecified);
    // One tick too many still fits in 62 bits, so the kind bits stay 0 and the range check is what
    // throws.
    EXPECT_THROW(DateTimeConversions::FromBinary(DateTime::MAX_TICKS + 1), ArgumentException);
}

TEST(DateTimeConversionsTest, ALocalTimeIsStoredAsUtcAndReadInTheZoneOfTheDay)
{
    std::int64_t word = 0;
    {
        ScopedTimeZone zone("UTC+2");  // POSIX sign: two hours behind UTC
        const DateTime local(2021, 1, 1, 10, 0, 0, 0, DateTimeKind::Local);
        word = DateTimeConversions::ToBinary(local);
        // The mask strips the kind bits: 10:00 two hours behind UTC is stored as 12:00.
        EXPECT_EQ(word & 0x3FFF'FFFF'FFFF'FFFF, DateTime(2021, 1, 1, 12, 0, 0).Ticks());
        EXPECT_EQ(DateTimeConversions::FromBinary(word).Hour(), 10);
    }
    ScopedTimeZone zone("UTC-3");
    const DateTime read = DateTimeConversions::FromBinary(word);
    EXPECT_EQ(read.Kind(), DateTimeKind::Local);
    // "UTC-3" is three hours ahead, so the stored 12:00 UTC reads as 15:00.
    EXPECT_EQ(read.Hour(), 15);
}

TEST(DateTimeConversionsTest, ParsesInvariantAndIsoText)
{
    EXPECT_EQ(DateTimeConversions::ParseInvariant("07/04/2023 09:05:03"), DateTime(2023, 7, 4, 9, 5, 3));
    EXPECT_EQ(DateTimeConversions::ParseInvariant(" 7/4/2023 "), DateTime(2023, 7, 4));
    // Seven fraction digits are ticks as they stand.
    EXPECT_EQ(DateTimeConversions::ParseInvariant("2023-07-04T09:05:03.1234567"),
              DateTime(DateTime(2023, 7, 4, 9, 5, 3).Ticks() + 1234567));
    EXPECT_EQ(DateTimeConversions::ParseInvariant("2023-07-04"), DateTime(2023, 7, 4));
    ScopedTimeZone zone("UTC-1");
    const auto zoned = DateTimeConversions::ParseInvariant("2023-07-04T09:00:00Z");
    ASSERT_TRUE(zoned.has_value());
    EXPECT_EQ(zoned->Kind(), DateTimeKind::Local);
    // The pinned zone is one hour ahead of UTC, so 09:00Z becomes 10:00.
    EXPECT_EQ(zoned->Hour(), 10);
    // 09:00+02:00 is 07:00 UTC and 08:00 in the pinned zone.
    EXPECT_EQ(DateTimeConversions::ParseInvariant("2023-07-04T09:00:00+02:00")->Hour(), 8);
}

TEST(DateTimeConversionsTest, RefusesMalformedText)
{
    // Covers a bad month, a missing day, one-digit ISO fields, hour 25, and leftovers after a date
    // or time, among them a zone on the slash form.
    for (const char* text : {"", "13/01/2020", "02/30/2020", "2020-1-1", "2020-01-01T25:00", "01/01/2020 10:00 PM",
                             "yesterday", "2020-01-01Q", "07/04/2023 09:05:03Z"})
        EXPECT_FALSE(DateTimeConversions::ParseInvariant(text).has_value()) << text;
}

}  // namespace
