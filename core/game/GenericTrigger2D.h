#pragma once

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Physics.h"

/// Raises `m_OnEnter` when a 2D trigger contact starts and `m_OnExit` when one ends.
class GenericTrigger2D : public engine::Behaviour, public engine::ITrigger2DHandler
{
public:
    engine::Event<> m_OnEnter;
    engine::Event<> m_OnExit;

    void OnTriggerEnter2D(engine::Collider2D* /*other*/) override { m_OnEnter.Raise(); }
    void OnTriggerExit2D(engine::Collider2D* /*other*/) override { m_OnExit.Raise(); }
};
