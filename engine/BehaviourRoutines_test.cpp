/*
 * Checks in which frame, and where within it, routines resume, and when their frames are released,
 * by stepping a real engine a quarter of a second at a time. Hosts and coroutines write into one
 * shared list, each entry tagged with the frame number, so a single comparison shows how routine
 * steps fall between the hooks. Release is seen through destructors of things a coroutine frame
 * holds. Three parameterised suites cover the kinds of wait, the ways a nested routine can fail,
 * and what happens to the owner.
 */
#include "engine/Behaviour.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/testing/ConsoleCapture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

// A quarter is exact in binary, so four frames add up to exactly 1.0 s and the one-second waits
// end on a known frame instead of one picked by rounding.
constexpr float FRAME = 0.25f;

using Events = std::vector<std::string>;

// Before the first Step the frame count is 0, so work done while a test is setting up is tagged
// "@0".
std::string At(const std::string& what) { return what + "@" + std::to_string(Time::FrameCount()); }

// Logs its frame hooks and runs what a test gives it from Start and Update.
class Host : public Behaviour
{
public:
    // Null keeps the hooks out of the log, for tests that compare routine entries alone.
    Events* m_events = nullptr;
    std::function<void(Host&)> m_onStart;
    std::function<void(Host&)> m_onUpdate;
    std::function<void(Host&)> m_onDestroy;

protected:
    void Start() override
    {
        if (m_onStart)
            m_onStart(*this);
    }
    void Update() override
    {
        Log("Update");
        if (m_onUpdate)
            m_onUpdate(*this);
    }
    void LateUpdate() override { Log("LateUpdate"); }
    void OnDestroy() override
    {
        Log("OnDestroy");
        if (m_onDestroy)
            m_onDestroy(*this);
    }

private:
    void Log(const std::string& hook)
    {
        if (m_events)
            m_events->push_back(At(Name() + "." + hook));
    }
};

// Sets its flag when the routine frame that holds it is destroyed.
struct FrameGuard
{
    // Written when the frame goes away, which can be as late as the engine's shut-down, so the
    // flag has to outlive the engine.
    bool* m_destroyed;
    ~FrameGuard() { *m_destroyed = true; }
};

// The wait is taken by value because the coroutine frame outlives the call that made it and keeps
// its own copy of each parameter.
Routine Steps(Events* events, WaitValue wait)
{
    events->push_back(At("first step"));
    co_yield std::move(wait);
    events->push_back(At("resumed"));
}

// Never ends by itself, so the guard's destructor can run only when the frame is destroyed from
// outside. The count includes the first step, which runs inside StartCoroutine.
Routine Forever(int* steps, bool* destroyed)
{
    FrameGuard guard{destroyed};
    while (true) {
        ++*steps;
        co_yield NextFrame;
    }
}

Routine Inner(Events* events)
{
    events->push_back(At("inner 1"));
    co_yield NextFrame;
    events->push_back(At("inner 2"));
    co_yield NextFrame;
    events->push_back(At("inner end"));
}

Routine Outer(Events* events)
{
    events->push_back(At("outer start"));
    co_yield Inner(events);
    events->push_back(At("outer resumed"));
}

// Holds the token in its frame until the frame is destroyed.
Routine Holding([[maybe_unused]] std::shared_ptr<int> token, int* steps)
{
    ++*steps;
    co_yield NextFrame;
    ++*steps;
}

class BehaviourRoutineTest : public ::testing::Test
{
protected:
    // No fixed steps: they would only add noise to the logs.
    BehaviourRoutineTest() { Time::SetFixedDeltaTime(1000.0f); }
    // A destructor's body runs before the members are destroyed, so the engine is still there
    // during the reset.
    ~BehaviourRoutineTest() override { Screen::Reset(); }

    // Awake and OnEnable have already run inside AddComponent when the log is attached. Nothing is
    // lost, as Host logs neither of them.
    Host* MakeHost(const std::string& name, Transform* parent = nullptr)
    {
        Host* host = SceneObject::Create(name, parent)->AddComponent<Host>();
        host->m_events = &m_events;
        return host;
    }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            engine.Step(FRAME);
    }

    Events m_events;
    // Routines still running at the end release their frames at the engine's shut-down.
    int m_steps[3] = {};
    bool m_destroyed[3] = {};
    // Last: its shut-down runs hooks and releases routines that use the members above.
    Engine engine;
};

