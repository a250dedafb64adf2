#pragma once

#include "engine/math/Mathf.h"

#include <cstdint>

namespace engine {

/// A colour with 8-bit channels (0 to 255).
struct Color32
{
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}

    /// Channels blend in float and truncate; t is clamped to [0, 1].
    static Color32 Lerp(const Color32& a, const Color32& b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    /// Results outside 0..255 clamp to the byte range.
    static Color32 LerpUnclamped(const Color32& a, const Color32& b, float t)
    {
        return {Blend(a.r, b.r, t), Blend(a.g, b.g, t), Blend(a.b, b.b, t), Blend(a.a, b.a, t)};
    }

    friend constexpr bool operator==(const Color32&, const Color32&) = default;

private:
    static std::uint8_t Blend(std::uint8_t from, std::uint8_t to, float t)
    {
        const float v = static_cast<float>(from) + static_cast<float>(to - from) * t;
        return static_cast<std::uint8_t>(Mathf::Clamp(Mathf::ToInt(v), 0, 255));
    }
};

}  // namespace engine
