#pragma once

#include <cstdint>

#include "core/singletons/BaseSingleton.h"
#include "engine/Clock.h"
#include "engine/Ref.h"

/// Milliseconds since the current frame's game code began, for work spread over frames that
/// stops for the frame once a target frame time is used up. It measures only while a capture is
/// open: the component is switched on while captures are open and off otherwise. Its per-frame
/// callbacks run before those of every other component, so the stopwatch restarts at the first
/// game-code callback of each frame and runs through drawing until the next frame begins.
/// Made on first use on a scene object "FrameTime" kept across scene loads. Main thread only.
class FrameTime : public Tarnby::Core::SingletonBehaviour<FrameTime>
{
public:
    static constexpr int EXECUTION_ORDER = -32000;

    /// True once the stopwatch was restarted in a frame since the component was last switched
    /// on; so a capture opened mid-frame is not ready before the next frame.
    bool IsReady() const { return m_isReady; }

    /// Whole milliseconds on the stopwatch (0 while switched off).
    static std::int64_t FrameElapsedMilliseconds();
    static void BeginFrameTimeCapture();
    static void EndFrameTimeCapture();

    /// A capture for a target frame rate, closed when the limiter is disposed (or destroyed).
    /// A target of 0 sets no limit; above 1000 the interval is 0 ms, so no time is ever left.
    class RateLimiter
    {
    public:
        explicit RateLimiter(unsigned targetFPS);
        ~RateLimiter() { Dispose(); }
        RateLimiter(const RateLimiter&) = delete;
        RateLimiter& operator=(const RateLimiter&) = delete;

        /// True with no limit; otherwise whether the frame is ready and fewer whole milliseconds
        /// than the interval have passed in it.
        bool CanProcessMoreInThisFrame() const;
        void Dispose();

        std::int64_t TickInterval() const { return m_tickInterval; }

    private:
        std::int64_t m_tickInterval = -1;
        engine::Ref<FrameTime> m_frameTime;
    };

protected:
    void Awake() override;
    void FixedUpdate() override { Tick(); }
    void Update() override { Tick(); }
    void OnDisable() override;

private:
    void Begin();
    void End();
    void Tick();

    bool m_isReady = false;
    engine::Stopwatch m_stopwatch;
    int m_lastFrameCount = -1;
    int m_frameTimeStack = 0;
};
