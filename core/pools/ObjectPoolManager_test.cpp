/*
 * Drives the pool manager through a real test scene and checks what callers can observe: which
 * instance comes back, where it sits, which hooks run and what is logged. Sources are made in the
 * scene, spawned through the manager, despawned again and then compared by pointer, since getting
 * the same pointer back is the proof of reuse. Tests about delays and destruction must step the
 * engine before they look, because both take effect as frames pass. The parameterised suites at
 * the end of their sections cover invalid scopes, clocks and the hex names that link an instance
 * to its source.
 */
#include "core/pools/ObjectPoolManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/logging/ConsoleLog.h"
#include "core/logging/ConsoleLogConfig.h"
#include "core/logging/ConsoleLogger.h"
#include "core/logging/Log.h"
#include "core/logging/LogID.h"
#include "core/pools/ObjectPoolPrewarmerProfile.h"
#include "core/pools/Poolable.h"
#include "core/pools/testing/PoolScene.h"
#include "engine/Ref.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/testing/ConsoleCapture.h"

namespace {

using core::testing::PoolScene;
using engine::LogSeverity;
using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;
using engine::testing::ConsoleCapture;

// Must match the text logged by ObjectPoolScope::Despawn word for word, since the test searches
// the captured output for it.
const char* const NOT_REGISTERED =
    "Attempting to return non registered object to pool. Did you forget to spawn from ObjectPool?";

// Where Coin hooks are recorded; while it is null they record nothing, so Coins used in other
// tests leave no trace.
std::vector<std::string>* g_hooks = nullptr;

// Records each hook in call order. The spawn and despawn entries also note whether the object was
// active at that moment, which pins down the order of hook and activation.
class Coin : public Poolable
{
public:
    void OnSpawn() override { Record(std::string("OnSpawn") + (GetSceneObject()->ActiveSelf() ? " active" : " inactive")); }
    void OnDespawn() override
    {
        Record(std::string("OnDespawn") + (GetSceneObject()->ActiveSelf() ? " active" : " inactive"));
    }
    void OnEnable() override { Record("OnEnable"); }
    void OnDisable() override { Record("OnDisable"); }

private:
    void Record(const std::string& hook)
    {
        if (g_hooks)
            g_hooks->push_back(hook);
    }
};

class Marker : public engine::Behaviour
{
};

// Members are destroyed in reverse order, so m_hooks outlives m_scene and hooks that run while the
// scene is torn down still have a live vector to write to.
class ObjectPoolManagerTest : public ::testing::Test
{
protected:
    // Spawns active at a fixed world placement. The default scope is the one the tests look up as
    // -1, which exists without being pushed.
    SceneObject* Spawn(SceneObject* source, int scope = ObjectPoolScope::GenericScopeID)
    {
        return m_scene.Manager().SpawnGeneric(source, Vector3(1, 2, 3), Quaternion::Identity(), true, scope);
    }

