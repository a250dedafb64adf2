/*
 * Drives asynchronous scene loads and unloads through a real engine, one hand-stepped frame at a
 * time, and compares what happened with exact lists. The fixture registers two small scenes and
 * turns the loaded and unloaded events into strings, while a hook log records the behaviours'
 * calls. Coroutine helpers wait on the operations as game code would and note each stage in a
 * vector owned by the test. The engine only acts on a request in a later step, so the tests look
 * before and after calling Frame().
 */
#include "engine/SceneOperation.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/RoutineRunner.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/testing/HookRecorder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::HookLog;
using testing::RecordingBehaviour;

// Ten such frames last about 0.17 s.
constexpr float FRAME = 1.0f / 60.0f;

class SceneOperationTest : public ::testing::Test
{
protected:
    // The body runs after all members are built, so the engine exists before the scenes and
    // handlers are registered.
    SceneOperationTest()
    {
        // Far longer than any test runs, which keeps fixed steps out of the exact hook lists.
        Time::SetFixedDeltaTime(1000.0f);
        SceneManager::RegisterScene("Menu", [](Scene) { SceneObject::Create("MenuRoot")->AddComponent<RecordingBehaviour>(); });
        SceneManager::RegisterScene("Match", [](Scene) { SceneObject::Create("MatchRoot")->AddComponent<RecordingBehaviour>(); });
        SceneManager::SceneLoaded().Add([this](Scene scene, LoadSceneMode) { m_events.push_back("loaded:" + scene.Name()); });
        SceneManager::SceneUnloaded().Add([this](Scene scene) { m_events.push_back("unloaded:" + scene.Name()); });
    }

    // One frame of the engine, with the routines resumed where the frame resumes them.
    void Frame()
    {
        // The step comes first, so a routine resumed below sees the operations as this frame's
        // scene phase left them. The count rises last: a routine resumed in the first frame reads
        // 0.
        m_engine.Step(FRAME);
        m_runner.ResumeAfterUpdate(Time::ScaledTime(), Time::RealtimeSinceStartup());
        m_runner.ResumeEndOfFrame();
        ++m_frame;
    }

    // Declared before the engine and so destroyed after it; the event handlers write here through
    // `this`.
    std::vector<std::string> m_events;
    Engine m_engine;
    RoutineRunner m_runner;
    HookLog m_log;
    int m_frame = 0;
    const int m_key = 0;
};

// The pointers are copied into the coroutine, but what they point to must outlive it.
Routine LoadHeldBack(std::vector<std::string>* steps, const int* frame)
{
    std::shared_ptr<SceneLoadOperation> load = SceneManager::LoadSceneAsync("Match", LoadSceneMode::Additive);
    // Set before the first yield, so no scene phase can activate the load first.
    load->SetAllowSceneActivation(false);
    // The float suffix matters: 0.9f is slightly below the double 0.9, so comparing with 0.9 would
    // stay true at the held progress and never leave the loop.
    while (load->Progress() < 0.9f)
        co_yield NextFrame;
    steps->push_back("ready at frame " + std::to_string(*frame));

    co_yield WaitFrames{3};
    steps->push_back("still " + std::to_string(load->Progress()) + (load->IsDone() ? " done" : " waiting")
                     + (SceneObject::Find("MatchRoot") ? " built" : " not built"));

    load->SetAllowSceneActivation(true);
    co_yield load;
    steps->push_back("activated at frame " + std::to_string(*frame) + " as " + load->GetScene().Name());
}

