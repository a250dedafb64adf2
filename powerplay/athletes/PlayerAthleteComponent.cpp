/*
 * Takes the player athlete through a play: the set-up event picks a state from the movement type,
 * a running state starts the movement and, in ball plays, the dribble, and the throw ends both.
 * ChangeState makes these decisions and Update acts on them each frame. Initialise has to come
 * before the first set-up, because it fetches the controller that ChangeState asks for the play
 * type.
 */
#include "powerplay/athletes/PlayerAthleteComponent.h"

#include <array>

#include "core/singletons/SingletonsManager.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "powerplay/ball/BallPhysicsComponent.h"
#include "powerplay/court/DWKGameWorld.h"
#include "gamedata/plays/OpportunityDefines.h"

using engine::Vector3;

namespace {

// PlayerHandsComponent uses the same test to show or hide the hands, so an entry added here
// affects both the dribble and the hands.
constexpr std::array<std::string_view, 4> BALL_HANDLING_OPPORTUNITIES = {"pass", "shot", "pass_or_shot", "buzzer_shot"};

BallPhysicsComponent* CourtBall()
{
    DWKGameWorld* world = FindSingleton<DWKGameWorld>();
    return world ? world->GetBall() : nullptr;
}

}  // namespace

bool PlayerAthleteComponent::IsBallHandlingOpportunity(std::string_view opportunityType)
{
    for (std::string_view type : BALL_HANDLING_OPPORTUNITIES)
        if (type == opportunityType)
            return true;
    return false;
}

void PlayerAthleteComponent::Initialise(EAthletePreThrowMovement prethrowMovementType, float prethrowMovementSpeedScale,
                                        const Vector3& destination, float destinationRotation, float prethrowMovementStartT)
{
    // The two -1 values stand where ReceiverComponent passes its collision width and height; with
    // them HitTest is expected to report no hit.
    AthleteComponentBase::Initialise(std::string(OpportunityDefines::ATHLETE_TYPE_PLAYER), prethrowMovementType,
                                     prethrowMovementSpeedScale, destination, destinationRotation, prethrowMovementStartT, -1.0f, -1.0f);
    m_dribbling = false;
    // Cleared along with the new speed scale: if it stayed set, a later ResumeMovement would
    // replace the new scale with one saved earlier.
    m_movementHalted = false;
    m_controller = engine::Ref<ICourtMatchController>(FindSingleton<ICourtMatchController>());
    // The flag keeps a repeated Initialise from subscribing twice, and lets Destroy and OnDestroy
    // both unsubscribe without harm.
    if (!m_listeningToBall)
        BallPhysicsComponent::BallThrown.Add(this, &PlayerAthleteComponent::OnBallThrown);
    m_listeningToBall = true;
}

void PlayerAthleteComponent::StopListeningToBall()
{
    if (!m_listeningToBall)
        return;
    BallPhysicsComponent::BallThrown.Remove(this, &PlayerAthleteComponent::OnBallThrown);
    m_listeningToBall = false;
}

void PlayerAthleteComponent::Destroy()
{
    StopListeningToBall();
    AthleteComponentBase::Destroy();
}

void PlayerAthleteComponent::OnDestroy()
{
    StopListeningToBall();
    AthleteComponentBase::OnDestroy();
}

void PlayerAthleteComponent::OnOpportunitySetup(const std::string&, const std::string&, bool, int)
{
    RecalculateMovement(true);
    switch (m_prethrowMovementType) {
    case EAthletePreThrowMovement::PrethrowMovementMovingLooping: ChangeState(EAthleteState::AthleteStatePrethrowMovingLooping); break;
    case EAthletePreThrowMovement::PrethrowMovementMovingOneway: ChangeState(EAthleteState::AthleteStatePrethrowMovingOneway); break;
    default: ChangeState(EAthleteState::AthleteStatePrethrowStatic); break;
    }
}

bool PlayerAthleteComponent::IsRunning() const
{
    return m_athleteState == EAthleteState::AthleteStatePrethrowMovingLooping ||
           m_athleteState == EAthleteState::AthleteStatePrethrowMovingOneway;
}

void PlayerAthleteComponent::ChangeState(EAthleteState newState)
{
    // Entering the current state again neither restarts the movement nor touches the dribble flag.
    if (newState == m_athleteState)
        return;
    m_athleteState = newState;
    if (!IsRunning()) {
        m_dribbling = false;
        return;
    }
    StartStandardMovementToTarget();
    const ICourtMatchController* controller = m_controller.Get();
    if (controller && IsBallHandlingOpportunity(controller->GetCurrentOpportunityType()))
        Dribble();
}

void PlayerAthleteComponent::OnBallThrown(Vector3 ballThrowOrigin, bool isShot)
{
    AthleteComponentBase::OnBallThrown(ballThrowOrigin, isShot);
    ChangeState(EAthleteState::AthleteStatePostthrowReady);
}

// The state stays a running one, so Update still carries a dribbled ball. At scale 0.8 the first
// call saves 0.8 and sets 0; without the guard a second call would save 0 and the run could not
// resume.
void PlayerAthleteComponent::HaltMovement()
{
    if (m_movementHalted)
        return;
    m_movementHalted = true;
    m_previousMovementSpeedScale = m_prethrowMovementSpeedScale;
    m_prethrowMovementSpeedScale = 0.0f;
}

void PlayerAthleteComponent::ResumeMovement()
{
    if (!m_movementHalted)
        return;
    m_movementHalted = false;
    m_prethrowMovementSpeedScale = m_previousMovementSpeedScale;
}

void PlayerAthleteComponent::Dribble()
{
    m_dribbling = true;
    if (BallPhysicsComponent* ball = CourtBall())
        ball->BeHeld();
}

void PlayerAthleteComponent::Update()
{
    if (m_isPaused || !IsRunning())
        return;
    UpdatePreThrowMovement(true);
    if (!m_dribbling)
        return;
    // The ball is placed after the athlete has moved, so it does not trail by a frame. An athlete
    // at (0, 0, 3) puts it at (0, 1.6, 3), in both the ball component and its transform.
    if (BallPhysicsComponent* ball = CourtBall()) {
        const Vector3 position = GetTransform()->Position() + Vector3(0.0f, DRIBBLE_BALL_HEIGHT, 0.0f);
        ball->SetPosition(position, false, false);
        ball->GetTransform()->SetPosition(position);
    }
}
