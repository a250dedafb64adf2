#pragma once

#include <memory>

#include "core/game/SharedVariables.h"
#include "engine/Behaviour.h"
#include "engine/Event.h"

/// A one-shot timer on scaled game time. While it runs, the optional variable shows the elapsed
/// time (forward) or the time left; once more than `TimerDuration` has passed it stops, sets the
/// variable to 0 and raises `m_OnTimer` once.
class GenericTimerEvent : public engine::Behaviour
{
public:
    float TimerDuration = 0.0f;
    std::shared_ptr<FloatVariable> m_TimerVar;
    bool m_bFowardTimer = false;
    engine::Event<> m_OnTimer;
    float m_StartTimer = 0.0f;
    bool m_bTimerOn = false;

    void StartTimer();
    void SetTimeVar(float seconds);

protected:
    void Update() override;
};
