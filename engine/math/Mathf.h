#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>

namespace engine {

/// Scalar helpers with the engine's float semantics. Transcendental functions evaluate in double
/// and round once to float, so results match a double library call cast to float.
struct Mathf
{
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    /// The smallest positive float (a denormal), not the machine epsilon.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static float Sin(float f) { return static_cast<float>(std::sin(static_cast<double>(f))); }
    static float Cos(float f) { return static_cast<float>(std::cos(static_cast<double>(f))); }
    static float Acos(float f) { return static_cast<float>(std::acos(static_cast<double>(f))); }
    static float Atan2(float y, float x) { return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x))); }
    static float Sqrt(float f) { return static_cast<float>(std::sqrt(static_cast<double>(f))); }
    static float Pow(float f, float p) { return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p))); }
    static float Log(float f) { return static_cast<float>(std::log(static_cast<double>(f))); }
    static float Log(float f, float p) { return static_cast<float>(std::log(static_cast<double>(f)) / std::log(static_cast<double>(p))); }

    static float Abs(float f) { return std::fabs(f); }
    /// The magnitude of the most negative int does not fit; it wraps back to itself.
    static int Abs(int value) { return value < 0 ? static_cast<int>(0u - static_cast<unsigned>(value)) : value; }

    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    /// An empty list gives 0.
    static float Min(std::initializer_list<float> values) { return values.size() == 0 ? 0.0f : std::min(values); }
    static float Max(std::initializer_list<float> values) { return values.size() == 0 ? 0.0f : std::max(values); }
    static int Min(std::initializer_list<int> values) { return values.size() == 0 ? 0 : std::min(values); }
    static int Max(std::initializer_list<int> values) { return values.size() == 0 ? 0 : std::max(values); }

    /// 1 for zero and positive values, -1 for negative ones.
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static float Clamp(float value, float min, float max)
    {
        if (value < min)
            value = min;
        else if (value > max)
            value = max;
        return value;
    }
    static int Clamp(int value, int min, int max)
    {
        if (value < min)
            value = min;
        else if (value > max)
            value = max;
        return value;
    }
    static float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    /// Halves go to the even neighbour (2.5 gives 2, 3.5 gives 4, -2.5 gives -2).
    static float Round(float f) { return std::nearbyint(f); }
    static float Floor(float f) { return std::floor(f); }
    static int RoundToInt(float f) { return ToInt(std::nearbyint(f)); }
    static int FloorToInt(float f) { return ToInt(std::floor(f)); }
    static int CeilToInt(float f) { return ToInt(std::ceil(f)); }
    /// Truncates toward zero; values beyond the int range clamp to it and NaN gives 0.
    static int ToInt(float f)
    {
        if (std::isnan(f))
            return 0;
        if (f >= 2147483648.0f)
            return std::numeric_limits<int>::max();
        if (f <= -2147483648.0f)
            return std::numeric_limits<int>::min();
        return static_cast<int>(f);
    }

    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// 0 when a equals b.
    static float InverseLerp(float a, float b, float value) { return a != b ? Clamp01((value - a) / (b - a)) : 0.0f; }
    static float SmoothStep(float from, float to, float t)
    {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }

    static float MoveTowards(float current, float target, float maxDelta)
    {
        if (Abs(target - current) <= maxDelta)
            return target;
        return current + Sign(target - current) * maxDelta;
    }

    /// Critically damped spring towards target; velocity is carried between calls and the result
    /// never overshoots the target. Pass Infinity as maxSpeed for no limit; the frame time is explicit.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime)
    {
        smoothTime = Max(0.0001f, smoothTime);
        const float omega = 2.0f / smoothTime;
        const float x = omega * deltaTime;
        const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        float change = current - target;
        const float originalTo = target;
        const float maxChange = maxSpeed * smoothTime;
        change = Clamp(change, -maxChange, maxChange);
        target = current - change;
        const float temp = (currentVelocity + omega * change) * deltaTime;
        currentVelocity = (currentVelocity - omega * temp) * exp;
        float output = target + (change + temp) * exp;
        if ((originalTo - current > 0.0f) == (output > originalTo))
        {
            output = originalTo;
            // Output sits on the target, so the velocity is zero; dividing that by a zero frame time gave NaN.
            currentVelocity = 0.0f;
        }
        return output;
    }

    /// t wrapped into [0, length].
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    static float PingPong(float t, float length)
    {
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }

    /// Shortest signed difference between two angles in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target)
    {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f)
            delta -= 360.0f;
        return delta;
    }
    static float LerpAngle(float a, float b, float t)
    {
        float delta = Repeat(b - a, 360.0f);
        if (delta > 180.0f)
            delta -= 360.0f;
        return a + delta * Clamp01(t);
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta)
    {
        const float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta)
            return target;
        return MoveTowards(current, current + delta, maxDelta);
    }

    /// Relative tolerance of 1e-6, with a floor of eight times the smallest float near zero.
    static bool Approximately(float a, float b)
    {
        return Abs(b - a) < Max(1e-06f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }
};

}  // namespace engine
