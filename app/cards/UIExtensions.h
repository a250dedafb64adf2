#pragma once

#include <array>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine::ui {
class RectTransform;
class ScrollRect;
}  // namespace engine::ui

/// Scroll-list helpers.
struct UIExtensions
{
    /// Scrolls vertically so that `target` (a rectangle inside the content) sits in the middle of
    /// the view, as far as the content allows.
    static void ScrollToCeneter(engine::ui::ScrollRect& scroll, engine::ui::RectTransform* target);
    /// `distance` in the view's space as a share of how far the content can scroll on the axis
    /// (0 x, 1 y, 2 z); 0 when it cannot scroll there.
    static float NormalizeScrollDistance(engine::ui::ScrollRect& scroll, int axis, float distance);

private:
    static engine::ui::RectTransform* View(engine::ui::ScrollRect& scroll);
    /// The box around `rect` in the view's local space; empty at the origin without a rectangle.
    static engine::Bounds BoundsIn(const engine::ui::RectTransform& view, const engine::ui::RectTransform* rect);

    // Reused by every call.
    static inline std::array<engine::Vector3, 4> corners;
};
