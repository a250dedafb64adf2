/*
 * Maps a value between two limits to a place along one axis, and pointer positions back to a
 * value. Set is where the value is limited, rounded, stored and announced; UpdateVisuals then
 * writes the anchors of the fill and the handle, either of which may be absent. OnPointerDown must
 * run before OnDrag, since it sets the m_offset that UpdateDrag subtracts from the pointer
 * position.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {
namespace {

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

int Slider::Axis() const
{
    return m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const { return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom; }

void Slider::SetMinValue(float value)
{
    m_minValue = value;
    // Brings the stored value inside the new limits and notifies only if that changes it.
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::SetMaxValue(float value)
{
    m_maxValue = value;
    Set(m_value, true);
    // Needed even when the value stays the same, because its place in the range moves: 5 of 0 to
    // 10 sits at 0.5, but of 0 to 20 at 0.25.
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value)
{
    m_wholeNumbers = value;
    // Turning this on rounds the stored value at once, 2.6 becoming 3; turning it off does not
    // bring the fraction back.
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction direction)
{
    m_direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect)
{
    m_fillRect = Ref<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect)
{
    m_handleRect = Ref<RectTransform>(rect);
    UpdateVisuals();
}

float Slider::NormalizedValue() const
{
    // Equal limits leave no range to divide by, so the slider rests at its start.
    if (Mathf::Approximately(m_minValue, m_maxValue))
        return 0.0f;
    return Mathf::InverseLerp(m_minValue, m_maxValue, m_value);
}

void Slider::SetNormalizedValue(float value) { SetValue(Mathf::Lerp(m_minValue, m_maxValue, value)); }

void Slider::Set(float input, bool notify)
{
    // Ordering the limits first lets the minimum be larger than the maximum, for a slider that
    // runs from 10 down to 0.
    float value = Mathf::Clamp(input, Mathf::Min(m_minValue, m_maxValue), Mathf::Max(m_minValue, m_maxValue));
    // In the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes
    // 4.
    if (m_wholeNumbers)
        value = std::nearbyint(value);
    if (m_value == value)
        return;
    // Stored before the redraw and the event, so that both the anchors and the listeners see the
    // new value.
    m_value = value;
    UpdateVisuals();
    if (notify)
        m_onValueChanged.Invoke(m_value);
}

void Slider::OnEnable()
{
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals()
{
    const int axis = Axis();
    const float normalized = NormalizedValue();
    if (RectTransform* fill = m_fillRect.Get()) {
        Vector2 anchorMin = Vector2::Zero();
        Vector2 anchorMax = Vector2::One();
        Image* image = fill->GetSceneObject()->GetComponent<Image>();
        // A filled image shows the value through its fill amount and keeps the full anchors;
        // shrinking its rectangle as well would apply the value twice.
        if (image && image->GetType() == Image::Type::Filled) {
            image->SetFillAmount(normalized);
        } else if (Reversed()) {
            // At 0.25 the fill spans 0.75 to 1 when reversed, and 0 to 0.25 otherwise.
            At(anchorMin, axis) = 1.0f - normalized;
        } else {
            At(anchorMax, axis) = normalized;
        }
        fill->SetAnchorMin(anchorMin);
        fill->SetAnchorMax(anchorMax);
    }
    if (RectTransform* handle = m_handleRect.Get()) {
        Vector2 anchorMin = Vector2::Zero();
        Vector2 anchorMax = Vector2::One();
        // Both anchors meet at one point on the axis, so the handle keeps its own length there
        // while it stretches across the other axis.
        At(anchorMin, axis) = At(anchorMax, axis) = Reversed() ? 1.0f - normalized : normalized;
        handle->SetAnchorMin(anchorMin);
        handle->SetAnchorMax(anchorMax);
    }
}

bool Slider::MayDrag(const PointerEventData& data) const
{
    return IsActive() && IsInteractable() && data.m_button == InputButton::Left;
}

void Slider::UpdateDrag(const PointerEventData& data, const IUICamera* camera)
{
    RectTransform* handle = m_handleRect.Get();
    RectTransform* fill = m_fillRect.Get();
    // Measures along the handle's parent, or the fill's parent when there is no handle; with
    // neither, the pointer is ignored.
    auto* clickRect = dynamic_cast<RectTransform*>(handle ? handle->Parent() : fill ? fill->Parent() : nullptr);
    if (!clickRect)
        return;
    const engine::Rect area = clickRect->GetRect();
    const int axis = Axis();
    Vector2 size = area.size();
    // An area without length, such as one not laid out yet, would make the division below fail.
    if (At(size, axis) <= 0.0f)
        return;
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*clickRect, data.m_position, camera);
    if (!local)
        return;
    Vector2 cursor = *local - area.position() - m_offset;
    // In an area 200 long, a cursor at 50 gives 0.25, which is 2.5 in a range of 0 to 10, or 7.5
    // when reversed. Clamping holds the value at the end when the pointer runs past it.
    const float value = Mathf::Clamp01(At(cursor, axis) / At(size, axis));
    SetNormalizedValue(Reversed() ? 1.0f - value : value);
}

void Slider::OnPointerDown(PointerEventData& data)
{
    if (!MayDrag(data))
        return;
    Selectable::OnPointerDown(data);
    // Reset first, so that a grip left from an earlier press does not shift this one.
    m_offset = Vector2::Zero();
    RectTransform* handle = m_handleRect.Get();
    // A press on the handle only records the grip and leaves the value alone, so the handle does
    // not jump; a press elsewhere moves the value to the pointer at once.
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(*handle, data.m_position, data.EnterEventCamera())) {
        if (const auto local =
                RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, data.m_position, data.PressEventCamera()))
            m_offset = *local;
    } else {
        UpdateDrag(data, data.PressEventCamera());
    }
}

void Slider::OnDrag(PointerEventData& data)
{
    // The checks are repeated for each event, so losing interactability stops the drag from
    // changing the value.
    if (MayDrag(data))
        UpdateDrag(data, data.PressEventCamera());
}

// With the threshold off, small pointer movements can adjust the value too.
void Slider::OnInitializePotentialDrag(PointerEventData& data) { data.m_useDragThreshold = false; }

}  // namespace engine::ui
