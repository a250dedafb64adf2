/*
 * Drives pause, focus and quit through the engine's App and Engine calls and records what the
 * subscribed callbacks see. The recorded order shows which callbacks ran and in which sequence.
 */
#include "core/async/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"

namespace {

using Tarnby::Core::Application;

// Gives removal something to match: an object and a member function identify a callback, which a
// lambda could not do here.
struct Listener
{
    std::vector<std::string>* m_calls;
    std::string m_name;
    void OnPaused(bool paused) { m_calls->push_back(m_name + (paused ? " paused" : " resumed")); }
};

class ApplicationTest : public ::testing::Test
{
protected:
    // Pause and focus are set through static calls, so they are put back for the next test. This
    // runs before the members are destroyed, so callbacks that are still subscribed find a live
    // log.
    ~ApplicationTest() override
    {
        engine::App::SetPaused(false);
        engine::App::SetFocused(true);
    }

    std::vector<std::string> m_calls;
    Listener m_a{&m_calls, "a"};
    Listener m_b{&m_calls, "b"};
    // After the members its listeners use: its shut-down raises the quit event.
    engine::Engine engine;
};

TEST_F(ApplicationTest, SubscribingCreatesTheComponentAndPauseAndResumeReachTheCallback)
{
    EXPECT_EQ(engine::SceneObject::Find("Application"), nullptr);
    Application::ApplicationPaused().Add([this](bool paused) { m_calls.push_back(paused ? "paused" : "resumed"); });
    EXPECT_NE(engine::SceneObject::Find("Application"), nullptr);

    engine::App::SetPaused(true);
    engine::App::SetPaused(false);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"paused", "resumed"}));
}

TEST_F(ApplicationTest, CallbacksRunInSubscriptionOrder)
{
    Application::ApplicationFocused().Add([this](bool focus) { m_calls.push_back(focus ? "a focus" : "a blur"); });
    Application::ApplicationFocused().Add([this](bool focus) { m_calls.push_back(focus ? "b focus" : "b blur"); });
    Application::ApplicationQuit().Add([this] { m_calls.push_back("a quit"); });
    Application::ApplicationQuit().Add([this] { m_calls.push_back("b quit"); });

    engine::App::SetFocused(false);
    // Shutting down explicitly raises quit while the test can still check the log.
    engine.Shutdown();
    EXPECT_EQ(m_calls, (std::vector<std::string>{"a blur", "b blur", "a quit", "b quit"}));
}

TEST_F(ApplicationTest, RemovingTakesOutTheLastMatchingCallbackAndAMissingOneChangesNothing)
{
    EXPECT_FALSE(Application::ApplicationPaused().Remove(&m_a, &Listener::OnPaused));
    EXPECT_NE(engine::SceneObject::Find("Application"), nullptr) << "removing brings the component into being too";

    Application::ApplicationPaused().Add(&m_a, &Listener::OnPaused);
    Application::ApplicationPaused().Add(&m_b, &Listener::OnPaused);
    Application::ApplicationPaused().Add(&m_a, &Listener::OnPaused);
    // From a, b, a the last a goes, leaving a, b. Removing the first would have left b, a.
    EXPECT_TRUE(Application::ApplicationPaused().Remove(&m_a, &Listener::OnPaused));

    engine::App::SetPaused(true);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"a paused", "b paused"}));
}

TEST(ApplicationWithoutEngineTest, SubscribingNeedsARunningEngine)
{
    // Fetching the event is enough to throw; no callback has to be added.
    EXPECT_THROW(Application::ApplicationPaused(), std::logic_error);
}

}  // namespace
