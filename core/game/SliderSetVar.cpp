/*
 * Links a slider and a float variable both ways: slider changes reach the variable through a
 * listener, and a value passed in from outside is written to the variable first and then moves the
 * slider.
 */
#include "core/game/SliderSetVar.h"

void SliderSetVar::Start()
{
    if (!m_Slider)
        InitSlider();
}

void SliderSetVar::InitSlider()
{
    m_Slider = GetComponent<engine::ui::Slider>();
    engine::ui::Slider* slider = m_Slider.Get();
    if (!slider)
        return;
    // The listener holds a Ref and looks it up on each call, so a change raised once this
    // component is gone does nothing.
    slider->OnValueChanged().AddListener(
        [self = engine::Ref<SliderSetVar>(this)](float) {
            if (SliderSetVar* live = self.Get())
                live->ChangeValue();
        },
        this);
}

void SliderSetVar::ChangeValue()
{
    if (engine::ui::Slider* slider = m_Slider.Get(); slider && m_Var)
        m_Var->SetValue(slider->Value());
}

void SliderSetVar::SetValueFromVar(const FloatVariable& variable)
{
    if (m_Var)
        m_Var->SetValue(variable);
    if (!m_Slider)
        InitSlider();
    if (engine::ui::Slider* slider = m_Slider.Get())
        slider->SetValue(variable.Value);
}
