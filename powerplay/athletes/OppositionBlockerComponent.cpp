/*
 * Drives a defender from the set-up of a play to its reaction at the end. StartPostThrowMovement()
 * sends it jumping or watching after a shot and leaves other throws to the base class. A jump is
 * then stepped from UpdateAthlete() through StepJump(): a delay, a randomly drawn animation and a
 * follow-up that depends on that animation and on whether the ball went in. The event handlers
 * leave a reaching or jumping blocker in its state, except for its own catch, and a basket is
 * remembered for the end of the jump.
 */
#include "powerplay/athletes/OppositionBlockerComponent.h"

#include "core/singletons/SingletonsManager.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "powerplay/court/DWKGameWorld.h"

using engine::Vector3;
using State = AthleteComponentBase::EAthleteState;

void OppositionBlockerComponent::Initialise(const std::string& athleteType, EAthletePreThrowMovement prethrowMovementType,
                                            float prethrowMovementSpeedScale, const Vector3& destination, float destinationRotation,
                                            float prethrowMovementStartT)
{
    MobileAthleteComponentBase::Initialise(athleteType, prethrowMovementType, prethrowMovementSpeedScale, destination,
                                           destinationRotation, prethrowMovementStartT, COLLISION_WIDTH, COLLISION_HEIGHT);
    // Difficulty 1 gives t = 0, 3 gives 0.5, and 5 or more gives 1. At 3 that makes a reaction
    // time of 0.25 and a speed of 1.8.
    const float t = engine::Mathf::Clamp01(static_cast<float>(CurrentOpportunityDifficulty() - 1) * DIFFICULTY_STEP);
    m_reactionTime = REACTION_TIME_MIN + REACTION_TIME_RANGE * t;
    m_postthrowMovementSpeed = POSTTHROW_SPEED_MIN + POSTTHROW_SPEED_RANGE * t;
    m_sidestepPermitted = m_offensiveOpportunity;
}

void OppositionBlockerComponent::ChangeState(EAthleteState newState)
{
    // Asking for a jump during a jump must not set the timer again, or StepJump() would draw a
    // second animation.
    if (newState == State::AthleteStatePostthrowJumping && newState != m_athleteState) {
        RotateToFaceBall();
        m_stateTimer = JUMP_DELAY;
    }
    MobileAthleteComponentBase::ChangeState(newState);
}

void OppositionBlockerComponent::OnOneWayDestinationReached()
{
    if (m_athleteState == State::AthleteStatePrethrowMovingOneway)
        ChangeState(State::AthleteStatePrethrowStatic);
}

void OppositionBlockerComponent::OnAthleteCaughtBall(engine::SceneObject* athlete)
{
    // The blocker's own catch is tested first, so it counts even in mid-jump, unless the frozen
    // jump has cleared the flag.
    if (athlete && athlete == GetSceneObject()) {
        if (m_canCatchTheBall)
            CatchBall();
    } else if (!IsReachingOrJumping()) {
        ChangeState(CaughtByBlocker(athlete) ? State::AthleteStatePostthrowEmotingPositive : State::AthleteStatePostthrowEmotingNegative);
    }
}

bool OppositionBlockerComponent::StepJump()
{
    if (m_stateTimer > 0.0f) {
        m_stateTimer -= engine::Time::DeltaTime();
        if (m_stateTimer > 0.0f)
            return false;
        // The upper bound is exclusive, so the index runs from 0 to 4 for the five animations.
        const int index = engine::Random::Range(0, static_cast<int>(JUMP_BLOCK_ANIMATIONS.size()));
        PlayAnimation(JUMP_BLOCK_ANIMATIONS[static_cast<std::size_t>(index)], AnimationFlag::AnimationNormal);
        m_stopStateFlowAfterJump = false;
        m_modelHasMovedAfterJump = false;
        m_watchWithDiscretion = false;
        if (index == FROZEN_JUMP_INDEX) {
            m_canCatchTheBall = false;
            m_stopStateFlowAfterJump = true;
        } else if (index != 0) {
            m_modelHasMovedAfterJump = true;
        }
        // Returning here leaves the test for a finished animation to a later frame, after the new
        // one has started.
        return false;
    }
    // Without an animation component the jump counts as finished, so the blocker cannot hang in
    // this state.
    const AthleteAnimationComponent* anim = m_animationComponent.Get();
    if (anim && !anim->IsAnimationFinished())
        return false;
    // The frozen jump holds its last pose: not even the moving athletes' step runs.
    if (m_stopStateFlowAfterJump)
        return true;
    if (!m_ballWentInGoal) {
        ChangeState(State::AthleteStatePostthrowWatching);
    } else if (m_modelHasMovedAfterJump) {
        // Set before the state change, so that PlayWatchingAnimation() finds it however soon it is
        // called.
        m_watchWithDiscretion = true;
        ChangeState(State::AthleteStatePostthrowWatching);
    } else {
        ChangeState(State::AthleteStatePostthrowEmotingNegative);
    }
    return false;
}

