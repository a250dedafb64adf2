/*
 * Drives prewarm routines on a fake clock and checks how many instances each frame adds, what is
 * logged and how the scope's status moves. Most tests fill a profile, push a scope with it and
 * start the routine from PrewarmPool on the manager. Building a costly source advances the
 * monotonic clock, so cloning uses up frame time without real waiting, and Step runs the next
 * engine frame. With a target of 0 the work ends inside StartCoroutine; with a frame budget it
 * needs later steps.
 */
#include "core/pools/ObjectPoolPrewarmerProfile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "core/pools/FrameTime.h"
#include "core/pools/ObjectPoolManager.h"
#include "core/pools/ObjectPoolScope.h"
#include "core/pools/Poolable.h"
#include "core/pools/PrewarmState.h"
#include "core/pools/testing/PoolScene.h"
#include "engine/Engine.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/testing/FakeClock.h"

namespace {

using core::testing::PoolScene;
using engine::LogSeverity;
using engine::SceneObject;
using engine::testing::ConsoleCapture;
using engine::testing::FakeClock;

// Nanoseconds in a millisecond, so 10 * MS is 10'000'000 ns.
constexpr std::int64_t MS = 1'000'000;

class Gem : public Poolable
{
};

class PrewarmTest : public ::testing::Test
{
protected:
    // Every build of the source's template (the source, the pool's template, each clone) costs
    // `m_cloneCost` of frame time.
    SceneObject* MakeCostlySource(const std::string& name)
    {
        return m_scene.MakeSource(name, [this](SceneObject&) {
            ++m_builds;
            // The cost is read at each build, so a test can change it after making the source.
            m_clock.AdvanceMonotonicNanoseconds(m_cloneCost);
        });
    }

    std::shared_ptr<ObjectPoolPrewarmerProfile> Profile(SceneObject* source, unsigned count)
    {
        auto profile = std::make_shared<ObjectPoolPrewarmerProfile>("Profile");
        profile->m_sceneObjectPrewarmData.push_back({source, count});
        return profile;
    }

    // Gives 0 both for an empty set and for no set at all. The scope must exist, as its pointer is
    // used unchecked.
    int Pooled(int scopeID, const engine::Object* source)
    {
        const PooledSet* set = m_scene.Manager().GetPoolScope(scopeID)->GetPooledSet(source);
        return set ? set->Count() : 0;
    }

    void Step() { m_scene.Engine().Step(1 / 60.0f); }