TEST_F(BehaviourRoutineTest, BareYieldResumesAfterUpdateOfTheNextFrame)
{
    Host* host = MakeHost("Host");
    host->m_onStart = [this](Host& self) { self.StartCoroutine(Steps(&m_events, NextFrame)); };
    Step(3);
    // Start comes before Update in frame 1, so the first step heads the list. In frame 2 the
    // routine resumes between Update and LateUpdate, which fixes the place of the routine phase in
    // the frame.
    EXPECT_THAT(m_events, ElementsAre("first step@1", "Host.Update@1", "Host.LateUpdate@1",  //
                                      "Host.Update@2", "resumed@2", "Host.LateUpdate@2",     //
                                      "Host.Update@3", "Host.LateUpdate@3"));
}

TEST_F(BehaviourRoutineTest, ARoutineStartedBetweenFramesCountsAsStartedInTheNextOne)
{
    Host* host = MakeHost("Host");
    // No frame has run yet, so the first step is tagged 0. The routine is not resumed in frame 1,
    // although that is the next frame to run, but in frame 2, just as if it had been started
    // during frame 1.
    host->StartCoroutine(Steps(&m_events, NextFrame));
    Step(2);
    EXPECT_THAT(m_events, ElementsAre("first step@0", "Host.Update@1", "Host.LateUpdate@1", "Host.Update@2",
                                      "resumed@2", "Host.LateUpdate@2"));
}

struct WaitCase
{
    const char* m_name;
    // A function rather than a value, so the wait is made when the routine starts, in frame 1, and
    // not when the table is built.
    std::function<WaitValue()> m_wait;
    float m_timeScale;
    int m_expectedFrame;  // 0: not within 100 frames
};

void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.m_name; }

class BehaviourRoutineWaitTest : public BehaviourRoutineTest, public ::testing::WithParamInterface<WaitCase>
{
};

// Started in frame 1's Start; frames are 0.25 s of unscaled time.
TEST_P(BehaviourRoutineWaitTest, ResumesInTheExpectedFrame)
{
    const WaitCase& c = GetParam();
    Time::SetTimeScale(c.m_timeScale);
    int resumedIn = 0;
    // What a coroutine lambda captures stays in the lambda object, not in the coroutine frame.
    // Passing the data as parameters copies it into the frame, so it does not depend on how long
    // the lambda lives.
    auto body = [](WaitValue wait, int* resumedIn) -> Routine {
        co_yield std::move(wait);
        *resumedIn = Time::FrameCount();
    };
    Host* host = MakeHost("Host");
    host->m_onStart = [&](Host& self) { self.StartCoroutine(body(c.m_wait(), &resumedIn)); };
    // Stops at the first frame that sees the routine resumed. A wait that does not end runs
    // through all 100 frames and leaves resumedIn at 0, the value the table uses for that case.
    for (int frame = 0; frame < 100 && resumedIn == 0; ++frame)
        Step();
    EXPECT_EQ(resumedIn, c.m_expectedFrame);
}

// Counting from frame 1, a scaled second takes frames 2 to 5 at 0.25 s each, so it ends in frame
// 5. At half speed each frame adds 0.125 s, which takes eight frames and ends in frame 9.
// Real-time waits end in frame 5 whatever the scale, and three frames after frame 1 is frame 4.
INSTANTIATE_TEST_SUITE_P(
    Waits, BehaviourRoutineWaitTest,
    ::testing::Values(WaitCase{"NextFrame", [] { return WaitValue{NextFrame}; }, 1.0f, 2},
                      WaitCase{"ThreeFrames", [] { return WaitValue{WaitFrames{3}}; }, 1.0f, 4},
                      WaitCase{"ScaledSecond", [] { return WaitValue{WaitForSeconds{1.0f}}; }, 1.0f, 5},
                      WaitCase{"ScaledSecondAtHalfSpeed", [] { return WaitValue{WaitForSeconds{1.0f}}; }, 0.5f, 9},
                      WaitCase{"ScaledSecondAtTimeScaleZero", [] { return WaitValue{WaitForSeconds{1.0f}}; }, 0.0f, 0},
                      WaitCase{"RealSecondAtTimeScaleZero", [] { return WaitValue{WaitForSecondsRealtime{1.0f}}; }, 0.0f, 5},
                      WaitCase{"RealSecondAtDoubleSpeed", [] { return WaitValue{WaitForSecondsRealtime{1.0f}}; }, 2.0f, 5},
                      WaitCase{"EndOfFrame", [] { return WaitValue{WaitForEndOfFrame}; }, 1.0f, 1}),
    [](const ::testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.m_name); });

