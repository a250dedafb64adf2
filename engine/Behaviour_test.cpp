/*
 * Checks the lifecycle of behaviours: the order and number of hook calls, activation, deferred and
 * immediate destruction, errors thrown from hooks, lookup by type and the engine's events. The
 * tests build objects in a live engine, step it frame by frame and mostly compare what the hook
 * log gathered from recording behaviours. A test that must act in the middle of a frame does so
 * through the log's m_onHook callback, which is told which behaviour and which hook is running.
 */
#include "engine/Behaviour.h"

#include <map>
#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/testing/HookRecorder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::HookLog;
using testing::OrderedRecorder;
using testing::RecordingBehaviour;

constexpr float FRAME = 1.0f / 60.0f;

// Throws in each Update it gets, so the number of logged errors equals the number of frames it was
// called in.
class ThrowingBehaviour : public Behaviour
{
protected:
    void Update() override { throw std::runtime_error("boom"); }
};

// Empty like Derived below: the two exist so that a lookup by base type has something to find.
class Base : public Behaviour
{
};

class Derived : public Base
{
};

class BehaviourTest : public ::testing::Test
{
protected:
    // No fixed steps unless a test asks for them.
    BehaviourTest() { Time::SetFixedDeltaTime(1000.0f); }

    // Declared before the engine and so destroyed after it: a handler that is still subscribed
    // during shut-down can push into a live list.
    std::vector<std::string> events;
    Engine engine;
    HookLog log;
};

TEST_F(BehaviourTest, OneComponentGetsItsHooksInTheDocumentedOrder)
{
    // With the fixed step as long as a frame, each Step runs exactly one FixedUpdate, which makes
    // the expected list the same for each frame.
    Time::SetFixedDeltaTime(FRAME);
    SceneObject* object = SceneObject::Create("A");
    object->AddComponent<RecordingBehaviour>();
    EXPECT_THAT(log.For("A"), ElementsAre("Awake", "OnEnable"));

    engine.Step(FRAME);
    engine.Step(FRAME);
    // Asked for between frames, so the object still goes through a whole third frame of hooks
    // before OnDisable and OnDestroy arrive at its end.
    Object::Destroy(object);
    engine.Step(FRAME);

    EXPECT_THAT(log.For("A"), ElementsAre("Awake", "OnEnable", "Start", "FixedUpdate", "Update", "LateUpdate",
                                          "FixedUpdate", "Update", "LateUpdate", "FixedUpdate", "Update",
                                          "LateUpdate", "OnDisable", "OnDestroy"));
}

TEST_F(BehaviourTest, ExecutionOrderRulesCreationAndEveryFrameHook)
{
    // Made in the reverse of their order, together, as a scene's builder would.
    SceneManager::RegisterScene("Boot", [](Scene) {
        SceneObject::Create("Default")->AddComponent<OrderedRecorder<0>>();
        SceneObject::Create("Singleton")->AddComponent<OrderedRecorder<-31998>>();
        SceneObject::Create("LogInit")->AddComponent<OrderedRecorder<-31999>>();
        SceneObject::Create("FrameTime")->AddComponent<OrderedRecorder<-32000>>();
    });
    SceneManager::LoadScene("Boot");
    engine.Step(FRAME);

    EXPECT_THAT(log.Of("Awake"), ElementsAre("FrameTime.Awake", "LogInit.Awake", "Singleton.Awake", "Default.Awake"));
    EXPECT_THAT(log.Of("OnEnable"),
                ElementsAre("FrameTime.OnEnable", "LogInit.OnEnable", "Singleton.OnEnable", "Default.OnEnable"));
    EXPECT_THAT(log.Of("Start"), ElementsAre("FrameTime.Start", "LogInit.Start", "Singleton.Start", "Default.Start"));
    EXPECT_THAT(log.Of("Update"),
                ElementsAre("FrameTime.Update", "LogInit.Update", "Singleton.Update", "Default.Update"));
    EXPECT_THAT(log.Of("LateUpdate"),
                ElementsAre("FrameTime.LateUpdate", "LogInit.LateUpdate", "Singleton.LateUpdate", "Default.LateUpdate"));
    // Awake and OnEnable go in pairs, one component after the other.
    EXPECT_THAT(std::vector<std::string>(log.Lines().begin(), log.Lines().begin() + 4),
                ElementsAre("FrameTime.Awake", "FrameTime.OnEnable", "LogInit.Awake", "LogInit.OnEnable"));
}

