/*
 * Represents an RGBA colour in floats and converts it to and from Vector4, bytes, and hue,
 * saturation and value. Arithmetic works channel by channel, alpha included, without clamping, so
 * values above 1 last until a byte conversion or a non-HDR clamp cuts them. Approximate equality
 * is left to Vector4, while Equals compares exactly. HSVToRGB and RGBToHSV rely on the same layout
 * of six hue sectors, so a change to one needs a matching change in the other.
 */
#pragma once

#include "engine/math/Color32.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

#include <cstdint>
#include <stdexcept>

namespace engine {

/// A colour with float channels, normally 0 to 1. `==` is approximate, as for Vector4.
struct Color
{
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    // A default colour is fully transparent, whereas the three-channel constructor makes an opaque
    // one.
    float a = 0.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_), a(1.0f) {}
    /// Conversions to and from Vector4 and Color32 are implicit, as the game relies on.
    constexpr Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr operator Vector4() const { return {r, g, b, a}; }
    // Dividing by 255 mirrors the scaling in ToByte, so 255 becomes exactly 1.
    constexpr Color(const Color32& c)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f)
    {
    }
    /// Each channel is clamped to [0, 1], scaled by 255 and truncated.
    operator Color32() const { return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)}; }

    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    // Not pure yellow: green is 235/255 and blue is 4/255. Use {1, 1, 0} where an exact hue of 1/6
    // matters.
    static constexpr Color Yellow() { return {1.0f, 0.921568632f, 0.0156862754f, 1.0f}; }
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color Grey() { return Gray(); }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // Gives a reference, so channels can be written by index; an index outside 0 to 3 throws.
    float& operator[](int index)
    {
        switch (index)
        {
        case 0: return r;
        case 1: return g;
        case 2: return b;
        case 3: return a;
        default: throw std::out_of_range("Invalid Color index!");
        }
    }
    // Reuses the switch and the range check above. Casting away const is harmless here because the
    // channel is just read and returned by value.
    float operator[](int index) const { return const_cast<Color&>(*this)[index]; }

    /// Perceived brightness with the usual luma weights.
    float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

    friend constexpr Color operator+(const Color& x, const Color& y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
    friend constexpr Color operator-(const Color& x, const Color& y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
    // Alpha is multiplied too, so scaling opaque white by 0.5 also halves its opacity.
    friend constexpr Color operator*(const Color& x, const Color& y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
    friend constexpr Color operator*(const Color& x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    friend constexpr Color operator*(float d, const Color& x) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
    friend constexpr Color operator/(const Color& x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }
    Color& operator+=(const Color& y) { return *this = *this + y; }
    Color& operator-=(const Color& y) { return *this = *this - y; }
    Color& operator*=(const Color& y) { return *this = *this * y; }
    Color& operator*=(float d) { return *this = *this * d; }
    Color& operator/=(float d) { return *this = *this / d; }
    friend bool operator==(const Color& x, const Color& y) { return Vector4(x) == Vector4(y); }
    /// Exact component comparison, for tests and containers.
    bool Equals(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }

    static Color Lerp(const Color& x, const Color& y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    // A t outside [0, 1] extrapolates: from black to grey 0.5 with t = 2 gives white.
    static Color LerpUnclamped(const Color& x, const Color& y, float t)
    {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }

    /// Hue, saturation and value in [0, 1]; alpha is 1. With hdr false the channels are clamped to [0, 1].
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);
    /// Hue in [0, 1), saturation and value; alpha is ignored.
    static void RGBToHSV(const Color& rgb, float& h, float& s, float& v);

private:
    // ToInt truncates like the byte cast and turns NaN into 0 instead of undefined behaviour.
    static std::uint8_t ToByte(float channel) { return static_cast<std::uint8_t>(Mathf::ToInt(Mathf::Clamp01(channel) * 255.0f)); }
};

// Splits the hue circle into six sectors. In each one, one channel holds v, one holds the minimum
// p, and the third moves between them along q or t.
inline Color Color::HSVToRGB(float h, float s, float v, bool hdr)
{
    Color result = White();
    if (s == 0.0f)
    {
        result.r = result.g = result.b = v;
        return result;
    }
    if (v == 0.0f)
    {
        result.r = result.g = result.b = 0.0f;
        return result;
    }
    // For h = 1/18, s = 0.75, v = 0.4 the sector is 1/3, so index is 0 and f is 1/3. Then p = 0.1
    // and t = 0.2, which gives (0.4, 0.2, 0.1).
    const float sector = h * 6.0f;
    const int index = Mathf::FloorToInt(sector);
    const float f = sector - static_cast<float>(index);
    const float p = v * (1.0f - s);
    // q falls from v to p as f goes from 0 to 1, and t rises from p to v, so neighbouring sectors
    // meet without a jump.
    const float q = v * (1.0f - s * f);
    const float t = v * (1.0f - s * (1.0f - f));
    switch (index)
    {
    // Sectors -1 and 6 repeat 5 and 0, so a hue slightly below 0 still works and a hue of exactly
    // 1 gives the same red as 0.
    case -1: result.r = v; result.g = p; result.b = q; break;
    case 0: result.r = v; result.g = t; result.b = p; break;
    case 1: result.r = q; result.g = v; result.b = p; break;
    case 2: result.r = p; result.g = v; result.b = t; break;
    case 3: result.r = p; result.g = q; result.b = v; break;
    case 4: result.r = t; result.g = p; result.b = v; break;
    case 5: result.r = v; result.g = p; result.b = q; break;
    case 6: result.r = v; result.g = t; result.b = p; break;
    // A hue outside [-1/6, 7/6] has no sector: the channels stay black.
    default: result.r = result.g = result.b = 0.0f; break;
    }
    // A v above 1 carries through to the channels unless this clamp runs: h = 0, s = 1, v = 2
    // gives red 2 with hdr and 1 without.
    if (!hdr)
    {
        result.r = Mathf::Clamp01(result.r);
        result.g = Mathf::Clamp01(result.g);
        result.b = Mathf::Clamp01(result.b);
    }
    return result;
}

// Picks the largest channel, which fixes v and a base hue, then shifts that hue by the difference
// of the other two channels relative to the spread.
inline void Color::RGBToHSV(const Color& rgb, float& h, float& s, float& v)
{
    // Offsets count sixths of the circle: red 0, green 2, blue 4. c1 and c2 are the channels that
    // follow the dominant one in the cycle r, g, b, and that order gives the shift its sign.
    float offset = 0.0f;
    float dominant = rgb.r;
    float c1 = rgb.g;
    float c2 = rgb.b;
    // The comparisons are strict, so a tie with red goes to red and a green-blue tie goes to
    // green. Pure yellow thus gets 0 + 1 sixths, and cyan 2 + 1.
    if (rgb.b > rgb.g && rgb.b > rgb.r)
    {
        offset = 4.0f;
        dominant = rgb.b;
        c1 = rgb.r;
        c2 = rgb.g;
    }
    else if (rgb.g > rgb.r)
    {
        offset = 2.0f;
        dominant = rgb.g;
        c1 = rgb.b;
        c2 = rgb.r;
    }
    v = dominant;
    // Black has no hue or saturation, and returning here avoids dividing by a zero v.
    if (v == 0.0f)
    {
        s = 0.0f;
        h = 0.0f;
        return;
    }
    const float smallest = c1 > c2 ? c2 : c1;
    const float diff = v - smallest;
    if (diff != 0.0f)
    {
        s = diff / v;
        h = offset + (c1 - c2) / diff;
    }
    else
    {
        s = 0.0f;
        // With no spread the three channels are equal, so red was picked and the hue comes out as
        // 0.
        h = offset + (c1 - c2);
    }
    h /= 6.0f;
    // Just a red-dominant colour with more blue than green lands below 0. For (1, 0, 0.5) the hue
    // is -1/12, which wraps to 11/12.
    if (h < 0.0f)
        h += 1.0f;
}

}  // namespace engine