TEST_F(BehaviourRoutineTest, EndOfFrameRoutinesRunAfterLateUpdateThenReadBackThenDeferredDestroys)
{
    Host* host = MakeHost("Host");
    Host* doomed = MakeHost("Doomed");
    auto atEndOfFrame = [](Events* events) -> Routine {
        co_yield WaitForEndOfFrame;
        events->push_back(At("end of frame"));
        Screen::ReadPixels(Rect(0.0f, 0.0f, 2.0f, 2.0f), [events](std::shared_ptr<Texture2D> texture) {
            events->push_back(At("read-back " + std::to_string(texture->Width()) + "x" +
                                 std::to_string(texture->Height())));
        });
    };
    // Both requests are made in the same Update, so the log shows how the end of the frame orders
    // them: Doomed still gets its LateUpdate, and its OnDestroy comes after the pixels have been
    // delivered.
    host->m_onUpdate = [&](Host& self) {
        if (Time::FrameCount() != 1)
            return;
        self.StartCoroutine(atEndOfFrame(&m_events));
        Object::Destroy(doomed->GetSceneObject());
    };
    Step();
    EXPECT_THAT(m_events, ElementsAre("Host.Update@1", "Doomed.Update@1", "Host.LateUpdate@1", "Doomed.LateUpdate@1",
                                      "end of frame@1", "read-back 2x2@1", "Doomed.OnDestroy@1"));
}

TEST_F(BehaviourRoutineTest, ARoutineWaitingOnANestedRoutineResumesWhenItEnds)
{
    Host* host = MakeHost("Host");
    host->m_events = nullptr;
    host->m_onStart = [&](Host& self) { self.StartCoroutine(Outer(&m_events)); };
    Step(4);
    // The inner routine takes its first step in the same call that starts the outer one, and the
    // outer one resumes in the very frame the inner ends, so nesting costs no extra frame on
    // either side.
    EXPECT_THAT(m_events, ElementsAre("outer start@1", "inner 1@1", "inner 2@2", "inner end@3", "outer resumed@3"));
}

struct FailureCase
{
    const char* m_name;
    std::function<Routine()> m_failing;  // throws "broken" in frame 2, the first it resumes in
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.m_name; }

class BehaviourRoutineFailureTest : public BehaviourRoutineTest, public ::testing::WithParamInterface<FailureCase>
{
};

// Started between frames, it sees frame count 0, yields once and is resumed in frame 2, where the
// loop ends and it throws.
Routine ThrowInFrame(int frame)
{
    while (Time::FrameCount() < frame)
        co_yield NextFrame;
    throw std::runtime_error("broken");
}

Routine YieldOnce(WaitValue wait)
{
    co_yield std::move(wait);
}

// Answers false before frame 2, so an earlier check leaves the routine waiting instead of letting
// it finish. WaitWhile and KeepWaiting use the negated answer, since for them true means to go on
// waiting.
bool BrokenCheck()
{
    if (Time::FrameCount() >= 2)
        throw std::runtime_error("broken");
    return false;
}

struct BrokenInstruction : CustomYieldInstruction
{
    bool KeepWaiting() override { return !BrokenCheck(); }
};

TEST_P(BehaviourRoutineFailureTest, OuterRoutineGoesOnAtOnceAndTheLineNamesTheOwner)
{
    testing::ConsoleCapture console;
    Host* host = MakeHost("Keeper");
    auto outer = [](Events* events, Routine inner) -> Routine {
        co_yield std::move(inner);
        events->push_back(At("outer resumed"));
    };
    host->StartCoroutine(outer(&m_events, GetParam().m_failing()));
    Step(2);
    // A failed inner routine counts as ended: the outer one resumes in frame 2, still ahead of
    // LateUpdate, exactly where it would after a normal end.
    EXPECT_THAT(m_events, ElementsAre("Keeper.Update@1", "Keeper.LateUpdate@1", "Keeper.Update@2", "outer resumed@2",
                                      "Keeper.LateUpdate@2"));
    EXPECT_TRUE(console.Contains(LogSeverity::Error,
                                 "Routine of Host on 'Keeper' stopped by an exception: broken (std::runtime_error)"));
    // One failure gives one line; the outer routine that was waiting adds none of its own.
    EXPECT_EQ(console.Count(LogSeverity::Error), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Failures, BehaviourRoutineFailureTest,
    ::testing::Values(FailureCase{"Step", [] { return ThrowInFrame(2); }},
                      FailureCase{"WaitUntil", [] { return YieldOnce(WaitUntil{BrokenCheck}); }},
                      FailureCase{"WaitWhile", [] { return YieldOnce(WaitWhile{[] { return !BrokenCheck(); }}); }},
                      FailureCase{"KeepWaiting", [] { return YieldOnce(std::make_shared<BrokenInstruction>()); }}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.m_name); });