    std::vector<std::string> m_hooks;
    PoolScene m_scene;
};

// The pool is a stack. With first and then second despawned, the next spawns give second, then
// first, and a further one has to clone the template again.
TEST_F(ObjectPoolManagerTest, SpawnClonesTheTemplateAndReusesTheLastDespawnedInstance)
{
    SceneObject* source = m_scene.MakeSource("Coin");
    SceneObject* first = Spawn(source);
    SceneObject* second = Spawn(source);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // The name is the source's instance ID in hex. DespawnGeneric has nothing else to find the set
    // by, so clones must carry exactly this name.
    const std::string key = ObjectPoolScope::GetSourceName(source);
    EXPECT_EQ(first->Name(), key);
    EXPECT_EQ(second->Name(), key);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_EQ(first->GetTransform()->Parent(), nullptr);
    EXPECT_EQ(first->GetTransform()->Position(), Vector3(1, 2, 3));
    EXPECT_TRUE(source->ActiveSelf());

    // The set is created by the first spawn, so it can only be looked up after one.
    const PooledSet* set = m_scene.Manager().GetPoolScope(-1)->GetPooledSet(source);
    ASSERT_NE(set, nullptr);
    SceneObject* templateObject = dynamic_cast<SceneObject*>(set->Template.Get());
    ASSERT_NE(templateObject, nullptr);
    // The template stays inactive under the manager object, while the source itself is left active
    // in the scene.
    EXPECT_FALSE(templateObject->ActiveSelf());
    EXPECT_EQ(templateObject->GetTransform()->Parent(), m_scene.ManagerObject().GetTransform());

    m_scene.Manager().DespawnGeneric(first);
    m_scene.Manager().DespawnGeneric(second);
    EXPECT_FALSE(second->ActiveSelf());
    EXPECT_EQ(second->GetTransform()->Parent(), m_scene.ManagerObject().GetTransform());
    // The two despawned instances are counted; the template is not.
    EXPECT_EQ(set->Count(), 2);
    EXPECT_EQ(Spawn(source), second);
    EXPECT_EQ(Spawn(source), first);
    EXPECT_EQ(Spawn(source)->Name(), key);
}

// With a parent instead of a position, the local placement comes from the template. The scale is
// changed to 5 while the instance is pooled to show that reuse copies the template's 2 back and
// does not keep what the last user left.
TEST_F(ObjectPoolManagerTest, TheParentFormTakesTheTemplatesLocalPlacement)
{
    SceneObject* source = m_scene.MakeSource("Crate");
    source->GetTransform()->SetLocalScale(Vector3(2, 2, 2));
    SceneObject* parent = SceneObject::Create("Shelf");
    parent->GetTransform()->SetPosition(Vector3(10, 0, 0));
    SceneObject* instance = m_scene.Manager().SpawnGeneric(source, parent->GetTransform(), false);
    ASSERT_NE(instance, nullptr);
    // Passing false for activation leaves the instance inactive, as its template is.
    EXPECT_FALSE(instance->ActiveSelf());
    EXPECT_EQ(instance->GetTransform()->Parent(), parent->GetTransform());
    EXPECT_EQ(instance->GetTransform()->LocalScale(), Vector3(2, 2, 2));
    m_scene.Manager().DespawnGeneric(instance);
    instance->GetTransform()->SetLocalScale(Vector3(5, 5, 5));
    EXPECT_EQ(m_scene.Manager().SpawnGeneric(source, parent->GetTransform(), true), instance);
    EXPECT_EQ(instance->GetTransform()->LocalScale(), Vector3(2, 2, 2));
    EXPECT_EQ(instance->GetTransform()->Parent(), parent->GetTransform());
}

// A component source is keyed by the component's own instance ID, not by that of its scene object,
// and the caller gets the component of the clone back rather than the object.
TEST_F(ObjectPoolManagerTest, ComponentSourcesGiveTheClonesMatchingComponent)
{
    Marker* source = m_scene.MakeSource<Marker>("Marked");
    Marker* instance = m_scene.Manager().SpawnGeneric(source, Vector3(0, 0, 0), Quaternion::Identity());
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, source);
    EXPECT_EQ(instance->Name(), ObjectPoolScope::GetSourceName(source));
    m_scene.Manager().DespawnGeneric(instance);
    EXPECT_EQ(m_scene.Manager().SpawnGeneric(source, Vector3(0, 0, 0), Quaternion::Identity()), instance);
}

// Poolables are matched by a stored source ID instead of by name, and their hooks run while the
// object is inactive: OnSpawn before activation, OnDespawn after deactivation.
TEST_F(ObjectPoolManagerTest, PoolablesGetTheirHooksAndSourceIdentity)
{
    // Set before the source exists, so hooks of the source and the template land in the list too.
    // The first checks therefore look at the last entry and search for one, and the full list is
    // compared only after a clear.
    g_hooks = &m_hooks;
    Coin* source = m_scene.MakeSource<Coin>("Gold", [](Coin& coin) { coin.SetPoolScopeID(-1); });
    Coin* coin = m_scene.Manager().SpawnPoolable(source, Vector3(0, 0, 0), Quaternion::Identity());
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->SourceInstanceID(), source->GetInstanceID());
    EXPECT_EQ(m_hooks.back(), "OnEnable");
    EXPECT_NE(std::find(m_hooks.begin(), m_hooks.end(), "OnSpawn inactive"), m_hooks.end());
    m_hooks.clear();
    // Despawning by source identity works whatever the instance is called.
    coin->SetName("Renamed");
    m_scene.Manager().DespawnPoolable(coin);
    EXPECT_EQ(m_hooks, (std::vector<std::string>{"OnDisable", "OnDespawn inactive"}));
    m_hooks.clear();
    EXPECT_EQ(m_scene.Manager().SpawnPoolable(source, Vector3(0, 0, 0), Quaternion::Identity()), coin);
    EXPECT_EQ(m_hooks, (std::vector<std::string>{"OnSpawn inactive", "OnEnable"}));
    // Stops recording before the fixture is torn down, so the global does not go on pointing at a
    // vector that is about to die.
    g_hooks = nullptr;
}

