/*
 * Raises contacts by hand between small scene objects and compares what their recorders heard with
 * an exact list. The recorders append to one shared log, g_heard, so a single comparison checks
 * the sides, the order and the colliders named. The fixture empties that log and brings up an
 * engine for each test. A recorder can also run a callback in the middle of a contact, which is
 * how the tests make a handler throw or destroy an object.
 */
#include "engine/Physics.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"

namespace {

// Kept outside the recorders so that entries outlive a recorder destroyed during a contact.
std::vector<std::string> g_heard;

// Implements three handler interfaces in one behaviour, so the same component can sit beside a 3D
// or a 2D collider.
class ContactRecorder : public engine::Behaviour,
                        public engine::ITriggerHandler,
                        public engine::ITrigger2DHandler,
                        public engine::ICollision2DHandler
{
public:
    // Runs inside the handler, so an exception or a destruction in it happens while the contact is
    // still being delivered. Empty means the recorder just logs.
    std::function<void()> m_onContact;

    void OnTriggerEnter(engine::Collider* other) override { Hear("TriggerEnter", other->Name()); }
    void OnTriggerExit(engine::Collider* other) override { Hear("TriggerExit", other->Name()); }
    void OnTriggerEnter2D(engine::Collider2D* other) override { Hear("TriggerEnter2D", other->Name()); }
    void OnTriggerExit2D(engine::Collider2D* other) override { Hear("TriggerExit2D", other->Name()); }
    void OnCollisionEnter2D(const engine::Collision2D& collision) override
    {
        // Logs the other side's collider first and this side's own second, as in "Puck|Paddle"
        // heard by the paddle.
        Hear("CollisionEnter2D", collision.m_collider->Name() + "|" + collision.m_otherCollider->Name());
    }
    void OnCollisionExit2D(const engine::Collision2D& collision) override
    {
        Hear("CollisionExit2D", collision.m_collider->Name() + "|" + collision.m_otherCollider->Name());
    }

private:
    void Hear(const std::string& what, const std::string& other)
    {
        // Logs before the callback runs, so a handler that throws still counts as having heard,
        // and Name() is read while this object surely exists.
        g_heard.push_back(Name() + "." + what + "(" + other + ")");
        if (m_onContact)
            m_onContact();
    }
};

// Implements no handler; it stands before the recorder on the hoop to show that delivery passes
// over such components.
class Bystander : public engine::Behaviour
{
};

class PhysicsTest : public ::testing::Test
{
protected:
    // The log is global and would otherwise carry entries over from the preceding test.
    PhysicsTest() { g_heard.clear(); }

