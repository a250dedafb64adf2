/*
 * Scores a shot by distance and tests the paint, mirroring z for the opponent.
 */
#include "powerplay/court/CourtZones.h"

#include <cmath>

int CourtZones::GetGoalValue(const engine::Vector3& shotPos, bool isPlayer, const engine::Vector3& rim)
{
    const float z = isPlayer ? shotPos.z : -shotPos.z;
    const float dx = rim.x - shotPos.x;
    // Level with or beyond the rim only sideways distance counts, so dx 7.3 there scores 3.
    const float distance = z >= rim.z ? std::fabs(dx) : std::sqrt(dx * dx + (rim.z - z) * (rim.z - z));
    return distance >= THREE_POINT_DISTANCE ? 3 : 2;
}

bool CourtZones::IsInOffensivePaint(const engine::Vector3& pos, bool isPlayer)
{
    if (std::fabs(pos.x) > PAINT_HALF_WIDTH)
        return false;
    return isPlayer ? pos.z > PAINT_DEPTH : pos.z < -PAINT_DEPTH;
}
