/*
 * Builds, adds, subtracts, negates, formats and parses durations held as one signed 64-bit count
 * of ticks. Results that could leave that range are computed in 128 bits, with overflow-checking
 * builtins, or tested as a double before the cast. Construction and arithmetic throw
 * std::overflow_error when the result does not fit, whereas Parse returns an empty optional for
 * bad or oversized text. ToString and Parse share the same constant form, and both work on an
 * unsigned size and treat the sign separately.
 */
#include "core/types/TimeSpan.h"

#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace {

constexpr const char* OVERFLOW_MESSAGE = "TimeSpan overflowed because the duration is too long.";

TimeSpan FromUnits(double value, std::int64_t ticksPerUnit)
{
    if (std::isnan(value))
        throw std::overflow_error("TimeSpan does not accept floating point Not-a-Number values.");
    // The range has to be tested on the double, because casting an out-of-range double to an
    // integer is undefined. Infinities fail the test as well. The cast cuts toward zero; 1.5
    // seconds gives 15,000,000 ticks.
    const double ticks = value * static_cast<double>(ticksPerUnit);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (!(ticks < 9223372036854775808.0 && ticks >= -9223372036854775808.0))
        throw std::overflow_error(OVERFLOW_MESSAGE);
    return TimeSpan(static_cast<std::int64_t>(ticks));
}

// Consumes leading digits from text, so the caller continues at the first character after the
// number. The digit count lets Parse tell .5 from .05. After a failure text may be partly
// consumed, and callers give up.
bool ReadNumber(std::string_view& text, std::int64_t& value, int& digits)
{
    value = 0;
    digits = 0;
    while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
        // Leaves room for one more digit of up to 9, so the next step cannot overflow.
        if (value > (INT64_MAX - 9) / 10)
            return false;
        value = value * 10 + (text.front() - '0');
        ++digits;
        text.remove_prefix(1);
    }
    return digits > 0;
}

}  // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : TimeSpan(0, hours, minutes, seconds, 0)
{
}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
{
    // Summed in milliseconds, which cannot overflow from int inputs in 128 bits.
    const __int128 ms = (static_cast<__int128>(days) * 86400 + static_cast<__int128>(hours) * 3600 +
                         static_cast<__int128>(minutes) * 60 + seconds) * 1000 + milliseconds;
    const __int128 ticks = ms * TICKS_PER_MILLISECOND;
    if (ticks > INT64_MAX || ticks < INT64_MIN)
        throw std::overflow_error(OVERFLOW_MESSAGE);
    m_ticks = static_cast<std::int64_t>(ticks);
}

TimeSpan TimeSpan::FromDays(double value) { return FromUnits(value, TICKS_PER_DAY); }
TimeSpan TimeSpan::FromSeconds(double value) { return FromUnits(value, TICKS_PER_SECOND); }

TimeSpan TimeSpan::operator+(TimeSpan other) const
{
    std::int64_t result;
    // Signed overflow is undefined, so the builtin reports it instead of leaving it to be tested
    // afterwards.
    if (__builtin_add_overflow(m_ticks, other.m_ticks, &result))
        throw std::overflow_error(OVERFLOW_MESSAGE);
    return TimeSpan(result);
}

TimeSpan TimeSpan::operator-(TimeSpan other) const
{
    std::int64_t result;
    if (__builtin_sub_overflow(m_ticks, other.m_ticks, &result))
        throw std::overflow_error(OVERFLOW_MESSAGE);
    return TimeSpan(result);
}

TimeSpan TimeSpan::operator-() const
{
    // The minimum, -2^63, has no positive counterpart in 64 bits. Duration relies on this operator
    // and throws for it too.
    if (m_ticks == INT64_MIN)
        throw std::overflow_error("Negating the minimum value of a twos complement number is invalid.");
    return TimeSpan(-m_ticks);
}