TEST_F(BehaviourRoutineTest, WaitUntilResumesInTheFirstFrameThatFindsItTrue)
{
    bool ready = false;
    int resumedIn = 0;
    auto body = [](const bool* ready, int* resumedIn) -> Routine {
        co_yield WaitUntil{[ready] { return *ready; }};
        *resumedIn = Time::FrameCount();
    };
    MakeHost("Host")->StartCoroutine(body(&ready, &resumedIn));
    Step(3);
    EXPECT_EQ(resumedIn, 0);
    // Set between frames 3 and 4, so frame 4 is the first whose check can find it true.
    ready = true;
    Step();
    EXPECT_EQ(resumedIn, 4);
}

TEST_F(BehaviourRoutineTest, AHandWrittenRoutineRunsLikeACoroutine)
{
    class CountDown final : public IRoutine
    {
    public:
        explicit CountDown(int steps) : m_left(steps) {}
        // With 3 to begin with, the step inside StartCoroutine leaves 2, frame 2 leaves 1, and
        // frame 3 leaves 0, which returns false and ends the routine. Frame 1 does not step it,
        // because it was started before that frame.
        bool MoveNext() override { return --m_left > 0; }
        WaitValue Current() const override { return NextFrame; }
        void Reset() override {}
        int m_left;
    };
    auto countDown = std::make_shared<CountDown>(3);
    MakeHost("Host")->StartCoroutine(countDown);
    EXPECT_EQ(countDown->m_left, 2) << "the first step runs inside StartCoroutine";
    Step(3);
    EXPECT_EQ(countDown->m_left, 0);
}

struct OwnerCase
{
    const char* m_name;
    std::function<void(Host& host, SceneObject& parent)> m_act;
    bool m_stops;
    int m_expectedSteps;  // after 3 steps before the act and two frames after it
};

void PrintTo(const OwnerCase& c, std::ostream* os) { *os << c.m_name; }

class BehaviourRoutineOwnerTest : public BehaviourRoutineTest, public ::testing::WithParamInterface<OwnerCase>
{
};

TEST_P(BehaviourRoutineOwnerTest, RoutinesStopWithTheirObjectButNotWithTheComponent)
{
    const OwnerCase& c = GetParam();
    SceneObject* parent = SceneObject::Create("Parent");
    Host* host = MakeHost("Host", parent->GetTransform());
    host->StartCoroutine(Forever(&m_steps[0], &m_destroyed[0]));
    Step(3);
    // One step in StartCoroutine, none in frame 1, then one each in frames 2 and 3.
    ASSERT_EQ(m_steps[0], 3);

    c.m_act(*host, *parent);
    Step(2);
    EXPECT_EQ(m_destroyed[0], c.m_stops) << "a stopped routine's frame is destroyed, so its locals' destructors ran";
    EXPECT_EQ(m_steps[0], c.m_expectedSteps);
}

// Five steps mean the routine went on through both later frames, and three that the act stopped it
// at once. The deferred destroy gives four: frame 4 still steps the routine before its end removes
// the object.
INSTANTIATE_TEST_SUITE_P(
    Owners, BehaviourRoutineOwnerTest,
    ::testing::Values(OwnerCase{"DisablingTheComponent", [](Host& host, SceneObject&) { host.SetEnabled(false); }, false, 5},
                      OwnerCase{"DeactivatingTheObject",
                                [](Host& host, SceneObject&) { host.GetSceneObject()->SetActive(false); }, true, 3},
                      OwnerCase{"DeactivatingTheParent", [](Host&, SceneObject& parent) { parent.SetActive(false); }, true, 3},
                      OwnerCase{"DeactivatingAndReactivating",
                                [](Host& host, SceneObject&) {
                                    host.GetSceneObject()->SetActive(false);
                                    // Activating the object again does not bring the routine back,
                                    // since its frame was already destroyed by the deactivation.
                                    host.GetSceneObject()->SetActive(true);
                                },
                                true, 3},
                      OwnerCase{"DestroyingTheObject",
                                // Deferred: the routine still steps in the frame whose end removes it.
                                [](Host& host, SceneObject&) { Object::Destroy(host.GetSceneObject()); }, true, 4},
                      OwnerCase{"DestroyingTheComponent", [](Host& host, SceneObject&) { Object::DestroyImmediate(&host); },
                                true, 3}),
    [](const ::testing::TestParamInfo<OwnerCase>& info) { return std::string(info.param.m_name); });

