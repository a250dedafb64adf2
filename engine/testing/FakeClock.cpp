/*
 * Replaces the clock's sources with readers of one shared state, so a write to that state changes
 * what they return. Setting the wall time leaves the monotonic count alone.
 */
#include "engine/testing/FakeClock.h"

namespace engine::testing {

FakeClock::FakeClock(const CivilTime& utc, std::int32_t localOffsetSeconds)
{
    m_state->m_ticks = Clock::FromCivil(utc);
    m_state->m_monotonic = 1'000'000'000;
    // Both lambdas hold the shared_ptr by value instead of this, so the state lives as long as
    // either source does.
    Clock::SetWallSource([state = m_state] { return state->m_ticks; });
    Clock::SetMonotonicSource([state = m_state] { return state->m_monotonic; });
    Clock::SetLocalUtcOffsetOverride(localOffsetSeconds);
}

FakeClock::~FakeClock() { Clock::ResetSources(); }

void FakeClock::SetUtc(const CivilTime& utc) { m_state->m_ticks = Clock::FromCivil(utc); }
void FakeClock::SetUnixTicks(std::int64_t ticks) { m_state->m_ticks = ticks; }
void FakeClock::SetLocalUtcOffset(std::int32_t seconds) { Clock::SetLocalUtcOffsetOverride(seconds); }

void FakeClock::AdvanceMilliseconds(std::int64_t milliseconds)
{
    m_state->m_ticks += milliseconds * Clock::TICKS_PER_MILLISECOND;
    // The monotonic count is in nanoseconds: advancing by 16 milliseconds adds 16,000,000.
    m_state->m_monotonic += milliseconds * 1'000'000;
}

void FakeClock::AdvanceMonotonicNanoseconds(std::int64_t nanoseconds) { m_state->m_monotonic += nanoseconds; }

}  // namespace engine::testing
