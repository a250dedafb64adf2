/*
 * Exercises the registry inside a running engine and checks three things against each other: what
 * a lookup returns, what the map and rows hold, and where objects sit in the scene tree. The
 * fixture gives each test its own Engine, and a test expects to start without a registry. What it
 * does first, such as calling p_instance(), waking a ComponentSingleton or loading a scene,
 * therefore decides how the registry comes into being. Templates and scenes must be registered
 * before the call that uses them, and the effects of LoadScene are checked after a Step.
 */
#include "core/singletons/SingletonsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/singletons/ComponentSingleton.h"
#include "core/singletons/SingletonsManagerExtension.h"
#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/TypeRegistry.h"
#include "engine/testing/ConsoleCapture.h"

namespace {

using engine::Ref;
using engine::SceneObject;

class AudioManager : public engine::Behaviour
{
};

class TeamManager : public engine::Behaviour
{
};

class BaseManager : public engine::Behaviour
{
};

class DerivedManager : public BaseManager
{
};

// Not a component type itself, so a lookup by it has to cross from engine::Component with a
// dynamic_cast.
class IScoreBoard
{
public:
    virtual ~IScoreBoard() = default;
    virtual int Score() const = 0;
};

// The interface is not the first base, so a cast to it moves the pointer.
class ScoreBoard : public engine::Behaviour, public IScoreBoard
{
public:
    int Score() const override { return m_score; }
    int m_score = 0;
};

class SelfRegistering : public ComponentSingleton
{
public:
    // Counts OnRegister calls, which tells a registered component (1) from one that was turned
    // away (0).
    int m_registered = 0;

protected:
    void OnRegister() override { ++m_registered; }
};

std::string NameOf(const engine::TypeInfo& type) { return type.QualifiedName(); }

template <class T>
std::string NameOf()
{
    return NameOf(engine::TypeOf<T>());
}

// Compares whole qualified names. Tests use the count to show that repeated lookups add no second
// row and that Clean removes the row with the map entry.
int RowsNaming(const SingletonsManager& registry, const std::string& type)
{
    int rows = 0;
    for (const SingletonData& row : registry.m_singletonsData)
        rows += row.p_type() == type ? 1 : 0;
    return rows;
}

class SingletonsManagerTest : public ::testing::Test
{
protected:
    // A fixed delta of 1000 dwarfs the 1/60 that Step advances: it takes 60,000 steps to add up to
    // one such interval. The constructor body runs after the engine member has been built.
    SingletonsManagerTest() { engine::Time::SetFixedDeltaTime(1000.0f); }

    void Step() { engine.Step(1.0f / 60.0f); }

    /// A template of one object carrying the given components, made each time it is instantiated.
    template <class... Components>
    static std::shared_ptr<engine::Template> Managers(const std::string& name)
    {
        // The comma fold adds the components in the order of the template arguments.
        return engine::Resources::AddTemplate(name, [](SceneObject& root) { (root.AddComponent<Components>(), ...); });
    }

    /// The registry's own template, with these rows.
    static void RegistryTemplate(std::vector<SingletonData> rows)
    {
        // The rows are captured by value because the callback runs when the template is
        // instantiated, after this function's argument is gone.
        engine::Resources::AddTemplate(std::string(SingletonsManager::TEMPLATE_NAME), [rows](SceneObject& root) {
            root.AddComponent<SingletonsManager>()->m_singletonsData = rows;
        });
    }

