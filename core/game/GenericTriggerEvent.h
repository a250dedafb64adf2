#pragma once

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Physics.h"

/// Raises `m_OnEnter` when another object enters its object's 3D trigger volume and `m_OnExit`
/// when one leaves it.
class GenericTriggerEvent : public engine::Behaviour, public engine::ITriggerHandler
{
public:
    engine::Event<> m_OnEnter;
    engine::Event<> m_OnExit;

    void OnTriggerEnter(engine::Collider* /*other*/) override { m_OnEnter.Raise(); }
    void OnTriggerExit(engine::Collider* /*other*/) override { m_OnExit.Raise(); }
};
