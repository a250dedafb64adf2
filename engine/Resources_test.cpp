/*
 * Checks the named-asset store and what instantiating a template or a live object does. The
 * fixture starts an engine and registers one enemy template; tests then instantiate it and read
 * back names, transforms and the hook log. Exact matches on that log show when Awake and OnEnable
 * run relative to the builder, and that a failed or inactive build wakes nothing. GoogleTest makes
 * a new fixture for each test, so assets, scene objects and log lines do not carry over.
 */
#include "engine/Resources.h"

#include <stdexcept>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/math/testing/MathPrinters.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/testing/HookRecorder.h"

namespace engine {
namespace {

using ::testing::ElementsAre;
using testing::HookLog;
using testing::RecordingBehaviour;

// Seconds handed to Step, about 0.0167. The tests need a frame to pass, not this particular
// length.
constexpr float FRAME = 1.0f / 60.0f;

struct GameConfig : Asset
{
    using Asset::Asset;
    int m_maxPlayers = 5;
};

// A sibling of GameConfig: both are assets, but the dynamic cast from one to the other fails,
// which the type check needs.
struct OtherConfig : Asset
{
    using Asset::Asset;
};

class Counter : public Behaviour
{
public:
    // Starts at 0, so a component built afresh can be told from one whose value was copied.
    int m_count = 0;
};

class ResourcesTest : public ::testing::Test
{
protected:
    ResourcesTest()
    {
        // The builder runs on each instantiation, not here. It captures the fixture, so the
        // template must not be instantiated once the fixture is gone.
        m_enemy = Resources::AddTemplate("Prefabs/Enemy", [this](SceneObject& root) {
            // Noted before any component is added: a hook that ran ahead of the builder would make
            // this more than 0.
            m_logLinesWhenBuilt.push_back(m_log.Lines().size());
            root.GetTransform()->SetLocalPosition({1.0f, 0.0f, 0.0f});
            root.AddComponent<RecordingBehaviour>();
            root.AddComponent<Counter>();
            SceneObject::Create("Weapon", root.GetTransform())->AddComponent<Counter>();
        });
    }

