#pragma once

#include <functional>

#include "engine/math/Vector3.h"
#include "tutorial/NUFScreenScript.h"

class NUFFinger;
class UIChangeSceneAnimated;
namespace engine {
class Camera;
class SceneObject;
class Transform;
namespace ui {
class Button;
class RectTransform;
}  // namespace ui
}  // namespace engine

/// The steps the card screens' scripts share: their hand, its tap and drag, and their window.
namespace NUFCardScreenTools {

/// Both ends of a hand point at this spot of their rectangles.
inline constexpr engine::Vector3 HAND_ANCHOR{0.75f, 0.5f, 0.0f};
inline constexpr float DRAG_TIME = 0.75f;

/// A hand under `parent`, looking through `camera` (screen space without one). Lives with its parent.
NUFFinger* InitFinger(engine::Transform* parent, engine::Camera* camera);
using NUFScreenTools::RectOf;
/// The tapping hand on the control; nothing without either.
void TapOn(NUFFinger* finger, engine::SceneObject* control);
/// The dragging hand from one control to another; nothing without any of them.
void DragFromTo(NUFFinger* finger, engine::SceneObject* from, engine::SceneObject* to);
void DestroyFinger(NUFFinger* finger);
/// The window's transition component on the screen's root, if it has one.
UIChangeSceneAnimated* FindWindow(engine::SceneObject* root);
void SetButtonInteractable(engine::ui::Button* button, bool interactable);

}  // namespace NUFCardScreenTools