TEST_F(BehaviourTest, WithinOneOrderCreationOrderHoldsAcrossFrames)
{
    SceneObject::Create("First")->AddComponent<RecordingBehaviour>();
    engine.Step(FRAME);
    // Made after First, but its lower order puts it ahead in the pass. Second shares First's order
    // and so comes after it by creation.
    SceneObject::Create("Early")->AddComponent<OrderedRecorder<-5>>();
    SceneObject::Create("Second")->AddComponent<RecordingBehaviour>();
    engine.Step(FRAME);
    // Drops the entries of the first two frames, in which the components were still arriving, so a
    // single settled frame is compared.
    log.Clear();
    engine.Step(FRAME);
    EXPECT_THAT(log.Of("Update"), ElementsAre("Early.Update", "First.Update", "Second.Update"));
}

TEST_F(BehaviourTest, ComponentAddedMidFrameStartsNextFrameBeforeItsFirstUpdate)
{
    SceneObject* spawner = SceneObject::Create("Spawner");
    spawner->AddComponent<RecordingBehaviour>();
    log.m_onHook = [](RecordingBehaviour& behaviour, std::string_view hook) {
        // Late's own hooks come through this callback too. The name test keeps them from spawning
        // more, and the frame test makes Spawner do it once.
        if (behaviour.Name() == "Spawner" && hook == "Update" && Time::FrameCount() == 2)
            SceneObject::Create("Late")->AddComponent<RecordingBehaviour>();
    };
    engine.Step(FRAME);
    engine.Step(FRAME);
    // Late was made during frame 2's Update, yet it gets no LateUpdate in that frame. Frame 3
    // gives it Start first and then its per-frame hooks.
    EXPECT_THAT(log.For("Late"), ElementsAre("Awake", "OnEnable"));
    engine.Step(FRAME);
    EXPECT_THAT(log.For("Late"), ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate"));
}

TEST_F(BehaviourTest, DisabledComponentsAndInactiveObjectsGetNoFrameHooks)
{
    SceneObject* disabled = SceneObject::Create("Disabled");
    // AddComponent outside a scene builder runs Awake and OnEnable before it returns, so disabling
    // afterwards adds an OnDisable. No frame has run by then, so Start is never reached.
    disabled->AddComponent<RecordingBehaviour>()->SetEnabled(false);
    SceneObject* inactive = SceneObject::Create("Inactive");
    inactive->AddComponent<RecordingBehaviour>();
    inactive->SetActive(false);
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* child = SceneObject::Create("Child", parent->GetTransform());
    child->AddComponent<RecordingBehaviour>();
    parent->SetActive(false);

    engine.Step(FRAME);
    engine.Step(FRAME);

    EXPECT_THAT(log.For("Disabled"), ElementsAre("Awake", "OnEnable", "OnDisable"));
    EXPECT_THAT(log.For("Inactive"), ElementsAre("Awake", "OnEnable", "OnDisable"));
    EXPECT_THAT(log.For("Child"), ElementsAre("Awake", "OnEnable", "OnDisable"));
    // Deactivating the parent leaves the child's own flag alone, which is why activating the
    // parent is enough to bring the child back.
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());

    parent->SetActive(true);
    engine.Step(FRAME);
    // Coming back gives a second OnEnable but no second Awake. Start appears only now, because
    // this is the first frame the component is enabled in.
    EXPECT_THAT(log.For("Child"), ElementsAre("Awake", "OnEnable", "OnDisable", "OnEnable", "Start", "Update", "LateUpdate"));
}

