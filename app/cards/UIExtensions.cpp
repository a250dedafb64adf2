/*
 * Turns rectangles into scroll positions. The target and the content are both measured as boxes in
 * the view's own space, so a distance there can be divided by the length the content can travel
 * and taken off the normalized position. The one thing kept between calls is the shared corner
 * buffer, which BoundsIn refills before it reads it.
 */
#include "app/cards/UIExtensions.h"

#include <algorithm>

#include "engine/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace {

float Axis(const engine::Vector3& v, int axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

}  // namespace

engine::ui::RectTransform* UIExtensions::View(engine::ui::ScrollRect& scroll)
{
    if (engine::ui::RectTransform* viewport = scroll.Viewport())
        return viewport;
    // Without a viewport the scroll's own rectangle is the view; the cast gives null for a plain
    // transform, which both callers test for.
    return dynamic_cast<engine::ui::RectTransform*>(scroll.GetSceneObject()->GetTransform());
}

engine::Bounds UIExtensions::BoundsIn(const engine::ui::RectTransform& view, const engine::ui::RectTransform* rect)
{
    if (!rect)
        return engine::Bounds(engine::Vector3::Zero(), engine::Vector3::Zero());
    corners = rect->GetWorldCorners();
    // Starting from a real corner matters: a box grown from zero would always take in the view's
    // origin.
    engine::Vector3 low = view.InverseTransformPoint(corners[0]);
    engine::Vector3 high = low;
    for (const engine::Vector3& corner : corners) {
        const engine::Vector3 local = view.InverseTransformPoint(corner);
        low = engine::Vector3::Min(low, local);
        high = engine::Vector3::Max(high, local);
    }
    engine::Bounds box;
    box.SetMinMax(low, high);
    return box;
}

float UIExtensions::NormalizeScrollDistance(engine::ui::ScrollRect& scroll, int axis, float distance)
{
    engine::ui::RectTransform* view = View(scroll);
    if (!view)
        return 0.0f;
    const engine::Rect viewRect = view->GetRect();
    const engine::Vector3 viewSize(viewRect.width, viewRect.height, 0.0f);
    const float scrollable = Axis(BoundsIn(*view, scroll.Content()).size(), axis) - Axis(viewSize, axis);
    // Content no larger than the view has nowhere to scroll; dividing would give no position.
    if (scrollable == 0.0f)
        return 0.0f;
    return distance / scrollable;
}

void UIExtensions::ScrollToCeneter(engine::ui::ScrollRect& scroll, engine::ui::RectTransform* target)
{
    engine::ui::RectTransform* view = View(scroll);
    if (!view)
        return;
    const engine::Rect viewRect = view->GetRect();
    // Positive when the target lies below the middle. With a 200-high view, 1000-high content at
    // position 1 and a target centred 500 below the content's top, distance is 400, shift is 400 /
    // 800 = 0.5 and the new position is 0.5.
    const float distance = (viewRect.y + viewRect.height * 0.5f) - BoundsIn(*view, target).center.y;
    const float shift = NormalizeScrollDistance(scroll, 1, distance);
    scroll.SetVerticalNormalizedPosition(std::clamp(scroll.VerticalNormalizedPosition() - shift, 0.0f, 1.0f));
}
