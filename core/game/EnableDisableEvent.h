#pragma once

#include "engine/Behaviour.h"
#include "engine/Event.h"

class EnableDisableEvent : public engine::Behaviour
{
public:
    engine::Event<> m_OnEnable;
    engine::Event<> m_OnDisable;

protected:
    void OnEnable() override { m_OnEnable.Raise(); }
    void OnDisable() override { m_OnDisable.Raise(); }
};
