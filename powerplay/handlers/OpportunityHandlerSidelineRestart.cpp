/*
 * Runs a play that needs no swipe and cannot be lost. Activate subscribes to the ball-release
 * event before entering the first state, after which ChangeState sets up each state and
 * HandleStateTimerExpiry decides what follows. PreInput waits for the release, which counts as a
 * timer running out and opens the input window. When that window's time is up, the success is
 * reported, the ball is moved and the play goes straight to Finished.
 */
#include "powerplay/handlers/OpportunityHandlerSidelineRestart.h"

#include "engine/SceneObject.h"
#include "powerplay/athletes/AthleteHoldingBallComponent.h"
#include "powerplay/ball/BallPhysicsComponent.h"

namespace {

using State = OpportunityHandlerBase::EOpportunityState;
using Quality = OpportunityDefines::EOpportunitySuccessQuality;

}  // namespace

OpportunityHandlerSidelineRestart::OpportunityHandlerSidelineRestart() = default;

// Unsubscribes even if Deactivate was never called, since the event was given this object's
// pointer.
OpportunityHandlerSidelineRestart::~OpportunityHandlerSidelineRestart() { Listen(false); }

void OpportunityHandlerSidelineRestart::Listen(bool listen)
{
    // Keeps Add and Remove strictly paired, so a repeated Activate or Deactivate changes nothing
    // here.
    if (listen == m_listening)
        return;
    m_listening = listen;
    if (listen)
        AthleteHoldingBallComponent::BallReleased.Add(this, &OpportunityHandlerSidelineRestart::OnBallReleased);
    else
        AthleteHoldingBallComponent::BallReleased.Remove(this, &OpportunityHandlerSidelineRestart::OnBallReleased);
}

void OpportunityHandlerSidelineRestart::Activate(const std::string& currentOpportunityType, bool blendIn)
{
    OpportunityHandlerBase::Activate(currentOpportunityType, blendIn);
    FindCourt();
    Listen(true);
    EnterFirstState(blendIn);
    if (ICourtBallEffects* effects = BallEffects())
        effects->AddTrail(ICourtBallEffects::ETrailType::Player, false);
}

void OpportunityHandlerSidelineRestart::Deactivate()
{
    // Comes before the base call, so a release raised while the base deactivates no longer reaches
    // this handler.
    Listen(false);
    OpportunityHandlerBase::Deactivate();
}

void OpportunityHandlerSidelineRestart::GenerateMinimalLayout(const std::string&, int, OpportunityLayout&) { RaiseNotImplemented(); }

void OpportunityHandlerSidelineRestart::GenerateRandomLayout(const std::string&, int, OpportunityLayout&) { RaiseNotImplemented(); }

void OpportunityHandlerSidelineRestart::ChangeState(EOpportunityState newState)
{
    OpportunityHandlerBase::ChangeState(newState);
    switch (newState) {
    case State::OpportunityStateTransition:
        m_opportunityStateTimer = 0.0f;
        SetInputEnabled(false);
        break;
    case State::OpportunityStateSetup:
        m_opportunityStateTimer = 0.0f;
        // Transition has already switched the input off; only a Setup entered some other way has
        // to do it.
        if (m_prevState != State::OpportunityStateTransition)
            SetInputEnabled(false);
        if (BallPhysicsComponent* ball = Ball())
            ball->BeHeld();
        break;
    case State::OpportunityStatePreInput: {
        // Unlike the zero used above, -1 does not run out by itself: the state lasts until
        // OnBallReleased forces the expiry.
        m_opportunityStateTimer = -1.0f;
        InvokeOpportunityStarted(m_currentOpportunityType);
        // Nobody holds the ball, so no inbound pass will be released: the play goes on as if it
        // had been, rather than waiting for ever.
        const ICourtAthleteFactory* athletes = Athletes();
        // A missing athlete factory counts as nobody holding the ball. The expiry calls
        // ChangeState again from inside this one, so code added after it would already run in the
        // next state.
        if (!athletes || !athletes->GetBallHolder())
            HandleStateTimerExpiry();
        break;
    }
    case State::OpportunityStateInputWindow:
        // A window of play time with the input left off: the pass is on its way.
        m_opportunityStateTimer = m_sidelineRestartLength;
        InvokeOpportunityInputWindowStarted(m_currentOpportunityType);
        break;
    case State::OpportunityStateFinished: EnterFinishedState(); break;
    default: break;
    }
}

void OpportunityHandlerSidelineRestart::HandleStateTimerExpiry()
{
    switch (m_opportunityState) {
    case State::OpportunityStateInputWindow:
        // The pass has arrived: the restart always succeeds.
        HandleOpportunitySuccess(Quality::SuccessGreat, false);
        // HandleOpportunitySuccess leaves the state alone, so the move to Finished has to happen
        // here.
        ChangeState(State::OpportunityStateFinished);
        break;
    case State::OpportunityStateResolved: break;
    default: HandleCommonTimerExpiry(); break;
    }
}

void OpportunityHandlerSidelineRestart::HandleOpportunitySuccess(EOpportunitySuccessQuality quality, bool wentInGoal)
{
    m_opportunityOutcomeSuccess = true;
    // The ball's own position is what the court draws from and the next play starts from.
    if (BallPhysicsComponent* ball = Ball()) {
        // The transform moves together with the physics position so that the two agree before
        // success is announced.
        ball->GetSceneObject()->GetTransform()->SetPosition(m_ballEndPos);
        ball->SetPosition(m_ballEndPos, false, false);
    }
    InvokeOpportunitySuccess(m_currentOpportunityType, quality, wentInGoal);
}

void OpportunityHandlerSidelineRestart::OnBallReleased() { HandleStateTimerExpiry(); }
