/*
 * Runs a block attempt as a state machine in which ChangeState does the entry work of a state and
 * sets how long it lasts, and a timer expiry or a court event moves it on. Activate subscribes to
 * the static input and ball events and enters the first state; the destructor drops the
 * subscriptions. A block goes to the resolved state, while a failure passes through post-input and
 * a thrown cut-scene shot before the finish. That shot's result is drawn before the ball is thrown
 * and stored in the outcome flags, while the points are reported separately, when the goal event
 * arrives.
 */
#include "powerplay/handlers/OpportunityHandlerBlockShot.h"

#include <algorithm>
#include <cmath>

#include "app/content/DWKDataController.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/math/Mathf.h"
#include "gamedata/cards/CardInstance.h"
#include "powerplay/athletes/AthleteDataComponent.h"
#include "powerplay/athletes/AthleteHoldingBallComponent.h"
#include "powerplay/ball/BallPhysicsComponent.h"
#include "powerplay/court/DWKGameWorld.h"
#include "powerplay/plays/GameInputManager.h"
#include "gamedata/plays/OpportunitiesDataResource.h"
#include "gamedata/plays/PositionsOpportunityDataResource.h"

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

namespace {

using State = OpportunityHandlerBase::EOpportunityState;

// Null when the athlete has no data component, so callers have to check before reading the card.
const CardInstance* CardOf(const SceneObject& athlete)
{
    const auto* data = athlete.GetComponent<AthleteDataComponent>();
    return data ? data->GetCardInstance() : nullptr;
}

}  // namespace

OpportunityHandlerBlockShot::OpportunityHandlerBlockShot() = default;

// The events are static and outlive the handler, so a subscription left behind would call into a
// destroyed object.
OpportunityHandlerBlockShot::~OpportunityHandlerBlockShot() { Listen(false); }

void OpportunityHandlerBlockShot::Listen(bool listen)
{
    // Makes repeated calls harmless: a second Activate does not subscribe twice, and destroying a
    // handler that was never activated removes nothing.
    if (listen == m_listening)
        return;
    m_listening = listen;
    using Self = OpportunityHandlerBlockShot;
    using Ball = BallPhysicsComponent;
    if (listen) {
        GameInputManager::SwipeInput.Add(this, &Self::OnSwipeInput);
        AthleteHoldingBallComponent::BallReleased.Add(this, &Self::OnBallReleased);
        Ball::BallWentInGoal.Add(this, &Self::OnBallWentInGoal);
        Ball::BallHitRim.Add(this, &Self::OnBallHitRim);
        Ball::BallHitBackboard.Add(this, &Self::OnBallHitBackboard);
    } else {
        GameInputManager::SwipeInput.Remove(this, &Self::OnSwipeInput);
        AthleteHoldingBallComponent::BallReleased.Remove(this, &Self::OnBallReleased);
        Ball::BallWentInGoal.Remove(this, &Self::OnBallWentInGoal);
        Ball::BallHitRim.Remove(this, &Self::OnBallHitRim);
        Ball::BallHitBackboard.Remove(this, &Self::OnBallHitBackboard);
    }
    ListenToCatches(listen);
}

void OpportunityHandlerBlockShot::Activate(const std::string& currentOpportunityType, bool blendIn)
{
    OpportunityHandlerDefensive::Activate(currentOpportunityType, blendIn);
    m_ballHitRim = false;
    // Swipes stay off until the input window state turns them on.
    SetInputEnabled(false);
    Listen(true);
    SwitchCamera(CameraManager::EActiveCamera::ActiveCameraGame, false);
    // Comes last because it calls ChangeState at once, and the entry work must find the rim flag
    // cleared, input off and the events connected.
    EnterFirstState(blendIn);
}

void OpportunityHandlerBlockShot::GenerateMinimalLayout(const std::string&, int, OpportunityLayout&) { RaiseNotImplemented(); }

