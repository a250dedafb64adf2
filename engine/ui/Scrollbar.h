#pragma once

#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/BindableEvent.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class BaseRaycaster;
class RectTransform;

/// A handle that slides along its container: value 0 to 1 is the handle's place, size 0 to 1
/// its share of the container. Dragging the handle moves it; a press beside it steps the value by
/// one handle size towards the press, once per frame while held.
class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler, public IInitializePotentialDragHandler
{
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float Value() const;
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float Size() const { return m_size; }
    void SetSize(float size);
    /// 0 or 1 for a continuous value; more snap it to that many steps.
    void SetNumberOfSteps(int steps);
    void SetDirection(Direction direction);
    void SetHandleRect(RectTransform* rect);
    BindableEvent<float>& OnValueChanged() { return m_onValueChanged; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    RectTransform* Container() const;
    bool MayDrag(const PointerEventData& data) const;
    int Axis() const;
    bool Reversed() const;

    float m_value = 0.0f;
    float m_size = 0.2f;
    int m_numberOfSteps = 0;
    Direction m_direction = Direction::LeftToRight;
    Ref<RectTransform> m_handleRect;
    Vector2 m_offset;
    bool m_pressedBeside = false;
    Vector2 m_pressPosition;
    Ref<BaseRaycaster> m_pressModule;
    BindableEvent<float> m_onValueChanged;
};

}  // namespace engine::ui
