#pragma once

#include <optional>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::ui {

class IUICamera;
class RectTransform;

/// Conversions between screen points (pixels, origin at the bottom left) and rectangles. Without
/// a camera a screen point is the world point (x, y) seen straight along z, as for a canvas in
/// overlay mode.
class RectTransformUtility
{
public:
    /// The point where the screen point's ray meets the rectangle's plane; none when the ray
    /// runs parallel to it or meets it behind the camera.
    static std::optional<Vector3> ScreenPointToWorldPointInRectangle(const RectTransform& rect,
                                                                     const Vector2& screenPoint,
                                                                     const IUICamera* camera);
    /// The same point in the rectangle's local space (the pivot at the origin).
    static std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                                     const Vector2& screenPoint,
                                                                     const IUICamera* camera);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                             const IUICamera* camera);
    static Vector2 WorldToScreenPoint(const IUICamera* camera, const Vector3& worldPoint);
};

}  // namespace engine::ui
