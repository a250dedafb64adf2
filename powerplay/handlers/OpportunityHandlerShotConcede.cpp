/*
 * Shows an opponent's shot that the player can only watch. Activate turns input off, subscribes to
 * the release and goal events and enters the first state; ChangeState then has the ball held,
 * announces the start and handles the end of the play. The two event callbacks add only a trail
 * and a sound and leave the state alone, while OnShotMiss is what moves the play to its resolved
 * state.
 */
#include "powerplay/handlers/OpportunityHandlerShotConcede.h"

#include "app/audio/AudioConstants.h"
#include "app/audio/AudioManager.h"
#include "powerplay/athletes/AthleteHoldingBallComponent.h"
#include "powerplay/ball/BallPhysicsComponent.h"

namespace {

using State = OpportunityHandlerBase::EOpportunityState;

}  // namespace

OpportunityHandlerShotConcede::OpportunityHandlerShotConcede() = default;

// The static events outlive this object, so its callbacks have to be removed first.
OpportunityHandlerShotConcede::~OpportunityHandlerShotConcede() { Listen(false); }

void OpportunityHandlerShotConcede::Listen(bool listen)
{
    // Repeated calls with the same value change nothing, so each callback is added once and
    // removed once.
    if (listen == m_listening)
        return;
    m_listening = listen;
    using Self = OpportunityHandlerShotConcede;
    if (listen) {
        AthleteHoldingBallComponent::BallReleased.Add(this, &Self::OnBallReleased);
        BallPhysicsComponent::BallWentInGoal.Add(this, &Self::OnBallWentInGoal);
    } else {
        AthleteHoldingBallComponent::BallReleased.Remove(this, &Self::OnBallReleased);
        BallPhysicsComponent::BallWentInGoal.Remove(this, &Self::OnBallWentInGoal);
    }
}

void OpportunityHandlerShotConcede::Activate(const std::string& currentOpportunityType, bool blendIn)
{
    OpportunityHandlerDefensive::Activate(currentOpportunityType, blendIn);
    // No state of this class turns input back on.
    SetInputEnabled(false);
    // Subscribed before the first state is entered, so nothing raised on the way in is missed.
    Listen(true);
    EnterFirstState(blendIn);
    m_hasShotMissed = false;
}

void OpportunityHandlerShotConcede::UpdateHandler() {}

void OpportunityHandlerShotConcede::GenerateMinimalLayout(const std::string&, int, OpportunityLayout&) { RaiseNotImplemented(); }

void OpportunityHandlerShotConcede::GenerateRandomLayout(const std::string&, int, OpportunityLayout&) { RaiseNotImplemented(); }

// The transition and the input window have no case of their own, so this play adds no letterbox
// and no swipe handling to what the base does.
void OpportunityHandlerShotConcede::ChangeState(EOpportunityState newState)
{
    OpportunityHandlerBase::ChangeState(newState);
    switch (newState) {
    case State::OpportunityStateSetup:
        m_opportunityStateTimer = 0.0f;
        // A scene without a ball still gets through its set-up.
        if (BallPhysicsComponent* ball = Ball())
            ball->BeHeld();
        break;
    case State::OpportunityStatePreInput:
        // A negative value means no time limit, whereas the zero in the set-up state means no
        // waiting time.
        m_opportunityStateTimer = -1.0f;
        InvokeOpportunityStarted(m_currentOpportunityType);
        break;
    // The opponent's play: the player's input stays as it was.
    case State::OpportunityStateResolved: StartResolvedTimer(m_postSuccessTransitionDelay, m_postFailTransitionDelay); break;
    case State::OpportunityStateFinished: EndOpportunity(); break;
    default:
        break;
    }
}

void OpportunityHandlerShotConcede::HandleStateTimerExpiry()
{
    // The pre-input state waits for the opponent's release and no input window opens, so only
    // the transition, set-up and resolved timers run out.
    HandleCommonTimerExpiry();
}

// Unlike the interception, a release here leaves the state timer untouched.
void OpportunityHandlerShotConcede::OnBallReleased()
{
    if (ICourtBallEffects* effects = BallEffects())
        effects->AddTrail(ICourtBallEffects::ETrailType::Opposition, false);
}

void OpportunityHandlerShotConcede::OnBallWentInGoal(engine::Vector3)
{
    if (m_hasShotMissed && m_opportunityState != State::OpportunityStateResolved)
        return;
    if (AudioManager* audio = Audio())
        audio->PlaySoundEvent(AudioConstants::SFX_GAME_POWER_PLAY_OPPOSITION_SCORE);
}

void OpportunityHandlerShotConcede::OnShotMiss()
{
    // Set before the state change, so code that runs on entering the resolved state already finds
    // the play decided.
    m_opportunityResolved = true;
    ChangeState(State::OpportunityStateResolved);
}
