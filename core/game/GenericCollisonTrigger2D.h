#pragma once

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Physics.h"

/// Raises `m_OnEnter` when a 2D collision starts and `m_OnExit` when a 2D trigger contact ends;
/// the end of a collision and the start of a trigger contact raise nothing.
class GenericCollisonTrigger2D : public engine::Behaviour,
                                 public engine::ICollision2DHandler,
                                 public engine::ITrigger2DHandler
{
public:
    engine::Event<> m_OnEnter;
    engine::Event<> m_OnExit;

    void OnCollisionEnter2D(const engine::Collision2D& /*collision*/) override { m_OnEnter.Raise(); }
    void OnTriggerExit2D(engine::Collider2D* /*other*/) override { m_OnExit.Raise(); }
};
