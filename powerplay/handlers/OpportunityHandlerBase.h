#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "powerplay/handlers/OpportunityLinks.h"
#include "gamedata/plays/OpportunityDefines.h"

class OpportunitiesDataResource;
class OpportunityLayout;

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

/// How a defensive swipe turns the ball: the handler's row of the shared defensive swipe test.
struct DefensiveSwipeRule
{
    enum class EReflection
    {
        /// Mirror the swipe about the player's facing when it points the way the player faces (k > 0).
        WhenAlongFacing,
        /// Mirror it when it points against the facing (k < 0).
        WhenAgainstFacing,
        /// Never mirror; the ball always goes toward -z instead.
        TowardOwnEnd,
    };

    /// The limit is the handler's m_maxDefensiveSwipeDistance unless a fixed one is given.
    bool m_useMaxSwipeDistance = true;
    float m_fixedLimit = 0.0f;
    EReflection m_reflection = EReflection::WhenAgainstFacing;
    float m_speed = 0.0f;
    bool m_heightCap = false;
    std::string_view m_sound;
    /// The sound is placed at the ball (volume by distance).
    bool m_soundAtBall = true;
    bool m_soundOnMiss = false;
};

/// What a defensive swipe came to.
struct DefensiveSwipeResult
{
    bool m_hit = false;
    /// Normalised screen distance between the swipe and the ball.
    float m_distance = 0.0f;
    engine::Vector3 m_velocity;
    OpportunityDefines::EOpportunitySuccessQuality m_quality = OpportunityDefines::EOpportunitySuccessQuality::SuccessNotSet;
};

/// The base of the play handlers: the state skeleton of one play, its slow motion, input-window
/// grading, the nine play events with their raisers and the shared small operations.
///
/// A handler is a plain object that the match scene controller keeps for the whole match: the
/// previous handler's Deactivate, then the new one's Activate, then UpdateHandler once per frame
/// of the power play while the game is not paused. The controller and the play table are looked
/// up again at every activation (the controller through the registry by IOpportunityMatchScene,
/// the table from the data controller). Main thread only.
class OpportunityHandlerBase
{
public:
    using EBaseType = OpportunityDefines::EBaseType;
    using EOpportunitySuccessQuality = OpportunityDefines::EOpportunitySuccessQuality;

    enum class EOpportunityState : int
    {
        OpportunityStateNotSet = -1,
        OpportunityStateTransition = 0,
        OpportunityStateSetup = 1,
        OpportunityStateTutorial = 2,
        OpportunityStatePreInput = 3,
        OpportunityStateInputWindow = 4,
        OpportunityStatePostInput = 5,
        OpportunityStateResolved = 6,
        OpportunityStateCutscene = 7,
        OpportunityStateFinished = 8,
        NumOpportunityStates = 9,
    };

    enum class EInputWindowState : int
    {
        InputWindowStateNotSet = -1,
        InputWindowStateEarly = 0,
        InputWindowStateJustRight = 1,
        InputWindowStateTooLate = 2,
        NumInputWindowStates = 3,
    };

    static constexpr float OPPORTUNITY_SETUP_TIME = 1.0f;
    static constexpr float OPPORTUNITY_RESOLUTION_TIME = 5.0f;
    static constexpr float OPPORTUNITY_HIT_HOOP_RESOLUTION_TIME = 1.5f;
    static constexpr float OPPORTUNITY_PASS_TO_DUNK_RESOLUTION_TIME = 0.2f;
    static constexpr float OPPORTUNITY_DEFENSIVE_RESOLUTION_TIME = 2.0f;
    static constexpr float DEFAULT_MAX_DEFENSIVE_SWIPE_DISTANCE = 0.25f;
    static constexpr float TIP_OFF_SWIPE_SUCCESS_DISTANCE = 0.18f;
    /// The highest a defensive deflection may lift the ball, metres.
    static constexpr float DEFENSIVE_BALL_HEIGHT_CAP = 2.121f;

    static constexpr std::string_view NOT_IMPLEMENTED = "Not implemented!!!";
    static constexpr std::string_view NOT_YET_IMPLEMENTED = "Not yet implemented!!!";
    static constexpr std::string_view FAILURE_TOO_LATE_KEY = "[ID_HUD_OPPORTUNITY_FAILURE_TOO_LATE_00]";

    /// The defensive handlers' rows of the shared swipe test.
    static const DefensiveSwipeRule BLOCK_SHOT_SWIPE;
    static const DefensiveSwipeRule INTERCEPT_SWIPE;
    static const DefensiveSwipeRule STEAL_SWIPE;
    static const DefensiveSwipeRule TIP_OFF_SWIPE;

