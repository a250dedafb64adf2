/*
 * Checks when RoutineRunner resumes, ends and releases routines, by stepping it through simulated
 * frames of fixed length. Small coroutines and hand-written IRoutine classes report their progress
 * through pointers to flags, counters or a shared log that the test owns, and the test compares
 * these with the frame or order it expects. Most tests start a routine before frame 0, so its
 * first step runs inside Start and an ordinary wait can end in frame 1 at the earliest. Release is
 * observed through destructors that write to the log, or through a shared pointer's use count.
 */
#include "engine/RoutineRunner.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/testing/ConsoleCapture.h"

namespace engine {
namespace {

// Drives the runner the way the frame loop does: update work, routines, end of frame.
class FrameSimulation
{
public:
    RoutineRunner m_runner;
    float m_timeScale = 1.0f;
    float m_scaledTime = 0.0f;
    float m_realTime = 0.0f;
    // During Step this is the number of the frame in progress; between steps it is the number of
    // the frame to come. Routines and update callbacks read it to tell which frame they run in.
    int m_frame = 0;
    // Both callbacks are optional: the first runs before the update resume phase, the second
    // between the two phases. What they change is therefore visible to the phase that follows in
    // the same frame.
    std::function<void()> m_update;
    std::function<void()> m_lateWork;

    void Step(float deltaSeconds = 0.25f)
    {
        // Time moves before any work, so frame 0 already has time 0.25 at normal speed. Only the
        // scaled clock follows the time scale; at scale 0 it stands still while the real one goes
        // on.
        m_scaledTime += deltaSeconds * m_timeScale;
        m_realTime += deltaSeconds;
        if (m_update)
            m_update();
        m_runner.ResumeAfterUpdate(m_scaledTime, m_realTime);
        if (m_lateWork)
            m_lateWork();
        m_runner.ResumeEndOfFrame();
        // Counted up after both resume phases, so a routine resumed at the end of the frame still
        // reads that frame's own number.
        ++m_frame;
    }

