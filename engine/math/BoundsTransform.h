#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"

namespace engine {

/// The axis-aligned box around `local`'s eight corners carried by `toWorld`.
inline Bounds TransformBounds(const Matrix4x4& toWorld, const Bounds& local)
{
    const Vector3 lo = local.min();
    const Vector3 hi = local.max();
    Bounds world(toWorld.MultiplyPoint3x4(lo), Vector3::Zero());
    for (int corner = 1; corner < 8; ++corner)
        world.Encapsulate(toWorld.MultiplyPoint3x4(
            {(corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z}));
    return world;
}

}  // namespace engine
