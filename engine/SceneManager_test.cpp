/*
 * Runs scene loads and unloads through a real engine, one Step at a time, and checks the outcome
 * from three sides: the objects that can be found, the scene events in m_events and the component
 * hooks in m_log. The fixture registers two scenes, "Menu" and "Match", and listens to both scene
 * events. A test asks for a change, steps the engine so that the queued request is carried out,
 * then looks at the result. Tests that need special builders or a built hook register them
 * themselves.
 */
#include "engine/SceneManager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/testing/HookRecorder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::HookLog;
using testing::RecordingBehaviour;

constexpr float FRAME = 1.0f / 60.0f;

// An empty component that gives the type searches something to count apart from
// RecordingBehaviour.
class Marker : public Behaviour
{
};

class SceneManagerTest : public ::testing::Test
{
protected:
    SceneManagerTest()
    {
        // No fixed steps: these tests count frame hooks.
        Time::SetFixedDeltaTime(1000.0f);
        SceneManager::RegisterScene("Menu", [](Scene) {
            SceneObject* root = SceneObject::Create("MenuRoot");
            root->AddComponent<RecordingBehaviour>();
            SceneObject::Create("MenuChild", root->GetTransform())->AddComponent<Marker>();
        });
        SceneManager::RegisterScene("Match", [](Scene) {
            SceneObject::Create("MatchRoot")->AddComponent<RecordingBehaviour>();
        });
        SceneManager::SceneLoaded().Add(
            [this](Scene scene, LoadSceneMode) { m_events.push_back("loaded:" + scene.Name()); });
        SceneManager::SceneUnloaded().Add([this](Scene scene) { m_events.push_back("unloaded:" + scene.Name()); });
    }

    // Members are built before the constructor body, so the engine is already there when scenes
    // are registered. They are destroyed in reverse, so m_events outlives the engine whose event
    // handlers write to it.
    std::vector<std::string> m_events;
    Engine m_engine;
    HookLog m_log;
};

