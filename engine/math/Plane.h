#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

/// The plane of points p with Dot(normal, p) + distance = 0; the normal is unit length.
struct Plane
{
    Vector3 normal;
    float distance = 0.0f;

    Plane() = default;
    Plane(const Vector3& inNormal, const Vector3& inPoint)
        : normal(inNormal.Normalized()), distance(-Vector3::Dot(normal, inPoint))
    {
    }
    Plane(const Vector3& inNormal, float d) : normal(inNormal.Normalized()), distance(d) {}
    /// Through three points, the normal following their winding (a, b, c clockwise seen from its side).
    Plane(const Vector3& a, const Vector3& b, const Vector3& c)
        : normal(Vector3::Cross(b - a, c - a).Normalized()), distance(-Vector3::Dot(normal, a))
    {
    }

    /// Signed: positive on the side the normal points to.
    float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }
    bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    Vector3 ClosestPointOnPlane(const Vector3& point) const { return point - normal * GetDistanceToPoint(point); }
    Plane Flipped() const { return Plane{-normal, -distance}; }

    /// Hit when the ray is not parallel to the plane and the hit lies ahead of its origin. `enter`
    /// gets the distance along the ray even when that is behind it, and 0 for a parallel ray.
    bool Raycast(const Ray& ray, float& enter) const
    {
        const float vdot = Vector3::Dot(ray.direction, normal);
        const float ndot = -Vector3::Dot(ray.origin, normal) - distance;
        if (Mathf::Approximately(vdot, 0.0f))
        {
            enter = 0.0f;
            return false;
        }
        enter = ndot / vdot;
        return enter > 0.0f;
    }
};

}  // namespace engine
