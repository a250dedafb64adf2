/*
 * Answers hit tests for both masks through one helper: a point is valid when the mask's rectangle
 * contains it as seen through the event camera.
 */
#include "engine/ui/Mask.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {
namespace {

bool Inside(const UIBehaviour& mask, const Vector2& screenPoint, const IUICamera* camera)
{
    // A mask that is not running, or has no rectangle, blocks nothing.
    if (!mask.IsActiveAndEnabled())
        return true;
    const RectTransform* rect = mask.GetRectTransform();
    return !rect || RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint, camera);
}

}  // namespace

bool Mask::IsRaycastLocationValid(const Vector2& screenPoint, const IUICamera* eventCamera) const
{
    return Inside(*this, screenPoint, eventCamera);
}

bool RectMask2D::IsRaycastLocationValid(const Vector2& screenPoint, const IUICamera* eventCamera) const
{
    return Inside(*this, screenPoint, eventCamera);
}

}  // namespace engine::ui
