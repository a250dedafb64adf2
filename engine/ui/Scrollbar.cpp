/*
 * Turns presses and drags into a value from 0 to 1 and shows it by writing the handle's anchors
 * inside its parent. Value changes pass through Set, which clamps, redraws and notifies. A press
 * beside the handle sets m_pressedBeside and leaves Update to step the value; the start of a drag
 * ends that stepping and records in m_offset where the handle was gripped, which OnDrag then
 * subtracts.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::ui {
namespace {

// Returns a reference so that anchors can be written through it; it therefore needs a non-const
// local, not a temporary.
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

}  // namespace

int Scrollbar::Axis() const
{
    return m_direction == Direction::LeftToRight || m_direction == Direction::RightToLeft ? 0 : 1;
}

// Anchors grow rightwards and upwards, so these two directions are the ones that need the value
// mirrored.
bool Scrollbar::Reversed() const { return m_direction == Direction::RightToLeft || m_direction == Direction::TopToBottom; }

float Scrollbar::Value() const
{
    // The stored value stays unsnapped and rounding happens on reading. With 5 steps, a stored 0.3
    // gives 1.2, rounds to 1 and reads as 0.25. One step is left out because it would divide by
    // zero.
    if (m_numberOfSteps > 1)
        return std::nearbyint(m_value * (m_numberOfSteps - 1)) / (m_numberOfSteps - 1);
    return m_value;
}

void Scrollbar::Set(float input, bool notify)
{
    // Compares snapped values, so a move within one step is stored but neither redraws nor
    // notifies.
    const float before = Value();
    m_value = Mathf::Clamp01(input);
    if (before == Value())
        return;
    UpdateVisuals();
    if (notify)
        m_onValueChanged.Invoke(Value());
}

void Scrollbar::SetSize(float size)
{
    m_size = Mathf::Clamp01(size);
    UpdateVisuals();
}

void Scrollbar::SetNumberOfSteps(int steps)
{
    // A negative count becomes 0, which Value treats as continuous.
    m_numberOfSteps = steps < 0 ? 0 : steps;
    Set(m_value, true);
    UpdateVisuals();
}

void Scrollbar::SetDirection(Direction direction)
{
    m_direction = direction;
    UpdateVisuals();
}

void Scrollbar::SetHandleRect(RectTransform* rect)
{
    m_handleRect = Ref<RectTransform>(rect);
    UpdateVisuals();
}

RectTransform* Scrollbar::Container() const
{
    RectTransform* handle = m_handleRect.Get();
    // Null without a handle, or when its parent is not a RectTransform; dragging is then ignored.
    return handle ? dynamic_cast<RectTransform*>(handle->Parent()) : nullptr;
}

void Scrollbar::OnEnable()
{
    Selectable::OnEnable();
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals()
{
    RectTransform* handle = m_handleRect.Get();
    if (!handle)
        return;
    const int axis = Axis();
    Vector2 anchorMin = Vector2::Zero();
    Vector2 anchorMax = Vector2::One();
    // The handle can travel only the part of the container it does not cover. Value 0.25 with size
    // 0.2 gives a movement of 0.2: anchors 0.2 to 0.4, or 0.6 to 0.8 when reversed.
    const float movement = Mathf::Clamp01(Value()) * (1.0f - m_size);
    if (Reversed()) {
        At(anchorMin, axis) = 1.0f - movement - m_size;
        At(anchorMax, axis) = 1.0f - movement;
    } else {
        At(anchorMin, axis) = movement;
        At(anchorMax, axis) = movement + m_size;
    }
    handle->SetAnchorMin(anchorMin);
    handle->SetAnchorMax(anchorMax);
}

bool Scrollbar::MayDrag(const PointerEventData& data) const
{
    // Asked again on every drag event, so a control that stops being interactable in mid-drag
    // stops following the pointer.
    return IsActive() && IsInteractable() && data.m_button == InputButton::Left;
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& data) { data.m_useDragThreshold = false; }

void Scrollbar::OnBeginDrag(PointerEventData& data)
{
    // Cleared before the checks below, so that Update does not go on stepping the value while a
    // drag moves it.
    m_pressedBeside = false;
    RectTransform* handle = m_handleRect.Get();
    if (!MayDrag(data) || !Container() || !handle)
        return;
    // Keeps the grip's distance from the handle's centre, so the handle does not jump to centre
    // itself on the pointer. A drag begun outside the handle keeps zero and brings the centre to
    // the pointer.
    m_offset = Vector2::Zero();
    if (RectTransformUtility::RectangleContainsScreenPoint(*handle, data.m_pressPosition, data.PressEventCamera()))
        if (const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, data.m_pressPosition,
                                                                                        data.PressEventCamera()))
            m_offset = *local - handle->GetRect().center();
}

void Scrollbar::OnDrag(PointerEventData& data)
{
    RectTransform* container = Container();
    RectTransform* handle = m_handleRect.Get();
    if (!MayDrag(data) || !container || !handle)
        return;
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*container, data.m_position,
                                                                                data.PressEventCamera());
    if (!local)
        return;
    const engine::Rect area = container->GetRect();
    const Vector2 center = *local - m_offset - area.position();
    // Rect size less size delta is the span between the anchors, so this steps back from the
    // centre to the lower corner of the anchored area, the point that UpdateVisuals places.
    Vector2 corner = center - (handle->GetRect().size() - handle->SizeDelta()) * 0.5f;
    Vector2 size = area.size();
    const int axis = Axis();
    const float remaining = At(size, axis) * (1.0f - m_size);
    // A handle as long as its container has nowhere to go, and the division below would be by
    // zero.
    if (remaining <= 0.0f)
        return;
    // In a container 200 long with size 0.2, 160 remain; a centre at 100 puts the corner at 80,
    // giving 0.5. Results beyond the ends are clamped by Set.
    const float value = At(corner, axis) / remaining;
    SetValue(Reversed() ? 1.0f - value : value);
}

void Scrollbar::OnPointerDown(PointerEventData& data)
{
    if (!MayDrag(data))
        return;
    Selectable::OnPointerDown(data);
    RectTransform* handle = m_handleRect.Get();
    m_pressedBeside = handle && !RectTransformUtility::RectangleContainsScreenPoint(*handle, data.m_position,
                                                                                    data.EnterEventCamera());
    m_pressPosition = data.m_position;
    m_pressModule = data.m_pointerCurrentRaycast.m_module;
    // Takes the first step at once instead of waiting for the next frame; the press position and
    // module must be stored by then, since Update reads them.
    if (m_pressedBeside)
        Update();
}

void Scrollbar::OnPointerUp(PointerEventData& data)
{
    m_pressedBeside = false;
    Selectable::OnPointerUp(data);
}

void Scrollbar::Update()
{
    Selectable::Update();
    RectTransform* handle = m_handleRect.Get();
    if (!m_pressedBeside || !handle)
        return;
    const BaseRaycaster* module = m_pressModule.Get();
    const IUICamera* camera = module ? module->EventCamera() : nullptr;
    // The press point stays fixed while the handle moves, so stepping ends once the handle has
    // reached it.
    if (RectTransformUtility::RectangleContainsScreenPoint(*handle, m_pressPosition, camera)) {
        m_pressedBeside = false;
        return;
    }
    const auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, m_pressPosition, camera);
    if (!local)
        return;
    Vector2 point = *local;
    const float axisValue = At(point, Axis());
    const float step = axisValue < 0.0f ? -m_size : m_size;
    // Steps from the stored value, not the snapped one, so that small steps add up. With 5 steps
    // and size 0.1, the first step from 0 still reads as 0 and the second reads as 0.25.
    SetValue(m_value + (Reversed() ? -step : step));
}

}  // namespace engine::ui
