#include "core/game/GameEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace {

class GameEventTest : public ::testing::Test
{
protected:
    // A listener on its own object, answering by writing its name to the call list.
    GameEventListener* AddListener(const std::string& name)
    {
        engine::SceneObject* object = engine::SceneObject::Create(name);
        auto* listener = object->AddComponent<GameEventListener>();
        listener->Event = m_event;
        listener->SetEnabled(false);  // registers on enable, as when the editor set the event
        listener->SetEnabled(true);
        listener->Response.Add([this, name] { m_calls.push_back(name); });
        return listener;
    }

    std::vector<std::string> m_calls;
    std::shared_ptr<GameEvent> m_event = std::make_shared<GameEvent>("WebViewClosed");
    engine::Engine m_engine;
};

TEST_F(GameEventTest, CallsListenersFromTheLastRegisteredToTheFirst)
{
    GameEventListener* a = AddListener("A");
    AddListener("B");
    AddListener("C");
    m_event->RegisterListener(a);

    ASSERT_EQ(m_event->eventListeners.size(), 3u) << "registering twice keeps one entry";
    m_event->Raise();
    EXPECT_EQ(m_calls, (std::vector<std::string>{"C", "B", "A"}));
}

TEST_F(GameEventTest, ListenerThatUnregistersItselfDoesNotMakeAnotherMissTheCall)
{
    AddListener("A");
    GameEventListener* b = AddListener("B");
    AddListener("C");
    b->Response.Add([b] { b->SetEnabled(false); });

    m_event->Raise();
    EXPECT_EQ(m_calls, (std::vector<std::string>{"C", "B", "A"}));
    m_calls.clear();
    m_event->Raise();
    EXPECT_EQ(m_calls, (std::vector<std::string>{"C", "A"}));
}

TEST_F(GameEventTest, ListenersChangedDuringARaiseAreNeitherRepeatedNorCalledOnceRemoved)
{
    GameEventListener* a = AddListener("A");
    GameEventListener* b = AddListener("B");
    GameEventListener* c = AddListener("C");
    GameEventListener* late = nullptr;
    c->Response.Add([&] {
        m_event->UnregisterListener(a);
        m_event->UnregisterListener(b);
        if (!late)
            late = AddListener("Late");
    });

    m_event->Raise();
    EXPECT_EQ(m_calls, (std::vector<std::string>{"C"})) << "a listener registered during the raise waits";
    EXPECT_TRUE(a->Enabled()) << "unregistered by another, not disabled";
    m_calls.clear();
    m_event->Raise();
    EXPECT_EQ(m_calls, (std::vector<std::string>{"Late", "C"}));
}

TEST_F(GameEventTest, RemovingOneRegisteredEarlierDoesNotRepeatTheCaller)
{
    GameEventListener* a = AddListener("A");
    AddListener("B");
    GameEventListener* c = AddListener("C");
    c->Response.Add([&] { m_event->UnregisterListener(a); });

    m_event->Raise();
    EXPECT_EQ(m_calls, (std::vector<std::string>{"C", "B"}));
}

TEST_F(GameEventTest, DisabledAndDestroyedListenersAreNotCalled)
{
    GameEventListener* a = AddListener("A");
    GameEventListener* b = AddListener("B");
    AddListener("C");
    a->SetEnabled(false);
    engine::Object::DestroyImmediate(b->GetSceneObject());

    m_event->Raise();
    EXPECT_EQ(m_calls, (std::vector<std::string>{"C"}));
    EXPECT_EQ(m_event->eventListeners.size(), 1u);
}

TEST_F(GameEventTest, RaisingWithoutListenersDoesNothing)
{
    m_event->Raise();
    auto* orphan = engine::SceneObject::Create("NoEvent")->AddComponent<GameEventListener>();
    orphan->SetEnabled(false);
    orphan->SetEnabled(true);
    EXPECT_TRUE(m_calls.empty());
}

}  // namespace