    // The play events; listeners add themselves when they start listening and remove themselves
    // when they stop.
    static inline engine::Event<const std::string&> OpportunityStarted;              // currentOpportunityType
    static inline engine::Event<const std::string&> OpportunityInputWindowStarted;   // currentOpportunityType
    static inline engine::Event<const std::string&> OpportunityEnded;                // currentOpportunityType
    static inline engine::Event<const std::string&, EOpportunitySuccessQuality, bool> OpportunitySuccess;  // opportunityType, successQuality, goalScored
    static inline engine::Event<const std::string&, int> OpportunityFailure;         // opportunityType, opportunityParam
    static inline engine::Event<> OpportunityTimeExpired;
    static inline engine::Event<engine::SceneObject*> AthleteCaughtBall;              // athlete
    static inline engine::Event<bool, int, bool, bool, int> GoalScored;               // isPlayer, pointsScored, pinballGoal, powerPlayGoal, scorerCardInstanceId
    static inline engine::Event<> DunkSuccess;

    static void InvokeOpportunityStarted(const std::string& currentOpportunityType) { OpportunityStarted.Raise(currentOpportunityType); }
    static void InvokeOpportunityInputWindowStarted(const std::string& currentOpportunityType)
    {
        OpportunityInputWindowStarted.Raise(currentOpportunityType);
    }
    static void InvokeOpportunityEnded(const std::string& currentOpportunityType) { OpportunityEnded.Raise(currentOpportunityType); }
    static void InvokeOpportunitySuccess(const std::string& opportunityType, EOpportunitySuccessQuality successQuality, bool goalScored)
    {
        OpportunitySuccess.Raise(opportunityType, successQuality, goalScored);
    }
    static void InvokeOpportunityFailure(const std::string& opportunityType, int opportunityParam)
    {
        OpportunityFailure.Raise(opportunityType, opportunityParam);
    }
    static void InvokeOpportunityTimeExpired() { OpportunityTimeExpired.Raise(); }
    static void InvokeAthleteCaughtBall(engine::SceneObject* athlete) { AthleteCaughtBall.Raise(athlete); }
    static void InvokeGoalScored(bool isPlayer, int pointsScored, bool pinballGoal, bool powerPlayGoal, int scorerCardInstanceId)
    {
        GoalScored.Raise(isPlayer, pointsScored, pinballGoal, powerPlayGoal, scorerCardInstanceId);
    }
    static void InvokeDunkSuccess() { DunkSuccess.Raise(); }

    OpportunityHandlerBase();
    virtual ~OpportunityHandlerBase();
    OpportunityHandlerBase(const OpportunityHandlerBase&) = delete;
    OpportunityHandlerBase& operator=(const OpportunityHandlerBase&) = delete;

    /// Resets the shared fields for a new play; the state, its timer and the last outcome stay.
    /// Every handler calls it first, then sets its own fields and its first state.
    virtual void Activate(const std::string& currentOpportunityType, bool blendIn);
    virtual void Deactivate();
    /// Runs the state timer on the frame's scaled time; its expiry calls HandleStateTimerExpiry
    /// in the same frame.
    virtual void UpdateHandler();
    virtual void GenerateMinimalLayout(const std::string& opportunityType, int difficulty, OpportunityLayout& newLayout);
    virtual void GenerateRandomLayout(const std::string& opportunityType, int difficulty, OpportunityLayout& newLayout);
    /// The shared state change; every handler calls it first from its own.
    virtual void ChangeState(EOpportunityState newState);
    virtual void HandleStateTimerExpiry() = 0;
    virtual void HandleOpportunitySuccess(EOpportunitySuccessQuality quality, bool wentInGoal);
    virtual void HandleOpportunityFailure(int opportunityParam);

    bool GetOpportunitySuccessful() const { return m_opportunityOutcomeSuccess; }
    /// The play allows a retry and the retry cost is 0, 1 or 2.
    bool GetAllowRetry() const;
    void ShowInstructionPopup();
    /// Shows 3, 2 or 1 on the HUD when the input-window timer crossed that many seconds downward
    /// between the two values; at most one number.
    void UpdateHUDCountdown(float previousTimer, float currentTimer);
    void OnTutorialPopupDismissed();
    void ShowDefensiveFailurePopup(int opportunity_param);
    /// Both hold until the next activation.
    void SetMaxDefensiveSwipeDistance(float distance) { m_maxDefensiveSwipeDistance = distance; }
    void SetPlaySpeedMultiplier(float multiplier) { m_playSpeedMultiplier = multiplier; }
    void AddCashAwardedOnSuccess(int cash) { m_cashAwardedOnSuccess += cash; }

    float GetStandardTransitionPeriodLength() const { return m_transitionPeriodMin; }
    float GetStandardIntroPeriodLength() const { return OPPORTUNITY_SETUP_TIME; }
    float GetStandardResolutionPeriodLength() const { return OPPORTUNITY_RESOLUTION_TIME; }
    float GetBallHitHoopResolutionPeriodLength() const { return OPPORTUNITY_HIT_HOOP_RESOLUTION_TIME; }
    float GetPostPassToDunkPeriodLength() const { return OPPORTUNITY_PASS_TO_DUNK_RESOLUTION_TIME; }
    /// After the ball is dead: the goal periods when the play ended in a goal, else the normal
    /// minimum for an offensive play and the defensive resolution time for a defensive one.
    float GetStandardPostThrowPeriodLength() const;

