#pragma once

#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/BindableEvent.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

class RectTransform;

/// A value between a minimum and a maximum, set by pressing or dragging along its area; shown by
/// a fill rectangle stretched to the value and a handle placed at it.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler
{
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float MinValue() const { return m_minValue; }
    void SetMinValue(float value);
    float MaxValue() const { return m_maxValue; }
    void SetMaxValue(float value);
    void SetWholeNumbers(bool value);
    float Value() const { return m_value; }
    /// Clamped (and rounded for whole numbers); raises the value-changed event when it changes.
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float NormalizedValue() const;
    void SetNormalizedValue(float value);
    void SetDirection(Direction direction);
    void SetFillRect(RectTransform* rect);
    void SetHandleRect(RectTransform* rect);
    BindableEvent<float>& OnValueChanged() { return m_onValueChanged; }

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnInitializePotentialDrag(PointerEventData& data) override;

protected:
    void OnEnable() override;

private:
    void Set(float value, bool notify);
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& data, const IUICamera* camera);
    bool MayDrag(const PointerEventData& data) const;
    int Axis() const;
    bool Reversed() const;

    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
    bool m_wholeNumbers = false;
    float m_value = 0.0f;
    Direction m_direction = Direction::LeftToRight;
    Ref<RectTransform> m_fillRect;
    Ref<RectTransform> m_handleRect;
    Vector2 m_offset;
    BindableEvent<float> m_onValueChanged;
};

}  // namespace engine::ui
