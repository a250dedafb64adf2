/*
 * Runs a jump ball from placement to result. Activate chooses the jumper, places jumper and ball,
 * and only then enters the first state; PreInput tosses the ball and the input window lets a swipe
 * through. OnSwipeInput hands the swipe to the inherited ResolveDefensiveSwipe, and the result
 * arrives in HandleOpportunitySuccess or HandleOpportunityFailure. Both record the outcome before
 * reporting it and moving to Resolved, whose timer leads on to Finished.
 */
#include "powerplay/handlers/OpportunityHandlerTipOff.h"

#include <limits>

#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardInstance.h"
#include "powerplay/athletes/AthleteDataComponent.h"
#include "powerplay/athletes/AthleteLinks.h"
#include "powerplay/ball/BallPhysicsComponent.h"
#include "powerplay/court/DWKGameWorld.h"
#include "powerplay/plays/GameInputManager.h"
#include "gamedata/plays/OpportunitiesDataResource.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

using State = OpportunityHandlerBase::EOpportunityState;

/// The jumper faces the player's half.
constexpr float JUMPER_YAW = 180.0f;

}  // namespace

int OpportunityHandlerTipOff::GetTallestAthleteId(const std::vector<SceneObject*>& athletes)
{
    int tallestId = NO_ATHLETE;
    // This is the smallest positive normal float, not the most negative one, so a height of 0
    // never beats it and a list of zeros returns NO_ATHLETE.
    float tallest = std::numeric_limits<float>::min();
    for (const SceneObject* athlete : athletes) {
        // Null entries, athletes without a data component and those without a card are passed over
        // instead of ending the search.
        const AthleteDataComponent* data = athlete ? athlete->GetComponent<AthleteDataComponent>() : nullptr;
        const CardInstance* card = data ? data->GetCardInstance() : nullptr;
        if (!card)
            continue;
        const float height = card->GetCardData().GetHeight();
        // The strict comparison keeps the first of equals: with 1.9, 2.1, 2.1 and 2.0 the second
        // athlete stays chosen.
        if (height > tallest) {
            tallest = height;
            tallestId = card->GetInstanceID();
        }
    }
    return tallestId;
}

OpportunityHandlerTipOff::OpportunityHandlerTipOff() = default;

OpportunityHandlerTipOff::~OpportunityHandlerTipOff() { Listen(false); }

void OpportunityHandlerTipOff::Listen(bool listen)
{
    // Makes repeated calls harmless, so the destructor can call this after Deactivate has already
    // unsubscribed.
    if (listen == m_listening)
        return;
    m_listening = listen;
    if (listen)
        GameInputManager::SwipeInput.Add(this, &OpportunityHandlerTipOff::OnSwipeInput);
    else
        GameInputManager::SwipeInput.Remove(this, &OpportunityHandlerTipOff::OnSwipeInput);
}

void OpportunityHandlerTipOff::Activate(const std::string& currentOpportunityType, bool blendIn)
{
    OpportunityHandlerBase::Activate(currentOpportunityType, blendIn);
    FindCourt();
    // Swipes stay off through placement and toss; the input window is what turns them on.
    SetInputEnabled(false);
    Listen(true);
    ActivateCamera(CameraManager::EActiveCamera::ActiveCameraBlockShot);

    const ICourtAthleteFactory* factory = Athletes();
    // Passing false asks for the opponents. Without a factory the empty list gives NO_ATHLETE, and
    // the cutscene athlete is still requested with that id.
    m_jumperId = GetTallestAthleteId(factory ? factory->GetTeamAthletes(false) : std::vector<SceneObject*>{});
    // Relies on the integer Range leaving out its upper bound: two names must give index 0 or 1.
    const std::string_view anim = JUMP_ANIMS[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(JUMP_ANIMS.size())))];
    // A null result is allowed for, and the play then goes ahead without a jumper.
    if (SceneObject* jumper = AddCutsceneAthlete(m_jumperId, false, TIP_OFF_ATHLETE_POS, std::string(anim), false, false)) {
        AthleteBehaviours::AddOppositionTipoff(*jumper);
        // Half a turn about the vertical axis points the athlete's forward direction from +z to
        // -z.
        jumper->GetTransform()->SetRotation(engine::Quaternion::Euler(0.0f, JUMPER_YAW, 0.0f));
    }
    // Transform and physics position are set together, and before the first state, because the
    // toss in PreInput starts from wherever the ball is.
    if (BallPhysicsComponent* ball = Ball()) {
        ball->GetSceneObject()->GetTransform()->SetPosition(TIP_OFF_BALL_POS);
        ball->SetPosition(TIP_OFF_BALL_POS, true, false);
    }

    EnterFirstState(blendIn);
}

