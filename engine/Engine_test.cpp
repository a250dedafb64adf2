/*
 * Runs whole frames through Engine::Step and checks time, fixed steps, input, app events and
 * stored preferences. Probe components record what they see inside their hooks, and the tests
 * compare those records after the steps. App, Input, Screen and Preferences are used through
 * static calls and can hold state beyond one engine, so several tests reset them or work in a
 * temporary folder.
 */
#include "engine/Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "engine/App.h"
#include "engine/Input.h"
#include "engine/Preferences.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/testing/HookRecorder.h"
#include "engine/testing/TempPersistentData.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::HookLog;
using testing::RecordingBehaviour;

// Samples the delta time in both kinds of update. It also halves the time scale itself, in its
// second Update and after taking that sample, so the change first shows in frame 3.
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
    // The constructor throws before it resets time or replaces the current engine, and no
    // destructor runs for the failed object, so the first engine stays current.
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

    // The scale drops to 0.5 during frame 2, so frames 3 and 4 count half: 0.1 + 0.1 + 0.05 + 0.05
    // gives 0.3 scaled against 0.4 unscaled.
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
    // The 0.01 left from the first frame plus 0.03 makes 0.04, which is two fixed steps of 0.02.
    engine.Step(0.03f);
    EXPECT_EQ(probe->m_fixedSteps, 2);
    engine.Step(0.1f);  // scale 0.5 from here: 0.05 scaled
    // The 0.05 of scaled time gives two more steps and leaves 0.01 for a later frame.
    EXPECT_EQ(probe->m_fixedSteps, 4);
    // Inside FixedUpdate the delta time is the fixed step, whatever the frame's own delta was.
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
    // Without the refusal, the inner Step would run Update again and the calls would nest without
    // end. The refused call returns before Time::BeginFrame, so the frame count stays at 1.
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
    // Declared outside the engine's block, because the engine's shut-down still raises the quit
    // event that writes here.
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
        // Drops what was logged while the objects were set up, so only the hooks below are
        // compared.
        log.Clear();

        App::SetPaused(true);
        App::SetPaused(false);
        App::SetFocused(false);
        EXPECT_TRUE(App::IsPaused() == false && App::IsFocused() == false);
        App::Quit();
        EXPECT_TRUE(App::IsQuitRequested());
        engine.Shutdown();
        // The second call returns at once, as does the one made by the destructor, so "quit" is
        // recorded a single time.
        engine.Shutdown();
        EXPECT_THAT(events, ElementsAre("pause", "resume", "quit"));
        // A disabled component on an active object still gets the application hooks, whereas one
        // on an inactive object gets only OnDestroy. Neither logs OnDisable here, as both had
        // stopped being enabled before the log was cleared.
        EXPECT_THAT(log.For("Awake"), ElementsAre("OnApplicationPause(true)", "OnApplicationPause(false)",
                                                  "OnApplicationFocus(false)", "OnApplicationQuit", "OnDestroy"));
        EXPECT_THAT(log.For("Hidden"), ElementsAre("OnDestroy"));
    }
    // Of App's state a new engine resets only the quit request. Focus is put back by hand, and the
    // listeners must go because they refer to this test's locals.
    App::SetFocused(true);
    App::OnPause().Clear();
    App::OnQuit().Clear();
    Engine next;
    EXPECT_FALSE(App::IsQuitRequested()) << "a new engine starts without a quit request";
}