    // Declared before the engine, so it is constructed first and destroyed last and spans the
    // engine's whole life.
    engine::testing::ConsoleCapture m_console;
    engine::Engine m_engine;
};

TEST_F(PhysicsTest, BothSidesHearEachContactWithTheOtherCollider)
{
    auto* hoopObject = engine::SceneObject::Create("Hoop");
    hoopObject->AddComponent<Bystander>();
    hoopObject->AddComponent<ContactRecorder>();
    auto* hoop = hoopObject->AddComponent<engine::Collider>();
    auto* ballObject = engine::SceneObject::Create("Ball");
    ballObject->AddComponent<ContactRecorder>();
    auto* ball = ballObject->AddComponent<engine::Collider>();

    engine::Physics::RaiseTriggerEnter(*hoop, *ball);
    // The arguments are swapped against the Enter above, so the ball's entry must now come first.
    engine::Physics::RaiseTriggerExit(*ball, *hoop);

    EXPECT_EQ(g_heard, (std::vector<std::string>{"Hoop.TriggerEnter(Ball)", "Ball.TriggerEnter(Hoop)",
                                                 "Ball.TriggerExit(Hoop)", "Hoop.TriggerExit(Ball)"}));
}

TEST_F(PhysicsTest, TwoDimensionalContactsAndCollisionsNameBothColliders)
{
    auto* paddle = engine::SceneObject::Create("Paddle")->AddComponent<engine::Collider2D>();
    // Only the paddle gets a recorder, so the log holds one entry per call and shows the paddle's
    // view whether it is passed first or second.
    paddle->GetSceneObject()->AddComponent<ContactRecorder>();
    auto* puck = engine::SceneObject::Create("Puck")->AddComponent<engine::Collider2D>();

    engine::Physics::RaiseTriggerEnter2D(*paddle, *puck);
    engine::Physics::RaiseTriggerExit2D(*puck, *paddle);
    engine::Physics::RaiseCollisionEnter2D(*puck, *paddle);
    engine::Physics::RaiseCollisionExit2D(*paddle, *puck);

    EXPECT_EQ(g_heard, (std::vector<std::string>{"Paddle.TriggerEnter2D(Puck)", "Paddle.TriggerExit2D(Puck)",
                                                 "Paddle.CollisionEnter2D(Puck|Paddle)",
                                                 "Paddle.CollisionExit2D(Puck|Paddle)"}));
}

TEST_F(PhysicsTest, DisabledHandlersHearButInactiveObjectsDoNot)
{
    auto* gate = engine::SceneObject::Create("Gate")->AddComponent<engine::Collider>();
    gate->GetSceneObject()->AddComponent<ContactRecorder>()->SetEnabled(false);
    auto* ghost = engine::SceneObject::Create("Ghost")->AddComponent<engine::Collider>();
    ghost->GetSceneObject()->AddComponent<ContactRecorder>();
    // The ghost stays silent although its recorder is enabled, yet the gate still hears the
    // contact and names it.
    ghost->GetSceneObject()->SetActive(false);

    engine::Physics::RaiseTriggerEnter(*gate, *ghost);

    EXPECT_EQ(g_heard, std::vector<std::string>{"Gate.TriggerEnter(Ghost)"});
}

TEST_F(PhysicsTest, AThrowingHandlerIsLoggedAndTheOthersStillHear)
{
    auto* wall = engine::SceneObject::Create("Wall")->AddComponent<engine::Collider>();
    // The first of two recorders on the wall throws, which tests both the next handler on the same
    // object and the ball's side.
    wall->GetSceneObject()->AddComponent<ContactRecorder>()->m_onContact = [] { throw std::runtime_error("boom"); };
    wall->GetSceneObject()->AddComponent<ContactRecorder>();
    auto* ball = engine::SceneObject::Create("Ball")->AddComponent<engine::Collider>();
    ball->GetSceneObject()->AddComponent<ContactRecorder>();

    engine::Physics::RaiseTriggerEnter(*wall, *ball);

    // Two entries from the wall, the throwing recorder included, and one from the ball.
    EXPECT_EQ(g_heard.size(), 3u);
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "ContactRecorder.OnTriggerEnter on 'Wall': boom"));
}

TEST_F(PhysicsTest, AContactEndsForEveryoneOnceAHandlerDestroysACollider)
{
    auto* spikes = engine::SceneObject::Create("Spikes")->AddComponent<engine::Collider>();
    auto* balloonObject = engine::SceneObject::Create("Balloon");
    auto* balloon = balloonObject->AddComponent<engine::Collider>();
    // Destroys the balloon at once, before the second recorder on the spikes and the one on the
    // balloon have had their turn.
    spikes->GetSceneObject()->AddComponent<ContactRecorder>()->m_onContact = [balloonObject] {
        engine::Object::DestroyImmediate(balloonObject);
    };
    spikes->GetSceneObject()->AddComponent<ContactRecorder>();
    balloonObject->AddComponent<ContactRecorder>();
    // Tests false once its object is destroyed, so the check below needs no access through the
    // dangling pointer.
    const engine::Ref<engine::SceneObject> handle(balloonObject);

    engine::Physics::RaiseTriggerEnter(*spikes, *balloon);

    EXPECT_FALSE(handle);
    // One entry: the contact is dropped for the remaining listeners, who would otherwise be handed
    // a destroyed collider.
    EXPECT_EQ(g_heard, std::vector<std::string>{"Spikes.TriggerEnter(Balloon)"});
}

}  // namespace
