#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/Event.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "gamedata/plays/OpportunityDefines.h"

namespace engine {
class Behaviour;
class SceneObject;
}  // namespace engine

// What the court, the ball and the hoops ask of the match scene controller, the cameras, the
// athletes and the hands, which land in other folders. Each is implemented by its owner's
// component and found through the singleton registry (or on the court's own objects); while none
// is live, the call is skipped.

/// The match scene controller: its pause state, the current play and the two events the court
/// listens to. Listeners are identified by their owner so that they can be removed again.
class ICourtMatchController
{
public:
    virtual ~ICourtMatchController() = default;
    virtual bool IsGamePaused() const = 0;
    /// The play id of the current power play ("buzzer_shot", ...); empty outside one.
    virtual std::string GetCurrentOpportunityType() const = 0;
    /// The play table's offensive flag of the current play.
    virtual bool IsCurrentOpportunityOffensive() const = 0;
    /// Called once at the end of a frame in which the pause state changed.
    virtual void AddPauseStateChangedListener(std::function<void()> listener, const void* owner) = 0;
    virtual void RemovePauseStateChangedListener(const void* owner) = 0;
    /// Called when a play's layout has been placed, with the play id, layout name, mirroring
    /// and difficulty.
    virtual void AddOpportunitySetupListener(std::function<void(const std::string&, const std::string&, bool, int)> listener,
                                             const void* owner) = 0;
    virtual void RemoveOpportunitySetupListener(const void* owner) = 0;
};

/// An athlete on the court as the ball meets it (the athlete component base).
class ICourtAthlete
{
public:
    virtual ~ICourtAthlete() = default;
    /// Whether the segment from `testStart` to `testEnd` struck the athlete; `passedAthlete`
    /// says whether it crossed the athlete's plane at all.
    virtual bool HitTest(const engine::Vector3& testStart, const engine::Vector3& testEnd, engine::Vector3& intersectPoint,
                         engine::Vector3& intersectNormal, bool& passedAthlete) = 0;
    /// True when the athlete caught the ball.
    virtual bool HandleBallImpact(const engine::Vector3& intersectPoint, bool passThroughBlocker) = 0;
};

/// The athlete factory: the owner of a match's athletes.
class ICourtAthleteFactory
{
public:
    virtual ~ICourtAthleteFactory() = default;
    virtual void Initialise() = 0;
    virtual void CreateTeamAthletes() = 0;
    /// The athletes on the court now, in the factory's order; valid for the current frame.
    virtual std::vector<engine::SceneObject*> GetActiveAthletes(bool bothTeams, bool playersTeam, bool includePlayerAthlete) = 0;
    /// Null for an object without an athlete component.
    virtual ICourtAthlete* GetAthleteBase(engine::SceneObject* athlete) = 0;
    /// The athlete the player controls in this play; none between plays.
    virtual engine::SceneObject* GetPlayerAthlete() const = 0;
    // The defensive handlers' lookup.
    /// The first athlete on the court with an attacker, shooter, passer or tip-off behaviour, or none.
    virtual engine::SceneObject* GetOppositionAttacker() const { return nullptr; }

    // What the cut-scene plays (the dunks and the tip-off) ask of the factory, which answers both.
    /// The athlete of that card id and side switched on at the position playing the animation,
    /// holding the ball when asked; none when the id names nobody.
    virtual engine::SceneObject* AddCutsceneAthlete(int /*athleteId*/, bool /*friendly*/, const engine::Vector3& /*position*/,
                                                    const std::string& /*animName*/, bool /*attachBall*/)
    {
        return nullptr;
    }
    /// One side's line-up models in line-up order, on the court or not; valid for the current frame.
    virtual std::vector<engine::SceneObject*> GetTeamAthletes(bool /*playersTeam*/) const { return {}; }
    /// The first athlete on the court holding the ball; none when nobody does.
    virtual engine::SceneObject* GetBallHolder() const { return nullptr; }
};

/// The court's camera manager.
class ICourtCameraManager
{
public:
    virtual ~ICourtCameraManager() = default;
    virtual void Initialise() = 0;
    virtual void UpdateManager() = 0;
    /// Where the camera in use stands; effects turn to face it.
    virtual engine::Vector3 GetCameraPosition() const = 0;
};

/// The first-person hands.
class ICourtPlayerHands
{
public:
    virtual ~ICourtPlayerHands() = default;
    virtual void Initialise() = 0;
    /// Removes the hands' listeners.
    virtual void Destroy() = 0;
};

/// The ball's effects component.
class ICourtBallEffects
{
public:
    enum class ETrailType
    {
        Player = 0,
        Opposition = 1,
        Scrolling = 2,
        Flaming = 3,
    };

    virtual ~ICourtBallEffects() = default;
    virtual void RemoveTrail() = 0;

    // What the offensive handlers switch.
    virtual void StopAllEffects() = 0;
    /// The guide lines appear at once and fade out.
    virtual void StartFadeLInes() = 0;
    virtual void AddTrail(ETrailType trailType, bool forceWhite) = 0;
    /// Switches the guide lines after a short delay.
    virtual void BallLines(bool lines) = 0;
    virtual void BallOutLIne(bool line) = 0;
};

/// The match scene controller's court geometry, as the cameras and the offensive handlers read it.
class ICourtGeometry
{
public:
    virtual ~ICourtGeometry() = default;
    /// From the ball to the centre of the attacked rim.
    virtual engine::Vector3 GetSwishTargetVector() const = 0;
    /// From the ball to the bank-shot aim point behind the attacked backboard.
    virtual engine::Vector3 GetBankShotTargetVector() const = 0;
    /// The rotation about the vertical axis that turns the reference frame to the player athlete's facing.
    virtual engine::Matrix4x4 GetThrowDirectionRotationMatrix() const = 0;
    virtual OpportunityDefines::ECourtZone GetCourtZone(const engine::Vector3& position) const = 0;
    /// 2 or 3 points by where the ball was thrown from.
    virtual int GetGoalValue(const engine::Vector3& shotPos, bool isPlayer) const = 0;
};

/// The first-person hands' lighting component: it tints the hands for the player athlete.
class ICourtHandsLighting
{
public:
    virtual ~ICourtHandsLighting() = default;
    /// Called at every passing or shooting play's set-up.
    virtual void SetUp() = 0;
};

/// The athletes' animation events: the athlete animation component raises its class-level
/// AnimationEventFired here (the component and the event's type number).
struct CourtAthleteEvents
{
    static inline engine::Event<engine::Behaviour*, int> AnimationEventFired;
};
