#pragma once

#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/math/Vector3.h"

class CardInstance;

namespace engine {
class SceneObject;
}

// What the play handlers ask of the match scene and of the power play's input and ball, whose
// owners land in later or neighbouring work. The match scene controller implements
// IOpportunityMatchScene and is found through the singleton registry by that interface; its
// members come through it. Each pointer handed out is valid for the current frame; none while
// the member is absent, and the step that needs it is then skipped.

/// The match HUD's play feedback.
class IOpportunityHUD
{
public:
    virtual ~IOpportunityHUD() = default;
    virtual void ShowInstructionAnim(const std::string& text) = 0;
    virtual void ShowSuccessAnim(const std::string& text) = 0;
    /// The failure banner; `enableRetry` offers the paid retry. Empty replacements mean none.
    virtual void ShowFailureAnim(const std::string& key, bool enableRetry, const std::string& replace, const std::string& replaceText) = 0;
    virtual void ShowInputLetterbox(bool show) = 0;
    virtual void ShowCountdownNumberAnim(int number) = 0;
    /// A point popup ("popup_pass", "popup_2pts", ...) at a place of the court.
    virtual void ShowFeedbackAnim(const std::string& anim, const engine::Vector3& objectInWorld, int nodeScoreValue) = 0;
};

/// Swipe input: the handlers switch it on only for their input window.
class IOpportunityInput
{
public:
    virtual ~IOpportunityInput() = default;
    virtual void SetEnabled(bool enabled) = 0;

    // The dunk's take-off: a finger still down when it ends counts as a swipe.
    /// A swipe finger is down; the swipe input's GetTouchActive answers it.
    virtual bool GetTouchActive() const { return false; }
};

/// The match flow manager.
class IOpportunityMatchFlow
{
public:
    virtual ~IOpportunityMatchFlow() = default;
    /// 1 upward (5 the hardest); 0 in some tutorial plays.
    virtual int GetCurrentOpportunityDifficulty() const = 0;

    // The power play's counts, for the pass and shot handler; 0 until the match flow counts them.
    /// Plays decided in the current power play.
    virtual int GetTotalOpportunitiesPlayed() const { return 0; }
    /// Passes its play selector has counted in the current power play.
    virtual int GetPassOpportunitiesPlayed() const { return 0; }

    // The cut-scene plays' athlete: the match flow manager's GetNextBallHolderId answers it.
    /// The card instance id of the athlete who has the ball in the next play; -1 for none.
    virtual int GetNextBallHolderId() const { return -1; }
};

/// The card-game manager.
class IOpportunityCardGame
{
public:
    virtual ~IOpportunityCardGame() = default;
    /// One side's card instances in the match; valid for the current frame.
    virtual std::vector<const CardInstance*> GetCardInstances(bool player) const = 0;
};

/// The match scene controller: the play speed the engine's time scale follows every frame, the
/// retry cost, and its members.
class IOpportunityMatchScene
{
public:
    virtual ~IOpportunityMatchScene() = default;
    virtual float GetPlaySpeed() const = 0;
    virtual void SetPlaySpeed(float speed) = 0;
    /// Back to the normal speed (a speed of exactly 0 stays).
    virtual void ResetPlaySpeed() = 0;
    /// The premium cost of the next retry; -1 when no retry is left.
    virtual int GetRetryCost() const = 0;

    virtual IOpportunityHUD* GetHUD() = 0;
    virtual IOpportunityInput* GetInputManager() = 0;
    virtual IOpportunityMatchFlow* GetMatchManager() = 0;
    virtual IOpportunityCardGame* GetCardGameManager() = 0;

    // The dunk's layout case: the controller's GetCurrentOpportunityLayoutFilename answers it.
    /// The name of the running play's layout; empty outside a play.
    virtual std::string GetCurrentOpportunityLayoutFilename() const { return {}; }
};

/// The power play's ball.
class IOpportunityBall
{
public:
    virtual ~IOpportunityBall() = default;
    virtual engine::Vector3 GetPosition() const = 0;
    /// Sets off the ball from where it is; raises its thrown event unless `suppressEvents`.
    virtual void Throw(const engine::Vector3& velocity, bool isShot, bool suppressEvents) = 0;
};

// The guided first match's hold on the plays: the new-user flow's match-scene controller implements
// the overrides (found through the singleton registry) and raises the event; without one the plays
// run as their tables say.
class IOpportunityTutorial
{
public:
    virtual ~IOpportunityTutorial() = default;
    /// Sets -1 (no time limit) during the guided intercept step; leaves the value alone otherwise.
    virtual void GetInterceptInputWindowLengthOverride(float& /*inputWindowLength*/) const {}
    /// Sets the dunk's animation variant during the first match's dunk step; leaves it otherwise.
    virtual void GetDunkAnimIndexOverride(int& /*animIndex*/) const {}
};

struct OpportunityTutorialEvents
{
    /// The guided intercept step gives the input back: the intercept starts its window's timer.
    static inline engine::Event<> InterceptInputReEnabled;
};
