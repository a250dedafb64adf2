/*
 * Drives one play through its timed states and holds the logic that the plays share. UpdateHandler
 * runs the state timer, whose expiry can lead through HandleCommonTimerExpiry to ChangeState, from
 * transition and setup to the input window and later from resolved to finished. Leaving the input
 * window takes an outcome, either a timeout or a swipe judged by ResolveDefensiveSwipe, reported
 * through the success and failure handlers. Activate must run first, since it looks up the match
 * scene and the play table: a missing scene is mostly tolerated, but a missing table throws as
 * soon as it is needed.
 */
#include "powerplay/handlers/OpportunityHandlerBase.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/audio/AudioConstants.h"
#include "app/audio/AudioManager.h"
#include "app/content/DWKDataController.h"
#include "core/game/MathUtils.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/CollectionErrors.h"
#include "engine/Camera.h"
#include "engine/Time.h"
#include "gamedata/ZUNUtilities.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/plays/OpportunitiesDataResource.h"

namespace {

using State = OpportunityHandlerBase::EOpportunityState;
using Quality = OpportunityDefines::EOpportunitySuccessQuality;
using Reflection = DefensiveSwipeRule::EReflection;

/// The failure parameter of an input window that ran out.
constexpr int TIMED_OUT_PARAM = -1;

// Twice the gravity the ball falls with, m/s²: the rise of a throw is v.y² / 19.6.
constexpr float TWICE_GRAVITY = 19.6f;
// Upward part given to a swipe before its direction is normalised, so the launch angle depends on
// the swipe's length: a level swipe of length 0.6 leaves at 45 degrees, one of length 1.2 at about
// 27.
constexpr float DEFENSIVE_THROW_LIFT = 0.6f;

}  // namespace

// A block sends the ball back against the facing direction: a swipe along it is mirrored, one
// already against it is kept. The fixed limit of 0 is not used, because the rule takes the
// handler's own maximum swipe distance.
const DefensiveSwipeRule OpportunityHandlerBase::BLOCK_SHOT_SWIPE{
    true, 0.0f, Reflection::WhenAlongFacing, 3.5f, false, AudioConstants::SFX_GAME_COURT_BACKBOARD_HIT, true, false};
// The mirror image of a block: a swipe against the facing direction is turned round, so the ball
// leaves along it, and at twice the block's speed.
const DefensiveSwipeRule OpportunityHandlerBase::INTERCEPT_SWIPE{
    true, 0.0f, Reflection::WhenAgainstFacing, 7.0f, true, AudioConstants::SFX_GAME_COURT_BACKBOARD_HIT, false, false};
const DefensiveSwipeRule OpportunityHandlerBase::STEAL_SWIPE{
    true, 0.0f, Reflection::WhenAgainstFacing, 7.0f, true, AudioConstants::SFX_GAME_BALL_BOUNCE, true, false};
// Uses its own fixed distance, so changes to the handler's maximum swipe distance do not affect a
// tip-off. The direction does not depend on facing either: the ball is always sent toward negative
// z.
const DefensiveSwipeRule OpportunityHandlerBase::TIP_OFF_SWIPE{
    false, TIP_OFF_SWIPE_SUCCESS_DISTANCE, Reflection::TowardOwnEnd, 3.5f, false, AudioConstants::SFX_GAME_COURT_BACKBOARD_HIT, true, true};

OpportunityHandlerBase::OpportunityHandlerBase() = default;
OpportunityHandlerBase::~OpportunityHandlerBase() = default;

// Clears what the previous play left behind. The speed multiplier and the maximum swipe distance
// return to their defaults here, so a handler that wants other values must set them after this
// call. The data controller may be missing, in which case the table stays null and
// OpportunitiesData throws on first use.
void OpportunityHandlerBase::Activate(const std::string& currentOpportunityType, bool)
{
    m_prevState = State::OpportunityStateNotSet;
    m_gameFlowNode = engine::Ref<IOpportunityMatchScene>(FindSingleton<IOpportunityMatchScene>());
    DWKDataController* controller = FindSingleton<DWKDataController>();
    m_opportunitiesDataResource = controller ? controller->GetOpportunitiesDataResource() : nullptr;
    m_currentOpportunityType = currentOpportunityType;
    m_opportunityResolved = false;
    m_opportunityResultedInGoal = false;
    m_playSpeedMultiplier = 1.0f;
    m_maxDefensiveSwipeDistance = DEFAULT_MAX_DEFENSIVE_SWIPE_DISTANCE;
    m_cashAwardedOnSuccess = 0;
}