    /// Steps until `done` holds; answers the frame it held in, or -1.
    int StepUntil(const bool& done, int maxFrames = 100)
    {
        // The flag is a reference that a routine sets during Step, so it is read again after each
        // one. A later call carries on from the current frame instead of starting at 0.
        for (int i = 0; i < maxFrames; ++i) {
            Step();
            // Step has already counted the frame, hence the minus one: a flag set during frame 4
            // is seen when m_frame is 5.
            if (done)
                return m_frame - 1;
        }
        return -1;
    }
};

// Only the addresses of these two matter. They are separate variables, so the object key and the
// behaviour key differ although the values are equal.
const int OBJECT = 0;
const int BEHAVIOUR = 0;
const void* const OBJECT_KEY = &OBJECT;
const void* const BEHAVIOUR_KEY = &BEHAVIOUR;

// The parameters are copied into the coroutine's frame, but the flag is reached through a pointer
// and must outlive the routine. It stays false if the routine is stopped while it waits.
Routine WaitOnce(WaitValue wait, bool* resumed)
{
    co_yield std::move(wait);
    *resumed = true;
}

struct WaitCase
{
    const char* m_name;
    // A function rather than a ready wait, so each test builds its own when it runs.
    std::function<WaitValue()> m_wait;
    float m_timeScale;
    int m_expectedFrame;  // -1: never within 100 frames of 0.25 s
};

// googletest finds this by argument lookup and prints the case's name in its messages; without it
// the parameter would be shown as raw bytes.
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.m_name; }

class RoutineWaitTest : public ::testing::TestWithParam<WaitCase>
{
};

TEST_P(RoutineWaitTest, ResumesInTheExpectedFrame)
{
    const WaitCase& c = GetParam();
    FrameSimulation sim;
    sim.m_timeScale = c.m_timeScale;
    bool resumed = false;
    sim.m_runner.Start(WaitOnce(c.m_wait(), &resumed), OBJECT_KEY, BEHAVIOUR_KEY);
    // Start returns at the first yield, so not even a zero-second or end-of-frame wait is over by
    // now.
    EXPECT_FALSE(resumed);
    // ScaledSecond, for example, is yielded in frame 0 at time 0.25 and falls due at 1.25, which
    // is frame 4. At half speed frame 0 is at 0.125 and frames are 0.125 apart, so 1.125 is
    // reached in frame 8.
    EXPECT_EQ(sim.StepUntil(resumed), c.m_expectedFrame);
}

// Started during frame 0's update; frames are 0.25 s apart.
INSTANTIATE_TEST_SUITE_P(
    Waits, RoutineWaitTest,
    ::testing::Values(WaitCase{"BareYield", [] { return WaitValue{NextFrame}; }, 1.0f, 1},
                      WaitCase{"Null", [] { return WaitValue{nullptr}; }, 1.0f, 1},
                      WaitCase{"ThreeFrames", [] { return WaitValue{WaitFrames{3}}; }, 1.0f, 3},
                      WaitCase{"ScaledSecond", [] { return WaitValue{WaitForSeconds{1.0f}}; }, 1.0f, 4},
                      WaitCase{"ScaledSecondAtHalfSpeed", [] { return WaitValue{WaitForSeconds{1.0f}}; }, 0.5f, 8},
                      WaitCase{"ScaledSecondWhilePaused", [] { return WaitValue{WaitForSeconds{1.0f}}; }, 0.0f, -1},
                      WaitCase{"ZeroSecondsIsNextFrame", [] { return WaitValue{WaitForSeconds{0.0f}}; }, 1.0f, 1},
                      WaitCase{"RealSecondWhilePaused", [] { return WaitValue{WaitForSecondsRealtime{1.0f}}; }, 0.0f, 4},
                      WaitCase{"RealSecondAtDoubleSpeed", [] { return WaitValue{WaitForSecondsRealtime{1.0f}}; }, 2.0f, 4},
                      WaitCase{"EndOfFrame", [] { return WaitValue{WaitForEndOfFrame}; }, 1.0f, 0}),
    [](const ::testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.m_name); });

TEST(RoutineRunnerTest, FirstStepRunsInsideStart)
{
    RoutineRunner runner;
    std::vector<int> steps;
    // The lambda captures nothing and takes pointers as parameters. Parameters live in the
    // coroutine's frame, while captures would live in the lambda object, which here is destroyed
    // before the runner that still holds the routine.
    auto body = [](std::vector<int>* steps) -> Routine {
        steps->push_back(1);
        co_yield NextFrame;
        steps->push_back(2);
    };
    const RoutineHandle handle = runner.Start(body(&steps), OBJECT_KEY, BEHAVIOUR_KEY);
    EXPECT_EQ(steps, std::vector<int>{1});
    EXPECT_TRUE(handle);
    EXPECT_TRUE(runner.IsRunning(handle));
}

TEST(RoutineRunnerTest, EndOfFrameWaitResumesAfterLateWorkOfTheSameFrame)
{
    FrameSimulation sim;
    std::vector<std::string> order;
    sim.m_lateWork = [&] { order.push_back("late"); };
    auto body = [](std::vector<std::string>* order) -> Routine {
        co_yield WaitForEndOfFrame;
        order->push_back("end of frame");
        co_yield WaitForEndOfFrame;  // yielded at the end of a frame: waits for the next one's
        order->push_back("next end of frame");
    };
    sim.m_runner.Start(body(&order), OBJECT_KEY, BEHAVIOUR_KEY);
    sim.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"late", "end of frame"}));
    sim.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"late", "end of frame", "late", "next end of frame"}));
}

