#pragma once

namespace engine {

class Engine;

/// Frame time of the running engine. Every value comes from the deltas the caller steps
/// (tests step fixed deltas, the game steps the wall clock), so runs replay exactly.
class Time
{
public:
    /// Scaled seconds of the current frame (the fixed step inside FixedUpdate).
    static float DeltaTime();
    static float UnscaledDeltaTime();
    /// Scaled seconds since the engine started, at the start of this frame.
    static float ScaledTime();
    static float UnscaledTime();
    /// Unscaled seconds stepped since the engine started; in a real-time run that is real time.
    static float RealtimeSinceStartup();
    static float TimeScale();
    /// 0 freezes scaled time. The delta is fixed when a frame starts, so a change made during a
    /// frame applies from the next one. Negative or not-a-number values are refused with an error.
    static void SetTimeScale(float scale);
    /// The number of the frame being stepped; 0 before the first.
    static int FrameCount();
    static float FixedDeltaTime();
    /// Values of 0 or less are refused with an error.
    static void SetFixedDeltaTime(float seconds);

private:
    friend class Engine;

    static void Reset();
    static void BeginFrame(float unscaledDelta);
    static void SetInFixedStep(bool inFixedStep);
};

}  // namespace engine
