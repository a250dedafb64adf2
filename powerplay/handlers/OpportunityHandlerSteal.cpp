/*
 * Runs a play in which a swipe near the ball takes it from an opposing attacker. Activate sets up
 * sound, listeners and camera, then enters the first state; ChangeState gives each later state its
 * timer, input and letterbox. Swipes are judged by the inherited DefensiveSwipe, and a hit calls
 * back into BeforeDefensiveThrow before the ball is knocked away. Success and failure both end in
 * Resolved, which has its own delay for each.
 */
#include "powerplay/handlers/OpportunityHandlerSteal.h"

#include <locale>
#include <sstream>
#include <string>

#include "app/audio/AudioManager.h"
#include "engine/Console.h"
#include "engine/SceneObject.h"
#include "powerplay/athletes/AthleteFactory.h"
#include "powerplay/athletes/OppositionAttackerComponent.h"
#include "powerplay/ball/BallEffectsComponent.h"
#include "powerplay/ball/BallPhysicsComponent.h"
#include "powerplay/plays/GameInputManager.h"
#include "gamedata/plays/OpportunitiesDataResource.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

using State = OpportunityHandlerBase::EOpportunityState;


// The classic locale keeps the decimal point a dot and adds no digit grouping, whatever the global
// locale is: 1.5f gives "1.5".
std::string TimerText(float seconds)
{
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << seconds;
    return text.str();
}

}  // namespace

OpportunityHandlerSteal::OpportunityHandlerSteal() = default;

// Listen is virtual, but a call from a destructor runs this class's version. It has to happen
// here, because the base destructor could no longer reach it.
OpportunityHandlerSteal::~OpportunityHandlerSteal() { Listen(false); }

void OpportunityHandlerSteal::Listen(bool listen)
{
    if (listen == m_listening)
        return;
    m_listening = listen;
    using Self = OpportunityHandlerSteal;
    if (listen)
        GameInputManager::SwipeInput.Add(this, &Self::OnSwipeInput);
    else
        GameInputManager::SwipeInput.Remove(this, &Self::OnSwipeInput);
    // Sits behind the same guard as the swipe event, so both subscriptions are switched on and off
    // together.
    ListenToCatches(listen);
}

void OpportunityHandlerSteal::Activate(const std::string& currentOpportunityType, bool blendIn)
{
    OpportunityHandlerDefensive::Activate(currentOpportunityType, blendIn);
    if (AudioManager* audio = Audio())
        audio->StartDefenceChant();
    SetInputEnabled(false);
    Listen(true);
    SwitchCamera(CameraManager::EActiveCamera::ActiveCameraEditorControlled, true);
    EnterFirstState(blendIn);
    // Follows EnterFirstState, so an effect started on entry to that state would be cleared here
    // too.
    if (ICourtBallEffects* effects = BallEffects()) {
        effects->StopAllEffects();
        effects->RemoveTrail();
    }
}

void OpportunityHandlerSteal::GenerateMinimalLayout(const std::string&, int, OpportunityLayout&) { RaiseNotImplemented(); }

void OpportunityHandlerSteal::GenerateRandomLayout(const std::string&, int, OpportunityLayout&) { RaiseNotImplemented(); }

void OpportunityHandlerSteal::ChangeState(EOpportunityState newState)
{
    OpportunityHandlerBase::ChangeState(newState);
    switch (newState) {
    case State::OpportunityStateTransition:
        ShowLetterbox(true);
        break;
    case State::OpportunityStateSetup:
        // Repeated because Setup can be entered without a Transition before it.
        ShowLetterbox(true);
        EnterSetupState();
        break;
    case State::OpportunityStatePreInput:
        m_opportunityStateTimer = OpportunitiesData().GetOpportunityInputWindowIntroLength(m_currentOpportunityType);
        InvokeOpportunityStarted(m_currentOpportunityType);
        break;
    case State::OpportunityStateInputWindow:
        SetInputEnabled(true);
        m_opportunityStateTimer = OpportunitiesData().GetOpportunityInputWindowLength(m_currentOpportunityType);
        engine::Console::Info("m_opportunityStateTimer: " + TimerText(m_opportunityStateTimer));
        InvokeOpportunityInputWindowStarted(m_currentOpportunityType);
        ShowLetterbox(false);
        // InstanceEffect is called on the concrete component, so a null result or another
        // implementation of the interface simply shows no swipe hint.
        if (auto* effects = dynamic_cast<BallEffectsComponent*>(BallEffects()))
            effects->InstanceEffect(BallEffectsComponent::EBallEffect::Swipable);
        break;
    case State::OpportunityStateResolved: EnterResolvedState(m_postSuccessTransitionDelay, m_postFailTransitionDelay); break;
    case State::OpportunityStateFinished: EnterFinishedState(); break;
    default: break;
    }
}

// An input window that runs out without a swipe ends as a failure with parameter -1.
void OpportunityHandlerSteal::HandleStateTimerExpiry() { HandleCommonTimerExpiry(); }

void OpportunityHandlerSteal::HandleOpportunitySuccess(EOpportunitySuccessQuality quality, bool)
{
    ResolveSuccess(quality, true);
}

void OpportunityHandlerSteal::HandleOpportunityFailure(int opportunityParam)
{
    // Without this return, an opponent catching the ball after a good swipe could report a failure
    // on top of the success.
    if (m_opportunityResolved)
        return;
    ResolveFailure(opportunityParam, false, State::OpportunityStateResolved);
}

void OpportunityHandlerSteal::OnSwipeInput(const Vector3& screenSwipeStart, const Vector3& screenSwipeEnd, const Vector3& groundSwipeVector,
                                           const Quaternion&, bool)
{
    DefensiveSwipe(STEAL_SWIPE, screenSwipeStart, screenSwipeEnd, groundSwipeVector);
}

// The hook cannot stop the throw: if no OppositionAttackerComponent is found, only the release is
// skipped.
void OpportunityHandlerSteal::BeforeDefensiveThrow()
{
    if (auto* attacker = AthleteFactory::GetAthleteComponent<OppositionAttackerComponent>(OppositionAttacker()))
        attacker->LoseBall();
}

// The athlete must not be null; the popup appears at its transform, not at the point where the
// ball was caught.
void OpportunityHandlerSteal::OnFriendlyCatch(engine::SceneObject* athlete)
{
    if (IOpportunityHUD* hud = HUD())
        hud->ShowFeedbackAnim("popup_pass", athlete->GetTransform()->Position(), 0);
}
