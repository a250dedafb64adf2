#pragma once

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "powerplay/ball/HoopPhysicsComponent.h"
#include "powerplay/court/CourtLinks.h"
#include "powerplay/handlers/OpportunityLinks.h"

class DWKGameWorld;

/// A point of a scripted flight.
struct FixedTrajectoryPoint
{
    enum class TrajectoryPointEvent
    {
        None = 0,
        CollisionRim = 1,
        CollisionBackboard = 2,
        PlaySound = 3,
    };

    float Time = 0.0f;
    engine::Vector3 Position;
    TrajectoryPointEvent TrajectoryEvent = TrajectoryPointEvent::None;
};

/// The one basketball of the power-play court. It moves itself once per rendered frame with an
/// explicit integrator on the scaled frame time (no sub-steps), tests the hoops, the floor, the
/// athletes and the court's bounds, and announces what happened through the class-level ball
/// events, raised synchronously inside the step or the call that causes them (a listener may
/// change the ball, hold it for instance, while its step runs). It runs after the match scene
/// controller's per-frame dispatch (EXECUTION_ORDER), so a throw made in that dispatch flies in
/// the same frame. The court world calls Initialise once and Destroy when it is torn down.
/// Court frame: metres, y up, x within ±7.6, z within ±14.35. Main thread only.
class BallPhysicsComponent : public engine::Behaviour, public IOpportunityBall
{
public:
    enum class BallState
    {
        BallStateNotSet = -1,
        BallStateInactive = 0,
        BallStateIdle = 1,
        BallStateThrownInAir = 2,
        BallStateInNet = 3,
        BallStateAthleteHeld = 4,
        BallStateReleased = 5,
        BallStateFixedTrajectory = 6,
        BallStateRolling = 7,
    };

    /// After the match scene controller, which runs at the default order.
    static constexpr int EXECUTION_ORDER = 100;

    static constexpr float GROUND_BOUNCE_RESTITUTION = 0.8f;
    static constexpr float THROW_ROTATION = 8.0f;
    static constexpr float HOOP_BOUNCE_RESTITUTION = 0.4f;
    static constexpr float BACKBOARD_BOUNCE_RESTITUTION = 0.4f;
    static constexpr float NET_RESTITUTION_XZ = 0.4f;
    static constexpr float NET_RESTITUTION_Y = 0.3f;
    static constexpr float MIN_GROUND_BOUNCE_VELOCITY = 0.2f;
    static constexpr float BALL_DEFAULT_SCALE = 1.0f;
    static constexpr float BALL_STRETCH_MIN_VELOCITY = 7.6f;
    static constexpr float BALL_STRETCH_VELOCITY_SCALE = 1.5f;
    static constexpr float BALL_STRETCH_VELOCITY_SCALE_MAX = 2.5f;
    static constexpr float BALL_STRETCH_VELOCITY_SCALE_MAX_BUZZER = 2.0f;
    static constexpr float BALL_STRETCH_SMOOTHING_PER_SECOND = 10.0f;
    static constexpr float BALL_STRETCH_BOUNCE_X = 1.25f;
    static constexpr float BALL_STRETCH_BOUNCE_Y = 0.5f;
    static constexpr float BALL_STRETCH_BOUNCE_Z = 1.25f;
    static constexpr float GRAVITY = -9.8f;
    static constexpr float BALL_RADIUS = 0.121f;
    static constexpr float COURT_HALF_WIDTH = 7.6f;
    static constexpr float COURT_HALF_LENGTH = 14.35f;
    /// The animation event of an athlete's dribble touching the floor.
    static constexpr int ANIMATION_EVENT_BALL_BOUNCE = 32;
    static constexpr const char* BUZZER_SHOT = "buzzer_shot";
    static constexpr const char* NOT_IMPLEMENTED = "Not implemented!!!";

    static inline engine::Event<engine::Vector3, bool> BallThrown;
    /// The athlete, where the step crossed its plane, and that point's distance from the athlete.
    static inline engine::Event<engine::SceneObject*, engine::Vector3, float> BallPassedAthlete;
    /// The athlete, the contact point and whether the athlete caught the ball.
    static inline engine::Event<engine::SceneObject*, engine::Vector3, bool> BallHitAthlete;
    static inline engine::Event<engine::Vector3> BallHitBackboard;
    /// Only the first rim contact since the last reset.
    static inline engine::Event<engine::Vector3> BallHitRim;
    /// The centre of the rim the ball dropped through.
    static inline engine::Event<engine::Vector3> BallWentInGoal;
    /// The ball's centre when it first left the court since the last reset.
    static inline engine::Event<engine::Vector3> BallWentOutOfBounds;

