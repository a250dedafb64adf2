/*
 * Plays the handler on a test court in steps of a sixtieth of a second and checks its states,
 * timers, logged events and the flight of the ball. The fixture gives the attacker a card and a
 * place near the rim, and its tests open the input window and then let it run out, swipe, or raise
 * ball events by hand. Frame counts are picked to land just before or just after a timer ends, so
 * changing a delay in the handler means changing them too. The last test covers a different
 * handler and builds its own court.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/singletons/SingletonsManager.h"
#include "gamedata/cards/CardInstance.h"
#include "powerplay/athletes/AthleteDataComponent.h"
#include "powerplay/athletes/AthleteHoldingBallComponent.h"
#include "app/audio/AudioConstants.h"
#include "powerplay/handlers/OpportunityHandlerBlockShot.h"
#include "powerplay/handlers/OpportunityHandlerShotConcede.h"
#include "gamedata/plays/PositionsOpportunityDataResource.h"
#include "powerplay/testing/DefensivePlayRig.h"

namespace {

using State = OpportunityHandlerBase::EOpportunityState;
using Quality = OpportunityDefines::EOpportunitySuccessQuality;
using engine::Vector3;

constexpr int SHOOTER_CARD_ID = 77;

class OpportunityHandlerBlockShotTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_rig.m_rig.m_scene->m_handler = &m_handler;
        // The shooter stands 4 m out from the player's rim, the ball in its raised hands.
        m_rim = m_rig.m_rig.World().GetPlayersRimPosition();
        // The 1 m offset to the side gives the shot an x part as well as a z part, so the heading
        // checks would notice a wrong yaw.
        m_shooter = {m_rim.x + 1.0f, 0.0f, m_rim.z + 4.0f};
        m_rig.m_attacker->GetTransform()->SetPosition(m_shooter);
        m_rig.m_rig.Ball().ResetBallState({m_shooter.x, 2.4f, m_shooter.z}, 0.0f);
        auto card = std::make_shared<CardData>();
        // Has to be the position whose slot SetChanceToScore fills, since the handler finds the
        // chance through the card's position.
        card->position = PositionData::EAthletePosition::AthletePositionGuard;
        m_rig.m_attacker->AddComponent<AthleteDataComponent>()->Initialise(std::make_shared<CardInstance>(SHOOTER_CARD_ID, card, 1));
    }

    // Writes straight into the shared data resource, with the same chance in every zone class so
    // that the shooter's zone does not matter. It has to run before the cut-scene starts, which is
    // when the handler reads the row.
    void SetChanceToScore(float chance)
    {
        auto& slots = FindSingleton<DWKDataController>()->GetPositionsOpportunityDataResource()->m_positionsData;
        slots.resize(PositionsOpportunityDataResource::NUM_POSITIONS);
        PositionsOpportunityData row;
        row.ChanceToScore.assign(PositionsOpportunityData::ZONE_CLASSES.size(), chance);
        slots[static_cast<std::size_t>(PositionData::EAthletePosition::AthletePositionGuard)] = row;
    }

    // A failed assertion here returns from this helper only; the calling test carries on.
    void OpenWindow()
    {
        m_handler.Activate("block_shot", false);
        ASSERT_TRUE(m_rig.RunUntil(m_handler, State::OpportunityStateInputWindow));
    }

    // Declared before the handler so that it is destroyed after it.
    defensive_testing::DefensivePlayRig m_rig;
    OpportunityHandlerBlockShot m_handler;
    defensive_testing::PlayEventLog m_events;
    Vector3 m_rim;
    Vector3 m_shooter;
};

// One shot to expect: the chance fed in, then the shift of the aim point along z and the
// horizontal speed that should result. The expected numbers are written out rather than read from
// the handler, so a changed constant fails the test.
struct CutsceneCase
{
    float m_chance;
    float m_aimOffsetZ;
    float m_forwardSpeed;
};

class BlockShotCutsceneTest : public OpportunityHandlerBlockShotTest, public ::testing::WithParamInterface<CutsceneCase>
{
};

TEST_P(BlockShotCutsceneTest, AFailureShowsTheBannerThenShootsAtTheRimByTheShootersChance)
{
    const CutsceneCase& c = GetParam();
    SetChanceToScore(c.m_chance);
    OpenWindow();
    EXPECT_EQ(m_rig.m_rig.m_cameras->GetActiveCamera(), CameraManager::EActiveCamera::ActiveCameraGame);
    // A little over 2 s without a swipe, enough for the input window to run out.
    m_rig.m_rig.Frames(121);
    EXPECT_EQ(m_events.m_failures, std::vector<int>{-1});
    EXPECT_EQ(m_rig.m_rig.m_scene->m_failureKeys, std::vector<std::string>{"[ID_HUD_OPPORTUNITY_FAILURE_TOO_LATE_00]"});
    EXPECT_EQ(m_rig.m_rig.m_scene->m_failureRetries, std::vector<bool>{true}) << "the retry the controller counts down is offered";
    EXPECT_EQ(m_handler.GetOpportunityState(), State::OpportunityStatePostInput);
    EXPECT_FALSE(m_rig.m_rig.m_scene->m_inputEnabled);

    // 40 frames are 0.667 s, just short of the 0.7 s delay, so RunUntil can stop on the very frame
    // that enters the cut-scene.
    m_rig.m_rig.Frames(40);
    ASSERT_TRUE(m_rig.RunUntil(m_handler, State::OpportunityStateCutscene));
    EXPECT_NEAR(m_handler.GetOpportunityStateTimer(), 1.7f, 1e-4f) << "entered this frame, 0.7 s after the failure";
    const Vector3 aim{m_rim.x, m_rim.y, m_rim.z + c.m_aimOffsetZ};
    const Vector3 d = (aim - m_shooter).Normalized();
    // The ball has taken its first step of flight this frame: back it out.
    const float dt = 1.0f / 60.0f;
    const Vector3 v = m_rig.m_rig.Ball().GetVelocity();
    // Uses the velocity after the step, which fits a ball that applies gravity before it moves.
    const Vector3 ball = m_rig.m_rig.Ball().GetPosition() - v * dt;
    EXPECT_NEAR(ball.x, aim.x - 3.5f * d.x, 1e-3f);
    EXPECT_NEAR(ball.y, aim.y + 1.0f, 1e-3f);
    EXPECT_NEAR(ball.z, aim.z - 3.5f * d.z, 1e-3f);
    // Adds back one frame of gravity, 9.8 / 60 or about 0.163, to recover the launch speed.
    EXPECT_NEAR(v.y + 9.8f * dt, 2.67f, 1e-3f);
    EXPECT_NEAR(std::hypot(v.x, v.z), c.m_forwardSpeed, 1e-3f);
    // The direction also has a vertical part, so x and z are rescaled to a horizontal unit vector
    // before they are compared with the heading.
    const float horizontal = std::hypot(d.x, d.z);
    EXPECT_NEAR(v.x / c.m_forwardSpeed, d.x / horizontal, 1e-4f) << "straight at the aim point";
    EXPECT_NEAR(v.z / c.m_forwardSpeed, d.z / horizontal, 1e-4f);
    EXPECT_EQ(m_handler.GetOpportunitySuccessful(), c.m_chance == 0.0f) << "a miss makes the outcome true again";

    m_rig.m_rig.Ball().SetInactive();
    // 1.7 s is 102 frames; one more takes the timer past its end.
    m_rig.m_rig.Frames(103);
    EXPECT_EQ(m_events.m_ended, 1) << "1.7 s of cut-scene";
    // The cut-scene shot must not report a second failure.
    EXPECT_EQ(m_events.m_failures.size(), 1u);
}

// Chances of 1 and 0 take the random draw out of the result.
INSTANTIATE_TEST_SUITE_P(CertainAndHopeless, BlockShotCutsceneTest,
                         ::testing::Values(CutsceneCase{1.0f, 0.0f, 4.625f}, CutsceneCase{0.0f, 0.27f, 4.375f}));

TEST_F(OpportunityHandlerBlockShotTest, AnUntimedWindowLastsUntilTheShooterLetsGo)
{
    // The row is changed before the window opens because the handler reads the window length on
    // entering that state.
    for (OpportunityData& row : m_rig.m_rig.m_table->m_opportunitiesData)
        if (row.Id == "block_shot")
            row.EnableStealTimer = false;
    OpenWindow();
    // Ten seconds, far beyond the timed window of the other tests.
    m_rig.m_rig.Frames(600);
    EXPECT_EQ(m_handler.GetOpportunityState(), State::OpportunityStateInputWindow);
    // The handler reacts inside Raise, so the checks need no further frame.
    AthleteHoldingBallComponent::BallReleased.Raise();
    EXPECT_EQ(m_events.m_failures, std::vector<int>{-1});
    EXPECT_EQ(m_handler.GetInputWindowState(), OpportunityHandlerBase::EInputWindowState::InputWindowStateTooLate);
    EXPECT_EQ(m_handler.GetOpportunityState(), State::OpportunityStatePostInput);
}

TEST_F(OpportunityHandlerBlockShotTest, ABlockCaughtByAnOpponentKeepsHalfASecondMoreWithTheSuccessRaised)
{
    court_testing::FakeAthlete* opponent = m_rig.AddOpponent("Opponent", {m_shooter.x + 3.0f, 0.0f, m_shooter.z});
    OpenWindow();
    m_rig.SwipeAboveBall(0.1f);
    EXPECT_EQ(m_events.m_successes, std::vector<Quality>{Quality::SuccessOk});
    EXPECT_TRUE(m_rig.m_rig.m_scene->m_failureKeys.empty()) << "the deflection is the block's feedback";
    EXPECT_FLOAT_EQ(m_handler.GetOpportunityStateTimer(), 1.0f);
    // Uses up 0.667 s of the 1 s, leaving about 0.33 s. That is below the half-second minimum, so
    // the catch has something to raise.
    m_rig.m_rig.Frames(40);

    BallPhysicsComponent::BallHitAthlete.Raise(m_rig.m_attacker, m_shooter, true);
    EXPECT_TRUE(m_events.m_caughtBy.empty()) << "the shooter's touch is ignored";
    BallPhysicsComponent::BallHitAthlete.Raise(opponent->GetSceneObject(), m_shooter, true);
    EXPECT_EQ(m_events.m_caughtBy, std::vector<std::string>{"Opponent"});
    // The success event has already gone out, yet the catch turns the stored outcome to false
    // without raising a failure.
    EXPECT_FALSE(m_handler.GetOpportunitySuccessful());
    EXPECT_FLOAT_EQ(m_handler.GetOpportunityStateTimer(), 0.5f);
    // 29 frames use 0.483 of the 0.5 s, so the play is still open; two more end it.
    m_rig.m_rig.Frames(29);
    EXPECT_EQ(m_events.m_ended, 0);
    m_rig.m_rig.Frames(2);
    EXPECT_EQ(m_events.m_ended, 1);
    EXPECT_TRUE(m_events.m_failures.empty());
}

TEST_F(OpportunityHandlerBlockShotTest, TheOpponentsBasketScoresByWhereTheShooterStands)
{
    OpenWindow();
    BallPhysicsComponent::BallWentInGoal.Raise(m_rim);
    // The goal event carries the same rim position both times, so only the shooter's move, from
    // about 4.1 m to 8 m out, can change the value. Opposition points are logged as negative
    // numbers.
    m_rig.m_attacker->GetTransform()->SetPosition({m_rim.x, 0.0f, m_rim.z + 8.0f});
    BallPhysicsComponent::BallWentInGoal.Raise(m_rim);
    EXPECT_EQ(m_events.m_goals, (std::vector<int>{-2, -3}));
}

// Does not use the fixture, whose scene is tied to the block handler.
TEST(OpportunityHandlerShotConcedeTest, NothingButAMissEndsTheConcededShot)
{
    defensive_testing::DefensivePlayRig rig;
    defensive_testing::PlayEventLog events;
    OpportunityHandlerShotConcede handler;
    rig.m_rig.m_scene->m_handler = &handler;
    handler.Activate("shot_concede", false);
    rig.m_rig.Frames(600);
    EXPECT_EQ(handler.GetOpportunityState(), State::OpportunityStateSetup) << "its update runs no timer";
    AthleteHoldingBallComponent::BallReleased.Raise();
    EXPECT_EQ(rig.m_rig.m_effects->m_calls.back(), "AddTrail 1");
    BallPhysicsComponent::BallWentInGoal.Raise(rig.m_rig.World().GetPlayersRimPosition());
    EXPECT_EQ(rig.m_rig.m_court.Sounds(AudioConstants::SFX_GAME_POWER_PLAY_OPPOSITION_SCORE), 1);
    EXPECT_TRUE(events.m_goals.empty()) << "the score is not the handler's to count";
    // Called directly, as no ball flight in this test produces a miss.
    handler.OnShotMiss();
    EXPECT_EQ(handler.GetOpportunityState(), State::OpportunityStateResolved);
    EXPECT_FLOAT_EQ(handler.GetOpportunityStateTimer(), 1.3f);
    // Two seconds outlast the 1.3 s set above, yet the play does not end, because nothing counts
    // that timer down.
    rig.m_rig.Frames(120);
    EXPECT_EQ(events.m_ended, 0);
}

}  // namespace