TEST_F(BehaviourRoutineTest, DeactivationReleasesTheFrameAtOnce)
{
    Host* host = MakeHost("Host");
    host->StartCoroutine(Forever(&m_steps[0], &m_destroyed[0]));
    host->GetSceneObject()->SetActive(false);
    // No Step comes between the two calls, so the release has to happen inside SetActive itself.
    EXPECT_TRUE(m_destroyed[0]);
}

TEST_F(BehaviourRoutineTest, StartingOnAnInactiveObjectOrADyingBehaviourIsAnErrorNotACrash)
{
    testing::ConsoleCapture console;
    Host* hidden = MakeHost("Hidden");
    hidden->GetSceneObject()->SetActive(false);
    int steps = 0;
    auto token = std::make_shared<int>();
    const std::weak_ptr<int> held = token;
    // Moving the token in makes the coroutine frame its only owner, so the weak pointer expires
    // exactly when that frame is destroyed.
    EXPECT_FALSE(hidden->StartCoroutine(Holding(std::move(token), &steps)));
    EXPECT_EQ(steps, 0) << "the routine never ran";
    EXPECT_TRUE(held.expired()) << "and its frame was released";
    EXPECT_TRUE(console.Contains(LogSeverity::Error, "Routine could not be started: the object 'Hidden' is inactive"));

    Host* dying = MakeHost("Dying");
    bool refused = false;
    // Tries to start from inside OnDestroy, when the object can still be called but no longer
    // takes routines. The references captured here stay valid because DestroyImmediate runs the
    // hook before it returns.
    dying->m_onDestroy = [&](Host& self) { refused = !self.StartCoroutine(Holding(std::make_shared<int>(), &steps)); };
    Object::DestroyImmediate(dying->GetSceneObject());
    EXPECT_TRUE(refused);
    EXPECT_TRUE(console.Contains(LogSeverity::Error, "the behaviour on 'Dying' has been destroyed"));
    EXPECT_EQ(steps, 0);
}

TEST_F(BehaviourRoutineTest, StopCoroutineStopsOneAndStopAllCoroutinesTheRestOfThisBehaviour)
{
    Host* host = MakeHost("Host");
    Host* other = MakeHost("Other");
    const RoutineHandle first = host->StartCoroutine(Forever(&m_steps[0], &m_destroyed[0]));
    host->StartCoroutine(Forever(&m_steps[1], &m_destroyed[1]));
    other->StartCoroutine(Forever(&m_steps[2], &m_destroyed[2]));

    host->StopCoroutine(first);
    // The handle's routine has already been stopped, and the next call passes an empty handle;
    // neither may disturb the second routine.
    host->StopCoroutine(first);
    host->StopCoroutine(RoutineHandle{});
    EXPECT_TRUE(m_destroyed[0]);
    EXPECT_FALSE(m_destroyed[1]);

    host->StopAllCoroutines();
    EXPECT_TRUE(m_destroyed[1]);
    EXPECT_FALSE(m_destroyed[2]) << "another behaviour's routines go on";
    Step(2);
    // One step on starting and one in frame 2; frame 1 gives none.
    EXPECT_EQ(m_steps[2], 2);
}

TEST(BehaviourRoutineShutdownTest, RoutinesStillRunningAtShutdownAreReleased)
{
    // Both are declared ahead of the engine so that they outlive it, because the coroutine frame
    // writes to them until it is released.
    int steps = 0;
    bool destroyed = false;
    Engine engine;
    SceneObject::Create("Host")->AddComponent<Host>()->StartCoroutine(Forever(&steps, &destroyed));
    engine.Step(FRAME);
    engine.Shutdown();
    EXPECT_TRUE(destroyed);
}

}  // namespace
}  // namespace engine
