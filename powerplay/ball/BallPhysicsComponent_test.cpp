/*
 * Drives the ball through the court rig and checks its motion, state and events. A test usually
 * places the ball with ResetBallState, launches it with Throw or BeReleased and lets it fly with
 * Frames, then reads position, velocity, state, the event log and the sound count. The reset comes
 * first because it also clears what the last play left behind, such as the mark that the ball has
 * left the court. Some tests write the velocity directly, to query a prediction or to change a
 * flight without starting a new throw.
 */
#include "powerplay/ball/BallPhysicsComponent.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/audio/AudioConstants.h"
#include "core/util/CollectionErrors.h"
#include "engine/Collider.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "powerplay/testing/CourtTestRig.h"

namespace {

using court_testing::BallEventLog;
using court_testing::CourtRig;
using engine::Vector3;
using BallState = BallPhysicsComponent::BallState;

constexpr float R_BALL = BallPhysicsComponent::BALL_RADIUS;
// The step Frames takes when no time is given; the expected distances below are speed times this.
constexpr float DT = 1.0f / 60.0f;

class BallTest : public ::testing::Test, public CourtRig
{
protected:
    BallEventLog m_log;
};

// Stands in for the match controller's dispatch, which runs at the default order.
class Thrower final : public engine::Behaviour
{
public:
    BallPhysicsComponent* m_ball = nullptr;

protected:
    void Update() override
    {
        // A reset leaves the ball idle and a throw ends that, so this fires once per reset.
        if (m_ball && m_ball->m_state == BallState::BallStateIdle)
            m_ball->Throw({0.0f, 0.0f, 6.0f}, false, true);
    }
};

TEST_F(BallTest, ABallThrownInTheControllersDispatchFliesInTheSameFrame)
{
    m_ball->ResetBallState({0.0f, 2.0f, 0.0f}, 0.0f);
    engine::SceneObject::Create("Thrower")->AddComponent<Thrower>()->m_ball = m_ball;
    Frames(1);
    // One step at 6 m/s covers 6 / 60 = 0.1 m. Had the ball stepped before the thrower, z would
    // still be 0.
    EXPECT_NEAR(m_ball->GetPosition().z, 0.1f, 1e-6f);
}

TEST_F(BallTest, InitialiseRestsTheBallAboveTheCentreAndListensToThePause)
{
    EXPECT_EQ(m_ball->m_state, BallState::BallStateIdle);
    EXPECT_EQ(m_ball->GetPosition(), (Vector3{0, 1.6f, 0}));
    EXPECT_EQ(m_ball->GetSceneObject()->GetTransform()->Position(), (Vector3{0, 1.6f, 0}));
    EXPECT_EQ(m_controller->PauseListenersOf(m_ball), 1u);
    m_world->DestroyBall();
    EXPECT_TRUE(m_controller->m_pauseListeners.empty());
    // The event is class-level and outlives the ball, so a listener left behind would still be
    // called here.
    CourtAthleteEvents::AnimationEventFired.Raise(nullptr, BallPhysicsComponent::ANIMATION_EVENT_BALL_BOUNCE);
    EXPECT_EQ(Sounds(AudioConstants::SFX_GAME_BALL_BOUNCE), 0) << "no listener is left";
}

TEST_F(BallTest, AnAthletesDribbleBounceSoundsAtTheBall)
{
    // 31 is one below the bounce event, which shows that other animation events are filtered out.
    CourtAthleteEvents::AnimationEventFired.Raise(nullptr, 31);
    EXPECT_EQ(Sounds(AudioConstants::SFX_GAME_BALL_BOUNCE), 0);
    CourtAthleteEvents::AnimationEventFired.Raise(nullptr, BallPhysicsComponent::ANIMATION_EVENT_BALL_BOUNCE);
    EXPECT_EQ(Sounds(AudioConstants::SFX_GAME_BALL_BOUNCE), 1);
}

TEST_F(BallTest, AThrownBallKeepsBouncingAtEightyPercentAndNeverRests)
{
    m_ball->ResetBallState({0.0f, 1.0f, 0.0f}, 0.0f);
    m_ball->Throw({1.0f, 0.0f, 0.5f}, false, false);
    EXPECT_EQ(m_log.m_thrown, 1);
    Vector3 before;
    // Stops on the first frame that ends with the ball rising, so `before` holds the velocity at
    // the start of the bounce step. The fall from 1 m takes about 0.42 s, well inside the 120
    // frames.
    for (int frame = 0; frame < 120 && m_ball->GetVelocity().y <= 0.0f; ++frame) {
        before = m_ball->GetVelocity();
        Frames(1);
    }
    const Vector3 after = m_ball->GetVelocity();
    ASSERT_GT(after.y, 0.0f);
    EXPECT_NEAR(after.x, 0.8f * before.x, 1e-5f);
    EXPECT_NEAR(after.z, 0.8f * before.z, 1e-5f);
    // The step adds its gravity before the floor turns the velocity round: a ball at -4 m/s
    // becomes -4.163 and leaves at about 3.33.
    EXPECT_NEAR(after.y, -0.8f * (before.y - 9.8f * DT), 1e-5f);
    EXPECT_FLOAT_EQ(m_ball->GetPosition().y, R_BALL);
    EXPECT_EQ(Sounds(AudioConstants::SFX_GAME_BALL_BOUNCE), 1);
    Frames(1200);
    EXPECT_EQ(m_ball->m_state, BallState::BallStateThrownInAir);
    EXPECT_GE(m_ball->GetPosition().y, R_BALL);
}

TEST_F(BallTest, OnlyAReleasedBallComesToRestRolling)
{
    m_ball->ResetBallState({0.0f, 0.5f, 0.0f}, 0.0f);
    m_ball->BeReleased({0.5f, 0.0f, 0.0f});
    // BeReleased is not a throw, so listeners to BallThrown hear nothing.
    EXPECT_EQ(m_log.m_thrown, 0);
    for (int frame = 0; frame < 600 && m_ball->m_state == BallState::BallStateReleased; ++frame)
        Frames(1);
    ASSERT_EQ(m_ball->m_state, BallState::BallStateRolling);
    EXPECT_FLOAT_EQ(m_ball->GetPosition().y, R_BALL);
    EXPECT_FLOAT_EQ(m_ball->GetVelocity().y, 0.0f);
    EXPECT_EQ(m_ball->m_scale, Vector3::One()) << "the floor squash is undone outside flight";
    // Rolling is a resting state here: ten more frames must not shift the ball at all, sideways
    // included.
    const Vector3 rest = m_ball->GetPosition();
    Frames(10);
    EXPECT_EQ(m_ball->GetPosition(), rest);
}

TEST_F(BallTest, LeavingTheCourtIsRaisedOncePerReset)
{
    m_ball->ResetBallState({7.0f, 1.0f, 0.0f}, 0.0f);
    m_ball->Throw({3.0f, 0.0f, 0.0f}, false, true);
    // Half a second at 3 m/s is up to 1.5 m, enough to pass 7.6 from 7.0. The suppressed throw
    // still raises the exit, so suppressEvents does not cover this event.
    Frames(30);
    ASSERT_EQ(m_log.m_outOfBounds.size(), 1u);
    EXPECT_GE(m_log.m_outOfBounds[0].x, 7.6f);
    // SetPosition brings the ball back inside without clearing the out-of-bounds mark; only the
    // reset further down does that.
    m_ball->SetPosition({0.0f, 1.0f, 14.0f}, false, false);
    m_ball->Throw({0.0f, 0.0f, 3.0f}, false, true);
    Frames(30);
    EXPECT_EQ(m_log.m_outOfBounds.size(), 1u) << "a second exit in the same play raises nothing";
    m_ball->ResetBallState({0.0f, 1.0f, -14.0f}, 0.0f);
    m_ball->Throw({0.0f, 0.0f, -3.0f}, false, true);
    Frames(30);
    EXPECT_EQ(m_log.m_outOfBounds.size(), 2u);

    // A released ball leaves the court without a word.
    m_ball->ResetBallState({7.5f, 1.0f, 0.0f}, 0.0f);
    m_ball->BeReleased({3.0f, 0.0f, 0.0f});
    Frames(30);
    EXPECT_EQ(m_log.m_outOfBounds.size(), 2u);
}

TEST_F(BallTest, PlacingBelowTheFloorSitsOnItButTheVelocityFollowsTheRequest)
{
    m_ball->ResetBallState({1.0f, -2.0f, 3.0f}, 90.0f);
    EXPECT_EQ(m_ball->GetPosition(), (Vector3{1.0f, R_BALL, 3.0f}));
    EXPECT_EQ(m_ball->m_positionPrevious, m_ball->GetPosition());
    // A yaw of 90 degrees turns forward onto right, which fixes both the unit and the sense of
    // rotationY.
    EXPECT_NEAR((m_ball->GetRotation() * Vector3::Forward() - Vector3::Right()).Magnitude(), 0.0f, 1e-5f);
    m_ball->ResetBallState({0.0f, 1.0f, 0.0f}, 0.0f);
    m_ball->SetPosition({1.0f, -1.0f, 0.0f}, true, true);
    EXPECT_FLOAT_EQ(m_ball->GetPosition().y, R_BALL);
    EXPECT_EQ(m_ball->m_positionPrevious, (Vector3{0.0f, 1.0f, 0.0f}));
    EXPECT_NEAR(m_ball->GetVelocity().x, 60.0f, 1e-4f);
    // The velocity is the requested move over one frame, taken before the height is clamped: (-1 -
    // 1) * 60 = -120, although the ball really stops at its radius.
    EXPECT_NEAR(m_ball->GetVelocity().y, -120.0f, 1e-4f);
}

// One shot: its forward speed, the opportunity type in play, whether the throw is silent, and the
// vertical scale expected after one long frame.
struct StretchCase
{
    float m_speed;
    const char* m_play;
    bool m_suppressEvents;
    float m_expected;
};

class StretchTest : public BallTest, public ::testing::WithParamInterface<StretchCase>
{
};

TEST_P(StretchTest, AShotStretchesWithItsSpeedUpToItsLimit)
{
    m_controller->m_opportunityType = GetParam().m_play;
    m_ball->ResetBallState({0.0f, 2.0f, 0.0f}, 0.0f);
    m_ball->Throw({0.0f, 0.0f, GetParam().m_speed}, true, GetParam().m_suppressEvents);
    EXPECT_EQ(m_log.m_thrown, GetParam().m_suppressEvents ? 0 : 1);
    // A tenth of a second or more reaches the target at once.
    Frames(1, 0.1f);
    EXPECT_NEAR(m_ball->m_scale.y, GetParam().m_expected, 1e-5f);
    // The sides shrink so that the volume stays the same: at a height of 2.5 they are about 0.632,
    // and 2.5 * 0.632 * 0.632 is 1.
    EXPECT_NEAR(m_ball->m_scale.x, std::sqrt(1.0f / GetParam().m_expected), 1e-5f);
    EXPECT_EQ(m_ball->m_scale.x, m_ball->m_scale.z);
}

// 7.6 is the minimum stretch speed itself, so it gives no stretch. At 10 m/s the limit decides:
// 2.0 for the buzzer shot, 2.5 for others, whether or not events are suppressed.
INSTANTIATE_TEST_SUITE_P(Shots, StretchTest,
                         ::testing::Values(StretchCase{7.6f, "generic_shot", false, 1.0f},
                                           StretchCase{10.0f, "buzzer_shot", false, 2.0f},
                                           StretchCase{10.0f, "generic_shot", false, 2.5f},
                                           StretchCase{10.0f, "generic_shot", true, 2.5f}));

TEST_F(BallTest, AfterABoardContactAShotNoLongerStretchesUntilTheNextThrow)
{
    m_ball->ResetBallState({0.0f, 3.5f, 12.0f}, 0.0f);
    m_ball->Throw({0.0f, 0.0f, 10.0f}, true, true);
    Frames(1);
    // The smoothing covers 10 * 1/60 of the gap per frame, so the first frame reaches 1 + 1.5 / 6
    // = 1.25.
    EXPECT_NEAR(m_ball->m_scale.y, 1.0f + (2.5f - 1.0f) / 6.0f, 1e-4f) << "a sixth of the way at 60 frames a second";
    float stretched = 0.0f;
    for (int frame = 0; frame < 20 && m_log.m_boardHits.empty(); ++frame) {
        // Keeps the scale from before the contact frame, because the squash blends from that
        // value.
        stretched = m_ball->m_scale.y;
        Frames(1);
    }
    ASSERT_EQ(m_log.m_boardHits.size(), 1u);
    EXPECT_FALSE(m_ball->m_ballStretchEnabled);
    // Leaving at 2.4 m/s squashes the target to 1 - 0.5 * 2.4 / 5; the board step's time is 0.
    EXPECT_NEAR(m_ball->m_scale.y, 0.5f * (1.0f - 0.5f * 2.4f / 5.0f) + 0.5f * stretched, 1e-4f);
    // Still the same flight, fast again: no stretch until the next shot.
    m_ball->m_velocity = {0.0f, 0.0f, -10.0f};
    Frames(1, 0.1f);
    EXPECT_EQ(m_log.m_boardHits.size(), 1u);
    EXPECT_EQ(m_ball->m_scale, Vector3::One());
}

TEST_F(BallTest, PausedStepsAreSkippedWhileTheModelStaysCentred)
{
    m_ball->ResetBallState({0.0f, 2.0f, 0.0f}, 0.0f);
    m_ball->Throw({1.0f, 0.0f, 0.0f}, false, true);
    m_controller->SetPaused(true);
    // Pushes the model off centre so that the check below proves it is recentred even while the
    // ball's own step is skipped.
    m_ball->BallModel->GetTransform()->SetLocalPosition({0.3f, 0, 0});
    Frames(10);
    EXPECT_EQ(m_ball->GetPosition(), (Vector3{0.0f, 2.0f, 0.0f}));
    EXPECT_EQ(m_ball->GetVelocity(), (Vector3{1.0f, 0.0f, 0.0f}));
    EXPECT_EQ(m_ball->BallModel->GetTransform()->LocalPosition(), Vector3::Zero());
    m_controller->SetPaused(false);
    Frames(1);
    // The time spent paused must not be caught up: 1 m/s for one frame gives 1/60 m, not eleven
    // frames' worth.
    EXPECT_NEAR(m_ball->GetPosition().x, DT, 1e-6f) << "the first frame after the pause is one ordinary step";
}

TEST_F(BallTest, TheAthleteTestRunsOverTheStepAndGoesOnAfterACatch)
{
    auto* catcher = m_factory->AddAthlete("Catcher", {0, 0, 1});
    catcher->m_passes = catcher->m_strikes = catcher->m_catches = true;
    auto* bystander = m_factory->AddAthlete("Bystander", {0, 0, 3});
    bystander->m_passes = true;
    // The crossing point is 2 m from this athlete at z = 3, which is the distance logged below.
    bystander->m_point = {0, 0, 1};
    auto* far = m_factory->AddAthlete("Far", {0, 0, 9});
    m_ball->ResetBallState({0.0f, 2.0f, 0.0f}, 0.0f);
    m_ball->Throw({0.0f, 0.0f, 6.0f}, false, true);
    Frames(1);
    ASSERT_EQ(catcher->m_segments.size(), 1u);
    EXPECT_EQ(catcher->m_segments[0].first, (Vector3{0.0f, 2.0f, 0.0f}));
    EXPECT_NEAR(catcher->m_segments[0].second.z, 0.1f, 1e-6f);
    // The catch zeroes the velocity and changes the state in the middle of the loop, yet later
    // athletes must still be tested against the segment flown, not a shortened one.
    EXPECT_EQ(bystander->m_segments, catcher->m_segments) << "the same step, also after the catch";
    EXPECT_EQ(far->m_segments.size(), 1u);
    EXPECT_EQ(m_log.m_order, (std::vector<std::string>{"Catcher caught", "Bystander passed 2.000000"}));
    EXPECT_EQ(m_ball->m_state, BallState::BallStateAthleteHeld);
    EXPECT_EQ(m_ball->GetVelocity(), Vector3::Zero());
    EXPECT_EQ(Sounds(AudioConstants::SFX_GAME_BALL_CATCH), 1);
    EXPECT_NE(std::find(m_factory->m_calls.begin(), m_factory->m_calls.end(), "GetActiveAthletes 110"), m_factory->m_calls.end());
    Frames(1);
    EXPECT_EQ(catcher->m_segments.size(), 1u) << "a held ball is not simulated";
}

TEST_F(BallTest, ThePredictedCrossingUsesTheHorizontalPathAndGravity)
{
    m_ball->ResetBallState({0.0f, 1.0f, 0.0f}, 0.0f);
    m_ball->m_velocity = {0.0f, 2.0f, 4.0f};
    Vector3 point;
    float time = -1.0f;
    // The normal points against the flight and is not of unit length; neither may change the
    // answer. 4 m at 4 m/s takes 1 s, and the height is 1 + 2 - 4.9 = -1.9, so the floor is not
    // considered.
    ASSERT_TRUE(m_ball->GetPredictedPlaneCrossPosition({0, 0, 4}, {0, 0, -2}, point, time));
    EXPECT_NEAR(time, 1.0f, 1e-5f);
    EXPECT_NEAR((point - Vector3{0.0f, 1.0f + 2.0f - 4.9f, 4.0f}).Magnitude(), 0.0f, 1e-5f);
    EXPECT_FALSE(m_ball->GetPredictedPlaneCrossPosition({0, 0, -4}, {0, 0, 1}, point, time)) << "behind the ball";
    EXPECT_EQ(point, Vector3::Zero());
    EXPECT_FALSE(m_ball->GetPredictedPlaneCrossPosition({3, 0, 0}, {1, 0, 0}, point, time)) << "parallel";
    // With no horizontal speed there is no path to cross the plane, whatever the vertical speed.
    m_ball->m_velocity = {0.0f, 5.0f, 0.0f};
    EXPECT_FALSE(m_ball->GetPredictedPlaneCrossPosition({0, 0, 4}, {0, 0, 1}, point, time)) << "straight up";
}

TEST_F(BallTest, CanStillScoreWhileAboveTheRimGoingOnOrHeadingForIt)
{
    const Vector3 rim = m_world->GetOpponentsRimPosition();
    struct Case
    {
        Vector3 m_position;
        Vector3 m_velocity;
        bool m_expected;
    };
    // The first two cases sit half a metre above and below the rim, both moving on towards it. The
    // next two differ only in the sign of the z velocity, which decides them; the last has no
    // horizontal motion at all.
    for (const Case& c : {Case{rim + Vector3{0, 0.5f, -0.5f}, {0, -1, 0.1f}, true},
                          Case{rim + Vector3{0, -0.5f, -0.5f}, {0, 1, 1}, false},
                          Case{{0, 2, 0}, {0, 1, 3}, true},
                          Case{{0, 2, 0}, {0, 1, -3}, false},
                          Case{{0, 2, 0}, {0, 5, 0}, false}}) {
        m_ball->m_position = c.m_position;
        m_ball->m_velocity = c.m_velocity;
        EXPECT_EQ(m_ball->CanStillScore(), c.m_expected) << c.m_position.z << " " << c.m_velocity.z;
    }
}

TEST_F(BallTest, TheScriptedFlightIsNotImplemented)
{
    using Tarnby::Core::Collections::NotImplementedException;
    EXPECT_THROW(m_ball->ShootBall({}), NotImplementedException);
    EXPECT_THROW(m_ball->UpdateFixedTrajectory(0.1f), NotImplementedException);
    // EXPECT_THROW cannot look at the message, hence the explicit catch; ADD_FAILURE reports a
    // call that returns normally.
    try {
        m_ball->OnOpportunitySetup("a", "b", false, 0);
        ADD_FAILURE();
    } catch (const NotImplementedException& e) {
        EXPECT_STREQ(e.what(), "Not implemented!!!");
    }
}

TEST_F(BallTest, TheSpinTurnsTheModelAboutVelocityCrossUpAndABounceReversesIt)
{
    m_ball->ResetBallState({0.0f, 2.0f, 0.0f}, 0.0f);
    m_ball->Throw({0.0f, 0.0f, 5.0f}, false, true);
    Frames(1, 0.1f);
    // 0.8 rad about (0,0,5) x up = -x, with the gravity's small tilt.
    const float angle = engine::Quaternion::Angle(m_ball->GetRotation(), engine::Quaternion::Identity());
    // 8 rad/s for 0.1 s is 0.8 rad, about 45.8 degrees. The angle has no sign, so this checks the
    // amount of turn and not its direction.
    EXPECT_NEAR(angle, 0.8f * engine::Mathf::Rad2Deg, 0.1f);
    EXPECT_EQ(m_ball->BallModel->GetTransform()->Rotation(), m_ball->GetRotation());
    m_ball->ReflectBall(Vector3::Back(), m_ball->GetPosition(), 0.4f, true, false, false);
    EXPECT_FLOAT_EQ(m_ball->m_angularVelocity.x, -8.0f);
}

}  // namespace
