#include "engine/detail/Lifecycle.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/testing/ConsoleCapture.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

constexpr float FRAME = 1.0f / 60.0f;

using Lines = std::vector<std::string>;

// Records its teardown hooks and runs what a test gives it from inside them.
class Probe : public Behaviour
{
public:
    Lines* m_lines = nullptr;
    std::function<void()> m_onDisable;
    std::function<void()> m_onDestroy;

protected:
    void OnDisable() override
    {
        m_lines->push_back(Name() + ".OnDisable");
        if (auto act = std::exchange(m_onDisable, nullptr))
            act();
    }
    void OnDestroy() override
    {
        m_lines->push_back(Name() + ".OnDestroy");
        if (auto act = std::exchange(m_onDestroy, nullptr))
            act();
    }
};

enum class Origin { DestroyNow, DestroyDeferred, SceneUnload };
enum class Hook { OnDestroy, OnDisable };
enum class Target { Parent, Grandparent };
enum class Action { DestroyNow, DestroyDeferred, Deactivate };

using TeardownCase = std::tuple<Origin, Hook, Target, Action>;

const char* NameOf(Origin origin)
{
    switch (origin) {
    case Origin::DestroyNow: return "ChildDestroyedAtOnce";
    case Origin::DestroyDeferred: return "ChildDestroyedDeferred";
    case Origin::SceneUnload: return "SceneUnloaded";
    }
    return "";
}

std::string Describe(const TeardownCase& c)
{
    const auto [origin, hook, target, action] = c;
    const char* actions[] = {"DestroysAtOnce", "DestroysDeferred", "Deactivates"};
    return std::string(NameOf(origin)) + "_" + (hook == Hook::OnDestroy ? "OnDestroy" : "OnDisable") +
           actions[static_cast<int>(action)] + (target == Target::Parent ? "Parent" : "Grandparent");
}

void PrintTo(const TeardownCase& c, std::ostream* os) { *os << Describe(c); }

// Grandparent G, parent P and child C in a scene of their own, each with a Probe; the engine's
// deactivation and destruction notices go into the same lines.
class TeardownTest : public ::testing::Test
{
protected:
    TeardownTest()
    {
        Time::SetFixedDeltaTime(1000.0f);
        engine.ObjectDeactivated().Add([this](const SceneObject& object) { lines.push_back("off:" + object.Name()); });
        engine.BehaviourDestroyed().Add([this](const Behaviour& behaviour) { lines.push_back("gone:" + behaviour.Name()); });
        SceneManager::RegisterScene("Family", [this](Scene) {
            SceneObject* g = SceneObject::Create("G");
            SceneObject* p = SceneObject::Create("P", g->GetTransform());
            SceneObject* c = SceneObject::Create("C", p->GetTransform());
            for (SceneObject* object : {g, p, c}) {
                object->AddComponent<Probe>()->m_lines = &lines;
                refs.emplace_back(object);
            }
        });
        SceneManager::LoadScene("Family", LoadSceneMode::Additive);
        engine.Step(FRAME);
        lines.clear();
    }

    Probe* ProbeOf(int index) { return refs[index]->GetComponent<Probe>(); }

    std::function<void()>& HookOf(Hook hook)
    {
        Probe* child = ProbeOf(2);
        return hook == Hook::OnDestroy ? child->m_onDestroy : child->m_onDisable;
    }

    int Count(const std::string& line) const { return static_cast<int>(std::count(lines.begin(), lines.end(), line)); }
    std::ptrdiff_t IndexOf(const std::string& line) const
    {
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    }

    Lines lines;
    std::vector<Ref<SceneObject>> refs;  // G, P, C
    Engine engine;
};

class TeardownReentryTest : public TeardownTest, public ::testing::WithParamInterface<TeardownCase>
{
};

