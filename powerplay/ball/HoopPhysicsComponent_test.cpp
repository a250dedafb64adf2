/*
 * Checks the hoop's collision rules both by calling CollisionCheck directly and by letting the rig
 * run frames in which the ball moves, hits and scores. Board contacts are either raised by hand
 * through the physics event or left to the engine's own contact pass. Results are read from the
 * event log, the ball's state and velocity, and the counted sounds. Most positions are relative to
 * the opponents' rim; the board face is taken to be at z = 13.1.
 */
#include "powerplay/ball/HoopPhysicsComponent.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/audio/AudioConstants.h"
#include "engine/Collider.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "powerplay/testing/CourtTestRig.h"

namespace {

using court_testing::BallEventLog;
using court_testing::CourtRig;
using engine::Vector3;
using BallState = BallPhysicsComponent::BallState;
using EHoopCollision = HoopPhysicsComponent::EHoopCollision;

// The corner test compares this with offsets made from the hoop's own BALL_RADIUS, so the two
// constants have to agree.
constexpr float R_BALL = BallPhysicsComponent::BALL_RADIUS;
// The length of one frame, used to add one frame of gravity to an expected speed.
constexpr float DT = 1.0f / 60.0f;

class HoopTest : public ::testing::Test, public CourtRig
{
protected:
    Vector3 Rim() const { return OpponentsHoop()->GetRimCentre(); }
    float RimRadius() const { return OpponentsHoop()->GetRimRadius(); }
    engine::Collider* BoardCollider() const
    {
        return OpponentsHoop()->m_backboardPhysics->GetSceneObject()->GetComponent<engine::Collider>();
    }
    /// Reports that the ball began to touch the opponents' board, as the contact pass would.
    void RecordBoardContact(const Vector3& boardPoint, const Vector3& normalIntoBoard)
    {
        // The normal points from the ball into the board; the board's collider goes first in the
        // call and the ball's second.
        engine::ContactPoint contact;
        contact.m_point = boardPoint;
        contact.m_normal = normalIntoBoard;
        engine::Physics::RaiseCollisionEnter(*BoardCollider(), *m_ball->GetSceneObject()->GetComponent<engine::Collider>(), contact);
    }
    /// A lob from 4 m in front of the rim that drops through it after about a second.
    void ThrowSwish()
    {
        const Vector3 rim = Rim();
        m_ball->ResetBallState({rim.x + 0.02f, 2.5f, rim.z - 4.0f}, 0.0f);
        // At 4 m/s the 4 m take one second; by then the height is about 2.5 + 5.53 - 4.9 = 3.13 m
        // and the ball falls at about 4.27 m/s.
        m_ball->Throw({0.0f, 5.53f, 4.0f}, true, false);
    }