void OpportunityHandlerBlockShot::GenerateRandomLayout(const std::string&, int, OpportunityLayout&) { RaiseNotImplemented(); }

// The base switches the state first, then the entry work runs. A state without a case here, such
// as the blend-in transition, gets no extra work.
void OpportunityHandlerBlockShot::ChangeState(EOpportunityState newState)
{
    OpportunityHandlerBase::ChangeState(newState);
    switch (newState) {
    case State::OpportunityStateSetup:
        EnterSetupState();
        break;
    case State::OpportunityStatePreInput:
        m_opportunityStateTimer = 0.0f;
        InvokeOpportunityStarted(m_currentOpportunityType);
        break;
    case State::OpportunityStateInputWindow:
        // Input is on before the window event is raised, so a listener to that event already finds
        // it enabled.
        SetInputEnabled(true);
        m_opportunityStateTimer = OpportunitiesData().GetOpportunityInputWindowLength(m_currentOpportunityType);
        InvokeOpportunityInputWindowStarted(m_currentOpportunityType);
        break;
    case State::OpportunityStatePostInput:
        // Leaves 0.7 s with input off before the expiry starts the cut-scene.
        m_opportunityStateTimer = m_postFailTransitionDelay;
        SetInputEnabled(false);
        break;
    case State::OpportunityStateResolved:
        // Only a block leads here.
        EnterResolvedState(m_postSuccessTransitionDelay, m_postSuccessTransitionDelay);
        break;
    case State::OpportunityStateCutscene:
        StartShotCutscene();
        break;
    case State::OpportunityStateFinished: EnterFinishedState(); break;
    default: break;
    }
}

// Only the two states that follow a failure are chained here; the others use the common rules.
// With the default delays a failure reaches the cut-scene after 0.7 s and the finish 1.7 s later,
// 2.4 s in all.
void OpportunityHandlerBlockShot::HandleStateTimerExpiry()
{
    if (m_opportunityState == State::OpportunityStatePostInput)
        ChangeState(State::OpportunityStateCutscene);
    else if (m_opportunityState == State::OpportunityStateCutscene)
        ChangeState(State::OpportunityStateFinished);
    else
        HandleCommonTimerExpiry();
}

// The second argument is ignored, so the quality alone is passed on.
void OpportunityHandlerBlockShot::HandleOpportunitySuccess(EOpportunitySuccessQuality quality, bool)
{
    // The deflection itself is the feedback.
    ResolveSuccess(quality, false);
}

void OpportunityHandlerBlockShot::HandleOpportunityFailure(int opportunityParam)
{
    // The banner carries the retry button while the match has a retry left; the match scene pauses
    // and counts the offer down only then.
    ResolveFailure(opportunityParam, true, State::OpportunityStatePostInput);
}

void OpportunityHandlerBlockShot::StartShotCutscene()
{
    // Set before the early return below, so the cut-scene still times out and the play finishes
    // when no shot can be thrown.
    m_opportunityStateTimer = m_goalCutsceneLength;
    const SceneObject* shooter = OppositionAttacker();
    BallPhysicsComponent* ball = Ball();
    const DWKGameWorld* world = World();
    if (!shooter || !ball || !world) {
        engine::Console::Warning("The block's cut-scene shot has no shooter, ball or court: no shot is thrown");
        return;
    }
    const Vector3 shooterPosition = shooter->GetTransform()->Position();
    const float chance = ShooterChanceToScore(*shooter);
    // One draw settles the shot, and the flags, aim and velocity all follow from it. With a chance
    // of 0.4, a draw of 0.3 scores and a draw of 0.7 misses.
    const bool goesIn = chance >= engine::Random::Value();
    m_opportunityResultedInGoal = goesIn;
    // The block has failed by now, but a missed shot turns the outcome back into a success.
    m_opportunityOutcomeSuccess = !goesIn;

    Vector3 aim = world->GetPlayersRimPosition();
    if (!goesIn)
        aim.z += CUTSCENE_MISS_OFFSET;
    // The direction includes the climb from the shooter's position to the rim, which shortens its
    // x and z parts. For an aim point 4 m along and 3 m up, the horizontal part is 0.8, so the
    // ball starts 2.8 m out, not 3.5 m. Its height ignores the direction and is a fixed 1 m above
    // the aim point.
    const Vector3 d = (aim - shooterPosition).Normalized();
    ball->ResetBallState({aim.x - CUTSCENE_SHOT_DISTANCE * d.x, aim.y + CUTSCENE_SHOT_HEIGHT_OFFSET, aim.z - CUTSCENE_SHOT_DISTANCE * d.z},
                         0.0f);
    // The velocity constants point along +z, so the yaw is measured from +z, with x as the first
    // argument of atan2. A direction of -z gives 180 degrees. Turning about the vertical leaves
    // the upward speed unchanged.
    const Quaternion yaw = Quaternion::Euler(0.0f, std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg, 0.0f);
    ball->Throw(yaw * (goesIn ? CUTSCENE_GOAL_VELOCITY : CUTSCENE_MISS_VELOCITY), true, true);
}

