/*
 * Converts a DateTime to and from its stored 64-bit word, and reads one from invariant or ISO
 * text. The word holds local times as UTC, so ToBinary takes the zone offset off and FromBinary
 * adds the offset in force when it reads. ParseInvariant passes a shrinking view through small
 * readers that each consume what they recognise, checks the fields, and applies a zone last. A bad
 * word raises ArgumentException, while bad text gives an empty optional.
 */
#include "core/types/DateTimeConversions.h"

#include "core/util/Exceptions.h"

namespace {

constexpr std::int64_t TICKS_MASK = 0x3FFF'FFFF'FFFF'FFFF;
// One above TICKS_MASK, that is 2^62. Negative UTC ticks are stored as their distance below it.
constexpr std::int64_t TICKS_CEILING = 0x4000'0000'0000'0000;
constexpr std::uint64_t LOCAL_MASK = 0x8000'0000'0000'0000;

// Keeps the instant used for an offset lookup within the calendar.
std::int64_t ClampTicks(std::int64_t ticks)
{
    return ticks < 0 ? 0 : ticks > DateTime::MAX_TICKS ? DateTime::MAX_TICKS : ticks;
}

// On false some digits may already be consumed, so callers abandon the parse instead of trying
// another reading.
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

// Consumes nothing on a mismatch, which is what makes chains such as 'T' or ' ' possible.
bool Take(std::string_view& text, char c)
{
    if (text.empty() || text.front() != c)
        return false;
    text.remove_prefix(1);
    return true;
}

// "H:mm[:ss[.fffffff]]" into ticks of the day.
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
            for (; !text.empty() && text.front() >= '0' && text.front() <= '9'; text.remove_prefix(1), ++digits)
                if (digits < 7)
                    fraction = fraction * 10 + (text.front() - '0');
            if (digits == 0)
                return false;
            // Pads to seven digits, so ".25" becomes 2,500,000 ticks.
            for (int i = digits; i < 7; ++i)
                fraction *= 10;
        }
    }
    // ReadDigits never yields a negative number, so the upper limits are enough.
    if (hour > 23 || minute > 59 || second > 59)
        return false;
    ticks = hour * DateTime::TICKS_PER_HOUR + minute * DateTime::TICKS_PER_MINUTE + second * DateTime::TICKS_PER_SECOND + fraction;
    return true;
}

}  // namespace

std::int64_t DateTimeConversions::ToBinary(const DateTime& value)
{
    if (value.Kind() == DateTimeKind::Local) {
        // Local midnight on 0001-01-01, two hours ahead of UTC, gives -72,000,000,000 here.
        std::int64_t ticks = value.Ticks() - value.LocalUtcOffsetTicks();
        // Local times near the start of the calendar wrap below the ceiling.
        if (ticks < 0)
            ticks += TICKS_CEILING;
        return static_cast<std::int64_t>(static_cast<std::uint64_t>(ticks) | LOCAL_MASK);
    }
    // The kind's numeric value goes straight into bits 62-63, so the enum's numbering is part of
    // the stored format.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(value.Ticks()) |
                                     (static_cast<std::uint64_t>(value.Kind()) << 62));
}

DateTime DateTimeConversions::FromBinary(std::int64_t word)
{
    const auto bits = static_cast<std::uint64_t>(word);
    const std::int64_t ticks = word & TICKS_MASK;
    if ((bits & LOCAL_MASK) != 0) {
        // Ticks less than one day below the ceiling are wrapped negatives. Valid dates end far
        // below that band, so the two cannot be confused.
        const std::int64_t utc = ticks > TICKS_CEILING - DateTime::TICKS_PER_DAY ? ticks - TICKS_CEILING : ticks;
        // The clamped value only finds the offset; adding it to the unclamped utc undoes the wrap
        // exactly.
        const std::int64_t local = utc + DateTime(ClampTicks(utc), DateTimeKind::Utc).LocalUtcOffsetTicks();
        if (local < 0 || local > DateTime::MAX_TICKS)
            throw ArgumentException("The binary data must result in a DateTime with ticks between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
        return DateTime(local, DateTimeKind::Local);
    }
    if (ticks > DateTime::MAX_TICKS)
        throw ArgumentException("The binary data must result in a DateTime with ticks between DateTime.MinValue.Ticks and DateTime.MaxValue.Ticks.");
    // With the top bit clear, only kinds 0 and 1 can come out of the shift.
    return DateTime(ticks, static_cast<DateTimeKind>(bits >> 62));
}

std::optional<DateTime> DateTimeConversions::ParseInvariant(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);

    int year = 0, month = 0, day = 0;
    std::int64_t timeTicks = 0;
    std::string_view rest = text;
    int first = 0;
    if (!ReadDigits(rest, 1, 4, first))
        return std::nullopt;
    // The length test has to run before the '-' is consumed, since it counts the characters read
    // so far: "2020-" passes with 4, "202-" does not.
    const bool iso = !rest.empty() && rest.front() == '-' && text.size() - rest.size() == 4;
    if (iso) {
        year = first;
        rest.remove_prefix(1);
        if (!ReadDigits(rest, 2, 2, month) || !Take(rest, '-') || !ReadDigits(rest, 2, 2, day))
            return std::nullopt;
        // Once a separator is taken, a time must follow. Without a separator the rest stays in
        // place for the zone check below.
        if ((Take(rest, 'T') || Take(rest, ' ')) && !ReadTime(rest, timeTicks))
            return std::nullopt;
    } else {
        month = first;
        // Refuses a three- or four-digit month that the shared first read let through.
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
    // Also covers dates with the right shape that do not exist, such as 02/30/2020; month is
    // tested before it is passed to DaysInMonth.
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month))
        return std::nullopt;
    const std::int64_t ticks = DateTime(year, month, day).Ticks() + timeTicks;
    if (rest.empty())
        return DateTime(ticks);
    // Text left after a slash date, such as " PM" or "Z", makes the whole input invalid.
    if (!iso)
        return std::nullopt;

    std::int64_t offset = 0;
    if (!Take(rest, 'Z')) {
        // rest is known not to be empty here, because the empty case has returned above, so
        // front() is valid.
        if (rest.front() != '+' && rest.front() != '-')
            return std::nullopt;
        const bool negative = rest.front() == '-';
        rest.remove_prefix(1);
        int hours = 0, minutes = 0;
        if (!ReadDigits(rest, 2, 2, hours) || !Take(rest, ':') || !ReadDigits(rest, 2, 2, minutes) || hours > 14 ||
            minutes > 59)
            return std::nullopt;
        // "-01:30" gives -90 minutes; subtracting it below moves the time 90 minutes later to
        // reach UTC.
        offset = (hours * 60 + minutes) * DateTime::TICKS_PER_MINUTE * (negative ? -1 : 1);
    }
    if (!rest.empty())
        return std::nullopt;
    const std::int64_t utc = ticks - offset;
    if (utc < 0 || utc > DateTime::MAX_TICKS)
        return std::nullopt;
    return DateTime(utc, DateTimeKind::Utc).ToLocalTime();
}
