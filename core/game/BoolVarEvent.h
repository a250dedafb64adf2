#pragma once

#include <memory>

#include "core/game/SharedVariables.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"

/// Raises `m_OnBoolEvent` on every frame while the variable holds the watched value.
class BoolVarEvent : public engine::Behaviour
{
public:
    std::shared_ptr<BoolVariable> m_bVal;
    bool m_bFireOnTrue = true;
    engine::Event<> m_OnBoolEvent;

protected:
    void Update() override
    {
        if (m_bVal && m_bVal->bValue == m_bFireOnTrue)
            m_OnBoolEvent.Raise();
    }
};