TEST_F(BehaviourTest, ABehaviourOffAFramePassMissesOnlyThatHookAndComesBackInFrameOrder)
{
    auto* first = SceneObject::Create("First")->AddComponent<RecordingBehaviour>();
    auto* waker = SceneObject::Create("Waker")->AddComponent<RecordingBehaviour>();
    auto* last = SceneObject::Create("Last")->AddComponent<RecordingBehaviour>();
    engine.Step(FRAME);
    first->SetNeedsUpdate(false);
    last->SetNeedsUpdate(false);
    waker->SetNeedsLateUpdate(false);
    log.Clear();
    engine.Step(FRAME);
    EXPECT_THAT(log.Of("Update"), ElementsAre("Waker.Update"));
    EXPECT_THAT(log.Of("LateUpdate"), ElementsAre("First.LateUpdate", "Last.LateUpdate"));
    waker->SetNeedsLateUpdate(true);

    // Put back from inside the pass: the later one is called in it, the earlier one next frame.
    log.m_onHook = [&](RecordingBehaviour& behaviour, std::string_view hook) {
        if (&behaviour == waker && hook == "Update") {
            // The pass has already gone past First, so it has to wait for the next frame. Last is
            // still ahead and is called in this one.
            first->SetNeedsUpdate(true);
            last->SetNeedsUpdate(true);
        }
    };
    log.Clear();
    engine.Step(FRAME);
    EXPECT_THAT(log.Of("Update"), ElementsAre("Waker.Update", "Last.Update"));
    log.m_onHook = nullptr;
    log.Clear();
    engine.Step(FRAME);
    EXPECT_THAT(log.Of("Update"), ElementsAre("First.Update", "Waker.Update", "Last.Update"));

    // Off from inside its own Update, and kept off through being disabled and enabled again.
    log.m_onHook = [&](RecordingBehaviour& behaviour, std::string_view hook) {
        if (&behaviour == waker && hook == "Update")
            waker->SetNeedsUpdate(false);
    };
    engine.Step(FRAME);
    log.m_onHook = nullptr;
    // Being off the pass is kept apart from the enabled flag, so a disable and enable round trip
    // must not put Waker back on it.
    waker->SetEnabled(false);
    waker->SetEnabled(true);
    log.Clear();
    engine.Step(FRAME);
    EXPECT_THAT(log.Of("Update"), ElementsAre("First.Update", "Last.Update"));
    EXPECT_FALSE(waker->NeedsUpdate());
}