TEST_F(SceneManagerTest, LoadTakesEffectAtTheStartOfTheNextFrame)
{
    SceneManager::LoadScene("Menu");
    // The request is only queued, so the builder has not made the object yet.
    EXPECT_EQ(SceneObject::Find("MenuRoot"), nullptr);
    m_engine.Step(FRAME);

    SceneObject* root = SceneObject::Find("MenuRoot");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Menu");
    EXPECT_EQ(root->GetScene(), SceneManager::GetActiveScene());
    EXPECT_EQ(SceneObject::Find("MenuChild")->GetScene().Name(), "Menu");
    // The starting scene goes first: a single load raises the unload events before the new scene's
    // load event.
    EXPECT_THAT(m_events, ElementsAre("unloaded:Untitled", "loaded:Menu"));
    // Start, Update and LateUpdate come in the same step as the load, so a new scene gets a full
    // frame at once.
    EXPECT_THAT(m_log.For("MenuRoot"), ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate"));
}

TEST_F(SceneManagerTest, SingleLoadKeepsDontDestroyOnLoadRootsAndDestroysTheRest)
{
    SceneManager::LoadScene("Menu");
    m_engine.Step(FRAME);
    SceneObject* kept = SceneObject::Create("Kept");
    SceneObject* keptChild = SceneObject::Create("KeptChild", kept->GetTransform());
    // Passing the Transform keeps its whole object, and the child stays with its root.
    Object::DontDestroyOnLoad(kept->GetTransform());
    // A Ref turns false once its object is destroyed, so these can be tested after the load, when
    // a raw pointer to a destroyed object could not.
    const Ref<SceneObject> keptRef(kept);
    const Ref<SceneObject> keptChildRef(keptChild);
    const Ref<SceneObject> menuRoot(SceneObject::Find("MenuRoot"));
    const Ref<Marker> menuMarker(Object::FindObjectOfType<Marker>());
    ASSERT_TRUE(menuMarker);
    // Drops what the first load recorded, so the checks below see the second load alone.
    m_events.clear();
    m_log.Clear();

    SceneManager::LoadScene("Match");
    m_engine.Step(FRAME);

    EXPECT_TRUE(keptRef);
    EXPECT_TRUE(keptChildRef);
    EXPECT_EQ(kept->GetScene().Name(), "DontDestroyOnLoad");
    EXPECT_FALSE(menuRoot);
    EXPECT_FALSE(menuMarker);
    EXPECT_THAT(m_events, ElementsAre("unloaded:Menu", "loaded:Match"));
    EXPECT_THAT(m_log.For("MenuRoot"), ElementsAre("OnDisable", "OnDestroy"));
    EXPECT_THAT(m_log.For("MatchRoot"), ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate"));
    // The "DontDestroyOnLoad" scene still holds objects but is not counted, so only "Match"
    // remains.
    EXPECT_EQ(SceneManager::SceneCount(), 1);
    EXPECT_FALSE(SceneManager::GetSceneByName("Menu").IsValid());
}

TEST_F(SceneManagerTest, AdditiveLoadKeepsBothAndUnloadRemovesOne)
{
    SceneManager::LoadScene("Menu");
    m_engine.Step(FRAME);
    SceneManager::LoadScene("Match", LoadSceneMode::Additive);
    m_engine.Step(FRAME);

    EXPECT_NE(SceneObject::Find("MenuRoot"), nullptr);
    EXPECT_NE(SceneObject::Find("MatchRoot"), nullptr);
    EXPECT_EQ(SceneManager::SceneCount(), 2);
    // An additive load leaves the active scene as it was. "Match" comes second in load order,
    // hence index 1 below.
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Menu");
    EXPECT_EQ(SceneManager::GetSceneAt(1).Name(), "Match");

    // The handle is taken before the unload, since a lookup by name searches only loaded scenes
    // and would not find it afterwards.
    const Scene match = SceneManager::GetSceneByName("Match");
    EXPECT_TRUE(SceneManager::UnloadScene("Match"));
    EXPECT_NE(SceneObject::Find("MatchRoot"), nullptr) << "unloads wait for the next frame too";
    m_engine.Step(FRAME);
    EXPECT_EQ(SceneObject::Find("MatchRoot"), nullptr);
    EXPECT_NE(SceneObject::Find("MenuRoot"), nullptr);
    EXPECT_FALSE(match.IsLoaded());
    // The record of an unloaded scene stays, so the old handle still gives its name.
    EXPECT_EQ(match.Name(), "Match");
    EXPECT_EQ(m_events.back(), "unloaded:Match");
}

TEST_F(SceneManagerTest, TheLoadSerialGrowsWithEveryLoadCarriedOutAndWithNothingElse)
{
    const int start = SceneManager::LoadSerial();
    SceneManager::LoadScene("Menu");
    EXPECT_EQ(SceneManager::LoadSerial(), start) << "a load asked for is not carried out yet";
    m_engine.Step(FRAME);
    const int menu = SceneManager::LoadSerial();
    EXPECT_GT(menu, start);
    // Creating an object in a loaded scene makes no new scene, so the serial must stay put.
    SceneObject::Create("Extra")->AddComponent<Marker>();
    m_engine.Step(FRAME);
    EXPECT_EQ(SceneManager::LoadSerial(), menu);
    SceneManager::LoadScene("Match", LoadSceneMode::Additive);
    m_engine.Step(FRAME);
    const int match = SceneManager::LoadSerial();
    EXPECT_GT(match, menu);
    EXPECT_TRUE(SceneManager::UnloadScene("Match"));
    m_engine.Step(FRAME);
    // An unload leaves the scene's record in place, so the serial neither grows nor shrinks.
    EXPECT_EQ(SceneManager::LoadSerial(), match);
    SceneManager::LoadScene("Menu");
    m_engine.Step(FRAME);
    EXPECT_GT(SceneManager::LoadSerial(), match);
}

TEST_F(SceneManagerTest, TheLastSceneAndUnknownScenesAreRefused)
{
    testing::ConsoleCapture console;
    // "Untitled" is the only loaded scene, which gives the logged refusal; "Nowhere" finds no
    // scene and is refused without a message.
    EXPECT_FALSE(SceneManager::UnloadScene("Untitled"));
    EXPECT_FALSE(SceneManager::UnloadScene("Nowhere"));
    SceneManager::LoadScene("Nowhere");
    m_engine.Step(FRAME);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Untitled");
    EXPECT_TRUE(console.Contains(LogSeverity::Error, "Unloading the last loaded scene is not supported"));
    EXPECT_TRUE(console.Contains(LogSeverity::Error, "Scene 'Nowhere' couldn't be loaded because it has not been registered"));
}

TEST_F(SceneManagerTest, FindObjectsOfTypeFindsActiveObjectsUnlessAsked)
{
    SceneManager::LoadScene("Menu");
    // Both requests wait in the queue and are carried out in the same step, the single load first.
    // In the other order the single load would remove "Match" again.
    SceneManager::LoadScene("Match", LoadSceneMode::Additive);
    m_engine.Step(FRAME);
    SceneObject* hidden = SceneObject::Create("Hidden");
    hidden->AddComponent<Marker>();
    hidden->SetActive(false);
    SceneObject* kept = SceneObject::Create("KeptMarker");
    kept->AddComponent<Marker>();
    Object::DontDestroyOnLoad(kept);

    // Three markers exist, on MenuChild, Hidden and KeptMarker. The plain search skips Hidden and
    // gives 2, so kept objects are searched too; asking for inactive ones gives 3.
    EXPECT_EQ(Object::FindObjectsOfType<Marker>().size(), 2u);
    EXPECT_EQ(Object::FindObjectsOfType<Marker>(true).size(), 3u);
    EXPECT_EQ(Object::FindObjectsOfType<RecordingBehaviour>().size(), 2u);
    SceneObject::Find("MenuRoot")->SetActive(false);
    EXPECT_EQ(Object::FindObjectsOfType<Marker>().size(), 1u) << "a child of an inactive root is inactive";
    EXPECT_EQ(Object::FindObjectOfType<Marker>()->Name(), "KeptMarker");
    EXPECT_EQ(SceneObject::Find("Hidden"), nullptr);
}

TEST_F(SceneManagerTest, DontDestroyOnLoadOfAChildIsRefused)
{
    testing::ConsoleCapture console;
    SceneObject* parent = SceneObject::Create("Parent");
    SceneObject* child = SceneObject::Create("Child", parent->GetTransform());
    Object::DontDestroyOnLoad(child);
    // The refused child stays where it was, in its parent's scene.
    EXPECT_EQ(child->GetScene().Name(), "Untitled");
    EXPECT_TRUE(console.Contains(LogSeverity::Warning, "DontDestroyOnLoad only works for root scene objects"));
}

TEST_F(SceneManagerTest, SceneBuiltAwakesOnlyAfterItsBuilderReturns)
{
    std::vector<std::string> seen;
    SceneManager::RegisterScene("Wired", [&](Scene scene) {
        SceneObject::Create("First")->AddComponent<RecordingBehaviour>();
        // The log is still empty although First already has its component: Awake waits until the
        // builder has returned.
        seen.push_back("built first, log has " + std::to_string(m_log.Lines().size()));
        SceneObject::Create("Second")->AddComponent<RecordingBehaviour>();
        seen.push_back("roots " + std::to_string(scene.RootCount()));
    });
    SceneManager::LoadScene("Wired");
    m_engine.Step(FRAME);
    EXPECT_THAT(seen, ElementsAre("built first, log has 0", "roots 2"));
    // Awake follows the order in which the objects were created.
    EXPECT_THAT(m_log.Of("Awake"), ElementsAre("First.Awake", "Second.Awake"));
}

TEST_F(SceneManagerTest, ThrowingBuilderIsLoggedAndTheSceneStillLoads)
{
    testing::ConsoleCapture console;
    SceneManager::RegisterScene("Broken", [](Scene) {
        SceneObject::Create("Partial")->AddComponent<RecordingBehaviour>();
        // Thrown after Partial was made, so the test shows that objects built before the failure
        // stay and get their hooks.
        throw std::runtime_error("missing data");
    });
    SceneManager::LoadScene("Broken");
    m_engine.Step(FRAME);
    EXPECT_TRUE(console.Contains(LogSeverity::Error, "Building scene 'Broken' failed: missing data"));
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Broken");
    EXPECT_THAT(m_log.For("Partial"), ElementsAre("Awake", "OnEnable", "Start", "Update", "LateUpdate"));
}

TEST_F(SceneManagerTest, BuiltHookChangesTheSceneBeforeItAwakes)
{
    std::vector<std::string> seen;
    SceneManager::SetSceneBuiltHook([&](Scene scene) {
        // The hook sees the one root the builder made and an empty log, so it runs after the
        // builder and before any Awake.
        seen.push_back(scene.Name() + " roots " + std::to_string(scene.RootCount()) + ", log has " +
                       std::to_string(m_log.Lines().size()));
        SceneObject::Create("Added")->AddComponent<RecordingBehaviour>();
    });
    SceneManager::LoadScene("Match");
    m_engine.Step(FRAME);
    EXPECT_THAT(seen, ElementsAre("Match roots 1, log has 0"));
    EXPECT_THAT(m_log.Of("Awake"), ElementsAre("MatchRoot.Awake", "Added.Awake"));
    EXPECT_EQ(SceneObject::Find("Added")->GetScene().Name(), "Match");
    // The builders were registered as "Menu" then "Match", so this order shows that the names come
    // back sorted.
    EXPECT_THAT(SceneManager::RegisteredScenes(), ElementsAre("Match", "Menu"));
    // The hook refers to seen, which ends with this body while the engine lives on in the fixture,
    // so the hook is removed first.
    SceneManager::SetSceneBuiltHook({});
}

}  // namespace
}  // namespace engine