// Ready in frame 1, the routine waits three frames and allows activation in frame 4, after that
// frame's scene phase has passed; the scene is therefore built in frame 5. The loop then ends, so
// each hook is seen once.
TEST_F(SceneOperationTest, RoutineWaitsOnALoadHeldAtNineTenthsThenLetsItActivate)
{
    std::vector<std::string> steps;
    m_runner.Start(LoadHeldBack(&steps, &m_frame), &m_key, &m_key);
    // The bound makes a routine that never ends fail the expectations instead of hanging.
    for (int i = 0; i < 10 && m_runner.Count() > 0; ++i)
        Frame();

    EXPECT_THAT(steps, ElementsAre("ready at frame 1", "still 0.900000 waiting not built", "activated at frame 5 as Match"));
    EXPECT_THAT(m_events, ElementsAre("loaded:Match"));
    EXPECT_THAT(m_log.For("MatchRoot"), ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate"));
    EXPECT_EQ(SceneManager::SceneCount(), 2);
}

TEST_F(SceneOperationTest, ProgressRunsFromZeroToOneAcrossTheNextFrame)
{
    std::shared_ptr<SceneLoadOperation> load = SceneManager::LoadSceneAsync("Menu");
    ASSERT_TRUE(load);
    EXPECT_TRUE(load->AllowSceneActivation());
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(load->Progress(), 0.0f);
    EXPECT_FALSE(load->GetScene().IsValid());

    Frame();
    EXPECT_TRUE(load->IsDone());
    EXPECT_EQ(load->Progress(), 1.0f);
    EXPECT_EQ(load->GetScene(), SceneManager::GetActiveScene());
    EXPECT_EQ(load->GetScene().Name(), "Menu");
    EXPECT_FALSE(load->MoveNext());
}

// Match is asked for second and must not overtake the held Menu. Once released, both run in one
// frame in the order asked for.
TEST_F(SceneOperationTest, LoadsAndUnloadsAskedForLaterWaitBehindAHeldLoad)
{
    std::shared_ptr<SceneLoadOperation> held = SceneManager::LoadSceneAsync("Menu");
    held->SetAllowSceneActivation(false);
    Frame();
    SceneManager::LoadScene("Match", LoadSceneMode::Additive);
    Frame();
    Frame();
    EXPECT_EQ(SceneObject::Find("MenuRoot"), nullptr);
    EXPECT_EQ(SceneObject::Find("MatchRoot"), nullptr);
    EXPECT_THAT(m_events, ElementsAre());

    held->SetAllowSceneActivation(true);
    Frame();
    EXPECT_TRUE(held->IsDone());
    EXPECT_THAT(m_events, ElementsAre("unloaded:Untitled", "loaded:Menu", "loaded:Match"));
}

Routine UnloadAndWait(std::vector<std::string>* steps)
{
    std::shared_ptr<SceneUnloadOperation> unload = SceneManager::UnloadSceneAsync("Match");
    // Leaves `steps` empty, so a refused unload fails the test's list comparison.
    if (!unload)
        co_return;
    steps->push_back(SceneManager::GetSceneByName("Match").IsLoaded() ? "asked, still loaded" : "asked, gone");
    co_yield unload;
    steps->push_back(SceneObject::Find("MatchRoot") ? "done, objects left" : "done, objects gone");
}

TEST_F(SceneOperationTest, AsyncUnloadCompletesAfterTheUnloadedEvent)
{
    SceneManager::LoadScene("Menu");
    SceneManager::LoadScene("Match", LoadSceneMode::Additive);
    Frame();
    // Drops what the two loads recorded, leaving only the unload to compare.
    m_events.clear();
    m_log.Clear();

    std::vector<std::string> steps;
    m_runner.Start(UnloadAndWait(&steps), &m_key, &m_key);
    for (int i = 0; i < 5 && m_runner.Count() > 0; ++i)
        Frame();

    EXPECT_THAT(steps, ElementsAre("asked, still loaded", "done, objects gone"));
    EXPECT_THAT(m_events, ElementsAre("unloaded:Match"));
    // No Update precedes OnDisable: the scene phase comes before the updates in a step.
    EXPECT_THAT(m_log.For("MatchRoot"), ElementsAre("OnDisable", "OnDestroy"));
    EXPECT_EQ(SceneManager::SceneCount(), 1);
}

TEST_F(SceneOperationTest, RefusedRequestsGiveNoOperation)
{
    engine::testing::ConsoleCapture console;
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(console.Contains(LogSeverity::Error, "Nowhere"));
    EXPECT_EQ(SceneManager::UnloadSceneAsync("Match"), nullptr);
    // The active scene is the only one loaded here, and the last scene cannot be unloaded.
    EXPECT_EQ(SceneManager::UnloadSceneAsync(SceneManager::GetActiveScene()), nullptr);
}

}  // namespace
}  // namespace engine
