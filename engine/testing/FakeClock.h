#pragma once

#include <cstdint>
#include <memory>

#include "engine/Clock.h"

namespace engine::testing {

/// Takes over the wall and monotonic clocks while it lives; both stand still until moved.
class FakeClock
{
public:
    explicit FakeClock(const CivilTime& utc = CivilTime{2024, 3, 15, 12, 0, 0, 0}, std::int32_t localOffsetSeconds = 0);
    ~FakeClock();
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    void SetUtc(const CivilTime& utc);
    void SetUnixTicks(std::int64_t ticks);
    void SetLocalUtcOffset(std::int32_t seconds);
    /// Moves both clocks forward.
    void AdvanceMilliseconds(std::int64_t milliseconds);
    /// Moves only the monotonic clock, as frame work does between two reads.
    void AdvanceMonotonicNanoseconds(std::int64_t nanoseconds);

    std::int64_t UnixTicks() const { return m_state->m_ticks; }

private:
    struct State
    {
        std::int64_t m_ticks = 0;
        std::int64_t m_monotonic = 0;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

}  // namespace engine::testing
