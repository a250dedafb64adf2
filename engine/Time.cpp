#include "engine/Time.h"

#include <cmath>

#include "engine/Console.h"

namespace engine {
namespace {

struct TimeState
{
    float m_timeScale = 1.0f;
    float m_frameTimeScale = 1.0f;
    float m_deltaTime = 0.0f;
    float m_unscaledDeltaTime = 0.0f;
    double m_scaledTime = 0.0;
    double m_unscaledTime = 0.0;
    int m_frameCount = 0;
    float m_fixedDeltaTime = 0.02f;
    bool m_inFixedStep = false;
};

TimeState& State()
{
    static TimeState state;
    return state;
}

}  // namespace

float Time::DeltaTime()
{
    const TimeState& state = State();
    return state.m_inFixedStep ? state.m_fixedDeltaTime : state.m_deltaTime;
}

float Time::UnscaledDeltaTime() { return State().m_unscaledDeltaTime; }
float Time::ScaledTime() { return static_cast<float>(State().m_scaledTime); }
float Time::UnscaledTime() { return static_cast<float>(State().m_unscaledTime); }
float Time::RealtimeSinceStartup() { return static_cast<float>(State().m_unscaledTime); }
float Time::TimeScale() { return State().m_timeScale; }
int Time::FrameCount() { return State().m_frameCount; }
float Time::FixedDeltaTime() { return State().m_fixedDeltaTime; }

void Time::SetTimeScale(float scale)
{
    if (!(scale >= 0.0f)) {
        Console::Error("Time scale must be 0 or more; it stays " + std::to_string(State().m_timeScale));
        return;
    }
    State().m_timeScale = scale;
}

void Time::SetFixedDeltaTime(float seconds)
{
    if (!(seconds > 0.0f)) {
        Console::Error("Fixed delta time must be above 0; it stays " + std::to_string(State().m_fixedDeltaTime));
        return;
    }
    State().m_fixedDeltaTime = seconds;
}

void Time::Reset() { State() = TimeState{}; }

void Time::BeginFrame(float unscaledDelta)
{
    TimeState& state = State();
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0.0f)
        unscaledDelta = 0.0f;
    state.m_frameTimeScale = state.m_timeScale;
    state.m_unscaledDeltaTime = unscaledDelta;
    state.m_deltaTime = unscaledDelta * state.m_frameTimeScale;
    state.m_unscaledTime += unscaledDelta;
    state.m_scaledTime += state.m_deltaTime;
    ++state.m_frameCount;
}

void Time::SetInFixedStep(bool inFixedStep) { State().m_inFixedStep = inFixedStep; }

}  // namespace engine
