#pragma once

#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
}

/// Geometry of the power-play scenes.
class MathUtils
{
public:
    MathUtils() = default;

    /// The point of segment A-B closest to `point`, at `t` along it (0 at A, 1 at B; kept in
    /// that range when `clamp` is set). A segment whose ends coincide gives t = 0 and A.
    static void ClosestPointPointSegment(const engine::Vector3& point, const engine::Vector3& segmentA,
                                         const engine::Vector3& segmentB, bool clamp, float& t,
                                         engine::Vector3& outputPoint);

    /// The heading of the direction (x, z) in radians, from the forward axis towards x.
    static float GetAngle(float x, float y);

    /// Whether `vector` points to the object's left in the horizontal plane; a vector (or a
    /// right direction) too short to have a direction gives false.
    static bool IsVectorLeftOfFacing(const engine::SceneObject& object, const engine::Vector3& vector);

    /// `angle` wrapped into [0, 2 pi).
    static float NormaliseAngle(float angle);
};
