/*
 * Chooses a receiver's states and animations from the events of a play. Initialise reads once
 * whether the play allows a pass, and that flag then steers the sidestep and idle animations. The
 * event methods mostly hold back while the receiver is reaching or jumping, so that its attempt at
 * the ball is not cut short by a reaction.
 */
#include "powerplay/athletes/ReceiverComponent.h"

#include "app/content/DWKDataController.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "powerplay/court/DWKGameWorld.h"
#include "gamedata/plays/OpportunitiesDataResource.h"

using engine::Vector3;
using State = AthleteComponentBase::EAthleteState;

namespace {

// The play table's pass flag of the current play; false outside a play or for an unknown one.
bool CurrentPlayAllowsPass()
{
    const ICourtMatchController* controller = FindSingleton<ICourtMatchController>();
    const DWKDataController* data = FindSingleton<DWKDataController>();
    // The const reference keeps the pointer produced by the conditional alive until the function
    // returns.
    const auto& table = data ? data->GetOpportunitiesDataResource() : nullptr;
    const std::string id = controller ? controller->GetCurrentOpportunityType() : std::string();
    if (!table || id.empty())
        return false;
    // A lookup that throws counts as a play without a pass, so the receiver's set-up still
    // completes.
    try {
        return table->GetOpportunityData(id).AllowPass;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

void ReceiverComponent::Initialise(const std::string& athleteType, EAthletePreThrowMovement prethrowMovementType,
                                   float prethrowMovementSpeedScale, const Vector3& destination, float destinationRotation,
                                   float prethrowMovementStartT)
{
    MobileAthleteComponentBase::Initialise(athleteType, prethrowMovementType, prethrowMovementSpeedScale, destination,
                                           destinationRotation, prethrowMovementStartT, COLLISION_WIDTH, COLLISION_HEIGHT);
    // Assigned after the base's set-up, so the receiver's own values stand whatever the base
    // leaves in these fields.
    m_reactionTime = REACTION_TIME;
    m_postthrowMovementSpeed = POSTTHROW_SPEED;
    // Read only here: the controller must already hold the new play's type when the receiver is
    // initialised.
    m_shouldWave = CurrentPlayAllowsPass();
}

// A null athlete is never taken for this receiver. For a catch by someone else, the mood depends
// on whether a blocker made it.
void ReceiverComponent::OnAthleteCaughtBall(engine::SceneObject* athlete)
{
    if (athlete && athlete == GetSceneObject())
        CatchBall();
    else if (!IsReachingOrJumping())
        ChangeState(CaughtByBlocker(athlete) ? State::AthleteStatePostthrowEmotingNegative : State::AthleteStatePostthrowEmotingPositive);
}

void ReceiverComponent::StartPostThrowMovement()
{
    // A shot is not meant for the receiver, so it watches instead of starting the base's movement
    // after the throw.
    if (m_throwIsShot)
        ChangeState(State::AthleteStatePostthrowWatching);
    else
        MobileAthleteComponentBase::StartPostThrowMovement();
}

// Sidestepping is tested before moving backwards and wins if both flags are set. Only the sidestep
// has a separate animation for asking for the ball.
void ReceiverComponent::PlayMovementAnim()
{
    if (m_athleteState == State::AthleteStatePrethrowStatic)
        return;
    const char* animation = ANIM_FORWARDS;
    if (m_movementIsSidestep)
        animation = m_shouldWave ? ANIM_SIDESTEP_ASKING : ANIM_SIDESTEP;
    else if (m_movementIsBackwards)
        animation = ANIM_BACKWARDS;
    PlayAnimation(animation, AnimationFlag::AnimationLoop);
}

void ReceiverComponent::CreateCatchEffect(const Vector3& translation)
{
    if (DWKGameWorld* world = FindSingleton<DWKGameWorld>())
        world->CreateEffectObject(DWKGameWorld::EEffectType::FxPlayerCatch, translation, engine::Quaternion::Identity(), true);
}

void ReceiverComponent::OnBallWentOutOfBounds()
{
    if (!IsReachingOrJumping())
        ChangeState(State::AthleteStatePostthrowEmotingNegative);
}

// Unlike the other outcomes, a goal changes the state even in the middle of a reach or jump.
void ReceiverComponent::OnBallWentInGoal()
{
    ChangeState(CanRunBack() ? State::AthleteStatePostthrowRunningBack : State::AthleteStatePostthrowEmotingPositive);
}

void ReceiverComponent::OnOpportunityFailure()
{
    // A receiver that has caught the ball keeps its caught state even if the play as a whole
    // fails.
    if (m_athleteState != State::AthleteStatePostthrowCaught && !IsReachingOrJumping())
        ChangeState(State::AthleteStatePostthrowEmotingNegative);
}

void ReceiverComponent::PlayIdleAnimation(bool postThrow)
{
    const std::vector<std::string>* list = nullptr;
    // The random draw is made only while asking for the ball before the throw. A draw of 0.3 is
    // below 0.4 and picks a one-shot; 0.7 falls through to the ordinary waving idles. After the
    // throw the waving flag no longer matters.
    if (m_shouldWave && !postThrow && engine::Random::Range(0.0f, 1.0f) < IDLE_ONESHOT_CHANCE)
        list = &IDLE_ONESHOT_ANIMATIONS;
    else if (postThrow)
        list = &IDLE_POST_THROW_ANIMATIONS;
    else
        list = m_shouldWave ? &IDLE_ANIMATIONS : &IDLE_NO_PASS_ANIMATIONS;
    PlayRandomAnimation(*list, AnimationFlag::AnimationNormal, STANDARD_ANIM_BLEND_IN_TIME, 0, 0.0f, false);
}
