/*
 * Componentwise float arithmetic on four components, with lengths, interpolation and projection
 * built on top. The binary operators and the static functions return new values, while the
 * compound operators and the member forms of Normalize, Scale and Set compute a fresh value and
 * assign it over *this. Lengths all go through SqrMagnitude, so w counts as much as the other
 * three in Magnitude, Normalize, Distance and ==. Conversions to and from the 2D and 3D vectors
 * are implicit; those involving glm must be written out.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

#include <stdexcept>

#include <glm/vec4.hpp>

namespace engine {

/// A 4D vector. `==` is approximate: squared distance below 1e-10.
struct Vector4
{
    // Length up to which Normalize gives no direction. == does not read it but has a squared
    // constant of its own, so changing one leaves the other as it was.
    static constexpr float kEpsilon = 0.00001f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // w keeps its default of 0 here, not the 1 that a homogeneous point would need.
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vector4(float x_, float y_) : x(x_), y(y_) {}
    /// Widening sets the missing components to 0; narrowing drops them. All implicit.
    constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z) {}
    constexpr Vector4(const Vector2& v) : x(v.x), y(v.y) {}
    constexpr operator Vector3() const { return {x, y, z}; }
    constexpr operator Vector2() const { return {x, y}; }
    explicit Vector4(const glm::vec4& v) : x(v.x), y(v.y), z(v.z), w(v.w) {}
    glm::vec4 ToGlm() const { return {x, y, z, w}; }

    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Vector4 NegativeInfinity()
    {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    }

    // Returns a reference into this vector, so v[3] = 1 writes w. An index outside 0 to 3 throws
    // and touches no memory.
    float& operator[](int index)
    {
        switch (index)
        {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        case 3: return w;
        default: throw std::out_of_range("Invalid Vector4 index!");
        }
    }
    // Reuses the switch above; nothing is written through the cast, as the float is copied out on
    // return.
    float operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

    float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return Mathf::Sqrt(SqrMagnitude()); }
    /// The zero vector when the length is 1e-5 or less.
    Vector4 Normalized() const { return Normalize(*this); }
    // The argument selects the static overload, so this does not call itself.
    void Normalize() { *this = Normalize(*this); }
    void Set(float newX, float newY, float newZ, float newW) { *this = Vector4{newX, newY, newZ, newW}; }
    void Scale(const Vector4& scale) { *this = Scale(*this, scale); }

    friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b)
    {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b)
    {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
    friend constexpr Vector4 operator*(const Vector4& a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    friend constexpr Vector4 operator*(float d, const Vector4& a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
    // d is not tested. Normalize and MoveTowards rule out a zero divisor before they get here.
    friend constexpr Vector4 operator/(const Vector4& a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
    Vector4& operator+=(const Vector4& b) { return *this = *this + b; }
    Vector4& operator-=(const Vector4& b) { return *this = *this - b; }
    Vector4& operator*=(float d) { return *this = *this * d; }
    Vector4& operator/=(float d) { return *this = *this / d; }
    // Compares squares to save the root: a gap of 0.000005 in one component gives 2.5e-11 and
    // counts as equal, 0.00002 gives 4e-10 and does not. A tolerance is not transitive, so a == b
    // and b == c do not prove a == c.
    friend bool operator==(const Vector4& a, const Vector4& b) { return (a - b).SqrMagnitude() < 9.99999944e-11f; }
    /// Exact component comparison, for tests and containers.
    bool Equals(const Vector4& o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

    static float Dot(const Vector4& a, const Vector4& b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static Vector4 Normalize(const Vector4& v)
    {
        const float mag = v.Magnitude();
        // (0, 3, 0, 4) has length 5 and becomes (0, 0.6, 0, 0.8). Dividing by a tiny length would
        // blow rounding noise up to a full unit vector.
        if (mag > kEpsilon)
            return v / mag;
        return Zero();
    }
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).Magnitude(); }
    static Vector4 Scale(const Vector4& a, const Vector4& b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static Vector4 Min(const Vector4& a, const Vector4& b)
    {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static Vector4 Max(const Vector4& a, const Vector4& b)
    {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    static Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t)
    {
        // A t outside 0 to 1 extrapolates: from 2 to 6 with t = 1.5 gives 8.
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta)
    {
        const Vector4 to = target - current;
        const float sqDist = to.SqrMagnitude();
        // Landing on the target itself stops repeated calls from overshooting or creeping. The
        // zero test also guards the division below when the delta is negative, a case that skips
        // the snap and moves away from the target.
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
            return target;
        return current + to / Mathf::Sqrt(sqDist) * maxDistanceDelta;
    }
    /// The zero vector when b is zero.
    static Vector4 Project(const Vector4& a, const Vector4& b)
    {
        const float sqr = Dot(b, b);
        if (sqr < Mathf::Epsilon)
            return Zero();
        // Dividing by b's squared length means b need not be a unit vector: (3, 4, 0, 0) onto (2,
        // 0, 0, 0) gives 6 / 4 = 1.5, hence (3, 0, 0, 0).
        return b * (Dot(a, b) / sqr);
    }
};

}  // namespace engine
