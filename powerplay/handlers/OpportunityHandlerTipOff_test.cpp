/*
 * Tests three handlers on a shared rig: the tip-off, the sideline restart and the transition
 * event. The tip-off tests check who jumps, how the ball is tossed and how the distance of a swipe
 * is graded. The sideline tests cover the wait for a release and the case where nobody holds the
 * ball. The last test checks that a transition event stays put for as long as frames run. Events
 * are raised directly and frames are stepped by hand, so the outcome can be read right after the
 * step that caused it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "app/audio/AudioConstants.h"
#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "powerplay/athletes/AthleteHoldingBallComponent.h"
#include "powerplay/athletes/OppositionTipoffComponent.h"
#include "powerplay/court/CameraManager.h"
#include "powerplay/handlers/OpportunityHandlerSidelineRestart.h"
#include "powerplay/handlers/OpportunityHandlerTipOff.h"
#include "powerplay/handlers/OpportunityHandlerTransitionEvent.h"
#include "powerplay/testing/CutsceneTestRig.h"

namespace {

using State = OpportunityHandlerBase::EOpportunityState;
using Quality = OpportunityDefines::EOpportunitySuccessQuality;
using Position = PositionData::EAthletePosition;
using engine::SceneObject;
using engine::Vector3;

// The handler is declared after the rig and the event log, so it is destroyed first, while both
// still exist.
class TipOffTest : public ::testing::Test
{
protected:
    TipOffTest()
    {
        cutscene_testing::AddPlay(m_rig, "tip_off", OpportunityDefines::EBaseType::BaseTypeTipOff, false);
        m_rig.m_scene->m_handler = &m_handler;
    }

    // Replaces the opponents with one athlete per height. Card ids count up from 60, so the
    // athlete at index 1 has id 61.
    void SetOpponents(const std::vector<float>& heights)
    {
        auto& team = m_rig.m_court.m_factory->m_teams[1];
        team.clear();
        for (std::size_t i = 0; i < heights.size(); ++i)
            team.emplace_back(cutscene_testing::Athlete("O" + std::to_string(i),
                                                        cutscene_testing::Card(60 + static_cast<int>(i), Position::AthletePositionCenter, heights[i])));
        // This is the first opponent whatever the heights are, so a test has to read the chosen
        // jumper from the recorded call, not from the object returned.
        m_rig.m_court.m_factory->m_cutscene = team.empty() ? engine::Ref<SceneObject>() : team.front();
    }

    /// A level swipe across the screen `distance` above the ball's point on it, toward +z on the floor.
    void SwipeAbove(float distance)
    {
        const engine::Camera& camera = *m_rig.m_cameras->GetCamera();
        const Vector3 ball = camera.WorldToViewportPoint(m_rig.Ball().GetPosition());
        float y = ball.y + distance;
        // The limit itself is a miss: no rounding may bring the swipe closer than it.
        while (y - ball.y < distance)
            y = std::nextafter(y, std::numeric_limits<float>::infinity());
        // The swipe keeps one height and reaches 0.2 to either side of the ball, so its nearest
        // point lies straight above the ball and the gap is exactly the vertical distance.
        GameInputManager::SwipeInput.Raise(Vector3{ball.x - 0.2f, y, 0.0f}, Vector3{ball.x + 0.2f, y, 0.0f}, Vector3::Forward(), {}, true);
    }

    powerplay_testing::PowerPlayRig m_rig;
    cutscene_testing::PlayEvents m_events;
    OpportunityHandlerTipOff m_handler;
};

// In the first case ids 61 and 62 tie at 2.1 and the earlier one wins. Zero heights and an empty
// team both lead to a request for -1.
TEST_F(TipOffTest, TheTallestOpponentOfPositiveHeightJumpsElseNobody)
{
    struct Case
    {
        std::vector<float> m_heights;
        int m_jumper;
    };
    // A later athlete must be strictly taller.
    for (const Case& c : {Case{{1.9f, 2.1f, 2.1f, 2.0f}, 61}, Case{{0.0f, 0.0f}, -1}, Case{{}, -1}}) {
        SetOpponents(c.m_heights);
        m_handler.Activate("tip_off", false);
        const auto& call = m_rig.m_court.m_factory->m_cutsceneCalls.back();
        EXPECT_EQ(call.m_athleteId, c.m_jumper) << c.m_heights.size();
        EXPECT_FALSE(call.m_friendly);
        EXPECT_FALSE(call.m_attachBall);
        EXPECT_EQ(call.m_position, OpportunityHandlerTipOff::TIP_OFF_ATHLETE_POS);
        // The animation is drawn at random, so either name is accepted.
        EXPECT_TRUE(call.m_animName == "jump_ball01Source" || call.m_animName == "jump_ball02Source") << call.m_animName;
        m_handler.Deactivate();
    }
}

TEST_F(TipOffTest, TheBallIsTossedFromCentreCourtAndTheJumperFacesThePlayersHalf)
{
    SetOpponents({2.0f});
    m_handler.Activate("tip_off", false);
    // Checked before any frame runs, while the ball is still where Activate put it.
    EXPECT_EQ(m_rig.Ball().GetPosition(), OpportunityHandlerTipOff::TIP_OFF_BALL_POS);
    EXPECT_EQ(m_rig.m_cameras->GetActiveCamera(), CameraManager::EActiveCamera::ActiveCameraBlockShot);
    SceneObject* jumper = m_handler.GetCutsceneAthlete();
    ASSERT_NE(jumper, nullptr);
    EXPECT_NE(jumper->GetComponent<OppositionTipoffComponent>(), nullptr);
    EXPECT_NEAR(jumper->GetTransform()->Forward().z, -1.0f, 1e-5f);

    m_rig.Frames(2);
    ASSERT_EQ(m_handler.GetOpportunityState(), State::OpportunityStatePreInput);
    EXPECT_FLOAT_EQ(m_rig.Ball().GetVelocity().x, 0.0f);
    // At 60 frames a second and ordinary gravity of 9.81, each frame takes about 0.16 off the
    // speed, so two frames stay within the 0.4 allowed.
    EXPECT_NEAR(m_rig.Ball().GetVelocity().y, 6.5f, 0.4f) << "straight up, a frame or two of gravity ago";
    EXPECT_FLOAT_EQ(m_rig.Ball().GetVelocity().z, 0.0f);
}

// One row of the table below; m_quality is compared only for a hit and m_failure only for a miss.
struct TipCase
{
    /// Below 0: no swipe.
    float m_distance;
    bool m_hit;
    Quality m_quality;
    int m_failure;
};

// Adds parameters to the existing fixture, so its set-up and SwipeAbove are reused.
class TipSwipeTest : public TipOffTest, public ::testing::WithParamInterface<TipCase>
{
};

TEST_P(TipSwipeTest, ASwipeNearTheBallTipsItBackByItsGradeElseTheBallIsKnockedAway)
{
    const TipCase& c = GetParam();
    SetOpponents({2.0f});
    m_handler.Activate("tip_off", false);
    // The frame limit makes a handler that never opens its window fail the assertion below instead
    // of hanging the test.
    for (int i = 0; i < 120 && m_handler.GetOpportunityState() != State::OpportunityStateInputWindow; ++i)
        m_rig.Frames(1);
    ASSERT_EQ(m_handler.GetOpportunityState(), State::OpportunityStateInputWindow);
    EXPECT_TRUE(m_rig.m_scene->m_inputEnabled);
    if (c.m_distance >= 0.0f)
        SwipeAbove(c.m_distance);
    else
        for (int i = 0; i < 300 && m_handler.GetOpportunityState() == State::OpportunityStateInputWindow; ++i)
            m_rig.Frames(1);

    ASSERT_EQ(m_handler.GetOpportunityState(), State::OpportunityStateResolved);
    // With no swipe, the loop above stops at the frame that resolves the play, so the full delay
    // is still there in that case too.
    EXPECT_FLOAT_EQ(m_handler.GetOpportunityStateTimer(), 1.0f);
    if (c.m_hit) {
        EXPECT_EQ(m_events.m_successes, std::vector<Quality>{c.m_quality});
        EXPECT_LT(m_rig.Ball().GetVelocity().z, 0.0f) << "a tip toward the opponents' half is turned back";
        EXPECT_EQ(m_rig.m_scene->m_successTexts,
                  std::vector<std::string>{m_rig.m_table->GetOpportunitySuccessPopupString("tip_off", c.m_quality)});
    } else {
        EXPECT_EQ(m_events.m_failures, std::vector<int>{c.m_failure});
        // Both values come straight from LOST_TIP_VELOCITY; the height component, which gravity
        // changes, is not compared.
        EXPECT_FLOAT_EQ(m_rig.Ball().GetVelocity().x, -3.0f);
        EXPECT_FLOAT_EQ(m_rig.Ball().GetVelocity().z, 1.0f);
        ASSERT_EQ(m_rig.m_scene->m_failureKeys.size(), 1u);
        // Works in both directions: running out of time must show the too-late text, and a missed
        // swipe must not.
        EXPECT_EQ(m_rig.m_scene->m_failureKeys[0] == OpportunityHandlerBase::FAILURE_TOO_LATE_KEY, c.m_failure == -1);
    }
    // The sound belongs to the swipe and not to the result, so a miss plays it once as well.
    EXPECT_EQ(m_rig.m_court.Sounds(AudioConstants::SFX_GAME_COURT_BACKBOARD_HIT), c.m_distance >= 0.0f ? 1 : 0);
    // At 60 frames a second the 1.0 s delay takes 60 frames, which leaves ten to spare.
    m_rig.Frames(70);
    EXPECT_EQ(m_handler.GetOpportunityState(), State::OpportunityStateFinished);
    EXPECT_EQ(m_events.m_ended, 1);
}

// The distances 0.17 and 0.18 sit on either side of the outer limit: the first is still a poor
// hit, the second already a miss. The negative row lets the window run out.
INSTANTIATE_TEST_SUITE_P(Distances, TipSwipeTest,
                         ::testing::Values(TipCase{0.04f, true, Quality::SuccessGreat, 0}, TipCase{0.08f, true, Quality::SuccessOk, 0},
                                           TipCase{0.17f, true, Quality::SuccessPoor, 0}, TipCase{0.18f, false, Quality::SuccessNotSet, 2},
                                           TipCase{-1.0f, false, Quality::SuccessNotSet, -1}));

class SidelineRestartTest : public ::testing::Test
{
protected:
    SidelineRestartTest()
    {
        cutscene_testing::AddPlay(m_rig, "sideline_restart", OpportunityDefines::EBaseType::BaseTypeSidelineRestart, true);
        m_rig.m_scene->m_handler = &m_handler;
    }

    powerplay_testing::PowerPlayRig m_rig;
    cutscene_testing::PlayEvents m_events;
    OpportunityHandlerSidelineRestart m_handler;
};

TEST_F(SidelineRestartTest, ItSucceedsHalfASecondOfPlayAfterTheInboundReleaseWithTheBallAtTheOrigin)
{
    // A holder is needed here, since without one the play would not wait for a release at all.
    m_rig.m_court.m_factory->m_ballHolder = engine::Ref<SceneObject>(SceneObject::Create("Inbounder"));
    // Starts the ball well away from the origin, so the position check at the end proves that the
    // handler moved it.
    m_rig.Ball().ResetBallState({0.6f, 1.6f, -11.4f}, 0.0f);
    m_handler.Activate("sideline_restart", true);
    // Far longer than the 0.5 s window, which shows that PreInput does not end on a timer.
    m_rig.Frames(120);
    EXPECT_EQ(m_handler.GetOpportunityState(), State::OpportunityStatePreInput) << "it waits for the pass";
    EXPECT_EQ(m_events.m_started, 1);

    AthleteHoldingBallComponent::BallReleased.Raise();
    // No frame has run since the release, so the state changed inside the event call itself.
    EXPECT_EQ(m_handler.GetOpportunityState(), State::OpportunityStateInputWindow);
    // Slow play: 0.5 s of play time take a second.
    m_rig.m_scene->m_playSpeed = 0.5f;
    // At 60 frames a second and half speed, 57 frames are 0.475 s of play time, just short of 0.5;
    // six more make 0.525 and end the window.
    m_rig.Frames(57);
    EXPECT_TRUE(m_events.m_successes.empty());
    m_rig.Frames(6);
    EXPECT_EQ(m_events.m_successes, std::vector<Quality>{Quality::SuccessGreat});
    EXPECT_EQ(m_events.m_successGoals, std::vector<bool>{false});
    EXPECT_EQ(m_handler.GetOpportunityState(), State::OpportunityStateFinished);
    EXPECT_EQ(m_events.m_ended, 1);
    EXPECT_TRUE(m_handler.GetOpportunitySuccessful());
    EXPECT_NEAR(m_rig.Ball().GetPosition().x, 0.0f, 1e-6f);
    EXPECT_NEAR(m_rig.Ball().GetPosition().z, 0.0f, 1e-6f);
    EXPECT_FALSE(m_rig.m_scene->m_inputEnabled);
}

TEST_F(SidelineRestartTest, WithNobodyHoldingTheBallThereIsNoPassToWaitFor)
{
    m_handler.Activate("sideline_restart", false);
    // No holder was set, so these few frames are enough to pass through Setup and PreInput without
    // a release.
    m_rig.Frames(3);
    EXPECT_EQ(m_handler.GetOpportunityState(), State::OpportunityStateInputWindow);
    // At full speed the 0.5 s window needs only about 30 of these frames.
    m_rig.Frames(110);
    EXPECT_EQ(m_events.m_successes, std::vector<Quality>{Quality::SuccessGreat});
    EXPECT_EQ(m_events.m_ended, 1);
}

TEST(TransitionEventTest, ItSwitchesTheInputOffAndNeverMovesOn)
{
    powerplay_testing::PowerPlayRig rig;
    cutscene_testing::AddPlay(rig, "transition_event", OpportunityDefines::EBaseType::BaseTypeTransitionEvent, true);
    cutscene_testing::PlayEvents events;
    OpportunityHandlerTransitionEvent handler;
    rig.m_scene->m_handler = &handler;
    // Switched on beforehand, so the check below can only pass if Activate turns it off.
    rig.m_scene->m_inputEnabled = true;
    handler.Activate("transition_event", true);
    EXPECT_FALSE(rig.m_scene->m_inputEnabled);
    rig.Frames(600);
    EXPECT_EQ(handler.GetOpportunityState(), State::OpportunityStateSetup);
    // A failure reported from outside does move the state to Resolved, yet the log below stays
    // empty.
    handler.HandleOpportunityFailure(-1);
    EXPECT_EQ(handler.GetOpportunityState(), State::OpportunityStateResolved);
    // None of the counts can be negative, so a sum of zero means that each of them is zero.
    EXPECT_EQ(events.m_started + events.m_ended + static_cast<int>(events.m_failures.size() + events.m_successes.size()), 0);
}

}  // namespace
