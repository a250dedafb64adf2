/*
 * Runs small components inside a real engine, stepping frames or switching objects on and off,
 * then checks which events were raised or whether the object still exists. Each test creates its
 * engine before any scene object.
 */
#include <gtest/gtest.h>

#include "core/game/BoolVarEvent.h"
#include "core/game/EnableDisableEvent.h"
#include "core/game/Ex.h"
#include "core/game/TimedDestroy.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace {

TEST(BoolVarEventTest, FiresOnEveryFrameWhileTheValueIsTheWatchedOne)
{
    engine::Engine engine;
    auto flag = std::make_shared<BoolVariable>("Flag");
    int onTrue = 0;
    int onFalse = 0;
    auto* whenTrue = engine::SceneObject::Create("WhenTrue")->AddComponent<BoolVarEvent>();
    whenTrue->m_bVal = flag;
    whenTrue->m_OnBoolEvent.Add([&] { ++onTrue; });
    auto* whenFalse = engine::SceneObject::Create("WhenFalse")->AddComponent<BoolVarEvent>();
    whenFalse->m_bVal = flag;
    whenFalse->m_bFireOnTrue = false;
    whenFalse->m_OnBoolEvent.Add([&] { ++onFalse; });
    engine::SceneObject::Create("Unbound")->AddComponent<BoolVarEvent>();

    // Three frames at false and then two at true: the counts of 3 and 2 show that the event
    // repeats on each frame and does not wait for a change.
    for (int i = 0; i < 3; ++i)
        engine.Step(0.1f);
    flag->SetValue(true);
    for (int i = 0; i < 2; ++i)
        engine.Step(0.1f);

    EXPECT_EQ(onFalse, 3);
    EXPECT_EQ(onTrue, 2);
}

TEST(EnableDisableEventTest, RaisesOnEnableAndOnDisable)
{
    engine::Engine engine;
    engine::SceneObject* object = engine::SceneObject::Create("Panel");
    // The object is inactive while the component is added and wired, so its first enable finds the
    // listeners in place.
    object->SetActive(false);
    auto* events = object->AddComponent<EnableDisableEvent>();
    std::vector<std::string> calls;
    events->m_OnEnable.Add([&] { calls.push_back("enable"); });
    events->m_OnDisable.Add([&] { calls.push_back("disable"); });

    object->SetActive(true);
    // Switching the component alone must raise the same events as switching its object.
    events->SetEnabled(false);
    events->SetEnabled(true);
    object->SetActive(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"enable", "disable", "enable", "disable"}));
}

TEST(TimedDestroyTest, DestroysItsObjectAfterTheDelay)
{
    engine::Engine engine;
    engine::SceneObject* object = engine::SceneObject::Create("Popup");
    engine::SceneObject::Create("Child", object->GetTransform());
    object->AddComponent<TimedDestroy>()->destroyTime = 1.0f;
    const engine::Ref<engine::SceneObject> handle(object);

    engine.Step(0.25f);  // starts here
    // Three frames of 0.25 s after the start make 0.75 s, still short of the 1 s delay. The three
    // after them reach 1.5 s, well past it.
    for (int i = 0; i < 3; ++i) {
        engine.Step(0.25f);
        EXPECT_TRUE(handle) << "frame " << i;
    }
    for (int i = 0; i < 3; ++i)
        engine.Step(0.25f);
    EXPECT_FALSE(handle);
    // The child was never given a timer; it has to go together with its parent.
    EXPECT_EQ(engine::SceneObject::Find("Popup/Child"), nullptr);
}

TEST(ExTest, DoesNothing)
{
    engine::Engine engine;
    engine::SceneObject* object = engine::SceneObject::Create("Placeholder");
    ASSERT_NE(object->AddComponent<Ex>(), nullptr);
    engine.Step(0.1f);
    EXPECT_EQ(object->GetAllComponents().size(), 2u);
}

}  // namespace