// "Coin 7" parses as hex C, which is 12, and stops at the 'o'. No set has that key, so the
// instance cannot be returned and is destroyed.
TEST_F(ObjectPoolManagerTest, AnInstanceWhoseNameChangedIsDestroyedWithAWarning)
{
    SceneObject* source = m_scene.MakeSource("Coin");
    // Held as a Ref, because only a Ref can tell afterwards that the object is gone; a raw pointer
    // would dangle.
    Ref<SceneObject> instance = Spawn(source);
    instance->SetName("Coin 7");
    ConsoleCapture capture;
    m_scene.Manager().DespawnGeneric(instance.Get());
    EXPECT_TRUE(capture.Contains(LogSeverity::Warning, "[ScenePool]"));
    EXPECT_TRUE(capture.Contains(LogSeverity::Warning, NOT_REGISTERED));
    // Destruction is checked after one frame, not straight after the call.
    m_scene.Engine().Step(1 / 60.0f);
    EXPECT_FALSE(instance);
}

// The second push returns the same scope and raises its counter to 2. The first pop only lowers it
// to 1 and leaves pooled objects alone; the second brings it to 0, removes the scope at once and
// destroys the pooled instance and the template.
TEST_F(ObjectPoolManagerTest, AScopePushedTwiceNeedsTwoPops)
{
    SceneObject* source = m_scene.MakeSource("Coin");
    ObjectPoolScope* scope = m_scene.Manager().PushScope(5);
    EXPECT_EQ(m_scene.Manager().PushScope(5), scope);
    EXPECT_EQ(scope->ScopeCounter(), 2);
    Ref<SceneObject> instance = Spawn(source, 5);
    m_scene.Manager().DespawnGeneric(instance.Get(), 5);
    // Taken now because the set can no longer be asked once the scope is gone.
    Ref<engine::Object> templateObject = scope->GetPooledSet(source)->Template;

    m_scene.Manager().PopScope(5);
    m_scene.Engine().Step(1 / 60.0f);
    EXPECT_EQ(m_scene.Manager().GetPoolScope(5), scope);
    EXPECT_TRUE(instance);
    EXPECT_TRUE(templateObject);

    m_scene.Manager().PopScope(5);
    EXPECT_EQ(m_scene.Manager().GetPoolScope(5), nullptr);
    m_scene.Engine().Step(1 / 60.0f);
    EXPECT_FALSE(instance);
    EXPECT_FALSE(templateObject);
}

// Exactly one error is expected, and the counter of scope -1 must still be 1, so a wrong pop
// cannot take a reference from another scope.
TEST_F(ObjectPoolManagerTest, PoppingAScopeThatWasNeverPushedLogsAndChangesNothing)
{
    ConsoleCapture capture;
    m_scene.Manager().PopScope(9);
    EXPECT_TRUE(capture.Contains(LogSeverity::Error, "9"));
    EXPECT_EQ(capture.Count(LogSeverity::Error), 1);
    EXPECT_NE(m_scene.Manager().GetPoolScope(-1), nullptr);
    EXPECT_EQ(m_scene.Manager().GetPoolScope(-1)->ScopeCounter(), 1);
}

// Spawning does not create a missing scope: 12 was never pushed, so the call logs an error and
// returns null.
TEST_F(ObjectPoolManagerTest, SpawningIntoAnInactiveScopeLogsAndGivesNone)
{
    SceneObject* source = m_scene.MakeSource("Coin");
    ConsoleCapture capture;
    EXPECT_EQ(Spawn(source, 12), nullptr);
    EXPECT_TRUE(capture.Contains(LogSeverity::Error, "12"));
}

