/*
 * Runs a play in which the player swipes to pass or shoot, from the blend-in to the end.
 * ChangeState gives each state its timer and side effects, and an expired timer either moves the
 * play on or fails it. During the input window OnSwipeInput chooses between pass and shot, throws
 * the ball and starts the wait for a result. The ball events, meaning a catch, a goal, a rim or
 * backboard hit or a ball out of bounds, then decide the play or change that wait.
 * m_opportunityResolved keeps a play from being decided twice, and the listeners are attached only
 * while the handler is active.
 */
#include "powerplay/handlers/OpportunityHandlerGeneric.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "app/animation/UIAnimSequenceManager.h"
#include "app/audio/AudioConstants.h"
#include "app/audio/AudioManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Camera.h"
#include "engine/Console.h"
#include "engine/SceneObject.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "gamedata/cards/CardInstance.h"
#include "powerplay/athletes/AthleteComponent.h"
#include "powerplay/athletes/AthleteDataComponent.h"
#include "powerplay/athletes/AthleteLinks.h"
#include "powerplay/athletes/PlayerAthleteComponent.h"
#include "powerplay/ball/BallPhysicsComponent.h"
#include "powerplay/court/CameraBase.h"
#include "powerplay/court/CameraManager.h"
#include "powerplay/court/DWKGameWorld.h"
#include "powerplay/plays/GameInputManager.h"
#include "gamedata/plays/OpportunitiesDataResource.h"

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

namespace {

using State = OpportunityHandlerBase::EOpportunityState;
using Quality = OpportunityDefines::EOpportunitySuccessQuality;
using Trail = ICourtBallEffects::ETrailType;

// Real scores are absolute dot products of unit vectors, from 0 to 1, so this value loses to all
// of them and can be told apart by being below -1.
constexpr float LOWEST_SCORE = -std::numeric_limits<float>::max();
// Half of 9.8, the factor of t squared in the height of a thrown ball. The shot and pass formulas
// both assume this gravity.
constexpr float HALF_GRAVITY = 4.9f;
constexpr int FAIL_PARAM = -1;

constexpr const char* HOOP_BOUNCE = "hoop_bounceSource";
constexpr const char* BACKBOARD_BOUNCE = "backboard_bounceSource";
constexpr const char* SHOTCLOCK_TIME_UP = "shotclock_timeupSource";
constexpr const char* NET_2_POINTER = "net_2_pointer01Source";
constexpr const char* NET_3_POINTER = "net_3_pointer01Source";
constexpr const char* BUZZER_SHOT = "buzzer_shot";

/// The first component of T on the athlete that its owner has not taken off this frame.
template <class T>
T* LiveComponent(SceneObject* athlete)
{
    if (!athlete)
        return nullptr;
    for (T* component : athlete->GetComponents<T>()) {
        // T may be an interface that is not derived from AthleteComponent, hence the cast at run
        // time. A component that is no AthleteComponent has no such destroyed mark and is accepted
        // as it is.
        const auto* athleteComponent = dynamic_cast<const AthleteComponent*>(component);
        if (!athleteComponent || !athleteComponent->IsDestroyed())
            return component;
    }
    return nullptr;
}

Vector2 Unit(const Vector2& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    // A swipe or target offset of zero length gives a zero vector rather than a division by zero.
    // Its dot product with any direction is then 0, the lowest real score.
    return length > 0.0f ? Vector2{v.x / length, v.y / length} : Vector2{0.0f, 0.0f};
}

Vector2 SwipeDirection(const Vector3& start, const Vector3& end) { return Unit(Vector2{end.x - start.x, end.y - start.y}); }

float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }

