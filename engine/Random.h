#pragma once

#include <array>
#include <cstdint>

#include "engine/math/Quaternion.h"

namespace engine {

/// The game's shared pseudo-random generator (xorshift128). Deterministic for a seed, so a
/// seeded run replays; until seeded it starts from an unpredictable state.
class Random
{
public:
    using State = std::array<std::uint32_t, 4>;

    static void InitState(int seed);
    /// In [lo, hiExclusive); lo when the range is empty (hiExclusive <= lo).
    static int Range(int lo, int hiExclusive);
    /// In [lo, hiInclusive], both ends reachable. With lo > hi the ends swap roles.
    static float Range(float lo, float hiInclusive);
    /// In [0, 1], both ends reachable.
    static float Value();
    /// A rotation drawn evenly over all orientations.
    static Quaternion RotationUniform();

    /// Saving and restoring the state replays the same draws.
    static State GetState();
    /// An all-zero state cannot advance and is replaced as by InitState(0).
    static void SetState(const State& state);
};

}  // namespace engine