TEST(RoutineRunnerTest, WaitUntilResumesInTheFrameThePredicateTurnsTrue)
{
    FrameSimulation sim;
    bool ready = false;
    bool resumed = false;
    // True during frame 5 alone. The update comes before the wait check, so the check sees the
    // value in that same frame; a check made ahead of the update would first see it in frame 6.
    sim.m_update = [&] { ready = sim.m_frame == 5; };
    sim.m_runner.Start(WaitOnce(WaitUntil{[&] { return ready; }}, &resumed), OBJECT_KEY, BEHAVIOUR_KEY);
    EXPECT_EQ(sim.StepUntil(resumed), 5);
}

TEST(RoutineRunnerTest, WaitWhileAndCustomInstructionResumeOnceTheyStopHolding)
{
    struct Countdown : CustomYieldInstruction
    {
        int m_left = 3;
        // Each check counts down once: frame 1 leaves 2, frame 2 leaves 1, and frame 3 leaves 0
        // and ends the wait. A second check in one frame would end it too early.
        bool KeepWaiting() override { return --m_left > 0; }
    };
    FrameSimulation sim;
    int busyFrames = 2;
    bool afterWhile = false;
    bool afterCustom = false;
    // Runs in frame 0 as well: 2 becomes 1 there and 0 in frame 1, where the check that follows
    // lets the routine go on.
    sim.m_update = [&] { --busyFrames; };
    sim.m_runner.Start(WaitOnce(WaitWhile{[&] { return busyFrames > 0; }}, &afterWhile), OBJECT_KEY, BEHAVIOUR_KEY);
    sim.m_runner.Start(WaitOnce(std::make_shared<Countdown>(), &afterCustom), OBJECT_KEY, BEHAVIOUR_KEY);
    EXPECT_EQ(sim.StepUntil(afterWhile), 1);
    EXPECT_EQ(sim.StepUntil(afterCustom), 3);
}

Routine Inner(std::vector<std::string>* log)
{
    log->push_back("inner 1");
    co_yield NextFrame;
    log->push_back("inner 2");
    co_yield WaitForEndOfFrame;
    log->push_back("inner 3");
}

Routine Outer(std::vector<std::string>* log)
{
    log->push_back("outer 1");
    co_yield Inner(log);
    log->push_back("outer 2");
}

TEST(RoutineRunnerTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn)
{
    FrameSimulation sim;
    std::vector<std::string> log;
    const RoutineHandle handle = sim.m_runner.Start(Outer(&log), OBJECT_KEY, BEHAVIOUR_KEY);
    EXPECT_EQ(log, (std::vector<std::string>{"outer 1", "inner 1"}));
    // The waiting outer routine and the nested one each count.
    EXPECT_EQ(sim.m_runner.Count(), 2u);
    sim.Step();
    EXPECT_EQ(log.size(), 2u);
    sim.Step();
    // Frame 1 does all the rest: "inner 2" after the update, then "inner 3" at the end of the
    // frame. The nested routine ends there, and the outer one goes on within the same phase.
    EXPECT_EQ(log, (std::vector<std::string>{"outer 1", "inner 1", "inner 2", "inner 3", "outer 2"}));
    EXPECT_FALSE(sim.m_runner.IsRunning(handle));
    EXPECT_EQ(sim.m_runner.Count(), 0u);
}

// Completes when told, like an operation whose work finishes elsewhere.
class Completion : public IRoutine
{
public:
    void Complete() { m_complete = true; }
    // Complete only sets the flag, so the end is noticed at the next step, and the routine stays
    // running until then.
    bool MoveNext() override { return !m_complete; }
    WaitValue Current() const override { return NextFrame; }
    void Reset() override {}

private:
    bool m_complete = false;
};

// Counts down by hand, without a coroutine.
class HandWritten : public IRoutine
{
public:
    explicit HandWritten(int steps) : m_left(steps) {}
    // The call that finds 0 left is the one that ends it, so a routine built with 2 takes three
    // calls: true, true, false.
    bool MoveNext() override { return m_left-- > 0; }
    WaitValue Current() const override { return NextFrame; }
    void Reset() override {}
    int m_left;
};

