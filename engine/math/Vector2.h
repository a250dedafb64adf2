/*
 * Provides a two-component float vector with public fields, together with the arithmetic,
 * measuring and movement helpers built on them. Operators and static helpers return new values;
 * the in-place members, the compound assignments and the velocity argument of SmoothDamp are what
 * gets modified. Helpers that divide by a length test it first, so a zero vector gives a defined
 * result instead of NaN. The plain division operators have no such test.
 */
#pragma once

#include "engine/math/Mathf.h"

#include <stdexcept>

#include <glm/vec2.hpp>

namespace engine {

/// A 2D vector with the engine's float semantics. `==` is approximate: squared distance below 1e-10.
struct Vector2
{
    // Length at or below which Normalize gives up and returns zero.
    static constexpr float kEpsilon = 0.00001f;
    // Compared in Angle with the product of two lengths, so it is far smaller than kEpsilon: two
    // vectors of length 1e-7 give 1e-14 and still have an angle, though each would normalise to
    // zero.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    explicit Vector2(const glm::vec2& v) : x(v.x), y(v.y) {}
    glm::vec2 ToGlm() const { return {x, y}; }

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }
    static constexpr Vector2 NegativeInfinity() { return {Mathf::NegativeInfinity, Mathf::NegativeInfinity}; }

    // Returns a reference, so v[1] = 5 writes y. An index other than 0 or 1 throws.
    float& operator[](int index)
    {
        switch (index)
        {
        case 0: return x;
        case 1: return y;
        default: throw std::out_of_range("Invalid Vector2 index!");
        }
    }
    // Reuses the switch above, including its throw. Dropping const does no harm because the
    // reference is only read and returned by value.
    float operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

