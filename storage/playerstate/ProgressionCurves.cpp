#include "storage/playerstate/ProgressionCurves.h"

#include <cmath>
#include <limits>

namespace {

// A float to int conversion that saturates instead of being undefined out of range; NaN gives 0.
std::int32_t SaturatingToInt(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0f)
        return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// The engine's float power goes through double and back.
float PowF(float base, float exponent)
{
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

}  // namespace

std::int32_t ProgressionCurves::GetTotalFameRequiredForLevel(std::int32_t level)
{
    const float ratio = static_cast<float>(level) / 149.0f;
    const float total = PowF(ratio, 2.5f) * 1700000.0f;
    return SaturatingToInt(total);
}

std::int32_t ProgressionCurves::GetRequiredFameForNextLevel(std::int32_t nextLevel)
{
    if (nextLevel == 0)
        return 0;
    const std::int32_t previous = static_cast<std::int32_t>(static_cast<std::uint32_t>(nextLevel) - 1u);
    // Wraps like the original's unchecked arithmetic rather than overflowing.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(GetTotalFameRequiredForLevel(nextLevel)) -
                                     static_cast<std::uint32_t>(GetTotalFameRequiredForLevel(previous)));
}

std::int32_t ProgressionCurves::ComputeFibonacciForNthTerm(std::int32_t n)
{
    if (n == 0)
        return 0;
    const std::int32_t next = static_cast<std::int32_t>(static_cast<std::uint32_t>(n) + 1u);
    const float exponent = static_cast<float>(next);
    const float term = PowF(1.618034f, exponent) * 0.4472136f;
    // nearbyint rounds half to even in the default rounding mode.
    return SaturatingToInt(std::nearbyint(term));
}

std::int32_t ProgressionCurves::GetRingLevel(std::int32_t numRings)
{
    if (numRings <= 0)
        return -1;
    if (numRings < 3)
        return 0;
    if (numRings < 6)
        return 1;
    if (numRings < 12)
        return 2;
    if (numRings < 25)
        return 3;
    return 4;
}