// Both vectors must have length one. The clamp is for rounding: a dot product slightly above 1
// would make acos return NaN.
float AngleDegrees(const Vector3& a, const Vector3& b)
{
    return std::acos(engine::Mathf::Clamp(Vector3::Dot(a, b), -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
}

}  // namespace

OpportunityHandlerGeneric::OpportunityHandlerGeneric() = default;

// The static events and the delayed failure callback both hold a pointer to this handler, so both
// have to be released before it goes.
OpportunityHandlerGeneric::~OpportunityHandlerGeneric()
{
    Listen(false);
    CancelPendingFailure();
}

void OpportunityHandlerGeneric::Listen(bool listen)
{
    // Makes repeated calls harmless: a second Activate does not add the callbacks twice, and the
    // destructor may follow Deactivate.
    if (listen == m_listening)
        return;
    m_listening = listen;
    using Input = GameInputManager;
    using Ball = BallPhysicsComponent;
    if (listen) {
        Input::SwipeStarted.Add(this, &OpportunityHandlerGeneric::OnSwipeStarted);
        Input::SwipeEnded.Add(this, &OpportunityHandlerGeneric::OnSwipeEnded);
        Input::SwipeInput.Add(this, &OpportunityHandlerGeneric::OnSwipeInput);
        Ball::BallHitAthlete.Add(this, &OpportunityHandlerGeneric::OnBallHitAthlete);
        Ball::BallWentInGoal.Add(this, &OpportunityHandlerGeneric::OnBallWentInGoal);
        Ball::BallWentOutOfBounds.Add(this, &OpportunityHandlerGeneric::OnBallWentOutOfBounds);
        Ball::BallHitRim.Add(this, &OpportunityHandlerGeneric::OnBallHitRim);
        Ball::BallHitBackboard.Add(this, &OpportunityHandlerGeneric::OnBallHitBackboard);
    } else {
        Input::SwipeStarted.Remove(this, &OpportunityHandlerGeneric::OnSwipeStarted);
        Input::SwipeEnded.Remove(this, &OpportunityHandlerGeneric::OnSwipeEnded);
        Input::SwipeInput.Remove(this, &OpportunityHandlerGeneric::OnSwipeInput);
        Ball::BallHitAthlete.Remove(this, &OpportunityHandlerGeneric::OnBallHitAthlete);
        Ball::BallWentInGoal.Remove(this, &OpportunityHandlerGeneric::OnBallWentInGoal);
        Ball::BallWentOutOfBounds.Remove(this, &OpportunityHandlerGeneric::OnBallWentOutOfBounds);
        Ball::BallHitRim.Remove(this, &OpportunityHandlerGeneric::OnBallHitRim);
        Ball::BallHitBackboard.Remove(this, &OpportunityHandlerGeneric::OnBallHitBackboard);
    }
}

void OpportunityHandlerGeneric::CancelPendingFailure()
{
    if (!m_pendingFailure)
        return;
    // A sequence marked deleted never runs its callback again.
    m_pendingFailure->Deleted = true;
    m_pendingFailure.reset();
}

void OpportunityHandlerGeneric::Activate(const std::string& currentOpportunityType, bool blendIn)
{
    OpportunityHandlerBase::Activate(currentOpportunityType, blendIn);
    // A failure still waiting from the play before would otherwise run during this one and fail
    // it.
    CancelPendingFailure();
    // World and geometry are looked up again for each play. Either may be missing, and the helper
    // methods at the end pass that on as null or a zero position.
    m_world = engine::Ref<DWKGameWorld>(FindSingleton<DWKGameWorld>());
    m_geometry = engine::Ref<ICourtGeometry>(FindSingleton<ICourtGeometry>());
    m_passFlightLength = m_defaultPassFlightLength;
    m_friendlyCaughtBall = false;
    m_opponentCaughtBall = false;
    m_playerShot = false;

    if (ICourtBallEffects* effects = BallEffects()) {
        effects->StopAllEffects();
        const IOpportunityMatchFlow* flow = MatchFlow();
        // The lines fade in only for the first play of a match; with no match flow to ask, the
        // play is treated as the first.
        if (!flow || flow->GetTotalOpportunitiesPlayed() == 0)
            effects->StartFadeLInes();
    }
    SetInputEnabled(false);
    Listen(true);
    if (CameraManager* cameras = Cameras()) {
        cameras->SetActiveCamera(CameraManager::EActiveCamera::ActiveCameraGame, false);
        cameras->UpdateManager();
    }
    if (blendIn) {
        // Set here because the transition case in ChangeState leaves the timer alone, unlike the
        // set-up case, which sets its own.
        m_opportunityStateTimer = m_transitionPeriodMin;
        ChangeState(State::OpportunityStateTransition);
    } else {
        ChangeState(State::OpportunityStateSetup);
    }
}

void OpportunityHandlerGeneric::Deactivate()
{
    Listen(false);
    CancelPendingFailure();
    OpportunityHandlerBase::Deactivate();
}

void OpportunityHandlerGeneric::UpdateHandler()
{
    // The countdown is updated only if the window was open both before and after the base update.
    // When it closes in between, the timer already belongs to the next state and would show a
    // wrong time.
    const bool inWindow = m_opportunityState == State::OpportunityStateInputWindow;
    const float before = m_opportunityStateTimer;
    OpportunityHandlerBase::UpdateHandler();
    if (inWindow && m_opportunityState == State::OpportunityStateInputWindow)
        UpdateHUDCountdown(before, m_opportunityStateTimer);
}

void OpportunityHandlerGeneric::GenerateMinimalLayout(const std::string&, int, OpportunityLayout&) { RaiseNotYetImplemented(); }

void OpportunityHandlerGeneric::GenerateRandomLayout(const std::string&, int, OpportunityLayout&) { RaiseNotYetImplemented(); }

void OpportunityHandlerGeneric::OnBallPassedAthlete(SceneObject*, Vector3, float) { RaiseNotYetImplemented(); }

void OpportunityHandlerGeneric::ChangeState(EOpportunityState newState)
{
    // The base switches the state first; the cases below then set the timer that belongs to the
    // new state.
    OpportunityHandlerBase::ChangeState(newState);
    IOpportunityHUD* hud = HUD();
    switch (newState) {
    case State::OpportunityStateTransition:
        if (hud)
            hud->ShowInputLetterbox(false);
        break;
    case State::OpportunityStateSetup:
        if (hud)
            hud->ShowInputLetterbox(false);
        ShowInstructionPopup();
        // With nothing left on the timer, set-up lasts only until the next timer check. The catch
        // flags are cleared here as well, so that the Resolved case cannot read old ones.
        m_opportunityStateTimer = 0.0f;
        m_friendlyCaughtBall = false;
        m_opponentCaughtBall = false;
        break;
    case State::OpportunityStatePreInput:
        m_opportunityStateTimer = OpportunitiesData().GetOpportunityInputWindowIntroLength(m_currentOpportunityType);
        InvokeOpportunityStarted(m_currentOpportunityType);
        break;
    case State::OpportunityStateInputWindow: {
        // Input is open only from here until post-input or resolved closes it again.
        SetInputEnabled(true);
        float window = OpportunitiesData().GetOpportunityInputWindowLength(m_currentOpportunityType);
        const IOpportunityMatchFlow* flow = MatchFlow();
        // The hardest plays cut a timed window short; an untimed one stays untimed.
        if (flow && flow->GetCurrentOpportunityDifficulty() == 5 && window != -1.0f)
            window -= DIFFICULTY_5_WINDOW_CUT;
        // A length of -1 means the window has no time limit, which is why the cut above leaves
        // that value out: -1 less the cut would no longer be recognised as untimed.
        m_opportunityStateTimer = window;
        InvokeOpportunityInputWindowStarted(m_currentOpportunityType);
        break;
    }
    case State::OpportunityStatePostInput:
        SetInputEnabled(false);
        // A shot and a pass get different waiting times, so m_playerShot has to be set before this
        // state is entered.
        m_opportunityStateTimer = m_playerShot ? m_shotMaxWaitTime : m_passMaxWaitTime;
        break;
    case State::OpportunityStateResolved:
        // The delay is chosen from flags that the callers set before entering this state. A
        // friendly catch is tested first, so a caught pass gets the pass delay; after that a goal
        // counts, and whatever remains is a failure.
        if (m_friendlyCaughtBall)
            m_opportunityStateTimer = m_postPassSuccessTransitionDelay;
        else if (m_opportunityResultedInGoal)
            m_opportunityStateTimer = m_postShotSuccessTransitionDelay;
        else
            m_opportunityStateTimer = m_postFailTransitionDelay;
        SetInputEnabled(false);
        break;
    case State::OpportunityStateFinished: EnterFinishedState(); break;
    default:
        break;
    }
}

void OpportunityHandlerGeneric::HandleStateTimerExpiry()
{
    switch (m_opportunityState) {
    case State::OpportunityStateInputWindow:
        // Marked before the failure is handled, so whatever reads the window state during it
        // already finds the swipe too late.
        m_inputWindowState = EInputWindowState::InputWindowStateTooLate;
        InvokeOpportunityTimeExpired();
        if (DWKGameWorld* world = m_world.Get())
            world->PlayHoopAnim(false, SHOTCLOCK_TIME_UP);
        HandleOpportunityFailure(FAIL_PARAM);
        break;
    // The ball was thrown, but no goal, catch or ball out of bounds settled the play within the
    // wait.
    case State::OpportunityStatePostInput: HandleOpportunityFailure(FAIL_PARAM); break;
    default: HandleCommonTimerExpiry(); break;
    }
}

void OpportunityHandlerGeneric::HandleOpportunitySuccess(EOpportunitySuccessQuality quality, bool wentInGoal)
{
    // The flags are set before the event is raised, so listeners see the final result and a ball
    // event raised meanwhile finds the play resolved. The state change comes last because it picks
    // the delay from these flags.
    m_opportunityResolved = true;
    m_opportunityOutcomeSuccess = true;
    m_opportunityResultedInGoal = wentInGoal;
    InvokeOpportunitySuccess(m_currentOpportunityType, quality, wentInGoal);
    if (wentInGoal)
        if (CameraManager* cameras = Cameras())
            if (CameraBase* camera = cameras->GetActiveCameraBase())
                camera->Shake(1.0f, 0.05f, 0.05f, 7.0f, 50.0f);
    ChangeState(State::OpportunityStateResolved);
}

void OpportunityHandlerGeneric::HandleOpportunityFailure(int opportunityParam)
{
    // Ball events check this flag before they call here, so a ball that flies out after an
    // opponent's catch fails the play once.
    m_opportunityResolved = true;
    m_opportunityOutcomeSuccess = false;
    InvokeOpportunityFailure(m_currentOpportunityType, opportunityParam);
    ShowStandardFailureFeedback();
    ChangeState(State::OpportunityStateResolved);
}

void OpportunityHandlerGeneric::OnSwipeStarted()
{
    // The player's athlete stands still while the swipe is drawn and moves on when it ends. An
    // athlete without a live movement component is left alone.
    if (auto* player = LiveComponent<PlayerAthleteComponent>(PlayerAthlete()))
        player->HaltMovement();
}

void OpportunityHandlerGeneric::OnSwipeEnded()
{
    if (auto* player = LiveComponent<PlayerAthleteComponent>(PlayerAthlete()))
        player->ResumeMovement();
}

void OpportunityHandlerGeneric::OnSwipeInput(const Vector3& screenSwipeStart, const Vector3& screenSwipeEnd, const Vector3&,
                                             const Quaternion& throwDirectionMat, bool)
{
    DWKGameWorld* world = m_world.Get();
    BallPhysicsComponent* ball = world ? world->GetBall() : nullptr;
    // Without a ball the swipe is dropped and the state stays as it is, so the window remains
    // open.
    if (!ball)
        return;
    const OpportunityData& data = OpportunitiesData().GetOpportunityData(m_currentOpportunityType);
    SceneObject* receiver = nullptr;
    float passScore = 0.0f;
    if (data.AllowPass)
        receiver = GetBestReceiverForSwipe(screenSwipeStart, screenSwipeEnd, passScore);
    bool isShot = false;
    if (data.AllowShot) {
        const float hoopScore = GetHoopAngleForSwipe(screenSwipeStart, screenSwipeEnd);
        // The lower bound rejects LOWEST_SCORE, which stands for a hoop that could not be scored.
        // The score is a cosine: 0.9 means the swipe is about 26 degrees off the hoop.
        const bool nearHoop = hoopScore >= -1.0f && std::acos(std::min(hoopScore, 1.0f)) * engine::Mathf::Rad2Deg < MAX_AUTO_SHOT_ANGLE;
        // A shot is chosen if passing is not allowed, if the swipe is close enough to the hoop, or
        // if the hoop fits it better than the best receiver. With hoop 0.8 and receiver 0.95, only
        // the closeness rule can still make it a shot. If neither the hoop nor a receiver could be
        // scored, the two values are equal and the ball is passed.
        isShot = !data.AllowPass || nearHoop || passScore < hoopScore;
    }
    const Vector3 velocity = isShot ? CalculateShotPowerVector(throwDirectionMat) : CalculatePassPowerVector(throwDirectionMat, receiver);
    // Kept from before the throw, since the value of a goal depends on where the ball was thrown
    // from.
    m_throwPos = ball->GetPosition();
    ball->Throw(velocity, isShot, false);
    if (!isShot)
        PlaySound(AudioConstants::SFX_GAME_POWER_PLAY_PASS_SOUND);
    if (ICourtBallEffects* effects = BallEffects())
        effects->AddTrail(Trail::Player, false);
    // Must come before the state change, which reads it to choose the waiting time.
    m_playerShot = isShot;
    ChangeState(State::OpportunityStatePostInput);
}

const engine::Camera* OpportunityHandlerGeneric::GameCameraView() const
{
    const CameraManager* cameras = Cameras();
    return cameras ? cameras->GetCamera() : nullptr;
}

// Compares directions on the screen: the swipe against the line from the ball to each candidate.
// The score is the absolute cosine between them, so 10 degrees off gives about 0.98 and 60 degrees
// gives 0.5. Without a camera, a factory or a suitable athlete the result is null and the score
// stays at LOWEST_SCORE.
SceneObject* OpportunityHandlerGeneric::GetBestReceiverForSwipe(const Vector3& screenSwipeStart, const Vector3& screenSwipeEnd,
                                                                float& bestReceiverDpOut) const
{
    bestReceiverDpOut = LOWEST_SCORE;
    const engine::Camera* camera = GameCameraView();
    DWKGameWorld* world = m_world.Get();
    ICourtAthleteFactory* factory = world ? world->GetAthleteFactory() : nullptr;
    if (!camera || !factory)
        return nullptr;
    const Vector2 u = SwipeDirection(screenSwipeStart, screenSwipeEnd);
    const Vector3 ball = camera->WorldToScreenPoint(BallPosition());
    SceneObject* best = nullptr;
    for (SceneObject* athlete : factory->GetActiveAthletes(false, true, false)) {
        if (!LiveComponent<IAthleteReceiver>(athlete))
            continue;
        // Aims at the height where the pass arrives, not at the athlete's feet, so the swipe is
        // judged against the point the ball will fly to.
        const Vector3 aim = camera->WorldToScreenPoint(athlete->GetTransform()->Position() + Vector3(0.0f, PASS_ARRIVAL_HEIGHT, 0.0f));
        // A negative depth means the point is behind the camera, where its screen position says
        // nothing about the direction.
        if (aim.z < 0.0f)
            continue;
        const float score = std::fabs(Dot(u, Unit(Vector2{aim.x - ball.x, aim.y - ball.y})));
        // Strictly greater, so of two equally good athletes the first one in the factory's list is
        // kept.
        if (score > bestReceiverDpOut) {
            bestReceiverDpOut = score;
            best = athlete;
        }
    }
    return best;
}

// Returns a cosine rather than an angle, on the same scale as the receiver score so that the two
// can be compared. LOWEST_SCORE stands for no camera, no world or a rim behind the camera.
float OpportunityHandlerGeneric::GetHoopAngleForSwipe(const Vector3& screenSwipeStart, const Vector3& screenSwipeEnd) const
{
    const engine::Camera* camera = GameCameraView();
    const DWKGameWorld* world = m_world.Get();
    if (!camera || !world)
        return LOWEST_SCORE;
    const Vector2 u = SwipeDirection(screenSwipeStart, screenSwipeEnd);
    const Vector3 ball = camera->WorldToScreenPoint(BallPosition());
    const Vector3 hoop = camera->WorldToScreenPoint(world->GetOpponentsRimPosition());
    if (hoop.z < 0.0f)
        return LOWEST_SCORE;
    return std::fabs(Dot(u, Unit(Vector2{hoop.x - ball.x, hoop.y - ball.y})));
}

// The swipe sets the direction of the throw; the target sets only its speed. The nearer of two
// targets, straight in or off the board, is chosen by angle, and its distance gives a flight time
// from which the velocity follows.
Vector3 OpportunityHandlerGeneric::CalculateShotPowerVector(const Quaternion& throwDirectionMat) const
{
    const Vector3 d = throwDirectionMat * Vector3::Forward();
    const ICourtGeometry* geometry = m_geometry.Get();
    const Vector3 swish = geometry ? geometry->GetSwishTargetVector() : Vector3::Zero();
    const Vector3 bank = geometry ? geometry->GetBankShotTargetVector() : Vector3::Zero();
    const float swishAngle = AngleDegrees(d, swish.Normalized());
    const float bankAngle = AngleDegrees(d, bank.Normalized());
    // The direct shot is preferred: the bank shot is taken only if its angle is smaller by at
    // least MIN_BANK_ANGLE_DIFF, so small differences do not flip the choice.
    const bool isSwish = swishAngle < bankAngle || std::fabs(swishAngle - bankAngle) < MIN_BANK_ANGLE_DIFF;
    const Vector3 target = isSwish ? swish : bank;
    const float distance = std::sqrt(target.x * target.x + target.z * target.z) + SHOT_DISTANCE_EXTRA;
    // Places the distance between the two limits as 0 to 1, so halfway gives 0.5 and a flight time
    // midway between shortest and longest. Distances outside the limits keep the nearest time. The
    // two limits must differ.
    const float f = engine::Mathf::Clamp01((distance - m_minShotTimeDistance) / (m_maxShotTimeDistance - m_minShotTimeDistance));
    const float scale = isSwish ? 1.0f : BANK_SHOT_TIME_SCALE;
    const float shortest = m_minShotTime * scale;
    const float longest = m_maxShotTime * scale;
    const float t = shortest + f * (longest - shortest);
    // Solves height = v * t - 4.9 * t * t for v, with a steady forward speed. A target 1 up and 5
    // away with t = 1 gives 5.9 up and 5 forward. The vector is built facing forward and then
    // turned to the throw direction.
    return throwDirectionMat * Vector3(0.0f, (target.y + HALF_GRAVITY * t * t) / t, distance / t);
}

Vector3 OpportunityHandlerGeneric::CalculatePassPowerVector(const Quaternion& throwDirectionMat, SceneObject* receiver) const
{
    // A pass takes the same time at any distance, so a farther receiver gets a faster ball. The
    // time is a divisor below and must be above zero.
    const float t = m_passFlightLength;
    const Vector3 ball = BallPosition();
    float distance = PASS_DISTANCE_WITHOUT_RECEIVER;
    if (receiver) {
        const Vector3 to = receiver->GetTransform()->Position() - ball;
        // Only the distance along the floor counts here; the height difference goes into the
        // upward speed below.
        distance = std::sqrt(to.x * to.x + to.z * to.z);
    }
    // The same equation as for a shot, ending at the arrival height. With t = 0.5, a ball already
    // at that height and a receiver 4 away, it gives 2.45 up and 8 forward.
    return throwDirectionMat * Vector3(0.0f, (PASS_ARRIVAL_HEIGHT - ball.y + HALF_GRAVITY * t * t) / t, distance / t);
}

void OpportunityHandlerGeneric::OnBallHitAthlete(SceneObject* athlete, Vector3 contactPoint, bool caught)
{
    // Only the first catch of a play counts. A ball that merely touches an athlete changes
    // nothing.
    if (!athlete || !caught || m_friendlyCaughtBall || m_opponentCaughtBall)
        return;
    if (ICourtBallEffects* effects = BallEffects())
        effects->RemoveTrail();
    const IAthleteBlocker* blocker = LiveComponent<IAthleteBlocker>(athlete);
    // A blocker may refuse to hold the ball, while other athletes take it whenever the hook is
    // set. The catch is announced and judged below even if nobody takes hold of the ball.
    if ((!blocker || blocker->CanCatchTheBall()) && AthleteBallHolding::s_takeBall)
        AthleteBallHolding::s_takeBall(*athlete, contactPoint, CATCH_BALL_BLEND_PERIOD);
    InvokeAthleteCaughtBall(athlete);

    if (LiveComponent<IAthleteReceiver>(athlete)) {
        // Set before the success is handled, because the resolved state reads it to choose the
        // pass delay.
        m_friendlyCaughtBall = true;
        if (!m_opportunityResolved)
            HandleOpportunitySuccess(Quality::SuccessGreat, false);
        else
            m_opportunityOutcomeSuccess = true;
        // A team-mate who picks up the ball after a goal gets no pass popup and no pass sound.
        if (m_opportunityResultedInGoal)
            return;
        if (IOpportunityHUD* hud = HUD())
            hud->ShowFeedbackAnim("popup_pass", athlete->GetTransform()->Position() + CATCH_EFFECT_OFFSET, 0);
        const IOpportunityMatchFlow* flow = MatchFlow();
        // The number of passes played so far picks the sound: 0 the first, 1 the second, 2 or more
        // the third. Without a match flow it is always the first.
        const int passes = flow ? flow->GetPassOpportunitiesPlayed() : 0;
        PlaySound(passes == 0   ? AudioConstants::SFX_GAME_POWER_PLAY_PASS_SUCCESS_FIRST
                  : passes == 1 ? AudioConstants::SFX_GAME_POWER_PLAY_PASS_SUCCESS_SECOND
                                : AudioConstants::SFX_GAME_POWER_PLAY_PASS_SUCCESS_THIRD);
        return;
    }
    m_opponentCaughtBall = true;
    if (m_opportunityResolved)
        return;
    PlayCrowdReaction(AudioConstants::SFX_GAME_POWER_PLAY_FAIL);
    // Lengthens a wait that is nearly over, so that it does not run out right after the catch; a
    // longer wait is kept.
    m_opportunityStateTimer = std::max(m_opportunityStateTimer, OPPONENT_CATCH_MIN_STATE_TIME);
    UIAnimSequenceManager* sequences = FindUIAnimSequenceManager();
    if (!sequences) {
        engine::Console::Warning("No UI sequence manager: the play fails when its wait runs out");
        return;
    }
    // At most one failure may be waiting, since m_pendingFailure can cancel only the sequence it
    // points to.
    CancelPendingFailure();
    // The callback refers to this handler, so Deactivate and the destructor cancel the sequence;
    // otherwise it could run on a handler that has ended its play or is gone.
    m_pendingFailure = sequences->CreateSequence(false, "");
    m_pendingFailure->AddDelayEvent(OPPONENT_CATCH_FAIL_DELAY);
    // The ball may have left the court meanwhile: a play fails once.
    m_pendingFailure->AddCallbackEvent([this] {
        if (!m_opportunityResolved)
            HandleOpportunityFailure(FAIL_PARAM);
    });
    m_pendingFailure->StartSequence();
}

void OpportunityHandlerGeneric::OnBallWentInGoal(Vector3)
{
    // A ball that drops in after the play was decided gives no points, for example after a
    // failure.
    if (m_opportunityResolved)
        return;
    DWKGameWorld* world = m_world.Get();
    if (world && m_currentOpportunityType == BUZZER_SHOT)
        world->PlayHoopAnim(false, HOOP_BOUNCE);
    const ICourtGeometry* geometry = m_geometry.Get();
    // Judged by the place of the throw, not by where the ball is now. Without court geometry the
    // goal counts 2.
    const int points = geometry ? geometry->GetGoalValue(m_throwPos, true) : 2;
    if (world) {
        world->PlayHoopAnim(false, points == 2 ? NET_2_POINTER : NET_3_POINTER);
        world->PlayHoopEffect(DWKGameWorld::EEffectType::Ring3Pointer, false, false, true);
        if (IOpportunityHUD* hud = HUD())
            hud->ShowFeedbackAnim(points == 2 ? "popup_2pts" : "popup_3pts", world->GetOpponentsRimPosition(), points);
        world->PlayArenaGoalAnim();
    }
    if (ICourtBallEffects* effects = BallEffects()) {
        effects->BallLines(true);
        effects->BallOutLIne(true);
    }
    PlayCrowdReaction(AudioConstants::SFX_GAME_CROWD_BASKET_MAKE);
    PlaySound(AudioConstants::SFX_GAME_POWER_PLAY_SHOT_MADE);
    const AthleteDataComponent* scorer = LiveComponent<AthleteDataComponent>(PlayerAthlete());
    const CardInstance* card = scorer ? scorer->GetCardInstance() : nullptr;
    // The points are announced before the success, so listeners hear of the goal first. A player
    // without a card is reported as scorer -1.
    InvokeGoalScored(true, points, false, true, card ? card->GetInstanceID() : -1);
    HandleOpportunitySuccess(Quality::SuccessGreat, true);
}

void OpportunityHandlerGeneric::OnBallWentOutOfBounds(Vector3)
{
    // A ball often leaves the court after a goal or a failure; by then the play is decided and the
    // exit means nothing.
    if (!m_opportunityResolved)
        HandleOpportunityFailure(FAIL_PARAM);
}

void OpportunityHandlerGeneric::OnBallHitRim(Vector3)
{
    // Replaces the remaining wait, however long or short, so a ball on the rim gets a fixed time
    // to drop in. Another hit starts that time again.
    m_opportunityStateTimer = OPPORTUNITY_HIT_HOOP_RESOLUTION_TIME;
    if (DWKGameWorld* world = m_world.Get())
        world->PlayHoopAnim(false, HOOP_BOUNCE);
}

void OpportunityHandlerGeneric::OnBallHitBackboard(Vector3)
{
    // The same fixed time as for the rim: a bank shot still has to fall from the board to the
    // hoop.
    m_opportunityStateTimer = OPPORTUNITY_HIT_HOOP_RESOLUTION_TIME;
    if (DWKGameWorld* world = m_world.Get())
        world->PlayHoopAnim(false, BACKBOARD_BOUNCE);
}

void OpportunityHandlerGeneric::PlaySound(std::string_view path) const
{
    // Without an audio manager the play goes on silently.
    if (AudioManager* audio = FindSingleton<AudioManager>())
        audio->PlaySoundEvent(path);
}

void OpportunityHandlerGeneric::PlayCrowdReaction(std::string_view path) const
{
    if (AudioManager* audio = FindSingleton<AudioManager>())
        audio->PlayCrowdReaction(path);
}

Vector3 OpportunityHandlerGeneric::BallPosition() const
{
    const DWKGameWorld* world = m_world.Get();
    // Without a world this is the origin, so callers have to check the world themselves if that
    // would mislead them.
    return world ? world->GetBallPosition() : Vector3::Zero();
}

CameraManager* OpportunityHandlerGeneric::Cameras() const
{
    const DWKGameWorld* world = m_world.Get();
    // The world hands out its camera manager under another type, so the result is null if it is of
    // a different class. Callers then go without the camera change or the shake.
    return world ? dynamic_cast<CameraManager*>(world->GetCameraManager()) : nullptr;
}

ICourtBallEffects* OpportunityHandlerGeneric::BallEffects() const
{
    const DWKGameWorld* world = m_world.Get();
    return world ? world->GetBallEffects() : nullptr;
}

IOpportunityMatchFlow* OpportunityHandlerGeneric::MatchFlow() const
{
    IOpportunityMatchScene* scene = GameFlowNode();
    // Null when there is no match scene. Callers then use their defaults: no difficulty cut, no
    // passes played yet.
    return scene ? scene->GetMatchManager() : nullptr;
}

SceneObject* OpportunityHandlerGeneric::PlayerAthlete() const
{
    DWKGameWorld* world = m_world.Get();
    const ICourtAthleteFactory* factory = world ? world->GetAthleteFactory() : nullptr;
    // May be null, which LiveComponent accepts, so the callers need no test of their own.
    return factory ? factory->GetPlayerAthlete() : nullptr;
}
