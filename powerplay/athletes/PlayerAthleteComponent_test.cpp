/*
 * Checks the player athlete and the first-person hands together on a test court. Each case adds a
 * player, raises a play set-up through the controller and advances frames, then raises swipe,
 * pause or throw events and compares states and positions. The fixture's rig supplies the court,
 * the ball and the hands that the components find for themselves.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Animator.h"
#include "powerplay/athletes/PlayerAthleteComponent.h"
#include "powerplay/athletes/PlayerHandsComponent.h"
#include "powerplay/handlers/OpportunityHandlerGeneric.h"
#include "powerplay/testing/PowerPlayTestRig.h"

namespace {

using State = AthleteComponentBase::EAthleteState;
using Movement = AthleteDataResource::EAthletePreThrowMovement;
using engine::Vector3;

class PlayerAthleteTest : public ::testing::Test
{
protected:
    // The player starts at the origin and is sent to (0, 0, 6), so progress can be read from z
    // alone. Registering it with the factory matters for the hands, which follow the player the
    // factory returns and do nothing without one.
    PlayerAthleteComponent* AddPlayer(Movement movement, float speedScale)
    {
        engine::SceneObject* object = engine::SceneObject::Create("Player");
        object->GetTransform()->SetPosition({0.0f, 0.0f, 0.0f});
        m_rig.m_court.m_factory->m_player = engine::Ref<engine::SceneObject>(object);
        auto* player = object->AddComponent<PlayerAthleteComponent>();
        player->Initialise(movement, speedScale, {0.0f, 0.0f, 6.0f}, 0.0f, 0.0f);
        return player;
    }

    void SetUpPlay(const std::string& type)
    {
        // Set before the event is raised: the player reads the type from the controller while
        // handling the set-up, whereas the hands take it from the event's argument.
        m_rig.m_court.m_controller->m_opportunityType = type;
        m_rig.m_court.m_controller->RaiseOpportunitySetup(type);
    }

    PlayerHandsComponent& Hands() const { return *m_rig.World().m_playerHands->GetComponent<PlayerHandsComponent>(); }

    powerplay_testing::PowerPlayRig m_rig;
};

// Follows one run through halt and resume. The handler is what turns the swipe events into
// HaltMovement and ResumeMovement on the player.
TEST_F(PlayerAthleteTest, ASwipeFreezesTheRunAndLiftingTheFingerResumesItAtTheSameSpeed)
{
    PlayerAthleteComponent* player = AddPlayer(Movement::PrethrowMovementMovingOneway, 0.8f);
    OpportunityHandlerGeneric handler;
    handler.Activate("pass", false);
    SetUpPlay("pass");
    EXPECT_EQ(player->GetAthleteState(), State::AthleteStatePrethrowMovingOneway);
    EXPECT_TRUE(player->IsDribbling());
    m_rig.Frames(30);
    const Vector3 reached = player->GetTransform()->Position();
    EXPECT_GT(reached.z, 0.0f);
    EXPECT_NEAR(m_rig.Ball().GetPosition().y, 1.6f, 1e-5f) << "the dribbled ball stays 1.6 m up";
    EXPECT_NEAR(m_rig.Ball().GetPosition().z, reached.z, 1e-5f);

    GameInputManager::SwipeStarted.Raise();
    m_rig.Frames(30);
    EXPECT_EQ(player->GetTransform()->Position(), reached) << "held still while the finger is down";
    // A second start without an end between them. If the halt were not guarded, it would save the
    // scale of 0 and the next end would restore 0 instead of 0.8.
    GameInputManager::SwipeStarted.Raise();
    GameInputManager::SwipeEnded.Raise();
    EXPECT_FLOAT_EQ(player->GetPreThrowMovementSpeedScalar(), 0.8f) << "a second halt does not lose the speed";
    GameInputManager::SwipeEnded.Raise();
    EXPECT_FLOAT_EQ(player->GetPreThrowMovementSpeedScalar(), 0.8f) << "an unpaired resume changes nothing";
    m_rig.Frames(30);
    // Both stretches last 30 frames, so at an unchanged speed the second covers the same distance
    // as the first; the time spent halted adds nothing.
    EXPECT_NEAR(player->GetTransform()->Position().z - reached.z, reached.z, 0.05f) << "on at the same pace";
    handler.Deactivate();
}

TEST_F(PlayerAthleteTest, TheThrowStopsTheRunAndTheDribble)
{
    PlayerAthleteComponent* player = AddPlayer(Movement::PrethrowMovementMovingLooping, 1.0f);
    SetUpPlay("shot");
    m_rig.Frames(10);
    // Raised through the static event, not called on the player, so the subscription made in
    // Initialise is tested as well.
    BallPhysicsComponent::BallThrown.Raise(m_rig.Ball().GetPosition(), true);
    EXPECT_EQ(player->GetAthleteState(), State::AthleteStatePostthrowReady);
    EXPECT_FALSE(player->IsDribbling());
    const Vector3 stopped = player->GetTransform()->Position();
    m_rig.Frames(10);
    EXPECT_EQ(player->GetTransform()->Position(), stopped);
}

TEST_F(PlayerAthleteTest, OutsideTheBallHandlingPlaysThePlayerRunsWithoutDribblingAndWithoutAMovementTypeStands)
{
    PlayerAthleteComponent* player = AddPlayer(Movement::PrethrowMovementMovingLooping, 1.0f);
    SetUpPlay("steal");
    EXPECT_EQ(player->GetAthleteState(), State::AthleteStatePrethrowMovingLooping);
    EXPECT_FALSE(player->IsDribbling());

    // NotSet reaches the default branch of the set-up, which gives the static state. The play is a
    // pass, so it is the lack of a run, not the play type, that prevents the dribble.
    PlayerAthleteComponent* standing = AddPlayer(Movement::PrethrowMovementNotSet, 1.0f);
    SetUpPlay("pass");
    EXPECT_EQ(standing->GetAthleteState(), State::AthleteStatePrethrowStatic);
    EXPECT_FALSE(standing->IsDribbling());
}

TEST_F(PlayerAthleteTest, TheBallNeverStrikesThePlayerAthlete)
{
    PlayerAthleteComponent* player = AddPlayer(Movement::PrethrowMovementStatic, 1.0f);
    player->OnBallThrown({0.0f, 1.6f, -3.0f}, false);
    Vector3 point;
    Vector3 normal;
    bool passed = false;
    // The two points lie at height 1 on either side of the athlete at the origin, so an athlete
    // with a real collision size would be in the way.
    EXPECT_FALSE(player->HitTest({0.0f, 1.0f, -1.0f}, {0.0f, 1.0f, 1.0f}, point, normal, passed));
}

TEST_F(PlayerAthleteTest, TheHandsStayHiddenInDefensiveAndDunkPlaysAndHoldTheBallInPassingAndShootingPlays)
{
    AddPlayer(Movement::PrethrowMovementStatic, 1.0f);
    engine::SceneObject* hands = m_rig.World().m_playerHands.Get();
    for (const char* type : {"steal", "intercept", "block_shot", "dunk"}) {
        SetUpPlay(type);
        EXPECT_FALSE(hands->ActiveSelf()) << type;
    }
    for (const char* type : {"pass", "shot", "pass_or_shot", "buzzer_shot"}) {
        SetUpPlay(type);
        EXPECT_TRUE(hands->ActiveSelf()) << type;
    }
    // The last set-up was a buzzer shot, so the hands are shown. The player is static and its
    // Update returns early, leaving the ball where it is put here.
    m_rig.Ball().ResetBallState({1.0f, 1.6f, 2.0f}, 0.0f);
    m_rig.Frames(1);
    EXPECT_EQ(hands->GetTransform()->Position(), (Vector3{1.0f, 1.6f, 2.0f}));
    engine::SceneObject* visibleBall = m_rig.Ball().BallModel.Get();
    EXPECT_EQ(visibleBall->GetTransform()->Position(), Hands().m_ballLocator->Position()) << "the ball sits in the hands";
    engine::Animator& animation = *Hands().m_handsAnimation;
    EXPECT_TRUE(animation.GetCurrentAnimatorStateInfo(0).IsName(PlayerHandsComponent::IDLE_STATE));

    m_rig.m_court.m_controller->SetPaused(true);
    EXPECT_FLOAT_EQ(animation.Speed(), 0.0f);
    m_rig.m_court.m_controller->SetPaused(false);
    EXPECT_FLOAT_EQ(animation.Speed(), 1.0f);

    BallPhysicsComponent::BallThrown.Raise(m_rig.Ball().GetPosition(), true);
    EXPECT_EQ(visibleBall->GetTransform()->LocalPosition(), Vector3::Zero()) << "the visible ball rejoins the flying one";
    // Moves the ball 4 units on after the throw. The hands must stay at z = 2, because LateUpdate
    // stops following once the throw is recorded.
    m_rig.Ball().ResetBallState({1.0f, 1.6f, 6.0f}, 0.0f);
    m_rig.Frames(1);
    EXPECT_TRUE(animation.GetCurrentAnimatorStateInfo(0).IsName(PlayerHandsComponent::SHOT_STATE));
    EXPECT_EQ(hands->GetTransform()->Position(), (Vector3{1.0f, 1.6f, 2.0f})) << "the hands let go of the ball";
    EXPECT_FALSE(Hands().m_handShadow->ActiveSelf());
}

}  // namespace
