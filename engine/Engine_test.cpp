#include "engine/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/App.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/testing/HookRecorder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::HookLog;
using testing::RecordingBehaviour;

class TimeProbe : public Behaviour
{
public:
    std::vector<float> m_deltas;
    std::vector<float> m_fixedDeltas;
    int m_fixedSteps = 0;

protected:
    void FixedUpdate() override
    {
        ++m_fixedSteps;
        m_fixedDeltas.push_back(Time::DeltaTime());
    }
    void Update() override
    {
        m_deltas.push_back(Time::DeltaTime());
        if (m_deltas.size() == 2)
            Time::SetTimeScale(0.5f);
    }
};

TEST(EngineTest, OnlyOneEngineRunsAtATime)
{
    Engine engine;
    EXPECT_EQ(Engine::Current(), &engine);
    EXPECT_TRUE(App::IsPlaying());
    EXPECT_THROW(Engine second, std::logic_error);
}

TEST(EngineTest, ObjectsNeedARunningEngine)
{
    EXPECT_FALSE(App::IsPlaying());
    EXPECT_THROW(SceneObject::Create("Orphan"), std::logic_error);
    EXPECT_TRUE(Object::FindObjectsOfType<Behaviour>().empty());
    EXPECT_EQ(SceneObject::Find("Orphan"), nullptr);
}

TEST(EngineTest, TimeAdvancesByTheSteppedDeltaAndScaleAppliesFromTheNextFrame)
{
    Engine engine;
    auto* probe = SceneObject::Create("Probe")->AddComponent<TimeProbe>();
    EXPECT_EQ(Time::FrameCount(), 0);
    engine.Step(0.1f);
    engine.Step(0.1f);
    engine.Step(0.1f);
    engine.Step(0.1f);

    EXPECT_THAT(probe->m_deltas, ElementsAre(0.1f, 0.1f, 0.05f, 0.05f));
    EXPECT_EQ(Time::FrameCount(), 4);
    EXPECT_FLOAT_EQ(Time::UnscaledTime(), 0.4f);
    EXPECT_FLOAT_EQ(Time::ScaledTime(), 0.3f);
    EXPECT_FLOAT_EQ(Time::RealtimeSinceStartup(), 0.4f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.1f);

    Time::SetTimeScale(0.0f);
    engine.Step(0.1f);
    EXPECT_FLOAT_EQ(Time::ScaledTime(), 0.3f) << "a time scale of 0 freezes scaled time";
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
}

TEST(EngineTest, FixedStepsFollowScaledTime)
{
    Engine engine;
    Time::SetFixedDeltaTime(0.02f);
    auto* probe = SceneObject::Create("Probe")->AddComponent<TimeProbe>();
    engine.Step(0.01f);  // started in this frame's Start phase, before the fixed steps
    EXPECT_EQ(probe->m_fixedSteps, 0);
    engine.Step(0.03f);
    EXPECT_EQ(probe->m_fixedSteps, 2);
    engine.Step(0.1f);  // scale 0.5 from here: 0.05 scaled
    EXPECT_EQ(probe->m_fixedSteps, 4);
    EXPECT_THAT(probe->m_fixedDeltas, ::testing::Each(0.02f));
}

TEST(EngineTest, BadTimeSettingsAreRefused)
{
    Engine engine;
    testing::ConsoleCapture console;
    Time::SetTimeScale(-1.0f);
    Time::SetFixedDeltaTime(0.0f);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Time::FixedDeltaTime(), 0.02f);
    EXPECT_EQ(console.Count(LogSeverity::Error), 2);
    engine.Step(-5.0f);
    EXPECT_EQ(Time::UnscaledTime(), 0.0f);
}

TEST(EngineTest, StepFromInsideAFrameIsRefused)
{
    Engine engine;
    HookLog log;
    testing::ConsoleCapture console;
    SceneObject::Create("Nested")->AddComponent<RecordingBehaviour>();
    log.m_onHook = [&engine](RecordingBehaviour&, std::string_view hook) {
        if (hook == "Update")
            engine.Step(1.0f);
    };
    engine.Step(0.1f);
    EXPECT_EQ(Time::FrameCount(), 1);
    EXPECT_TRUE(console.Contains(LogSeverity::Error, "Engine::Step was called from inside a frame"));
}

TEST(EngineTest, PauseFocusAndQuitReachEventsAndBehaviours)
{
    std::vector<std::string> events;
    HookLog log;
    App::OnPause().Add([&](bool paused) { events.push_back(paused ? "pause" : "resume"); });
    App::OnQuit().Add([&] { events.push_back("quit"); });
    {
        Engine engine;
        SceneObject::Create("Awake")->AddComponent<RecordingBehaviour>()->SetEnabled(false);
        SceneObject* hidden = SceneObject::Create("Hidden");
        hidden->AddComponent<RecordingBehaviour>();
        hidden->SetActive(false);
        log.Clear();

        App::SetPaused(true);
        App::SetPaused(false);
        App::SetFocused(false);
        EXPECT_TRUE(App::IsPaused() == false && App::IsFocused() == false);
        App::Quit();
        EXPECT_TRUE(App::IsQuitRequested());
        engine.Shutdown();
        engine.Shutdown();
        EXPECT_THAT(events, ElementsAre("pause", "resume", "quit"));
        EXPECT_THAT(log.For("Awake"), ElementsAre("OnApplicationPause(true)", "OnApplicationPause(false)",
                                                  "OnApplicationFocus(false)", "OnApplicationQuit", "OnDestroy"));
        EXPECT_THAT(log.For("Hidden"), ElementsAre("OnDestroy"));
    }
    App::SetFocused(true);
    App::OnPause().Clear();
    App::OnQuit().Clear();
    Engine next;
    EXPECT_FALSE(App::IsQuitRequested()) << "a new engine starts without a quit request";
}

TEST(EngineTest, AppKeepsItsSettings)
{
    App::SetPersistentDataPath(::testing::TempDir() + "/dwk-app-test-" + std::to_string(::getpid()));
    EXPECT_TRUE(std::filesystem::is_directory(App::PersistentDataPath()));
    std::filesystem::remove_all(App::PersistentDataPath());
    App::OpenURL("https://example.invalid/help");
    EXPECT_EQ(App::LastOpenedURL(), "https://example.invalid/help");
    EXPECT_EQ(App::TargetFrameRate(), -1);
    App::SetTargetFrameRate(30);
    EXPECT_EQ(App::TargetFrameRate(), 30);
    App::SetInternetReachability(NetworkReachability::NotReachable);
    EXPECT_EQ(App::InternetReachability(), NetworkReachability::NotReachable);
}

}  // namespace
}  // namespace engine