void OpportunityHandlerBase::Deactivate() {}

void OpportunityHandlerBase::UpdateHandler()
{
    // Scaled time: the slow motion of the input window stretches every state timer.
    if (ZUNUtilities::UpdateTimer(m_opportunityStateTimer, engine::Time::DeltaTime()))
        HandleStateTimerExpiry();
}

void OpportunityHandlerBase::GenerateMinimalLayout(const std::string&, int, OpportunityLayout&) {}
void OpportunityHandlerBase::GenerateRandomLayout(const std::string&, int, OpportunityLayout&) {}

void OpportunityHandlerBase::ChangeState(EOpportunityState newState)
{
    m_prevState = m_opportunityState;
    m_opportunityState = newState;
    IOpportunityMatchScene* gameFlowNode = GameFlowNode();
    // Done on each change, whatever the new state, so the slow motion cannot outlast the input
    // window. It has to come before the switch, which sets the window's own speed.
    if (gameFlowNode)
        gameFlowNode->ResetPlaySpeed();
    switch (newState)
    {
    case State::OpportunityStateTransition:
    case State::OpportunityStateSetup:
        m_inputWindowState = EInputWindowState::InputWindowStateEarly;
        break;
    case State::OpportunityStateTutorial:
        // The tutorial has no timed way on in HandleCommonTimerExpiry. It is left through
        // OnTutorialPopupDismissed.
        m_opportunityStateTimer = -1.0f;
        break;
    case State::OpportunityStateInputWindow:
        m_inputWindowState = EInputWindowState::InputWindowStateJustRight;
        if (gameFlowNode)
            gameFlowNode->SetPlaySpeed(ComputeInputWindowPlaySpeed());
        break;
    default:
        break;
    }
}

void OpportunityHandlerBase::HandleOpportunitySuccess(EOpportunitySuccessQuality, bool) {}
// The argument is either TIMED_OUT_PARAM, -1, when the input window ran out, or an
// EDefensiveOutcome cast to int after a missed swipe. Nothing happens here, so the state does not
// move on by itself.
void OpportunityHandlerBase::HandleOpportunityFailure(int) {}

bool OpportunityHandlerBase::GetAllowRetry() const
{
    const IOpportunityMatchScene* gameFlowNode = GameFlowNode();
    if (!gameFlowNode || !OpportunitiesData().IsOpportunityRetryAllowed(m_currentOpportunityType))
        return false;
    const int cost = gameFlowNode->GetRetryCost();
    // Costs of 0, 1 and 2 allow a retry. A negative cost refuses it, as does 3 or more.
    return cost >= 0 && cost <= 2;
}

void OpportunityHandlerBase::ShowInstructionPopup()
{
    if (IOpportunityHUD* hud = HUD())
        hud->ShowInstructionAnim(OpportunitiesData().GetOpportunityInstructionPopupString(m_currentOpportunityType));
}

// Shows a number in the frame where the timer passes it: from 2.1 to 1.9 shows 2. The upper test
// is strict and the lower one is not, so a timer that stops exactly on 2.0 shows the 2 once and
// not again in the next frame.
void OpportunityHandlerBase::UpdateHUDCountdown(float previousTimer, float currentTimer)
{
    int number = 0;
    // Counts down and stops at the first match, so a long frame from 3.2 to 1.8 shows only the 3.
    for (int mark = 3; mark >= 1 && number == 0; --mark)
    {
        if (previousTimer > static_cast<float>(mark) && currentTimer <= static_cast<float>(mark))
            number = mark;
    }
    if (number == 0)
        return;
    if (IOpportunityHUD* hud = HUD())
        hud->ShowCountdownNumberAnim(number);
}

void OpportunityHandlerBase::OnTutorialPopupDismissed() { ChangeState(State::OpportunityStatePreInput); }

