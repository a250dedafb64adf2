/*
 * Validates the time settings and advances the one shared TimeState: BeginFrame copies the scale
 * once, then derives the frame's delta and the running totals from that copy.
 */
#include "engine/Time.h"

#include <cmath>

#include "engine/Console.h"

namespace engine {
namespace {

detail::TimeState& State() { return detail::g_time; }

}  // namespace

void Time::SetTimeScale(float scale)
{
    // Negated so that NaN, for which every ordered comparison is false, is refused too.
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

void Time::Reset() { State() = detail::TimeState{}; }

void Time::BeginFrame(float unscaledDelta)
{
    detail::TimeState& state = State();
    // A negative or non-finite delta becomes 0 rather than reaching the totals; the frame still
    // counts.
    if (!std::isfinite(unscaledDelta) || unscaledDelta < 0.0f)
        unscaledDelta = 0.0f;
    state.m_frameTimeScale = state.m_timeScale;
    state.m_unscaledDeltaTime = unscaledDelta;
    state.m_deltaTime = unscaledDelta * state.m_frameTimeScale;
    state.m_unscaledTime += unscaledDelta;
    state.m_scaledTime += state.m_deltaTime;
    ++state.m_frameCount;
}

}  // namespace engine