TEST(EngineTest, AppKeepsItsSettings)
{
    // The process id keeps test processes running at the same time out of each other's folder.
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

// What one frame's Update saw of the input and the screen.
struct InputSeen
{
    int m_frame = 0;
    int m_touches = 0;
    Vector2 m_touchPosition;
    bool m_escapeDown = false;
    bool m_escapeHeld = false;
    int m_screenWidth = 0;
    Rect m_safeArea;
};

class InputProbe : public Behaviour
{
public:
    std::vector<InputSeen> m_seen;

protected:
    void Update() override
    {
        InputSeen seen;
        seen.m_frame = Time::FrameCount();
        seen.m_touches = Input::TouchCount();
        if (seen.m_touches > 0)
            seen.m_touchPosition = Input::GetTouch(0).m_position;
        seen.m_escapeDown = Input::GetKeyDown(Input::BACK_KEY);
        seen.m_escapeHeld = Input::GetKey(KeyCode::Escape);
        seen.m_screenWidth = Screen::Width();
        seen.m_safeArea = Screen::SafeArea();
        m_seen.push_back(seen);
        // Queued during frame 1: visible from frame 2 on.
        if (seen.m_frame == 1) {
            // Input is sampled at the start of a frame, before Update, so what is queued here
            // waits for the next frame's sampling.
            Input::QueueTouch(3, Vector2(120.0f, 40.0f), TouchPhase::Began);
            Input::QueueKeyDown(KeyCode::Escape);
        }
    }
};

class EngineInputTest : public ::testing::Test
{
protected:
    ~EngineInputTest() override
    {
        // Runs before the engine member is destroyed, and keeps the queued key, touch and screen
        // size from reaching the next test.
        Input::Reset();
        Screen::Reset();
    }
    Engine engine;
};

TEST_F(EngineInputTest, QueuedTouchAndBackKeyAreReadInTheNextFramesUpdate)
{
    Screen::SetResolution(1080, 1920);
    Screen::SetSafeArea(Rect(0.0f, 60.0f, 1080.0f, 1800.0f));
    auto* probe = SceneObject::Create("Probe")->AddComponent<InputProbe>();
    engine.Step(0.1f);
    engine.Step(0.1f);
    engine.Step(0.1f);

    // One record per frame, so index 0 holds frame 1, where the input was queued but not yet
    // visible.
    ASSERT_EQ(probe->m_seen.size(), 3u);
    const InputSeen& queuedIn = probe->m_seen[0];
    EXPECT_EQ(queuedIn.m_touches, 0);
    EXPECT_FALSE(queuedIn.m_escapeHeld);
    EXPECT_EQ(queuedIn.m_screenWidth, 1080);
    EXPECT_EQ(queuedIn.m_safeArea, Rect(0.0f, 60.0f, 1080.0f, 1800.0f));

    const InputSeen& next = probe->m_seen[1];
    EXPECT_EQ(next.m_frame, 2);
    EXPECT_EQ(next.m_touches, 1);
    EXPECT_EQ(next.m_touchPosition, Vector2(120.0f, 40.0f));
    EXPECT_TRUE(next.m_escapeDown);
    EXPECT_TRUE(next.m_escapeHeld);

    EXPECT_FALSE(probe->m_seen[2].m_escapeDown) << "down only in the frame it arrived";
    // No key-up was queued, so the key stays held after its down edge has passed.
    EXPECT_TRUE(probe->m_seen[2].m_escapeHeld);
}

// Reads in binary mode so the bytes can be compared exactly; a file that cannot be opened gives an
// empty string.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(EnginePreferencesTest, PreferencesSurviveANewEngineOverTheSameFolder)
{
    // Declared before the engine so that it is destroyed after it, since the engine's shut-down
    // saves into this folder.
    testing::TempPersistentData folder;
    {
        Engine engine;
        EXPECT_EQ(Preferences::FilePath(), folder.Path() / "preferences");
        Preferences::SetInt("matches", 12);
        Preferences::SetString("language", "english");
    }
    // Switching the file drops the values held in memory, so what the second engine finds must
    // have come from disk.
    Preferences::SetFilePath({});
    EXPECT_FALSE(Preferences::HasKey("matches"));

    Engine engine;
    EXPECT_EQ(Preferences::GetInt("matches"), 12);
    EXPECT_EQ(Preferences::GetString("language"), "english");
}

TEST(EnginePreferencesTest, PausingSavesWhatThePauseHooksStored)
{
    testing::TempPersistentData folder;
    Engine engine;
    // The folder's address serves only as the owner key for RemoveAllOf. The hook runs before the
    // engine saves, so its value is part of that save.
    App::OnPause().Add([](bool paused) { Preferences::SetInt("paused", paused ? 1 : 0); }, &folder);
    App::SetPaused(true);
    // Removed before resuming, or the hook would store 0. Resuming saves nothing by itself, so the
    // check for unsaved changes below shows that the pause did the saving.
    App::OnPause().RemoveAllOf(&folder);
    App::SetPaused(false);
    EXPECT_FALSE(Preferences::HasUnsavedChanges());
    // Setting the same path again reloads the file. The fallback -1 differs from both values the
    // hook can store, so a missing key would show.
    Preferences::SetFilePath(Preferences::FilePath());
    EXPECT_EQ(Preferences::GetInt("paused", -1), 1);
}

TEST(EnginePreferencesTest, ADamagedFileIsKeptWhileNothingNewIsStored)
{
    testing::TempPersistentData folder;
    const std::filesystem::path file = folder.Path() / "preferences";
    // The temporary stream closes at the end of this statement, so the cut-off content is on disk
    // before the engine loads it.
    std::ofstream(file, std::ios::binary) << "dwk-preferences 1\ni 7:matc";
    {
        testing::ConsoleCapture console;
        Engine engine;
        EXPECT_TRUE(console.Contains(LogSeverity::Error, "is corrupt"));
        App::SetPaused(true);
        App::SetPaused(false);
    }
    // Neither the pause nor the engine's shut-down wrote anything, because a failed load leaves no
    // unsaved changes.
    EXPECT_EQ(ReadFile(file), "dwk-preferences 1\ni 7:matc");

    {
        testing::ConsoleCapture console;
        Engine engine;
        // Storing a value makes the store count as changed, so this engine's shut-down replaces
        // the damaged file and the next engine can read it.
        Preferences::SetInt("matches", 1);
    }
    Engine engine;
    EXPECT_EQ(Preferences::GetInt("matches"), 1);
}

}  // namespace
}  // namespace engine