void OpportunityHandlerBase::ShowDefensiveFailurePopup(int) {}

// Picks the wait after a throw from two questions, who was attacking and whether the ball went in.
// m_opportunityResultedInGoal must therefore be settled before this is called.
float OpportunityHandlerBase::GetStandardPostThrowPeriodLength() const
{
    const bool offensive = OpportunitiesData().IsOpportunityOffensive(m_currentOpportunityType);
    if (m_opportunityResultedInGoal)
        return offensive ? m_deadBallPeriodGoal : m_deadBallPeriodOppositionGoal;
    return offensive ? m_deadBallPeriodNormalMin : OPPORTUNITY_DEFENSIVE_RESOLUTION_TIME;
}

float OpportunityHandlerBase::GetInputWindowDifficultyFactor(int difficulty)
{
    // Difficulty 1 and anything below it give 0, 3 gives 0.5 and 5 gives 1. There is no upper
    // clamp, so 9 gives 2.
    const float steps = static_cast<float>(std::max(difficulty, 1) - 1) * 0.25f;
    // The exponent bends the curve so that low difficulties count for less: the 0.5 of difficulty
    // 3 becomes about 0.41, while 0 and 1 stay as they are.
    return std::pow(steps, 1.3f);
}

float OpportunityHandlerBase::ComputeInputWindowPlaySpeed() const
{
    const OpportunitiesDataResource& table = OpportunitiesData();
    const float slowest = table.GetOpportunityInputWindowPlaySpeedMin(m_currentOpportunityType);
    const float fastest = table.GetOpportunityInputWindowPlaySpeedMax(m_currentOpportunityType);
    IOpportunityMatchScene* gameFlowNode = GameFlowNode();
    IOpportunityMatchFlow* matchFlow = gameFlowNode ? gameFlowNode->GetMatchManager() : nullptr;
    // Without a match manager the play counts as difficulty 1, whose factor is 0, so the spread
    // between the two table speeds has no effect.
    const int difficulty = matchFlow ? matchFlow->GetCurrentOpportunityDifficulty() : 1;
    float bonus = 0.0f;
    // Card boosts count only when defending. They are summed over the cards, a null card adding
    // nothing, and a quarter of the sum is used: boosts of 0.1 and 0.3 add 0.1.
    if (!table.IsOpportunityOffensive(m_currentOpportunityType))
    {
        if (IOpportunityCardGame* cardGame = gameFlowNode ? gameFlowNode->GetCardGameManager() : nullptr)
        {
            float boosts = 0.0f;
            for (const CardInstance* card : cardGame->GetCardInstances(true))
                boosts += card ? card->GetDefensivePowerPlaySpeedBoost() : 0.0f;
            bonus = 0.25f * boosts;
        }
    }
    const float speed = slowest + (fastest - slowest) * GetInputWindowDifficultyFactor(difficulty) + bonus;
    // The smaller of the two, so the window is never faster than the table's slowest speed.
    return std::min(speed, slowest) * m_playSpeedMultiplier;
}

// The message depends on m_inputWindowState, so that must already say "too late" when a timeout is
// reported. Other failures take the text the table holds for this play.
void OpportunityHandlerBase::ShowStandardFailureFeedback()
{
    IOpportunityHUD* hud = HUD();
    if (!hud)
        return;
    const std::string key = m_inputWindowState == EInputWindowState::InputWindowStateTooLate
        ? std::string(FAILURE_TOO_LATE_KEY)
        : OpportunitiesData().GetOpportunityFailurePopupString(m_currentOpportunityType);
    hud->ShowFailureAnim(key, GetAllowRetry(), {}, {});
}