TEST(RoutineRunnerTest, HandWrittenRoutinesAreYieldedLikeCoroutines)
{
    FrameSimulation sim;
    auto completion = std::make_shared<Completion>();
    HandWritten borrowed(2);
    bool afterCompletion = false;
    bool afterHandWritten = false;
    auto waitBoth = [](std::shared_ptr<Completion> completion, HandWritten* borrowed, bool* first,
                       bool* second) -> Routine {
        // The first call comes at once, as the routine is yielded; frame 1 makes the second and
        // frame 2 the third, which ends it and lets the outer routine go on.
        co_yield *borrowed;
        *first = true;
        co_yield completion;
        *second = true;
    };
    sim.m_runner.Start(waitBoth(completion, &borrowed, &afterHandWritten, &afterCompletion), OBJECT_KEY,
                       BEHAVIOUR_KEY);
    EXPECT_EQ(sim.StepUntil(afterHandWritten), 2);
    for (int i = 0; i < 5; ++i)
        sim.Step();
    // However many frames pass, the routine keeps waiting until Complete is called; after that a
    // single frame is enough.
    EXPECT_FALSE(afterCompletion);
    completion->Complete();
    sim.Step();
    EXPECT_TRUE(afterCompletion);
}

TEST(RoutineRunnerTest, HandWrittenRoutineCanBeStartedDirectly)
{
    FrameSimulation sim;
    auto routine = std::make_shared<HandWritten>(3);
    const RoutineHandle handle = sim.m_runner.Start(routine, OBJECT_KEY, BEHAVIOUR_KEY);
    // Start made the first call, 3 to 2. Frame 0 makes none, frames 1 and 2 bring it to 0 with the
    // routine still running, and frame 3 ends it.
    EXPECT_EQ(routine->m_left, 2);
    for (int i = 0; i < 3; ++i)
        sim.Step();
    EXPECT_TRUE(sim.m_runner.IsRunning(handle));
    sim.Step();
    EXPECT_FALSE(sim.m_runner.IsRunning(handle));
}

// Logs when it is destroyed, which shows when a coroutine's frame goes. It has to be built in
// place, since a copy would log a second time, and the log must outlive it.
struct Guard
{
    std::vector<std::string>* m_log;
    std::string m_name;
    ~Guard() { m_log->push_back(m_name + " released"); }
};

Routine GuardedInner(std::vector<std::string>* log)
{
    Guard guard{log, "inner"};
    // Never ends by itself, so a "released" line can only come from the routine being stopped or
    // the runner destroyed.
    for (;;)
        co_yield NextFrame;
}

Routine GuardedOuter(std::vector<std::string>* log, bool* resumed)
{
    Guard guard{log, "outer"};
    co_yield GuardedInner(log);
    *resumed = true;
}

TEST(RoutineRunnerTest, DeactivatingTheObjectStopsItsRoutinesAndRunsTheirDestructors)
{
    FrameSimulation sim;
    const int otherObject = 0;
    const int otherBehaviour = 0;
    std::vector<std::string> log;
    bool resumed = false;
    bool otherResumed = false;
    sim.m_runner.Start(GuardedOuter(&log, &resumed), OBJECT_KEY, BEHAVIOUR_KEY);
    sim.m_runner.Start(WaitOnce(WaitFrames{2}, &otherResumed), &otherObject, &otherBehaviour);
    sim.Step();

    sim.m_runner.StopAllOnObject(OBJECT_KEY);
    // The nested routine's locals go before those of the routine waiting on it.
    EXPECT_EQ(log, (std::vector<std::string>{"inner released", "outer released"}));
    EXPECT_EQ(sim.m_runner.Count(), 1u);
    sim.Step();
    sim.Step();
    // Three frames have run by now, 0 to 2, which is enough for the other object's two-frame wait
    // to end, while the stopped routine never went on.
    EXPECT_FALSE(resumed);
    EXPECT_TRUE(otherResumed);
}

