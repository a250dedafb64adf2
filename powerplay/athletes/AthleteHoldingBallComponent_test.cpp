/*
 * Exercises an athlete's hold on the ball from start to throw: which velocity a clip releases
 * with, which animation marker ends the hold, and where the ball sits in between. The fixture
 * builds an engine, a ball and an athlete with a hand node, then starts the holding component on
 * it. The tests call the release themselves or raise the static animation event, and step the
 * engine where per-frame placement matters. A count of BallReleased raises shows that one hold
 * ends in one release.
 */
#include "powerplay/athletes/AthleteHoldingBallComponent.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "powerplay/athletes/AthleteAnimationComponent.h"
#include "powerplay/athletes/AthleteComponent.h"
#include "powerplay/athletes/AthleteLinks.h"
#include "powerplay/athletes/AthleteRenderableComponent.h"
#include "powerplay/ball/BallPhysicsComponent.h"
#include "powerplay/testing/AthleteTestRig.h"

namespace {

using engine::SceneObject;
using engine::Vector3;

/// A moving athlete's behaviour that says whether it is catching.
class FakeMover final : public AthleteComponent, public IAthleteCatchState
{
public:
    bool IsPlayingCatchAnimation() const override { return m_catching; }
    bool m_catching = false;
};

// The tolerance absorbs the float rounding of rotations and transforms; values that are only
// passed through are compared exactly instead.
void ExpectNear(const Vector3& got, const Vector3& expected)
{
    EXPECT_NEAR(got.x, expected.x, 1e-4f);
    EXPECT_NEAR(got.y, expected.y, 1e-4f);
    EXPECT_NEAR(got.z, expected.z, 1e-4f);
}

class HoldingBallTest : public ::testing::Test
{
protected:
    HoldingBallTest()
    {
        m_ball->m_position = Vector3(0, 3, 0);
        m_ball->BallModel = engine::Ref<SceneObject>(SceneObject::Create("BallModel", m_ball->GetTransform()));
        m_anim = athlete_testing::MakeAthlete("Attacker");
        SceneObject* athlete = m_anim->GetSceneObject();
        athlete->GetTransform()->SetPosition(Vector3(2, 0, 1));
        m_hand = SceneObject::Create("BallLocator", athlete->GetTransform())->GetTransform();
        // With the athlete unrotated at (2, 0, 1), this puts the hand at (2.3, 0.5, 1.4) in the
        // world, which the placement test expects.
        m_hand->SetLocalPosition(Vector3(0.3f, 0.5f, 0.4f));
        athlete->AddComponent<AthleteRenderableComponent>()->BallLocator = engine::Ref<engine::Transform>(m_hand);
        m_holder = athlete->AddComponent<AthleteHoldingBallComponent>();
        // Set before Initialise, which takes the court's ball when none is given.
        m_holder->m_ball = engine::Ref<BallPhysicsComponent>(m_ball);
        m_holder->Initialise(athlete->GetTransform()->Position(), 0.0f);
        AthleteHoldingBallComponent::BallReleased.Add([this] { ++m_released; }, this);
    }
    // The event is static and outlives the fixture, so a handler left in it would call into a
    // destroyed test.
    ~HoldingBallTest() override { AthleteHoldingBallComponent::BallReleased.RemoveAllOf(this); }

    void Step(float dt = 1.0f / 60.0f) { m_engine.Step(dt); }