// One way of despawning into a scope that is not there, with the message it must log.
struct InvalidScopeCase
{
    const char* m_name;
    bool m_delayed;
    const char* m_message;
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const InvalidScopeCase& c, std::ostream* os) { *os << c.m_name; }

class InvalidScopeDespawnTest : public ObjectPoolManagerTest, public ::testing::WithParamInterface<InvalidScopeCase> {};

// The instance comes from the default scope but is returned to scope 4, which was never pushed. In
// the delayed form the 3 second delay is dropped: the object is gone after a single frame of 1/60
// s.
TEST_P(InvalidScopeDespawnTest, DestroysTheInstanceInstead)
{
    SceneObject* source = m_scene.MakeSource("Coin");
    Ref<SceneObject> instance = Spawn(source);
    ConsoleCapture capture;
    if (GetParam().m_delayed)
        m_scene.Manager().DespawnGenericDelayed(instance.Get(), 3.0f, false, 4);
    else
        m_scene.Manager().DespawnGeneric(instance.Get(), 4);
    EXPECT_TRUE(capture.Contains(LogSeverity::Error, GetParam().m_message));
    m_scene.Engine().Step(1 / 60.0f);
    EXPECT_FALSE(instance);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, InvalidScopeDespawnTest,
    ::testing::Values(InvalidScopeCase{"Direct", false, "Despawning to invalid scope 4! Destroying instance instead."},
                      InvalidScopeCase{"Delayed", true,
                                       "Delayed despawning to invalid scope 4! Destroying instance instead. Ignoring delay!"}));

// Unlike the generic forms above, which remove the whole object, this path removes the Coin and
// leaves its scene object alive.
TEST_F(ObjectPoolManagerTest, ADelayedPoolableDespawnIntoAnInactiveScopeDestroysOnlyTheComponent)
{
    Coin* source = m_scene.MakeSource<Coin>("Gold", [](Coin& coin) { coin.SetPoolScopeID(-1); });
    Coin* coin = m_scene.Manager().SpawnPoolable(source, Vector3(0, 0, 0), Quaternion::Identity());
    Ref<SceneObject> object = coin->GetSceneObject();
    // The call below takes no scope argument, so the instance's own scope ID decides. Changing it
    // after the spawn points the despawn at a scope that was never pushed.
    coin->SetPoolScopeID(8);
    Ref<Coin> component = coin;
    ConsoleCapture capture;
    m_scene.Manager().DespawnPoolableDelayed(coin, 1.0f);
    EXPECT_TRUE(capture.Contains(LogSeverity::Error, "Delayed despawning to invalid scope 8!"));
    m_scene.Engine().Step(1 / 60.0f);
    EXPECT_FALSE(component);
    EXPECT_TRUE(object);
}

// A clock, a time scale and the frame on which a 0.5 second delay must end.
struct DelayCase
{
    const char* m_name;
    bool m_independentTime;
    float m_timeScale;
    // Frames of 0.125 s after which the instance is back in its pool; -1 for never (within 20).
    int m_dueAfterFrames;
};

void PrintTo(const DelayCase& c, std::ostream* os) { *os << c.m_name; }

class DelayedDespawnTest : public ObjectPoolManagerTest, public ::testing::WithParamInterface<DelayCase> {};

