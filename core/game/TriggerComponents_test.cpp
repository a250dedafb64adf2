/*
 * Raises physics contacts by hand and checks which of them three trigger components turn into
 * enter and exit events. A shared helper builds the object and logs both events to a list, so each
 * test compares that list with the contacts it raised.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game/GenericCollisonTrigger2D.h"
#include "core/game/GenericTrigger2D.h"
#include "core/game/GenericTriggerEvent.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace {

// Both listeners write to the caller's list by reference, so that list must stay in place while
// contacts are raised.
template <class Trigger, class Collider>
std::pair<Trigger*, Collider*> MakeTrigger(const std::string& name, std::vector<std::string>& calls)
{
    engine::SceneObject* object = engine::SceneObject::Create(name);
    auto* collider = object->AddComponent<Collider>();
    auto* trigger = object->AddComponent<Trigger>();
    trigger->m_OnEnter.Add([&calls] { calls.push_back("enter"); });
    trigger->m_OnExit.Add([&calls] { calls.push_back("exit"); });
    return {trigger, collider};
}

TEST(GenericTriggerEventTest, RaisesEnterAndExitAsObjectsPassThroughTheVolume)
{
    engine::Engine engine;
    std::vector<std::string> calls;
    auto [trigger, hoop] = MakeTrigger<GenericTriggerEvent, engine::Collider>("Hoop", calls);
    auto* ball = engine::SceneObject::Create("Ball")->AddComponent<engine::Collider>();
    engine::SceneObject::Create("Unwired")->AddComponent<GenericTriggerEvent>();

    // The hoop is the second argument on the way in and the first on the way out: the component
    // must react on either side of the pair.
    engine::Physics::RaiseTriggerEnter(*ball, *hoop);
    engine::Physics::RaiseTriggerExit(*hoop, *ball);
    EXPECT_EQ(calls, (std::vector<std::string>{"enter", "exit"}));
}

TEST(GenericTrigger2DTest, RaisesEnterAndExitForTriggerContactsOnly)
{
    engine::Engine engine;
    std::vector<std::string> calls;
    auto [trigger, zone] = MakeTrigger<GenericTrigger2D, engine::Collider2D>("Zone", calls);
    auto* puck = engine::SceneObject::Create("Puck")->AddComponent<engine::Collider2D>();

    // Collision and trigger contacts alternate. A component that also listened to collisions would
    // log four entries, starting with two enters, where only the trigger pair is expected.
    engine::Physics::RaiseCollisionEnter2D(*puck, *zone);
    engine::Physics::RaiseTriggerEnter2D(*puck, *zone);
    engine::Physics::RaiseCollisionExit2D(*puck, *zone);
    engine::Physics::RaiseTriggerExit2D(*zone, *puck);
    EXPECT_EQ(calls, (std::vector<std::string>{"enter", "exit"}));
}

TEST(GenericCollisonTrigger2DTest, EntersOnACollisionAndExitsWhenATriggerContactEnds)
{
    engine::Engine engine;
    std::vector<std::string> calls;
    auto [trigger, wall] = MakeTrigger<GenericCollisonTrigger2D, engine::Collider2D>("Wall", calls);
    auto* puck = engine::SceneObject::Create("Puck")->AddComponent<engine::Collider2D>();

    // Both kinds of contact begin and end here, but one enter and one exit must be ignored.
    // Reacting to both kinds would log enter, enter, exit, exit.
    engine::Physics::RaiseTriggerEnter2D(*puck, *wall);
    engine::Physics::RaiseCollisionEnter2D(*puck, *wall);
    engine::Physics::RaiseCollisionExit2D(*puck, *wall);
    engine::Physics::RaiseTriggerExit2D(*puck, *wall);
    EXPECT_EQ(calls, (std::vector<std::string>{"enter", "exit"}));
}

}  // namespace