    EOpportunityState GetOpportunityState() const { return m_opportunityState; }
    EOpportunityState GetPrevState() const { return m_prevState; }
    float GetOpportunityStateTimer() const { return m_opportunityStateTimer; }
    EInputWindowState GetInputWindowState() const { return m_inputWindowState; }
    const std::string& GetCurrentOpportunityType() const { return m_currentOpportunityType; }
    int GetCashAwardedOnSuccess() const { return m_cashAwardedOnSuccess; }

    /// c = ((max(d, 1) - 1) / 4)^1.3: 0 for difficulties 0 and 1, 1 at 5.
    static float GetInputWindowDifficultyFactor(int difficulty);

    /// The shared defensive swipe test, without effects: the ball's point on screen through the
    /// camera, the swipe segment's closest point to it (swipe ends in normalised screen units),
    /// a hit when that distance is below `limit`, and then the deflection of the unit ground
    /// vector `swipe` about the player's unit `facing`, its speed and height cap, and the grade.
    static DefensiveSwipeResult EvaluateDefensiveSwipe(const DefensiveSwipeRule& rule, float limit, const engine::Camera& camera,
                                                       const engine::Vector3& ballPosition, const engine::Vector2& swipeStart,
                                                       const engine::Vector2& swipeEnd, const engine::Vector3& swipe,
                                                       const engine::Vector3& facing);

protected:
    [[noreturn]] static void RaiseNotImplemented();
    [[noreturn]] static void RaiseNotYetImplemented();

    /// The play table of the running play; throws std::logic_error before an activation found one.
    const OpportunitiesDataResource& OpportunitiesData() const;
    /// None while the match scene controller is absent.
    IOpportunityMatchScene* GameFlowNode() const { return m_gameFlowNode.Get(); }
    IOpportunityHUD* HUD() const;

    /// The slow motion of the input window, from the play table, the play difficulty and the
    /// player's defensive boosts.
    float ComputeInputWindowPlaySpeed() const;
    /// The failure banner: the too-late text once the window has run out, else one of the play's
    /// failure popups, offering the retry when allowed.
    void ShowStandardFailureFeedback();
    /// The shared defensive swipe test with its effects: a miss fails the play with
    /// DefensiveOutcomeMissed; a hit runs BeforeDefensiveThrow, throws the ball as a non-shot,
    /// plays the row's sound and succeeds with the grade (no goal).
    void ResolveDefensiveSwipe(const DefensiveSwipeRule& rule, const engine::Camera& camera, IOpportunityBall& ball,
                               const engine::Vector2& swipeStart, const engine::Vector2& swipeEnd, const engine::Vector3& swipe,
                               const engine::Vector3& facing);
    /// What a handler does to the ball's holder before a deflection; nothing by default.
    virtual void BeforeDefensiveThrow() {}

    // The state steps most handlers share.
    void SetInputEnabled(bool enabled) const;
    /// The resolved state's wait: the delay by the outcome.
    void StartResolvedTimer(float postSuccessDelay, float postFailDelay);
    /// The resolved state: the delay by the outcome, input off.
    void EnterResolvedState(float postSuccessDelay, float postFailDelay);
    /// The end of the play: timer stopped, OpportunityEnded.
    void EndOpportunity();
    /// The finished state: timer stopped, OpportunityEnded, input off.
    void EnterFinishedState();
    /// The expiry of the transition, set-up, pre-input, input-window (too late, -1) and resolved
    /// states; false for any other state.
    bool HandleCommonTimerExpiry();

    engine::Ref<IOpportunityMatchScene> m_gameFlowNode;
    std::string m_currentOpportunityType;
    EOpportunityState m_prevState = EOpportunityState::OpportunityStateNotSet;
    EOpportunityState m_opportunityState = EOpportunityState::OpportunityStateSetup;
    /// Seconds of play time left in the state; -1 when the state waits for an event.
    float m_opportunityStateTimer = -1.0f;
    bool m_opportunityResolved = false;
    bool m_opportunityOutcomeSuccess = false;
    bool m_opportunityResultedInGoal = false;
    float m_playSpeedMultiplier = 1.0f;
    EInputWindowState m_inputWindowState = EInputWindowState::InputWindowStateEarly;
    float m_deadBallPeriodNormalMin = 0.0f;
    float m_deadBallPeriodGoal = 1.0f;
    float m_deadBallPeriodOppositionGoal = 1.0f;
    float m_transitionPeriodMin = 1.5f;
    float m_maxDefensiveSwipeDistance = DEFAULT_MAX_DEFENSIVE_SWIPE_DISTANCE;
    /// Shared with the data controller, which keeps the same table object across loads.
    std::shared_ptr<const OpportunitiesDataResource> m_opportunitiesDataResource;
    int m_cashAwardedOnSuccess = 0;
};