TEST_P(TeardownReentryTest, EachHookAndNoticeComesOnceAndInOrder)
{
    const auto [origin, hook, target, action] = GetParam();
    const Ref<SceneObject> aimed = refs[target == Target::Parent ? 1 : 0];
    HookOf(hook) = [aimed, action] {
        SceneObject* object = aimed.Get();
        ASSERT_NE(object, nullptr);
        switch (action) {
        case Action::DestroyNow: Object::DestroyImmediate(object); break;
        case Action::DestroyDeferred: Object::Destroy(object); break;
        case Action::Deactivate: object->SetActive(false); break;
        }
    };

    switch (origin) {
    case Origin::DestroyNow: Object::DestroyImmediate(refs[2].Get()); break;
    case Origin::DestroyDeferred: Object::Destroy(refs[2].Get()); break;
    case Origin::SceneUnload: ASSERT_TRUE(SceneManager::UnloadScene("Family")); break;
    }
    engine.Step(FRAME);
    engine.Step(FRAME);

    EXPECT_FALSE(refs[2]);
    const bool targetGoes = action != Action::Deactivate;
    const bool allGo = origin == Origin::SceneUnload || (targetGoes && target == Target::Grandparent);
    EXPECT_EQ(!refs[1], allGo || targetGoes);
    EXPECT_EQ(!refs[0], allGo);
    for (int i = 0; i < 3; ++i) {
        const std::string name = std::string(1, "GPC"[i]);
        SCOPED_TRACE(name);
        const bool gone = !refs[i];
        const bool off = gone || !refs[i]->ActiveInHierarchy();
        EXPECT_EQ(Count(name + ".OnDisable"), off ? 1 : 0);
        EXPECT_EQ(Count("off:" + name), off ? 1 : 0);
        EXPECT_EQ(Count(name + ".OnDestroy"), gone ? 1 : 0);
        EXPECT_EQ(Count("gone:" + name), gone ? 1 : 0);
        if (off) {
            EXPECT_LT(IndexOf(name + ".OnDisable"), IndexOf("off:" + name));
        }
        if (gone) {
            EXPECT_LT(IndexOf("off:" + name), IndexOf(name + ".OnDestroy"));
            EXPECT_LT(IndexOf(name + ".OnDestroy"), IndexOf("gone:" + name));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TeardownReentryTest,
                         ::testing::Combine(::testing::Values(Origin::DestroyNow, Origin::DestroyDeferred,
                                                              Origin::SceneUnload),
                                            ::testing::Values(Hook::OnDestroy, Hook::OnDisable),
                                            ::testing::Values(Target::Parent, Target::Grandparent),
                                            ::testing::Values(Action::DestroyNow, Action::DestroyDeferred,
                                                              Action::Deactivate)),
                         [](const ::testing::TestParamInfo<TeardownCase>& info) { return Describe(info.param); });

TEST_F(TeardownTest, ChildWhoseOnDestroyDestroysItsParentIsTornDownOnceAndTheOuterCallStops)
{
    ProbeOf(2)->m_onDestroy = [this] { Object::DestroyImmediate(refs[1].Get()); };
    Object::DestroyImmediate(refs[2].Get());
    EXPECT_THAT(lines, ElementsAre("C.OnDisable", "off:C", "C.OnDestroy", "P.OnDisable", "off:P", "P.OnDestroy",
                                   "gone:P", "gone:C"));
    EXPECT_FALSE(refs[1]);
    EXPECT_TRUE(refs[0]);
    EXPECT_EQ(refs[0]->GetTransform()->ChildCount(), 0);
}

TEST_F(TeardownTest, ChildWhoseOnDisableDeactivatesItsGrandparentIsNoticedOnce)
{
    ProbeOf(2)->m_onDisable = [this] { refs[0]->SetActive(false); };
    Object::DestroyImmediate(refs[2].Get());
    EXPECT_THAT(lines, ElementsAre("C.OnDisable", "G.OnDisable", "P.OnDisable", "off:G", "off:P", "off:C",
                                   "C.OnDestroy", "gone:C"));
    EXPECT_EQ(refs[1]->GetTransform()->ChildCount(), 0);
}

TEST_F(TeardownTest, ShutdownFromATeardownHookTearsTheRestDownOnce)
{
    ProbeOf(2)->m_onDestroy = [this] { engine.Shutdown(); };
    Object::DestroyImmediate(refs[2].Get());
    EXPECT_THAT(lines, ElementsAre("C.OnDisable", "off:C", "C.OnDestroy", "G.OnDisable", "P.OnDisable", "off:G",
                                   "off:P", "G.OnDestroy", "gone:G", "P.OnDestroy", "gone:P", "gone:C"));
    EXPECT_FALSE(refs[0]);
}

TEST_F(TeardownTest, ComponentWhoseOnDisableDestroysItsObjectGetsOnDestroyOnce)
{
    ProbeOf(2)->m_onDisable = [this] { Object::DestroyImmediate(refs[2].Get()); };
    Object::DestroyImmediate(ProbeOf(2));
    EXPECT_THAT(lines, ElementsAre("C.OnDisable", "off:C", "C.OnDestroy", "gone:C"));
    EXPECT_FALSE(refs[2]);
}

TEST(DeferredDestroyTest, DueObjectsGoInTheOrderTheyWereMarkedAndTheOthersWaitInTheirs)
{
    Engine engine;
    Lines lines;
    std::vector<Ref<SceneObject>> refs;
    // Due at the end of the first frame: A, C and E, which marks F from its OnDestroy (a second
    // pass of the same frame); B and D half a second later; G, marked while only those wait, at
    // the end of the next frame.
    for (const char* name : {"A", "B", "C", "D", "E", "G"}) {
        SceneObject* object = SceneObject::Create(name);
        object->AddComponent<Probe>()->m_lines = &lines;
        refs.emplace_back(object);
    }
    SceneObject* late = SceneObject::Create("F");
    late->AddComponent<Probe>()->m_lines = &lines;
    const Ref<SceneObject> lateRef(late);
    refs[4]->GetComponent<Probe>()->m_onDestroy = [lateRef] { Object::Destroy(lateRef.Get()); };
    engine.Step(FRAME);
    lines.clear();

    Object::Destroy(refs[0].Get());
    Object::Destroy(refs[1].Get(), 0.5f);
    Object::Destroy(refs[2].Get());
    Object::Destroy(refs[3].Get(), 0.5f);
    Object::Destroy(refs[4].Get());
    engine.Step(FRAME);
    EXPECT_THAT(lines, ElementsAre("A.OnDisable", "A.OnDestroy", "C.OnDisable", "C.OnDestroy", "E.OnDisable",
                                   "E.OnDestroy", "F.OnDisable", "F.OnDestroy"));
    EXPECT_TRUE(refs[1]);
    EXPECT_TRUE(refs[3]);

    lines.clear();
    Object::Destroy(refs[5].Get());
    engine.Step(FRAME);
    EXPECT_THAT(lines, ElementsAre("G.OnDisable", "G.OnDestroy"));

    lines.clear();
    for (int frame = 0; frame < 40; ++frame)
        engine.Step(FRAME);
    EXPECT_THAT(lines, ElementsAre("B.OnDisable", "B.OnDestroy", "D.OnDisable", "D.OnDestroy"));
    EXPECT_FALSE(refs[1]);
    EXPECT_FALSE(refs[3]);
}

}  // namespace
}  // namespace engine

