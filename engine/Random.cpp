/*
 * Keeps one process-wide state of four 32-bit words and turns its draws into integers, floats and
 * rotations. Each draw goes through Next, which advances that shared state, so the order of calls
 * across the program decides what a caller gets.
 */
#include "engine/Random.h"

#include <cmath>

#include "engine/math/Mathf.h"

#include <algorithm>
#include <random>

namespace engine {
namespace {

// Advances x through the reference, which is why two calls in a row on one seed give different
// words.
std::uint64_t SplitMix(std::uint64_t& x)
{
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

Random::State FromSeed(std::uint64_t seed)
{
    const std::uint64_t a = SplitMix(seed);
    const std::uint64_t b = SplitMix(seed);
    Random::State state = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
                           static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)};
    // Four zero words would map to themselves and every later draw would be 0.
    if ((state[0] | state[1] | state[2] | state[3]) == 0)
        state[3] = 1;
    return state;
}

Random::State& Current()
{
    // Runs once, at the first use of the state, even when that use is InitState, which then
    // overwrites the result.
    static Random::State state = [] {
        std::random_device device;
        return FromSeed((static_cast<std::uint64_t>(device()) << 32) | device());
    }();
    return state;
}

std::uint32_t Next()
{
    Random::State& s = Current();
    // Needs the oldest word, so it is taken before the shift below overwrites s[0].
    std::uint32_t t = s[0] ^ (s[0] << 11);
    s[0] = s[1];
    s[1] = s[2];
    s[2] = s[3];
    s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
    return s[3];
}

}  // namespace

// Sign extension gives negative seeds their own 64-bit values.
void Random::InitState(int seed) { Current() = FromSeed(static_cast<std::uint64_t>(static_cast<std::int64_t>(seed))); }

int Random::Range(int lo, int hiExclusive)
{
    // Returns without a draw, so an empty range leaves the sequence where it was.
    if (hiExclusive <= lo)
        return lo;
    // The subtraction is done in 64 bits because INT_MIN to INT_MAX overflows an int. For
    // Range(-3, 3) the span is 6, the remainder 0 to 5 and the result -3 to 2.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hiExclusive) - lo);
    return static_cast<int>(lo + static_cast<std::int64_t>(Next() % span));
}

float Random::Value()
{
    // 24 bits fill a float's mantissa exactly; dividing by 2^24 - 1 makes 1 reachable.
    return static_cast<float>(Next() >> 8) / 16777215.0f;
}

Quaternion Random::RotationUniform()
{
    // Three uniform draws make a uniformly distributed unit quaternion.
    const float u1 = Value();
    const float u2 = Value() * 2.0f * Mathf::PI;
    const float u3 = Value() * 2.0f * Mathf::PI;
    const float a = std::sqrt(1.0f - u1);
    const float b = std::sqrt(u1);
    Quaternion q{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)};
    return q.Normalized();
}

float Random::Range(float lo, float hiInclusive)
{
    const float t = Value();
    // Weighted this way both ends come out exactly; the clamp keeps rounding inside the range.
    const float value = lo * (1.0f - t) + hiInclusive * t;
    // std::clamp requires ordered bounds, hence min and max for swapped ends.
    return std::clamp(value, std::min(lo, hiInclusive), std::max(lo, hiInclusive));
}

Random::State Random::GetState() { return Current(); }

void Random::SetState(const State& state)
{
    if ((state[0] | state[1] | state[2] | state[3]) == 0)
        InitState(0);
    else
        Current() = state;
}

}  // namespace engine