    void Initialise();
    /// Removes the listeners Initialise added; safe to call again.
    void Destroy();

    void ResetBallState(const engine::Vector3& initialPos, float rotationY);
    void Throw(const engine::Vector3& throwPower, bool isShot, bool suppressEvents) override;
    void BeHeld();
    void BeReleased(const engine::Vector3& newVelocity);
    void SetPosition(const engine::Vector3& newPosition, bool updateOrientation, bool updateVelocity);
    void SetRotation(const engine::Quaternion& rot) { m_orientation = rot; }
    void SetScale(const engine::Vector3& newScale) { m_scale = newScale; }
    engine::Quaternion GetRotation() const { return m_orientation; }
    engine::Vector3 GetPosition() const override { return m_position; }
    engine::Vector3 GetVelocity() const { return m_velocity; }
    void SetInactive() { m_state = BallState::BallStateInactive; }
    void OnClutchEventFinished() { m_state = BallState::BallStateInactive; }
    void DeformBall(const engine::Vector3& normal, const engine::Vector3& deformFactor, float fractionToApply);
    void ApplyNetEffect(float deltaTime) { m_position += m_velocity * deltaTime; }

    /// Where and when the ball's horizontal path crosses the plane, at the height gravity gives
    /// it then; false (outputs zero) when it runs parallel to the plane or away from it.
    bool GetPredictedPlaneCrossPosition(const engine::Vector3& pointOnPlane, const engine::Vector3& planeNormal,
                                        engine::Vector3& intersectionPoint, float& intersectionTimeOut) const;
    bool CanStillScore() const;

    /// Tests both hoops with the current step (opponents' first); raises the hoop events and
    /// may switch the state to in-net.
    HoopPhysicsComponent::EHoopCollision HoopCollisionCheck(engine::Vector3& intersectionPoint,
                                                            engine::Vector3& intersectionNormal, float& timeUntilCollision);
    void ReflectBall(const engine::Vector3& normal, const engine::Vector3& collisionPos, float restitution,
                     bool correctInterpenetration, bool deform, bool hasCollidedBackboard);
    engine::Vector3 PointReflectionToHoopCenter(const engine::Vector3& collisionNormal,
                                                const engine::Vector3& collisionContact) const;

    void OnPauseChange();
    void OnAnimationEventFired(engine::Behaviour* anim, int eventType);

    void ShootBall(const std::vector<FixedTrajectoryPoint>& points);
    void UpdateFixedTrajectory(float deltaTime);
    void OnOpportunitySetup(const std::string& opportunityType, const std::string& layoutName, bool layoutMirrored,
                            int layoutDifficulty);

    /// The court the ball belongs to; found above the ball (or in the scenes) by Initialise.
    void SetWorld(DWKGameWorld* world);

    engine::Ref<engine::SceneObject> BallModel;
    BallState m_state = BallState::BallStateIdle;
    engine::Vector3 m_position = engine::Vector3::Zero();
    engine::Vector3 m_positionPrevious = engine::Vector3::Zero();
    engine::Vector3 m_positionNext = engine::Vector3::Zero();
    engine::Vector3 m_velocity = engine::Vector3::Zero();
    engine::Vector3 m_velocityNext = engine::Vector3::Zero();
    engine::Vector3 m_angularVelocity = engine::Vector3::Zero();
    engine::Quaternion m_orientation = engine::Quaternion::Identity();
    engine::Vector3 m_rimYVelocity = engine::Vector3::Zero();
    engine::Vector3 m_scale = engine::Vector3::One();
    bool m_ballStretchEnabled = false;
    bool m_ballHitTheRim = false;
    float m_currentRadius = BALL_RADIUS;
    bool m_outOfBounds = false;
    bool m_isPaused = false;

protected:
    void Update() override;
    /// A ball torn down without Destroy still leaves no listener behind.
    void OnDestroy() override { Destroy(); }

private:
    void StepInFlight(float dt);
    void StepReleased(float dt);
    void Integrate(float dt);
    /// Where the underside meets the floor within the step, as a fraction of it; false when the
    /// step ends above the floor.
    bool FloorTest(float& fraction);
    void SpinStep(float stepTime);
    void StretchStep(float stepTime);
    void AthleteTest();
    void BoundsTest();
    void WriteToScene();
    void PlaySound(std::string_view eventPath, const engine::Vector3& location) const;
    HoopPhysicsComponent* Hoop(bool opponents) const;

    engine::Ref<DWKGameWorld> m_world;
    engine::Ref<ICourtMatchController> m_controller;
    std::vector<engine::Ref<engine::SceneObject>> m_athletes;
};