TEST(RoutineRunnerTest, StopAllOfTouchesOnlyThatBehaviour)
{
    FrameSimulation sim;
    const int second = 0;
    bool first = false;
    bool other = false;
    sim.m_runner.Start(WaitOnce(NextFrame, &first), OBJECT_KEY, BEHAVIOUR_KEY);
    // Same object, different behaviour key: stopping by behaviour must not reach routines that
    // only share the object.
    sim.m_runner.Start(WaitOnce(NextFrame, &other), OBJECT_KEY, &second);
    sim.m_runner.StopAllOf(BEHAVIOUR_KEY);
    sim.Step();
    sim.Step();
    EXPECT_FALSE(first);
    EXPECT_TRUE(other);
}

TEST(RoutineRunnerTest, StopByHandleStopsTheNestedRoutineToo)
{
    FrameSimulation sim;
    std::vector<std::string> log;
    bool resumed = false;
    const RoutineHandle handle = sim.m_runner.Start(GuardedOuter(&log, &resumed), OBJECT_KEY, BEHAVIOUR_KEY);
    sim.m_runner.Stop(handle);
    EXPECT_EQ(sim.m_runner.Count(), 0u);
    EXPECT_EQ(log.size(), 2u);
    // The handle still names the routine that has ended, so stopping it again finds nothing to do,
    // just as with an empty handle.
    sim.m_runner.Stop(handle);
    sim.m_runner.Stop(RoutineHandle{});
}

TEST(RoutineRunnerTest, RoutineThatStopsItsOwnObjectFinishesTheStepThenIsReleased)
{
    FrameSimulation sim;
    std::vector<std::string> log;
    auto body = [](RoutineRunner* runner, std::vector<std::string>* log) -> Routine {
        Guard guard{log, "self"};
        co_yield NextFrame;
        // Called from within the routine's own step, when its frame is still in use and cannot be
        // destroyed. The step therefore runs on to the next yield, and only then is the guard
        // released.
        runner->StopAllOnObject(OBJECT_KEY);
        log->push_back("step finished");
        co_yield NextFrame;
        log->push_back("must not run");
    };
    sim.m_runner.Start(body(&sim.m_runner, &log), OBJECT_KEY, BEHAVIOUR_KEY);
    sim.Step();
    sim.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"step finished", "self released"}));
    sim.Step();
    EXPECT_EQ(log.size(), 2u);
}

TEST(RoutineRunnerTest, ConditionThatStopsItsOwnRoutineEndsTheWaitSafely)
{
    FrameSimulation sim;
    bool resumed = false;
    struct Stopper : CustomYieldInstruction
    {
        RoutineRunner* m_runner;
        explicit Stopper(RoutineRunner* runner) : m_runner(runner) {}
        bool KeepWaiting() override
        {
            m_runner->StopAllOnObject(OBJECT_KEY);
            return false;
        }
    };
    RoutineRunner* runner = &sim.m_runner;
    sim.m_runner.Start(WaitOnce(WaitUntil{[runner] {
                                    runner->StopAllOnObject(OBJECT_KEY);
                                    // Reports the wait as over just after stopping the routine
                                    // that waits. The runner must notice the stop on return from
                                    // the check and not resume it, which the unset flag shows.
                                    return true;
                                }},
                                &resumed),
                       OBJECT_KEY, BEHAVIOUR_KEY);
    sim.m_runner.Start(WaitOnce(std::make_shared<Stopper>(runner), &resumed), OBJECT_KEY, BEHAVIOUR_KEY);
    sim.Step();
    sim.Step();
    EXPECT_FALSE(resumed);
    EXPECT_EQ(sim.m_runner.Count(), 0u);
}

