/*
 * Drives a two-part athlete from MakeAthlete through whole engine steps and checks what its
 * animation driver then reports. Tests of play, queue, loop and stop work by elapsed time: they
 * start a state, step past its end and look at the current id, flags and queue length. Others read
 * the animators themselves, since the driver has to keep every player in step. The last two need
 * no engine and check the length table and the name check on their own.
 */
#include "powerplay/athletes/AthleteAnimationComponent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/testing/ConsoleCapture.h"
#include "powerplay/athletes/AnimationInfo.h"
#include "powerplay/testing/AthleteTestRig.h"

namespace {

using athlete_testing::MakeAthlete;

// Members are built in the order declared, so the engine and the console capture exist before
// MakeAthlete creates the athlete and after it is last used.
class AthleteAnimationTest : public ::testing::Test
{
protected:
    // At the default step 20 frames make one second; the frame counts in the tests are the clip
    // lengths divided by 0.05 plus a few frames to spare.
    void Frames(int count, float delta = 0.05f)
    {
        for (int i = 0; i < count; ++i)
            m_engine.Step(delta);
    }
    // A missing player throws from at() and fails the test instead of reading past the vector.
    engine::Animator* Player(int index) const { return m_anim->m_animationPlayers.at(static_cast<std::size_t>(index)).Get(); }
    engine::AnimatorStateInfo State() const { return Player(0)->GetCurrentAnimatorStateInfo(0); }

