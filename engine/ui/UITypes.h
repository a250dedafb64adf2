#pragma once

namespace engine::ui {

/// Where content sits in its box; also a layout group's child alignment.
enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// Padding in whole units, as layout groups use it.
struct RectOffset
{
    int m_left = 0;
    int m_right = 0;
    int m_top = 0;
    int m_bottom = 0;

    int Horizontal() const { return m_left + m_right; }
    int Vertical() const { return m_top + m_bottom; }
    bool operator==(const RectOffset&) const = default;
};

}  // namespace engine::ui