// Judges a swipe by how close its line on the screen passes to the ball, then turns its world
// direction into a throw. The two swipe points must be in viewport coordinates like the projected
// ball, whereas swipe and facing are world directions. It changes no state of the handler.
DefensiveSwipeResult OpportunityHandlerBase::EvaluateDefensiveSwipe(const DefensiveSwipeRule& rule, float limit, const engine::Camera& camera,
                                                                    const engine::Vector3& ballPosition, const engine::Vector2& swipeStart,
                                                                    const engine::Vector2& swipeEnd, const engine::Vector3& swipe,
                                                                    const engine::Vector3& facing)
{
    DefensiveSwipeResult result;
    const engine::Vector3 viewport = camera.WorldToViewportPoint(ballPosition);
    // Depth is dropped so that the distance is measured on the screen alone.
    const engine::Vector3 ballPoint{viewport.x, viewport.y, 0.0f};
    float t = 0.0f;
    engine::Vector3 closest;
    MathUtils::ClosestPointPointSegment(ballPoint, {swipeStart.x, swipeStart.y, 0.0f}, {swipeEnd.x, swipeEnd.y, 0.0f}, true, t, closest);
    result.m_distance = engine::Vector3::Distance(ballPoint, closest);
    // Written as a negated "less than" so that a distance equal to the limit misses, and so does
    // NaN.
    if (!(result.m_distance < limit))
        return result;
    result.m_hit = true;

    engine::Vector3 ground = swipe;
    // Kept in a variable because both components below need the value from before the change.
    const float k = engine::Vector3::Dot(ground, facing);
    const bool reflect = (rule.m_reflection == Reflection::WhenAlongFacing && k > 0.0f)
        || (rule.m_reflection == Reflection::WhenAgainstFacing && k < 0.0f);
    if (reflect)
    {
        // Mirrors the swipe at the plane across facing, which is exact when facing is a level unit
        // vector. A swipe of (0.2, 0, 1) with facing (0, 0, 1) has k = 1 and becomes (0.2, 0, -1).
        ground.x -= 2.0f * facing.x * k;
        ground.z -= 2.0f * facing.z * k;
    }
    // The swipe gives only the direction. The speed comes from the rule, however long the swipe
    // was.
    engine::Vector3 velocity = engine::Vector3{ground.x, DEFENSIVE_THROW_LIFT, ground.z}.Normalized() * rule.m_speed;
    if (rule.m_reflection == Reflection::TowardOwnEnd)
        velocity.z = -std::fabs(velocity.z);
    // The peak is the ball's height plus v.y² / 19.6, so an upward speed of 4.2 adds 0.9 m. Only
    // the vertical part is cut, which leaves the ground speed as it was: 0.4 m below the cap, v.y
    // becomes the root of 19.6 * 0.4, which is 2.8.
    if (rule.m_heightCap && ballPosition.y + velocity.y * velocity.y / TWICE_GRAVITY > DEFENSIVE_BALL_HEIGHT_CAP)
    {
        // A ball already above the cap is not lifted any further (the root of a negative height is no speed).
        velocity.y = std::sqrt(std::max(0.0f, TWICE_GRAVITY * (DEFENSIVE_BALL_HEIGHT_CAP - ballPosition.y)));
    }
    result.m_velocity = velocity;
    // Quality follows the distance as a share of the limit. With a limit of 0.2, a distance of
    // 0.04 is great, 0.08 is ok and 0.15 is poor.
    if (result.m_distance < 0.25f * limit)
        result.m_quality = Quality::SuccessGreat;
    else if (result.m_distance < 0.5f * limit)
        result.m_quality = Quality::SuccessOk;
    else
        result.m_quality = Quality::SuccessPoor;
    return result;
}

// Carries out the verdict of EvaluateDefensiveSwipe: a miss reports a failure and leaves the ball
// alone, a hit throws it and reports the quality as a success.
void OpportunityHandlerBase::ResolveDefensiveSwipe(const DefensiveSwipeRule& rule, const engine::Camera& camera, IOpportunityBall& ball,
                                                   const engine::Vector2& swipeStart, const engine::Vector2& swipeEnd,
                                                   const engine::Vector3& swipe, const engine::Vector3& facing)
{
    const float limit = rule.m_useMaxSwipeDistance ? m_maxDefensiveSwipeDistance : rule.m_fixedLimit;
    // Read once before the throw, so the judgement and the sound use the same place.
    const engine::Vector3 ballPosition = ball.GetPosition();
    const DefensiveSwipeResult result = EvaluateDefensiveSwipe(rule, limit, camera, ballPosition, swipeStart, swipeEnd, swipe, facing);
    const auto playSound = [&] {
        AudioManager* audio = FindSingleton<AudioManager>();
        if (!audio)
            return;
        if (rule.m_soundAtBall)
            audio->PlaySoundEventWithVolume(rule.m_sound, ballPosition);
        else
            audio->PlaySoundEvent(rule.m_sound);
    };
    if (!result.m_hit)
    {
        if (rule.m_soundOnMiss)
            playSound();
        HandleOpportunityFailure(static_cast<int>(OpportunityDefines::EDefensiveOutcome::DefensiveOutcomeMissed));
        return;
    }
    // Called on a hit only, and before the throw, so a handler can prepare while the ball has not
    // yet been given its new velocity.
    BeforeDefensiveThrow();
    ball.Throw(result.m_velocity, false, false);
    playSound();
    HandleOpportunitySuccess(result.m_quality, false);
}

