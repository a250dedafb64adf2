#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

/// An axis-aligned box from its centre and half-size. `==` compares both approximately.
struct Bounds
{
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    /// `size` is the full size; extents are half of it.
    Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    void SetSize(const Vector3& value) { extents = value * 0.5f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& min, const Vector3& max)
    {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    /// Grows the box just enough to hold the point.
    void Encapsulate(const Vector3& point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
    void Encapsulate(const Bounds& other)
    {
        Encapsulate(other.center - other.extents);
        Encapsulate(other.center + other.extents);
    }
    /// Grows the size by amount along every axis.
    void Expand(float amount)
    {
        amount *= 0.5f;
        extents += Vector3{amount, amount, amount};
    }
    void Expand(const Vector3& amount) { extents += amount * 0.5f; }

    /// Points on the surface count as inside.
    bool Contains(const Vector3& point) const
    {
        const Vector3 lo = min();
        const Vector3 hi = max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z && point.z <= hi.z;
    }
    /// Touching boxes intersect.
    bool Intersects(const Bounds& other) const
    {
        const Vector3 lo = min(), hi = max(), olo = other.min(), ohi = other.max();
        return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
    }
    Vector3 ClosestPoint(const Vector3& point) const { return Vector3::Max(min(), Vector3::Min(max(), point)); }

    bool IntersectRay(const Ray& ray) const
    {
        float distance = 0.0f;
        return IntersectRay(ray, distance);
    }
    /// True when the ray meets the box ahead of its origin (or starts inside). `distance` gets the
    /// distance along the ray to the entry point: negative when the origin is inside.
    bool IntersectRay(const Ray& ray, float& distance) const
    {
        float tMin = Mathf::NegativeInfinity;
        float tMax = Mathf::Infinity;
        const Vector3 lo = min();
        const Vector3 hi = max();
        for (int axis = 0; axis < 3; ++axis)
        {
            const float o = ray.origin[axis];
            const float d = ray.direction[axis];
            if (d == 0.0f)
            {
                // Parallel to this slab: inside it or never.
                if (o < lo[axis] || o > hi[axis])
                {
                    distance = 0.0f;
                    return false;
                }
                continue;
            }
            float t0 = (lo[axis] - o) / d;
            float t1 = (hi[axis] - o) / d;
            if (t0 > t1)
            {
                const float swap = t0;
                t0 = t1;
                t1 = swap;
            }
            tMin = Mathf::Max(tMin, t0);
            tMax = Mathf::Min(tMax, t1);
        }
        if (tMax < tMin || tMax < 0.0f)
        {
            distance = 0.0f;
            return false;
        }
        distance = tMin;
        return true;
    }

    friend bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
};

}  // namespace engine