    // Squares overflow long before the components do: {1e20, 0} has an infinite squared length in
    // float.
    float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return Mathf::Sqrt(x * x + y * y); }
    /// The zero vector when the length is 1e-5 or less.
    Vector2 Normalized() const
    {
        Vector2 v = *this;
        v.Normalize();
        return v;
    }
    void Normalize()
    {
        // Measured once, before either component changes, as both divisions need the original
        // length. A NaN length fails the comparison and also ends in zero.
        const float mag = Magnitude();
        if (mag > kEpsilon)
            *this = Vector2{x / mag, y / mag};
        else
            *this = Zero();
    }
    void Set(float newX, float newY)
    {
        x = newX;
        y = newY;
    }
    void Scale(const Vector2& scale)
    {
        x *= scale.x;
        y *= scale.y;
    }

    friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
    // Multiplies component by component; Dot gives the scalar product.
    friend constexpr Vector2 operator*(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vector2 operator/(const Vector2& a, const Vector2& b) { return {a.x / b.x, a.y / b.y}; }
    friend constexpr Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(const Vector2& a, float d) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator*(float d, const Vector2& a) { return {a.x * d, a.y * d}; }
    friend constexpr Vector2 operator/(const Vector2& a, float d) { return {a.x / d, a.y / d}; }
    // The compound forms compute the full result before assigning, so v += v is fine.
    Vector2& operator+=(const Vector2& b) { return *this = *this + b; }
    Vector2& operator-=(const Vector2& b) { return *this = *this - b; }
    Vector2& operator*=(const Vector2& b) { return *this = *this * b; }
    Vector2& operator/=(const Vector2& b) { return *this = *this / b; }
    Vector2& operator*=(float d) { return *this = *this * d; }
    Vector2& operator/=(float d) { return *this = *this / d; }
    // Closeness is not transitive: a can equal b and b equal c while a differs from c, which rules
    // this out for hashing or sorting. Infinite components subtract to NaN, so NegativeInfinity()
    // is unequal to itself here, though Equals matches it.
    friend bool operator==(const Vector2& a, const Vector2& b)
    {
        const float dx = a.x - b.x;
        const float dy = a.y - b.y;
        return dx * dx + dy * dy < 9.99999944e-11f;
    }
    /// Exact component comparison, for tests and containers.
    bool Equals(const Vector2& other) const { return x == other.x && y == other.y; }

    static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float SqrMagnitude(const Vector2& a) { return a.SqrMagnitude(); }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).Magnitude(); }
    static Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(const Vector2& a, const Vector2& b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static Vector2 Max(const Vector2& a, const Vector2& b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // A t outside [0, 1] extrapolates: from 0 to 10 with t = 2 gives 20.
    static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t)
    {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    /// The left-hand perpendicular: (-y, x).
    static Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }
    // Expects a unit normal, since its length enters the result squared. For (1, -1) on the normal
    // (0, 1) the dot is -1 and the factor 2, giving (1, 1).
    static Vector2 Reflect(const Vector2& direction, const Vector2& normal)
    {
        const float factor = -2.0f * Dot(normal, direction);
        return {factor * normal.x + direction.x, factor * normal.y + direction.y};
    }
    static Vector2 ClampMagnitude(const Vector2& v, float maxLength)
    {
        // Squares are compared so that short vectors skip the root. For (3, 4) limited to 1, 25
        // exceeds 1, the length is 5 and the result (0.6, 0.8).
        const float sqr = v.SqrMagnitude();
        if (sqr > maxLength * maxLength)
        {
            const float mag = Mathf::Sqrt(sqr);
            return {v.x / mag * maxLength, v.y / mag * maxLength};
        }
        return v;
    }
    /// Unsigned angle in degrees in [0, 180]; 0 when either vector is (nearly) zero.
    static float Angle(const Vector2& from, const Vector2& to)
    {
        // One root over the product replaces a root for each length.
        const float denominator = Mathf::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denominator < kEpsilonNormalSqrt)
            return 0.0f;
        // Rounding can push the ratio just past 1, where the arc cosine would be NaN.
        const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return Mathf::Acos(dot) * Mathf::Rad2Deg;
    }
    /// Positive when `to` is counter-clockwise from `from`.
    static float SignedAngle(const Vector2& from, const Vector2& to)
    {
        // The sign comes from the z of the cross product: right to up gives 1 * 1 - 0 * 0 = 1,
        // hence +90, and the reverse gives -90.
        return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
    }
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta)
    {
        const Vector2 to = target - current;
        const float sqDist = to.SqrMagnitude();
        // The zero test covers a negative delta as well, which skips the arrival test and moves
        // away from the target; without it, the division below would be zero by zero.
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
            return target;
        const float dist = Mathf::Sqrt(sqDist);
        return {current.x + to.x / dist * maxDistanceDelta, current.y + to.y / dist * maxDistanceDelta};
    }
    /// Vector form of Mathf::SmoothDamp: the speed limit applies to the length of the change.
    static Vector2 SmoothDamp(const Vector2& current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime)
    {
        // Keeps omega finite when the caller passes a zero or negative time.
        smoothTime = Mathf::Max(0.0001f, smoothTime);
        const float omega = 2.0f / smoothTime;
        const float x = omega * deltaTime;
        // A rational approximation of e to the power -x, the decay of a critically damped spring.
        // With a zero deltaTime it is 1 and the output stays at current.
        const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        Vector2 change = current - target;
        // The target is overwritten below to match the limited change, so the real one is kept for
        // the overshoot test.
        const Vector2 originalTo = target;
        const float maxChange = maxSpeed * smoothTime;
        const float sqrMag = change.SqrMagnitude();
        // An infinite maxSpeed makes the limit infinite, and this branch is then not taken.
        if (sqrMag > maxChange * maxChange)
            change = change / Mathf::Sqrt(sqrMag) * maxChange;
        target = current - change;
        // Must use the incoming velocity, so it comes before the update on the next line; the
        // output needs it too.
        const Vector2 temp = (currentVelocity + omega * change) * deltaTime;
        currentVelocity = (currentVelocity - omega * temp) * exp;
        Vector2 output = target + (change + temp) * exp;
        // A positive dot means the step went past the target: from 0 towards 10, an output of 11
        // gives 10 * 1.
        if (Dot(originalTo - current, output - originalTo) > 0.0f)
        {
            output = originalTo;
            // Output sits on the target, so the velocity is zero; dividing that by a zero frame time gave NaN.
            currentVelocity = Vector2::Zero();
        }
        return output;
    }
};

}  // namespace engine
