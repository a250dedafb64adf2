#pragma once

#include <compare>
#include <cstdint>

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

/// A calendar date and time of day in 100-nanosecond ticks since 0001-01-01 00:00:00 (proleptic
/// Gregorian), with a kind saying whether it is UTC, local time or unspecified.
/// Valid from 0001-01-01 to 9999-12-31 23:59:59.9999999; equality and ordering compare ticks only.
class DateTime
{
public:
    static constexpr std::int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr std::int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    static constexpr std::int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
    static constexpr std::int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;
    static constexpr std::int64_t MAX_TICKS = 3'652'059 * TICKS_PER_DAY - 1;
    /// Ticks of 1970-01-01 00:00:00.
    static constexpr std::int64_t UNIX_EPOCH_TICKS = 719'162 * TICKS_PER_DAY;

    constexpr DateTime() = default;
    /// Throws ArgumentOutOfRangeException outside the valid range.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    /// Throws ArgumentOutOfRangeException for a field out of its range or a day the month lacks.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    /// From the engine's wall clock (injectable in tests) and its local zone.
    static DateTime Now();
    static DateTime UtcNow();
    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MAX_TICKS); }

    std::int64_t Ticks() const { return m_ticks; }
    DateTimeKind Kind() const { return m_kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(m_ticks / TICKS_PER_HOUR % 24); }
    int Minute() const { return static_cast<int>(m_ticks / TICKS_PER_MINUTE % 60); }
    int Second() const { return static_cast<int>(m_ticks / TICKS_PER_SECOND % 60); }
    int Millisecond() const { return static_cast<int>(m_ticks / TICKS_PER_MILLISECOND % 1000); }
    /// 0 is Sunday.
    int DayOfWeek() const { return static_cast<int>((m_ticks / TICKS_PER_DAY + 1) % 7); }
    int DayOfYear() const;
    DateTime Date() const { return DateTime(m_ticks - m_ticks % TICKS_PER_DAY, m_kind); }

    /// Throws ArgumentOutOfRangeException when the result leaves the valid range.
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddMilliseconds(double milliseconds) const;
    DateTime AddSeconds(double seconds) const { return AddMilliseconds(seconds * 1000.0); }

    /// Conversions use the system's zone rules at that moment (daylight saving included).
    /// Local time stays as it is; UTC and unspecified values are taken as UTC.
    DateTime ToLocalTime() const;
    /// UTC stays as it is; local and unspecified values are taken as local time.
    DateTime ToUniversalTime() const;
    /// The local zone's offset from UTC, in ticks, at this moment taken as local time
    /// (for a UTC value, at that UTC moment).
    std::int64_t LocalUtcOffsetTicks() const;

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    friend bool operator==(const DateTime& a, const DateTime& b) { return a.m_ticks == b.m_ticks; }
    friend std::strong_ordering operator<=>(const DateTime& a, const DateTime& b) { return a.m_ticks <=> b.m_ticks; }

private:
    struct Civil
    {
        int m_year;
        int m_month;
        int m_day;
    };
    Civil ToCivil() const;

    std::int64_t m_ticks = 0;
    DateTimeKind m_kind = DateTimeKind::Unspecified;
};
