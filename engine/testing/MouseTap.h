#pragma once

#include <functional>

#include "engine/math/Vector2.h"

namespace engine {
class SceneObject;
}

namespace engine::testing {

/// The centre of a UI object on screen, in pixels from the bottom left, for a canvas in overlay mode.
Vector2 ScreenCentre(const SceneObject& object);

/// A tap as the window's mouse gives it: the pointer moves there and the left button goes down,
/// `frames` runs, the button comes up and `frames` runs again. Whatever is on top there is hit.
void MouseTap(const Vector2& screenPoint, const std::function<void()>& frames);

/// The same on the object's centre.
void MouseTap(const SceneObject& object, const std::function<void()>& frames);

}  // namespace engine::testing
