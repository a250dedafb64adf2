#pragma once

#include <memory>

#include "core/game/SharedVariables.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Slider.h"

/// Binds a slider to a FloatVariable: the slider's changes are copied into the variable.
class SliderSetVar : public engine::Behaviour
{
public:
    engine::Ref<engine::ui::Slider> m_Slider;
    std::shared_ptr<FloatVariable> m_Var;

    /// Takes the slider on this object and copies each of its changes into the variable.
    void InitSlider();
    /// Copies the slider's value into the variable when both exist.
    void ChangeValue();
    /// Copies `variable`'s value into the bound one and moves the slider there (finding it
    /// first when none is set); the slider's change then comes back, within its range.
    void SetValueFromVar(const FloatVariable& variable);

protected:
    /// A slider set up beforehand is left as it was wired.
    void Start() override;
};
