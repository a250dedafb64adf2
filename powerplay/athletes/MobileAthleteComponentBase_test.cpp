/*
 * Plays throws, passing balls, goals and animation markers against receivers and opposition
 * blockers in a small rigged world, then checks the state, animation, position or catch effect
 * that results. Most tests place an athlete, raise the play's setup, throw or place the ball and
 * step frames; several raise the ball's events by hand to test one reaction without a flight. The
 * setup comes before the throw, because it puts the athlete into its pre-throw state. The cases of
 * a loop share one rig, so each loop that makes a new athlete per case deactivates it before the
 * next.
 */
#include "powerplay/athletes/MobileAthleteComponentBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "powerplay/athletes/AthleteLinks.h"
#include "powerplay/athletes/OppositionBlockerComponent.h"
#include "powerplay/athletes/ReceiverComponent.h"
#include "powerplay/testing/MovingAthleteRig.h"

namespace {

using engine::Vector3;
using Movement = AthleteComponentBase::EAthletePreThrowMovement;
using State = AthleteComponentBase::EAthleteState;

// GoogleTest builds a new fixture for each test, so moved players, difficulty and athletes carry
// over between the cases of one test but not between tests held by this rig.
class MovingAthleteTest : public ::testing::Test
{
protected:
    /// The catch effect of the player's team shows.
    bool PlayerCatchEffectShows() const { return m_rig.m_world->PlayingCatchEffect(); }

