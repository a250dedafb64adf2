#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

/// A calendar date and time of day, Gregorian, with milliseconds.
struct CivilTime
{
    int m_year = 1970;
    int m_month = 1;  // 1..12
    int m_day = 1;    // 1..31
    int m_hour = 0;
    int m_minute = 0;
    int m_second = 0;
    int m_millisecond = 0;

    friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

/// The wall clock and the monotonic clock. Both read injectable sources so tests can set the
/// time; a source stays in use until it is replaced or reset.
class Clock
{
public:
    /// 100-ns ticks since 1970-01-01 00:00 UTC.
    using WallSource = std::function<std::int64_t()>;
    /// Nanoseconds from an arbitrary start; never goes back.
    using MonotonicSource = std::function<std::int64_t()>;

    static constexpr std::int64_t TICKS_PER_MILLISECOND = 10'000;
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    /// 100-ns ticks from 1601-01-01 (the file-time epoch) to 1970-01-01.
    static constexpr std::int64_t FILE_TIME_UNIX_EPOCH = 116'444'736'000'000'000;

    static std::int64_t UtcNowTicks();
    /// As UtcNowTicks, from the system's coarse clock: up to a few milliseconds behind, at a fifth
    /// of the cost, for whole-second game time that is read every frame. A wall source set for
    /// tests is read as it is.
    static std::int64_t UtcNowTicksCoarse();
    /// Whole seconds of UtcNowTicksCoarse, rounded down.
    static std::int64_t UtcNowUnixSecondsCoarse() { return TicksToUnixSeconds(UtcNowTicksCoarse()); }
    static std::int64_t UtcNowUnixMilliseconds();
    /// Whole seconds since 1970 UTC, rounded down.
    static std::int64_t UtcNowUnixSeconds();
    /// 100-ns intervals since 1601-01-01 00:00 UTC.
    static std::int64_t UtcNowFileTime();
    static CivilTime UtcNow();
    static CivilTime LocalNow();
    /// Offset of local time from UTC at this instant, in seconds (daylight saving included).
    static std::int32_t LocalUtcOffsetSeconds();

    static CivilTime ToCivil(std::int64_t unixTicks);
    /// Out-of-range fields are carried over as a calendar does (month 13 is January next year).
    static std::int64_t FromCivil(const CivilTime& time);
    static std::int64_t TicksToUnixSeconds(std::int64_t unixTicks);
    static std::int64_t TicksToFileTime(std::int64_t unixTicks) { return unixTicks + FILE_TIME_UNIX_EPOCH; }
    static std::int64_t FileTimeToTicks(std::int64_t fileTime) { return fileTime - FILE_TIME_UNIX_EPOCH; }

    static void SetWallSource(WallSource source);
    /// Empty restores the system's zone.
    static void SetLocalUtcOffsetOverride(std::optional<std::int32_t> seconds);
    static std::int64_t MonotonicNanoseconds();
    static void SetMonotonicSource(MonotonicSource source);
    /// Back to the system clocks and zone.
    static void ResetSources();
};

/// A monotonic stopwatch, like the one frame-time budgets measure with.
class Stopwatch
{
public:
    void Start();
    void Stop();
    /// Stopped, at zero.
    void Reset();
    /// Running, from zero.
    void Restart();
    bool IsRunning() const { return m_running; }
    std::int64_t ElapsedNanoseconds() const;
    /// Whole milliseconds.
    std::int64_t ElapsedMilliseconds() const { return ElapsedNanoseconds() / 1'000'000; }

private:
    bool m_running = false;
    std::int64_t m_startedAt = 0;
    std::int64_t m_accumulated = 0;
};

}  // namespace engine
