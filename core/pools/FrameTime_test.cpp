/*
 * Checks the per-frame time budget of RateLimiter and the FrameTime component behind it, with a
 * fake clock so that no test depends on real elapsed time. A limiter or an open capture keeps the
 * component switched on, and an engine step restarts its stopwatch. The tests then move the clock
 * by hand and ask whether budget is left. Two small behaviours make the same queries from inside
 * an update, where the order of components within the frame matters.
 */
#include "core/pools/FrameTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/testing/FakeClock.h"

namespace {

using engine::testing::FakeClock;

// One millisecond in the nanoseconds that the fake clock counts, so a test can stop a single
// nanosecond short of a limit.
constexpr std::int64_t MS = 1'000'000;

struct IntervalCase
{
    unsigned m_fps;
    std::int64_t m_interval;
};

class RateLimiterIntervalTest : public ::testing::TestWithParam<IntervalCase> {};

// The interval is an integer division: 1000 / 60 gives 16, and 1000 / 1001 gives 0. A target of 0
// has no interval and is reported as -1.
TEST_P(RateLimiterIntervalTest, IsAThousandByTheTargetInWholeMilliseconds)
{
    FakeClock clock;
    engine::Engine engine;
    FrameTime::RateLimiter limiter(GetParam().m_fps);
    EXPECT_EQ(limiter.TickInterval(), GetParam().m_interval);
}

INSTANTIATE_TEST_SUITE_P(Targets, RateLimiterIntervalTest,
                         ::testing::Values(IntervalCase{0, -1}, IntervalCase{30, 33}, IntervalCase{60, 16},
                                           IntervalCase{1000, 1}, IntervalCase{1001, 0}, IntervalCase{5000, 0}));

// The clock is declared before the engine, so it is built first and destroyed last, and outlives
// everything the engine tears down.
class FrameTimeTest : public ::testing::Test
{
protected:
    void Step() { m_engine.Step(1 / 60.0f); }