std::string TimeSpan::ToString() const
{
    // Work on the magnitude in unsigned arithmetic so that the minimum value has one too.
    const bool negative = m_ticks < 0;
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(m_ticks) : static_cast<std::uint64_t>(m_ticks);
    const std::uint64_t days = magnitude / TICKS_PER_DAY;
    const std::uint64_t rest = magnitude % TICKS_PER_DAY;
    const unsigned hours = static_cast<unsigned>(rest / TICKS_PER_HOUR);
    const unsigned minutes = static_cast<unsigned>(rest / TICKS_PER_MINUTE % 60);
    const unsigned seconds = static_cast<unsigned>(rest / TICKS_PER_SECOND % 60);
    const unsigned fraction = static_cast<unsigned>(rest % TICKS_PER_SECOND);
    char buffer[64];
    int n = 0;
    if (negative)
        buffer[n++] = '-';
    // Days and fraction appear only when nonzero, so one second prints as 00:00:01.
    if (days > 0)
        n += std::snprintf(buffer + n, sizeof buffer - n, "%llu.", static_cast<unsigned long long>(days));
    n += std::snprintf(buffer + n, sizeof buffer - n, "%02u:%02u:%02u", hours, minutes, seconds);
    // Seven digits match the tick size, so the leading zeros matter: a single tick prints as
    // .0000001.
    if (fraction > 0)
        n += std::snprintf(buffer + n, sizeof buffer - n, ".%07u", fraction);
    return std::string(buffer, static_cast<std::size_t>(n));
}

std::optional<TimeSpan> TimeSpan::Parse(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    // What the first number means depends on the character after it: a point makes it days, a
    // colon makes it hours.
    std::int64_t first = 0;
    int digits = 0;
    if (!ReadNumber(text, first, digits))
        return std::nullopt;
    std::int64_t days = 0;
    std::int64_t hours = first;
    if (!text.empty() && text.front() == '.') {
        text.remove_prefix(1);
        days = first;
        if (!ReadNumber(text, hours, digits))
            return std::nullopt;
    }
    if (text.empty()) {
        if (days != 0)
            return std::nullopt;
        // A bare number counts days.
        days = hours;
        hours = 0;
        // The count can be close to INT64_MAX, so the product needs 128 bits before it is
        // compared.
        const __int128 ticks = static_cast<__int128>(days) * TICKS_PER_DAY;
        if (ticks > INT64_MAX)
            return std::nullopt;
        return TimeSpan(negative ? -static_cast<std::int64_t>(ticks) : static_cast<std::int64_t>(ticks));
    }
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;
    std::int64_t fraction = 0;
    if (text.front() != ':')
        return std::nullopt;
    text.remove_prefix(1);
    if (!ReadNumber(text, minutes, digits))
        return std::nullopt;
    if (!text.empty() && text.front() == ':') {
        text.remove_prefix(1);
        if (!ReadNumber(text, seconds, digits))
            return std::nullopt;
        if (!text.empty() && text.front() == '.') {
            text.remove_prefix(1);
            // An eighth digit would be finer than a tick and is refused, not rounded.
            if (!ReadNumber(text, fraction, digits) || digits > 7)
                return std::nullopt;
            // Scales the fraction to ticks: 5 with one digit becomes 5,000,000, and 05 becomes
            // 500,000.
            for (int i = digits; i < 7; ++i)
                fraction *= 10;
        }
    }
    // Leftover text is refused along with parts outside clock range. This must come before the sum
    // below, whose hour, minute and second products are computed in 64 bits.
    if (!text.empty() || hours > 23 || minutes > 59 || seconds > 59)
        return std::nullopt;
    const __int128 ticks = static_cast<__int128>(days) * TICKS_PER_DAY + hours * TICKS_PER_HOUR +
                           minutes * TICKS_PER_MINUTE + seconds * TICKS_PER_SECOND + fraction;
    // The size must fit before the sign is applied, so the lowest value accepted is -INT64_MAX
    // ticks.
    if (ticks > INT64_MAX)
        return std::nullopt;
    const auto value = static_cast<std::int64_t>(ticks);
    return TimeSpan(negative ? -value : value);
}
