/*
 * Exercises NativeMessages::Send against a live engine, with a Listener component as the receiving
 * end. Listener records the argument, throws or destroys its own scene object depending on the
 * handler name, and answers false to other names. The tests then check Send's answer together with
 * what the listeners recorded, what reached the console and whether the object still exists.
 */
#include "engine/NativeMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"

namespace {

class Listener : public engine::Behaviour, public engine::IMessageReceiver
{
public:
    bool ReceiveMessage(std::string_view handler, const std::string& argument) override
    {
        if (handler == "OnPing") {
            m_received.push_back(argument);
            return true;
        }
        if (handler == "OnThrow")
            throw std::runtime_error("handler failed");
        if (handler == "OnDestroySelf") {
            engine::Object::DestroyImmediate(GetSceneObject());
            return true;
        }
        return false;
    }
    std::vector<std::string> m_received;
};

class NativeMessagesTest : public ::testing::Test
{
protected:
    // Declared before the engine, so it is constructed first and destroyed last and is there for
    // the engine's whole life.
    engine::testing::ConsoleCapture m_console;
    engine::Engine m_engine;
};

TEST_F(NativeMessagesTest, ReachesEveryReceiverOnTheNamedObject)
{
    engine::SceneObject* object = engine::SceneObject::Create("Receiver_1");
    Listener* first = object->AddComponent<Listener>();
    Listener* second = object->AddComponent<Listener>();

    EXPECT_TRUE(engine::NativeMessages::Send("Receiver_1", "OnPing", "42"));

    EXPECT_EQ(first->m_received, std::vector<std::string>{"42"});
    EXPECT_EQ(second->m_received, std::vector<std::string>{"42"});
}

TEST_F(NativeMessagesTest, UnknownObjectOrHandlerIsLoggedAndAnswersFalse)
{
    engine::SceneObject::Create("Receiver_1")->AddComponent<Listener>();

    EXPECT_FALSE(engine::NativeMessages::Send("Nobody", "OnPing", "1"));
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Warning, "no object named Nobody"));
    EXPECT_FALSE(engine::NativeMessages::Send("Receiver_1", "OnOther"));
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Warning, "Receiver_1 has no such handler"));
}

TEST_F(NativeMessagesTest, InactiveObjectsAreNotReached)
{
    engine::SceneObject* object = engine::SceneObject::Create("Receiver_1");
    Listener* listener = object->AddComponent<Listener>();
    object->SetActive(false);

    // Send answers false and the listener's list stays empty, so no handler ran.
    EXPECT_FALSE(engine::NativeMessages::Send("Receiver_1", "OnPing", "1"));
    EXPECT_TRUE(listener->m_received.empty());
}

TEST_F(NativeMessagesTest, ThrowingOrSelfDestroyingHandlersDoNotEscape)
{
    engine::SceneObject* object = engine::SceneObject::Create("Receiver_1");
    object->AddComponent<Listener>();
    object->AddComponent<Listener>();

    EXPECT_TRUE(engine::NativeMessages::Send("Receiver_1", "OnThrow"));
    // One error per listener: the first throw does not keep the message from the second.
    EXPECT_EQ(m_console.Count(engine::LogSeverity::Error), 2);
    // The first listener destroys the object and, with it, the second listener. The loop must then
    // pass over the second one's dead Ref and still answer true.
    EXPECT_TRUE(engine::NativeMessages::Send("Receiver_1", "OnDestroySelf"));
    EXPECT_EQ(engine::SceneObject::Find("Receiver_1"), nullptr);
}

}  // namespace
