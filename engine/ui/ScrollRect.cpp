/*
 * Scrolls a content rectangle within a view by dragging, wheel, inertia and scrollbars.
 * UpdateBounds stores the view's and the content's boxes, both in the view's local space;
 * CalculateOffset and the position setters read those, so they must be refreshed first. The
 * pointer handlers move the content directly, while LateUpdate carries on its velocity, pulls it
 * back inside and then updates scrollbars and listeners if something differs from the state last
 * reported.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"

namespace engine::ui {
namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Get(const Vector3& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far content may follow a pull past the edge: nearly proportional at first, then flattening
// towards the view's size without reaching it. Pulled 100 in a view of 200: 100 * 0.55 / 200 =
// 0.275, and (1 - 1 / 1.275) * 200 is about 43. The sign of the pull is kept.
float RubberDelta(float overStretching, float viewSize)
{
    return (1.0f - 1.0f / (Mathf::Abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize * Mathf::Sign(overStretching);
}

bool SameBounds(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }

}  // namespace

// Falls back to the object's own rectangle when no viewport is set. The result may still be null,
// so callers test it.
RectTransform* ScrollRect::ViewRect() const
{
    RectTransform* viewport = m_viewport.Get();
    return viewport ? viewport : GetRectTransform();
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* scrollbar)
{
    // The old bar must stop driving this content before it is let go.
    if (Scrollbar* old = m_verticalScrollbar.Get())
        old->OnValueChanged().RemoveListener(this, &ScrollRect::SetVerticalNormalizedPosition);
    m_verticalScrollbar = Ref<Scrollbar>(scrollbar);
    // Makes the next LateUpdate count as a change, so the new bar gets its size and value even if
    // nothing moved.
    m_hasPrevious = false;
    if (scrollbar)
        scrollbar->OnValueChanged().AddListener(this, &ScrollRect::SetVerticalNormalizedPosition);
}

Bounds ScrollRect::ContentBoundsInView() const
{
    const RectTransform* content = m_content.Get();
    const RectTransform* view = ViewRect();
    if (!content || !view)
        return Bounds();
    // Going through world corners takes in scale and rotation between content and view; the result
    // is the box around the turned corners.
    const Matrix4x4 toView = view->WorldToLocalMatrix();
    const auto corners = content->GetWorldCorners();
    Vector3 lo = toView.MultiplyPoint3x4(corners[0]);
    Vector3 hi = lo;
    for (const Vector3& corner : corners) {
        const Vector3 p = toView.MultiplyPoint3x4(corner);
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    Bounds bounds(lo, Vector3::Zero());
    bounds.Encapsulate(hi);
    return bounds;
}

void ScrollRect::UpdateBounds() const
{
    const RectTransform* view = ViewRect();
    if (!view)
        return;
    const engine::Rect rect = view->GetRect();
    m_viewBounds = Bounds(Vector3{rect.center().x, rect.center().y, 0.0f}, Vector3{rect.width, rect.height, 0.0f});
    m_contentBounds = ContentBoundsInView();
    const RectTransform* content = m_content.Get();
    if (!content)
        return;
    // Content smaller than the view counts as the view's size, placed by its pivot.
    Vector3 size = m_contentBounds.size();
    Vector3 center = m_contentBounds.center;
    const Vector2 pivot = content->Pivot();
    // Pads along an axis where the content is smaller. Content from 0 to 100 with pivot x 0 in a
    // view of 200: the excess is 100, the centre moves from 50 to 50 + 50 = 100 and the box
    // becomes 0 to 200, so the edge on the pivot's side stays put.
    const Vector3 excess = m_viewBounds.size() - size;
    if (excess.x > 0.0f) {
        center.x -= excess.x * (pivot.x - 0.5f);
        size.x = m_viewBounds.size().x;
    }
    if (excess.y > 0.0f) {
        center.y -= excess.y * (pivot.y - 0.5f);
        size.y = m_viewBounds.size().y;
    }
    m_contentBounds = Bounds(center, size);
}

// The correction that brings the content back to the view's edge after a move by `delta`, or zero
// if no gap would show. View 0 to 200, content 0 to 400: a move of +30 puts its left edge at 30
// and gives -30; a move of -250 puts its right edge at 150 and gives +50. The padding in
// UpdateBounds keeps the content at least as large as the view, so both edges cannot show a gap at
// once.
Vector2 ScrollRect::CalculateOffset(const Vector2& delta) const
{
    Vector2 offset;
    if (m_movementType == MovementType::Unrestricted)
        return offset;
    Vector3 min = m_contentBounds.min();
    Vector3 max = m_contentBounds.max();
    if (m_horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        const float maxOffset = m_viewBounds.max().x - max.x;
        const float minOffset = m_viewBounds.min().x - min.x;
        if (minOffset < -0.001f)
            offset.x = minOffset;
        else if (maxOffset > 0.001f)
            offset.x = maxOffset;
    }
    if (m_vertical) {
        min.y += delta.y;
        max.y += delta.y;
        const float maxOffset = m_viewBounds.max().y - max.y;
        const float minOffset = m_viewBounds.min().y - min.y;
        if (maxOffset > 0.001f)
            offset.y = maxOffset;
        else if (minOffset < -0.001f)
            offset.y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position)
{
    RectTransform* content = m_content.Get();
    if (!content)
        return;
    // An axis that does not scroll keeps its coordinate, whatever the caller worked out for it.
    if (!m_horizontal)
        position.x = content->AnchoredPosition().x;
    if (!m_vertical)
        position.y = content->AnchoredPosition().y;
    if (!position.Equals(content->AnchoredPosition())) {
        content->SetAnchoredPosition(position);
        // The stored boxes describe the old place until this runs, and later steps of the same
        // frame read them.
        UpdateBounds();
    }
}

bool ScrollRect::MayDrag(const PointerEventData& data) const
{
    return data.m_button == InputButton::Left && IsActive() && m_content;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data)
{
    // A press alone stops coasting content, even if no drag follows.
    if (data.m_button == InputButton::Left)
        m_velocity = Vector2::Zero();
}

void ScrollRect::OnBeginDrag(PointerEventData& data)
{
    if (!MayDrag(data) || !ViewRect())
        return;
    UpdateBounds();
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*ViewRect(), data.m_position,
                                                                                data.PressEventCamera());
    // The drag is measured from this point and the content's position at this moment, so OnDrag
    // adds one total distance instead of summing small steps that could drift.
    m_pointerStartLocalCursor = local ? *local : Vector2::Zero();
    m_contentStartPosition = m_content->AnchoredPosition();
    m_dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data)
{
    if (!m_dragging || !MayDrag(data) || !ViewRect())
        return;
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*ViewRect(), data.m_position,
                                                                                data.PressEventCamera());
    if (!local)
        return;
    UpdateBounds();
    const Vector2 pointerDelta = *local - m_pointerStartLocalCursor;
    Vector2 position = m_contentStartPosition + pointerDelta;
    // The stored boxes belong to the current position, so the offset is asked for the step from
    // there and not from the drag's start.
    const Vector2 offset = CalculateOffset(position - m_content->AnchoredPosition());
    position += offset;
    // The offset has just put the content at the edge; this lets it out again by the damped share.
    // Pulled 100 too far in a view of 200, it shows about 43. Other movement types stay where the
    // offset left them.
    if (m_movementType == MovementType::Elastic) {
        if (offset.x != 0.0f)
            position.x -= RubberDelta(offset.x, m_viewBounds.size().x);
        if (offset.y != 0.0f)
            position.y -= RubberDelta(offset.y, m_viewBounds.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& data)
{
    // The velocity is kept, and LateUpdate lets the content coast on with it.
    if (data.m_button == InputButton::Left)
        m_dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data)
{
    if (!IsActive() || !m_content)
        return;
    UpdateBounds();
    Vector2 delta = data.m_scrollDelta;
    delta.y *= -1.0f;
    // With one scrolling axis the larger component drives it, so a sideways wheel movement also
    // scrolls a vertical list.
    if (m_vertical && !m_horizontal) {
        if (Mathf::Abs(delta.x) > Mathf::Abs(delta.y))
            delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (m_horizontal && !m_vertical) {
        if (Mathf::Abs(delta.y) > Mathf::Abs(delta.x))
            delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vector2 position = m_content->AnchoredPosition() + delta * m_scrollSensitivity;
    // Only clamped content is held at the edge here. Elastic content may overshoot, and LateUpdate
    // brings it back.
    if (m_movementType == MovementType::Clamped)
        position += CalculateOffset(position - m_content->AnchoredPosition());
    SetContentAnchoredPosition(position);
    m_scrolling = true;
}

void ScrollRect::LateUpdate()
{
    RectTransform* content = m_content.Get();
    if (!content)
        return;
    UpdateBounds();
    // Unscaled time, so scrolling keeps its pace when game time is slowed or stopped.
    const float deltaTime = Time::UnscaledDeltaTime();
    Vector2 offset = CalculateOffset(Vector2::Zero());
    // Also guards the division by the frame time below.
    if (deltaTime > 0.0f) {
        if (!m_dragging && (!offset.Equals(Vector2::Zero()) || !m_velocity.Equals(Vector2::Zero()))) {
            Vector2 position = content->AnchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                if (m_movementType == MovementType::Elastic && At(offset, axis) != 0.0f) {
                    float speed = At(m_velocity, axis);
                    // A wheel step since the last update makes the spring three times slower, so
                    // it does not fight the wheel.
                    const float smoothTime = m_scrolling ? m_elasticity * 3.0f : m_elasticity;
                    const float current = At(position, axis);
                    At(position, axis) = Mathf::SmoothDamp(current, current + At(offset, axis), speed, smoothTime,
                                                           Mathf::Infinity, deltaTime);
                    if (Mathf::Abs(speed) < 1.0f)
                        speed = 0.0f;
                    At(m_velocity, axis) = speed;
                } else if (m_inertia) {
                    // Raising the rate to the elapsed time makes the decay independent of the
                    // frame rate: at a rate of 0.25, half a second leaves half the speed. Below 1
                    // unit per second it counts as stopped.
                    At(m_velocity, axis) *= std::pow(m_decelerationRate, deltaTime);
                    if (Mathf::Abs(At(m_velocity, axis)) < 1.0f)
                        At(m_velocity, axis) = 0.0f;
                    At(position, axis) += At(m_velocity, axis) * deltaTime;
                } else {
                    At(m_velocity, axis) = 0.0f;
                }
            }
            if (m_movementType == MovementType::Clamped) {
                // Coasting may have passed the edge in this step, so the new position is corrected
                // before it is applied.
                offset = CalculateOffset(position - content->AnchoredPosition());
                position += offset;
            }
            SetContentAnchoredPosition(position);
        }
        if (m_dragging && m_inertia) {
            const Vector2 newVelocity = (content->AnchoredPosition() - m_prevPosition) / deltaTime;
            // Blends the drag's speed over several frames, so that one uneven frame before release
            // does not decide the coasting speed.
            m_velocity = Vector2::Lerp(m_velocity, newVelocity, deltaTime * 10.0f);
        }
    }
    if (!m_hasPrevious || !SameBounds(m_viewBounds, m_prevViewBounds) ||
        !SameBounds(m_contentBounds, m_prevContentBounds) || !content->AnchoredPosition().Equals(m_prevPosition)) {
        UpdateScrollbars(offset);
        m_onValueChanged.Invoke(NormalizedPosition());
        UpdatePrevious();
    }
    m_scrolling = false;
}

void ScrollRect::UpdatePrevious()
{
    if (RectTransform* content = m_content.Get())
        m_prevPosition = content->AnchoredPosition();
    m_prevViewBounds = m_viewBounds;
    m_prevContentBounds = m_contentBounds;
    m_hasPrevious = true;
}

void ScrollRect::UpdateScrollbars(const Vector2& offset)
{
    if (Scrollbar* bar = m_horizontalScrollbar.Get()) {
        const float size = m_contentBounds.size().x;
        // The handle shows the visible fraction and shrinks while overstretched: view 200 and
        // content 400 give 0.5, and with 50 pulled past the edge (200 - 50) / 400 = 0.375.
        bar->SetSize(size > 0.0f ? Mathf::Clamp01((m_viewBounds.size().x - Mathf::Abs(offset.x)) / size) : 1.0f);
        bar->SetValueWithoutNotify(HorizontalNormalizedPosition());
    }
    if (Scrollbar* bar = m_verticalScrollbar.Get()) {
        const float size = m_contentBounds.size().y;
        bar->SetSize(size > 0.0f ? Mathf::Clamp01((m_viewBounds.size().y - Mathf::Abs(offset.y)) / size) : 1.0f);
        // Set without notifying, as the bar would otherwise call SetVerticalNormalizedPosition and
        // move the content it is reporting on.
        bar->SetValueWithoutNotify(VerticalNormalizedPosition());
    }
}

float ScrollRect::HorizontalNormalizedPosition() const
{
    UpdateBounds();
    const float content = m_contentBounds.size().x;
    const float view = m_viewBounds.size().x;
    // With nothing hidden the division below has no meaning, so the answer is one end or the
    // other.
    if (content <= view || Mathf::Approximately(content, view))
        return m_viewBounds.min().x > m_contentBounds.min().x ? 1.0f : 0.0f;
    // The part hidden on the left over all that is hidden: content from -50 to 350 in a view from
    // 0 to 200 gives 50 / 200 = 0.25.
    return (m_viewBounds.min().x - m_contentBounds.min().x) / (content - view);
}

float ScrollRect::VerticalNormalizedPosition() const
{
    UpdateBounds();
    const float content = m_contentBounds.size().y;
    const float view = m_viewBounds.size().y;
    if (content <= view || Mathf::Approximately(content, view))
        return m_viewBounds.min().y > m_contentBounds.min().y ? 1.0f : 0.0f;
    // Measured from the lower edge, so 0 is the bottom of the content and 1 its top.
    return (m_viewBounds.min().y - m_contentBounds.min().y) / (content - view);
}

void ScrollRect::SetNormalizedPosition(const Vector2& value)
{
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis)
{
    RectTransform* content = m_content.Get();
    if (!content)
        return;
    // Pending layout changes may alter the content's size, which the hidden length depends on.
    LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
    UpdateBounds();
    const float hidden = Get(m_contentBounds.size(), axis) - Get(m_viewBounds.size(), axis);
    // The inverse of the getters: view from 0 to 200, content 400 long and value 0.25 put the
    // content's lower edge at 0 - 0.25 * 200 = -50. The local position then moves by the distance
    // from the present edge.
    const float contentMin = Get(m_viewBounds.min(), axis) - value * hidden;
    Vector3 local = content->LocalPosition();
    const float target = (axis == 0 ? local.x : local.y) + contentMin - Get(m_contentBounds.min(), axis);
    float& current = axis == 0 ? local.x : local.y;
    if (Mathf::Abs(current - target) > 0.01f) {
        current = target;
        content->SetLocalPosition(local);
        // Leftover speed would carry the content away from the place just set.
        At(m_velocity, axis) = 0.0f;
        UpdateBounds();
    }
}

}  // namespace engine::ui
