/*
 * Runs a defensive play in which the player must swipe an opposing pass away. Activate subscribes
 * to the shared static events and enters the first state; ChangeState then does the work of each
 * state, and m_opportunityStateTimer decides when a timed state is over. The pass can leave before
 * or after the pre-input state begins, so m_ballReleased carries an early release forward to it.
 * Swipes and outcomes go on to the inherited defensive functions, which resolve the play.
 */
#include "powerplay/handlers/OpportunityHandlerIntercept.h"

#include "core/singletons/SingletonsManager.h"
#include "engine/SceneObject.h"
#include "powerplay/athletes/AthleteHoldingBallComponent.h"
#include "powerplay/ball/BallPhysicsComponent.h"
#include "powerplay/handlers/OpportunityLinks.h"
#include "powerplay/plays/GameInputManager.h"
#include "gamedata/plays/OpportunitiesDataResource.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

using State = OpportunityHandlerBase::EOpportunityState;
using Trail = ICourtBallEffects::ETrailType;

constexpr float HALF_TURN_DEGREES = 180.0f;

}  // namespace

OpportunityHandlerIntercept::OpportunityHandlerIntercept() = default;

// The events are static and outlive the handler, so its callbacks must be gone before the object
// is. After an earlier Listen(false) this does nothing.
OpportunityHandlerIntercept::~OpportunityHandlerIntercept() { Listen(false); }

void OpportunityHandlerIntercept::Listen(bool listen)
{
    // Keeps adds and removes paired: activating twice in a row subscribes once, and a removal
    // without a subscription is skipped.
    if (listen == m_listening)
        return;
    m_listening = listen;
    using Self = OpportunityHandlerIntercept;
    if (listen) {
        GameInputManager::SwipeInput.Add(this, &Self::OnSwipeInput);
        ListenToCatches(true);
        AthleteHoldingBallComponent::BallReleased.Add(this, &Self::OnBallReleased);
        OpportunityTutorialEvents::InterceptInputReEnabled.Add(this, &Self::OnNUFInputReEnabled);
    } else {
        GameInputManager::SwipeInput.Remove(this, &Self::OnSwipeInput);
        ListenToCatches(false);
        AthleteHoldingBallComponent::BallReleased.Remove(this, &Self::OnBallReleased);
        OpportunityTutorialEvents::InterceptInputReEnabled.Remove(this, &Self::OnNUFInputReEnabled);
    }
}

void OpportunityHandlerIntercept::Activate(const std::string& currentOpportunityType, bool blendIn)
{
    OpportunityHandlerDefensive::Activate(currentOpportunityType, blendIn);
    // Swipes stay off until the input window state turns them on.
    SetInputEnabled(false);
    // Cleared before subscribing: a release left over from the previous play must not start this
    // intro, while one raised from here on must be kept.
    m_ballReleased = false;
    Listen(true);
    SwitchCamera(CameraManager::EActiveCamera::ActiveCameraEditorControlled, true);
    // The passer turns to throw back over its shoulder.
    if (engine::SceneObject* attacker = OppositionAttacker()) {
        engine::Transform* transform = attacker->GetTransform();
        // The turn is relative to the present facing: a passer facing +z ends up facing -z.
        transform->SetRotation(transform->Rotation() * Quaternion::Euler(0.0f, HALF_TURN_DEGREES, 0.0f));
    }
    // Comes after Listen, so a release during the first state is already heard. With blendIn that
    // state is the transition.
    EnterFirstState(blendIn);
    if (ICourtBallEffects* effects = BallEffects())
        effects->StopAllEffects();
}

void OpportunityHandlerIntercept::GenerateMinimalLayout(const std::string&, int, OpportunityLayout&) { RaiseNotYetImplemented(); }

void OpportunityHandlerIntercept::GenerateRandomLayout(const std::string&, int, OpportunityLayout&) { RaiseNotYetImplemented(); }

