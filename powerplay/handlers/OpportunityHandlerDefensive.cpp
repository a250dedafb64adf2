/*
 * Holds what the defensive plays have in common: entering states, resolving a play, testing a
 * swipe against the ball and handling the first catch of a deflected ball. Activate looks up the
 * world and the geometry and resets the catch flags; the ball, effects, cameras and athletes are
 * then reached through that world, and a missing link gives null. Once ListenToCatches has been
 * called, ball contacts reach OnBallHitAthlete, which sorts them into a friendly or an opponent's
 * catch. An opponent's catch schedules a delayed failure, which has to be cancelled whenever the
 * play restarts, ends or is destroyed.
 */
#include "powerplay/handlers/OpportunityHandlerDefensive.h"

#include <algorithm>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/audio/AudioManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/SceneObject.h"
#include "engine/math/Vector2.h"
#include "powerplay/athletes/AthleteComponent.h"
#include "powerplay/athletes/AthleteLinks.h"
#include "powerplay/ball/BallPhysicsComponent.h"
#include "powerplay/court/DWKGameWorld.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

using State = OpportunityHandlerBase::EOpportunityState;

constexpr int FAIL_PARAM = -1;

/// A receiver behaviour on the athlete that its owner has not taken off this frame.
bool HasLiveReceiver(SceneObject* athlete)
{
    for (IAthleteReceiver* receiver : athlete->GetComponents<IAthleteReceiver>()) {
        // A receiver that is not an AthleteComponent has no destroyed mark to read, so it counts
        // as live. One live receiver is enough, even beside others already marked destroyed.
        const auto* component = dynamic_cast<const AthleteComponent*>(receiver);
        if (!component || !component->IsDestroyed())
            return true;
    }
    return false;
}

}  // namespace

// The scheduled failure calls back into this object through a raw pointer, so it must not outlive
// the handler.
OpportunityHandlerDefensive::~OpportunityHandlerDefensive() { CancelPendingFailure(); }

void OpportunityHandlerDefensive::Activate(const std::string& currentOpportunityType, bool blendIn)
{
    OpportunityHandlerBase::Activate(currentOpportunityType, blendIn);
    // Without this, a failure scheduled by a catch in the previous play could end the new one.
    CancelPendingFailure();
    m_world = engine::Ref<DWKGameWorld>(FindSingleton<DWKGameWorld>());
    m_geometry = engine::Ref<ICourtGeometry>(FindSingleton<ICourtGeometry>());
    m_friendlyCaughtBall = false;
    m_opponentCaughtBall = false;
}

void OpportunityHandlerDefensive::Deactivate()
{
    Listen(false);
    CancelPendingFailure();
    OpportunityHandlerBase::Deactivate();
}

void OpportunityHandlerDefensive::ListenToCatches(bool listen)
{
    using Self = OpportunityHandlerDefensive;
    if (listen)
        BallPhysicsComponent::BallHitAthlete.Add(static_cast<Self*>(this), &Self::OnBallHitAthlete);
    else
        BallPhysicsComponent::BallHitAthlete.Remove(static_cast<Self*>(this), &Self::OnBallHitAthlete);
}

void OpportunityHandlerDefensive::EnterFirstState(bool blendIn)
{
    // The timer is set before the state changes, so code that runs on entering the transition
    // already finds its length there.
    if (blendIn) {
        m_opportunityStateTimer = m_transitionPeriodMin;
        ChangeState(State::OpportunityStateTransition);
    } else {
        ChangeState(State::OpportunityStateSetup);
    }
}

void OpportunityHandlerDefensive::EnterSetupState()
{
    ShowInstructionPopup();
    m_opportunityStateTimer = 0.0f;
    if (BallPhysicsComponent* ball = Ball())
        ball->BeHeld();
}

void OpportunityHandlerDefensive::EnterResolvedState(float postSuccessDelay, float postFailDelay)
{
    OpportunityHandlerBase::EnterResolvedState(postSuccessDelay, postFailDelay);
    if (AudioManager* audio = Audio())
        audio->StopDefenceChant();
}

void OpportunityHandlerDefensive::ResolveSuccess(EOpportunitySuccessQuality quality, bool playerTrail)
{
    if (ICourtBallEffects* effects = playerTrail ? BallEffects() : nullptr)
        effects->AddTrail(ICourtBallEffects::ETrailType::Player, false);
    // The outcome flags come first: listeners of the success event may read them, and the resolved
    // state picks its delay by the outcome. ChangeState is last, so the event goes out while the
    // play is still in its old state.
    m_opportunityResolved = true;
    m_opportunityOutcomeSuccess = true;
    m_opportunityResultedInGoal = false;
    InvokeOpportunitySuccess(m_currentOpportunityType, quality, false);
    ChangeState(State::OpportunityStateResolved);
}

// Unlike a success, a failure lets the caller choose the next state, so a handler can show more of
// the play before it resolves.
void OpportunityHandlerDefensive::ResolveFailure(int opportunityParam, bool resultedInGoal, EOpportunityState nextState)
{
    m_opportunityResolved = true;
    m_opportunityOutcomeSuccess = false;
    m_opportunityResultedInGoal = resultedInGoal;
    InvokeOpportunityFailure(m_currentOpportunityType, opportunityParam);
    ShowStandardFailureFeedback();
    ChangeState(nextState);
}

