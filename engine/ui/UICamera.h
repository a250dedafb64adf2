#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::ui {

/// What the toolkit needs of a camera: a canvas in camera mode sits in front of one, and screen
/// points are seen through one. Screen points are pixels from the bottom left; a screen point's z
/// is the distance along the camera's view. The engine's camera component implements it.
class IUICamera
{
public:
    virtual ~IUICamera() = default;
    virtual Ray ScreenPointToRay(const Vector2& screenPoint) const = 0;
    virtual Vector3 WorldToScreenPoint(const Vector3& worldPoint) const = 0;
    virtual Vector3 ScreenToWorldPoint(const Vector3& screenPoint) const = 0;
    /// The camera's world rotation; a canvas in front of it faces it.
    virtual Quaternion ViewRotation() const = 0;
    /// Cameras of higher depth draw later, so their canvases are above.
    virtual float Depth() const { return 0.0f; }
};

}  // namespace engine::ui