    engine::Engine engine;
};

TEST_F(SingletonsManagerTest, WithoutATemplateTheFirstReadMakesABareRegistryThatSurvivesSceneLoads)
{
    SingletonsManager* registry = SingletonsManager::p_instance();
    ASSERT_NE(registry, nullptr);
    // The plain name marks a bare registry; one copied from the template would end in \"(Clone)\".
    EXPECT_EQ(registry->GetSceneObject()->Name(), "Singletons Manager");
    EXPECT_TRUE(registry->m_singletonsData.empty());
    EXPECT_TRUE(registry->p_singletons().empty());
    EXPECT_EQ(SingletonsManager::p_instance(), registry);

    engine::SceneManager::RegisterScene("Next", [](engine::Scene) {});
    engine::SceneManager::LoadScene("Next");
    Step();
    EXPECT_EQ(SingletonsManager::p_instance(), registry);
    // The pointer check alone would not reveal a second registry made during the load, so the live
    // ones are counted.
    EXPECT_EQ(engine::Object::FindObjectsOfType<SingletonsManager>().size(), 1u);
}

TEST_F(SingletonsManagerTest, AMissIsFoundOnceActiveAndThenServedFromTheMap)
{
    SingletonsManager* registry = SingletonsManager::p_instance();
    // This miss is remembered in the lookup cache as having no map entry. Such a lookup still
    // searches the scenes on each request, which is how the component added below can be found.
    EXPECT_FALSE(registry->GetSingleton<AudioManager>());
    EXPECT_TRUE(SceneObject::Find("Audio") == nullptr) << "a miss creates nothing";

    SceneObject* audio = SceneObject::Create("Audio");
    audio->SetActive(false);
    auto* manager = audio->AddComponent<AudioManager>();
    EXPECT_FALSE(registry->GetSingleton<AudioManager>()) << "inactive objects are not found";

    audio->SetActive(true);
    EXPECT_EQ(registry->GetSingleton<AudioManager>().Get(), manager);
    EXPECT_TRUE(registry->Contains<AudioManager>());
    EXPECT_EQ(RowsNaming(*registry, NameOf<AudioManager>()), 1);

    // A scene search skips inactive objects, so getting the manager back after this proves that
    // the answer came from the map.
    audio->SetActive(false);
    EXPECT_EQ(registry->GetSingleton<AudioManager>().Get(), manager) << "from the map, without a search";
    EXPECT_EQ(RowsNaming(*registry, NameOf<AudioManager>()), 1);
    EXPECT_EQ(SingletonsManagerExtension::GetSingleton<AudioManager>(registry).Get(), manager);
}

// Row 0 instantiates the template; row 1 has the same source and is pointed at that copy before
// its own turn comes. The registry therefore has one child rather than two, and both rows end up
// referring to a live object instead of the template.
TEST_F(SingletonsManagerTest, TwoRowsOnOneTemplateGiveOneCopyHoldingBothComponents)
{
    const auto managers = Managers<AudioManager, TeamManager>("Managers");
    RegistryTemplate({SingletonData(NameOf<AudioManager>(), managers), SingletonData(NameOf<TeamManager>(), managers)});

    SingletonsManager* registry = SingletonsManager::p_instance();
    EXPECT_EQ(registry->GetSceneObject()->Name(), "Singletons Manager(Clone)");
    engine::Transform* root = registry->GetTransform();
    ASSERT_EQ(root->ChildCount(), 1);
    SceneObject* copy = root->GetChild(0)->GetSceneObject();
    EXPECT_EQ(copy->Name(), "Managers(Clone)");
    EXPECT_EQ(registry->GetSingleton<AudioManager>().Get(), copy->GetComponent<AudioManager>());
    EXPECT_EQ(registry->GetSingleton<TeamManager>().Get(), copy->GetComponent<TeamManager>());
    EXPECT_EQ(registry->m_singletonsData[0].p_sceneObject(), copy);
    EXPECT_EQ(registry->m_singletonsData[1].p_sceneObject(), copy);
    EXPECT_EQ(registry->p_singletons().size(), 2u);
}

// The default row is empty and skipped. The next registers the component of First(Clone). The last
// has another template, so it is still copied, but its class is in the map by then and the copy's
// component stays unregistered.
TEST_F(SingletonsManagerTest, TwoRowsOfOneTypeRegisterTheFirstRowsComponent)
{
    const auto first = Managers<AudioManager>("First");
    const auto second = Managers<AudioManager>("Second");
    RegistryTemplate({SingletonData(), SingletonData(NameOf<AudioManager>(), first),
                      SingletonData(NameOf<AudioManager>(), second)});

    SingletonsManager* registry = SingletonsManager::p_instance();
    EXPECT_EQ(registry->GetSingleton<AudioManager>()->GetSceneObject()->Name(), "First(Clone)");
    EXPECT_EQ(registry->p_singletons().size(), 1u);
}

TEST_F(SingletonsManagerTest, ARowNamingNoKnownTypeIsLoggedAndNotRegistered)
{
    engine::testing::ConsoleCapture console;
    const auto managers = Managers<AudioManager>("Managers");
    // The template does carry an AudioManager, but a component is looked up by the type its row
    // names, so an unresolved name leaves the map empty.
    RegistryTemplate({SingletonData("No::Such::Manager", managers)});

    EXPECT_TRUE(SingletonsManager::p_instance()->p_singletons().empty());
    EXPECT_TRUE(console.Contains(engine::LogSeverity::Error, "Singleton type 'No::Such::Manager' is not a known type"));
}

TEST_F(SingletonsManagerTest, CleanDropsANonPermanentRegistrationWithItsSceneAndKeepsAPermanentOne)
{
    // Added before the registry listens, so it sees the unload before Clean does.
    std::vector<bool> deadButMapped;
    engine::SceneManager::SceneUnloaded().Add([&](engine::Scene) {
        SingletonsManager* registry = SingletonsManager::p_instance();
        // The guard leaves out unloads during which no AudioManager is mapped, so the list gets
        // its single element from the unload of Level.
        if (registry->Contains<AudioManager>())
            deadButMapped.push_back(!registry->GetSingleton<AudioManager>());
    });
    engine::SceneManager::RegisterScene("Level", [](engine::Scene) {
        SceneObject::Create("Audio")->AddComponent<AudioManager>();
        SceneObject::Create("Team")->AddComponent<TeamManager>();
    });
    engine::SceneManager::RegisterScene("Other", [](engine::Scene) {});
    engine::SceneManager::LoadScene("Level");
    Step();

    SingletonsManager* registry = SingletonsManager::p_instance();
    // This request registers the component through the scene search, which makes it non-permanent:
    // it stays in Level and dies with it.
    ASSERT_TRUE(registry->GetSingleton<AudioManager>());
    // Found by the engine's search, not by GetSingleton, which would register the class as
    // non-permanent and turn the permanent registration below into a no-op.
    auto* team = engine::Object::FindObjectOfType<TeamManager>();
    registry->RegisterComponentAsSingleton(team, true);
    EXPECT_EQ(team->GetTransform()->Parent(), registry->GetTransform());

    engine::SceneManager::LoadScene("Other");
    Step();
    EXPECT_EQ(deadButMapped, std::vector<bool>{true}) << "a dead entry answers as a Ref that tests false";
    EXPECT_FALSE(registry->Contains<AudioManager>());
    EXPECT_EQ(RowsNaming(*registry, NameOf<AudioManager>()), 0);
    EXPECT_EQ(registry->GetSingleton<TeamManager>().Get(), team);
    EXPECT_EQ(RowsNaming(*registry, NameOf<TeamManager>()), 1);
}

TEST_F(SingletonsManagerTest, ADisabledRegistryDoesNotClean)
{
    engine::SceneManager::RegisterScene("Level", [](engine::Scene) { SceneObject::Create("Audio")->AddComponent<AudioManager>(); });
    engine::SceneManager::RegisterScene("Other", [](engine::Scene) {});
    engine::SceneManager::LoadScene("Level");
    Step();
    SingletonsManager* registry = SingletonsManager::p_instance();
    ASSERT_TRUE(registry->GetSingleton<AudioManager>());
    // Disabling unsubscribes Clean from the unload event. The dead entry then stays in the map,
    // and since an existing entry is never searched past, the request returns an empty Ref.
    registry->SetEnabled(false);

    engine::SceneManager::LoadScene("Other");
    Step();
    EXPECT_TRUE(registry->Contains<AudioManager>());
    EXPECT_FALSE(registry->GetSingleton<AudioManager>());
}

// The search result is registered under DerivedManager, so the key for BaseManager stays absent
// and the second request searches again. That repeat finds the derived class registered already,
// which keeps the row count at 1.
TEST_F(SingletonsManagerTest, ABaseTypeRequestFindsTheDerivedComponentByASearchEachTime)
{
    SceneObject* object = SceneObject::Create("Derived");
    auto* derived = object->AddComponent<DerivedManager>();
    SingletonsManager* registry = SingletonsManager::p_instance();

    EXPECT_EQ(registry->GetSingleton<BaseManager>().Get(), derived);
    EXPECT_EQ(registry->GetSingleton<BaseManager>().Get(), derived);
    EXPECT_FALSE(registry->Contains<BaseManager>());
    EXPECT_TRUE(registry->Contains<DerivedManager>());
    EXPECT_EQ(registry->m_singletonsData.size(), 1u) << "registered once, under the derived type";

    // Splits the two paths: the base request depends on a search and now fails, while the derived
    // request is answered from the map.
    object->SetActive(false);
    EXPECT_FALSE(registry->GetSingleton<BaseManager>()) << "the search misses the inactive object";
    EXPECT_EQ(registry->GetSingleton<DerivedManager>().Get(), derived);
}

TEST_F(SingletonsManagerTest, RepeatedLookupsFollowEveryChangeOfTheMap)
{
    SingletonsManager* registry = SingletonsManager::p_instance();
    auto* first = SceneObject::Create("First")->AddComponent<ScoreBoard>();
    auto* second = SceneObject::Create("Second")->AddComponent<ScoreBoard>();
    first->m_score = 1;
    second->m_score = 2;
    // Replacing the map directly is how an interface becomes a key here, since a run-time
    // registration would use ScoreBoard. No row is added, so Clean later has a map entry to drop
    // and no row to go with it.
    registry->p_singletons({{typeid(IScoreBoard), Ref<engine::Component>(first)}});
    // The first round fills the lookup cache and the second is answered from it, so both must give
    // the same moved pointer.
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(FindSingleton<IScoreBoard>(), static_cast<IScoreBoard*>(first));
        EXPECT_EQ(FindSingleton<IScoreBoard>()->Score(), 1);
    }

