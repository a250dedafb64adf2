#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/types/TimeSpan.h"

enum class DateTimeKind : std::uint8_t
{
    Unspecified = 0,
    Utc = 1,
    Local = 2,
};

enum class DayOfWeek
{
    Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday
};

/// A point on the proleptic Gregorian calendar in 100-nanosecond ticks since 0001-01-01 00:00:00,
/// with a kind telling whether it is a UTC, a local or an unspecified time.
/// Equality and order compare ticks only, whatever the kinds.
class DateTime
{
public:
    static constexpr std::int64_t MAX_TICKS = 3'155'378'975'999'999'999;
    static constexpr std::int64_t UNIX_EPOCH_TICKS = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    /// Throws std::out_of_range for ticks outside 0..MAX_TICKS.
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    /// Throws std::out_of_range for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MAX_TICKS); }
    static DateTime UnixEpoch() { return DateTime(UNIX_EPOCH_TICKS, DateTimeKind::Utc); }
    static DateTime UtcNow();
    static DateTime Now();
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.m_ticks, kind); }

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    std::int64_t Ticks() const { return m_ticks; }
    DateTimeKind Kind() const { return m_kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(m_ticks / TimeSpan::TICKS_PER_HOUR % 24); }
    int Minute() const { return static_cast<int>(m_ticks / TimeSpan::TICKS_PER_MINUTE % 60); }
    int Second() const { return static_cast<int>(m_ticks / TimeSpan::TICKS_PER_SECOND % 60); }
    int Millisecond() const { return static_cast<int>(m_ticks / TimeSpan::TICKS_PER_MILLISECOND % 1000); }
    DayOfWeek GetDayOfWeek() const;
    int DayOfYear() const;
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(m_ticks % TimeSpan::TICKS_PER_DAY); }

    /// A local time becomes UTC through the device's time zone; a UTC time stays; an unspecified
    /// time counts as local.
    DateTime ToUniversalTime() const;
    /// A UTC or unspecified time becomes local; a local time stays.
    DateTime ToLocalTime() const;

    /// Throw std::out_of_range when the result leaves the calendar.
    DateTime Add(TimeSpan span) const;
    DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }
    DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
    DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    DateTime AddMilliseconds(double ms) const { return Add(TimeSpan::FromMilliseconds(ms)); }
    DateTime AddTicks(std::int64_t ticks) const { return Add(TimeSpan(ticks)); }
    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return Add(-span); }
    TimeSpan operator-(DateTime other) const { return TimeSpan(m_ticks - other.m_ticks); }

    bool operator==(const DateTime& other) const { return m_ticks == other.m_ticks; }
    std::strong_ordering operator<=>(const DateTime& other) const { return m_ticks <=> other.m_ticks; }

    /// The 64-bit date word: ticks in bits 0-61, the kind in bits 62-63. A local time is stored
    /// as its UTC ticks, so it reads back in whatever time zone the device is in then.
    std::int64_t ToBinary() const;
    /// Throws std::invalid_argument for a word whose ticks leave the calendar.
    static DateTime FromBinary(std::int64_t word);

    /// Invariant form "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;
    /// "yyyy-MM-ddTHH:mm:ss.fffffff" followed by "Z" for UTC or the offset for local times.
    std::string ToRoundTripString() const;
    /// Reads the invariant form (time optional, one-digit month, day and hour allowed) and ISO
    /// dates "yyyy-MM-dd[THH:mm[:ss[.fffffff]]]"; a trailing "Z" or offset gives a local time.
    static std::optional<DateTime> Parse(std::string_view text);

private:
    std::int64_t m_ticks = 0;
    DateTimeKind m_kind = DateTimeKind::Unspecified;
};
