/*
 * Counts open captures and keeps the component enabled while the count is above zero. While
 * enabled, the first FixedUpdate or Update of a frame restarts the stopwatch, and a RateLimiter
 * compares its reading with a per-frame budget. Each Begin needs one matching End, or the
 * component stays on.
 */
#include "core/pools/FrameTime.h"

#include "engine/Time.h"

void FrameTime::Awake()
{
    SingletonBehaviour::Awake();
    // Off until the first capture opens.
    SetEnabled(m_frameTimeStack > 0);
}

void FrameTime::OnDisable()
{
    // m_lastFrameCount is kept, so after a tick, switching off and on within one frame leaves it
    // not ready until the next.
    m_stopwatch.Reset();
    m_isReady = false;
}

void FrameTime::Tick()
{
    const int frame = engine::Time::FrameCount();
    // FixedUpdate can run several times in a frame, and restarting again would hide the time
    // already used.
    if (frame == m_lastFrameCount)
        return;
    m_lastFrameCount = frame;
    m_stopwatch.Restart();
    m_isReady = true;
}

void FrameTime::Begin()
{
    ++m_frameTimeStack;
    SetEnabled(true);
}

void FrameTime::End()
{
    --m_frameTimeStack;
    SetEnabled(m_frameTimeStack > 0);
}

std::int64_t FrameTime::FrameElapsedMilliseconds()
{
    FrameTime* instance = Instance();
    return instance ? instance->m_stopwatch.ElapsedMilliseconds() : 0;
}

void FrameTime::BeginFrameTimeCapture()
{
    if (FrameTime* instance = Instance())
        instance->Begin();
}

void FrameTime::EndFrameTimeCapture()
{
    if (FrameTime* instance = Instance())
        instance->End();
}

// Integer division rounds down: 60 gives 16 ms, 2000 gives 0, and -1 marks no limit.
FrameTime::RateLimiter::RateLimiter(unsigned targetFPS)
    : m_tickInterval(targetFPS != 0 ? static_cast<std::int64_t>(1000u / targetFPS) : -1)
{
    if (FrameTime* instance = Instance()) {
        instance->Begin();
        m_frameTime = instance;
    }
}

bool FrameTime::RateLimiter::CanProcessMoreInThisFrame() const
{
    if (m_tickInterval == -1)
        return true;
    FrameTime* frameTime = m_frameTime.Get();
    // After Dispose a limiter with a limit also ends here and answers false.
    if (!frameTime || !frameTime->IsReady())
        return false;
    return frameTime->m_stopwatch.ElapsedMilliseconds() < m_tickInterval;
}

void FrameTime::RateLimiter::Dispose()
{
    // Held rather than looked up, so closing during shut-down never makes a new FrameTime.
    if (FrameTime* frameTime = m_frameTime.Get())
        frameTime->End();
    // Dropped so that the destructor, after an explicit Dispose, does not lower the count a second
    // time.
    m_frameTime.Reset();
}