    // The old map's entries are gone after this, so a cached pointer to one must not outlive the
    // call; getting the second board shows that the cache was dropped.
    registry->p_singletons({{typeid(IScoreBoard), Ref<engine::Component>(second)}});
    EXPECT_EQ(FindSingleton<IScoreBoard>(), static_cast<IScoreBoard*>(second));

    engine::Object::DestroyImmediate(second->GetSceneObject());
    EXPECT_EQ(FindSingleton<IScoreBoard>(), nullptr) << "a dead entry is not searched past";
    // No scene is unloaded in this test, so the cleaning is called by hand; the scene passed does
    // not affect it.
    registry->Clean(engine::SceneManager::GetActiveScene());
    EXPECT_EQ(FindSingleton<IScoreBoard>(), static_cast<IScoreBoard*>(first)) << "after the cleaning, a search";
    // The interface search just before registered the board under its own class, so this request
    // is a map hit.
    EXPECT_EQ(FindSingleton<ScoreBoard>(), first);
}

TEST_F(SingletonsManagerTest, TheFirstRegistryWinsAndALaterOneIsDestroyedWithItsObject)
{
    SingletonsManager* registry = SingletonsManager::p_instance();
    SceneObject* later = SceneObject::Create("Later Registry");
    later->AddComponent<AudioManager>();
    later->AddComponent<SingletonsManager>();
    // A Ref is needed to observe the destruction, since the plain pointer cannot be tested once
    // the object is gone. The AudioManager on the same object goes with it.
    const Ref<SceneObject> laterRef(later);
    Step();
    EXPECT_FALSE(laterRef);
    EXPECT_EQ(SingletonsManager::p_instance(), registry);
}

