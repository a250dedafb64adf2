/*
 * Simulates a left click by queueing mouse input and calling back into the caller to run frames.
 */
#include "engine/testing/MouseTap.h"

#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::testing {

Vector2 ScreenCentre(const SceneObject& object)
{
    const auto* rect = dynamic_cast<const ui::RectTransform*>(object.GetTransform());
    // An object without a RectTransform gives a default point, and a tap on it is still sent
    // there.
    if (!rect)
        return {};
    const auto corners = rect->GetWorldCorners();
    // The midpoint of two opposite corners: (0, 0) and (100, 40) give (50, 20).
    const Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    return ui::RectTransformUtility::WorldToScreenPoint(nullptr, centre);
}

void MouseTap(const Vector2& screenPoint, const std::function<void()>& frames)
{
    Input::QueueMousePosition(screenPoint);
    Input::QueueMouseButtonDown(0);
    // Runs while the button is still down, so the release is queued only after these frames.
    frames();
    Input::QueueMouseButtonUp(0);
    frames();
}

void MouseTap(const SceneObject& object, const std::function<void()>& frames) { MouseTap(ScreenCentre(object), frames); }

}  // namespace engine::testing