TEST_F(BehaviourTest, DisabledAtCreationStillWakesButStartsOnlyOnceEnabled)
{
    SceneManager::RegisterScene("S", [](Scene) {
        // Inside a builder the flag is cleared before the component has been woken. Awake still
        // comes, but OnEnable does not, unlike for a component that is disabled after it has
        // started running.
        SceneObject::Create("Off")->AddComponent<RecordingBehaviour>()->SetEnabled(false);
    });
    SceneManager::LoadScene("S");
    engine.Step(FRAME);
    EXPECT_THAT(log.For("Off"), ElementsAre("Awake"));

    SceneObject::Find("Off")->GetComponent<RecordingBehaviour>()->SetEnabled(true);
    engine.Step(FRAME);
    EXPECT_THAT(log.For("Off"), ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate"));
}

TEST_F(BehaviourTest, ObjectCreatedInactiveWakesOnFirstActivation)
{
    SceneObject* object = SceneObject::Create("Sleeper");
    object->SetActive(false);
    // The object is already inactive when the component arrives, so AddComponent runs no hook, and
    // neither does the frame that follows.
    object->AddComponent<RecordingBehaviour>();
    engine.Step(FRAME);
    EXPECT_TRUE(log.For("Sleeper").empty());

    object->SetActive(true);
    // Checked without a Step, so both hooks must have run inside SetActive. The later round trip
    // adds OnDisable and OnEnable, but Awake stays at one.
    EXPECT_THAT(log.For("Sleeper"), ElementsAre("Awake", "OnEnable"));
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_THAT(log.For("Sleeper"), ElementsAre("Awake", "OnEnable", "OnDisable", "OnEnable"));
}

TEST_F(BehaviourTest, DestroyIsDeferredToTheEndOfTheFrame)
{
    SceneObject* victim = SceneObject::Create("Victim");
    victim->AddComponent<RecordingBehaviour>();
    const Ref<SceneObject> ref(victim);
    log.m_onHook = [victim](RecordingBehaviour& behaviour, std::string_view hook) {
        // Destroyed from its own Update, the object still gets LateUpdate in the same frame. When
        // Step returns it is gone, and the Ref tests false without having been cleared by hand.
        if (behaviour.Name() == "Victim" && hook == "Update")
            Object::Destroy(victim);
    };
    engine.Step(FRAME);

    EXPECT_FALSE(ref);
    EXPECT_THAT(log.For("Victim"), ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate", "OnDisable", "OnDestroy"));
}

TEST_F(BehaviourTest, DestroyedComponentRefTestsFalseInAMapAndDestroyingTwiceIsHarmless)
{
    SceneObject* object = SceneObject::Create("Holder");
    auto* component = object->AddComponent<RecordingBehaviour>();
    std::map<std::string, Ref<RecordingBehaviour>> registry;
    registry["recorder"] = component;
    const Ref<SceneObject> objectRef(object);

    Object::Destroy(component);
    // Both requests wait for the same frame end; the counts below show that each teardown hook is
    // delivered once.
    Object::Destroy(component);
    EXPECT_TRUE(registry["recorder"]) << "still live until the end of the frame";
    engine.Step(FRAME);

    EXPECT_FALSE(registry["recorder"]);
    EXPECT_EQ(registry["recorder"].Get(), nullptr);
    EXPECT_TRUE(registry["recorder"] == nullptr);
    EXPECT_TRUE(objectRef) << "destroying a component leaves its object";
    EXPECT_EQ(log.Count("Holder.OnDestroy"), 1);
    EXPECT_EQ(log.Count("Holder.OnDisable"), 1);
    EXPECT_EQ(object->GetComponent<RecordingBehaviour>(), nullptr);

    Object::DestroyImmediate(object);
    // The object is gone by now, so Get gives null and this call has nothing to destroy.
    Object::DestroyImmediate(objectRef.Get());
    EXPECT_FALSE(objectRef);
    engine.Step(FRAME);
}

TEST_F(BehaviourTest, DestroyWithDelayWaitsForScaledTime)
{
    SceneObject* object = SceneObject::Create("Timed");
    const Ref<SceneObject> ref(object);
    Object::Destroy(object, 0.5f);
    for (int i = 0; i < 20; ++i)
        engine.Step(0.02f);
    EXPECT_TRUE(ref) << "0.4 s have passed";
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 20; ++i)
        engine.Step(0.02f);
    EXPECT_TRUE(ref) << "scaled time is frozen";
    Time::SetTimeScale(1.0f);
    // 0.4 s had passed before the scale went to zero, and the frozen frames added nothing. Six
    // more frames bring the total to 0.52 s, clear of the 0.5 s limit; five would land right on it
    // and leave the result to rounding.
    for (int i = 0; i < 6; ++i)
        engine.Step(0.02f);
    EXPECT_FALSE(ref);
}

TEST_F(BehaviourTest, DestroyImmediateRunsHooksForTheWholeTree)
{
    SceneObject* root = SceneObject::Create("Root");
    root->AddComponent<RecordingBehaviour>();
    SceneObject* child = SceneObject::Create("Kid", root->GetTransform());
    child->AddComponent<RecordingBehaviour>();
    const Ref<SceneObject> childRef(child);
    log.Clear();

    Object::DestroyImmediate(root);

    EXPECT_FALSE(childRef);
    // The whole tree is disabled before anything in it gets OnDestroy, and within each round the
    // parent comes before its child.
    EXPECT_THAT(log.Lines(), ElementsAre("Root.OnDisable", "Kid.OnDisable", "Root.OnDestroy", "Kid.OnDestroy"));
}

TEST_F(BehaviourTest, NeverWokenComponentGetsNoOnDestroy)
{
    SceneObject* object = SceneObject::Create("Asleep");
    object->SetActive(false);
    object->AddComponent<RecordingBehaviour>();
    Object::DestroyImmediate(object);
    // OnDestroy is owed only to a component that has had Awake, and this one sat on an inactive
    // object from the start.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(BehaviourTest, ExceptionInUpdateIsLoggedAndTheNextComponentStillUpdates)
{
    testing::ConsoleCapture console;
    SceneObject::Create("Thrower")->AddComponent<ThrowingBehaviour>();
    SceneObject::Create("Next")->AddComponent<RecordingBehaviour>();

    engine.Step(FRAME);
    engine.Step(FRAME);

    EXPECT_EQ(log.Count("Next.Update"), 2);
    EXPECT_TRUE(console.Contains(LogSeverity::Error,
                                 "Exception in ThrowingBehaviour.Update on 'Thrower': boom (std::runtime_error)"));
    // Two errors for two frames: a behaviour that throws is not taken off the pass and is called
    // again in the next frame.
    EXPECT_EQ(console.Count(LogSeverity::Error), 2);
}

TEST_F(BehaviourTest, ExceptionInAwakeIsLoggedAndCreationGoesOn)
{
    testing::ConsoleCapture console;
    log.m_onHook = [](RecordingBehaviour&, std::string_view hook) {
        if (hook == "Awake")
            throw std::runtime_error("bad awake");
    };
    SceneObject* object = SceneObject::Create("Fragile");
    // The exception stays inside the engine: AddComponent still hands back the component, and
    // OnEnable follows the failed Awake.
    EXPECT_NE(object->AddComponent<RecordingBehaviour>(), nullptr);
    EXPECT_TRUE(console.Contains(LogSeverity::Error, "RecordingBehaviour.Awake on 'Fragile': bad awake"));
    EXPECT_THAT(log.For("Fragile"), ElementsAre("Awake", "OnEnable"));
}

TEST_F(BehaviourTest, ComponentThatDestroysItselfInAwakeIsReturnedAsNone)
{
    log.m_onHook = [](RecordingBehaviour& behaviour, std::string_view hook) {
        if (hook == "Awake")
            Object::DestroyImmediate(&behaviour);
    };
    SceneObject* object = SceneObject::Create("Duplicate");
    // The component is already gone when AddComponent returns, so the caller gets null instead of
    // a pointer to a destroyed object.
    EXPECT_EQ(object->AddComponent<RecordingBehaviour>(), nullptr);
    EXPECT_EQ(object->GetComponent<RecordingBehaviour>(), nullptr);
    // Runs a full frame to show that no list still holds the destroyed component.
    engine.Step(FRAME);
}

TEST_F(BehaviourTest, GetComponentFindsExactAndDerivedTypes)
{
    SceneObject* object = SceneObject::Create("Typed");
    auto* derived = object->AddComponent<Derived>();
    EXPECT_EQ(object->GetComponent<Derived>(), derived);
    EXPECT_EQ(object->GetComponent<Base>(), derived);
    EXPECT_EQ(object->GetComponent<Behaviour>(), derived);
    // An unrelated class that shares only the Behaviour base must not match.
    EXPECT_EQ(object->GetComponent<ThrowingBehaviour>(), nullptr);
    EXPECT_EQ(object->GetComponents<Base>().size(), 1u);
    EXPECT_EQ(object->GetComponent(TypeOf<Base>()), derived);
    // The type reported is that of the object itself, whichever base it was looked up by.
    EXPECT_EQ(derived->GetType(), TypeOf<Derived>());
}

TEST_F(BehaviourTest, EngineEventsReportDeactivationAndDestruction)
{
    engine.ObjectDeactivated().Add([&](const SceneObject& object) { events.push_back("off:" + object.Name()); });
    engine.BehaviourDestroyed().Add([&](const Behaviour& behaviour) { events.push_back("gone:" + behaviour.Name()); });
    SceneObject* parent = SceneObject::Create("P");
    SceneObject* child = SceneObject::Create("C", parent->GetTransform());
    child->AddComponent<RecordingBehaviour>();

    parent->SetActive(false);
    // One deactivation reports the child as well, because it too stops being active in the
    // hierarchy.
    EXPECT_THAT(events, ElementsAre("off:P", "off:C"));
    events.clear();
    parent->SetActive(true);
    Object::DestroyImmediate(child);
    // Destroying an active object reports the deactivation first and then its behaviour.
    EXPECT_THAT(events, ElementsAre("off:C", "gone:C"));

    // A bare object, with no behaviour and no child, is reported the same way.
    events.clear();
    SceneObject* bare = SceneObject::Create("Bare", parent->GetTransform());
    bare->SetActive(false);
    bare->SetActive(true);
    EXPECT_THAT(events, ElementsAre("off:Bare"));
    Object::DestroyImmediate(bare);
    // The list was not cleared, so the first entry is from SetActive(false) and the second from
    // the destruction. There is no "gone" entry, as the object has no behaviour.
    EXPECT_THAT(events, ElementsAre("off:Bare", "off:Bare"));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// An object made inside an inactive tree starts once a later activation (here from another
// behaviour's Start) makes it run.
class ShowOnStart : public Behaviour
{
public:
    // Used without a check in Start, so it has to be set before the component's first frame.
    SceneObject* m_target = nullptr;

protected:
    void Start() override { m_target->SetActive(true); }
};

TEST_F(BehaviourTest, ATreeBuiltInactiveStartsWhenAnotherStartShowsIt)
{
    SceneObject* root = SceneObject::Create("Root");
    root->SetActive(false);
    SceneObject* tray = SceneObject::Create("Tray", root->GetTransform());
    tray->SetActive(false);
    SceneObject* label = SceneObject::Create("Label", tray->GetTransform());
    label->AddComponent<RecordingBehaviour>();
    // The tray's own flag is still off, so activating the root does not reach the label, and the
    // frame that follows leaves its log empty.
    root->SetActive(true);
    engine.Step(FRAME);
    EXPECT_TRUE(log.For("Label").empty());

    // The target can be set after AddComponent because Start waits for the next frame.
    SceneObject::Create("Screen")->AddComponent<ShowOnStart>()->m_target = tray;
    engine.Step(FRAME);
    engine.Step(FRAME);
    // The tray is shown in the middle of a Start phase, so a second frame gives the label time for
    // its own Start. The matcher ignores order and allows other entries, such as Update.
    EXPECT_THAT(log.For("Label"), ::testing::IsSupersetOf({"Awake", "OnEnable", "Start"}));
}

}  // namespace
}  // namespace engine