    moving_testing::MovingAthleteRig m_rig;
};

// The player athlete passes from the origin at 8 m/s across; the athletes stand at (4, 0, 4)
// facing it, so their plane is x + z = 8.
constexpr float PASS_SPEED = 8.0f;
// The height is the start of every arc from PassTowards; the zero x and z let that helper treat
// its target as the flat direction of the throw.
const Vector3 THROW_FROM(0.0f, 1.5f, 0.0f);

// Solves the launch velocity that brings the ball to heightThere above (x, z). For (3.5, 4.5) at
// 1.3 m the flat way is 5.70 m, the time 0.713 s, and the upward speed (1.3 - 1.5 + 2.49) / 0.713,
// about 3.2 m/s. The target must not be the origin itself, as the time is a divisor.
Vector3 PassTowards(float x, float z, float heightThere)
{
    const Vector3 flat = Vector3(x, 0.0f, z);
    const float time = flat.Magnitude() / PASS_SPEED;
    const Vector3 across = flat.Normalized() * PASS_SPEED;
    return Vector3(across.x, (heightThere - THROW_FROM.y + 4.9f * time * time) / time, across.z);
}

// The crossing (3.5, 4.5) lies on the plane x + z = 8, 0.71 m from the receiver. At 2.4 m/s that
// run takes about 0.3 s, which fits with the 0.075 s reaction into the 0.71 s flight.
TEST_F(MovingAthleteTest, AReceiverPredictsRunsToAndCatchesAPassWithItsOwnCatchEffect)
{
    ReceiverComponent* receiver = m_rig.Receiver("Receiver", Vector3(4, 0, 4));
    m_rig.m_controller->RaiseOpportunitySetup();
    EXPECT_EQ(receiver->GetAthleteState(), State::AthleteStatePrethrowStatic);
    EXPECT_FLOAT_EQ(receiver->GetReactionTime(), 0.075f);
    EXPECT_FLOAT_EQ(receiver->GetPostThrowMovementSpeed(), 2.4f);

    m_rig.Throw(THROW_FROM, PassTowards(3.5f, 4.5f, 1.3f), false);
    EXPECT_EQ(receiver->GetAthleteState(), State::AthleteStatePostthrowReactionTime);
    std::vector<State> seen;
    // The cap of 90 frames turns a catch that never comes into a failed assertion instead of an
    // endless loop. Only changes of state are stored, so the order can be checked without counting
    // frames.
    for (int frame = 0; frame < 90 && receiver->GetAthleteState() != State::AthleteStatePostthrowCaught; ++frame) {
        m_rig.Frames(1);
        if (seen.empty() || seen.back() != receiver->GetAthleteState())
            seen.push_back(receiver->GetAthleteState());
    }
    // Stops the test before seen[1] is read out of range. The first entry is the state after one
    // frame, so the run is expected as the second.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen[1], State::AthleteStatePostthrowMoving);
    EXPECT_NEAR(receiver->GetPostThrowTarget().x, 3.5f, 0.05f);
    EXPECT_NEAR(receiver->GetPostThrowTarget().y, 1.3f, 0.1f) << "predicted from the ball's stepped flight";
    ASSERT_EQ(receiver->GetAthleteState(), State::AthleteStatePostthrowCaught);
    const Vector3 at = receiver->GetTransform()->Position();
    EXPECT_NEAR(at.x, 3.5f, 0.05f) << "ran to the crossing";
    EXPECT_NEAR(at.z, 4.5f, 0.05f);
    EXPECT_TRUE(receiver->IsPlayingCatchAnimation());
    EXPECT_TRUE(receiver->IsCatchPredicted());
    EXPECT_FALSE(PlayerCatchEffectShows()) << "not before the hands meet the ball";
    // The caught state comes before the animation's attach marker, so more frames are needed until
    // the effect may show.
    m_rig.Frames(90);
    EXPECT_TRUE(PlayerCatchEffectShows()) << "at the catch animation's attach moment";
}

TEST_F(MovingAthleteTest, ABallArrivingSoonerThanFourFifthsOfTheRunSendsTheAthleteIdle)
{
    // Both crossings lie on the athlete's plane. The second is 4.95 m away, about 2.1 s at 2.4
    // m/s, while the ball needs only 0.94 s; even 1.25 times the flight, 1.17 s, is too short, so
    // the athlete gives up.
    struct Case { float m_x; float m_z; State m_expected; };
    for (const Case c : {Case{3.5f, 4.5f, State::AthleteStatePostthrowMoving}, Case{0.5f, 7.5f, State::AthleteStatePostthrowIdle}}) {
        ReceiverComponent* receiver = m_rig.Receiver("Receiver", Vector3(4, 0, 4));
        m_rig.m_controller->RaiseOpportunitySetup();
        m_rig.Throw(THROW_FROM, PassTowards(c.m_x, c.m_z, 1.3f), false);
        // Six frames must outlast the 0.075 s reaction but end before the ball arrives, so the
        // state read next is the decision itself and not the catch.
        m_rig.Frames(6);
        EXPECT_EQ(receiver->GetAthleteState(), c.m_expected) << "crossing at " << c.m_x << ", " << c.m_z;
        m_rig.m_factory->DeactivateAthlete(receiver->GetSceneObject());
    }
}

TEST_F(MovingAthleteTest, BlockersReactAndRunByDifficultyAndNeverRunAtDifficultyOne)
{
    // At difficulty 1 the 0.71 m run would take 0.47 s at 1.5 m/s, less than the 0.51 s of flight
    // left after the reaction. The expected idle therefore comes from the difficulty and not from
    // a run that is too long. Difficulty 0 must behave like 1.
    struct Case { int m_difficulty; float m_reaction; float m_speed; State m_afterReaction; };
    for (const Case c : {Case{1, 0.2f, 1.5f, State::AthleteStatePostthrowIdle}, Case{0, 0.2f, 1.5f, State::AthleteStatePostthrowIdle},
                         Case{3, 0.25f, 1.8f, State::AthleteStatePostthrowMoving},
                         Case{9, 0.3f, 2.1f, State::AthleteStatePostthrowMoving}}) {
        // Has to be set before the blocker is made, because its reaction time and speed are
        // checked straight after creation, before the setup is raised.
        m_rig.m_scene->m_difficulty = c.m_difficulty;
        OppositionBlockerComponent* blocker = m_rig.Blocker("Blocker", Vector3(4, 0, 4));
        EXPECT_FLOAT_EQ(blocker->GetReactionTime(), c.m_reaction) << "difficulty " << c.m_difficulty;
        EXPECT_FLOAT_EQ(blocker->GetPostThrowMovementSpeed(), c.m_speed) << "difficulty " << c.m_difficulty;
        m_rig.m_controller->RaiseOpportunitySetup();
        m_rig.Throw(THROW_FROM, PassTowards(3.5f, 4.5f, 1.3f), false);
        // Long enough for the slowest reaction of 0.3 s, yet short enough that a running blocker
        // has not caught the ball.
        m_rig.Frames(20);
        EXPECT_EQ(blocker->GetAthleteState(), c.m_afterReaction) << "difficulty " << c.m_difficulty;
        m_rig.m_factory->DeactivateAthlete(blocker->GetSceneObject());
    }
}

TEST_F(MovingAthleteTest, ABallGoingPastMakesTheAthleteWatchAfterAShotAndLungeOnlyAtACloseKeptPass)
{
    // The lunge limit is 2.2 m, so a pass 1 m to either side is lunged at and one 3 m off is only
    // watched. A shot is watched even at 1 m.
    struct Case { bool m_shot; float m_ballX; State m_expected; std::string m_animation; };
    // Facing +z at the origin, the ball 1 m to the right (+x) or 3 m off.
    for (const Case& c : {Case{true, 1.0f, State::AthleteStatePostthrowWatching, ""},
                          Case{false, 1.0f, State::AthleteStatePostthrowReaching, "def_lunge_rtSource"},
                          Case{false, -1.0f, State::AthleteStatePostthrowReaching, "def_lunge_ltSource"},
                          Case{false, 3.0f, State::AthleteStatePostthrowWatching, ""}}) {
        ReceiverComponent* receiver = m_rig.Receiver("Receiver", Vector3::Zero());
        m_rig.m_player->GetTransform()->SetPosition(Vector3(0, 0, -6));
        m_rig.m_controller->RaiseOpportunitySetup();
        // Done after the setup, so that whichever way the setup turned the athlete, its right is
        // +x when the side is judged.
        receiver->GetTransform()->SetRotation(engine::Quaternion::Identity());
        // The throw only has to start the post-throw phase and tell shot from pass. Its speed is
        // almost nothing and no frame is stepped, so the ball's place and the passing event come
        // from the next two lines alone.
        m_rig.Throw(Vector3(0, 1.5f, -6), Vector3(0, 0, 0.001f), c.m_shot);
        m_rig.PlaceBall(Vector3(c.m_ballX, 1.0f, 0.0f));
        // The distance argument stays 1.0 even for the ball 3 m off, so the lunge limit cannot be
        // judged from it.
        BallPhysicsComponent::BallPassedAthlete.Raise(receiver->GetSceneObject(), Vector3(c.m_ballX, 1.0f, 0.0f), 1.0f);
        EXPECT_EQ(receiver->GetAthleteState(), c.m_expected) << "shot " << c.m_shot << ", ball at x " << c.m_ballX;
        if (!c.m_animation.empty()) {
            EXPECT_EQ(m_rig.Playing(receiver->GetSceneObject()), c.m_animation);
        }
        m_rig.m_factory->DeactivateAthlete(receiver->GetSceneObject());
    }
}

TEST_F(MovingAthleteTest, AfterAShotAReceiverWatchesTheBallGoPastOnItsSide)
{
    // The receiver at x = 3 looks back towards -z, which puts its right hand on the -x side. The
    // ball flying along x = 0 is therefore on its right, and on the left for the receiver at x =
    // -3. Either of the two variants for a side is accepted.
    struct Case { float m_x; std::vector<std::string> m_expected; };
    // Facing the player athlete behind them, the shot goes up the middle of the court.
    for (const Case& c : {Case{3.0f, {"def_lookpast_rt01Source", "def_lookpast_rt02Source"}},
                          Case{-3.0f, {"def_lookpast_lt01Source", "def_lookpast_lt02Source"}}}) {
        m_rig.m_player->GetTransform()->SetPosition(Vector3(0, 0, -6));
        ReceiverComponent* receiver = m_rig.Receiver("Receiver", Vector3(c.m_x, 0, 0));
        m_rig.m_controller->RaiseOpportunitySetup();
        m_rig.Throw(Vector3(0, 2, -6), Vector3(0, 9, 8), true);
        m_rig.Frames(6);
        EXPECT_EQ(receiver->GetAthleteState(), State::AthleteStatePostthrowWatching);
        const std::string& playing = m_rig.Playing(receiver->GetSceneObject());
        EXPECT_NE(std::find(c.m_expected.begin(), c.m_expected.end(), playing), c.m_expected.end()) << "at x " << c.m_x << ": " << playing;
        m_rig.m_factory->DeactivateAthlete(receiver->GetSceneObject());
    }
}

// The animation event is shared by all athletes, so a listener hears markers of others too. The
// effect needs both the athlete's own animation component as sender and the attach marker; each of
// the first two raises breaks one of these conditions.
TEST_F(MovingAthleteTest, OnlyTheAthletesOwnAttachMomentMakesItsCatchEffect)
{
    ReceiverComponent* catcher = m_rig.Receiver("Catcher", Vector3(0, 0, 4));
    ReceiverComponent* other = m_rig.Receiver("Other", Vector3(3, 0, 4));
    m_rig.PlaceBall(Vector3(0, 1.2f, 4.1f));
    catcher->StartCatchAnim(false);
    // Without a predicted catch a missing effect would prove nothing about the sender or the
    // marker.
    ASSERT_TRUE(catcher->IsCatchPredicted());
    constexpr int ATTACH_NOW = static_cast<int>(AnimationEventType::AttachNow);
    AthleteAnimationComponent::AnimationEventFired.Raise(other->GetComponent<AthleteAnimationComponent>(), ATTACH_NOW);
    EXPECT_FALSE(PlayerCatchEffectShows()) << "the other athlete's attach moment";
    AthleteAnimationComponent::AnimationEventFired.Raise(catcher->GetComponent<AthleteAnimationComponent>(),
                                                         static_cast<int>(AnimationEventType::ReleaseNow));
    EXPECT_FALSE(PlayerCatchEffectShows()) << "another marker of its own";
    AthleteAnimationComponent::AnimationEventFired.Raise(catcher->GetComponent<AthleteAnimationComponent>(), ATTACH_NOW);
    EXPECT_TRUE(PlayerCatchEffectShows());
}

TEST_F(MovingAthleteTest, TheCatchAnimationFollowsTheCatchPointsHeightAndSide)
{
    // A sideways offset above 0.25 m picks a side catch. High starts at 1.7 m for a straight catch
    // and at 1.6 m for a side one, so 1.9 m straight and 1.8 m at the side are high, while 1.0 m
    // at the side is low. High side catches list two names because the special one is drawn by
    // chance.
    struct Case { Vector3 m_offset; std::vector<std::string> m_expected; };
    // Facing +z: the left is -x.
    const std::vector<Case> cases = {
        {Vector3(0, 1.2f, 0.1f), {"attacker_receivepass01Source", "attacker_receivepass02Source"}},
        {Vector3(0, 1.9f, 0.1f), {"attacker_receivepass03Source"}},
        {Vector3(-0.8f, 1.8f, 0), {"attacker_recievepass_lt01Source", "attacker_recievepass_lt02Source"}},
        {Vector3(0.8f, 1.8f, 0), {"attacker_recievepass_rt01Source", "attacker_recievepass_rt02Source"}},
        {Vector3(-0.8f, 1.0f, 0), {"attacker_recievepass_lt03Source"}},
        {Vector3(0.8f, 1.0f, 0), {"attacker_recievepass_rt03Source"}},
    };
    ReceiverComponent* receiver = m_rig.Receiver("Receiver", Vector3(0, 0, 4));
    receiver->GetTransform()->SetRotation(engine::Quaternion::Identity());
    // One receiver serves all cases, so StartCatchAnim must choose anew from the ball's current
    // place each time, even while an earlier catch is playing.
    for (const Case& c : cases) {
        m_rig.PlaceBall(Vector3(0, 0, 4) + c.m_offset);
        receiver->StartCatchAnim(false);
        const std::string& playing = m_rig.Playing(receiver->GetSceneObject());
        EXPECT_NE(std::find(c.m_expected.begin(), c.m_expected.end(), playing), c.m_expected.end())
            << "catch at " << c.m_offset.x << ", " << c.m_offset.y << " played " << playing;
    }

    // The fixed seed makes the draws repeatable. With a chance of 0.1, 400 draws give 40 on
    // average with a standard deviation of 6, so the bounds of 20 and 60 lie more than three
    // deviations out.
    engine::Random::InitState(67);
    int special = 0;
    for (int i = 0; i < 400; ++i) {
        m_rig.PlaceBall(Vector3(-0.8f, 1.8f, 4));
        receiver->StartCatchAnim(false);
        special += m_rig.Playing(receiver->GetSceneObject()) == "attacker_recievepass_lt02Source" ? 1 : 0;
    }
    EXPECT_GT(special, 20) << "about one in ten";
    EXPECT_LT(special, 60);

    // The flag must come back false although the same receiver has just played hundreds of catches
    // within reach.
    m_rig.PlaceBall(Vector3(0, 2.5f, 4.1f));
    receiver->StartCatchAnim(false);
    EXPECT_FALSE(receiver->IsCatchPredicted()) << "above the 2 m reach and the ball's radius";
}

TEST_F(MovingAthleteTest, TheLookOfARunPicksTheMovementAnimationAndChangesItOnTheWay)
{
    // The look compares the run with the direction to the ball: ahead gives the forward run,
    // behind the backward one. For the ball at (8, 1, 2) the athlete faces roughly +x, so a run to
    // +z goes to its own left.
    struct Case { Vector3 m_ball; std::string m_animation; };
    // A run from the origin to +z.
    for (const Case& c : {Case{Vector3(0, 1, 10), "def_fw_slowSource"}, Case{Vector3(0, 1, -10), "def_bw_slowSource"},
                          Case{Vector3(8, 1, 2), "def_ltsd_slow_lowhandSource"}}) {
        // The ball is placed before the setup, because the setup starts the run and with it the
        // first choice of animation.
        m_rig.PlaceBall(c.m_ball);
        ReceiverComponent* receiver = m_rig.Receiver("Runner", Vector3::Zero(), Movement::PrethrowMovementMovingOneway, Vector3(0, 0, 4));
        m_rig.m_controller->RaiseOpportunitySetup();
        EXPECT_EQ(receiver->GetAthleteState(), State::AthleteStatePrethrowMovingOneway);
        EXPECT_EQ(m_rig.Playing(receiver->GetSceneObject()), c.m_animation) << "ball at " << c.m_ball.x << ", " << c.m_ball.z;
        m_rig.m_factory->DeactivateAthlete(receiver->GetSceneObject());
    }

    m_rig.PlaceBall(Vector3(0, 1, 10));
    ReceiverComponent* runner = m_rig.Receiver("Runner", Vector3::Zero(), Movement::PrethrowMovementMovingOneway, Vector3(0, 0, 4));
    m_rig.m_controller->RaiseOpportunitySetup();
    m_rig.Frames(10);
    EXPECT_EQ(m_rig.Playing(runner->GetSceneObject()), "def_fw_slowSource");
    m_rig.PlaceBall(Vector3(0, 1, -10));
    // A single frame must be enough, since the look is compared on each update and a change plays
    // the new animation at once.
    m_rig.Frames(1);
    EXPECT_EQ(m_rig.Playing(runner->GetSceneObject()), "def_bw_slowSource") << "the ball went behind the runner";
    m_rig.Frames(150);
    EXPECT_EQ(runner->GetAthleteState(), State::AthleteStatePrethrowStatic) << "a one-way run ends standing";
    EXPECT_NEAR(runner->GetTransform()->Position().z, 4.0f, 1e-3f);

    // On the frame it arrives, the run's look and speed are no longer applied to its idle.
    m_rig.m_scene->m_difficulty = 3;
    m_rig.PlaceBall(Vector3(3, 1, 2));
    auto* blocker = AthleteBehaviours::AddOppositionBlocker(*m_rig.Athlete("Blocker", Vector3(-3, 0, 0)),
                                                            Movement::PrethrowMovementMovingOneway, 1.0f, Vector3(-3, 0, 4), 0.0f, 0.0f);
    m_rig.m_controller->RaiseOpportunitySetup();
    // Stepping one frame at a time stops on the very frame of arrival. A longer step could let a
    // later frame cover up a run animation or speed that was applied after the idle began.
    for (int frame = 0; frame < 200 && blocker->GetAthleteState() != State::AthleteStatePrethrowStatic; ++frame)
        m_rig.Frames(1);
    ASSERT_EQ(blocker->GetAthleteState(), State::AthleteStatePrethrowStatic);
    EXPECT_EQ(m_rig.Playing(blocker->GetSceneObject()), "def_idle01Source");
    EXPECT_FLOAT_EQ(blocker->GetComponent<AthleteAnimationComponent>()->GetLastSpeed(), 1.0f);
}

TEST_F(MovingAthleteTest, AnAthleteBelowTheFloorIsLiftedEveryFrame)
{
    ReceiverComponent* receiver = m_rig.Receiver("Receiver", Vector3(2, 0, 2));
    m_rig.m_controller->RaiseOpportunitySetup();
    // The lower limit is 0.01, not zero, so 0.005 is lifted as well. The check at 0.5 below shows
    // that it is a minimum and not a snap to the floor.
    for (const float y : {-0.5f, 0.0f, 0.005f}) {
        receiver->GetTransform()->SetPosition(Vector3(2, y, 2));
        m_rig.Frames(1);
        EXPECT_FLOAT_EQ(receiver->GetTransform()->Position().y, 0.01f) << "from " << y;
    }
    receiver->GetTransform()->SetPosition(Vector3(2, 0.5f, 2));
    m_rig.Frames(1);
    EXPECT_FLOAT_EQ(receiver->GetTransform()->Position().y, 0.5f) << "above the floor it stays";
}

TEST_F(MovingAthleteTest, AReceiversCelebrationBecomesARunBackOnlyWithNobodyBehindItWithinItsWidth)
{
    // The receiver stands at (0, 0, 3) and would run towards -z. The first two athletes are behind
    // it at z = 1, and the width limit falls between 1.1 and 1.3 m across. The third is well
    // within the width, but at z = 5 it is in front and does not block.
    struct Case { Vector3 m_other; State m_expected; };
    for (const Case& c : {Case{Vector3(1.1f, 0, 1), State::AthleteStatePostthrowEmotingPositive},
                          Case{Vector3(1.3f, 0, 1), State::AthleteStatePostthrowRunningBack},
                          Case{Vector3(0.5f, 0, 5), State::AthleteStatePostthrowRunningBack}}) {
        // Six metres to the side, the player athlete is outside the width and cannot block, which
        // leaves the other athlete as the deciding one.
        m_rig.m_player->GetTransform()->SetPosition(Vector3(-6, 0, -12));
        ReceiverComponent* receiver = m_rig.Receiver("Receiver", Vector3(0, 0, 3));
        engine::SceneObject* other = m_rig.Athlete("Other", c.m_other);
        m_rig.m_controller->RaiseOpportunitySetup();
        BallPhysicsComponent::BallWentInGoal.Raise(Vector3(0, 3, 12));
        EXPECT_EQ(receiver->GetAthleteState(), c.m_expected) << "other at " << c.m_other.x << ", " << c.m_other.z;
        m_rig.m_factory->DeactivateAthlete(receiver->GetSceneObject());
        m_rig.m_factory->DeactivateAthlete(other);
    }

    m_rig.m_player->GetTransform()->SetPosition(Vector3(0, 0, -4));
    ReceiverComponent* blocked = m_rig.Receiver("Receiver", Vector3(0, 0, 3));
    BallPhysicsComponent::BallWentInGoal.Raise(Vector3(0, 3, 12));
    EXPECT_EQ(blocked->GetAthleteState(), State::AthleteStatePostthrowEmotingPositive) << "the player athlete counts too";
    m_rig.m_player->GetTransform()->SetPosition(Vector3(-6, 0, -12));
    // The earlier receiver is still active, but it stands at the same z and 3 m to the side, so it
    // does not block this runner.
    ReceiverComponent* runner = m_rig.Receiver("Runner", Vector3(3, 0, 3));
    BallPhysicsComponent::BallWentInGoal.Raise(Vector3(0, 3, 12));
    ASSERT_EQ(runner->GetAthleteState(), State::AthleteStatePostthrowRunningBack);
    // Thirty frames of 0.05 s make 1.5 s, in which 4 m/s covers 6 m, from z = 3 to z = -3.
    m_rig.Frames(30, 0.05f);
    EXPECT_NEAR(runner->GetTransform()->Position().z, 3.0f - 4.0f * 1.5f, 1e-3f) << "4 m/s down the court";
}

}  // namespace
