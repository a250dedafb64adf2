#pragma once

#include <gtest/gtest.h>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

class NUFFinger;
namespace engine::ui {
class RectTransform;
}

/// What a frame's draw list shows of a tutorial finger, for the lessons' tests.
namespace FingerChecks {

struct Drawn
{
    /// The hand's picture is in the draw list.
    bool m_found = false;
    /// Nothing but the finger's own parts is drawn after the hand's picture.
    bool m_topmost = false;
    float m_alpha = 0.0f;
    /// The point the finger's tip touches, in screen pixels.
    engine::Vector2 m_tip;
    engine::Rect m_bounds;
};

Drawn Look(const NUFFinger& finger);
/// The point of the rectangle at the anchor (fractions of its size from the bottom left), in screen pixels.
engine::Vector2 ScreenPointOf(const engine::ui::RectTransform& rect, const engine::Vector3& anchor);
/// The hand is drawn on top of everything, not faded out, on the screen, its tip within
/// `tolerance` pixels of the point.
::testing::AssertionResult DrawnAt(const NUFFinger& finger, const engine::Vector2& point, float tolerance = 1.5f);
/// The same where the loop has the hand now on its way from `from` to `to` (both the point of a tap).
::testing::AssertionResult DrawnAlong(const NUFFinger& finger, const engine::Vector2& from, const engine::Vector2& to);

}  // namespace FingerChecks