    std::vector<std::size_t> m_logLinesWhenBuilt;
    // Built before the constructor body runs, which matters because adding a template throws when
    // no engine is running.
    Engine m_engine;
    HookLog m_log;
    std::shared_ptr<Template> m_enemy;
};

TEST_F(ResourcesTest, AssetsLoadByNameWithATypeCheck)
{
    auto config = std::make_shared<GameConfig>("GameConfig");
    Resources::Add("GameConfig", config);
    Resources::AddText("Data/cards", "id,name");

    EXPECT_EQ(Resources::Load<GameConfig>("GameConfig"), config);
    EXPECT_EQ(Resources::Load<GameConfig>("GameConfig")->m_maxPlayers, 5);
    EXPECT_EQ(Resources::Load<OtherConfig>("GameConfig"), nullptr) << "a wrong type counts as none";
    EXPECT_EQ(Resources::Load<Template>("Missing"), nullptr);
    ASSERT_NE(Resources::Load<TextAsset>("Data/cards"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("Data/cards")->Text(), "id,name");
    // The look-up takes the full "Data/cards", while the asset's own name is only the part after
    // the folder.
    EXPECT_EQ(Resources::Load<TextAsset>("Data/cards")->Name(), "cards");
    EXPECT_EQ(Resources::Load<Template>("Prefabs/Enemy"), m_enemy);
    EXPECT_TRUE(Resources::Remove("GameConfig"));
    // With the entry removed, the load falls back to looking for a file, so this also relies on no
    // such file being there.
    EXPECT_EQ(Resources::Load("GameConfig"), nullptr);
}

TEST_F(ResourcesTest, InstantiatingATemplateRunsItsBuilderWithAwakeInsideTheCall)
{
    SceneObject* clone = Object::Instantiate(m_enemy);
    ASSERT_NE(clone, nullptr);
    EXPECT_THAT(m_logLinesWhenBuilt, ElementsAre(0u)) << "nothing woke while the builder ran";
    // Exactly two lines: the Weapon child carries only a Counter, which logs nothing, and Start
    // has not run yet.
    EXPECT_THAT(m_log.Lines(), ElementsAre("Enemy(Clone).Awake", "Enemy(Clone).OnEnable"));
    EXPECT_EQ(clone->Name(), "Enemy(Clone)");
    EXPECT_EQ(clone->SourceTemplate(), m_enemy);
    EXPECT_NE(clone->GetTransform()->Find("Weapon"), nullptr);
    EXPECT_EQ(clone->GetTransform()->Position(), Vector3(1.0f, 0.0f, 0.0f));
    EXPECT_EQ(clone->GetScene(), SceneManager::GetActiveScene());

    m_engine.Step(FRAME);
    EXPECT_EQ(m_log.Count("Enemy(Clone).Start"), 1);
}

// The template puts its root at (1, 0, 0) and the parent stands at (0, 10, 0). By default that
// position is local, giving (1, 10, 0) in the world; passing true keeps (1, 0, 0) as the world
// position. An explicit position and rotation are world values too, even with a parent.
TEST_F(ResourcesTest, InstantiatingUnderAParentPlacesTheClone)
{
    Transform* parent = SceneObject::Create("Parent")->GetTransform();
    parent->SetLocalPosition({0.0f, 10.0f, 0.0f});

    SceneObject* local = Object::Instantiate(m_enemy, parent);
    EXPECT_EQ(local->GetTransform()->Parent(), parent);
    EXPECT_EQ(local->GetTransform()->Position(), Vector3(1.0f, 10.0f, 0.0f));
    SceneObject* world = Object::Instantiate(m_enemy, parent, true);
    EXPECT_EQ(world->GetTransform()->Position(), Vector3(1.0f, 0.0f, 0.0f));
    SceneObject* placed = Object::Instantiate(m_enemy, Vector3(5.0f, 5.0f, 5.0f), Quaternion::Euler(0.0f, 90.0f, 0.0f), parent);
    EXPECT_EQ(placed->GetTransform()->Position(), Vector3(5.0f, 5.0f, 5.0f));
    EXPECT_EQ(placed->GetTransform()->Rotation(), Quaternion::Euler(0.0f, 90.0f, 0.0f));
}

TEST_F(ResourcesTest, CloningALiveObjectGivesAnIndependentTree)
{
    SceneObject* original = Object::Instantiate(m_enemy);
    original->GetComponent<Counter>()->m_count = 7;
    original->GetTransform()->SetPosition({3.0f, 4.0f, 5.0f});
    original->SetTag("Boss");
    // Drops the original's Awake and OnEnable, so the exact match below sees the copy's lines
    // alone.
    m_log.Clear();

    // Name, tag and position come from the live original, while components come from running the
    // template's builder again: the count is 0, not 7.
    SceneObject* copy = Object::Instantiate(original);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name(), "Enemy(Clone)(Clone)");
    EXPECT_EQ(copy->Tag(), "Boss");
    EXPECT_EQ(copy->GetTransform()->Position(), Vector3(3.0f, 4.0f, 5.0f));
    EXPECT_EQ(copy->GetComponent<Counter>()->m_count, 0) << "built from the template, not copied";
    EXPECT_THAT(m_log.Lines(), ElementsAre("Enemy(Clone)(Clone).Awake", "Enemy(Clone)(Clone).OnEnable"));

    copy->GetComponent<Counter>()->m_count = 1;
    EXPECT_EQ(original->GetComponent<Counter>()->m_count, 7);
    // Taken before the original is destroyed, to show that the copy has a Weapon of its own and
    // does not share the original's.
    const Ref<SceneObject> copyWeapon(copy->GetTransform()->Find("Weapon")->GetSceneObject());
    Object::DestroyImmediate(original);
    EXPECT_TRUE(copyWeapon);
    EXPECT_NE(copyWeapon.Get(), nullptr);

    // Cloning through a component clones its whole object and returns the matching component on
    // the new one.
    Counter* counter = Object::Instantiate(copy->GetComponent<Counter>());
    ASSERT_NE(counter, nullptr);
    EXPECT_NE(counter->GetSceneObject(), copy);
    EXPECT_EQ(counter->GetSceneObject()->GetComponent<Counter>(), counter);
}

TEST_F(ResourcesTest, InactiveTemplateGivesAnInactiveCloneThatWakesWhenActivated)
{
    auto dormant = Resources::AddTemplate("Dormant", [](SceneObject& root) {
        root.AddComponent<RecordingBehaviour>();
        root.SetActive(false);
    });
    SceneObject* clone = Object::Instantiate(dormant);
    EXPECT_FALSE(clone->ActiveSelf());
    EXPECT_TRUE(m_log.Lines().empty());
    // A frame passes to show that stepping alone does not wake an inactive clone.
    m_engine.Step(FRAME);
    EXPECT_TRUE(m_log.Lines().empty());

    SceneObject* second = Object::Instantiate(clone);
    EXPECT_FALSE(second->ActiveSelf()) << "a clone keeps its original's active state";

    clone->SetActive(true);
    // The second clone is still inactive, so it adds no lines here.
    EXPECT_THAT(m_log.Lines(), ElementsAre("Dormant(Clone).Awake", "Dormant(Clone).OnEnable"));
}

TEST_F(ResourcesTest, ObjectsNotMadeFromATemplateCannotBeCloned)
{
    testing::ConsoleCapture console;
    SceneObject* plain = SceneObject::Create("Plain");
    EXPECT_EQ(Object::Instantiate(plain), nullptr);
    // The typed empty pointer selects the template overload, which logs an error and returns null
    // instead of throwing.
    EXPECT_EQ(Object::Instantiate(std::shared_ptr<const Template>()), nullptr);
    EXPECT_TRUE(console.Contains(LogSeverity::Error, "Cannot instantiate 'Plain': it was not made from a template"));
    EXPECT_TRUE(console.Contains(LogSeverity::Error, "The template to instantiate is null"));
}

TEST_F(ResourcesTest, ThrowingBuilderGivesNoneAndLeavesNothingBehind)
{
    testing::ConsoleCapture console;
    // Throws after a component was added, so there is a half-built object to discard. The
    // exception does not reach the caller: its text goes to the console.
    auto broken = Resources::AddTemplate("Broken", [](SceneObject& root) {
        root.AddComponent<RecordingBehaviour>();
        throw std::runtime_error("bad wiring");
    });
    EXPECT_EQ(Object::Instantiate(broken), nullptr);
    EXPECT_EQ(SceneObject::Find("Broken(Clone)"), nullptr);
    EXPECT_TRUE(m_log.Lines().empty());
    EXPECT_TRUE(console.Contains(LogSeverity::Error, "Instantiating 'Broken' failed: bad wiring"));
}

// Waking is held back until the outermost builder returns, so the inner Instantiate hands back a
// member that is complete but not yet awake.
TEST_F(ResourcesTest, InstantiateInsideABuilderWakesWithTheOuterBuild)
{
    auto squad = Resources::AddTemplate("Squad", [this](SceneObject& root) {
        SceneObject* member = Object::Instantiate(m_enemy, root.GetTransform());
        EXPECT_TRUE(m_log.Lines().empty()) << "the outer builder has not returned yet";
        EXPECT_NE(member, nullptr);
        root.AddComponent<RecordingBehaviour>();
    });
    Object::Instantiate(squad);
    EXPECT_THAT(m_log.Of("Awake"), ElementsAre("Enemy(Clone).Awake", "Squad(Clone).Awake"));
}

TEST_F(ResourcesTest, AddComponentByTypeUsesTheRegistry)
{
    SceneObject* object = SceneObject::Create("ByType");
    // Goes by way of the qualified name, so the component is made from what the registry holds and
    // not from the static type.
    const TypeInfo* type = TypeRegistry::Find(TypeOf<Counter>().QualifiedName());
    ASSERT_NE(type, nullptr);
    Component* added = object->AddComponent(*type);
    EXPECT_NE(dynamic_cast<Counter*>(added), nullptr);
    EXPECT_EQ(object->AddComponent(TypeOf<Behaviour>()), nullptr) << "an abstract-like base cannot be made";
}

}  // namespace
}  // namespace engine