// At full speed 0.5 / 0.125 gives 4 frames. At half speed each frame adds only 0.0625 s of game
// time, which gives 8. With the game frozen, game time never gets there, while real time still
// needs 4.
TEST_P(DelayedDespawnTest, ComesDueOnItsOwnClock)
{
    const DelayCase& c = GetParam();
    SceneObject* source = m_scene.MakeSource("Coin");
    SceneObject* instance = Spawn(source);
    // A step of 0.125 is exact in binary floating point, unlike 0.1, so the expected frame can be
    // stated exactly.
    m_scene.Engine().Step(0.125f);
    engine::Time::SetTimeScale(c.m_timeScale);
    // One frame runs under the new time scale before the delay starts, so the count begins with
    // that scale in effect.
    m_scene.Engine().Step(0.125f);
    m_scene.Manager().DespawnGenericDelayed(instance, 0.5f, c.m_independentTime);
    int despawnedAfter = -1;
    // Stops at the first frame that finds the instance inactive; 20 frames leave ample room for
    // the slowest case, which needs 8.
    for (int frame = 1; frame <= 20 && despawnedAfter < 0; ++frame) {
        m_scene.Engine().Step(0.125f);
        if (!instance->ActiveSelf())
            despawnedAfter = frame;
    }
    EXPECT_EQ(despawnedAfter, c.m_dueAfterFrames);
    if (despawnedAfter > 0) {
        EXPECT_EQ(instance->GetTransform()->Parent(), m_scene.ManagerObject().GetTransform());
        EXPECT_EQ(m_scene.Manager().GetPoolScope(-1)->DelayedDespawnCount(), 0);
    }
    // The time scale is static state, not part of the fixture, so it is put back for the tests
    // that follow.
    engine::Time::SetTimeScale(1.0f);
}

INSTANTIATE_TEST_SUITE_P(Clocks, DelayedDespawnTest,
                         ::testing::Values(DelayCase{"GameTime", false, 1.0f, 4}, DelayCase{"GameTimeFrozen", false, 0.0f, -1},
                                           DelayCase{"GameTimeHalfSpeed", false, 0.5f, 8},
                                           DelayCase{"RealTimeFrozenGame", true, 0.0f, 4}),
                         [](const ::testing::TestParamInfo<DelayCase>& info) { return std::string(info.param.m_name); });

// The ten frozen frames last 1 s of real time, twice the delay, yet game time stands still.
// Afterwards seven frames of 0.1 s give 0.7 s, which leaves slack over 0.5 for rounding.
TEST_F(ObjectPoolManagerTest, AFrozenDelayedDespawnComesDueOnceTheTimeScaleReturns)
{
    SceneObject* instance = Spawn(m_scene.MakeSource("Coin"));
    engine::Time::SetTimeScale(0.0f);
    m_scene.Engine().Step(0.1f);
    m_scene.Manager().DespawnGenericDelayed(instance, 0.5f);
    for (int i = 0; i < 10; ++i)
        m_scene.Engine().Step(0.1f);
    EXPECT_TRUE(instance->ActiveSelf());
    engine::Time::SetTimeScale(1.0f);
    for (int i = 0; i < 7; ++i)
        m_scene.Engine().Step(0.1f);
    EXPECT_FALSE(instance->ActiveSelf());
}

// A direct despawn must also remove the waiting entry. Otherwise the old request would take the
// instance away from whoever spawned it next.
TEST_F(ObjectPoolManagerTest, DespawningDirectlyCancelsTheWaitingDelayedDespawn)
{
    SceneObject* source = m_scene.MakeSource("Coin");
    SceneObject* instance = Spawn(source);
    m_scene.Manager().DespawnGenericDelayed(instance, 0.5f);
    m_scene.Manager().DespawnGeneric(instance);
    EXPECT_EQ(m_scene.Manager().GetPoolScope(-1)->DelayedDespawnCount(), 0);
    // Spawned again, it must not be taken back by the old request.
    EXPECT_EQ(Spawn(source), instance);
    // Runs for 1 s, well past the 0.5 s at which the cancelled request would have come due.
    for (int i = 0; i < 10; ++i)
        m_scene.Engine().Step(0.1f);
    EXPECT_TRUE(instance->ActiveSelf());
}

// The first request stands: the later one, though shorter, is dropped with a warning, so an
// instance has at most one waiting entry.
TEST_F(ObjectPoolManagerTest, ASecondDelayedDespawnOfTheSameInstanceIsRefused)
{
    SceneObject* instance = Spawn(m_scene.MakeSource("Coin"));
    m_scene.Manager().DespawnGenericDelayed(instance, 0.5f);
    ConsoleCapture capture;
    m_scene.Manager().DespawnGenericDelayed(instance, 0.1f);
    EXPECT_EQ(capture.Count(LogSeverity::Warning), 1);
    EXPECT_EQ(m_scene.Manager().GetPoolScope(-1)->DelayedDespawnCount(), 1);
}

