#pragma once

#include <cstdint>

/// The progression curves the player state and the screens share. Pure; any thread.
class ProgressionCurves
{
public:
    static constexpr std::int32_t MAX_FAME_LEVEL = 149;

    /// The cumulative fame curve: trunc(1,700,000 x (level / 149)^2.5) in single precision,
    /// saturating instead of overflowing (level 149 needs 1,700,000).
    static std::int32_t GetTotalFameRequiredForLevel(std::int32_t level);
    /// Fame needed to go from level `nextLevel` - 1 to `nextLevel`: 0 for level 0, otherwise the
    /// difference of the cumulative curve trunc(1,700,000 x (level / 149)^2.5) at the two levels,
    /// each truncated first, in single precision (levels 1, 2, 3 need 6, 29, 62).
    static std::int32_t GetRequiredFameForNextLevel(std::int32_t nextLevel);

    /// 0 for n = 0; otherwise 1.618034^(n + 1) x 0.4472136 in single precision, rounded half to
    /// even: the Fibonacci number F(n + 1), so 1, 2, 3, 5, 8, 13, ... for n = 1, 2, 3, ...
    static std::int32_t ComputeFibonacciForNthTerm(std::int32_t n);

    /// The look of a ring count: -1 for none, then 0 from 1, 1 from 3, 2 from 6, 3 from 12 and
    /// 4 from 25 rings.
    static std::int32_t GetRingLevel(std::int32_t numRings);
};