void OpportunityHandlerTipOff::Deactivate()
{
    Listen(false);
    OpportunityHandlerBase::Deactivate();
}

void OpportunityHandlerTipOff::GenerateMinimalLayout(const std::string&, int, OpportunityLayout&) { RaiseNotImplemented(); }

void OpportunityHandlerTipOff::GenerateRandomLayout(const std::string&, int, OpportunityLayout&) { RaiseNotImplemented(); }

void OpportunityHandlerTipOff::ChangeState(EOpportunityState newState)
{
    OpportunityHandlerBase::ChangeState(newState);
    switch (newState) {
    case State::OpportunityStateSetup: m_opportunityStateTimer = 0.0f; break;
    case State::OpportunityStatePreInput:
        m_opportunityStateTimer = OpportunitiesData().GetOpportunityInputWindowIntroLength(m_currentOpportunityType);
        InvokeOpportunityStarted(m_currentOpportunityType);
        // Only the vertical part is non-zero, so the ball rises above centre court and is already
        // in flight when the input window opens.
        if (BallPhysicsComponent* ball = Ball())
            ball->Throw({0.0f, TIP_OFF_SPEED, 0.0f}, false, false);
        break;
    case State::OpportunityStateInputWindow:
        SetInputEnabled(true);
        m_opportunityStateTimer = OpportunitiesData().GetOpportunityInputWindowLength(m_currentOpportunityType);
        InvokeOpportunityInputWindowStarted(m_currentOpportunityType);
        break;
    case State::OpportunityStateResolved: EnterResolvedState(m_postSuccessTransitionDelay, m_postFailTransitionDelay); break;
    case State::OpportunityStateFinished: EnterFinishedState(); break;
    default: break;
    }
}

void OpportunityHandlerTipOff::HandleStateTimerExpiry()
{
    HandleCommonTimerExpiry();
}

void OpportunityHandlerTipOff::OnSwipeInput(const Vector3& screenSwipeStart, const Vector3& screenSwipeEnd, const Vector3& groundSwipeVector,
                                            const engine::Quaternion&, bool)
{
    // Swipes outside the window are ignored, and so is a second one once the first has settled the
    // play.
    if (m_opportunityState != State::OpportunityStateInputWindow || m_opportunityResolved)
        return;
    BallPhysicsComponent* ball = Ball();
    const CameraManager* cameras = Cameras();
    const engine::Camera* camera = cameras ? cameras->GetCamera() : nullptr;
    // The swipe is measured against the ball as the camera sees it, so without either one it is
    // dropped and the window keeps running.
    if (!ball || !camera)
        return;
    // The tip always goes toward the player's half, so the player's facing plays no part.
    ResolveDefensiveSwipe(TIP_OFF_SWIPE, *camera, *ball, {screenSwipeStart.x, screenSwipeStart.y}, {screenSwipeEnd.x, screenSwipeEnd.y},
                          groundSwipeVector, Vector3::Forward());
}

void OpportunityHandlerTipOff::HandleOpportunitySuccess(EOpportunitySuccessQuality quality, bool wentInGoal)
{
    // The flags are set first, so that listeners and the Resolved state, which has a delay for
    // each outcome, find the result settled.
    m_opportunityResolved = true;
    m_opportunityOutcomeSuccess = true;
    m_opportunityResultedInGoal = wentInGoal;
    InvokeOpportunitySuccess(m_currentOpportunityType, quality, wentInGoal);
    if (IOpportunityHUD* hud = HUD())
        hud->ShowSuccessAnim(OpportunitiesData().GetOpportunitySuccessPopupString(m_currentOpportunityType, quality));
    ChangeState(State::OpportunityStateResolved);
}

// Reached by a swipe that misses, with parameter 2, and by a window that runs out, with -1. Either
// way the ball is thrown off at LOST_TIP_VELOCITY before the feedback and the change of state.
void OpportunityHandlerTipOff::HandleOpportunityFailure(int opportunityParam)
{
    m_opportunityResolved = true;
    m_opportunityOutcomeSuccess = false;
    InvokeOpportunityFailure(m_currentOpportunityType, opportunityParam);
    if (BallPhysicsComponent* ball = Ball())
        ball->Throw(LOST_TIP_VELOCITY, false, false);
    ShowStandardFailureFeedback();
    ChangeState(State::OpportunityStateResolved);
}
