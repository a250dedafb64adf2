/*
 * Drives the interception handler through whole plays, frame by frame, and raises the static game
 * events by hand where the passer, an opponent or the tutorial would cause them. The fixture ties
 * the handler to a rig, and the tests read back its state and timer, the logged play events and
 * the recorded effects and popups. The frame counts rest on steps of about 1/60 s, a 0.5 s intro,
 * a 2 s window and a 1.3 s delay after the result, so changing one of these values means
 * recounting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "powerplay/athletes/AthleteHoldingBallComponent.h"
#include "powerplay/handlers/OpportunityHandlerIntercept.h"
#include "powerplay/testing/DefensivePlayRig.h"

namespace {

using State = OpportunityHandlerBase::EOpportunityState;
using Quality = OpportunityDefines::EOpportunitySuccessQuality;
using engine::Vector3;

class OpportunityHandlerInterceptTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The scene gets the address of a fixture member, so the handler must stay where it is for
        // the whole test.
        m_rig.m_rig.m_scene->m_handler = &m_handler;
        m_rig.m_rig.Ball().ResetBallState({0.0f, 1.5f, 3.0f}, 0.0f);
        // The passer carries the ball until it lets go.
        m_holding = m_rig.m_attacker->AddComponent<AthleteHoldingBallComponent>();
    }

    /// Activated, the pass released and the intro run: the window is open.
    void OpenWindow()
    {
        m_handler.Activate("intercept", false);
        // A failed ASSERT leaves only this helper. The calling test carries on with the failure
        // recorded.
        ASSERT_TRUE(m_rig.RunUntil(m_handler, State::OpportunityStatePreInput));
        // The passer still has its holding component, so the handler waits in the pre-input state
        // until this event.
        AthleteHoldingBallComponent::BallReleased.Raise();
        ASSERT_TRUE(m_rig.RunUntil(m_handler, State::OpportunityStateInputWindow));
    }

    // Members are destroyed in reverse order, so the handler goes, and unsubscribes, while the rig
    // still exists.
    defensive_testing::DefensivePlayRig m_rig;
    OpportunityHandlerIntercept m_handler;
    defensive_testing::PlayEventLog m_events;
    // Kept so that a test can destroy it and leave the passer without the ball.
    AthleteHoldingBallComponent* m_holding = nullptr;
};

TEST_F(OpportunityHandlerInterceptTest, ThePassersReleaseStartsTheIntroAndAReleaseInTheWindowRestartsItsTimer)
{
    m_handler.Activate("intercept", false);
    EXPECT_EQ(m_rig.m_rig.m_cameras->GetActiveCamera(), CameraManager::EActiveCamera::ActiveCameraEditorControlled);
    EXPECT_NEAR(m_rig.m_attacker->GetTransform()->Forward().z, -1.0f, 1e-5f) << "the passer turns half a turn";
    ASSERT_TRUE(m_rig.RunUntil(m_handler, State::OpportunityStatePreInput));
    EXPECT_EQ(m_events.m_started, 1);
    // Two seconds, four times the intro: a timer running by mistake would have expired by now.
    m_rig.m_rig.Frames(120);
    EXPECT_EQ(m_handler.GetOpportunityState(), State::OpportunityStatePreInput) << "waits for the pass";

    AthleteHoldingBallComponent::BallReleased.Raise();
    EXPECT_FLOAT_EQ(m_handler.GetOpportunityStateTimer(), 0.5f);
    EXPECT_EQ(m_rig.m_rig.m_effects->m_calls.back(), "AddTrail 1") << "the opposition's trail";
    // 0.5 s is 30 frames; the extra one absorbs rounding in the summed frame times.
    m_rig.m_rig.Frames(31);
    ASSERT_EQ(m_handler.GetOpportunityState(), State::OpportunityStateInputWindow);
    EXPECT_TRUE(m_rig.m_rig.m_scene->m_inputEnabled);

    // Uses up one of the window's two seconds, so the release below shortens the remaining second
    // to 0.5 s.
    m_rig.m_rig.Frames(60);
    AthleteHoldingBallComponent::BallReleased.Raise();
    EXPECT_FLOAT_EQ(m_handler.GetOpportunityStateTimer(), 0.5f) << "restarted at the intro length";
    // 29 frames leave about 0.02 s on the timer, so nothing has failed yet; the next two carry it
    // past zero.
    m_rig.m_rig.Frames(29);
    EXPECT_TRUE(m_events.m_failures.empty());
    m_rig.m_rig.Frames(2);
    EXPECT_EQ(m_events.m_expired, 1);
    EXPECT_EQ(m_events.m_failures, std::vector<int>{-1});
    EXPECT_EQ(m_rig.m_rig.m_scene->m_failureKeys, std::vector<std::string>{"[ID_HUD_OPPORTUNITY_FAILURE_TOO_LATE_00]"});
    EXPECT_EQ(m_handler.GetOpportunityState(), State::OpportunityStateResolved);
    EXPECT_FALSE(m_rig.m_rig.m_scene->m_inputEnabled);
    // 1.3 s is 78 frames, and one more allows for rounding.
    m_rig.m_rig.Frames(79);
    EXPECT_EQ(m_events.m_ended, 1) << "1.3 s after the failure";
}

TEST_F(OpportunityHandlerInterceptTest, APassGoneBeforeThePreInputStateStillOpensTheWindow)
{
    // The order matters: the second round destroys the holding component and nothing puts it back,
    // so the round that needs it runs first.
    for (const bool releasedInTransition : {true, false}) {
        SCOPED_TRACE(releasedInTransition);
        if (releasedInTransition) {
            // The pass starts with the play's setup and leaves during a blend-in.
            m_handler.Activate("intercept", true);
            // About 0.17 s, well inside the 1.5 s transition, so the release comes before the
            // pre-input state.
            m_rig.m_rig.Frames(10);
            AthleteHoldingBallComponent::BallReleased.Raise();
        } else {
            // A passer without the ball never releases it.
            m_holding->Destroy();
            // Activate clears the release flag left by the first round, so here only the missing
            // ball can start the intro.
            m_handler.Activate("intercept", false);
        }
        ASSERT_TRUE(m_rig.RunUntil(m_handler, State::OpportunityStatePreInput));
        EXPECT_FLOAT_EQ(m_handler.GetOpportunityStateTimer(), 0.5f) << "the intro starts at once";
        EXPECT_TRUE(m_rig.RunUntil(m_handler, State::OpportunityStateInputWindow));
        // Ends the round and drops its listeners before the handler is activated again.
        m_handler.Deactivate();
    }
}

TEST_F(OpportunityHandlerInterceptTest, ASwipeThatMissesTheBallFailsWithTheMissParameterAndThePlaysPopup)
{
    OpenWindow();
    // 0.3 above the ball is too far to count as a hit; the tests below hit it with 0.01 and 0.02.
    m_rig.SwipeAboveBall(0.3f);
    EXPECT_EQ(m_events.m_failures, std::vector<int>{2});
    // Stops the test here if the list is empty, since indexing it below would be undefined
    // behaviour.
    ASSERT_EQ(m_rig.m_rig.m_scene->m_failureKeys.size(), 1u);
    EXPECT_TRUE(m_rig.m_rig.m_scene->m_failureKeys[0].starts_with("[ID_intercept_FAILURE_")) << m_rig.m_rig.m_scene->m_failureKeys[0];
    EXPECT_TRUE(m_events.m_successes.empty());
}

TEST_F(OpportunityHandlerInterceptTest, TheTutorialsUntimedWindowStaysOpenUntilASwipeOrItsReEnabledTimer)
{
    // Must exist before the window opens: the handler looks for a tutorial at the moment it enters
    // that state.
    engine::SceneObject::Create("NUFMatchScene")->AddComponent<defensive_testing::FakeInterceptStep>();
    OpenWindow();
    EXPECT_FLOAT_EQ(m_handler.GetOpportunityStateTimer(), -1.0f);
    // Ten seconds, five times the normal window, without a timeout.
    m_rig.m_rig.Frames(600);
    EXPECT_EQ(m_handler.GetOpportunityState(), State::OpportunityStateInputWindow);

    OpportunityTutorialEvents::InterceptInputReEnabled.Raise();
    EXPECT_FLOAT_EQ(m_handler.GetOpportunityStateTimer(), 2.0f);
    m_rig.SwipeAboveBall(0.01f);
    EXPECT_EQ(m_events.m_successes, std::vector<Quality>{Quality::SuccessGreat});
    EXPECT_GT(m_rig.m_rig.Ball().GetVelocity().x, 5.0f) << "knocked along the swipe";
    EXPECT_EQ(m_rig.m_rig.m_effects->m_calls.back(), "AddTrail 0") << "the player's trail";
    // No frame has run since the swipe, so the full delay is still on the timer.
    EXPECT_FLOAT_EQ(m_handler.GetOpportunityStateTimer(), 1.3f);
}

TEST_F(OpportunityHandlerInterceptTest, ADeflectionCaughtByAnotherOpponentFailsTheResolvedPlayASecondLater)
{
    court_testing::FakeAthlete* opponent = m_rig.AddOpponent("Opponent", {3.0f, 0.0f, 3.0f});
    OpenWindow();
    m_rig.SwipeAboveBall(0.02f);
    ASSERT_EQ(m_events.m_successes.size(), 1u);

    // The passer comes first, to show that its touch leaves the success standing; only the other
    // opponent's catch below overturns it.
    BallPhysicsComponent::BallHitAthlete.Raise(m_rig.m_attacker, {0.0f, 1.2f, 4.0f}, true);
    EXPECT_TRUE(m_events.m_caughtBy.empty()) << "the passer's touch is ignored";
    BallPhysicsComponent::BallHitAthlete.Raise(opponent->GetSceneObject(), {3.0f, 1.2f, 3.0f}, false);
    EXPECT_EQ(m_events.m_caughtBy, std::vector<std::string>{"Opponent"});
    EXPECT_EQ(m_rig.m_rig.m_takers, std::vector<std::string>{"Opponent"});
    EXPECT_FLOAT_EQ(m_rig.m_rig.m_blendTimes[0], 0.0f);
    EXPECT_FALSE(m_handler.GetOpportunitySuccessful());
    // Longer than the second the failure takes to arrive, so the play is still in its resolved
    // state then and has not finished.
    EXPECT_FLOAT_EQ(m_handler.GetOpportunityStateTimer(), 2.0f);

    // 58 frames fall just short of one second and three more go just past it, which pins the
    // failure to that moment.
    m_rig.m_rig.Frames(58);
    EXPECT_TRUE(m_events.m_failures.empty());
    m_rig.m_rig.Frames(3);
    EXPECT_EQ(m_events.m_failures, std::vector<int>{-1});
    EXPECT_EQ(m_events.m_successes.size(), 1u) << "both events for one play";
    ASSERT_EQ(m_rig.m_rig.m_scene->m_failureKeys.size(), 1u);
    EXPECT_TRUE(m_rig.m_rig.m_scene->m_failureKeys[0].starts_with("[ID_intercept_FAILURE_"));
    EXPECT_EQ(m_handler.GetOpportunityState(), State::OpportunityStateResolved);
}

TEST_F(OpportunityHandlerInterceptTest, BlendingInWaitsInTheTransitionAndDeactivationRemovesEveryListener)
{
    // Compared with its own starting count and not with zero, so listeners that were there before
    // activation do not matter.
    const std::size_t catches = BallPhysicsComponent::BallHitAthlete.Count();
    m_handler.Activate("intercept", true);
    EXPECT_EQ(m_handler.GetOpportunityState(), State::OpportunityStateTransition);
    EXPECT_FLOAT_EQ(m_handler.GetOpportunityStateTimer(), 1.5f);
    // Leaves in the middle of the transition. The events are static, so a callback left behind
    // would reach into later tests.
    m_handler.Deactivate();
    EXPECT_EQ(BallPhysicsComponent::BallHitAthlete.Count(), catches);
    EXPECT_EQ(GameInputManager::SwipeInput.Count(), 0u);
    EXPECT_EQ(AthleteHoldingBallComponent::BallReleased.Count(), 0u);
    EXPECT_EQ(OpportunityTutorialEvents::InterceptInputReEnabled.Count(), 0u);
}

}  // namespace
