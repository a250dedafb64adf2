#pragma once

#include "engine/math/Vector3.h"

/// The court's lines as the match scores shots and places plays: the three-point arc around the
/// attacked rim and the two paints. The opponent attacks the other way (z mirrored).
struct CourtZones
{
    static constexpr float THREE_POINT_DISTANCE = 7.24f;
    static constexpr float PAINT_HALF_WIDTH = 2.5f;
    static constexpr float PAINT_DEPTH = 8.0f;

    /// 3 from the arc around `rim` outwards, else 2.
    static int GetGoalValue(const engine::Vector3& shotPos, bool isPlayer, const engine::Vector3& rim);
    static bool IsInOffensivePaint(const engine::Vector3& pos, bool isPlayer);
};
