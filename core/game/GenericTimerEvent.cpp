#include "core/game/GenericTimerEvent.h"

#include "engine/Time.h"

void GenericTimerEvent::StartTimer()
{
    m_bTimerOn = true;
    m_StartTimer = engine::Time::ScaledTime();
}

void GenericTimerEvent::SetTimeVar(float seconds)
{
    if (!m_TimerVar)
        return;
    m_TimerVar->Value = m_bFowardTimer ? seconds : TimerDuration - seconds;
}

void GenericTimerEvent::Update()
{
    if (!m_bTimerOn)
        return;
    const float elapsed = engine::Time::ScaledTime() - m_StartTimer;
    if (elapsed > TimerDuration) {
        m_bTimerOn = false;
        if (m_TimerVar)
            m_TimerVar->Value = 0.0f;
        m_OnTimer.Raise();
        return;
    }
    SetTimeVar(elapsed);
}
