/*
 * Turns 100-nanosecond tick counts into calendar fields, text and a 64-bit word, and back again.
 * Ticks divided by TICKS_PER_DAY give a day count that CivilFromDays splits into a date, and
 * DaysFromCivil goes the other way. Time zones enter through two offset lookups, one starting from
 * a UTC instant and one from a wall time, which the conversions, the stored word and the
 * round-trip text share. Constructors and Add throw outside the calendar, zone conversions clamp
 * to its ends, and Parse answers with an empty optional.
 */
#include "core/types/DateTime.h"

#include <cstdio>
#include <ctime>
#include <stdexcept>

namespace {

// Low 62 bits of the date word; TICKS_CEILING is one more than this mask, so adding it to a small
// negative count gives a value that still fits the mask.
constexpr std::int64_t TICKS_MASK = 0x3FFF'FFFF'FFFF'FFFF;
constexpr std::int64_t TICKS_CEILING = 0x4000'0000'0000'0000;
constexpr std::uint64_t LOCAL_MASK = 0x8000'0000'0000'0000;
constexpr std::int64_t DAYS_TO_UNIX_EPOCH = 719'162;

// Days since 0001-01-01 of a proleptic Gregorian date (month 1-12).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // Years are counted from March, so January and February belong to the year before and the leap
    // day falls at the very end.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the March-based year: (153 * mp + 2) / 5 gives the days before month mp, where March
    // is 0. January has mp 10, so (1530 + 2) / 5 = 306 days precede it.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year era has 146097 days. The 719468 moves the origin from 0000-03-01 to 1970-01-01,
    // and the last term moves it on to 0001-01-01; 1970-01-01 itself comes out as 719162.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468 + DAYS_TO_UNIX_EPOCH;
}

struct Civil
{
    int m_year;
    unsigned m_month;
    unsigned m_day;
};

// Inverse of DaysFromCivil, working on the same March-based years and 400-year eras; a change to
// one must be matched in the other.
Civil CivilFromDays(std::int64_t days)
{
    const std::int64_t z = days - DAYS_TO_UNIX_EPOCH + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Takes the leap days out of the day of the era before dividing by 365, so that the last day
    // of a leap year does not spill into the next year.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // For 29 February doy is 365: mp = 1827 / 153 = 11, the day is 365 - 337 + 1 = 29, and the
    // month is 11 - 9 = 2.
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February were counted with the previous year, so the year is raised again here.
    return {static_cast<int>(y + (m <= 2)), m, d};
}

// The device's UTC offset at a UTC instant, in ticks.
std::int64_t LocalOffsetAtUtc(std::int64_t utcTicks)
{
    const std::time_t seconds = static_cast<std::time_t>((utcTicks - DateTime::UNIX_EPOCH_TICKS) / TimeSpan::TICKS_PER_SECOND);
    std::tm local{};
    // When the system cannot break the time down, the offset is taken as 0, which treats local
    // time as UTC.
    if (::localtime_r(&seconds, &local) == nullptr)
        return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TICKS_PER_SECOND;
}

// The offset that applies to a local wall time: look it up once, then again at the instant found.
std::int64_t LocalOffsetAtLocal(std::int64_t localTicks)
{
    // The first lookup reads the wall time as if it were UTC and can land on the wrong side of a
    // clock change. Where the offset goes from +1 to +2 hours at 01:00 UTC, wall time 01:30 first
    // finds +2; the second lookup, at 23:30 UTC the day before, finds the right +1.
    const std::int64_t guess = LocalOffsetAtUtc(localTicks);
    return LocalOffsetAtUtc(localTicks - guess);
}

// Lets a zone conversion near either end of the calendar saturate instead of making the DateTime
// constructor throw.
std::int64_t ClampTicks(std::int64_t ticks)
{
    return ticks < 0 ? 0 : ticks > DateTime::MAX_TICKS ? DateTime::MAX_TICKS : ticks;
}

// Consumes up to maxDigits digits from the front of text and leaves further ones for the caller.
// Digits are consumed even when there are too few, so a caller has to give up on false. Callers
// ask for at most four digits, which keeps value far from overflow.
bool ReadDigits(std::string_view& text, int minDigits, int maxDigits, int& value)
{
    value = 0;
    int n = 0;
    while (n < maxDigits && !text.empty() && text.front() >= '0' && text.front() <= '9') {
        value = value * 10 + (text.front() - '0');
        text.remove_prefix(1);
        ++n;
    }
    return n >= minDigits;
}

