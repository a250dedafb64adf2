/*
 * Plays whole steals against a rig with a fake scene, court and audio. Each test opens the input
 * window, then swipes, raises ball hits or lets frames pass, and reads the result from the event
 * log, the scene's records and the state timer. Together they cover a clean steal, catches after
 * the steal, and a window that runs out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/audio/AudioConstants.h"
#include "powerplay/athletes/AthleteLinks.h"
#include "powerplay/athletes/OppositionAttackerComponent.h"
#include "powerplay/handlers/OpportunityHandlerSteal.h"
#include "powerplay/testing/DefensivePlayRig.h"

namespace {

using State = OpportunityHandlerBase::EOpportunityState;
using Quality = OpportunityDefines::EOpportunitySuccessQuality;
using engine::Vector3;

// The rig is declared before the handler and so is destroyed after it, which keeps the scene and
// court alive while the handler unsubscribes.
class OpportunityHandlerStealTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_rig.m_rig.m_scene->m_handler = &m_handler;
        // The ball starts one unit above the spot where the attacker stands.
        m_rig.m_rig.Ball().ResetBallState({0.0f, 1.0f, 4.0f}, 0.0f);
        m_attacker = AthleteBehaviours::AddOppositionAttacker(*m_rig.m_attacker, AthleteComponentBase::EAthletePreThrowMovement::PrethrowMovementStatic,
                                                              1.0f, {0.0f, 0.0f, 4.0f}, 0.0f, 0.0f);
        // The fake component counts into m_releases, which is how a test sees that the attacker
        // let go.
        m_rig.m_attacker->AddComponent<defensive_testing::FakeBallHolding>()->m_releases = &m_releases;
    }

    // A failed ASSERT leaves only this helper, not the test that called it.
    void OpenWindow()
    {
        m_handler.Activate("steal", false);
        ASSERT_TRUE(m_rig.RunUntil(m_handler, State::OpportunityStateInputWindow));
    }

    /// Whether a sound of that path was started and is still running.
    bool Running(std::string_view path) const
    {
        // The same path may have been started several times, so one instance still running is
        // enough.
        for (const auto& instance : m_rig.m_rig.m_court.m_audio->Instances())
            if (instance.m_path == path && instance.m_started && !instance.m_stopped)
                return true;
        return false;
    }

    defensive_testing::DefensivePlayRig m_rig;
    OpportunityHandlerSteal m_handler;
    defensive_testing::PlayEventLog m_events;
    OppositionAttackerComponent* m_attacker = nullptr;
    int m_releases = 0;
};

TEST_F(OpportunityHandlerStealTest, ACloseSwipeIsAGreatStealThatStripsTheAttackerAndKnocksTheBallAway)
{
    OpenWindow();
    EXPECT_TRUE(Running(AudioConstants::SFX_GAME_CROWD_DEFENCE)) << "the defence chant";
    EXPECT_EQ(m_rig.m_rig.m_cameras->GetActiveCamera(), CameraManager::EActiveCamera::ActiveCameraEditorControlled);
    m_rig.SwipeAboveBall(0.05f);
    EXPECT_EQ(m_events.m_successes, std::vector<Quality>{Quality::SuccessGreat});
    EXPECT_EQ(m_releases, 1) << "the attacker let the ball go first";
    EXPECT_EQ(m_attacker->GetAthleteState(), AthleteComponentBase::EAthleteState::AthleteStatePostthrowEmotingNegative);
    EXPECT_GT(m_rig.m_rig.Ball().GetVelocity().x, 5.0f) << "then the deflection threw it";
    EXPECT_EQ(m_rig.m_rig.m_court.Sounds(AudioConstants::SFX_GAME_BALL_BOUNCE), 1);
    EXPECT_FALSE(Running(AudioConstants::SFX_GAME_CROWD_DEFENCE));
    // No frame runs after the swipe, so the timer still holds the full success delay.
    EXPECT_FLOAT_EQ(m_handler.GetOpportunityStateTimer(), 1.3f);
}

TEST_F(OpportunityHandlerStealTest, WhoeverTakesTheStolenBallTheStealStaysASuccess)
{
    OpenWindow();
    m_rig.SwipeAboveBall(0.1f);
    // The robbed attacker touches the ball first; the log below names only "Opponent", so this
    // touch does not count as a catch.
    BallPhysicsComponent::BallHitAthlete.Raise(m_rig.m_attacker, {0.0f, 1.0f, 4.0f}, true);
    court_testing::FakeAthlete* opponent = m_rig.AddOpponent("Opponent", {3.0f, 0.0f, 4.0f});
    BallPhysicsComponent::BallHitAthlete.Raise(opponent->GetSceneObject(), {3.0f, 1.0f, 4.0f}, true);
    EXPECT_EQ(m_events.m_caughtBy, std::vector<std::string>{"Opponent"});
    // The opponent's catch has replaced the 1.3 s success delay with 2 s.
    EXPECT_FLOAT_EQ(m_handler.GetOpportunityStateTimer(), 2.0f);
    m_rig.m_rig.Frames(90);
    EXPECT_TRUE(m_events.m_failures.empty()) << "a resolved steal does not fail";
    EXPECT_TRUE(m_rig.m_rig.m_scene->m_failureKeys.empty());
    EXPECT_EQ(m_events.m_successes.size(), 1u);

    // A team-mate's catch shows the pass popup where it stands.
    OpenWindow();
    m_rig.SwipeAboveBall(0.1f);
    court_testing::FakeAthlete* mate = m_rig.m_rig.AddTeamMate("Mate", {-3.0f, 0.0f, 4.0f}, false);
    BallPhysicsComponent::BallHitAthlete.Raise(mate->GetSceneObject(), {-3.0f, 1.0f, 4.0f}, false);
    EXPECT_TRUE(m_handler.GetFriendlyCaughtBall());
    EXPECT_TRUE(m_handler.GetOpportunitySuccessful());
    // The count spans both plays, so it also shows that the opponent's catch earlier brought up no
    // popup.
    ASSERT_EQ(m_rig.m_rig.m_scene->m_feedback.size(), 1u);
    EXPECT_EQ(m_rig.m_rig.m_scene->m_feedback[0].m_anim, "popup_pass");
    // Height 0 is the team-mate's own position; the ball was caught at height 1.
    EXPECT_EQ(m_rig.m_rig.m_scene->m_feedback[0].m_position, (Vector3{-3.0f, 0.0f, 4.0f}));
}

TEST_F(OpportunityHandlerStealTest, NoSwipeInTimeFailsTooLateAndLeavesTheResolvedStateAfterOnePointTwoSeconds)
{
    OpenWindow();
    m_rig.m_rig.Frames(121);
    EXPECT_EQ(m_events.m_failures, std::vector<int>{-1});
    EXPECT_EQ(m_rig.m_rig.m_scene->m_failureKeys, std::vector<std::string>{"[ID_HUD_OPPORTUNITY_FAILURE_TOO_LATE_00]"});
    EXPECT_EQ(m_releases, 0);
    // The tolerance allows for one frame of about 0.017 s having already been taken off.
    EXPECT_NEAR(m_handler.GetOpportunityStateTimer(), 1.2f, 0.02f);
    // At 60 frames a second 1.2 s is 72 frames, and one more carries the play past its end.
    m_rig.m_rig.Frames(73);
    EXPECT_EQ(m_events.m_ended, 1);
}

}  // namespace