TEST_F(SingletonsManagerTest, ARegistryPlacedUnderAnotherObjectIsDetachedAndKept)
{
    engine::SceneManager::RegisterScene("Boot", [](engine::Scene) {
        SceneObject* systems = SceneObject::Create("Systems");
        SceneObject::Create("Registry", systems->GetTransform())->AddComponent<SingletonsManager>();
    });
    engine::SceneManager::LoadScene("Boot");
    Step();
    SingletonsManager* registry = SingletonsManager::p_instance();
    EXPECT_EQ(registry->GetSceneObject()->Name(), "Registry");
    // Without the detaching, the registry would remain a child of Systems and share its fate when
    // the scene is unloaded.
    EXPECT_EQ(registry->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(registry->GetSceneObject()->GetScene().Name(), "DontDestroyOnLoad");
}

TEST_F(SingletonsManagerTest, AComponentSingletonRegistersItselfOnceAndALaterOneOfItsTypeIsIgnored)
{
    // No registry exists yet, so this component's Awake makes one and then registers with it. The
    // request below finds the entry in place and does not cause a second OnRegister call.
    auto* first = SceneObject::Create("First")->AddComponent<SelfRegistering>();
    SingletonsManager* registry = SingletonsManager::p_instance();
    EXPECT_EQ(registry->GetSingleton<SelfRegistering>().Get(), first);
    EXPECT_EQ(first->m_registered, 1);

    SceneObject* second = SceneObject::Create("Second");
    // Kept inactive until m_permanent is set, so that Awake sees true when the object is
    // activated. Otherwise the parent check below would pass even for a component that had been
    // registered.
    second->SetActive(false);
    auto* ignored = second->AddComponent<SelfRegistering>();
    ignored->m_permanent = true;
    second->SetActive(true);
    Step();
    EXPECT_EQ(registry->GetSingleton<SelfRegistering>().Get(), first);
    EXPECT_EQ(ignored->m_registered, 0);
    EXPECT_EQ(second->GetTransform()->Parent(), nullptr) << "not registered, so not moved";
    EXPECT_EQ(RowsNaming(*registry, NameOf<SelfRegistering>()), 1);
}

// Copying the row's template wakes the component, which registers itself and appends a second row
// while the first is still being handled. The first row then finds its class in the map, and the
// appended one refers to an object already under the registry, so no further copy is made and the
// child count stays 1.
TEST_F(SingletonsManagerTest, APermanentComponentSingletonInTheRegistryTemplateRegistersDuringThePass)
{
    engine::Resources::AddTemplate("Permanent", [](SceneObject& root) {
        root.AddComponent<SelfRegistering>()->m_permanent = true;
    });
    RegistryTemplate({SingletonData(NameOf<SelfRegistering>(), engine::Resources::Load<engine::Template>("Permanent"))});

    SingletonsManager* registry = SingletonsManager::p_instance();
    auto found = registry->GetSingleton<SelfRegistering>();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->GetTransform()->Parent(), registry->GetTransform());
    EXPECT_EQ(registry->GetTransform()->ChildCount(), 1);
}

}  // namespace
