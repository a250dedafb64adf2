#pragma once

#include <memory>

#include "core/game/SharedVariables.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/ui/Toggle.h"

/// Binds a toggle to a BoolVariable; wire the toggle's value change to OnValueChange.
class ToggleSetVar : public engine::Behaviour
{
public:
    engine::Ref<engine::ui::Toggle> m_Toggle;
    std::shared_ptr<BoolVariable> m_bVar;

    /// Copies the toggle's on state into the variable when both exist.
    void OnValueChange();

protected:
    /// Takes the toggle on this object unless one is set.
    void Start() override;
};
