/*
 * Reads wall time and monotonic time and converts between 100-ns ticks and calendar fields. A read
 * asks the injected source first and turns to the system clock when that source is empty; both
 * sources and the local offset override live in one shared state. Calendar conversion goes through
 * a day count that is rounded down, so times before 1970 work too. The stopwatch builds on the
 * monotonic read, so an injected source drives it as well.
 */
#include "engine/Clock.h"

#include <chrono>
#include <ctime>
#include <utility>

namespace engine {
namespace {

struct ClockState
{
    Clock::WallSource m_wall;
    Clock::MonotonicSource m_monotonic;
    std::optional<std::int32_t> m_localOffset;
};

ClockState& State()
{
    static ClockState state;
    return state;
}

// Whether a wall source is set, apart from the state: the coarse clock is read every frame, and
// without a source it needs neither the state's first-use check nor its line.
constinit bool s_wallSourceSet = false;

// Rounds down for a positive divisor, where plain division rounds towards zero: -1 by 10,000,000
// has quotient 0 and a non-zero remainder, so the result is -1. An exact -10,000,000 also gives
// -1, without the extra step.
std::int64_t FloorDiv(std::int64_t value, std::int64_t divisor)
{
    std::int64_t quotient = value / divisor;
    if (value % divisor != 0 && value < 0)
        --quotient;
    return quotient;
}

// Days since 1970-01-01 of a proleptic Gregorian date, counted in 400-year eras.
std::int64_t DaysFromCivil(std::int64_t year, unsigned month, unsigned day)
{
    // Years start in March here, which puts the leap day last; January and February count to the
    // year before. 1970-01-01 becomes year 1969, era 4, year of era 369, day of year 306 and day
    // of era 135080, and 4 * 146097 + 135080 - 719468 is 0.
    year -= month <= 2;
    const std::int64_t era = FloorDiv(year, 400);
    const unsigned yearOfEra = static_cast<unsigned>(year - era * 400);
    // The -3 converts to unsigned and the sum wraps, so March gives 0 and February gives 11.
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

// Inverse of DaysFromCivil on the same March-based years. Day 0 gives year of era 369, day of year
// 306 and month index 10, hence 1 January; the year then gains 1, so month must be set before it.
void CivilFromDays(std::int64_t days, int& year, int& month, int& day)
{
    days += 719468;
    const std::int64_t era = FloorDiv(days, 146097);
    const unsigned dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned monthIndex = (5 * dayOfYear + 2) / 153;
    day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    year = static_cast<int>(static_cast<std::int64_t>(yearOfEra) + era * 400 + (month <= 2));
}

std::int64_t SystemTicks()
{
    using namespace std::chrono;
    return duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(system_clock::now().time_since_epoch())
        .count();
}

std::int64_t SystemTicksCoarse()
{
#ifdef CLOCK_REALTIME_COARSE
    timespec now{};
    if (clock_gettime(CLOCK_REALTIME_COARSE, &now) == 0)
        return static_cast<std::int64_t>(now.tv_sec) * Clock::TICKS_PER_SECOND + now.tv_nsec / 100;
#endif
    // Reached where the platform has no coarse clock or reading it failed.
    return SystemTicks();
}

std::int64_t SystemMonotonic()
{
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

std::int64_t Clock::UtcNowTicks()
{
    const auto& source = State().m_wall;
    return source ? source() : SystemTicks();
}

std::int64_t Clock::UtcNowTicksCoarse()
{
    if (!s_wallSourceSet)
        return SystemTicksCoarse();
    const auto& source = State().m_wall;
    return source ? source() : SystemTicksCoarse();
}

std::int64_t Clock::UtcNowUnixMilliseconds() { return FloorDiv(UtcNowTicks(), TICKS_PER_MILLISECOND); }
std::int64_t Clock::UtcNowUnixSeconds() { return TicksToUnixSeconds(UtcNowTicks()); }
std::int64_t Clock::UtcNowFileTime() { return TicksToFileTime(UtcNowTicks()); }
CivilTime Clock::UtcNow() { return ToCivil(UtcNowTicks()); }

std::int32_t Clock::LocalUtcOffsetSeconds()
{
    if (State().m_localOffset)
        return *State().m_localOffset;
    // Follows an injected wall source too, so daylight saving is that of the injected instant, not
    // of today.
    const std::time_t now = static_cast<std::time_t>(UtcNowUnixSeconds());
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr)
        return 0;
    return static_cast<std::int32_t>(local.tm_gmtoff);
}

CivilTime Clock::LocalNow()
{
    return ToCivil(UtcNowTicks() + static_cast<std::int64_t>(LocalUtcOffsetSeconds()) * TICKS_PER_SECOND);
}

std::int64_t Clock::TicksToUnixSeconds(std::int64_t unixTicks) { return FloorDiv(unixTicks, TICKS_PER_SECOND); }

CivilTime Clock::ToCivil(std::int64_t unixTicks)
{
    constexpr std::int64_t TICKS_PER_DAY = 86'400 * TICKS_PER_SECOND;
    const std::int64_t days = FloorDiv(unixTicks, TICKS_PER_DAY);
    // Zero or more because days was rounded down: -10,000 ticks give day -1 and 863,999,990,000
    // ticks, which is 23:59:59.999.
    const std::int64_t inDay = unixTicks - days * TICKS_PER_DAY;
    CivilTime time;
    CivilFromDays(days, time.m_year, time.m_month, time.m_day);
    const std::int64_t milliseconds = inDay / TICKS_PER_MILLISECOND;
    time.m_hour = static_cast<int>(milliseconds / 3'600'000);
    time.m_minute = static_cast<int>(milliseconds / 60'000 % 60);
    time.m_second = static_cast<int>(milliseconds / 1'000 % 60);
    time.m_millisecond = static_cast<int>(milliseconds % 1'000);
    return time;
}

std::int64_t Clock::FromCivil(const CivilTime& time)
{
    const std::int64_t monthIndex = static_cast<std::int64_t>(time.m_month) - 1;
    // Month 13 has index 12, so the year gains 1 and the month becomes 1; month 0 has index -1 and
    // becomes December of the year before.
    const std::int64_t year = time.m_year + FloorDiv(monthIndex, 12);
    const unsigned month = static_cast<unsigned>(monthIndex - FloorDiv(monthIndex, 12) * 12 + 1);
    const std::int64_t days = DaysFromCivil(year, month, 1) + time.m_day - 1;
    const std::int64_t milliseconds = static_cast<std::int64_t>(time.m_hour) * 3'600'000 +
                                      static_cast<std::int64_t>(time.m_minute) * 60'000 +
                                      static_cast<std::int64_t>(time.m_second) * 1'000 + time.m_millisecond;
    return (days * 86'400'000 + milliseconds) * TICKS_PER_MILLISECOND;
}

void Clock::SetWallSource(WallSource source)
{
    State().m_wall = std::move(source);
    // Has to change together with m_wall: while this is false, the coarse read ignores the source.
    // An empty source clears it.
    s_wallSourceSet = static_cast<bool>(State().m_wall);
}
void Clock::SetLocalUtcOffsetOverride(std::optional<std::int32_t> seconds) { State().m_localOffset = seconds; }

std::int64_t Clock::MonotonicNanoseconds()
{
    const auto& source = State().m_monotonic;
    return source ? source() : SystemMonotonic();
}

void Clock::SetMonotonicSource(MonotonicSource source) { State().m_monotonic = std::move(source); }

void Clock::ResetSources()
{
    State() = ClockState{};
    s_wallSourceSet = false;
}

void Stopwatch::Start()
{
    // A second start must not move m_startedAt, or the time run so far would be lost.
    if (m_running)
        return;
    m_running = true;
    m_startedAt = Clock::MonotonicNanoseconds();
}

void Stopwatch::Stop()
{
    if (!m_running)
        return;
    m_accumulated += Clock::MonotonicNanoseconds() - m_startedAt;
    m_running = false;
}

void Stopwatch::Reset()
{
    m_running = false;
    m_accumulated = 0;
}

void Stopwatch::Restart()
{
    m_accumulated = 0;
    m_running = true;
    m_startedAt = Clock::MonotonicNanoseconds();
}

std::int64_t Stopwatch::ElapsedNanoseconds() const
{
    return m_accumulated + (m_running ? Clock::MonotonicNanoseconds() - m_startedAt : 0);
}

}  // namespace engine