    // Members are destroyed in reverse order, so the clock and the counters used by the source's
    // build callback are there before the scene and outlive it.
    FakeClock m_clock;
    std::int64_t m_cloneCost = 10 * MS;
    int m_builds = 0;
    PoolScene m_scene;
};

TEST_F(PrewarmTest, APrewarmOf10OverASetHolding4Creates6)
{
    SceneObject* source = MakeCostlySource("Coin");
    ObjectPoolScope* scope = m_scene.Manager().PushScope(7, Profile(source, 10));
    std::vector<SceneObject*> spawned;
    // All four are out at once before any goes back; despawning inside this loop would reuse one
    // instance and leave the set at 1.
    for (int i = 0; i < 4; ++i)
        spawned.push_back(m_scene.Manager().SpawnGeneric(source, engine::Vector3(), engine::Quaternion::Identity(), true, 7));
    for (SceneObject* instance : spawned)
        m_scene.Manager().DespawnGeneric(instance, 7);
    ASSERT_EQ(Pooled(7, source), 4);
    // Read after the template and the first four clones are built, so the difference counts the
    // prewarm's clones alone: 10 - 4 = 6.
    const int buildsBefore = m_builds;

    ConsoleCapture capture;
    std::optional<engine::Routine> prewarm = scope->PrewarmPool(0);
    ASSERT_TRUE(prewarm.has_value());
    m_scene.Manager().StartCoroutine(std::move(*prewarm));
    EXPECT_EQ(m_builds - buildsBefore, 6);
    EXPECT_EQ(Pooled(7, source), 10);
    EXPECT_EQ(scope->PrewarmStatus(), PrewarmState::Prewarmed);
    // The logged count is the target, 10, not the 6 clones made.
    EXPECT_TRUE(capture.Contains(LogSeverity::Info, "[0] [Coin(Clone)] Prewarming... Count: 10"));
    EXPECT_TRUE(capture.Contains(LogSeverity::Info, "[0] [Coin(Clone)] Prewarming Complete: 10"));
    // Prewarmed instances are inactive children of the manager, named after their pool.
    const PooledSet* set = scope->GetPooledSet(source);
    for (const auto& pooled : set->m_pooled) {
        auto* instance = dynamic_cast<SceneObject*>(pooled.Get());
        ASSERT_NE(instance, nullptr);
        EXPECT_FALSE(instance->ActiveSelf());
        EXPECT_EQ(instance->GetTransform()->Parent(), m_scene.ManagerObject().GetTransform());
        EXPECT_EQ(instance->Name(), ObjectPoolScope::GetSourceName(source));
    }
}

TEST_F(PrewarmTest, ABudgetSpreadsTheClonesOverFramesAndStartsAfterTheStopwatchIsReady)
{
    SceneObject* source = MakeCostlySource("Coin");
    ObjectPoolScope* scope = m_scene.Manager().PushScope(7, Profile(source, 10));
    ConsoleCapture capture;
    // The optional is dereferenced unchecked: a new scope with a profile gives a routine.
    m_scene.Manager().StartCoroutine(std::move(*scope->PrewarmPool(30)));
    // Made mid-frame, the limiter is not ready: nothing is cloned in this frame.
    EXPECT_EQ(Pooled(7, source), 0);
    EXPECT_TRUE(capture.Contains(LogSeverity::Info, "[0] [Coin(Clone)] Prewarmed progress: 0/10"));
    std::vector<int> perFrame;
    for (int i = 0; i < 4; ++i) {
        Step();
        perFrame.push_back(Pooled(7, source));
    }
    // At 10 ms a clone, clones start at 0, 10, 20 and 30 ms of a 33 ms frame.
    EXPECT_EQ(perFrame, (std::vector<int>{4, 8, 10, 10}));
    EXPECT_TRUE(capture.Contains(LogSeverity::Info, "[1] [Coin(Clone)] Prewarmed progress: 4/10"));
    EXPECT_TRUE(capture.Contains(LogSeverity::Info, "[3] [Coin(Clone)] Prewarming Complete: 10"));
    EXPECT_EQ(scope->PrewarmStatus(), PrewarmState::Prewarmed);
    // The end of the routine also closes the budget capture.
    EXPECT_FALSE(FrameTime::Instance()->Enabled());
}

TEST_F(PrewarmTest, AFrameAlreadyOverBudgetCreatesNothing)
{
    SceneObject* source = MakeCostlySource("Coin");
    ObjectPoolScope* scope = m_scene.Manager().PushScope(7, Profile(source, 3));
    m_scene.Manager().StartCoroutine(std::move(*scope->PrewarmPool(30)));
    // A clone now takes 40 ms of a 33 ms frame. The first still starts, because no time is used
    // when the check is made; after it nothing is left for a second.
    m_cloneCost = 40 * MS;
    Step();
    // One clone per frame: the first overruns the budget.
    EXPECT_EQ(Pooled(7, source), 1);
    Step();
    EXPECT_EQ(Pooled(7, source), 2);
}

TEST_F(PrewarmTest, ATargetAbove1000NeverCreatesAndKeepsWaiting)
{
    SceneObject* source = MakeCostlySource("Coin");
    ObjectPoolScope* scope = m_scene.Manager().PushScope(7, Profile(source, 3));
    // In whole milliseconds 1000 / 30 gives 33, but 1000 / 2000 gives 0, so no frame has room for
    // a clone.
    const engine::RoutineHandle handle = m_scene.Manager().StartCoroutine(std::move(*scope->PrewarmPool(2000)));
    for (int i = 0; i < 5; ++i)
        Step();
    EXPECT_EQ(Pooled(7, source), 0);
    EXPECT_EQ(scope->PrewarmStatus(), PrewarmState::Prewarming);
    EXPECT_TRUE(FrameTime::Instance()->Enabled());

    // Stopped part-way, the scope still ends prewarmed and the budget capture closes.
    m_scene.Manager().StopCoroutine(handle);
    // Stopping the routine ends the life of its PrewarmScope, whose destructor sets this status.
    // Prewarmed therefore means that prewarming is over, not that the sets are full.
    EXPECT_EQ(scope->PrewarmStatus(), PrewarmState::Prewarmed);
    EXPECT_FALSE(FrameTime::Instance()->Enabled());
}

TEST_F(PrewarmTest, EntriesWithoutACountOrASourceAreSkippedSilently)
{
    SceneObject* source = MakeCostlySource("Coin");
    auto profile = std::make_shared<ObjectPoolPrewarmerProfile>("Profile");
    // One entry for each reason to skip: a count of 0, no scene object, no component.
    profile->m_sceneObjectPrewarmData.push_back({source, 0});
    profile->m_sceneObjectPrewarmData.push_back({nullptr, 5});
    profile->m_componentPrewarmData.push_back({nullptr, 2});
    ObjectPoolScope* scope = m_scene.Manager().PushScope(7, profile);
    ConsoleCapture capture;
    m_scene.Manager().StartCoroutine(std::move(*scope->PrewarmPool(0)));
    EXPECT_TRUE(capture.Lines().empty());
    // There is no set rather than an empty one, so a skipped entry does not build a template
    // either.
    EXPECT_EQ(scope->GetPooledSet(source), nullptr);
    EXPECT_EQ(scope->PrewarmStatus(), PrewarmState::Prewarmed);
}

TEST_F(PrewarmTest, AScopeIsPrewarmedAtMostOnceAndOnlyWithAProfile)
{
    SceneObject* source = MakeCostlySource("Coin");
    EXPECT_FALSE(m_scene.Manager().PushScope(8)->PrewarmPool(0).has_value());
    ObjectPoolScope* scope = m_scene.Manager().PushScope(7, Profile(source, 2));
    EXPECT_EQ(scope->PrewarmStatus(), PrewarmState::NoPrewarm);
    m_scene.Manager().StartCoroutine(std::move(*scope->PrewarmPool(0)));
    EXPECT_EQ(scope->PrewarmStatus(), PrewarmState::Prewarmed);
    // The status has left NoPrewarm, so a second request gives no routine even though the scope
    // lives on.
    EXPECT_FALSE(scope->PrewarmPool(0).has_value());
}

TEST_F(PrewarmTest, PrewarmingOutsideAPrewarmScopeIsAnError)
{
    SceneObject* source = MakeCostlySource("Coin");
    ObjectPoolScope* scope = m_scene.Manager().PushScope(7);
    ConsoleCapture capture;
    // Calling PrewarmSource directly leaves the status at NoPrewarm, since only PrewarmPool's
    // routine brings a PrewarmScope. The error comes before a set is made.
    m_scene.Manager().StartCoroutine(scope->PrewarmSource(source, 3, 0));
    EXPECT_TRUE(capture.Contains(LogSeverity::Error, "Cannot prewarm outside of prewarm scope!"));
    EXPECT_EQ(scope->GetPooledSet(source), nullptr);
}

TEST_F(PrewarmTest, PoolablesThenComponentsThenSceneObjectsAreWarmed)
{
    Gem* gem = m_scene.MakeSource<Gem>("Gem");
    Gem* plain = m_scene.MakeSource<Gem>("Plain");
    SceneObject* rock = MakeCostlySource("Rock");
    auto profile = std::make_shared<ObjectPoolPrewarmerProfile>("Profile");
    // The lists are filled in the reverse of the expected order, so the result cannot come from
    // the order of insertion.
    profile->m_sceneObjectPrewarmData.push_back({rock, 1});
    profile->m_componentPrewarmData.push_back({plain, 1});
    profile->m_poolablePrewarmData.push_back({gem, 2});
    ObjectPoolScope* scope = m_scene.Manager().PushScope(7, profile);
    ConsoleCapture capture;
    m_scene.Manager().StartCoroutine(std::move(*scope->PrewarmPool(0)));
    std::vector<std::string> starts;
    // Matches the start lines but not those for progress or completion; the two captures join to
    // text such as "Gem(Clone) 2".
    const std::regex start("\\[0\\] \\[(.+)\\] Prewarming\\.\\.\\. Count: (\\d+)$");
    for (const auto& line : capture.Lines()) {
        std::smatch match;
        if (std::regex_search(line.m_message, match, start))
            starts.push_back(match[1].str() + " " + match[2].str());
    }
    EXPECT_EQ(starts, (std::vector<std::string>{"Gem(Clone) 2", "Plain(Clone) 1", "Rock(Clone) 1"}));
    const PooledSet* gems = scope->GetPooledSet(gem);
    ASSERT_NE(gems, nullptr);
    for (const auto& pooled : gems->m_pooled) {
        auto* instance = dynamic_cast<Gem*>(pooled.Get());
        ASSERT_NE(instance, nullptr);
        // DespawnPoolable finds the pool by this identity, so every prewarmed instance has to
        // carry it.
        EXPECT_EQ(instance->SourceInstanceID(), gem->GetInstanceID());
    }
    EXPECT_EQ(dynamic_cast<Gem*>(gems->Template.Get())->SourceInstanceID(), gem->GetInstanceID());
    ASSERT_NE(scope->GetPooledSet(plain), nullptr);
    // This source is a Poolable too, but it was warmed through the component list, which sets no
    // identity, so the default of -1 stays.
    EXPECT_EQ(dynamic_cast<Gem*>(scope->GetPooledSet(plain)->m_pooled.front().Get())->SourceInstanceID(), -1);
    // A prewarmed poolable is what the next spawn hands out.
    engine::Object* last = gems->m_pooled.back().Get();
    EXPECT_EQ(scope->SpawnPoolable(gem, engine::Vector3(), engine::Quaternion::Identity(), true), last);
    EXPECT_EQ(gems->Count(), 1);
}

// Leaves the scene to each test, because the manager's settings must be given while the scene is
// being built. The clock is a member so that it outlives those scenes.
class AutoPrewarmTest : public ::testing::Test
{
protected:
    FakeClock m_clock;
    std::shared_ptr<ObjectPoolPrewarmerProfile> m_profile = std::make_shared<ObjectPoolPrewarmerProfile>("Generic");
};

TEST_F(AutoPrewarmTest, TheManagerPrewarmsTheGenericScopeWhenItIsCreated)
{
    std::optional<PoolScene> scene;
    scene.emplace([this](ObjectPoolManager& manager) {
        manager.SetGenericScopePrewarmerProfile(m_profile);
        manager.SetAutoPrewarm(true);
        manager.SetTargetPrewarmRateLimitFPS(0);
    });
    ObjectPoolScope* generic = scene->Manager().GetPoolScope(ObjectPoolScope::GenericScopeID);
    ASSERT_NE(generic, nullptr);
    EXPECT_EQ(generic->PrewarmerProfile(), m_profile);
    // Binding writes the scope's id into the profile; GenericScopeID is -1.
    EXPECT_EQ(m_profile->ActiveScopeID, -1);
    // With nothing listed, the routine ran to its end at once.
    EXPECT_EQ(generic->PrewarmStatus(), PrewarmState::Prewarmed);
    EXPECT_FALSE(scene->Manager().Enabled());
}

TEST_F(AutoPrewarmTest, OnlyTheFirstHandlersProfileOfAScopeIsPrewarmed)
{
    PoolScene scene;
    SceneObject* source = scene.MakeSource("Coin");
    SceneObject* other = scene.MakeSource("Other");
    auto first = std::make_shared<ObjectPoolPrewarmerProfile>("First");
    first->m_sceneObjectPrewarmData.push_back({source, 3});
    auto second = std::make_shared<ObjectPoolPrewarmerProfile>("Second");
    second->m_sceneObjectPrewarmData.push_back({other, 3});
    ConsoleCapture capture;
    // The order matters: the first handler creates the scope with its profile, and the second only
    // raises the push count to 2.
    for (const auto& profile : {first, second})
        scene.AddHandler(profile->Name(), [profile](ObjectPoolScopeHandler& handler) {
            handler.SetScopeID(4);
            handler.SetProfile(profile);
            handler.SetAutoPrewarm(true);
        });
    ObjectPoolScope* scope = scene.Manager().GetPoolScope(4);
    ASSERT_NE(scope, nullptr);
    EXPECT_EQ(scope->ScopeCounter(), 2);
    ASSERT_NE(scope->GetPooledSet(source), nullptr);
    EXPECT_EQ(scope->GetPooledSet(source)->Count(), 3);
    // The handlers keep the default target of 0, so the first prewarm is complete before the
    // second handler asks, and that one gets no routine.
    EXPECT_EQ(scope->GetPooledSet(other), nullptr);
    EXPECT_TRUE(capture.Contains(LogSeverity::Warning, "Another prewarmer profile (First) is already assigned for scope '4'"));
}

}  // namespace
