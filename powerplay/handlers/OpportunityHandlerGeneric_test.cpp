/*
 * Plays the handler through whole offensive plays on a test rig, using the same static events that
 * input and the ball raise in the game. A test places the ball, activates a play type, steps the
 * rig frame by frame to the input window, raises a swipe, then either lets the ball fly or raises
 * the ball's events by hand. Results are read from the handler's state and timer, from the rig's
 * recorded sounds, feedback and effects, and from a log of the play events. Those events are
 * static and outlive a test, so whatever listens to them has to be removed again when the test
 * ends. A frame is 1/60 s, which is how the frame counts below turn into seconds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/audio/AudioConstants.h"
#include "core/util/CollectionErrors.h"
#include "engine/Camera.h"
#include "engine/math/Mathf.h"
#include "powerplay/court/CameraBase.h"
#include "powerplay/court/GameCamera.h"
#include "powerplay/handlers/OpportunityHandlerGeneric.h"
#include "powerplay/testing/PowerPlayTestRig.h"

namespace {

using State = OpportunityHandlerBase::EOpportunityState;
using Quality = OpportunityDefines::EOpportunitySuccessQuality;
using engine::Quaternion;
using engine::Vector3;

/// Records the play events while it lives.
class PlayEventLog
{
public:
    // Each listener is registered with this object as its owner, the key by which the destructor
    // removes it. The lambdas write into the members, so a listener left behind would write into a
    // destroyed log during a later test.
    PlayEventLog()
    {
        using H = OpportunityHandlerBase;
        // Keeps only the goal flag: a successful pass is logged as false, a basket as true. The
        // number of entries tells how many successes there were.
        H::OpportunitySuccess.Add([this](const std::string&, Quality, bool goal) { m_successes.push_back(goal); }, this);
        H::OpportunityFailure.Add([this](const std::string&, int param) { m_failures.push_back(param); }, this);
        H::OpportunityEnded.Add([this](const std::string&) { ++m_ended; }, this);
        H::OpportunityTimeExpired.Add([this] { ++m_expired; }, this);
        H::AthleteCaughtBall.Add([this](engine::SceneObject* athlete) { m_caughtBy.push_back(athlete->Name()); }, this);
        H::GoalScored.Add([this](bool, int points, bool, bool, int) { m_points.push_back(points); }, this);
    }
    ~PlayEventLog()
    {
        using H = OpportunityHandlerBase;
        H::OpportunitySuccess.RemoveAllOf(this);
        H::OpportunityFailure.RemoveAllOf(this);
        H::OpportunityEnded.RemoveAllOf(this);
        H::OpportunityTimeExpired.RemoveAllOf(this);
        H::AthleteCaughtBall.RemoveAllOf(this);
        H::GoalScored.RemoveAllOf(this);
    }
    // A copy would not be registered under its own address, while the listeners would go on
    // writing into the original.
    PlayEventLog(const PlayEventLog&) = delete;
    PlayEventLog& operator=(const PlayEventLog&) = delete;

    // One entry for each success; false means it came without a basket, not that the play failed.
    std::vector<bool> m_successes;
    std::vector<int> m_failures;
    int m_ended = 0;
    int m_expired = 0;
    std::vector<std::string> m_caughtBy;
    std::vector<int> m_points;
};

class OpportunityHandlerGenericTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_player = engine::SceneObject::Create("Player");
        m_rig.m_court.m_factory->m_player = engine::Ref<engine::SceneObject>(m_player);
        // The rig steps the handler its scene points at, so this has to be set before frames are
        // run. The pointer must not outlive the handler.
        m_rig.m_scene->m_handler = &m_handler;
    }

    /// The ball held at the place, the play activated and run up to its input window.
    void StartPlay(const std::string& type, const Vector3& ballPosition)
    {
        m_rig.Ball().ResetBallState(ballPosition, 0.0f);
        m_player->GetTransform()->SetPosition({ballPosition.x, 0.0f, ballPosition.z});
        m_handler.Activate(type, false);
        // Up to 120 frames, or 2 s, are allowed for the states before the input window; the limit
        // keeps a play that never opens its window from hanging the test.
        for (int i = 0; i < 120 && m_handler.GetOpportunityState() != State::OpportunityStateInputWindow; ++i)
            m_rig.Frames(1);
        // A fatal assertion leaves only this helper, so the calling test still runs on after it is
        // reported.
        ASSERT_EQ(m_handler.GetOpportunityState(), State::OpportunityStateInputWindow);
        // One more frame runs inside the window, so a timed window has already lost 1/60 s when
        // the test goes on.
        m_rig.Frames(1);
    }

    /// The yaw about y that points from the ball at the place, as swipe input gives it.
    Quaternion YawToward(const Vector3& target) const
    {
        const Vector3 ball = m_rig.Ball().GetPosition();
        // The arguments are x then z, so yaw 0 looks along +z and a target straight along +x gives
        // 90 degrees. Height is ignored; the handler works out the rise of the throw itself.
        return Quaternion::Euler(0.0f, std::atan2(target.x - ball.x, target.z - ball.z) * engine::Mathf::Rad2Deg, 0.0f);
    }

    /// A swipe whose screen direction points from the ball to the place, thrown toward it.
    void SwipeToward(const Vector3& target)
    {
        const engine::Camera& camera = *m_rig.m_cameras->GetCamera();
        const Vector3 ball = camera.WorldToScreenPoint(m_rig.Ball().GetPosition());
        const Vector3 aim = camera.WorldToScreenPoint(target);
        // Only the direction on screen is kept. It is scaled to a swipe 0.3 long from (0.5, 0.3):
        // a difference in the ratio 3 to 4 ends at (0.68, 0.54). The target must not project onto
        // the ball's own screen point, as the length would then be zero.
        engine::Vector2 d{aim.x - ball.x, aim.y - ball.y};
        const float length = std::sqrt(d.x * d.x + d.y * d.y);
        const Vector3 start{0.5f, 0.3f, 0.0f};
        const Vector3 end{0.5f + 0.3f * d.x / length, 0.3f + 0.3f * d.y / length, 0.0f};
        GameInputManager::SwipeInput.Raise(start, end, Vector3::Zero(), YawToward(target), true);
    }

    Vector3 Rim() const { return m_rig.World().GetOpponentsRimPosition(); }

    // Members are destroyed in reverse order: the log goes first, then the handler, and the rig
    // last, so the court and scene still exist while the handler is torn down.
    powerplay_testing::PowerPlayRig m_rig;
    OpportunityHandlerGeneric m_handler;
    PlayEventLog m_events;
    engine::SceneObject* m_player = nullptr;
};

struct ScoringCase
{
    // Horizontal distance in metres from the rim, taken along z.
    float m_distance;
    int m_points;
};

class GenericScoringTest : public OpportunityHandlerGenericTest, public ::testing::WithParamInterface<ScoringCase>
{
};

TEST_P(GenericScoringTest, AShotAtTheHoopFliesInAndScoresByTheThrowDistance)
{
    const Vector3 rim = Rim();
    StartPlay("shot", {rim.x, 1.6f, rim.z - GetParam().m_distance});
    SwipeToward(rim);
    EXPECT_TRUE(m_handler.GetPlayerShot());
    EXPECT_EQ(m_handler.GetOpportunityState(), State::OpportunityStatePostInput);
    // The wait for a shot's outcome, m_shotMaxWaitTime, replaces what was left of the input
    // window.
    EXPECT_FLOAT_EQ(m_handler.GetOpportunityStateTimer(), 1.9f);
    // 150 frames are 2.5 s, longer than the slowest shot (1.6 s, or 1.76 s off the board), so the
    // ball has time to reach the hoop unaided.
    m_rig.Frames(150);

    // Comparing the whole vector also proves that the basket is counted once.
    ASSERT_EQ(m_events.m_points, std::vector<int>{GetParam().m_points});
    EXPECT_EQ(m_events.m_successes, std::vector<bool>{true});
    ASSERT_FALSE(m_rig.m_scene->m_feedback.empty());
    EXPECT_EQ(m_rig.m_scene->m_feedback.back().m_anim, GetParam().m_points == 3 ? "popup_3pts" : "popup_2pts");
    EXPECT_EQ(m_rig.m_scene->m_feedback.back().m_score, GetParam().m_points);
    EXPECT_EQ(m_rig.m_court.Sounds(AudioConstants::SFX_GAME_POWER_PLAY_SHOT_MADE), 1);
}

INSTANTIATE_TEST_SUITE_P(InsideAndBeyondTheArc, GenericScoringTest, ::testing::Values(ScoringCase{5.0f, 2}, ScoringCase{8.0f, 3}));

TEST_F(OpportunityHandlerGenericTest, AThreeThrownAsAPassStillCountsThree)
{
    const Vector3 rim = Rim();
    StartPlay("pass", {rim.x, 1.6f, rim.z - 8.0f});
    SwipeToward(rim);
    // The swipe was raised with its shot flag set, yet a play of type "pass" still throws a pass.
    EXPECT_FALSE(m_handler.GetPlayerShot());
    // The ball is set inactive and the goal raised by hand, so the outcome does not hang on where
    // a pass aimed at the rim would really land.
    m_rig.Ball().SetInactive();
    BallPhysicsComponent::BallWentInGoal.Raise(rim);
    EXPECT_EQ(m_events.m_points, std::vector<int>{3});
    EXPECT_EQ(m_rig.m_cameras->GetActiveCameraBase()->GetShakeCount(), 1) << "a goal shakes the camera";
    EXPECT_EQ(m_rig.m_effects->m_calls.back(), "BallOutLIne on");
}

TEST_F(OpportunityHandlerGenericTest, ASwipeWithinTwentyDegreesOfTheHoopShootsThoughATeamMateIsBetterAligned)
{
    const Vector3 rim = Rim();
    const Vector3 ball{rim.x, 1.6f, rim.z - 6.0f};
    m_rig.AddTeamMate("Mate", {ball.x + 0.3f, 0.0f, ball.z + 4.0f}, false);
    StartPlay("pass_or_shot", ball);

    // The height is PASS_ARRIVAL_HEIGHT, the receivers' aim point, so the swipe built from it
    // lines up with the team-mate as the handler scores him.
    const Vector3 mateAim{ball.x + 0.3f, 1.2f, ball.z + 4.0f};
    const engine::Camera& camera = *m_rig.m_cameras->GetCamera();
    const Vector3 b = camera.WorldToScreenPoint(ball);
    const Vector3 m = camera.WorldToScreenPoint(mateAim);
    const Vector3 h = camera.WorldToScreenPoint(rim);
    const float cosine = ((m.x - b.x) * (h.x - b.x) + (m.y - b.y) * (h.y - b.y)) /
                         (std::hypot(m.x - b.x, m.y - b.y) * std::hypot(h.x - b.x, h.y - b.y));
    // These two checks guard the setup. The angle has to be under 20 degrees for the automatic
    // shot to apply, and the cosine below 0.9999, about 0.8 degrees, so that hoop and team-mate
    // are distinct directions and the comparison of scores means something.
    ASSERT_GT(cosine, std::cos(20.0f * engine::Mathf::Deg2Rad)) << "the team-mate stands within 20 degrees of the hoop";
    ASSERT_LT(cosine, 0.9999f);

    float mateScore = 0.0f;
    const Vector3 start{0.5f, 0.3f, 0.0f};
    const float length = std::hypot(m.x - b.x, m.y - b.y);
    const Vector3 end{0.5f + 0.3f * (m.x - b.x) / length, 0.3f + 0.3f * (m.y - b.y) / length, 0.0f};
    EXPECT_EQ(m_handler.GetBestReceiverForSwipe(start, end, mateScore)->Name(), "Mate");
    EXPECT_GT(mateScore, m_handler.GetHoopAngleForSwipe(start, end)) << "the team-mate is better aligned";
    GameInputManager::SwipeInput.Raise(start, end, Vector3::Zero(), YawToward(mateAim), true);
    EXPECT_TRUE(m_handler.GetPlayerShot());
}

TEST_F(OpportunityHandlerGenericTest, ASwipeAwayFromTheHoopPassesToTheBestAlignedTeamMateWhoTakesTheBall)
{
    const Vector3 ball{0.0f, 1.6f, 2.0f};
    m_rig.AddTeamMate("Left", {-4.0f, 0.0f, 4.0f}, false);
    m_rig.AddTeamMate("Right", {5.0f, 0.0f, 3.0f}, true);
    // One pass already played selects the second pass success sound, checked below; with none
    // played the first one is heard.
    m_rig.m_scene->m_passesPlayed = 1;
    StartPlay("pass_or_shot", ball);
    SwipeToward({5.0f, 1.2f, 3.0f});
    EXPECT_FALSE(m_handler.GetPlayerShot());
    EXPECT_EQ(m_rig.m_court.Sounds(AudioConstants::SFX_GAME_POWER_PLAY_PASS_SOUND), 1);
    const Vector3 v = m_rig.Ball().GetVelocity();
    // Horizontally the receiver is (5, 1) from the ball, about 5.1 m, so the pass leaves at about
    // 8.09 m/s whatever its vertical speed.
    EXPECT_NEAR(std::hypot(v.x, v.z), std::hypot(5.0f, 1.0f) / 0.63f, 1e-3f) << "the pass reaches the receiver in 0.63 s";
    m_rig.Frames(2);

    EXPECT_EQ(m_rig.m_takers, std::vector<std::string>{"Right"});
    EXPECT_FLOAT_EQ(m_rig.m_blendTimes.front(), 0.1f);
    EXPECT_EQ(m_events.m_caughtBy, std::vector<std::string>{"Right"});
    EXPECT_EQ(m_events.m_successes, std::vector<bool>{false});
    EXPECT_TRUE(m_handler.GetFriendlyCaughtBall());
    EXPECT_EQ(m_handler.GetOpportunityState(), State::OpportunityStateResolved);
    // The tolerance leaves room for one frame of about 0.017 s having run since the catch set the
    // timer to 0.8 s.
    EXPECT_NEAR(m_handler.GetOpportunityStateTimer(), 0.8f, 0.02f);
    ASSERT_EQ(m_rig.m_scene->m_feedback.size(), 1u);
    EXPECT_EQ(m_rig.m_scene->m_feedback[0].m_anim, "popup_pass");
    // The receiver's place (5, 0, 3) plus CATCH_EFFECT_OFFSET (0, 1.4, 0.5).
    EXPECT_EQ(m_rig.m_scene->m_feedback[0].m_position, (Vector3{5.0f, 1.4f, 3.5f}));
    EXPECT_EQ(m_rig.m_court.Sounds(AudioConstants::SFX_GAME_POWER_PLAY_PASS_SUCCESS_SECOND), 1);
    // One second outlasts the 0.8 s delay after a successful pass, so the play has ended by then.
    m_rig.Frames(60);
    EXPECT_EQ(m_events.m_ended, 1);
}

TEST_F(OpportunityHandlerGenericTest, PassOnlyWithoutAReceiverGoesTenMetresAlongTheSwipeToChestHeight)
{
    StartPlay("pass", {1.0f, 1.6f, 0.0f});
    const Quaternion yaw = Quaternion::Euler(0.0f, 30.0f, 0.0f);
    GameInputManager::SwipeInput.Raise({0.5f, 0.3f, 0.0f}, {0.6f, 0.6f, 0.0f}, Vector3::Zero(), yaw, true);
    EXPECT_FALSE(m_handler.GetPlayerShot());
    EXPECT_FLOAT_EQ(m_handler.GetOpportunityStateTimer(), 1.85f);
    const Vector3 v = m_rig.Ball().GetVelocity();
    const float t = 0.63f;
    // 4.9 is half of gravity, so this is the launch speed that brings the ball from 1.6 m to 1.2 m
    // after 0.63 s: about 2.45 m/s up and 15.87 m/s forward, before the yaw turns it by 30
    // degrees.
    const Vector3 expected = yaw * Vector3(0.0f, (1.2f - 1.6f + 4.9f * t * t) / t, 10.0f / t);
    EXPECT_NEAR(v.x, expected.x, 1e-4f);
    EXPECT_NEAR(v.y, expected.y, 1e-4f);
    EXPECT_NEAR(v.z, expected.z, 1e-4f);
}

TEST_F(OpportunityHandlerGenericTest, ATimedWindowIsHalfASecondShorterAtDifficultyFiveAndAnUntimedOneStaysUntimed)
{
    m_rig.m_scene->m_difficulty = 5;
    StartPlay("shot", {0.0f, 1.6f, 4.0f});
    // The 1.5 s already include the cut of DIFFICULTY_5_WINDOW_CUT; the single frame is the one
    // StartPlay runs inside the window.
    EXPECT_NEAR(m_handler.GetOpportunityStateTimer(), 1.5f - 1.0f / 60.0f, 1e-4f);
    EXPECT_TRUE(m_rig.m_scene->m_inputEnabled);
    // With StartPlay's frame this makes 89 of the window's 90 frames, so time must not have run
    // out yet. The two frames after it step past the end.
    m_rig.Frames(88);
    EXPECT_EQ(m_events.m_expired, 0);
    m_rig.Frames(2);
    EXPECT_EQ(m_events.m_expired, 1);
    EXPECT_EQ(m_events.m_failures, std::vector<int>{-1});
    EXPECT_EQ(m_rig.m_scene->m_failureKeys, std::vector<std::string>{"[ID_HUD_OPPORTUNITY_FAILURE_TOO_LATE_00]"});
    EXPECT_FALSE(m_rig.m_scene->m_inputEnabled);

    // The row is changed in the table itself, so the next activation reads it. Difficulty stays at
    // 5, which shows that the cut is not taken off an untimed window: the timer reads -1, not
    // -1.5.
    for (OpportunityData& row : m_rig.m_table->m_opportunitiesData)
        if (row.Id == "shot")
            row.EnableStealTimer = false;
    StartPlay("shot", {0.0f, 1.6f, 4.0f});
    EXPECT_FLOAT_EQ(m_handler.GetOpportunityStateTimer(), -1.0f);
}

struct FlightCase
{
    Vector3 m_ball;
    bool m_bank;
    // Expected flight time. The bounds are 0.85 s and 1.6 s, and a bank shot multiplies them by
    // 1.1, giving 0.935 s and 1.76 s.
    float m_seconds;
};

class GenericFlightTest : public OpportunityHandlerGenericTest, public ::testing::WithParamInterface<FlightCase>
{
};

TEST_P(GenericFlightTest, ShotFlightTimeFollowsTheDistanceWithinItsBoundsAndBankShotsTakeATenthLonger)
{
    const FlightCase& c = GetParam();
    m_rig.Ball().ResetBallState(c.m_ball, 0.0f);
    // The power vector is computed directly, so the play need not be run up to its input window.
    m_handler.Activate("shot", false);
    const Vector3 target = c.m_bank ? m_rig.m_scene->GetBankShotTargetVector() : m_rig.m_scene->GetSwishTargetVector();
    // The yaw is the only thing passed to the handler that tells the two kinds of shot apart:
    // aiming along the bank target's direction makes it a bank shot, along the swish target's a
    // direct one.
    const Quaternion yaw = Quaternion::Euler(0.0f, std::atan2(target.x, target.z) * engine::Mathf::Rad2Deg, 0.0f);
    const Vector3 v = m_handler.CalculateShotPowerVector(yaw);
    // SHOT_DISTANCE_EXTRA has to be added here too; dividing by the horizontal speed then gives
    // back the flight time the handler chose.
    const float distance = std::hypot(target.x, target.z) + 0.13f;
    EXPECT_NEAR(distance / std::hypot(v.x, v.z), c.m_seconds, 1e-4f);
    EXPECT_NEAR(v.y, (target.y + 4.9f * c.m_seconds * c.m_seconds) / c.m_seconds, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(DistanceBounds, GenericFlightTest,
                         ::testing::Values(FlightCase{{1.0f, 3.05f, 11.5f}, false, 0.85f}, FlightCase{{1.0f, 3.05f, 11.5f}, true, 0.935f},
                                           FlightCase{{3.0f, 1.6f, -1.0f}, false, 1.6f}, FlightCase{{3.0f, 1.6f, -1.0f}, true, 1.76f}));

TEST_F(OpportunityHandlerGenericTest, ARimTouchKeepsTheShotAliveForOneAndAHalfSecondsAfterTheTouch)
{
    const Vector3 rim = Rim();
    StartPlay("shot", {rim.x, 1.6f, rim.z - 5.0f});
    SwipeToward(rim);
    m_rig.Ball().SetInactive();
    m_rig.Frames(60);
    BallPhysicsComponent::BallHitRim.Raise(rim);
    // One second after the throw 0.9 s of the 1.9 s wait were left; the touch sets the timer to
    // 1.5 s.
    EXPECT_FLOAT_EQ(m_handler.GetOpportunityStateTimer(), 1.5f);
    // Another 1.4 s takes the play past the original wait, so without the touch it would have
    // failed before this goal.
    m_rig.Frames(84);
    EXPECT_TRUE(m_events.m_failures.empty()) << "2.4 s after the throw, 1.4 s after the touch";
    BallPhysicsComponent::BallWentInGoal.Raise(rim);
    EXPECT_EQ(m_events.m_points, std::vector<int>{2});

    StartPlay("shot", {rim.x, 1.6f, rim.z - 5.0f});
    SwipeToward(rim);
    m_rig.Ball().SetInactive();
    // This touch comes straight after the throw, while the timer still stands at 1.9 s. The
    // failure between frames 89 and 91 shows that a touch sets the wait to 1.5 s even when that
    // shortens it.
    BallPhysicsComponent::BallHitBackboard.Raise(rim);
    m_rig.Frames(89);
    EXPECT_TRUE(m_events.m_failures.empty());
    m_rig.Frames(2);
    EXPECT_EQ(m_events.m_failures, std::vector<int>{-1}) << "the play fails 1.5 s after the last touch";
}

TEST_F(OpportunityHandlerGenericTest, AnOpponentsCatchFailsThePlayOneSecondLaterAndOnlyOnce)
{
    court_testing::FakeAthlete* opponent = m_rig.m_court.m_factory->AddAthlete("Opponent", {0.0f, 0.0f, 5.0f});
    StartPlay("pass", {0.0f, 1.6f, 2.0f});
    GameInputManager::SwipeInput.Raise({0.5f, 0.3f, 0.0f}, {0.5f, 0.6f, 0.0f}, Vector3::Zero(), Quaternion::Identity(), true);
    m_rig.Ball().SetInactive();
    BallPhysicsComponent::BallHitAthlete.Raise(opponent->GetSceneObject(), {0.0f, 1.2f, 5.0f}, true);
    EXPECT_TRUE(m_handler.GetOpponentCaughtBall());
    EXPECT_EQ(m_rig.m_takers, std::vector<std::string>{"Opponent"});
    // The timer is lifted from the pass's 1.85 s to OPPONENT_CATCH_MIN_STATE_TIME, so the state
    // cannot expire before the failure that is due after 1 s.
    EXPECT_FLOAT_EQ(m_handler.GetOpportunityStateTimer(), 2.0f);
    EXPECT_EQ(m_rig.m_court.Sounds(AudioConstants::SFX_GAME_POWER_PLAY_FAIL), 1);
    // 58 frames stop just short of the 1 s delay and three more pass it. The fail sound, by
    // contrast, is heard at the catch itself.
    m_rig.Frames(58);
    EXPECT_TRUE(m_events.m_failures.empty());
    m_rig.Frames(3);
    EXPECT_EQ(m_events.m_failures, std::vector<int>{-1});

    // The ball leaves the court before the delayed failure: the play fails once.
    StartPlay("pass", {0.0f, 1.6f, 2.0f});
    GameInputManager::SwipeInput.Raise({0.5f, 0.3f, 0.0f}, {0.5f, 0.6f, 0.0f}, Vector3::Zero(), Quaternion::Identity(), true);
    m_rig.Ball().SetInactive();
    BallPhysicsComponent::BallHitAthlete.Raise(opponent->GetSceneObject(), {0.0f, 1.2f, 5.0f}, true);
    BallPhysicsComponent::BallWentOutOfBounds.Raise({8.0f, 1.0f, 5.0f});
    // 1.5 s run well past the moment the delayed failure was due. Leaving the court must cancel
    // it, or a third entry would appear beside one failure for each play.
    m_rig.Frames(90);
    EXPECT_EQ(m_events.m_failures, (std::vector<int>{-1, -1}));
}

TEST_F(OpportunityHandlerGenericTest, AHandlerTornDownBeforeTheDelayedFailureLeavesNothingBehind)
{
    court_testing::FakeAthlete* opponent = m_rig.m_court.m_factory->AddAthlete("Opponent", {0.0f, 0.0f, 5.0f});
    // The handler is on the heap so that the test can destroy it while the delayed failure is
    // still pending. The fixture's own handler is never activated here.
    auto handler = std::make_unique<OpportunityHandlerGeneric>();
    m_rig.m_scene->m_handler = handler.get();
    m_rig.Ball().ResetBallState({0.0f, 1.6f, 2.0f}, 0.0f);
    handler->Activate("pass", false);
    m_rig.Frames(40);
    GameInputManager::SwipeInput.Raise({0.5f, 0.3f, 0.0f}, {0.5f, 0.6f, 0.0f}, Vector3::Zero(), Quaternion::Identity(), true);
    m_rig.Ball().SetInactive();
    BallPhysicsComponent::BallHitAthlete.Raise(opponent->GetSceneObject(), {0.0f, 1.2f, 5.0f}, true);
    // The scene has to let go of the handler before it is destroyed, because the frames below
    // would otherwise step a dead object.
    m_rig.m_scene->m_handler = nullptr;
    handler.reset();
    m_rig.Frames(90);
    EXPECT_TRUE(m_events.m_failures.empty());
    // Zero can be expected outright, since the destroyed handler was the only one activated.
    EXPECT_EQ(GameInputManager::SwipeInput.Count(), 0u);
}

TEST_F(OpportunityHandlerGenericTest, ABlockerThatCannotHoldTheBallIsStillReportedAsCatchingIt)
{
    court_testing::FakeAthlete* blocker = m_rig.m_court.m_factory->AddAthlete("Blocker", {0.0f, 0.0f, 5.0f});
    // The blocker refuses the ball although the event says it was caught: nobody takes the ball,
    // but the catch is still announced with the blocker's name.
    blocker->GetSceneObject()->AddComponent<powerplay_testing::FakeBlocker>()->m_canCatch = false;
    StartPlay("pass", {0.0f, 1.6f, 2.0f});
    GameInputManager::SwipeInput.Raise({0.5f, 0.3f, 0.0f}, {0.5f, 0.6f, 0.0f}, Vector3::Zero(), Quaternion::Identity(), true);
    BallPhysicsComponent::BallHitAthlete.Raise(blocker->GetSceneObject(), {0.0f, 1.2f, 5.0f}, true);
    EXPECT_TRUE(m_rig.m_takers.empty());
    EXPECT_EQ(m_events.m_caughtBy, std::vector<std::string>{"Blocker"});
}

TEST_F(OpportunityHandlerGenericTest, ATeamMatesCatchAfterAFailureOnlyMarksTheSuccess)
{
    court_testing::FakeAthlete* mate = m_rig.AddTeamMate("Mate", {0.0f, 0.0f, 6.0f}, false);
    StartPlay("pass", {0.0f, 1.6f, 2.0f});
    GameInputManager::SwipeInput.Raise({0.5f, 0.3f, 0.0f}, {0.5f, 0.6f, 0.0f}, Vector3::Zero(), Quaternion::Identity(), true);
    m_rig.Ball().SetInactive();
    // The play has already failed when the catch arrives. The catch then sets the success flag and
    // plays its sound, but raises no success event, so listeners hear of one outcome only.
    BallPhysicsComponent::BallWentOutOfBounds.Raise({8.0f, 1.0f, 5.0f});
    BallPhysicsComponent::BallHitAthlete.Raise(mate->GetSceneObject(), {0.0f, 1.2f, 6.0f}, true);
    EXPECT_EQ(m_events.m_failures, std::vector<int>{-1});
    EXPECT_TRUE(m_events.m_successes.empty());
    EXPECT_TRUE(m_handler.GetOpportunitySuccessful());
    EXPECT_EQ(m_rig.m_court.Sounds(AudioConstants::SFX_GAME_POWER_PLAY_PASS_SUCCESS_FIRST), 1);
}

TEST_F(OpportunityHandlerGenericTest, ActivationStopsTheEffectsStartsTheLinesOnlyOnTheFirstPlayAndShowsTheGameCamera)
{
    // Blending in starts the play in its transition state for 1.5 s; without it, as in the second
    // activation and in StartPlay, the play starts in setup.
    m_handler.Activate("pass", true);
    EXPECT_EQ(m_rig.m_effects->m_calls, (std::vector<std::string>{"StopAllEffects", "StartFadeLInes"}));
    EXPECT_EQ(m_rig.m_cameras->GetActiveCamera(), CameraManager::EActiveCamera::ActiveCameraGame);
    EXPECT_EQ(m_handler.GetOpportunityState(), State::OpportunityStateTransition);
    EXPECT_FLOAT_EQ(m_handler.GetOpportunityStateTimer(), 1.5f);

    m_rig.m_effects->m_calls.clear();
    // The count of plays, not the blend flag, decides whether the lines start; both are changed
    // here, and the state check covers the flag.
    m_rig.m_scene->m_totalPlayed = 1;
    m_handler.Activate("pass", false);
    EXPECT_EQ(m_rig.m_effects->m_calls, std::vector<std::string>{"StopAllEffects"});
    EXPECT_EQ(m_handler.GetOpportunityState(), State::OpportunityStateSetup);
}

TEST_F(OpportunityHandlerGenericTest, DeactivationRemovesTheListenersAndThePassedAthleteListenerIsNotImplemented)
{
    // Counted relative to the start, so other listeners on the ball's event do not matter.
    const std::size_t before = BallPhysicsComponent::BallHitAthlete.Count();
    m_handler.Activate("pass", false);
    EXPECT_EQ(BallPhysicsComponent::BallHitAthlete.Count(), before + 1);
    EXPECT_EQ(BallPhysicsComponent::BallPassedAthlete.Count(), 0u) << "never listened to";
    m_handler.Deactivate();
    EXPECT_EQ(BallPhysicsComponent::BallHitAthlete.Count(), before);
    EXPECT_EQ(GameInputManager::SwipeInput.Count(), 0u);
    // Called directly with no athlete: it throws before reading its arguments.
    EXPECT_THROW(m_handler.OnBallPassedAthlete(nullptr, Vector3::Zero(), 0.0f), Tarnby::Core::Collections::NotImplementedException);
}

}  // namespace