void OppositionBlockerComponent::UpdateAthlete()
{
    if (m_athleteState == State::AthleteStatePostthrowJumping && StepJump())
        return;
    MobileAthleteComponentBase::UpdateAthlete();
}

void OppositionBlockerComponent::PlayWatchingAnimation(bool shouldLookToLeft)
{
    if (m_watchWithDiscretion)
        PlayAnimation(shouldLookToLeft ? ANIM_ATHLETE_LOOK_PAST_LEFT_HIGH_ANIMS.front() : ANIM_ATHLETE_LOOK_PAST_RIGHT_HIGH_ANIMS.front(),
                      AnimationFlag::AnimationNormal);
    else
        MobileAthleteComponentBase::PlayWatchingAnimation(shouldLookToLeft);
}

bool OppositionBlockerComponent::IsCloseToShotLine() const
{
    // Works on the ground plane. With the throw at the origin and the hoop at z = 10, a blocker at
    // (0.9, 0, 5) has its nearest point at (0, 0, 5); 0.9 is below the limit of 1, so it jumps.
    const Vector3 origin(m_throwOrigin.x, 0.0f, m_throwOrigin.z);
    const Vector3 hoop = OpponentsHoopPosition();
    const Vector3 toHoop = Vector3(hoop.x, 0.0f, hoop.z) - origin;
    const float length = toHoop.Magnitude();
    // Avoids dividing by zero; at length 0 the limit is 0 too, and no distance is below that.
    const Vector3 u = length < 0.00001f ? Vector3::Zero() : toHoop / length;
    const Vector3 position = GetTransform()->Position();
    const Vector3 flat(position.x, 0.0f, position.z);
    const Vector3 nearest = origin + u * Vector3::Dot(flat - origin, u);
    return Vector3::Distance(flat, nearest) < JUMP_DISTANCE_SHARE * length;
}

void OppositionBlockerComponent::StartPostThrowMovement()
{
    if (m_throwIsShot)
        ChangeState(IsCloseToShotLine() ? State::AthleteStatePostthrowJumping : State::AthleteStatePostthrowWatching);
    else
        MobileAthleteComponentBase::StartPostThrowMovement();
}

void OppositionBlockerComponent::PlayMovementAnim()
{
    std::string animation;
    // The order matters: a sidestep wins over running backwards, and the pressing animations need
    // both closeness and an offensive play.
    if (m_movementIsSidestep) {
        animation = ANIM_SIDESTEP;
    } else if (m_movementIsBackwards) {
        animation = ANIM_BACKWARDS;
    } else if (!m_movementIsCloseToPlayer || !m_offensiveOpportunity) {
        animation = ANIM_FORWARDS;
    } else {
        const float r = engine::Random::Range(0.0f, 1.0f);
        animation = PRESSING_ANIMATIONS[r < 0.33f ? 0 : r < 0.66f ? 1 : 2];
    }
    PlayAnimation(animation, AnimationFlag::AnimationLoop);
}

void OppositionBlockerComponent::CreateCatchEffect(const Vector3& translation)
{
    if (DWKGameWorld* world = FindSingleton<DWKGameWorld>())
        world->CreateEffectObject(DWKGameWorld::EEffectType::FxOponentCatch, translation, engine::Quaternion::Identity(), true);
}

void OppositionBlockerComponent::OnBallWentOutOfBounds()
{
    if (!IsReachingOrJumping())
        ChangeState(State::AthleteStatePostthrowEmotingPositive);
}

void OppositionBlockerComponent::OnBallWentInGoal()
{
    // Recorded even in mid-jump, when the state must stay as it is, because StepJump() reads it
    // after the landing.
    m_ballWentInGoal = true;
    if (!IsReachingOrJumping())
        ChangeState(CanRunBack() ? State::AthleteStatePostthrowRunningBack : State::AthleteStatePostthrowEmotingNegative);
}

void OppositionBlockerComponent::OnOpportunityFailure()
{
    // A blocker that has caught the ball stays in its caught state.
    if (m_athleteState == State::AthleteStatePostthrowCaught || IsReachingOrJumping())
        return;
    ChangeState(State::AthleteStatePostthrowEmotingPositive);
}

void OppositionBlockerComponent::PlayIdleAnimation(bool /*postThrow*/)
{
    PlayRandomAnimation(IDLE_ANIMATIONS, AnimationFlag::AnimationNormal, STANDARD_ANIM_BLEND_IN_TIME, 0, 0.0f, false);
}