    // Declared first because members are built in this order: m_ball's initialiser already creates
    // a scene object and needs the engine.
    engine::Engine m_engine;
    BallPhysicsComponent* m_ball = SceneObject::Create("Ball")->AddComponent<BallPhysicsComponent>();
    AthleteAnimationComponent* m_anim = nullptr;
    engine::Transform* m_hand = nullptr;
    AthleteHoldingBallComponent* m_holder = nullptr;
    int m_released = 0;
};

TEST_F(HoldingBallTest, ReleaseVelocitiesByClipInTheAthletesFrame)
{
    EXPECT_EQ(m_holder->m_blendPeriod, 0.12f);
    EXPECT_EQ(m_holder->GetAnimReleaseVelocity("attacker_shot01Source"), Vector3(0, 2.8f, 6));
    EXPECT_EQ(m_holder->GetAnimReleaseVelocity("atkball_layup01_lthand_failSource"), Vector3(0, 2, -3.5f));
    EXPECT_EQ(m_holder->GetAnimReleaseVelocity("atkball_dunk04_successSource"), Vector3(0, -1.5f, 1.5f));
    EXPECT_EQ(m_holder->GetAnimReleaseVelocity("atk_3pt_concessnSource"), Vector3::Zero());
    m_holder->SetShotConcedeReleaseVelocity(Vector3(0, 4, 1));
    EXPECT_EQ(m_holder->GetAnimReleaseVelocity("atk_2pt_concessnSource"), Vector3(0, 4, 1));
    EXPECT_EQ(m_holder->GetAnimReleaseVelocity("Idle"), Vector3::Zero()) << "an unlisted clip drops the ball";

    // Facing +x, a shot leaves at 2.8 m/s up and 6 m/s along x.
    m_anim->GetTransform()->SetRotation(engine::Quaternion::Euler(0, 90, 0));
    m_holder->ReleaseBall(m_holder->GetAnimReleaseVelocity("attacker_shot01Source"));
    ExpectNear(m_ball->GetVelocity(), Vector3(6, 2.8f, 0));
    // The spin is expected as plain (8, 0, 0) although the athlete is turned by 90 degrees.
    EXPECT_EQ(m_ball->m_angularVelocity, Vector3(8, 0, 0));
    EXPECT_EQ(m_ball->m_state, BallPhysicsComponent::BallState::BallStateReleased);
    EXPECT_EQ(m_released, 1);
    EXPECT_TRUE(m_holder->IsDestroyed());
}

TEST_F(HoldingBallTest, OnlyTheAthletesOwnReleaseMarkerThrowsAndAnUnlistedClipDrops)
{
    AthleteAnimationComponent* other = athlete_testing::MakeAthlete("Other");
    m_anim->ForcePlay("Catch", AnimationFlag::AnimationNormal, false);
    // Another athlete's marker, then this athlete's marker of another kind: neither may end the
    // hold.
    AthleteAnimationComponent::AnimationEventFired.Raise(other, static_cast<int>(AnimationEventType::ReleaseNow));
    AthleteAnimationComponent::AnimationEventFired.Raise(m_anim, static_cast<int>(AnimationEventType::AttachNow));
    EXPECT_EQ(m_released, 0);
    EXPECT_FALSE(m_holder->IsDestroyed());
    // A non-zero start lets the zero checked below prove that the release wrote the velocity.
    m_ball->m_velocity = Vector3(1, 1, 1);
    AthleteAnimationComponent::AnimationEventFired.Raise(m_anim, static_cast<int>(AnimationEventType::ReleaseNow));
    EXPECT_EQ(m_released, 1);
    EXPECT_EQ(m_ball->GetVelocity(), Vector3::Zero());
    // Gone with its listener: a later marker finds nobody.
    AthleteAnimationComponent::AnimationEventFired.Raise(m_anim, static_cast<int>(AnimationEventType::ReleaseNow));
    // The marker is raised both before and after a step, so the check covers a component only
    // marked destroyed as well as one the engine has had a frame to remove.
    Step();
    AthleteAnimationComponent::AnimationEventFired.Raise(m_anim, static_cast<int>(AnimationEventType::ReleaseNow));
    EXPECT_EQ(m_released, 1);
}

TEST_F(HoldingBallTest, TheBallSitsInTheHandAndAMovingAthleteHoldsItAtLeast1Point1MetresUp)
{
    Step();
    ExpectNear(m_ball->m_position, Vector3(2.3f, 0.5f, 1.4f));
    ExpectNear(m_ball->BallModel->GetTransform()->Position(), Vector3(2.3f, 0.5f, 1.4f));

    FakeMover* mover = m_anim->GetSceneObject()->AddComponent<FakeMover>();
    Step();
    ExpectNear(m_ball->m_position, Vector3(2.3f, 1.1f, 1.4f));
    // The 1.1 m is a floor, not a fixed height: a hand at 1.6 m keeps the ball at 1.6 m.
    m_hand->SetLocalPosition(Vector3(0.3f, 1.6f, 0.4f));
    Step();
    EXPECT_NEAR(m_ball->m_position.y, 1.6f, 1e-4f);

    // A catch glides the ball from where it was into the hand over 0.12 s, then drops the floor.
    m_hand->SetLocalPosition(Vector3(0.3f, 0.5f, 0.4f));
    mover->m_catching = true;
    // Straight above the hand, so the glide changes y alone.
    m_ball->m_position = Vector3(2.3f, 3.1f, 1.4f);
    Step(0.06f);
    EXPECT_NEAR(m_ball->m_position.y, 2.1f, 1e-3f) << "half-way from the hand at 1.1 m to the ball at 3.1 m";
    // 0.06 + 0.07 = 0.13 s is past the 0.12 s period, so the ball has arrived, still at the raised
    // height of 1.1 m.
    Step(0.07f);
    EXPECT_NEAR(m_ball->m_position.y, 1.1f, 1e-3f);
    Step();
    EXPECT_NEAR(m_ball->m_position.y, 0.5f, 1e-4f);
    EXPECT_NEAR(m_ball->m_positionPrevious.y, 1.1f, 1e-3f);
}

}  // namespace