TEST(RoutineRunnerTest, StartingOnAnInactiveObjectIsLoggedAndRunsNothing)
{
    testing::ConsoleCapture capture;
    RoutineRunner runner;
    bool ran = false;
    auto body = [](bool* ran) -> Routine {
        *ran = true;
        // Makes the lambda a coroutine, as it has no other coroutine keyword. Calling it only
        // creates the routine; the body first runs when the runner steps it.
        co_return;
    };
    RoutineOwner owner{OBJECT_KEY, BEHAVIOUR_KEY, RoutineOwnerState::Inactive, "Panel", nullptr};
    EXPECT_FALSE(runner.Start(body(&ran), owner));
    owner.m_state = RoutineOwnerState::Destroyed;
    EXPECT_FALSE(runner.Start(body(&ran), owner));
    // An empty pointer is refused as well and accounts for the third logged error.
    EXPECT_FALSE(runner.Start(std::shared_ptr<IRoutine>{}, OBJECT_KEY, BEHAVIOUR_KEY));

    EXPECT_FALSE(ran);
    EXPECT_EQ(runner.Count(), 0u);
    EXPECT_TRUE(capture.Contains(LogSeverity::Error, "'Panel' is inactive"));
    EXPECT_TRUE(capture.Contains(LogSeverity::Error, "has been destroyed"));
    EXPECT_EQ(capture.Count(LogSeverity::Error), 3);

    owner.m_state = RoutineOwnerState::Active;
    // The routine ends during Start, yet the handle tests true: it says that something was
    // started, not that it still runs.
    EXPECT_TRUE(runner.Start(body(&ran), owner));
    EXPECT_TRUE(ran);
}

TEST(RoutineRunnerTest, ThrowingStepIsLoggedAndTheWaiterGoesOn)
{
    testing::ConsoleCapture capture;
    FrameSimulation sim;
    auto failing = []() -> Routine {
        co_yield NextFrame;
        throw std::runtime_error("no data");
    };
    auto waiter = [](Routine inner, bool* resumed) -> Routine {
        // Hands the nested routine over to the wait. It throws in frame 1, and the waiter goes on
        // in that same frame.
        co_yield std::move(inner);
        *resumed = true;
    };
    bool resumed = false;
    sim.m_runner.Start(waiter(failing(), &resumed), OBJECT_KEY, BEHAVIOUR_KEY);
    sim.Step();
    sim.Step();
    EXPECT_TRUE(resumed);
    EXPECT_TRUE(capture.Contains(LogSeverity::Error, "no data"));
    EXPECT_EQ(sim.m_runner.Count(), 0u);
}

// Ends after a given number of steps and counts the steps it was given.
class Counted : public IRoutine
{
public:
    explicit Counted(int length) : m_length(length) {}
    // The step that reaches the length is the last: with a length of 4, three calls answer true
    // and the fourth false.
    bool MoveNext() override { return ++m_steps < m_length; }
    WaitValue Current() const override { return NextFrame; }
    void Reset() override {}
    int m_steps = 0;

private:
    int m_length;
};

Routine WaitOn(std::shared_ptr<IRoutine> routine, int* resumedInFrame, const int* frame)
{
    // Moved, so the coroutine keeps no reference of its own in its parameter; the use count
    // checked after a stop relies on references being given up.
    co_yield std::move(routine);
    *resumedInFrame = *frame;
}

// Two routines of different owners wait on one hand-written routine of `length` steps.
struct TwoWaiters : FrameSimulation
{
    explicit TwoWaiters(int length) : m_shared(std::make_shared<Counted>(length))
    {
        // Started in the constructor's body, once every member has its initial value. Yielding the
        // shared routine here runs its first step; the second waiter finds it running and does not
        // step it again.
        m_runner.Start(WaitOn(m_shared, &m_first, &m_frame), OBJECT_KEY, BEHAVIOUR_KEY);
        // One address serves as both keys, which works because objects and behaviours are looked
        // up in separate indexes.
        m_runner.Start(WaitOn(m_shared, &m_second, &m_frame), &m_otherObject, &m_otherObject);
    }
    const int m_otherObject = 0;
    std::shared_ptr<Counted> m_shared;
    int m_first = -1;
    int m_second = -1;
};

