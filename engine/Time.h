#pragma once

namespace engine {

class Engine;

namespace detail {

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

// Constant-initialised and read inline: the time is asked many times a frame.
inline constinit TimeState g_time;

}  // namespace detail

/// Frame time of the running engine. Every value comes from the deltas the caller steps
/// (tests step fixed deltas, the game steps the wall clock), so runs replay exactly.
class Time
{
public:
    /// Scaled seconds of the current frame (the fixed step inside FixedUpdate).
    static float DeltaTime()
    {
        return detail::g_time.m_inFixedStep ? detail::g_time.m_fixedDeltaTime : detail::g_time.m_deltaTime;
    }
    static float UnscaledDeltaTime() { return detail::g_time.m_unscaledDeltaTime; }
    /// Scaled seconds since the engine started, at the start of this frame.
    static float ScaledTime() { return static_cast<float>(detail::g_time.m_scaledTime); }
    static float UnscaledTime() { return static_cast<float>(detail::g_time.m_unscaledTime); }
    /// Unscaled seconds stepped since the engine started; in a real-time run that is real time.
    static float RealtimeSinceStartup() { return static_cast<float>(detail::g_time.m_unscaledTime); }
    static float TimeScale() { return detail::g_time.m_timeScale; }
    /// 0 freezes scaled time. The delta is fixed when a frame starts, so a change made during a
    /// frame applies from the next one. Negative or not-a-number values are refused with an error.
    static void SetTimeScale(float scale);
    /// The number of the frame being stepped; 0 before the first.
    static int FrameCount() { return detail::g_time.m_frameCount; }
    static float FixedDeltaTime() { return detail::g_time.m_fixedDeltaTime; }
    /// Values of 0 or less are refused with an error.
    static void SetFixedDeltaTime(float seconds);

private:
    friend class Engine;

    static void Reset();
    static void BeginFrame(float unscaledDelta);
    static void SetInFixedStep(bool inFixedStep) { detail::g_time.m_inFixedStep = inFixedStep; }
};

}  // namespace engine