    engine::Engine m_engine;
    engine::testing::ConsoleCapture m_console;
    AthleteAnimationComponent* m_anim = MakeAthlete("Athlete");
};

// The second call passes the athlete's own object, which already has a player in the list, so a
// repeated collection would show up as a count above 2.
TEST_F(AthleteAnimationTest, InitialiseCollectsEveryPartOnceAndEquipsThemWithReceivers)
{
    ASSERT_EQ(m_anim->m_animationPlayers.size(), 2u);
    engine::SceneObject* head = m_anim->GetTransform()->Find("Head")->GetSceneObject();
    EXPECT_NE(head->GetComponent<AnimationEventComponent>(), nullptr);
    EXPECT_FALSE(head->GetComponent<AnimationEventComponent>()->m_animComp) << "a part equipped later only takes its markers";
    m_anim->Initialise(nullptr, {m_anim->GetSceneObject()});
    EXPECT_EQ(m_anim->m_animationPlayers.size(), 2u) << "later calls only replace the head node";
}

// Run lasts 0.5 s, and 1 + 14 frames make 0.75 s, so the end has been passed by the last two
// checks.
TEST_F(AthleteAnimationTest, FinishedBeforeAnythingIsPlayedAndNotOnceItPlays)
{
    EXPECT_TRUE(m_anim->IsAnimationFinished());
    EXPECT_EQ(m_anim->CurrentAnimationId(), "EntryState");
    m_anim->PlayAnimation("Run", AnimationFlag::AnimationNormal, false, 0.2f);
    EXPECT_FALSE(m_anim->IsAnimationFinished());
    Frames(1);
    EXPECT_TRUE(Player(1)->IsInTransition(0)) << "every player cross-fades, not only the first";
    Frames(14);
    EXPECT_TRUE(m_anim->IsAnimationFinished()) << "the run ended and nothing follows";
    EXPECT_FALSE(m_anim->IsPlayingAnimation());
}

// An animator's normalised time keeps growing past 1 until the state is replayed, so a drop
// between two frames marks a restart. Seventy frames make 3.5 s, which passes the ends at 1, 2 and
// 3 s.
TEST_F(AthleteAnimationTest, ALoopWithNothingQueuedRestartsAtItsEnd)
{
    m_anim->ForcePlay("Idle", AnimationFlag::AnimationLoop, false);
    int restarts = 0;
    float previous = State().m_normalizedTime;
    for (int frame = 0; frame < 70; ++frame) {
        Frames(1);
        const float now = State().m_normalizedTime;
        restarts += now < previous ? 1 : 0;
        previous = now;
        // The replay comes from the late step, after the animators have advanced, so the time may
        // run a little beyond 1 before it drops.
        EXPECT_LT(now, 1.3f) << "frame " << frame;
    }
    EXPECT_EQ(restarts, 3) << "3.5 s of a 1 s loop";
    EXPECT_TRUE(m_anim->IsPlayingAnimation());
    EXPECT_EQ(m_anim->GetCurrentAnimData().Flags, AnimationFlag::AnimationLoop);
}

// After 14 frames (0.7 s) the 0.5 s Run is over and Idle has taken its place. Thirty more (1.5 s)
// outlast what remains of the 1 s Idle, which would still be playing if the queued loop flag had
// been kept.
TEST_F(AthleteAnimationTest, AQueuedLoopPlaysOnceWithTheNormalFlag)
{
    m_anim->ForcePlay("Run", AnimationFlag::AnimationNormal, false);
    m_anim->QueueAnimation("Idle", AnimationFlag::AnimationLoop);
    Frames(14);
    EXPECT_EQ(m_anim->GetCurrentAnimData().Animation, "Idle");
    EXPECT_EQ(m_anim->GetCurrentAnimData().Flags, AnimationFlag::AnimationNormal);
    EXPECT_EQ(m_anim->GetQueueLength(), 0u);
    Frames(30);
    EXPECT_FALSE(m_anim->IsPlayingAnimation()) << "played once, then nothing";
    EXPECT_TRUE(m_anim->IsAnimationFinished());
}

// The first 22 frames (1.1 s) end the first pass, and the waiting Catch makes the loop replay with
// the normal flag. The next 22 (2.2 s in all) end that replay, and only then does Catch start.
TEST_F(AthleteAnimationTest, ALoopWithASuccessorPlaysOnceMoreThenHandsOver)
{
    m_anim->ForcePlay("Idle", AnimationFlag::AnimationLoop, false);
    m_anim->QueueAnimation("Catch", AnimationFlag::AnimationNormal);
    Frames(22);
    EXPECT_EQ(m_anim->GetCurrentAnimData().Animation, "Idle");
    EXPECT_EQ(m_anim->GetCurrentAnimData().Flags, AnimationFlag::AnimationNormal);
    Frames(22);
    EXPECT_EQ(m_anim->GetCurrentAnimData().Animation, "Catch");
}

// Queueing by itself starts nothing; the driver's late step takes the entry up, hence the one
// frame before the checks.
TEST_F(AthleteAnimationTest, AQueueWaitingWhileNothingPlaysStartsNextFrame)
{
    m_anim->QueueAnimation("Catch", AnimationFlag::AnimationNormal);
    Frames(1);
    EXPECT_TRUE(m_anim->IsPlayingAnimation());
    EXPECT_EQ(m_anim->CurrentAnimationId(), "Catch");
}

// Four frames bring Run to 0.2 s, so a normalised time of 0 afterwards proves the jump back, and
// the ten further frames prove that it holds.
TEST_F(AthleteAnimationTest, StopFreezesTheFirstFrameAndDropsTheQueue)
{
    m_anim->ForcePlay("Run", AnimationFlag::AnimationNormal, false);
    m_anim->QueueAnimation("Catch", AnimationFlag::AnimationNormal);
    Frames(4);
    m_anim->StopAnimation();
    EXPECT_EQ(m_anim->GetQueueLength(), 0u);
    EXPECT_TRUE(m_anim->GetCurrentAnimData().Animation.empty());
    Frames(10);
    for (int player = 0; player < 2; ++player) {
        const auto info = Player(player)->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(info.IsName("Run"));
        EXPECT_FLOAT_EQ(info.m_normalizedTime, 0.0f);
        EXPECT_FLOAT_EQ(Player(player)->Speed(), 0.0f);
    }
    EXPECT_FALSE(m_anim->IsPlayingAnimation());
    // Stopped is not finished: code that waits for IsAnimationFinished gets no answer from a
    // stopped athlete until something else is played.
    EXPECT_FALSE(m_anim->IsAnimationFinished());
}

// Pausing sets the players to 0 without recording that as the speed to restore, so 0.5 comes back.
TEST_F(AthleteAnimationTest, PauseStopsEveryPlayerAndResumeRestoresTheLastSetSpeed)
{
    m_anim->PlayAnimation("Idle", AnimationFlag::AnimationLoop, false, 0.2f);
    m_anim->SetSpeed(0.5f);
    m_anim->PauseAnimation();
    EXPECT_FLOAT_EQ(Player(0)->Speed(), 0.0f);
    EXPECT_FLOAT_EQ(Player(1)->Speed(), 0.0f);
    m_anim->ResumeAnimation();
    EXPECT_FLOAT_EQ(Player(0)->Speed(), 0.5f);
    EXPECT_FLOAT_EQ(Player(1)->Speed(), 0.5f);
    m_anim->SetTime("Run", 0.1f, AnimationFlag::AnimationNormal);
    m_anim->PauseAnimation();
    m_anim->ResumeAnimation();
    EXPECT_FLOAT_EQ(Player(0)->Speed(), 1.0f) << "a set time resets the speed to restore";
}

// For the 0.5 s Run, 0.25 s is a normalised time of 0.5. That jump can be read at once, while the
// percentage jump is read after a zero-length update, which applies it without moving time on.
TEST_F(AthleteAnimationTest, SetTimesJumpToTheirNormalisedTime)
{
    m_anim->ForceSetTime("Run", 0.25f, AnimationFlag::AnimationNormal);
    EXPECT_NEAR(State().m_normalizedTime, 0.5f, 1e-5f);
    EXPECT_EQ(m_anim->CurrentAnimationId(), "EntryState") << "a set time keeps the current id";
    m_anim->SetTimePercentage("Catch", 0.75f, AnimationFlag::AnimationNormal);
    Player(1)->Update(0.0f);
    EXPECT_NEAR(Player(1)->GetCurrentAnimatorStateInfo(0).m_normalizedTime, 0.75f, 1e-5f);
}

// With an empty length table a length reads as 0, and dividing 0.3 s by it would give infinity.
// The first round puts a random start on top of the set time, the second checks the set time
// alone.
TEST_F(AthleteAnimationTest, AStateWithoutALengthStartsAtItsBeginning)
{
    m_anim->m_animationInfo->m_animationInfo = StringFloatDictionary{};
    for (const bool random : {true, false}) {
        m_anim->ForceSetTime("Run", 0.3f, AnimationFlag::AnimationNormal);
        if (random)
            m_anim->PlayRamdomTime("Run", AnimationFlag::AnimationNormal);
        Player(0)->Update(0.0f);
        EXPECT_FLOAT_EQ(State().m_normalizedTime, 0.0f) << (random ? "random start" : "set time");
        EXPECT_TRUE(std::isfinite(State().m_normalizedTime));
    }
}

TEST_F(AthleteAnimationTest, AMarkerReachesEveryListenerWithItsOwnDriver)
{
    AthleteAnimationComponent* other = MakeAthlete("Other");
    std::vector<std::pair<engine::Behaviour*, int>> heard;
    // Only the address of this variable matters: it is the key under which the listener is added
    // and removed.
    const int owner = 0;
    AthleteAnimationComponent::AnimationEventFired.Add([&](engine::Behaviour* anim, int type) { heard.emplace_back(anim, type); },
                                                       &owner);
    other->ForcePlay("Idle", AnimationFlag::AnimationLoop, false);
    Frames(12);
    // The event is static and outlives the test, while the listener refers to the local vector, so
    // it has to be removed before the test returns.
    AthleteAnimationComponent::AnimationEventFired.RemoveOwner(&owner);
    ASSERT_EQ(heard.size(), 2u) << "one relay per athlete: the heads' markers are not forwarded";
    EXPECT_NE(heard[0].first, heard[1].first);
    for (const auto& [anim, type] : heard) {
        EXPECT_TRUE(anim == m_anim || anim == other);
        EXPECT_EQ(type, static_cast<int>(AnimationEventType::LeftFootstep));
    }
}

// The two nodes are 2.5 apart, beyond HEADLESS_DISTANCE. The empty part list does no harm, as a
// repeated Initialise takes only the head node.
TEST_F(AthleteAnimationTest, AHeadFarFromTheBodyIsLogged)
{
    engine::SceneObject* body = engine::SceneObject::Create("BodyHead");
    engine::SceneObject* head = engine::SceneObject::Create("ChosenHead");
    head->GetTransform()->SetPosition(engine::Vector3(0.0f, 2.5f, 0.0f));
    m_anim->m_bodyHeadLocator = engine::Ref<engine::Transform>(body->GetTransform());
    m_anim->Initialise(head->GetTransform(), {});
    Frames(1);
    EXPECT_TRUE(m_console.Contains("HeadLess player Detected :Athlete dist: 2.5"));
}

// One bad entry costs only itself: it is logged and then reads as 0, just like a name that was
// never there. Text that is no JSON object gives no table at all.
TEST(AnimationInfoTest, ReadsLengthsAndLeavesOutBadOnes)
{
    engine::testing::ConsoleCapture console;
    auto info = AnimationInfo::FromJson(R"({"Idle": 1.5, "Run": "fast", "Catch": 2})", "lengths");
    ASSERT_TRUE(info);
    EXPECT_FLOAT_EQ(info->GetAnimationlength("Idle"), 1.5f);
    EXPECT_FLOAT_EQ(info->GetAnimationlength("Catch"), 2.0f);
    EXPECT_FLOAT_EQ(info->GetAnimationlength("Run"), 0.0f);
    EXPECT_FLOAT_EQ(info->GetAnimationlength("Missing"), 0.0f);
    EXPECT_TRUE(console.Contains("\"Run\""));
    EXPECT_FALSE(AnimationInfo::FromJson("[1, 2]", "list"));
    EXPECT_FALSE(AnimationInfo::FromJson("{not json", "broken"));
}

TEST(AnimationValidateTest, OnlyTheCatchAndAskingStatesAreValid)
{
    EXPECT_TRUE(AthleteAnimationComponent::ValidateAnimation("receiver_calling01Source"));
    EXPECT_TRUE(AthleteAnimationComponent::ValidateAnimation("def_idle_rtballask03Source"));
    EXPECT_FALSE(AthleteAnimationComponent::ValidateAnimation("Idle"));
}

}  // namespace
