/*
 * Measures the layout of its own rectangle on one axis and resizes the rectangle to match, while
 * enabling and disabling report the fitter to LayoutRebuilder as a controller that starts or
 * stops.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void ContentSizeFitter::Fit(int axis)
{
    const FitMode mode = axis == 0 ? m_horizontalFit : m_verticalFit;
    RectTransform* rect = GetRectTransform();
    if (mode == FitMode::Unconstrained || !rect)
        return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                                : LayoutUtility::GetPreferredSize(*rect, axis);
    const auto which = axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical;
    const float current = axis == 0 ? rect->GetRect().width : rect->GetRect().height;
    // An exact comparison: a rectangle that already has the measured size is left untouched
    // instead of being set again.
    if (current != size)
        rect->SetSizeWithCurrentAnchors(which, size);
}

void ContentSizeFitter::OnEnable() { LayoutRebuilder::ControllerStarted(*this); }

void ContentSizeFitter::OnDisable() { LayoutRebuilder::ControllerStopped(*this); }

}  // namespace engine::ui
