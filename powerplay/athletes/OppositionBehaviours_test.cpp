/*
 * Exercises the opponents' attacker, blocker, passer and shooter, the receivers that react the
 * other way round, and the check of their content. The tests of a running play place an athlete,
 * raise the opportunity set-up, step a number of frames and then read the state, the position or
 * the animation playing. Catches, baskets and failures are raised by hand through the static
 * events, so a handler can be tried without the throw that would cause it. Seeding engine::Random
 * makes the draws repeatable. Frames count as sixtieths of a second: thirty carry a 2 m/s run one
 * metre.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/util/CollectionErrors.h"
#include "engine/AnimatorController.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/testing/ConsoleCapture.h"
#include "powerplay/athletes/AthleteLinks.h"
#include "powerplay/athletes/OppositionAttackerComponent.h"
#include "powerplay/athletes/OppositionBlockerComponent.h"
#include "powerplay/athletes/OppositionPasserComponent.h"
#include "powerplay/athletes/OppositionShooterComponent.h"
#include "powerplay/athletes/ReceiverComponent.h"
#include "powerplay/testing/MovingAthleteRig.h"

namespace {

using engine::Vector3;
using Movement = AthleteComponentBase::EAthletePreThrowMovement;
using State = AthleteComponentBase::EAthleteState;

// gtest builds a new fixture for each test, so each one starts with its own rig; within a test,
// athletes stay until they are removed.
class OppositionTest : public ::testing::Test
{
protected:
    OppositionAttackerComponent* Attacker(const Vector3& from, Movement movement, const Vector3& to, float speedScale = 1.0f)
    {
        // At a speed scale of 1 the run goes at 2 m/s, so a scale of 3 gives 6 m/s, above the
        // threshold for the fast dribbles.
        return AthleteBehaviours::AddOppositionAttacker(*m_rig.Athlete("Attacker", from), movement, speedScale, to, 0.0f, 0.0f);
    }
    Vector3 Hoop() const { return m_rig.m_world->GetOpponentsHoop()->GetTransform()->Position(); }
    /// A high shot from the origin at the opponents' hoop, over every athlete's head.
    void Shoot()
    {
        // The hoop's height is dropped before normalising, so the horizontal speed is 8 whatever
        // the distance; with 8 upwards as well, the ball leaves at 45 degrees.
        const Vector3 toHoop = Vector3(Hoop().x, 0, Hoop().z).Normalized() * 8.0f;
        m_rig.Throw(Vector3(0, 2, 0), Vector3(toHoop.x, 8.0f, toHoop.z), true);
    }
    void Remove(AthleteComponent* component) { m_rig.m_factory->DeactivateAthlete(component->GetSceneObject()); }

    moving_testing::MovingAthleteRig m_rig;
};

TEST_F(OppositionTest, ABlockerWithinATenthOfTheShotsLengthOfItsLineJumpsAndOneFurtherAwayWatches)
{
    // The shot starts above the origin, so the hoop's horizontal distance is also the shot's
    // length on the ground, the length that the blocker's limit is a share of.
    const float length = Vector3(Hoop().x, 0, Hoop().z).Magnitude();
    const Vector3 along = Vector3(Hoop().x, 0, Hoop().z).Normalized();
    // A quarter turn of the unit vector along the shot: their dot product is x*z - z*x = 0, so an
    // offset along it is exactly the distance from the line.
    const Vector3 across(along.z, 0, -along.x);
    struct Case { float m_share; State m_expected; };
    // The limit is a share of 0.1, so 0.09 jumps on either side of the line and 0.11 watches.
    for (const Case c : {Case{0.0f, State::AthleteStatePostthrowJumping}, Case{0.09f, State::AthleteStatePostthrowJumping},
                         Case{-0.09f, State::AthleteStatePostthrowJumping}, Case{0.11f, State::AthleteStatePostthrowWatching}}) {
        // Halfway to the hoop, the nearest point of the line lies level with the blocker, which
        // leaves the sideways share as the only thing that varies between the cases.
        OppositionBlockerComponent* blocker = m_rig.Blocker("Blocker", along * (0.5f * length) + across * (c.m_share * length));
        m_rig.m_controller->RaiseOpportunitySetup();
        Shoot();
        // Twenty frames are a third of a second, longer than the longest reaction time of 0.3 s,
        // so the choice between jumping and watching has been made.
        m_rig.Frames(20);
        EXPECT_EQ(blocker->GetAthleteState(), c.m_expected) << c.m_share << " of the shot's length off its line";
        Remove(blocker);
    }
}

// Plays 40 seeds with and without a basket and with and without the blocker's own catch, 160 jumps
// in all, and checks each result against the flags that StepJump() sets for the animation drawn.
TEST_F(OppositionTest, AJumpingBlockersAnimationDecidesItsCatchAndWhatFollowsTheJump)
{
    const Vector3 onTheLine = Vector3(Hoop().x, 0, Hoop().z) * 0.5f;
    std::set<std::string> jumps;
    for (int seed = 0; seed < 40; ++seed) {
        for (const bool basket : {false, true}) {
            for (const bool ownCatch : {false, true}) {
                // Seeding again for each of the four combinations repeats the same draw, so a
                // seed's jump is tried with each outcome.
                engine::Random::InitState(seed);
                OppositionBlockerComponent* blocker = m_rig.Blocker("Blocker", onTheLine);
                m_rig.m_controller->RaiseOpportunitySetup();
                Shoot();
                // Half a second covers the longest reaction time of 0.3 s plus the jump delay of
                // 0.15 s, so the jump animation has been drawn by the time its name is read.
                m_rig.Frames(30);
                const std::string drawn = m_rig.Playing(blocker->GetSceneObject());
                jumps.insert(drawn);
                m_rig.PlaceBall(Vector3(0, 1, 0));
                if (basket)
                    BallPhysicsComponent::BallWentInGoal.Raise(Hoop());
                ASSERT_EQ(blocker->GetAthleteState(), State::AthleteStatePostthrowJumping) << "a basket keeps a jumping blocker jumping";
                if (ownCatch)
                    OpportunityHandlerBase::AthleteCaughtBall.Raise(blocker->GetSceneObject());
                // The follow-up state is chosen only after the jump animation has finished, so the
                // test waits well over two seconds before it reads the state.
                m_rig.Frames(160);
                const State state = blocker->GetAthleteState();
                const std::string after = m_rig.Playing(blocker->GetSceneObject());
                const std::string context = drawn + (basket ? " after a basket" : " after a miss") + (ownCatch ? ", caught" : "");
                EXPECT_EQ(blocker->CanCatchTheBall(), drawn != "def_block02Source") << context;
                // This is the entry at FROZEN_JUMP_INDEX: it clears the flag that lets the blocker
                // catch, and StepJump() then returns true once the animation is over.
                if (drawn == "def_block02Source") {
                    EXPECT_EQ(state, State::AthleteStatePostthrowJumping) << context << ": it ignores its catch and stays";
                    // UpdateAthlete() returns before the moving athletes' step for this jump, so a
                    // height of -0.5 set by hand must still be there a frame later.
                    blocker->GetTransform()->SetPosition(onTheLine + Vector3(0, -0.5f, 0));
                    m_rig.Frames(1);
                    EXPECT_FLOAT_EQ(blocker->GetTransform()->Position().y, -0.5f) << context << ": not even the floor step runs";
                } else if (ownCatch) {
                    // The blocker's own catch is handled even in mid-jump, unlike somebody else's,
                    // and it wins over a basket raised just before it.
                    EXPECT_EQ(state, State::AthleteStatePostthrowCaught) << context;
                } else if (!basket) {
                    EXPECT_EQ(state, State::AthleteStatePostthrowWatching) << context;
                } else if (drawn == "defender_jump_up01Source") {
                    // Index 0 leaves the moved-after-jump flag false, so a basket leads straight
                    // to the disappointed state instead of to watching.
                    EXPECT_EQ(state, State::AthleteStatePostthrowEmotingNegative) << context << ": it stayed in place";
                } else {
                    EXPECT_EQ(state, State::AthleteStatePostthrowWatching) << context;
                    // The remaining three jumps set the discretion flag, which swaps the usual
                    // watching animation for a look past to the left or right.
                    EXPECT_TRUE(after == "def_lookpast_lt01Source" || after == "def_lookpast_rt01Source") << context << " then " << after;
                }
                Remove(blocker);
            }
        }
    }
    // Equality, not just membership, shows that the draw reaches both the first and the last entry
    // of the list and nothing outside it.
    EXPECT_EQ(jumps, (std::set<std::string>{"defender_jump_up01Source", "defender_block01Source", "def_block01Source",
                                            "def_block02Source", "def_block03Source"}));
}

// Puts a fresh subject into a given state, raises one event and compares the state at once; no
// frame is stepped in between, so the result comes from the event handler alone.
TEST_F(OppositionTest, ReceiversAndBlockersReactToTheEndOfThePlayTheOppositeWayRound)
{
    using Event = std::function<void(OppositionTest&)>;
    // The catch events need a catcher other than the subject, since an athlete's own catch takes
    // another path. This blocker also stands 2 m from the place of the subject blockers, which the
    // last row relies on.
    engine::SceneObject* otherBlocker = m_rig.Blocker("Other blocker", Vector3(6, 0, 10))->GetSceneObject();
    engine::SceneObject* otherReceiver = m_rig.Receiver("Other receiver", Vector3(-6, 0, 10))->GetSceneObject();
    const Event blockerCaught = [otherBlocker](OppositionTest&) { OpportunityHandlerBase::AthleteCaughtBall.Raise(otherBlocker); };
    const Event receiverCaught = [otherReceiver](OppositionTest&) { OpportunityHandlerBase::AthleteCaughtBall.Raise(otherReceiver); };
    const Event failure = [](OppositionTest&) { OpportunityHandlerBase::OpportunityFailure.Raise("pass", 0); };
    const Vector3 hoop = Hoop();
    const Event basket = [hoop](OppositionTest&) { BallPhysicsComponent::BallWentInGoal.Raise(hoop); };
    // The event is held by pointer, so the function objects above have to outlive the table; they
    // do, as locals declared earlier in the same scope.
    struct Case { bool m_blocker; State m_from; const Event* m_event; State m_expected; const char* m_what; };
    const std::vector<Case> cases = {
        {false, State::AthleteStatePostthrowIdle, &blockerCaught, State::AthleteStatePostthrowEmotingNegative, "blocker caught"},
        {false, State::AthleteStatePostthrowIdle, &receiverCaught, State::AthleteStatePostthrowEmotingPositive, "mate caught"},
        {false, State::AthleteStatePostthrowReaching, &receiverCaught, State::AthleteStatePostthrowReaching, "mate caught"},
        {false, State::AthleteStatePostthrowIdle, &failure, State::AthleteStatePostthrowEmotingNegative, "failure"},
        {false, State::AthleteStatePostthrowCaught, &failure, State::AthleteStatePostthrowCaught, "failure"},
        {false, State::AthleteStatePostthrowJumping, &failure, State::AthleteStatePostthrowJumping, "failure"},
        {true, State::AthleteStatePostthrowIdle, &blockerCaught, State::AthleteStatePostthrowEmotingPositive, "blocker caught"},
        {true, State::AthleteStatePostthrowIdle, &receiverCaught, State::AthleteStatePostthrowEmotingNegative, "receiver caught"},
        {true, State::AthleteStatePostthrowJumping, &receiverCaught, State::AthleteStatePostthrowJumping, "receiver caught"},
        {true, State::AthleteStatePostthrowIdle, &failure, State::AthleteStatePostthrowEmotingPositive, "failure"},
        {true, State::AthleteStatePostthrowReaching, &failure, State::AthleteStatePostthrowReaching, "failure"},
        {true, State::AthleteStatePostthrowReaching, &basket, State::AthleteStatePostthrowReaching, "basket"},
        {true, State::AthleteStatePostthrowJumping, &basket, State::AthleteStatePostthrowJumping, "basket"},
        {true, State::AthleteStatePostthrowIdle, &basket, State::AthleteStatePostthrowEmotingNegative, "basket, with a mate behind"},
    };
    for (const Case& c : cases) {
        MobileAthleteComponentBase* athlete = nullptr;
        if (c.m_blocker)
            athlete = m_rig.Blocker("Subject", Vector3(6, 0, 12));
        else
            athlete = m_rig.Receiver("Subject", Vector3(-6, 0, 12));
        // Forcing the state directly spares a throw for each row. Reaching, jumping and caught are
        // the states that must withstand the events tried on them, while idle must give way.
        athlete->ChangeState(c.m_from);
        (*c.m_event)(*this);
        EXPECT_EQ(athlete->GetAthleteState(), c.m_expected)
            << (c.m_blocker ? "blocker" : "receiver") << " in " << static_cast<int>(c.m_from) << ": " << c.m_what;
        Remove(athlete);
    }

    // Outside a jump the catch flag still has its initial true, so the blocker's own catch goes
    // through and its catch animation starts.
    OppositionBlockerComponent* blocker = m_rig.Blocker("Catcher", Vector3(0, 0, 5));
    OpportunityHandlerBase::AthleteCaughtBall.Raise(blocker->GetSceneObject());
    EXPECT_EQ(blocker->GetAthleteState(), State::AthleteStatePostthrowCaught);
    EXPECT_TRUE(blocker->IsPlayingCatchAnimation());
}

TEST_F(OppositionTest, AnAttackersSequenceNameFollowsItsSpeedHandsAndIndex)
{
    struct Case { float m_speed; bool m_swap; bool m_right; int m_index; const char* m_name; };
    // Both thresholds belong to the faster class: 2.9 is slow, 3.0 medium, 4.4 still medium and
    // 4.5 fast. Without a swap the name is RightToRight even when the last hand asked for is not
    // the right; with a swap that flag picks the direction. Indices 3 and 1 add the "1", while 0,
    // 2 and 8 do not.
    for (const Case& c : {Case{2.9f, false, true, 0, "SlowRightToRightSequence"}, Case{3.0f, true, true, 3, "MediumLeftToRightSequence1"},
                          Case{4.4f, true, false, 8, "MediumRightToLeftSequence"}, Case{4.5f, false, false, 1, "FastRightToRightSequence1"},
                          Case{9.0f, true, true, 2, "FastLeftToRightSequence"}})
        EXPECT_EQ(OppositionAttackerComponent::CreateAnimationSequence(c.m_speed, c.m_swap, c.m_right, c.m_index), c.m_name);

    // Negative indices belong to the range on purpose of the check: in C++ -3 % 2 is -1, and a
    // name ending in "Sequence-1" would match neither accepted form.
    engine::Random::InitState(5);
    for (int i = 0; i < 200; ++i) {
        const std::string name = OppositionAttackerComponent::CreateAnimationSequence(
            engine::Random::Range(0.0f, 8.0f), engine::Random::Range(0, 2) == 1, engine::Random::Range(0, 2) == 1,
            engine::Random::Range(-1000, 1000));
        const bool even = name.ends_with("Sequence");
        EXPECT_TRUE(even || name.ends_with("Sequence1")) << name;
    }
}

TEST_F(OppositionTest, TheGuidedFirstMatchsStealDribblesMediumRightToRightWhateverTheDraw)
{
    // These runs must come before the steal step is created below, because that object stays in
    // the scene for the rest of the test.
    for (int seed = 0; seed < 8; ++seed) {
        engine::Random::InitState(seed);
        OppositionAttackerComponent* free = Attacker(Vector3(0, 0, 4), Movement::PrethrowMovementMovingOneway, Vector3(3, 0, 8), 3.0f);
        m_rig.m_controller->RaiseOpportunitySetup();
        EXPECT_TRUE(m_rig.Playing(free->GetSceneObject()).starts_with("Fast")) << "6 m/s";
        Remove(free);
    }
    // With this step present the speed no longer decides: the same 6 m/s run that dribbled fast
    // above must now take the one medium sequence, without the "1" suffix, for each seed.
    engine::SceneObject::Create("NUFMatchScene")->AddComponent<moving_testing::FakeStealStep>();
    for (int seed = 0; seed < 8; ++seed) {
        engine::Random::InitState(seed);
        OppositionAttackerComponent* guided = Attacker(Vector3(0, 0, 4), Movement::PrethrowMovementMovingOneway, Vector3(3, 0, 8), 3.0f);
        m_rig.m_controller->RaiseOpportunitySetup();
        EXPECT_EQ(m_rig.Playing(guided->GetSceneObject()), "MediumRightToRightSequence") << "seed " << seed;
        Remove(guided);
    }
}

TEST_F(OppositionTest, AnAttackerThatLosesTheBallLetsItGoDriftsOnAndStopsAfterASecond)
{
    OppositionAttackerComponent* attacker = Attacker(Vector3::Zero(), Movement::PrethrowMovementMovingOneway, Vector3(0, 0, 10));
    std::vector<Vector3> releases;
    // The fake writes every release into the test's vector, so the test can count the releases and
    // see the vector each was given.
    attacker->GetSceneObject()->AddComponent<moving_testing::FakeBallHolding>()->m_releases = &releases;
    m_rig.m_controller->RaiseOpportunitySetup();
    m_rig.Frames(30);
    // Taken just before the steal, this is the point the drift is measured from.
    const float stolenAt = attacker->GetTransform()->Position().z;
    EXPECT_NEAR(stolenAt, 1.0f, 0.05f) << "2 m/s";

    attacker->LoseBall();
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0], Vector3::Zero()) << "dropped where it is";
    EXPECT_EQ(attacker->GetAthleteState(), State::AthleteStatePostthrowEmotingNegative);
    EXPECT_EQ(m_rig.Playing(attacker->GetSceneObject()), "attacker_dribble_lost01Source");
    // Slowing evenly from 2 m/s to 0 over one second covers 0.75 m in the first half second and
    // 0.25 m in the second, 1 m in all; hence the limit of 0.7 at halfway.
    m_rig.Frames(30);
    const float halfway = attacker->GetTransform()->Position().z;
    // With the 30 frames before, this makes 61, one more than the second of drift, so the attacker
    // has come to its stop.
    m_rig.Frames(31);
    const float stopped = attacker->GetTransform()->Position().z;
    m_rig.Frames(60);
    EXPECT_GT(halfway - stolenAt, 0.7f) << "most of the drift comes first";
    EXPECT_NEAR(stopped - stolenAt, 1.0f, 0.05f) << "slowing from 2 m/s to a stop over 1 s";
    EXPECT_FLOAT_EQ(attacker->GetTransform()->Position().z, stopped) << "and stands";
    EXPECT_FLOAT_EQ(attacker->GetTransform()->Position().x, 0.0f);

    attacker->LoseBall();
    EXPECT_EQ(releases.size(), 1u) << "without the ball only the state is asked for";
}

TEST_F(OppositionTest, AnAttackerRunsOnPastTheEndOfItsRunAndAPasserPassesAtTheStart)
{
    OppositionAttackerComponent* attacker = Attacker(Vector3::Zero(), Movement::PrethrowMovementMovingOneway, Vector3(0, 0, 2));
    m_rig.m_controller->RaiseOpportunitySetup();
    // A run of 2 m at 2 m/s lasts 60 frames; one more takes the attacker past its destination and
    // into the idle state.
    m_rig.Frames(61);
    EXPECT_EQ(attacker->GetAthleteState(), State::AthleteStatePostthrowIdle);
    // After 91 frames at 2 m/s it stands at about 3.03 m, a metre past its destination, within the
    // tolerance of 0.05.
    m_rig.Frames(30);
    EXPECT_NEAR(attacker->GetTransform()->Position().z, 3.0f, 0.05f) << "straight on at its speed";
    // Neither a catch nor a pass to the attacker itself may move it out of idle.
    OpportunityHandlerBase::AthleteCaughtBall.Raise(nullptr);
    BallPhysicsComponent::BallPassedAthlete.Raise(attacker->GetSceneObject(), Vector3::Zero(), 0.5f);
    EXPECT_EQ(attacker->GetAthleteState(), State::AthleteStatePostthrowIdle);

    auto* passer = AthleteBehaviours::AddOppositionPasser(*m_rig.Athlete("Passer", Vector3(2, 0, 6)), Movement::PrethrowMovementStatic,
                                                          1.0f, Vector3(2, 0, 6), 0.0f, 0.0f);
    // The passer was added after the first set-up, so the event is raised again to start its pass.
    m_rig.m_controller->RaiseOpportunitySetup();
    EXPECT_EQ(passer->GetAthleteState(), State::AthleteStatePrethrowStatic);
    EXPECT_EQ(m_rig.Playing(passer->GetSceneObject()), "attacker_pass01");
    // OppositionPasserComponent has no catch handler of its own, so it is inherited behaviour that
    // takes it to idle here.
    OpportunityHandlerBase::AthleteCaughtBall.Raise(nullptr);
    EXPECT_EQ(passer->GetAthleteState(), State::AthleteStatePostthrowIdle);
}

TEST_F(OppositionTest, TheShootersUnwrittenOperationsThrow)
{
    auto* shooter = m_rig.Athlete("Shooter", Vector3::Zero())->AddComponent<OppositionShooterComponent>();
    EXPECT_THROW(shooter->PlayMovementAnim(), Tarnby::Core::Collections::NotImplementedException);
    EXPECT_THROW(shooter->CreateCatchEffect(Vector3::Zero()), Tarnby::Core::Collections::NotImplementedException);
}

TEST_F(OppositionTest, PlacedAthletesTurnTowardsTheBallAndTheirRun)
{
    // The ball lies to the right of the runner's path along z, so standing sideways means a yaw of
    // 90 degrees. For the stander the yaw is atan2(4, 2), about 63.43 degrees; the ball's height
    // plays no part.
    m_rig.PlaceBall(Vector3(4, 1, 2));
    ReceiverComponent* runner = AthleteBehaviours::AddReceiver(*m_rig.Athlete("Runner", Vector3::Zero()),
                                                               Movement::PrethrowMovementMovingOneway, 1.0f, Vector3(0, 0, 4), 0.0f, 0.0f);
    ReceiverComponent* stander = m_rig.Receiver("Stander", Vector3::Zero());
    AthleteBehaviours::InitializeRotateToFaceFlags(*runner->GetSceneObject(), Vector3::Zero());
    AthleteBehaviours::InitializeRotateToFaceFlags(*stander->GetSceneObject(), Vector3::Zero());
    EXPECT_NEAR(runner->GetTransform()->EulerAngles().y, 90.0f, 1e-3f) << "sideways along its run, facing the ball";
    EXPECT_NEAR(runner->GetDestinationRotation(), 90.0f, 1e-3f);
    EXPECT_NEAR(stander->GetTransform()->EulerAngles().y, 63.4349f, 1e-3f) << "straight at the ball";
}

TEST_F(OppositionTest, TheContentCheckFindsEveryAnimationAndDribbleChainAndNamesAMissingOne)
{
    // The capture has to exist before the first check, as the test relies on counting and
    // searching what the check logs.
    engine::testing::ConsoleCapture console;
    EXPECT_TRUE(AthleteBehaviours::CheckContent());
    EXPECT_EQ(console.Count(engine::LogSeverity::Error), 0);

    const auto controller = engine::Resources::Load<engine::AnimatorController>("Athletes/athlete_controller");
    ASSERT_TRUE(controller);
    std::vector<engine::AnimatorState>& states = controller->Layers().front().m_states;
    // A copy by value, because the edits below are made to the loaded controller itself, the one
    // the check is expected to look at.
    const std::vector<engine::AnimatorState> kept = states;
    std::erase_if(states, [](const engine::AnimatorState& state) {
        return state.m_name == "FastRightToLeftSequence1" || state.m_name == "attacker_pass01";
    });
    // A state that leads back to itself makes the dribble chain through it endless, a different
    // failure from a missing state.
    for (engine::AnimatorState& state : states)
        if (state.m_name == "attacker_dribble_slow_rtSource")
            state.m_transitions.push_back({"attacker_dribble_slow_rtSource", {}, true, 1.0f, 0.1f, true, 0.0f});
    EXPECT_FALSE(AthleteBehaviours::CheckContent());
    // The states are put back before the messages are examined, so the edited controller is not
    // left behind for later tests.
    states = kept;
    EXPECT_TRUE(console.Contains("\"FastRightToLeftSequence1\""));
    EXPECT_TRUE(console.Contains("\"attacker_pass01\""));
    EXPECT_TRUE(console.Contains("\"SlowRightToRightSequence\" does not come to an end"));
}

}  // namespace