    FakeClock m_clock;
    engine::Engine m_engine;
};

TEST_F(FrameTimeTest, RateLimiter30AnswersTrueBelow33MillisecondsOfTheFrame)
{
    FrameTime::RateLimiter limiter(30);
    // Before the first step the stopwatch has not started, so the limiter answers false although
    // no time has been spent.
    EXPECT_FALSE(limiter.CanProcessMoreInThisFrame());
    Step();
    EXPECT_TRUE(limiter.CanProcessMoreInThisFrame());
    // Elapsed time is cut to whole milliseconds: one nanosecond short of 33 ms reads as 32, which
    // is still below the limit.
    m_clock.AdvanceMonotonicNanoseconds(33 * MS - 1);
    EXPECT_EQ(FrameTime::FrameElapsedMilliseconds(), 32);
    EXPECT_TRUE(limiter.CanProcessMoreInThisFrame());
    m_clock.AdvanceMonotonicNanoseconds(1);
    EXPECT_FALSE(limiter.CanProcessMoreInThisFrame());
    // The next frame starts the count again.
    Step();
    EXPECT_TRUE(limiter.CanProcessMoreInThisFrame());
}

TEST_F(FrameTimeTest, RateLimiter60Has16Milliseconds)
{
    FrameTime::RateLimiter limiter(60);
    Step();
    m_clock.AdvanceMonotonicNanoseconds(16 * MS - 1);
    EXPECT_TRUE(limiter.CanProcessMoreInThisFrame());
    m_clock.AdvanceMonotonicNanoseconds(1);
    EXPECT_FALSE(limiter.CanProcessMoreInThisFrame());
}

TEST_F(FrameTimeTest, NoTargetAlwaysAnswersTrueAndStillKeepsTheComponentOn)
{
    // The optional lets the test end the limiter's life with reset() while the fixture goes on.
    std::optional<FrameTime::RateLimiter> limiter(0u);
    // No step has run yet: without a target the answer doesn't depend on the stopwatch.
    EXPECT_TRUE(limiter->CanProcessMoreInThisFrame());
    ASSERT_TRUE(FrameTime::Exists());
    EXPECT_TRUE(FrameTime::Instance()->Enabled());
    m_clock.AdvanceMonotonicNanoseconds(500 * MS);
    EXPECT_TRUE(limiter->CanProcessMoreInThisFrame());
    limiter.reset();
    EXPECT_FALSE(FrameTime::Instance()->Enabled());
}

TEST_F(FrameTimeTest, ATargetAbove1000NeverHasTimeLeft)
{
    FrameTime::RateLimiter limiter(2000);
    Step();
    // 1000 / 2000 gives an interval of 0, and 0 elapsed is not below 0. Checking that the
    // stopwatch is ready rules out the other cause of a false answer.
    EXPECT_TRUE(FrameTime::Instance()->IsReady());
    EXPECT_FALSE(limiter.CanProcessMoreInThisFrame());
}

TEST_F(FrameTimeTest, TwoLimitersKeepTheComponentOnUntilBothAreDisposed)
{
    FrameTime::RateLimiter first(30);
    FrameTime::RateLimiter second(30);
    FrameTime* frameTime = FrameTime::Instance();
    EXPECT_EQ(frameTime->GetSceneObject()->Name(), "FrameTime");
    Step();
    first.Dispose();
    // A repeated Dispose must not count twice, or it would take away the hold of the second
    // limiter.
    first.Dispose();
    EXPECT_TRUE(frameTime->Enabled());
    EXPECT_TRUE(second.CanProcessMoreInThisFrame());
    second.Dispose();
    EXPECT_FALSE(frameTime->Enabled());
    // Switched off: the stopwatch is reset and no longer ready.
    m_clock.AdvanceMonotonicNanoseconds(40 * MS);
    EXPECT_FALSE(frameTime->IsReady());
    EXPECT_EQ(FrameTime::FrameElapsedMilliseconds(), 0);
}

TEST_F(FrameTimeTest, CapturesSwitchTheComponentOnAndOff)
{
    // Captures nest: after two begins, the first end leaves one open and only the second switches
    // the component off.
    FrameTime::BeginFrameTimeCapture();
    FrameTime::BeginFrameTimeCapture();
    FrameTime::EndFrameTimeCapture();
    EXPECT_TRUE(FrameTime::Instance()->Enabled());
    FrameTime::EndFrameTimeCapture();
    EXPECT_FALSE(FrameTime::Instance()->Enabled());
}

// Reads the frame's elapsed time in its own update, and spends time there.
class EarlyReader : public engine::Behaviour
{
public:
    // A very low order puts this update near the start of the frame, where a late restart of the
    // stopwatch would show.
    static constexpr int EXECUTION_ORDER = -31999;
    void Update() override
    {
        m_readings.push_back(FrameTime::FrameElapsedMilliseconds());
        m_clock->AdvanceMonotonicNanoseconds(5 * MS);
    }
    std::vector<std::int64_t> m_readings;
    FakeClock* m_clock = nullptr;
};

TEST_F(FrameTimeTest, TheStopwatchRestartsBeforeEveryOtherComponentsUpdate)
{
    FrameTime::RateLimiter limiter(30);
    auto* reader = engine::SceneObject::Create("Reader")->AddComponent<EarlyReader>();
    // Must be set before the first step, because Update uses the pointer unchecked.
    reader->m_clock = &m_clock;
    Step();
    m_clock.AdvanceMonotonicNanoseconds(50 * MS);
    Step();
    m_clock.AdvanceMonotonicNanoseconds(50 * MS);
    Step();
    // Without an early restart, the second reading would be 55: 5 ms spent in the first update
    // plus the 50 ms between steps. The final 5 is what the last update spent after its reading.
    EXPECT_EQ(reader->m_readings, (std::vector<std::int64_t>{0, 0, 0}));
    EXPECT_EQ(FrameTime::FrameElapsedMilliseconds(), 5);
}

// Makes a limiter in the middle of a frame and asks it in that frame and the next.
class MidFrameUser : public engine::Behaviour
{
public:
    void Update() override
    {
        if (!m_limiter)
            m_limiter.emplace(30u);
        m_answers.push_back(m_limiter->CanProcessMoreInThisFrame());
    }
    std::optional<FrameTime::RateLimiter> m_limiter;
    std::vector<bool> m_answers;
};

TEST_F(FrameTimeTest, ALimiterMadeMidFrameHasNoTimeLeftUntilTheNextFrame)
{
    auto* user = engine::SceneObject::Create("User")->AddComponent<MidFrameUser>();
    Step();
    Step();
    Step();
    // The first answer comes from the update that made the limiter, after the point where the
    // stopwatch would have started. From the second step on it starts in time.
    EXPECT_EQ(user->m_answers, (std::vector<bool>{false, true, true}));
}

}  // namespace