TEST(RoutineRunnerTest, RoutinesWaitingOnOneHandWrittenRoutineStepItOncePerFrameAndAllGoOnAtItsEnd)
{
    TwoWaiters sim(4);
    EXPECT_EQ(sim.m_shared->m_steps, 1);
    // The two waiters and the one routine they share.
    EXPECT_EQ(sim.m_runner.Count(), 3u);
    // Started before frame 0: the first frame to resume them is frame 1.
    for (int expected : {1, 2, 3, 4}) {
        sim.Step();
        EXPECT_EQ(sim.m_shared->m_steps, expected);
    }
    // The step at the start is the first of four, so frames 1, 2 and 3 make the others, and both
    // waiters go on in frame 3.
    EXPECT_EQ(sim.m_first, 3);
    EXPECT_EQ(sim.m_second, 3);
    EXPECT_EQ(sim.m_runner.Count(), 0u);
}

TEST(RoutineRunnerTest, SharedNestedRoutineGoesOnForTheWaiterLeftAndStopsWithTheLast)
{
    TwoWaiters sim(100);
    sim.m_runner.StopAllOnObject(OBJECT_KEY);
    sim.Step();
    sim.Step();
    EXPECT_EQ(sim.m_shared->m_steps, 2) << "still stepped for the other waiter";
    EXPECT_EQ(sim.m_runner.Count(), 2u);

    sim.m_runner.StopAllOnObject(&sim.m_otherObject);
    EXPECT_EQ(sim.m_runner.Count(), 0u);
    // The one reference left is the test's own.
    EXPECT_EQ(sim.m_shared.use_count(), 1) << "released with its last waiter";
    sim.Step();
    EXPECT_EQ(sim.m_shared->m_steps, 2);
    EXPECT_EQ(sim.m_first, -1);
    EXPECT_EQ(sim.m_second, -1);
}

TEST(RoutineRunnerTest, RoutineWaitingOnAStartedRoutineGoesOnInTheFrameAfterItIsStopped)
{
    FrameSimulation sim;
    const int otherObject = 0;
    auto started = std::make_shared<Counted>(100);
    int resumed = -1;
    sim.m_runner.Start(started, OBJECT_KEY, BEHAVIOUR_KEY);
    sim.m_runner.Start(WaitOn(started, &resumed, &sim.m_frame), &otherObject, &otherObject);
    // Stops the routine before frame 2's resume phase, so it has had only the step at its start
    // and the one in frame 1. The waiter still sits out frame 2 and goes on in frame 3.
    sim.m_update = [&] {
        if (sim.m_frame == 2)
            sim.m_runner.StopAllOf(BEHAVIOUR_KEY);
    };
    for (int i = 0; i < 3; ++i)
        sim.Step();
    EXPECT_EQ(started->m_steps, 2);
    EXPECT_EQ(resumed, -1);
    sim.Step();
    EXPECT_EQ(resumed, 3);
}

TEST(RoutineRunnerTest, RoutineStartedDuringTheResumePhaseWaitsForTheNextFrame)
{
    FrameSimulation sim;
    bool started = false;
    bool resumed = false;
    auto starter = [](RoutineRunner* runner, bool* started, bool* resumed) -> Routine {
        co_yield NextFrame;
        // Runs in frame 1. The new routine takes its first step inside this call and yields there,
        // so frame 2 is the first that can resume it.
        runner->Start(WaitOnce(NextFrame, resumed), OBJECT_KEY, BEHAVIOUR_KEY);
        *started = true;
    };
    sim.m_runner.Start(starter(&sim.m_runner, &started, &resumed), OBJECT_KEY, BEHAVIOUR_KEY);
    sim.Step();
    sim.Step();
    EXPECT_TRUE(started);
    EXPECT_FALSE(resumed);
    sim.Step();
    EXPECT_TRUE(resumed);
}