// The manager's enabled flag follows the waiting list. The delays fall between frames of 0.1 s, so
// rounding cannot move them: 0.15 ends on the second frame and 0.35 on the fourth.
TEST_F(ObjectPoolManagerTest, TheLateUpdateRunsOnlyWhileDelayedDespawnsWait)
{
    EXPECT_FALSE(m_scene.Manager().Enabled());
    SceneObject* source = m_scene.MakeSource("Coin");
    SceneObject* a = Spawn(source);
    SceneObject* b = Spawn(source);
    m_scene.Manager().DespawnGenericDelayed(a, 0.15f);
    m_scene.Manager().DespawnGenericDelayed(b, 0.35f);
    EXPECT_TRUE(m_scene.Manager().Enabled());
    m_scene.Engine().Step(0.1f);
    m_scene.Engine().Step(0.1f);
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_TRUE(b->ActiveSelf());
    // One instance is back but the other still waits, so the manager has to stay enabled.
    EXPECT_TRUE(m_scene.Manager().Enabled());
    m_scene.Engine().Step(0.1f);
    m_scene.Engine().Step(0.1f);
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_FALSE(m_scene.Manager().Enabled());
}

// Popping the last reference does not wait out the 5 second delay: the target is destroyed, the
// manager has nothing left to tick and the profile returns to its unbound value of -2.
TEST_F(ObjectPoolManagerTest, DisposingAScopeDestroysItsWaitingTargetsAndFreesItsProfile)
{
    auto profile = std::make_shared<ObjectPoolPrewarmerProfile>("Profile");
    SceneObject* source = m_scene.MakeSource("Coin");
    m_scene.Manager().PushScope(3, profile);
    EXPECT_EQ(profile->ActiveScopeID, 3);
    Ref<SceneObject> instance = Spawn(source, 3);
    m_scene.Manager().DespawnGenericDelayed(instance.Get(), 5.0f, false, 3);
    m_scene.Manager().PopScope(3);
    EXPECT_EQ(profile->ActiveScopeID, -2);
    EXPECT_FALSE(m_scene.Manager().Enabled());
    m_scene.Engine().Step(0.1f);
    EXPECT_FALSE(instance);
}

// The binding is checked from both sides. A scope keeps its first profile and refuses a second,
// and a profile bound to scope 3 is refused by scope 4, which is still pushed but without a
// profile.
TEST_F(ObjectPoolManagerTest, ProfilesAreBoundToOneScopeAtATime)
{
    auto first = std::make_shared<ObjectPoolPrewarmerProfile>("First");
    auto second = std::make_shared<ObjectPoolPrewarmerProfile>("Second");
    ConsoleCapture capture;
    ObjectPoolScope* scope = m_scene.Manager().PushScope(3, first);
    m_scene.Manager().PushScope(3, second);
    EXPECT_TRUE(capture.Contains(LogSeverity::Warning,
                                 "Another prewarmer profile (First) is already assigned for scope '3'. Ignoring profile (Second)."));
    EXPECT_EQ(scope->PrewarmerProfile(), first);
    EXPECT_EQ(second->ActiveScopeID, -2);

    ObjectPoolScope* other = m_scene.Manager().PushScope(4, first);
    EXPECT_TRUE(capture.Contains(LogSeverity::Error, "Prewarmer profile (First) is already assigned for scope '4'. Ignoring profile!"));
    EXPECT_EQ(other->PrewarmerProfile(), nullptr);
    EXPECT_EQ(first->ActiveScopeID, 3);
}

TEST_F(ObjectPoolManagerTest, PushAndPopAreLoggedAtVerbose)
{
    (void)static_cast<int>(LogID::SCENE_POOL);
    // Registers the category with all levels on, so that the push and pop messages reach the
    // console and can be captured.
    Log::CreateOrGetCategoryWithLogger<ConsoleLogger>(ConsoleLogConfig("ScenePool", false, LogLevel::All, false));
    ConsoleCapture capture;
    m_scene.Manager().PushScope(5);
    m_scene.Manager().PushScope(5);
    m_scene.Manager().PopScope(5);
    m_scene.Manager().PopScope(5);
    ASSERT_EQ(capture.Lines().size(), 4u);
    // The count in each message is the value after the push or pop, hence 1, 2, 1, 0.
    EXPECT_EQ(capture.Lines()[0].m_message, "[ScenePool] Scope pushed: 5 - count: 1");
    EXPECT_EQ(capture.Lines()[1].m_message, "[ScenePool] Scope pushed: 5 - count: 2");
    EXPECT_EQ(capture.Lines()[2].m_message, "[ScenePool] Scope popped: 5 - count: 1");
    EXPECT_EQ(capture.Lines()[3].m_message, "[ScenePool] Scope popped: 5 - count: 0");
}