void OpportunityHandlerDefensive::SwitchCamera(CameraManager::EActiveCamera camera, bool updateOnce) const
{
    CameraManager* cameras = Cameras();
    if (!cameras)
        return;
    cameras->SetActiveCamera(camera, false);
    if (updateOnce)
        cameras->UpdateManager();
}

void OpportunityHandlerDefensive::DefensiveSwipe(const DefensiveSwipeRule& rule, const Vector3& screenSwipeStart,
                                                 const Vector3& screenSwipeEnd, const Vector3& groundSwipeVector)
{
    BallPhysicsComponent* ball = Ball();
    const CameraManager* cameras = Cameras();
    const engine::Camera* camera = cameras ? cameras->GetCamera() : nullptr;
    if (!ball || !camera)
        return;
    // Without a player athlete the world's forward direction stands in, so the swipe is still
    // tested.
    const SceneObject* player = PlayerAthlete();
    const Vector3 facing = player ? player->GetTransform()->Forward() : Vector3::Forward();
    ResolveDefensiveSwipe(rule, *camera, *ball, {screenSwipeStart.x, screenSwipeStart.y}, {screenSwipeEnd.x, screenSwipeEnd.y},
                          groundSwipeVector, facing);
}

void OpportunityHandlerDefensive::OnBallHitAthlete(SceneObject* athlete, Vector3 contactPoint, bool)
{
    // The two caught flags make the first catch final until the next Activate. The attacker's own
    // touch is passed over without setting either, so a later touch by somebody else still counts.
    if (!athlete || m_friendlyCaughtBall || m_opponentCaughtBall || athlete == OppositionAttacker())
        return;
    if (AthleteBallHolding::s_takeBall)
        AthleteBallHolding::s_takeBall(*athlete, contactPoint, 0.0f);
    InvokeAthleteCaughtBall(athlete);
    // The receivers are looked up after the hand-over and the event, so changes made by either to
    // the athlete's components decide which side caught the ball.
    if (HasLiveReceiver(athlete)) {
        m_friendlyCaughtBall = true;
        m_opportunityOutcomeSuccess = true;
        OnFriendlyCatch(athlete);
        return;
    }
    m_opponentCaughtBall = true;
    m_opportunityOutcomeSuccess = false;
    OnOpponentCatch();
}

void OpportunityHandlerDefensive::OnFriendlyCatch(SceneObject*) {}

// The state timer is only ever raised here: with 0.5 s left it becomes 2 s, with 3 s left it stays
// at 3 s. Either way the state outlasts the 1 s delay before the failure.
void OpportunityHandlerDefensive::OnOpponentCatch()
{
    // Long enough for the failure that follows to come while the state still runs.
    m_opportunityStateTimer = std::max(m_opportunityStateTimer, OPPONENT_CATCH_MIN_STATE_TIME);
    UIAnimSequenceManager* sequences = FindUIAnimSequenceManager();
    if (!sequences) {
        engine::Console::Warning("No UI sequence manager: an opponent's catch does not fail the play");
        return;
    }
    // At most one failure is pending; an earlier sequence is marked deleted before its pointer is
    // replaced, or both would fire.
    CancelPendingFailure();
    m_pendingFailure = sequences->CreateSequence(false, "");
    m_pendingFailure->AddDelayEvent(OPPONENT_CATCH_FAIL_DELAY);
    // The call goes through the virtual method, so a derived handler's own failure steps run.
    m_pendingFailure->AddCallbackEvent([this] { HandleOpportunityFailure(FAIL_PARAM); });
    m_pendingFailure->StartSequence();
}

void OpportunityHandlerDefensive::CancelPendingFailure()
{
    if (!m_pendingFailure)
        return;
    // A sequence marked deleted never runs its callback again.
    m_pendingFailure->Deleted = true;
    m_pendingFailure.reset();
}

void OpportunityHandlerDefensive::ShowLetterbox(bool show) const
{
    if (IOpportunityHUD* hud = HUD())
        hud->ShowInputLetterbox(show);
}

BallPhysicsComponent* OpportunityHandlerDefensive::Ball() const
{
    const DWKGameWorld* world = World();
    return world ? world->GetBall() : nullptr;
}

ICourtBallEffects* OpportunityHandlerDefensive::BallEffects() const
{
    const DWKGameWorld* world = World();
    return world ? world->GetBallEffects() : nullptr;
}

CameraManager* OpportunityHandlerDefensive::Cameras() const
{
    const DWKGameWorld* world = World();
    // A camera manager of another type gives null here, and callers then skip their camera work.
    return world ? dynamic_cast<CameraManager*>(world->GetCameraManager()) : nullptr;
}

SceneObject* OpportunityHandlerDefensive::OppositionAttacker() const
{
    const DWKGameWorld* world = World();
    const ICourtAthleteFactory* factory = world ? world->GetAthleteFactory() : nullptr;
    return factory ? factory->GetOppositionAttacker() : nullptr;
}

SceneObject* OpportunityHandlerDefensive::PlayerAthlete() const
{
    const DWKGameWorld* world = World();
    const ICourtAthleteFactory* factory = world ? world->GetAthleteFactory() : nullptr;
    return factory ? factory->GetPlayerAthlete() : nullptr;
}

AudioManager* OpportunityHandlerDefensive::Audio() { return FindSingleton<AudioManager>(); }