// Counts its resumes for as long as it runs.
Routine CountResumes(WaitValue wait, int* resumes)
{
    for (;;) {
        // Yielded without a move, because every turn of the loop needs the same wait again.
        co_yield wait;
        ++*resumes;
    }
}

TEST(RoutineRunnerTest, AResumePhaseSurvivesStopsAndStartsFromInsideItWhileTheListCompacts)
{
    FrameSimulation sim;
    RoutineRunner& runner = sim.m_runner;
    const int stopperKey = 0;
    const int doomedKey = 0;
    const int survivorKey = 0;
    const int latecomerKey = 0;
    bool act = false;
    int latecomerResumes = 0;
    // Comes first in the list; once told to, stops more routines than it takes to compact the
    // list, all of them later in the list than it, and starts new ones.
    const auto stopper = [&](WaitValue wait) -> Routine {
        for (;;) {
            co_yield wait;
            // Reads and clears the flag in one go, so the stops and starts happen once for each
            // time the test sets it.
            if (!std::exchange(act, false))
                continue;
            runner.StopAllOf(&doomedKey);
            for (int i = 0; i < 3; ++i)
                runner.Start(CountResumes(NextFrame, &latecomerResumes), &stopperKey, &latecomerKey);
        }
    };
    const auto startAll = [&](WaitValue wait, int* doomed, int* survivors) {
        runner.Start(stopper(wait), &stopperKey, &stopperKey);
        // Adds 150 doomed routines and 50 survivors, one after every third index from 0. With the
        // stopper that makes 201 entries, so stopping the doomed leaves well over half of them
        // ended.
        for (int i = 0; i < 150; ++i) {
            runner.Start(CountResumes(wait, doomed), &stopperKey, &doomedKey);
            if (i % 3 == 0)
                runner.Start(CountResumes(wait, survivors), &stopperKey, &survivorKey);
        }
    };

    // Runs the scenario once for each resume phase. The simulation is kept, so the second pass
    // carries on from the frame reached by the first.
    for (const WaitValue& wait : {WaitValue(NextFrame), WaitValue(WaitForEndOfFrame)}) {
        SCOPED_TRACE(wait.Kind() == WaitKind::NextFrame ? "after the updates" : "at the end of the frame");
        int doomedResumes = 0;
        int survivorResumes = 0;
        latecomerResumes = 0;
        startAll(wait, &doomedResumes, &survivorResumes);
        sim.Step();
        sim.Step();
        const int doomedBefore = doomedResumes;
        const int survivorsBefore = survivorResumes;
        // A lower bound, as the phases differ: in two frames a next-frame wait resumes once,
        // giving 150, while an end-of-frame wait resumes in both, giving 300.
        EXPECT_GE(doomedBefore, 150);
        EXPECT_GE(survivorsBefore, 50);

        act = true;
        sim.Step();
        // The stopper comes first in the phase, so the doomed are gone before their turn. The
        // survivors behind them must each still resume exactly once, with none skipped or
        // repeated.
        EXPECT_EQ(doomedResumes, doomedBefore);
        EXPECT_EQ(survivorResumes, survivorsBefore + 50);
        EXPECT_EQ(latecomerResumes, 0);
        sim.Step();
        EXPECT_EQ(survivorResumes, survivorsBefore + 100);
        EXPECT_EQ(latecomerResumes, 3);
        EXPECT_EQ(runner.Count(), 1u + 50u + 3u);
        // The routines hold pointers to counters local to this pass, so they must be gone before
        // the next pass begins.
        runner.StopAll();
    }
}

TEST(RoutineRunnerTest, DestroyingTheRunnerReleasesEveryRoutine)
{
    std::vector<std::string> log;
    bool resumed = false;
    {
        // The inner scope destroys the runner before the log is checked, and the log, declared
        // outside it, is still there for the guards to write to.
        RoutineRunner runner;
        runner.Start(GuardedOuter(&log, &resumed), OBJECT_KEY, BEHAVIOUR_KEY);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"inner released", "outer released"}));
}

}  // namespace
}  // namespace engine