float OpportunityHandlerBlockShot::ShooterChanceToScore(const SceneObject& shooter) const
{
    const CardInstance* card = CardOf(shooter);
    const DWKDataController* data = FindSingleton<DWKDataController>();
    const PositionsOpportunityDataResource* positions = data ? data->GetPositionsOpportunityDataResource().get() : nullptr;
    // Each lookup depends on the one before it, so any missing link ends as a null row and the
    // single check below covers them all.
    const PositionsOpportunityData* row =
        card && positions ? positions->GetPositionOpportunityData(card->GetCardData().GetAthletePosition()) : nullptr;
    const ICourtGeometry* geometry = Geometry();
    if (!row || !geometry) {
        engine::Console::Warning("The block's shooter has no card or position row: its cut-scene shot misses");
        return 0.0f;
    }
    const Vector3 position = shooter.GetTransform()->Position();
    return row->GetChanceToScore(position, geometry->GetCourtZone(position), false);
}

void OpportunityHandlerBlockShot::OnSwipeInput(const Vector3& screenSwipeStart, const Vector3& screenSwipeEnd,
                                               const Vector3& groundSwipeVector, const Quaternion&, bool)
{
    DefensiveSwipe(BLOCK_SHOT_SWIPE, screenSwipeStart, screenSwipeEnd, groundSwipeVector);
}

// During the input window this ends in the same too-late failure as a timeout.
void OpportunityHandlerBlockShot::OnBallReleased() { HandleStateTimerExpiry(); }

void OpportunityHandlerBlockShot::OnBallWentInGoal(Vector3)
{
    const SceneObject* shooter = OppositionAttacker();
    const ICourtGeometry* geometry = Geometry();
    // The value depends on where the shooter stands when the ball drops in, not on where the shot
    // started. Without a shooter or court geometry the basket counts 2.
    const int points = shooter && geometry ? geometry->GetGoalValue(shooter->GetTransform()->Position(), false) : 2;
    const CardInstance* card = shooter ? CardOf(*shooter) : nullptr;
    InvokeGoalScored(false, points, false, true, card ? card->GetInstanceID() : -1);
}

// Stays set until the next Activate clears it.
void OpportunityHandlerBlockShot::OnBallHitRim(Vector3) { m_ballHitRim = true; }

void OpportunityHandlerBlockShot::OnBallHitBackboard(Vector3) {}

void OpportunityHandlerBlockShot::OnOpponentCatch()
{
    // Can lengthen the remaining time but not shorten it: 0.33 s left becomes 0.5 s, while 0.8 s
    // stays as it is. In other states a catch leaves the timer alone.
    if (m_opportunityState == State::OpportunityStateResolved)
        m_opportunityStateTimer = std::max(m_opportunityStateTimer, OPPONENT_CATCH_MIN_RESOLVED_TIME);
}