// Does nothing without a scene or an input manager.
void OpportunityHandlerBase::SetInputEnabled(bool enabled) const
{
    IOpportunityMatchScene* scene = GameFlowNode();
    if (IOpportunityInput* input = scene ? scene->GetInputManager() : nullptr)
        input->SetEnabled(enabled);
}

// Reads m_opportunityOutcomeSuccess, which has to be set before the resolved state is entered.
void OpportunityHandlerBase::StartResolvedTimer(float postSuccessDelay, float postFailDelay)
{
    m_opportunityStateTimer = m_opportunityOutcomeSuccess ? postSuccessDelay : postFailDelay;
}

void OpportunityHandlerBase::EnterResolvedState(float postSuccessDelay, float postFailDelay)
{
    StartResolvedTimer(postSuccessDelay, postFailDelay);
    SetInputEnabled(false);
}

void OpportunityHandlerBase::EndOpportunity()
{
    // Set before the event is raised, so a timer that a listener starts in response is not
    // overwritten.
    m_opportunityStateTimer = -1.0f;
    InvokeOpportunityEnded(m_currentOpportunityType);
}

void OpportunityHandlerBase::EnterFinishedState()
{
    EndOpportunity();
    // Comes after the event, so input ends up off even if a listener turned it on.
    SetInputEnabled(false);
}

// Returns true when the state was handled here. False, for the tutorial and finished states among
// others, leaves the expiry to the caller.
bool OpportunityHandlerBase::HandleCommonTimerExpiry()
{
    switch (m_opportunityState) {
    case State::OpportunityStateTransition: ChangeState(State::OpportunityStateSetup); return true;
    case State::OpportunityStateSetup: ChangeState(State::OpportunityStatePreInput); return true;
    case State::OpportunityStatePreInput: ChangeState(State::OpportunityStateInputWindow); return true;
    case State::OpportunityStateInputWindow:
        // Must be set before the failure is reported, because ShowStandardFailureFeedback chooses
        // its message by it. The state itself is not changed here; that is left to the failure
        // handler.
        m_inputWindowState = EInputWindowState::InputWindowStateTooLate;
        InvokeOpportunityTimeExpired();
        HandleOpportunityFailure(TIMED_OUT_PARAM);
        return true;
    case State::OpportunityStateResolved: ChangeState(State::OpportunityStateFinished); return true;
    default: return false;
    }
}

void OpportunityHandlerBase::RaiseNotImplemented()
{
    throw Tarnby::Core::Collections::NotImplementedException(std::string(NOT_IMPLEMENTED));
}

void OpportunityHandlerBase::RaiseNotYetImplemented()
{
    throw Tarnby::Core::Collections::NotImplementedException(std::string(NOT_YET_IMPLEMENTED));
}

// Gives callers a reference they need not test. Play data has no sensible default, so a missing
// table stops with an exception here, unlike a missing scene or HUD, which callers skip.
const OpportunitiesDataResource& OpportunityHandlerBase::OpportunitiesData() const
{
    if (!m_opportunitiesDataResource)
        throw std::logic_error("The play handler has no play table: the data controller was not found when it was activated");
    return *m_opportunitiesDataResource;
}

// Null when there is no match scene, so callers must test the result before using it.
IOpportunityHUD* OpportunityHandlerBase::HUD() const
{
    IOpportunityMatchScene* gameFlowNode = GameFlowNode();
    return gameFlowNode ? gameFlowNode->GetHUD() : nullptr;
}