    BallEventLog m_log;
};

// Both hoops must end with the same x limits, -1.021 and 1.021, although they face opposite ways.
// The centre height stays midway between the unmoved edges because the offsets cancel.
TEST_F(HoopTest, SetUpMovesTheCornersOutByARadiusWithLeftTheSmallerX)
{
    for (HoopPhysicsComponent* hoop : {OpponentsHoop(), PlayersHoop()}) {
        const Vector3 bl = hoop->m_backboardBottomLeft->Position();
        const Vector3 tr = hoop->m_backboardTopRight->Position();
        EXPECT_NEAR(bl.x, -0.9f - R_BALL, 1e-5f) << "the players' hoop faces the other way, so its corners swap";
        EXPECT_NEAR(bl.y, 2.9f - R_BALL, 1e-5f);
        EXPECT_NEAR(tr.x, 0.9f + R_BALL, 1e-5f);
        EXPECT_NEAR(tr.y, 3.95f + R_BALL, 1e-5f);
        EXPECT_NEAR(hoop->m_backboardTopLeft->Position().x, -0.9f - R_BALL, 1e-5f);
        EXPECT_NEAR(hoop->GetBackboardCentre().y, (2.9f + 3.95f) / 2.0f, 1e-5f);
        EXPECT_NEAR(hoop->GetRimRadius(), 0.23f, 1e-5f);
    }
    EXPECT_GT(Rim().z, 0.0f) << "the player attacks +z";
}

class SwishTest : public HoopTest, public ::testing::WithParamInterface<float>
{
};

// Runs the same lob at normal speed and in slow motion. The goal event fires before the net slows
// the ball, so the listener keeps the earlier velocity to compare with the one after the frame.
TEST_P(SwishTest, ASwishScoresOnceWithTheNetSlowingTheBall)
{
    engine::Time::SetTimeScale(GetParam());
    Vector3 before;
    BallPhysicsComponent::BallWentInGoal.Add([&](Vector3) { before = m_ball->m_velocityNext; }, this);
    ThrowSwish();
    Vector3 after;
    // Stops on the frame that logs the goal, so the velocity read last is the first one slowed by
    // the net. At a play speed of 0.2 the one-second flight needs about 300 frames, which fits in
    // the limit of 400.
    for (int frame = 0; frame < 400 && m_log.m_goals.empty(); ++frame) {
        Frames(1);
        after = m_ball->GetVelocity();
    }
    ASSERT_EQ(m_log.m_goals.size(), 1u);
    EXPECT_EQ(m_log.m_goals[0], Rim());
    EXPECT_EQ(m_ball->m_state, BallState::BallStateInNet);
    // The net keeps 0.4 of the sideways speed but 0.3 of the vertical speed, so each axis is
    // checked by itself.
    EXPECT_NEAR(after.x, before.x * 0.4f, 1e-5f);
    EXPECT_NEAR(after.y, before.y * 0.3f, 1e-5f);
    EXPECT_NEAR(after.z, before.z * 0.4f, 1e-5f);
    EXPECT_EQ(Sounds(AudioConstants::SFX_GAME_COURT_SWISH_NET), 1);
    // In slow motion the next step starts half a radius above the rim again and crosses once more.
    Frames(600);
    EXPECT_EQ(m_log.m_goals.size(), 1u);
    EXPECT_TRUE(m_log.m_rimHits.empty());
    EXPECT_TRUE(m_log.m_boardHits.empty());
    // The listener holds a reference to a local variable and the event belongs to the class, so it
    // has to be removed before the test returns.
    BallPhysicsComponent::BallWentInGoal.RemoveAllOf(this);
}

// At 0.2 a ball falling at about 4.3 m/s moves some 0.014 m a frame, less than the 0.06 m by which
// the test segment starts behind it, so successive segments overlap and can cross the plane again.
INSTANTIATE_TEST_SUITE_P(PlaySpeeds, SwishTest, ::testing::Values(1.0f, 0.2f));

TEST_F(HoopTest, ASlowStepCrossesTheScoringLineTwiceButOnlyTheFirstCounts)
{
    const Vector3 c = Rim();
    bool crossed = false;
    Vector3 point;
    Vector3 normal;
    float t = 0.0f;
    OpponentsHoop()->CollisionCheck(c + Vector3{0, 0.07f, 0}, c + Vector3{0, -0.01f, 0}, R_BALL, point, normal, t, crossed);
    EXPECT_TRUE(crossed);
    bool again = false;
    OpponentsHoop()->CollisionCheck(c + Vector3{0, 0.05f, 0}, c + Vector3{0, -0.03f, 0}, R_BALL, point, normal, t, again);
    EXPECT_TRUE(again) << "the check itself has no memory; the ball's in-net state keeps the goal single";
}

// In one frame the ball drops about 0.05 m, from 0.04 above the plane to just below it. It ends
// about 0.08 m from the rim at 0.23, within the 0.1089 that counts as a touch, so one step does
// both.
TEST_F(HoopTest, AStepCrossingTheLineAndTouchingTheRimScoresAndBounces)
{
    const Vector3 c = Rim();
    m_ball->ResetBallState(c + Vector3{0.15f, 0.04f, 0.0f}, 0.0f);
    m_ball->Throw({0.0f, -3.0f, 0.0f}, true, true);
    Frames(1);
    EXPECT_EQ(m_log.m_goals.size(), 1u);
    ASSERT_EQ(m_log.m_rimHits.size(), 1u);
    EXPECT_EQ(m_ball->m_state, BallState::BallStateInNet);
    EXPECT_FALSE(m_ball->m_ballStretchEnabled);
    // Gravity is added first, giving about 3.163 m/s; the net leaves 0.3 of that, about 0.949, and
    // the rim bounce 0.4 of the rest, about 0.38.
    const float netSpeed = 0.3f * (3.0f + 9.8f * DT);
    EXPECT_NEAR(m_ball->GetVelocity().Magnitude(), 0.4f * netSpeed, 1e-4f) << "the mirror keeps the slowed speed";
    // The normal points inward and slightly down, so mirroring a downward velocity in it leaves a
    // small part along +x.
    EXPECT_GT(m_ball->GetVelocity().x, 0.0f) << "pushed away from the rim, toward the outside";
    EXPECT_EQ(m_ball->GetPosition(), m_log.m_rimHits[0]) << "the ball sits at the contact";
    EXPECT_EQ(Sounds(AudioConstants::SFX_GAME_COURT_RIM_HIT), 1);

    // A later touch in the same play raises nothing but pushes every bounce down harder.
    m_ball->Throw({0.0f, 0.0f, 0.0f}, true, true);
    // Still about 0.08 m from the rim, so the next frame touches it again without a reset in
    // between.
    m_ball->SetPosition(c + Vector3{0.15f, 0.02f, 0.0f}, false, false);
    Frames(1);
    EXPECT_EQ(m_log.m_rimHits.size(), 1u);
    EXPECT_FLOAT_EQ(m_ball->m_rimYVelocity.y, -0.1f);
    // A reset ends the play: the downward push and the memory of the rim touch both have to be
    // cleared.
    m_ball->ResetBallState({0, 1, 0}, 0.0f);
    EXPECT_FLOAT_EQ(m_ball->m_rimYVelocity.y, 0.0f);
    EXPECT_FALSE(m_ball->m_ballHitTheRim);
}

// Without the record this drop would cross the rim plane as in the test before. The normal is 45
// degrees from the hoop's forward axis, far past the head-on limit of about 5 degrees, so the
// board's own values are reported.
TEST_F(HoopTest, AStepWithABackboardContactNeverScores)
{
    const Vector3 c = Rim();
    m_ball->ResetBallState(c + Vector3{0.05f, 0.04f, 0.0f}, 0.0f);
    m_ball->Throw({0.0f, -3.0f, 0.0f}, true, true);
    // Not head-on: the recorded contact and normal are used as they are.
    const Vector3 into = Vector3::Normalize({0.5f, 0.0f, 0.5f});
    RecordBoardContact({0.5f, 3.2f, 13.1f}, into);
    Frames(1);
    EXPECT_TRUE(m_log.m_goals.empty());
    ASSERT_EQ(m_log.m_boardHits.size(), 1u);
    EXPECT_NEAR((m_log.m_boardHits[0] - (Vector3{0.5f, 3.2f, 13.1f} - into * R_BALL)).Magnitude(), 0.0f, 1e-5f);
    EXPECT_EQ(m_ball->m_state, BallState::BallStateThrownInAir);
    EXPECT_FALSE(OpponentsHoop()->m_backboardPhysics->HasCollidedBall()) << "the step consumed the record";
    EXPECT_EQ(Sounds(AudioConstants::SFX_GAME_COURT_BACKBOARD_HIT), 1);
}

// The ball starts at z = 12.97 and must end at 13.1 - 0.121 = 12.979. The height stays 3.5 despite
// gravity because the contact is built from where the step began, not from where it would have
// ended.
TEST_F(HoopTest, AHeadOnBoardHitKeepsTheBallWhereItHitAndPutsItOneRadiusInFrontOfTheBoard)
{
    m_ball->ResetBallState({0.4f, 3.5f, 12.97f}, 0.0f);
    m_ball->Throw({0.0f, 0.0f, 4.0f}, true, true);
    RecordBoardContact({0.4f, 3.5f, 13.1f}, Vector3::Forward());
    Frames(1);
    ASSERT_EQ(m_log.m_boardHits.size(), 1u);
    const Vector3 at = m_ball->GetPosition();
    EXPECT_FLOAT_EQ(at.x, 0.4f);
    EXPECT_FLOAT_EQ(at.y, 3.5f);
    EXPECT_NEAR(at.z, 13.1f - R_BALL, 1e-5f);
    EXPECT_EQ(m_ball->GetSceneObject()->GetTransform()->Position(), at) << "the ball's object is moved there";
    // 4 m/s times a restitution of 0.4 leaves 1.6 m/s away from the board.
    EXPECT_NEAR(m_ball->GetVelocity().z, -0.4f * 4.0f, 1e-4f) << "below 5 m/s the speed is kept before the restitution";
}

// No contact is recorded by hand here. The ball has 0.479 m to go before it touches, about 0.12 s
// at 4 m/s, so 30 frames cover the hit and part of the way back.
TEST_F(HoopTest, TheEngineReportsABallThrownAtTheBoardAndTheBallBouncesBack)
{
    m_ball->ResetBallState({-0.3f, 3.6f, 12.5f}, 0.0f);
    m_ball->Throw({0.0f, 0.5f, 4.0f}, true, true);
    Frames(30);
    ASSERT_EQ(m_log.m_boardHits.size(), 1u);
    EXPECT_LT(m_ball->GetVelocity().z, 0.0f);
    EXPECT_NEAR(m_ball->GetPosition().x, -0.3f, 1e-5f);
    EXPECT_LE(m_ball->GetPosition().z, 13.1f - R_BALL + 1e-4f);
    EXPECT_TRUE(m_log.m_goals.empty());
}

// An incoming speed and the speed expected after the bounce, both in metres a second.
struct BoardSpeedCase
{
    float m_speed;
    float m_expected;
};

class BackboardSpeedTest : public HoopTest, public ::testing::WithParamInterface<BoardSpeedCase>
{
};

// Up to the limit the speed is only multiplied by the restitution, 4 * 0.4 = 1.6. Above it the
// incoming speed no longer matters: 5.5 and 20 both leave at 6 * 0.4 = 2.4.
TEST_P(BackboardSpeedTest, ABoardBounceAboveFiveMetresASecondLeavesAtSixTimesTheRestitution)
{
    // The direction has length 1, so the ball's speed is exactly the case's value.
    m_ball->m_velocity = Vector3{0.0f, 0.6f, 0.8f} * GetParam().m_speed;
    m_ball->m_angularVelocity = {8.0f, 0.0f, 0.0f};
    m_ball->ReflectBall(Vector3::Back(), {0, 3.5f, 12.9f}, 0.4f, true, true, true);
    EXPECT_NEAR(m_ball->GetVelocity().Magnitude(), GetParam().m_expected, 1e-4f);
    EXPECT_LT(m_ball->GetVelocity().z, 0.0f);
    EXPECT_FLOAT_EQ(m_ball->m_angularVelocity.x, -8.0f);
    EXPECT_EQ(m_ball->GetPosition(), (Vector3{0, 3.5f, 12.9f}));
    // The squash follows the outgoing speed as a share of 5 m/s: 1.6 gives 0.32 and a scale of
    // 0.92, 2.4 gives 0.48 and 0.88.
    const float q = std::min(GetParam().m_expected / 5.0f, 1.0f);
    EXPECT_NEAR(m_ball->m_scale.y, 0.5f * (1.0f - 0.5f * q) + 0.5f, 1e-5f);

    m_ball->m_rimYVelocity = {0.0f, -0.1f, 0.0f};
    // A level velocity bounces with no vertical part, so the y read below is the rim push alone.
    m_ball->m_velocity = Vector3{0.0f, 0.0f, 1.0f} * GetParam().m_speed;
    m_ball->ReflectBall(Vector3::Back(), {0, 3.5f, 12.9f}, 0.4f, true, true, true);
    EXPECT_NEAR(m_ball->GetVelocity().y, -0.1f, 1e-6f) << "the rim push adds to the bounce";
    EXPECT_NEAR(m_ball->GetVelocity().z, -GetParam().m_expected, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, BackboardSpeedTest,
                         ::testing::Values(BoardSpeedCase{4.0f, 1.6f}, BoardSpeedCase{5.5f, 2.4f}, BoardSpeedCase{20.0f, 2.4f}));

// The height of the step's end above or below the rim plane, and the result it must give.
struct RimPlaneCase
{
    float m_heightOffRim;
    EHoopCollision m_expected;
};

class RimPlaneTest : public HoopTest, public ::testing::WithParamInterface<RimPlaneCase>
{
};

// The end lies 0.02 m inside the rim circle. At 0.0789 m above or below the plane it is about
// 0.081 m from the rim and touches; at 0.1109 m it is past the limit of 0.1089.
TEST_P(RimPlaneTest, OnlyAStepEndingWithinNineTenthsOfARadiusOfTheRimPlaneCanTouchIt)
{
    const Vector3 onRim = Rim() + Vector3{RimRadius() - 0.02f, 0.0f, 0.0f};
    const Vector3 end = onRim + Vector3{0.0f, GetParam().m_heightOffRim, 0.0f};
    // The step passes right through the rim; only its end counts.
    const Vector3 start = onRim + Vector3{0.0f, GetParam().m_heightOffRim > 0 ? -0.3f : 0.3f, 0.0f};
    bool crossed = false;
    Vector3 point;
    Vector3 normal;
    // Starts negative, so the check for a positive value shows that a hit wrote it.
    float t = -1.0f;
    EXPECT_EQ(OpponentsHoop()->CollisionCheck(start, end, R_BALL, point, normal, t, crossed), GetParam().m_expected);
    if (GetParam().m_expected == EHoopCollision::HoopCollisionHitRim) {
        EXPECT_NEAR(normal.Magnitude(), 1.0f, 1e-5f);
        EXPECT_GT(t, 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, RimPlaneTest,
                         ::testing::Values(RimPlaneCase{0.9f * R_BALL + 0.002f, EHoopCollision::HoopCollisionNone},
                                           RimPlaneCase{-0.9f * R_BALL - 0.002f, EHoopCollision::HoopCollisionNone},
                                           RimPlaneCase{0.9f * R_BALL - 0.03f, EHoopCollision::HoopCollisionHitRim},
                                           RimPlaneCase{-0.9f * R_BALL + 0.03f, EHoopCollision::HoopCollisionHitRim},
                                           RimPlaneCase{0.0f, EHoopCollision::HoopCollisionHitRim}));

// The check returns before it asks the board, so the record is not used up. The 120 frames are
// about two seconds, twice the flight of the lob.
TEST_F(HoopTest, WithCollisionsOffNothingScoresOrBouncesAndTheBoardRecordStays)
{
    OpponentsHoop()->SetCollisionEnabled(false);
    PlayersHoop()->SetCollisionEnabled(false);
    RecordBoardContact({0.0f, 3.3f, 13.1f}, Vector3::Forward());
    ThrowSwish();
    Frames(120);
    EXPECT_TRUE(m_log.m_goals.empty());
    EXPECT_TRUE(m_log.m_rimHits.empty());
    EXPECT_TRUE(m_log.m_boardHits.empty());
    EXPECT_TRUE(OpponentsHoop()->m_backboardPhysics->HasCollidedBall());
}

// The step of 1e-6 m is below the smallest one tested, so it too returns before the board is asked
// and the record survives. Disabling the board is what clears it, position included.
TEST_F(HoopTest, ADisabledBoardForgetsItsContactAndADegenerateStepReportsNothing)
{
    BackboardPhysicsComponent* board = OpponentsHoop()->m_backboardPhysics.Get();
    RecordBoardContact({0.0f, 3.3f, 13.1f}, Vector3::Forward());
    bool crossed = false;
    Vector3 point;
    Vector3 normal;
    float t = 0.0f;
    EXPECT_EQ(OpponentsHoop()->CollisionCheck(Rim(), Rim() + Vector3{0, 1e-6f, 0}, R_BALL, point, normal, t, crossed),
              EHoopCollision::HoopCollisionNone);
    EXPECT_TRUE(board->HasCollidedBall());
    board->SetEnabled(false);
    EXPECT_FALSE(board->HasCollidedBall());
    EXPECT_EQ(board->IntersectionPosition(), Vector3::Zero());
}

// The sides are at 0.44 from the middle, so 0.3 is inside and 0.45 outside. The top is the corner
// marker after set-up has raised it by one radius.
TEST_F(HoopTest, TheHotZoneIsAboveTheRimUpToTheBoardTopAndWithinTheWidth)
{
    const Vector3 c = Rim();
    const float top = OpponentsHoop()->m_backboardTopLeft->Position().y;
    EXPECT_TRUE(OpponentsHoop()->ContactPointIsInBackboardHotZone({0.3f, c.y + 0.2f, 13.1f}));
    EXPECT_FALSE(OpponentsHoop()->ContactPointIsInBackboardHotZone({0.3f, c.y - 0.01f, 13.1f}));
    EXPECT_FALSE(OpponentsHoop()->ContactPointIsInBackboardHotZone({0.3f, top + 0.01f, 13.1f}));
    EXPECT_FALSE(OpponentsHoop()->ContactPointIsInBackboardHotZone({0.45f, c.y + 0.2f, 13.1f}));
    EXPECT_TRUE(PlayersHoop()->ContactPointIsInBackboardHotZone({-0.43f, c.y + 0.2f, -13.1f})) << "the turned hoop too";
}

TEST_F(HoopTest, TheBankShotAimTurnsTowardTheRimFromTheHotZone)
{
    const Vector3 c = Rim();
    const Vector3 contact{0.2f, c.y + 0.3f, 13.1f};
    const Vector3 aim = m_ball->PointReflectionToHoopCenter(Vector3::Forward(), contact);
    EXPECT_NEAR((aim - Vector3::Normalize(c + Vector3{0, 0.15f, 0} - contact)).Magnitude(), 0.0f, 1e-5f);
    const Vector3 sideways = Vector3::Right();
    EXPECT_EQ(m_ball->PointReflectionToHoopCenter(sideways, contact), sideways) << "more than 45 degrees off the board";
    const Vector3 low = m_ball->PointReflectionToHoopCenter(Vector3::Forward(), {0.6f, c.y + 0.3f, 13.1f});
    EXPECT_NEAR(low.y, -std::cos(30.0f * engine::Mathf::Deg2Rad), 1e-5f);
    EXPECT_NEAR(std::abs(low.x), 0.5f, 1e-5f);
    const Vector3 other = m_ball->PointReflectionToHoopCenter(Vector3::Forward(), {-0.6f, c.y + 0.3f, 13.1f});
    EXPECT_NEAR(other.x, -low.x, 1e-5f) << "the turn follows the side of the rim";
}

}  // namespace