namespace {

// Frame hooks reach the classes that override them, also through a class between; the others
// are skipped after their first frame.
class CountsUpdates : public engine::Behaviour
{
public:
    int m_updates = 0;

protected:
    void Update() override { ++m_updates; }
};
class InheritsUpdates final : public CountsUpdates
{
};
class CountsLateUpdates final : public engine::Behaviour
{
public:
    int m_lateUpdates = 0;

protected:
    void LateUpdate() override { ++m_lateUpdates; }
};

TEST(FrameHooksTest, OverriddenHooksRunEveryFrameWhateverTheClassBetween)
{
    engine::Engine engine;
    auto* object = engine::SceneObject::Create("Hooks");
    auto* counts = object->AddComponent<CountsUpdates>();
    auto* inherits = object->AddComponent<InheritsUpdates>();
    auto* late = object->AddComponent<CountsLateUpdates>();
    for (int frame = 0; frame < 3; ++frame)
        engine.Step(1.0f / 60.0f);
    EXPECT_EQ(counts->m_updates, 3);
    EXPECT_EQ(inherits->m_updates, 3);
    EXPECT_EQ(late->m_lateUpdates, 3);
    // Switched off and on again, a behaviour keeps its hooks.
    late->SetEnabled(false);
    engine.Step(1.0f / 60.0f);
    late->SetEnabled(true);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(late->m_lateUpdates, 4);
}

// Logs its per-frame hooks by object name and runs what a test gives it once, from inside Update.
class Walker : public engine::Behaviour
{
public:
    std::vector<std::string>* m_lines = nullptr;
    std::function<void(Walker&)> m_onUpdate;

protected:
    void Update() override
    {
        m_lines->push_back(Name());
        if (auto act = std::exchange(m_onUpdate, nullptr))
            act(*this);
    }
    void LateUpdate() override { m_lines->push_back(Name() + ".Late"); }
};
class EarlyWalker final : public Walker
{
public:
    static constexpr int EXECUTION_ORDER = -10;
};
class Idle final : public engine::Behaviour
{
};

// An object with a behaviour that has no per-frame hooks before the walker, so the walkers do not
// sit where they would in a list of every behaviour.
template <class T = Walker>
T* MakeWalker(const char* name, std::vector<std::string>& lines)
{
    auto* object = engine::SceneObject::Create(name);
    object->AddComponent<Idle>();
    auto* made = object->AddComponent<T>();
    made->m_lines = &lines;
    return made;
}

TEST(FrameHooksTest, APassSkipsWhatItsHooksDestroyOrDisableAndWhatTheyMakeJoinsNextFrameInOrder)
{
    engine::Engine engine;
    std::vector<std::string> lines;
    Walker* a = MakeWalker("A", lines);
    Walker* b = MakeWalker("B", lines);
    Walker* c = MakeWalker("C", lines);
    Walker* d = MakeWalker("D", lines);
    engine.Step(1.0f / 60.0f);
    EXPECT_THAT(lines, ::testing::ElementsAre("A", "B", "C", "D", "A.Late", "B.Late", "C.Late", "D.Late"));

    // Inside one pass: B destroyed at once, C disabled, D's object destroyed at the frame's end,
    // and two made: E (earlier execution order) and F.
    a->m_onUpdate = [&](Walker&) {
        engine::Object::DestroyImmediate(b->GetSceneObject());
        c->SetEnabled(false);
        engine::Object::Destroy(d->GetSceneObject());
        MakeWalker<EarlyWalker>("E", lines);
        MakeWalker("F", lines);
    };
    lines.clear();
    engine.Step(1.0f / 60.0f);
    EXPECT_THAT(lines, ::testing::ElementsAre("A", "D", "A.Late", "D.Late"));

    lines.clear();
    c->SetEnabled(true);
    engine.Step(1.0f / 60.0f);
    EXPECT_THAT(lines, ::testing::ElementsAre("E", "A", "C", "F", "E.Late", "A.Late", "C.Late", "F.Late"));

    // Each hook in a pass reaches a behaviour once, whatever is made or goes meanwhile.
    a->m_onUpdate = [&](Walker&) { MakeWalker("G", lines)->GetSceneObject()->SetActive(false); };
    c->m_onUpdate = [&](Walker& self) { engine::Object::DestroyImmediate(self.GetSceneObject()); };
    lines.clear();
    engine.Step(1.0f / 60.0f);
    EXPECT_THAT(lines, ::testing::ElementsAre("E", "A", "C", "F", "E.Late", "A.Late", "F.Late"));

    // One that throws after destroying itself is logged as gone, and the walk goes on.
    engine::testing::ConsoleCapture console;
    a->m_onUpdate = [&](Walker& self) {
        engine::Object::DestroyImmediate(self.GetSceneObject());
        throw std::runtime_error("gone");
    };
    lines.clear();
    engine.Step(1.0f / 60.0f);
    EXPECT_THAT(lines, ::testing::ElementsAre("E", "A", "F", "E.Late", "F.Late"));
    EXPECT_TRUE(console.Contains(engine::LogSeverity::Error, "Exception in Walker.Update on '(destroyed)': gone"));
}

// A pass walks the behaviours that were running when it began; one switched on during the pass
// still gets its hook there when it comes later in the frame list, as it would in a full walk.
TEST(FrameHooksTest, APassReachesALaterBehaviourSwitchedOnDuringIt)
{
    engine::Engine engine;
    std::vector<std::string> lines;
    Walker* a = MakeWalker("A", lines);
    Walker* b = MakeWalker("B", lines);
    Walker* c = MakeWalker("C", lines);
    Walker* d = MakeWalker("D", lines);
    engine.Step(1.0f / 60.0f);
    a->SetEnabled(false);
    c->SetEnabled(false);
    d->GetSceneObject()->SetActive(false);
    lines.clear();
    engine.Step(1.0f / 60.0f);
    EXPECT_THAT(lines, ::testing::ElementsAre("B", "B.Late"));

    // B turns C on, and C, once reached, shows D's object: both run in this pass. A sits before
    // B and waits for the next one.
    b->m_onUpdate = [&](Walker&) {
        a->SetEnabled(true);
        c->SetEnabled(true);
    };
    c->m_onUpdate = [&](Walker&) { d->GetSceneObject()->SetActive(true); };
    lines.clear();
    engine.Step(1.0f / 60.0f);
    EXPECT_THAT(lines, ::testing::ElementsAre("B", "C", "D", "A.Late", "B.Late", "C.Late", "D.Late"));
    lines.clear();
    engine.Step(1.0f / 60.0f);
    EXPECT_THAT(lines, ::testing::ElementsAre("A", "B", "C", "D", "A.Late", "B.Late", "C.Late", "D.Late"));
}

// A behaviour switched off and on again inside its own hook keeps its place: the pass goes on
// after it, and it runs once.
TEST(FrameHooksTest, OneSwitchedOffAndOnInItsOwnHookRunsOncePerPass)
{
    engine::Engine engine;
    std::vector<std::string> lines;
    Walker* a = MakeWalker("A", lines);
    MakeWalker("B", lines);
    engine.Step(1.0f / 60.0f);
    a->m_onUpdate = [](Walker& self) {
        self.SetEnabled(false);
        self.SetEnabled(true);
        self.GetSceneObject()->SetActive(false);
        self.GetSceneObject()->SetActive(true);
    };
    lines.clear();
    engine.Step(1.0f / 60.0f);
    EXPECT_THAT(lines, ::testing::ElementsAre("A", "B", "A.Late", "B.Late"));
}

// One that leaves the pass in its own hook (switched off, or destroyed) still marks where the pass
// is: a behaviour switched on there that comes before it waits for the next frame, a later one
// runs in this pass.
TEST(FrameHooksTest, OneThatLeavesInItsOwnHookStillMarksWhereThePassIs)
{
    for (const bool destroyItself : {false, true}) {
        SCOPED_TRACE(destroyItself ? "destroyed" : "switched off");
        engine::Engine engine;
        std::vector<std::string> lines;
        Walker* before = MakeWalker("Before", lines);
        Walker* a = MakeWalker("A", lines);
        Walker* after = MakeWalker("After", lines);
        engine.Step(1.0f / 60.0f);
        before->SetEnabled(false);
        after->SetEnabled(false);
        a->m_onUpdate = [&, destroyItself](Walker& self) {
            if (destroyItself)
                engine::Object::DestroyImmediate(self.GetSceneObject());
            else
                self.SetEnabled(false);
            before->SetEnabled(true);
            after->SetEnabled(true);
        };
        lines.clear();
        engine.Step(1.0f / 60.0f);
        EXPECT_THAT(lines, ::testing::ElementsAre("A", "After", "Before.Late", "After.Late"));
    }
}

// Logs its Start and runs what a test gives it from inside it.
class Starter : public engine::Behaviour
{
public:
    std::vector<std::string>* m_lines = nullptr;
    std::function<void()> m_onStart;

protected:
    void Start() override
    {
        m_lines->push_back(Name() + ".Start");
        if (auto act = std::exchange(m_onStart, nullptr))
            act();
    }
    void Update() override { m_lines->push_back(Name()); }
};

Starter* MakeStarter(const char* name, std::vector<std::string>& lines, bool enabled = true)
{
    auto* made = engine::SceneObject::Create(name)->AddComponent<Starter>();
    made->m_lines = &lines;
    made->SetEnabled(enabled);
    return made;
}

// As in a walk over every behaviour: one switched on by a Start starts in the same pass when it
// comes later, next frame when it came earlier or was made meanwhile; one destroyed is skipped.
TEST(FrameHooksTest, TheStartPassReachesLaterOnesSwitchedOnDuringIt)
{
    engine::Engine engine;
    std::vector<std::string> lines;
    Starter* early = MakeStarter("Early", lines, false);
    Starter* middle = MakeStarter("Middle", lines);
    Starter* late = MakeStarter("Late", lines, false);
    Starter* doomed = MakeStarter("Doomed", lines);
    middle->m_onStart = [&] {
        early->SetEnabled(true);
        late->SetEnabled(true);
        engine::Object::DestroyImmediate(doomed->GetSceneObject());
        MakeStarter("Made", lines);
    };
    engine.Step(1.0f / 60.0f);
    EXPECT_THAT(lines, ::testing::ElementsAre("Middle.Start", "Late.Start", "Middle", "Late"));
    lines.clear();
    engine.Step(1.0f / 60.0f);
    EXPECT_THAT(lines, ::testing::ElementsAre("Early.Start", "Made.Start", "Early", "Middle", "Late", "Made"));

    // Switched off before its Start comes, it waits; switched on again, it starts once.
    Starter* waits = MakeStarter("Waits", lines);
    waits->SetEnabled(false);
    lines.clear();
    engine.Step(1.0f / 60.0f);
    waits->SetEnabled(true);
    waits->SetEnabled(false);
    waits->SetEnabled(true);
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Waits.Start"), 1);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Waits"), 1);
}

}  // namespace
