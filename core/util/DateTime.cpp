/*
 * Turns calendar fields into a count of 100-nanosecond ticks and back, with range-checked
 * arithmetic and zone conversion on that count. The constructors refuse ticks or fields out of
 * range, so the other methods can rely on a valid count. The calendar work is done by std::chrono
 * in days from 1970, shifted by 719,162 days to start at 0001-01-01. Now takes its offset from the
 * engine clock, while ToLocalTime and ToUniversalTime get theirs from the system's zone rules
 * through LocalUtcOffsetTicks.
 */
#include "core/util/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include "core/util/Exceptions.h"
#include "engine/Clock.h"

namespace {

// Days from 0001-01-01 to the civil date (proleptic Gregorian).
std::int64_t DaysFromCivil(int year, int month, int day)
{
    const std::chrono::sys_days date = std::chrono::year_month_day{
        std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)}, std::chrono::day{static_cast<unsigned>(day)}};
    return date.time_since_epoch().count() + 719'162;
}

std::int64_t OffsetSecondsAtUnix(std::time_t seconds)
{
    std::tm local{};
    // A moment the system can't convert counts as having no offset instead of failing.
    if (localtime_r(&seconds, &local) == nullptr)
        return 0;
    return local.tm_gmtoff;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    // C++ division rounds toward zero, so a negative inexact quotient is lowered by one: -5 / 10
    // gives 0 and becomes -1. Moments before 1970 thus fall in the second that contains them.
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

std::int64_t UnixSecondsOf(std::int64_t ticks) { return FloorDiv(ticks - DateTime::UNIX_EPOCH_TICKS, DateTime::TICKS_PER_SECOND); }

// Keeps a zone shift near either end of the range from making the constructor throw; the result
// stops at the first or last tick.
std::int64_t ClampTicks(std::int64_t ticks) { return ticks < 0 ? 0 : ticks > DateTime::MAX_TICKS ? DateTime::MAX_TICKS : ticks; }

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind)
    : m_ticks(ticks)
    , m_kind(kind)
{
    if (ticks < 0 || ticks > MAX_TICKS)
        throw ArgumentOutOfRangeException("ticks", "Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : m_kind(kind)
{
    // The month is tested before DaysInMonth is called, because that method throws its own error
    // for a month outside 1 to 12.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        throw ArgumentOutOfRangeException("day", "Year, Month, and Day parameters describe an un-representable DateTime.");
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        throw ArgumentOutOfRangeException("second", "Hour, Minute, and Second parameters describe an un-representable DateTime.");
    if (millisecond < 0 || millisecond > 999)
        throw ArgumentOutOfRangeException("millisecond", "Valid values are between 0 and 999, inclusive.");
    m_ticks = DaysFromCivil(year, month, day) * TICKS_PER_DAY + hour * TICKS_PER_HOUR + minute * TICKS_PER_MINUTE +
              second * TICKS_PER_SECOND + millisecond * TICKS_PER_MILLISECOND;
}

DateTime DateTime::UtcNow() { return DateTime(ClampTicks(UNIX_EPOCH_TICKS + engine::Clock::UtcNowTicks()), DateTimeKind::Utc); }

DateTime DateTime::Now()
{
    // The engine clock's zone, so tests that set the clock set this too.
    const std::int64_t offset = static_cast<std::int64_t>(engine::Clock::LocalUtcOffsetSeconds()) * TICKS_PER_SECOND;
    return DateTime(ClampTicks(UtcNow().Ticks() + offset), DateTimeKind::Local);
}

bool DateTime::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DateTime::DaysInMonth(int year, int month)
{
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        throw ArgumentOutOfRangeException("month", "Month must be between one and twelve.");
    return month == 2 && IsLeapYear(year) ? 29 : DAYS[month - 1];
}

DateTime::Civil DateTime::ToCivil() const
{
    const std::chrono::sys_days date{std::chrono::days{m_ticks / TICKS_PER_DAY - 719'162}};
    const std::chrono::year_month_day ymd{date};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

int DateTime::Year() const { return ToCivil().m_year; }
int DateTime::Month() const { return ToCivil().m_month; }
int DateTime::Day() const { return ToCivil().m_day; }

int DateTime::DayOfYear() const
{
    const Civil civil = ToCivil();
    // The difference in whole days is zero on 1 January, hence the added one: 5 March 2024 is 64
    // days later and gives 65.
    return static_cast<int>(m_ticks / TICKS_PER_DAY - DaysFromCivil(civil.m_year, 1, 1)) + 1;
}

DateTime DateTime::AddTicks(std::int64_t ticks) const
{
    // Tests the room left instead of the sum, so a large positive argument can't overflow before
    // it is refused.
    if ((ticks > 0 && m_ticks > MAX_TICKS - ticks) || (ticks < 0 && m_ticks < -ticks))
        throw ArgumentOutOfRangeException("value", "The added or subtracted value results in an un-representable DateTime.");
    return DateTime(m_ticks + ticks, m_kind);
}

DateTime DateTime::AddMilliseconds(double milliseconds) const
{
    const double rounded = std::round(milliseconds);
    // Written as a negated comparison so that NaN is refused too. The limit also keeps the cast
    // and the multiplication below within 64 bits. Rounding came first, so 0.4 ms adds nothing.
    if (!(std::fabs(rounded) <= static_cast<double>(MAX_TICKS / TICKS_PER_MILLISECOND)))
        throw ArgumentOutOfRangeException("value", "Value to add was out of range.");
    return AddTicks(static_cast<std::int64_t>(rounded) * TICKS_PER_MILLISECOND);
}

std::int64_t DateTime::LocalUtcOffsetTicks() const
{
    const std::int64_t seconds = UnixSecondsOf(m_ticks);
    if (m_kind == DateTimeKind::Utc)
        return OffsetSecondsAtUnix(static_cast<std::time_t>(seconds)) * TICKS_PER_SECOND;
    // A local wall time: find the UTC moment whose offset maps back to it.
    std::int64_t offset = OffsetSecondsAtUnix(static_cast<std::time_t>(seconds));
    // The first lookup reads the wall time as if it were UTC and can land on the wrong side of a
    // clock change. Say the zone goes from +1 to +2 at 01:00 UTC: local 01:30 first gives +2, then
    // 23:30 UTC the day before gives the right +1.
    offset = OffsetSecondsAtUnix(static_cast<std::time_t>(seconds - offset));
    return offset * TICKS_PER_SECOND;
}

DateTime DateTime::ToLocalTime() const
{
    if (m_kind == DateTimeKind::Local)
        return *this;
    // Relabelled as UTC because LocalUtcOffsetTicks would read an unspecified value as local time.
    const std::int64_t offset = DateTime(m_ticks, DateTimeKind::Utc).LocalUtcOffsetTicks();
    return DateTime(ClampTicks(m_ticks + offset), DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const
{
    if (m_kind == DateTimeKind::Utc)
        return *this;
    const std::int64_t offset = DateTime(m_ticks, DateTimeKind::Local).LocalUtcOffsetTicks();
    return DateTime(ClampTicks(m_ticks - offset), DateTimeKind::Utc);
}