// Each enabled handler holds one reference to its scope. Disabling the component and deactivating
// its scene object both release it, and the scope goes with the last one.
TEST_F(ObjectPoolManagerTest, ScopeHandlersShareAScopeByReferenceCount)
{
    ObjectPoolScopeHandler* first = m_scene.AddHandler("First", [](ObjectPoolScopeHandler& h) { h.SetScopeID(6); });
    ObjectPoolScopeHandler* second = m_scene.AddHandler("Second", [](ObjectPoolScopeHandler& h) { h.SetScopeID(6); });
    ASSERT_NE(m_scene.Manager().GetPoolScope(6), nullptr);
    EXPECT_EQ(m_scene.Manager().GetPoolScope(6)->ScopeCounter(), 2);
    first->SetEnabled(false);
    EXPECT_EQ(m_scene.Manager().GetPoolScope(6)->ScopeCounter(), 1);
    second->GetSceneObject()->SetActive(false);
    EXPECT_EQ(m_scene.Manager().GetPoolScope(6), nullptr);
}

// Covers teardown in which the manager dies before a handler does. The closing check would catch a
// handler that brings a new manager into being just to pop its scope.
TEST_F(ObjectPoolManagerTest, AHandlerDisabledAfterTheManagerIsGoneDoesNothing)
{
    ObjectPoolScopeHandler* handler = m_scene.AddHandler("Handler", [](ObjectPoolScopeHandler& h) { h.SetScopeID(6); });
    engine::Object::DestroyImmediate(&m_scene.ManagerObject());
    EXPECT_FALSE(ObjectPoolManager::Exists());
    ConsoleCapture capture;
    handler->SetEnabled(false);
    EXPECT_TRUE(capture.Lines().empty());
    EXPECT_FALSE(ObjectPoolManager::Exists());
}

struct HexCase
{
    const char* m_text;
    int m_value;
};

// Needs no scene, since the parser is a static function of its text alone.
class HexToIntTest : public ::testing::TestWithParam<HexCase> {};

TEST_P(HexToIntTest, ReadsUpperCaseHexUpToTheFirstOtherCharacter)
{
    EXPECT_EQ(ObjectPoolScope::HexToIntParseFast(GetParam().m_text), GetParam().m_value);
}

// Parsing stops at the first character outside 0-9 and A-F: "1f" gives 1, and "12(Clone)" gives
// 0x12, which is 18. Eight digits fill the 32 bits, so FFFFFFFE reads as -2, and a ninth digit
// pushes the first one out.
INSTANTIATE_TEST_SUITE_P(Texts, HexToIntTest,
                         ::testing::Values(HexCase{"", 0}, HexCase{"1F", 31}, HexCase{"FFFFFFFE", -2},
                                           HexCase{"1f", 1}, HexCase{"12(Clone)", 18}, HexCase{"G1", 0},
                                           HexCase{"123456789", 0x23456789}));

// Negative IDs are written as their 32-bit two's complement, so name and parser form an exact
// round trip. Scope names, by contrast, are plain signed decimal.
TEST(ObjectPoolScopeNameTest, TheSourceNameIsTheIdentityInUpperCaseHex)
{
    EXPECT_EQ(ObjectPoolScope::GetSourceName(-2), "FFFFFFFE");
    EXPECT_EQ(ObjectPoolScope::GetSourceName(255), "FF");
    EXPECT_EQ(ObjectPoolScope::HexToIntParseFast(ObjectPoolScope::GetSourceName(-123456)), -123456);
    EXPECT_EQ(ObjectPoolManager::GetScopeName(-1), "-1");
}

}  // namespace
