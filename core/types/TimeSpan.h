#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// A signed duration in 100-nanosecond ticks.
class TimeSpan
{
public:
    static constexpr std::int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr std::int64_t TICKS_PER_MINUTE = 60 * TICKS_PER_SECOND;
    static constexpr std::int64_t TICKS_PER_HOUR = 60 * TICKS_PER_MINUTE;
    static constexpr std::int64_t TICKS_PER_DAY = 24 * TICKS_PER_HOUR;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks)
        : m_ticks(ticks)
    {
    }
    /// Throws std::overflow_error when the total does not fit.
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }

    /// Whole ticks, truncated toward zero; throw std::overflow_error out of range or for NaN.
    static TimeSpan FromDays(double value);
    static TimeSpan FromSeconds(double value);

    constexpr std::int64_t Ticks() const { return m_ticks; }
    constexpr int Days() const { return static_cast<int>(m_ticks / TICKS_PER_DAY); }
    constexpr int Hours() const { return static_cast<int>(m_ticks / TICKS_PER_HOUR % 24); }
    constexpr int Minutes() const { return static_cast<int>(m_ticks / TICKS_PER_MINUTE % 60); }
    constexpr int Seconds() const { return static_cast<int>(m_ticks / TICKS_PER_SECOND % 60); }
    constexpr int Milliseconds() const { return static_cast<int>(m_ticks / TICKS_PER_MILLISECOND % 1000); }
    double TotalSeconds() const { return static_cast<double>(m_ticks) / TICKS_PER_SECOND; }

    /// Throw std::overflow_error when the result does not fit.
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator-() const;
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    TimeSpan Duration() const { return m_ticks < 0 ? -*this : *this; }

    constexpr auto operator<=>(const TimeSpan&) const = default;

    /// Invariant constant form: [-][d.]hh:mm:ss[.fffffff], e.g. "1.02:03:04.5000000".
    std::string ToString() const;
    /// Reads the constant form (days, fraction and sign optional; "hh:mm" alone as well).
    static std::optional<TimeSpan> Parse(std::string_view text);

private:
    std::int64_t m_ticks = 0;
};