void OpportunityHandlerIntercept::ChangeState(EOpportunityState newState)
{
    OpportunityHandlerBase::ChangeState(newState);
    switch (newState) {
    case State::OpportunityStateTransition:
        ShowLetterbox(true);
        break;
    case State::OpportunityStateSetup:
        ShowLetterbox(true);
        EnterSetupState();
        break;
    case State::OpportunityStatePreInput:
        // The timer stays stopped: the passer's release starts the intro. The pass starts with
        // the play's setup, so after a blend-in it may already be gone; with no pass coming the
        // intro starts now, else the play would wait for ever.
        if (m_ballReleased || !PasserHoldsBall())
            m_opportunityStateTimer = OpportunitiesData().GetOpportunityInputWindowIntroLength(m_currentOpportunityType);
        InvokeOpportunityStarted(m_currentOpportunityType);
        break;
    case State::OpportunityStateInputWindow: {
        SetInputEnabled(true);
        // The data's length is the default; a running tutorial may overwrite it through the
        // reference. An override of -1 leaves the window without a time limit until
        // OnNUFInputReEnabled sets a real length.
        float window = OpportunitiesData().GetOpportunityInputWindowLength(m_currentOpportunityType);
        if (const IOpportunityTutorial* tutorial = FindSingleton<IOpportunityTutorial>())
            tutorial->GetInterceptInputWindowLengthOverride(window);
        m_opportunityStateTimer = window;
        InvokeOpportunityInputWindowStarted(m_currentOpportunityType);
        ShowLetterbox(false);
        break;
    }
    // The success delay goes first. Both are plain floats, so swapping them would still compile.
    case State::OpportunityStateResolved: EnterResolvedState(m_postSuccessTransitionDelay, m_postFailTransitionDelay); break;
    case State::OpportunityStateFinished: EnterFinishedState(); break;
    default: break;
    }
}

void OpportunityHandlerIntercept::HandleStateTimerExpiry() { HandleCommonTimerExpiry(); }

// An interception has no use for the went-in-goal flag, so it is dropped.
void OpportunityHandlerIntercept::HandleOpportunitySuccess(EOpportunitySuccessQuality quality, bool)
{
    ResolveSuccess(quality, true);
}

void OpportunityHandlerIntercept::HandleOpportunityFailure(int opportunityParam)
{
    // No check for a resolved play: an opponent's catch after a deflection fails it as well.
    ResolveFailure(opportunityParam, false, State::OpportunityStateResolved);
}

// The throw direction and the shot flag play no part here; the two screen points and the ground
// vector are enough for DefensiveSwipe.
void OpportunityHandlerIntercept::OnSwipeInput(const Vector3& screenSwipeStart, const Vector3& screenSwipeEnd,
                                               const Vector3& groundSwipeVector, const Quaternion&, bool)
{
    DefensiveSwipe(INTERCEPT_SWIPE, screenSwipeStart, screenSwipeEnd, groundSwipeVector);
}

void OpportunityHandlerIntercept::OnBallReleased()
{
    m_ballReleased = true;
    // Overwrites whatever time is left instead of adding to it. With a 0.5 s intro, a release one
    // second into a 2 s window leaves 0.5 s, not 1 s.
    m_opportunityStateTimer = OpportunitiesData().GetOpportunityInputWindowIntroLength(m_currentOpportunityType);
    if (ICourtBallEffects* effects = BallEffects())
        effects->AddTrail(Trail::Opposition, false);
}

// Without a passer the answer is false, so the pre-input state starts the intro instead of waiting
// for a release.
bool OpportunityHandlerIntercept::PasserHoldsBall() const
{
    engine::SceneObject* passer = OppositionAttacker();
    if (!passer)
        return false;
    // A holding component may still be listed after it was destroyed, so finding one is not
    // enough: a live one is needed.
    for (const AthleteHoldingBallComponent* holding : passer->GetComponents<AthleteHoldingBallComponent>())
        if (!holding->IsDestroyed())
            return true;
    return false;
}

void OpportunityHandlerIntercept::OnNUFInputReEnabled()
{
    // Reads the play's own length and not the tutorial's override, so an untimed window at -1
    // becomes, for example, a 2 s one from this moment.
    m_opportunityStateTimer = OpportunitiesData().GetOpportunityInputWindowLength(m_currentOpportunityType);
}
