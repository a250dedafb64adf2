/*
 * Provides the three-component float vector for a left-handed world, with the same conventions as
 * Vector2 and implicit conversion to and from it. The static Normalize holds the length test that
 * both member forms share, and SignedAngle combines Angle with Cross, so the handedness of the
 * cross product decides its sign. Projection, reflection and movement helpers are pure functions,
 * except that SmoothDamp updates the velocity its caller carries from frame to frame. Lengths are
 * tested before the helpers divide by them; the division operators leave that to the caller.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

#include <stdexcept>

#include <glm/vec3.hpp>

namespace engine {

/// A 3D vector, left-handed with y up and z forward. `==` is approximate: squared distance below 1e-10.
struct Vector3
{
    // A length limit, used when normalising. The constant below it limits the product of two
    // lengths in Angle instead.
    static constexpr float kEpsilon = 0.00001f;
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Leaves z at its default of 0, as the conversion from Vector2 does.
    constexpr Vector3(float x_, float y_) : x(x_), y(y_) {}
    /// Widening from 2D sets z to 0; narrowing back drops z. Both are implicit, as the game relies on.
    constexpr Vector3(const Vector2& v) : x(v.x), y(v.y) {}
    constexpr operator Vector2() const { return {x, y}; }
    explicit Vector3(const glm::vec3& v) : x(v.x), y(v.y), z(v.z) {}
    glm::vec3 ToGlm() const { return {x, y, z}; }

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 NegativeInfinity()
    {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    }

    // Index 0, 1 or 2 gives a writable reference to x, y or z; anything else throws.
    float& operator[](int index)
    {
        switch (index)
        {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        default: throw std::out_of_range("Invalid Vector3 index!");
        }
    }
    // Forwards to the writable overload for its switch and range check, and hands back a copy of
    // the component.
    float operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

    float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return Mathf::Sqrt(x * x + y * y + z * z); }
    /// The zero vector when the length is 1e-5 or less.
    Vector3 Normalized() const { return Normalize(*this); }
    // The argument selects the static overload, so this does not call itself.
    void Normalize() { *this = Normalize(*this); }
    void Set(float newX, float newY, float newZ)
    {
        x = newX;
        y = newY;
        z = newZ;
    }
    void Scale(const Vector3& scale)
    {
        x *= scale.x;
        y *= scale.y;
        z *= scale.z;
    }

    friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
    // Scaling by a number is the only multiplication operator; the component-wise product of two
    // vectors is Scale.
    friend constexpr Vector3 operator*(const Vector3& a, float d) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator*(float d, const Vector3& a) { return {a.x * d, a.y * d, a.z * d}; }
    friend constexpr Vector3 operator/(const Vector3& a, float d) { return {a.x / d, a.y / d, a.z / d}; }
    Vector3& operator+=(const Vector3& b) { return *this = *this + b; }
    Vector3& operator-=(const Vector3& b) { return *this = *this - b; }
    Vector3& operator*=(float d) { return *this = *this * d; }
    Vector3& operator/=(float d) { return *this = *this / d; }
    // All three differences share one budget of about 1e-5 in distance, so components that each
    // pass alone can fail together. A NaN component makes a vector unequal even to itself.
    friend bool operator==(const Vector3& a, const Vector3& b)
    {
        const float dx = a.x - b.x;
        const float dy = a.y - b.y;
        const float dz = a.z - b.z;
        return dx * dx + dy * dy + dz * dz < 9.99999944e-11f;
    }
    /// Exact component comparison, for tests and containers.
    bool Equals(const Vector3& other) const { return x == other.x && y == other.y && z == other.z; }

    static float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Swapping the arguments flips the sign. Right cross up has z = 1 * 1 - 0 * 0 = 1, which is
    // forward.
    static Vector3 Cross(const Vector3& a, const Vector3& b)
    {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Magnitude(const Vector3& v) { return v.Magnitude(); }
    static float SqrMagnitude(const Vector3& v) { return v.SqrMagnitude(); }
    // Written so that a NaN length fails the comparison and gives zero. Because the length is
    // squared on the way, components near 1e20 overflow to an infinite length and divide down to
    // zero.
    static Vector3 Normalize(const Vector3& v)
    {
        const float mag = v.Magnitude();
        if (mag > kEpsilon)
            return v / mag;
        return Zero();
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }
    static Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    // Works on each component separately, so the result may equal neither input: (2, 3, 4) and (3,
    // 1, 4) give (2, 1, 4).
    static Vector3 Min(const Vector3& a, const Vector3& b)
    {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static Vector3 Max(const Vector3& a, const Vector3& b)
    {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // With t = 1 the result can differ from b in the last bits, since b - a is rounded before a is
    // added back.
    static Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t)
    {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength)
    {
        const float sqr = v.SqrMagnitude();
        // A vector that passes this test has a squared length above a square, hence above zero, so
        // the division is valid. (0, 6, 8) limited to 5 has length 10 and becomes (0, 3, 4).
        if (sqr > maxLength * maxLength)
            return v / Mathf::Sqrt(sqr) * maxLength;
        return v;
    }
    /// Unsigned angle in degrees in [0, 180]; 0 when either vector is (nearly) zero.
    static float Angle(const Vector3& from, const Vector3& to)
    {
        const float denominator = Mathf::Sqrt(from.SqrMagnitude() * to.SqrMagnitude());
        if (denominator < kEpsilonNormalSqrt)
            return 0.0f;
        // Nearly parallel vectors can give a ratio such as 1.0000001, and the arc cosine of that
        // is NaN without the clamp.
        const float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
        return Mathf::Acos(dot) * Mathf::Rad2Deg;
    }
    /// Signed like a rotation about `axis`: forward to right about up is +90.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis)
    {
        // Only the direction of the axis matters, and only for the sign; the size is the full
        // angle between the vectors, not the angle seen around the axis. Forward cross right is
        // up, so its dot with up is 1 and the result +90.
        return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
    }
    /// The zero vector when onNormal is zero.
    static Vector3 Project(const Vector3& vector, const Vector3& onNormal)
    {
        // Dividing by the squared length makes the length of onNormal irrelevant. For (2, 3, 4) on
        // (0, 10, 0), 30 / 100 = 0.3 and 0.3 * 10 gives y = 3.
        const float sqrMag = Dot(onNormal, onNormal);
        if (sqrMag < Mathf::Epsilon)
            return Zero();
        return onNormal * (Dot(vector, onNormal) / sqrMag);
    }
    /// The vector unchanged when planeNormal is zero.
    static Vector3 ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal)
    {
        const float sqrMag = Dot(planeNormal, planeNormal);
        if (sqrMag < Mathf::Epsilon)
            return vector;
        // Subtracts the part along the normal, which also need not have unit length: (2, 3, 4)
        // with up leaves (2, 0, 4).
        return vector - planeNormal * (Dot(vector, planeNormal) / sqrMag);
    }
    static Vector3 Reflect(const Vector3& direction, const Vector3& normal)
    {
        // Unlike the projections, this does not divide by the squared length, so the normal must
        // already have length 1.
        return -2.0f * Dot(normal, direction) * normal + direction;
    }
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta)
    {
        const Vector3 to = target - current;
        const float sqDist = to.SqrMagnitude();
        // Arrival returns the target itself, so repeated steps end on its exact value and not a
        // rounded neighbour. A negative delta skips that test and steps away from the target.
        if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta))
            return target;
        // Divides first to get a unit direction, then scales it to the step. The distance is above
        // zero here because the equal case has returned.
        return current + to / Mathf::Sqrt(sqDist) * maxDistanceDelta;
    }
    /// Vector form of Mathf::SmoothDamp: the speed limit applies to the length of the change.
    static Vector3 SmoothDamp(const Vector3& current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime)
    {
        // A floor on the time, since omega divides by it.
        smoothTime = Mathf::Max(0.0001f, smoothTime);
        const float omega = 2.0f / smoothTime;
        const float x = omega * deltaTime;
        // Approximates the exponential decay of a critically damped spring. The denominator grows
        // with deltaTime, so a long frame brings the output nearer to the target instead of
        // blowing up.
        const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        Vector3 change = current - target;
        const Vector3 originalTo = target;
        const float maxChange = maxSpeed * smoothTime;
        const float sqrMag = change.SqrMagnitude();
        if (sqrMag > maxChange * maxChange)
            change = change / Mathf::Sqrt(sqrMag) * maxChange;
        // Moves the working target to where the limited change points, so with a zero deltaTime
        // the output is still current. The parameter is a copy, so the caller's vector is
        // untouched.
        target = current - change;
        const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
        // The order matters: temp was built from the old velocity, and the output below uses temp,
        // not the new velocity.
        currentVelocity = (currentVelocity - omega * temp) * exp;
        Vector3 output = target + (change + temp) * exp;
        // True once the output lies beyond the real target as seen from current. Snapping back
        // removes the overshoot.
        if (Dot(originalTo - current, output - originalTo) > 0.0f)
        {
            output = originalTo;
            // Output sits on the target, so the velocity is zero; dividing that by a zero frame time gave NaN.
            currentVelocity = Vector3::Zero();
        }
        return output;
    }
};

}  // namespace engine
