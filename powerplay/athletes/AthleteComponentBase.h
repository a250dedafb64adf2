/*
 * Declares the state, tuning constants and overridable hooks that a concrete athlete kind builds
 * on; the kind must supply ChangeState itself. Initialise stores the run's parameters,
 * RecalculateMovement measures the run, StartStandardMovementToTarget sets its clock, and
 * UpdatePreThrowMovement then moves the athlete along it frame by frame. After the throw,
 * UpdatePostThrowMovement takes over while HitTest checks the ball's steps against the athlete.
 * The simple setters store a value without remeasuring the run, so the order of these calls
 * matters.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "gamedata/athletes/AthleteDataResource.h"
#include "powerplay/athletes/AthleteAnimationComponent.h"
#include "powerplay/athletes/AthleteComponent.h"
#include "powerplay/court/CourtLinks.h"

namespace engine {
class SceneObject;
}

/// What every per-play athlete behaviour shares: its state, its run before and after the throw,
/// turning, the ball test and the default reactions to the play's events. The kinds derive from
/// it; the factory adds one when it places an athlete and destroys it when it takes it off.
/// Court frame: metres, degrees, yaw 0 facing +z. Main thread only.
class AthleteComponentBase : public AthleteComponent, public ICourtAthlete
{
public:
    using EAthletePreThrowMovement = AthleteDataResource::EAthletePreThrowMovement;

    // The real states run without gaps from 0 to 14: 0 to 2 belong before the throw, 3 to 14 after
    // it. A new state has to go before NumAthleteStates, which must then grow with it.
    enum class EAthleteState : int
    {
        // Lies outside 0 to 14, so it must not be used as an index. Initialise leaves an athlete
        // in this state.
        AthleteStateNotSet = -1,
        AthleteStatePrethrowStatic = 0,
        AthleteStatePrethrowMovingLooping = 1,
        AthleteStatePrethrowMovingOneway = 2,
        AthleteStatePostthrowReactionTime = 3,
        AthleteStatePostthrowReady = 4,
        AthleteStatePostthrowMoving = 5,
        AthleteStatePostthrowPrecatch = 6,
        AthleteStatePostthrowCaught = 7,
        AthleteStatePostthrowIdle = 8,
        AthleteStatePostthrowWatching = 9,
        AthleteStatePostthrowReaching = 10,
        AthleteStatePostthrowJumping = 11,
        AthleteStatePostthrowEmotingPositive = 12,
        AthleteStatePostthrowEmotingNegative = 13,
        AthleteStatePostthrowRunningBack = 14,
        NumAthleteStates = 15,
    };

    // Metres per second at scale 1. A 4 m run takes 2 s; a scale of 0.5 gives 1 m/s.
    static constexpr float PRETHROW_SPEED = 2.0f;
    /// A run too short to be worth moving lasts this long standing still.
    static constexpr float STANDING_RUN_SECONDS = 3.0f;
    // A marker, not a fraction: a start value of 999 asks for a random point along the run.
    static constexpr float RANDOM_START_T = 999.0f;
    // Metres. A run of 0.9 m falls below it and becomes a stand of STANDING_RUN_SECONDS.
    static constexpr float MIN_PRETHROW_DISTANCE = 1.0f;
    static constexpr float MIN_POSTTHROW_DISTANCE = 0.479f;
    // Bounds on the absolute x and z, with the court's centre as origin. A post-throw run aimed at
    // (9, 17) is held within 6.9 and 14.35.
    static constexpr float POSTTHROW_LIMIT_X = 6.9f;
    static constexpr float POSTTHROW_LIMIT_Z = 14.35f;
    // Widens the athlete's rectangle in the ball test: a 1.1 m width reaches 0.55 + 0.121 = 0.671
    // m to either side.
    static constexpr float BALL_RADIUS = 0.121f;
    // The tested plane stands this far from the athlete toward the thrower, so a throw from -z at
    // an athlete on the origin is tested at z = -0.5.
    static constexpr float PLANE_OFFSET = 0.5f;
    // One footstep in this many squeaks, on average.
    static constexpr int FOOTSTEP_SOUND_CHANCE = 10;

    /// Removes the listeners, then the component.
    void Destroy() override;
    virtual void Initialise(const std::string& athleteType, EAthletePreThrowMovement prethrowMovementType,
                            float prethrowMovementSpeedScale, const engine::Vector3& destination, float destinationRotation,
                            float prethrowMovementStartT, float collisionWidth, float collisionHeight);
    // `passedAthleteOut` tells whether the step crossed the athlete's plane; the result is true
    // only if the crossing also lies inside the rectangle. A ball going wide therefore returns
    // false with `passedAthleteOut` true, and the intersection point is still filled in.
    bool HitTest(const engine::Vector3& testStart, const engine::Vector3& testEnd, engine::Vector3& intersectPointOut,
                 engine::Vector3& intersectNormalOut, bool& passedAthleteOut) override;
    bool HandleBallImpact(const engine::Vector3& intersectPoint, bool passThroughBlocker) override;
    // The base requests states through this, and the same state can be requested on successive
    // frames, so an override must tolerate repeats.
    virtual void ChangeState(EAthleteState newState) = 0;
    // Starts the clock at the start fraction times the run's duration, then clears the fraction to
    // 0. With 0.25 of a 2 s run the first call gives 0.5 s and the next gives 0.
    virtual void StartStandardMovementToTarget();
    virtual void OnOneWayDestinationReached();
    virtual void OnBallThrown(engine::Vector3 ballThrowOrigin, bool isShot);
    virtual void OnPauseChange();
    virtual void OnOpportunitySetup(const std::string& opportunityType, const std::string& layoutName, bool layoutMirrored,
                                    int layoutDifficulty);
    virtual void OnAthleteCaughtBall(engine::SceneObject* athlete);
    virtual void OnBallPassedAthlete(engine::SceneObject* athlete, engine::Vector3 intersectPoint, float distance);
    virtual void OnAnimationEventFired(engine::Behaviour* anim, int eventType);

    // Replaces the target only; distance and timing keep their old values until the run is
    // recalculated.
    void SetDestination(const engine::Vector3& destination) { m_destination = destination; }
    engine::Vector3 GetDestination() const { return m_destination; }
    void SetDestinationRotation(float rotation) { m_destinationRotation = rotation; }
    float GetDestinationRotation() const { return m_destinationRotation; }
    engine::Vector3 GetInitialPos() const { return m_initialPos; }
    float GetInitialRotation() const { return m_initialRotation; }
    const std::string& GetAthleteType() const { return m_athleteType; }
    EAthletePreThrowMovement GetPreThrowMovementType() const { return m_prethrowMovementType; }
    float GetPreThrowMovementSpeedScalar() const { return m_prethrowMovementSpeedScale; }
    void SetPreThrowMovementSpeedScalar(float scale) { m_prethrowMovementSpeedScale = scale; }
    float GetPreThrowMovementStartT() const { return m_prethrowMovementStartT; }
    void SetPreThrowMovementStartT(float t) { m_prethrowMovementStartT = t; }
    EAthleteState GetAthleteState() const { return m_athleteState; }
    float GetMovementTime() const { return m_movementTime; }
    float GetDistanceToTravel() const { return m_distanceToTravel; }
    bool IsPaused() const { return m_isPaused; }

    // Eases between the two ends instead of moving linearly. A looping run turns back at each end;
    // a one-way run stays at its end and requests the static state on each further call.
    void UpdatePreThrowMovement(bool updateRotation);
    void UpdatePostThrowMovement();
    void RecalculateMovement(bool prethrow);
    void SetNewDestination(const engine::Vector3& newDestination, bool slerp);
    bool IsMovingLeft() const;

    void RotateToFaceBall();
    void RotateToFacePlayer();
    /// `additionalRotation` in radians, turned away from the target.
    void RotateToFacePosition(const engine::Vector3& position, float additionalRotation);
    void RotateToFaceMovement(float additionalRotation);
    void RotateToFaceBallAndMovement();
    // Picks the quarter turn relative to the run that best faces the position, and also stores it
    // as the destination rotation.
    void RotateToFacePositionAndMovement(const engine::Vector3& position);
    void SmoothRotateToFaceBall(float additionalRotation, float delta);
    void SmoothRotateToFacePlayer(float additionalRotation, float delta);
    // `delta` is the share of the remaining turn to make: 0.5 takes yaw 0 to 45 on the way to 90,
    // and 1 completes it.
    void SmoothRotateToFacePosition(const engine::Vector3& position, float additionalRotation, float delta);
    void SmoothRotateToFaceMovement(float additionalRotation, float delta);

    /// Plays one of the names, chosen at random, with the standard cross-fade; the blend time,
    /// markers and seconds are not used. Empty for an empty list.
    std::string PlayRandomAnimation(const std::vector<std::string>& animNames, AnimationFlag flags, float blendInTime,
                                    int markers, float secondsLeft, bool randomiseStartTime);

protected:
    void OnDestroy() override;
    /// The court world's ball and the factory's player athlete; none while absent.
    engine::Vector3 BallPosition() const;
    engine::SceneObject* PlayerAthlete() const;
    void SetYaw(float degrees);
    float Yaw() const;

    EAthleteState m_athleteState = EAthleteState::AthleteStateNotSet;
    float m_stateTimer = -1.0f;
    std::string m_athleteType;
    // Full width in metres. The negative default, like that of the height, stands for an athlete
    // the ball cannot hit.
    float m_collisionWidth = -1.0f;
    float m_collisionHeight = -1.0f;
    EAthletePreThrowMovement m_prethrowMovementType = EAthletePreThrowMovement::PrethrowMovementNotSet;
    float m_prethrowSpeed = PRETHROW_SPEED;
    float m_prethrowMovementSpeedScale = 1.0f;
    float m_prethrowMovementStartT = 0.0f;
    bool m_movementIsSidestep = false;
    bool m_movementIsBackwards = false;
    bool m_movementIsLeft = false;
    bool m_movementIsCloseToPlayer = false;
    float m_postthrowMovementSpeed = 0.0f;
    float m_postthrowMovementPeriod = 0.0f;
    engine::Vector3 m_destination;
    float m_destinationRotation = 0.0f;
    float m_movementTime = 0.0f;
    engine::Vector3 m_initialPos;
    float m_initialRotation = 0.0f;
    float m_distanceToTravel = 0.0f;
    bool m_slerp = true;
    // Decides which side of the athlete the ball test's plane stands on, so it has to be set
    // before HitTest.
    engine::Vector3 m_throwOrigin;
    engine::Vector3 m_postThrowTarget;
    bool m_throwIsShot = false;
    bool m_isPaused = false;
    engine::Ref<AthleteAnimationComponent> m_animationComponent;

private:
    void RemoveListeners();

    bool m_listening = false;
    // A Ref becomes false once its component is removed, so it can be checked before the
    // controller is used.
    engine::Ref<ICourtMatchController> m_listeningTo;
};