// Leaves text untouched when the character does not match, so callers can try alternatives one
// after another.
bool Take(std::string_view& text, char c)
{
    if (text.empty() || text.front() != c)
        return false;
    text.remove_prefix(1);
    return true;
}

bool ValidTime(int hour, int minute, int second)
{
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

// "HH:mm[:ss[.fffffff]]" into ticks of the day.
bool ReadTime(std::string_view& text, std::int64_t& ticks)
{
    int hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, 1, 2, hour) || !Take(text, ':') || !ReadDigits(text, 2, 2, minute))
        return false;
    std::int64_t fraction = 0;
    if (Take(text, ':')) {
        if (!ReadDigits(text, 2, 2, second))
            return false;
        if (Take(text, '.')) {
            int digits = 0;
            while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
                // Seven digits reach the resolution of one tick; later digits are consumed but
                // dropped without rounding.
                if (digits < 7)
                    fraction = fraction * 10 + (text.front() - '0');
                ++digits;
                text.remove_prefix(1);
            }
            if (digits == 0)
                return false;
            // Scales a short fraction up to ticks: ".5" reads as 5 and becomes 5,000,000, half a
            // second.
            for (int i = digits; i < 7; ++i)
                fraction *= 10;
        }
    }
    if (!ValidTime(hour, minute, second))
        return false;
    ticks = hour * TimeSpan::TICKS_PER_HOUR + minute * TimeSpan::TICKS_PER_MINUTE +
            second * TimeSpan::TICKS_PER_SECOND + fraction;
    return true;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind)
    : m_ticks(ticks)
    , m_kind(kind)
{
    if (ticks < 0 || ticks > MAX_TICKS)
        throw std::out_of_range("Ticks must be between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : m_kind(kind)
{
    // The month is checked before DaysInMonth runs, which would otherwise throw its own message
    // for a bad month.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        throw std::out_of_range("Year, Month, and Day parameters describe an un-representable DateTime.");
    if (!ValidTime(hour, minute, second) || millisecond < 0 || millisecond >= 1000)
        throw std::out_of_range("Hour, Minute, and Second parameters describe an un-representable DateTime.");
    m_ticks = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * TimeSpan::TICKS_PER_DAY +
              hour * TimeSpan::TICKS_PER_HOUR + minute * TimeSpan::TICKS_PER_MINUTE +
              second * TimeSpan::TICKS_PER_SECOND + millisecond * TimeSpan::TICKS_PER_MILLISECOND;
}

DateTime DateTime::UtcNow()
{
    std::timespec now{};
    std::timespec_get(&now, TIME_UTC);
    // A tick is 100 nanoseconds, so the division drops what is finer than a tick.
    const std::int64_t ticks = UNIX_EPOCH_TICKS + static_cast<std::int64_t>(now.tv_sec) * TimeSpan::TICKS_PER_SECOND +
                               now.tv_nsec / 100;
    return DateTime(ClampTicks(ticks), DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

// Century years are leap years only when divisible by 400: 2000 is one, 1900 is not.
bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month)
{
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Must come before the table lookup, which has no bounds check of its own.
    if (month < 1 || month > 12)
        throw std::out_of_range("Month must be between one and twelve.");
    return month == 2 && IsLeapYear(year) ? 29 : DAYS[month - 1];
}

// Year, Month and Day each repeat the whole calendar split; code that needs all three can call
// CivilFromDays once, as ToString does.
int DateTime::Year() const { return CivilFromDays(m_ticks / TimeSpan::TICKS_PER_DAY).m_year; }
int DateTime::Month() const { return static_cast<int>(CivilFromDays(m_ticks / TimeSpan::TICKS_PER_DAY).m_month); }
int DateTime::Day() const { return static_cast<int>(CivilFromDays(m_ticks / TimeSpan::TICKS_PER_DAY).m_day); }

// The + 1 makes day 0 a Monday in an enum whose Sunday is 0. For 1970-01-01, 719163 % 7 = 4, a
// Thursday.
DayOfWeek DateTime::GetDayOfWeek() const
{
    // 0001-01-01 was a Monday.
    return static_cast<DayOfWeek>((m_ticks / TimeSpan::TICKS_PER_DAY + 1) % 7);
}

int DateTime::DayOfYear() const
{
    // Counts from 1 January of the same year, then adds 1 because the first day is day 1: 29
    // February 2024 is 59 days in and gives 60.
    const std::int64_t days = m_ticks / TimeSpan::TICKS_PER_DAY;
    return static_cast<int>(days - DaysFromCivil(CivilFromDays(days).m_year, 1, 1)) + 1;
}

DateTime DateTime::Date() const { return DateTime(m_ticks - m_ticks % TimeSpan::TICKS_PER_DAY, m_kind); }

DateTime DateTime::ToUniversalTime() const
{
    // Without this return the offset would be subtracted from a time that is already UTC.
    if (m_kind == DateTimeKind::Utc)
        return *this;
    return DateTime(ClampTicks(m_ticks - LocalOffsetAtLocal(m_ticks)), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const
{
    if (m_kind == DateTimeKind::Local)
        return *this;
    // An unspecified time is read as UTC here but as local in ToUniversalTime, so the direction of
    // the call decides what it means.
    return DateTime(ClampTicks(m_ticks + LocalOffsetAtUtc(m_ticks)), DateTimeKind::Local);
}

DateTime DateTime::Add(TimeSpan span) const
{
    std::int64_t ticks;
    // The builtin catches 64-bit overflow before the range test looks at the sum. The kind is kept
    // and no zone is consulted, so adding hours to a local time moves the wall clock by exactly
    // that much.
    if (__builtin_add_overflow(m_ticks, span.Ticks(), &ticks) || ticks < 0 || ticks > MAX_TICKS)
        throw std::out_of_range("The added or subtracted value results in an un-representable DateTime.");
    return DateTime(ticks, m_kind);
}

std::int64_t DateTime::ToBinary() const
{
    if (m_kind == DateTimeKind::Local) {
        // The UTC value is not clamped, because the exact difference is needed to read the same
        // local time back. Local tick 0 at +2 hours gives -72,000,000,000, which is stored as that
        // much below TICKS_CEILING.
        std::int64_t ticks = m_ticks - LocalOffsetAtLocal(m_ticks);
        if (ticks < 0)
            ticks += TICKS_CEILING;
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | LOCAL_MASK);
    }
    // The enum values are the stored kind bits: Utc, 1, sets bit 62. Renumbering DateTimeKind
    // would change the meaning of words already written.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(m_ticks) |
                                     (static_cast<std::uint64_t>(m_kind) << 62));
}

DateTime DateTime::FromBinary(std::int64_t word)
{
    const auto bits = static_cast<std::uint64_t>(word);
    // The top bit alone selects the local branch, whatever bit 62 holds.
    if ((bits & LOCAL_MASK) != 0) {
        std::int64_t ticks = word & TICKS_MASK;
        // Local times near the start of the calendar were stored wrapped below the ceiling.
        if (ticks > TICKS_CEILING - TimeSpan::TICKS_PER_DAY)
            ticks -= TICKS_CEILING;
        // Clamping serves the offset lookup only; the sum uses the unclamped ticks, so a wrapped
        // negative value can return to a valid local time.
        const std::int64_t local = ticks + LocalOffsetAtUtc(ClampTicks(ticks));
        if (local < 0 || local > MAX_TICKS)
            throw std::invalid_argument("The binary data must result in a DateTime with ticks between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
        return DateTime(local, DateTimeKind::Local);
    }
    const std::int64_t ticks = word & TICKS_MASK;
    if (ticks > MAX_TICKS)
        throw std::invalid_argument("The binary data must result in a DateTime with ticks between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    // The top bit is clear here, so the shift yields 0 or 1, Unspecified or Utc.
    return DateTime(ticks, static_cast<DateTimeKind>(bits >> 62));
}

std::string DateTime::ToString() const
{
    const Civil civil = CivilFromDays(m_ticks / TimeSpan::TICKS_PER_DAY);
    char buffer[32];
    // The year never exceeds 9999, so the text has 19 characters and fits the buffer. Fractions of
    // a second are left out.
    const int n = std::snprintf(buffer, sizeof buffer, "%02u/%02u/%04d %02d:%02d:%02d", civil.m_month, civil.m_day,
                                civil.m_year, Hour(), Minute(), Second());
    return std::string(buffer, static_cast<std::size_t>(n));
}

std::string DateTime::ToRoundTripString() const
{
    const Civil civil = CivilFromDays(m_ticks / TimeSpan::TICKS_PER_DAY);
    char buffer[48];
    int n = std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d.%07lld", civil.m_year, civil.m_month,
                          civil.m_day, Hour(), Minute(), Second(),
                          static_cast<long long>(m_ticks % TimeSpan::TICKS_PER_SECOND));
    if (m_kind == DateTimeKind::Utc) {
        // Overwrites the terminating zero, which is harmless because the string is built from the
        // length n.
        buffer[n++] = 'Z';
    } else if (m_kind == DateTimeKind::Local) {
        const std::int64_t offset = LocalOffsetAtLocal(m_ticks) / TimeSpan::TICKS_PER_MINUTE;
        // The sign is printed on its own, so hours and minutes must both come from the magnitude:
        // -90 minutes gives "-01:30".
        const long long magnitude = offset < 0 ? -offset : offset;
        n += std::snprintf(buffer + n, sizeof buffer - n, "%c%02lld:%02lld", offset < 0 ? '-' : '+', magnitude / 60,
                           magnitude % 60);
    }
    return std::string(buffer, static_cast<std::size_t>(n));
}

std::optional<DateTime> DateTime::Parse(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);

    int year = 0, month = 0, day = 0;
    std::int64_t timeTicks = 0;
    bool iso = false;
    std::string_view rest = text;
    int first = 0;
    if (!ReadDigits(rest, 1, 4, first))
        return std::nullopt;
    // Exactly four digits followed by '-' select the ISO form; anything else has to be the slash
    // form, whose first number is the month.
    if (!rest.empty() && rest.front() == '-' && text.size() - rest.size() == 4) {
        iso = true;
        year = first;
        rest.remove_prefix(1);
        if (!ReadDigits(rest, 2, 2, month) || !Take(rest, '-') || !ReadDigits(rest, 2, 2, day))
            return std::nullopt;
        if (Take(rest, 'T') || Take(rest, ' ')) {
            if (!ReadTime(rest, timeTicks))
                return std::nullopt;
        }
    } else {
        month = first;
        // ReadDigits accepted up to four digits for the first number, so a month longer than two
        // is refused here.
        if (text.size() - rest.size() > 2 || !Take(rest, '/') || !ReadDigits(rest, 1, 2, day) || !Take(rest, '/') ||
            !ReadDigits(rest, 4, 4, year))
            return std::nullopt;
        if (Take(rest, ' ')) {
            while (Take(rest, ' ')) {
            }
            if (!ReadTime(rest, timeTicks))
                return std::nullopt;
        }
    }
    // DaysInMonth throws on a bad month, so the month test has to stand before it to keep Parse
    // free of exceptions.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return std::nullopt;
    const std::int64_t ticks = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) *
                                   TimeSpan::TICKS_PER_DAY + timeTicks;

    if (rest.empty())
        return DateTime(ticks);
    // Only ISO text may carry a zone; in "01/01/2020 10:00 PM" the rest " PM" ends here.
    if (!iso)
        return std::nullopt;
    std::int64_t offset = 0;
    // 'Z' leaves the offset at 0. The zone may follow a bare date too, which then means midnight
    // in that zone.
    if (Take(rest, 'Z')) {
    } else if (rest.front() == '+' || rest.front() == '-') {
        const bool negative = rest.front() == '-';
        rest.remove_prefix(1);
        int hours = 0, minutes = 0;
        if (!ReadDigits(rest, 2, 2, hours) || !Take(rest, ':') || !ReadDigits(rest, 2, 2, minutes) || hours > 14 ||
            minutes > 59)
            return std::nullopt;
        offset = (hours * 60 + minutes) * TimeSpan::TICKS_PER_MINUTE * (negative ? -1 : 1);
    } else {
        return std::nullopt;
    }
    if (!rest.empty())
        return std::nullopt;
    // An offset is local minus UTC, so it is subtracted: 09:00+02:00 is 07:00 UTC. A result off
    // the calendar is refused rather than clamped.
    const std::int64_t utc = ticks - offset;
    if (utc < 0 || utc > MAX_TICKS)
        return std::nullopt;
    return DateTime(utc, DateTimeKind::Utc).ToLocalTime();
}
