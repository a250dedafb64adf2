/*
 * Moves the ball by its own simulation, frame by frame, according to its state: thrown or in the
 * net, released, or not simulated at all. A step first works out a next position and velocity,
 * lets the hoop and floor tests correct them, and then takes them over. Athletes and court bounds
 * are checked against the path actually travelled, and the result is written to the scene at the
 * end of the frame. Goals, hits, passes and leaving the court go out as events, whose listeners
 * run in the middle of the step. Initialise and Destroy must be paired, since they add and remove
 * this object as a listener.
 */
#include "powerplay/ball/BallPhysicsComponent.h"

#include <cmath>
#include <limits>

#include "app/audio/AudioConstants.h"
#include "app/audio/AudioManager.h"
#include "core/singletons/SingletonsManager.h"
#include "core/util/CollectionErrors.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "powerplay/court/DWKGameWorld.h"

using engine::Quaternion;
using engine::Vector3;
using BallState = BallPhysicsComponent::BallState;
using EHoopCollision = HoopPhysicsComponent::EHoopCollision;

namespace {

// Closer to the rim than this, CanStillScore answers no, unless the ball is above the rim and
// moving toward +z.
constexpr float HOOP_APPROACH_DISTANCE = 1.452f;
// Added to the downward push for each rim touch after the first: nothing on the first, 0.1 on the
// second, 0.2 on the third.
constexpr float RIM_PUSH_PER_TOUCH = 0.1f;
constexpr float BACKBOARD_SPEED_LIMIT = 5.0f;
// Replaces any impact speed above BACKBOARD_SPEED_LIMIT: 12 drops to 6, but 5.5 rises to 6 as
// well, while 5 or less stays as it is.
constexpr float BACKBOARD_SPEED = 6.0f;
constexpr float BACKBOARD_DEFORM_SPEED = 5.0f;
// 45 degrees in radians, the widest angle between the contact normal and the hoop's forward
// direction that still gets a steered rebound.
constexpr float BANK_SHOT_MAX_ANGLE = 0.7853982f;
constexpr float BANK_SHOT_AIM_HEIGHT = 0.15f;
constexpr float BANK_SHOT_FALLBACK_DEGREES = 30.0f;
constexpr float SET_POSITION_FRAME_RATE = 60.0f;

// Starts at the object itself and climbs, so the nearest world wins. The singleton is used only
// when no ancestor has one, which keeps a ball with the court it was placed under.
DWKGameWorld* FindWorldAbove(engine::SceneObject* object)
{
    for (engine::Transform* t = object->GetTransform(); t; t = t->Parent())
        if (auto* world = t->GetSceneObject()->GetComponent<DWKGameWorld>())
            return world;
    return FindSingleton<DWKGameWorld>();
}

}  // namespace

void BallPhysicsComponent::SetWorld(DWKGameWorld* world) { m_world = world; }

void BallPhysicsComponent::Initialise()
{
    ResetBallState({0.0f, 1.6f, 0.0f}, 0.0f);
    // A world given through SetWorld beforehand is kept.
    if (!m_world)
        m_world = FindWorldAbove(GetSceneObject());
    m_controller = FindSingleton<ICourtMatchController>();
    // The listener is registered under this object as its key and captures it, so it has to be
    // removed with the same key before the object goes away.
    if (ICourtMatchController* controller = m_controller.Get())
        controller->AddPauseStateChangedListener([this] { OnPauseChange(); }, this);
    CourtAthleteEvents::AnimationEventFired.Add(this, &BallPhysicsComponent::OnAnimationEventFired);
}

void BallPhysicsComponent::Destroy()
{
    if (ICourtMatchController* controller = m_controller.Get())
        controller->RemovePauseStateChangedListener(this);
    // Dropped only after the listener has been removed through it.
    m_controller.Reset();
    CourtAthleteEvents::AnimationEventFired.Remove(this, &BallPhysicsComponent::OnAnimationEventFired);
}

// Starts a fresh play: besides placing the ball, it clears the rim flag, the accumulated rim push
// and the out-of-bounds flag, so those events can be raised again. A requested height below the
// radius is lifted until the ball rests on the floor. The pause flag is left alone.
void BallPhysicsComponent::ResetBallState(const Vector3& initialPos, float rotationY)
{
    m_position = initialPos;
    m_position.y = std::max(m_position.y, BALL_RADIUS);
    m_positionPrevious = m_position;
    m_state = BallState::BallStateIdle;
    m_currentRadius = BALL_RADIUS;
    m_orientation = Quaternion::AngleAxis(rotationY, Vector3::Up());
    m_velocity = Vector3::Zero();
    m_rimYVelocity = Vector3::Zero();
    m_angularVelocity = Vector3::Zero();
    m_scale = Vector3::One();
    m_ballStretchEnabled = false;
    m_ballHitTheRim = false;
    m_outOfBounds = false;
    WriteToScene();
}

// Leaves the rim and out-of-bounds flags as they are; ResetBallState is what clears them. The
// event goes out last, so listeners already see the ball in flight with its new velocity.
void BallPhysicsComponent::Throw(const Vector3& throwPower, bool isShot, bool suppressEvents)
{
    m_velocity = throwPower;
    m_angularVelocity = {THROW_ROTATION, 0.0f, 0.0f};
    m_state = BallState::BallStateThrownInAir;
    m_ballStretchEnabled = isShot;
    if (!suppressEvents)
        BallThrown.Raise(m_position, isShot);
}

// Update does not move a held ball, so its position comes from SetPosition until it is thrown or
// released.
void BallPhysicsComponent::BeHeld()
{
    m_state = BallState::BallStateAthleteHeld;
    m_velocity = Vector3::Zero();
}

// A released ball bounces and can be caught, but unlike a thrown one it is not tested against
// hoops or court bounds, and no event is raised.
void BallPhysicsComponent::BeReleased(const Vector3& newVelocity)
{
    m_velocity = newVelocity;
    m_angularVelocity = {THROW_ROTATION, 0.0f, 0.0f};
    m_state = BallState::BallStateReleased;
}

// Changes only the stored position; the scene object follows in the next Update that is not
// paused. The height is limited to the current radius. The velocity estimate assumes 60 calls a
// second whatever the real frame time: a move of 0.05 gives a speed of 3.
void BallPhysicsComponent::SetPosition(const Vector3& newPosition, bool updateOrientation, bool updateVelocity)
{
    m_positionPrevious = m_position;
    m_position = newPosition;
    m_position.y = std::max(m_position.y, m_currentRadius);
    if (updateOrientation)
        SpinStep(0.0f);
    // The estimate follows the requested path, also below the floor.
    if (updateVelocity)
        m_velocity = (newPosition - m_positionPrevious) * SET_POSITION_FRAME_RATE;
}

// A fraction of 1 replaces the current scale and 0 keeps it. The normal plays no part.
void BallPhysicsComponent::DeformBall(const Vector3& /*normal*/, const Vector3& deformFactor, float fractionToApply)
{
    m_scale = deformFactor * fractionToApply + m_scale * (1.0f - fractionToApply);
}

void BallPhysicsComponent::Update()
{
    // Done before the pause check, so the model is held at its parent's origin even while the game
    // is paused.
    if (engine::SceneObject* model = BallModel.Get())
        model->GetTransform()->SetLocalPosition(Vector3::Zero());
    if (m_isPaused)
        return;
    const float dt = engine::Time::DeltaTime();
    m_positionPrevious = m_position;
    switch (m_state) {
    case BallState::BallStateThrownInAir:
    case BallState::BallStateInNet: StepInFlight(dt); break;
    case BallState::BallStateReleased: StepReleased(dt); break;
    // In the other states nothing is simulated, but the write below still carries a position given
    // through SetPosition to the scene.
    default: break;
    }
    WriteToScene();
}

// Velocity is updated first and the new value moves the ball. Only the next values are written, so
// the collision tests can still compare them with the current ones and correct them.
void BallPhysicsComponent::Integrate(float dt)
{
    m_velocityNext = m_velocity;
    m_velocityNext.y += GRAVITY * dt;
    m_positionNext = m_position + m_velocityNext * dt;
}

// The hoop takes priority: in a step that hits rim or backboard, the floor is not tested. The ball
// is left at the contact and the rest of the step is dropped, so spin and stretch advance only by
// the time before it.
void BallPhysicsComponent::StepInFlight(float dt)
{
    Integrate(dt);
    Vector3 point;
    Vector3 normal;
    float contactFraction = 0.0f;
    const EHoopCollision hoop = HoopCollisionCheck(point, normal, contactFraction);
    float stepTime = dt;
    if (hoop == EHoopCollision::HoopCollisionHitRim || hoop == EHoopCollision::HoopCollisionHitBackboard) {
        // ReflectBall works on m_velocity, so gravity for this step has to be copied in before the
        // call.
        m_velocity = m_velocityNext;
        const bool backboard = hoop == EHoopCollision::HoopCollisionHitBackboard;
        ReflectBall(normal, point, backboard ? BACKBOARD_BOUNCE_RESTITUTION : HOOP_BOUNCE_RESTITUTION, true, backboard, backboard);
        stepTime = dt * contactFraction;
    } else {
        float floorFraction = 0.0f;
        const bool floor = FloorTest(floorFraction);
        m_velocity = m_velocityNext;
        if (floor) {
            m_position = m_positionNext;
            stepTime = dt * floorFraction;
        } else if (m_state == BallState::BallStateInNet) {
            // A velocity the net slowed in this step already counts.
            m_position = m_position + m_velocity * dt;
        } else {
            m_position = m_positionNext;
        }
    }
    SpinStep(stepTime);
    StretchStep(stepTime);
    // Has to follow the move, because it sweeps from the previous position to the new one.
    AthleteTest();
    // Leaving the court is reported once; the flag then holds until the ball is reset.
    if (!m_outOfBounds)
        BoundsTest();
}

void BallPhysicsComponent::StepReleased(float dt)
{
    Integrate(dt);
    float floorFraction = 0.0f;
    const bool floor = FloorTest(floorFraction);
    m_position = m_positionNext;
    m_velocity = m_velocityNext;
    // FloorTest has already turned the velocity upward, so this compares the rebound speed. Too
    // weak a rebound ends the bouncing, and the ball skips the athlete test in that step.
    if (floor && m_velocityNext.y < MIN_GROUND_BOUNCE_VELOCITY) {
        m_position.y = m_currentRadius;
        m_velocity.y = 0.0f;
        m_state = BallState::BallStateRolling;
    } else {
        AthleteTest();
    }
    SpinStep(dt);
    StretchStep(dt);
}

// Returns false and leaves the next values alone when the step ends at or above the radius height.
// Otherwise it cuts the step at the contact and turns the velocity, both in the next values, which
// the caller must then copy. With a radius of 0.1 and a step from 0.25 down to 0.05, the fraction
// is 0.15 / 0.2 = 0.75.
bool BallPhysicsComponent::FloorTest(float& fraction)
{
    fraction = 0.0f;
    if (m_positionNext.y >= m_currentRadius)
        return false;
    // The underside meets the floor where the straight step passes the radius height; a step
    // that starts on or below it meets it at once.
    const float drop = m_position.y - m_positionNext.y;
    if (m_position.y > m_currentRadius && drop > 0.0f)
        fraction = engine::Mathf::Clamp01((m_position.y - m_currentRadius) / drop);
    // Pulls x and z back too, so the ball bounces where it lands and not where the full step would
    // have ended.
    m_positionNext = m_position + (m_positionNext - m_position) * fraction;
    m_positionNext.y = m_currentRadius;
    m_velocityNext.x *= GROUND_BOUNCE_RESTITUTION;
    m_velocityNext.z *= GROUND_BOUNCE_RESTITUTION;
    m_velocityNext.y = -GROUND_BOUNCE_RESTITUTION * m_velocityNext.y;
    const Vector3 squash{BALL_STRETCH_BOUNCE_X, BALL_STRETCH_BOUNCE_Y, BALL_STRETCH_BOUNCE_Z};
    m_scale = m_scale * 0.25f + squash * 0.75f;
    PlaySound(AudioConstants::SFX_GAME_BALL_BOUNCE, m_positionNext);
    return true;
}

// Turns the ball about axes at right angles to its velocity, with the rates in radians per second.
// A ball that hardly moves gives no usable axis and keeps its orientation. Throw and BeReleased
// set only the x rate, so after them qA stays the identity.
void BallPhysicsComponent::SpinStep(float stepTime)
{
    if (m_velocity.SqrMagnitude() < 1e-10f)
        return;
    const float aroundRight = m_angularVelocity.y * stepTime;
    const float aroundUp = m_angularVelocity.x * stepTime;
    const Quaternion qA = aroundRight == 0.0f ? Quaternion::Identity()
                                              : Quaternion::AngleAxis(aroundRight * engine::Mathf::Rad2Deg,
                                                                      Vector3::Cross(m_velocity, Vector3::Right()));
    const Quaternion qB = aroundUp == 0.0f ? Quaternion::Identity()
                                           : Quaternion::AngleAxis(aroundUp * engine::Mathf::Rad2Deg,
                                                                   Vector3::Cross(m_velocity, Vector3::Up()));
    const Quaternion q = m_orientation * qA * qB;
    // Rescaled to length 1 on every call, so rounding errors cannot build up over many frames. A
    // length near zero falls back to no rotation instead of being divided by.
    const float length = std::sqrt(Quaternion::Dot(q, q));
    if (length < std::numeric_limits<float>::min())
        m_orientation = Quaternion::Identity();
    else
        m_orientation = {q.x / length, q.y / length, q.z / length, q.w / length};
}

// Only a ball in BallStateThrownInAir can stretch, and only if it was thrown as a shot and has
// touched neither rim nor backboard. In the other stepped states the scale returns to one at once.
void BallPhysicsComponent::StretchStep(float stepTime)
{
    if (m_state != BallState::BallStateThrownInAir) {
        m_scale = Vector3::One();
        return;
    }
    Vector3 target = Vector3::One();
    const float speed = m_velocity.Magnitude();
    if (speed >= BALL_STRETCH_MIN_VELOCITY && m_ballStretchEnabled) {
        const bool buzzer = m_controller && m_controller->GetCurrentOpportunityType() == BUZZER_SHOT;
        const float max = buzzer ? BALL_STRETCH_VELOCITY_SCALE_MAX_BUZZER : BALL_STRETCH_VELOCITY_SCALE_MAX;
        const float k = engine::Mathf::Clamp((speed - BALL_STRETCH_MIN_VELOCITY) * BALL_STRETCH_VELOCITY_SCALE, 1.0f, max);
        // Keeps the volume constant: a stretch of 1.44 gives 0.833 across, and 0.833 * 0.833 *
        // 1.44 is about 1.
        const float across = std::sqrt(1.0f / k);
        target = {across, k, across};
    }
    // Capped at 1, so a long frame lands on the target instead of overshooting it.
    const float blend = std::min(BALL_STRETCH_SMOOTHING_PER_SECOND * stepTime, 1.0f);
    m_scale = target * blend + m_scale * (1.0f - blend);
}

// Sweeps this step's path against each active athlete and reports a hit or a pass. Without a world
// or an athlete factory nothing is tested.
void BallPhysicsComponent::AthleteTest()
{
    DWKGameWorld* world = m_world.Get();
    ICourtAthleteFactory* factory = world ? world->GetAthleteFactory() : nullptr;
    if (!factory)
        return;
    m_athletes.clear();
    // Copied into references first, since event listeners may change the set of athletes while the
    // loop runs.
    for (engine::SceneObject* athlete : factory->GetActiveAthletes(true, true, false))
        m_athletes.emplace_back(athlete);
    for (const engine::Ref<engine::SceneObject>& held : m_athletes) {
        engine::SceneObject* athlete = held.Get();
        // A listener earlier in the loop may have removed it, or the factory itself.
        factory = world->GetAthleteFactory();
        if (!athlete || !factory)
            continue;
        ICourtAthlete* base = factory->GetAthleteBase(athlete);
        if (!base)
            continue;
        Vector3 point;
        Vector3 normal;
        bool passed = false;
        const bool struck = base->HitTest(m_positionPrevious, m_position, point, normal, passed);
        // The path has to pass the athlete for anything to be reported, even when HitTest says
        // struck.
        if (!passed)
            continue;
        if (struck) {
            const bool caught = base->HandleBallImpact(point, false);
            BallHitAthlete.Raise(athlete, point, caught);
            // Follows the event, so a catch stops the ball whatever velocity a listener gave it.
            // The loop goes on to the remaining athletes after a catch.
            if (caught)
                BeHeld();
            PlaySound(AudioConstants::SFX_GAME_BALL_CATCH, GetSceneObject()->GetTransform()->Position());
        } else {
            BallPassedAthlete.Raise(athlete, point, Vector3::Distance(point, athlete->GetTransform()->Position()));
        }
    }
    m_athletes.clear();
}

// A ball exactly on the line counts as out, and height does not matter. The flag is set before the
// event, so a listener that resets the ball leaves it cleared.
void BallPhysicsComponent::BoundsTest()
{
    if (m_position.x >= COURT_HALF_WIDTH || m_position.x <= -COURT_HALF_WIDTH || m_position.z >= COURT_HALF_LENGTH ||
        m_position.z <= -COURT_HALF_LENGTH) {
        m_outOfBounds = true;
        BallWentOutOfBounds.Raise(m_position);
    }
}

// Spin goes to the model and stretch to this object, so the stretch axes do not turn with the
// spin.
void BallPhysicsComponent::WriteToScene()
{
    if (engine::SceneObject* model = BallModel.Get())
        model->GetTransform()->SetRotation(m_orientation);
    engine::Transform* t = GetSceneObject()->GetTransform();
    t->SetPosition(m_position);
    t->SetLocalScale(m_scale);
}

void BallPhysicsComponent::PlaySound(std::string_view eventPath, const Vector3& location) const
{
    if (AudioManager* audio = FindSingleton<AudioManager>())
        audio->PlaySoundEventWithVolume(eventPath, location);
}

// GetHoopPhysics takes the opposite flag, hence the negation. The result is null without a world,
// so callers have to check it.
HoopPhysicsComponent* BallPhysicsComponent::Hoop(bool opponents) const
{
    const DWKGameWorld* world = m_world.Get();
    return world ? world->GetHoopPhysics(!opponents) : nullptr;
}

// Tests the opponents' hoop first and returns the first rim or backboard contact. Scoring is
// handled on the way and is not a result of its own: it changes the state and slows
// m_velocityNext, which StepInFlight reads afterwards.
EHoopCollision BallPhysicsComponent::HoopCollisionCheck(Vector3& intersectionPoint, Vector3& intersectionNormal,
                                                        float& timeUntilCollision)
{
    intersectionPoint = Vector3::Zero();
    intersectionNormal = Vector3::Zero();
    timeUntilCollision = 0.0f;
    const float r = m_currentRadius;
    const Vector3 direction = Vector3::Normalize(m_positionNext - m_position);
    // Half a radius behind the ball, so a crossing that began in the last step still counts.
    const Vector3 start = m_position - direction * (0.5f * r);
    for (const bool opponents : {true, false}) {
        HoopPhysicsComponent* hoop = Hoop(opponents);
        if (!hoop)
            continue;
        bool crossed = false;
        const EHoopCollision result =
            hoop->CollisionCheck(start, m_positionNext, r, intersectionPoint, intersectionNormal, timeUntilCollision, crossed);
        // Comes before the contact results, so a ball that crosses the ring and touches the rim in
        // one step still scores. The net state keeps the same ball from scoring twice.
        if (crossed && m_state != BallState::BallStateInNet) {
            const Vector3 rim = hoop->GetRimCentre();
            BallWentInGoal.Raise(rim);
            m_state = BallState::BallStateInNet;
            m_velocityNext = Vector3::Scale(m_velocityNext, {NET_RESTITUTION_XZ, NET_RESTITUTION_Y, NET_RESTITUTION_XZ});
            PlaySound(AudioConstants::SFX_GAME_COURT_SWISH_NET, rim);
        }
        if (result == EHoopCollision::HoopCollisionHitRim) {
            m_ballStretchEnabled = false;
            // Only the first touch since the last reset is announced. Later ones add to the push,
            // which ReflectBall applies in this same step.
            if (m_ballHitTheRim) {
                m_rimYVelocity.y -= RIM_PUSH_PER_TOUCH;
            } else {
                BallHitRim.Raise(intersectionPoint);
                PlaySound(AudioConstants::SFX_GAME_COURT_RIM_HIT, intersectionPoint);
                m_ballHitTheRim = true;
            }
            return result;
        }
        if (result == EHoopCollision::HoopCollisionHitBackboard) {
            m_ballStretchEnabled = false;
            BallHitBackboard.Raise(intersectionPoint);
            PlaySound(AudioConstants::SFX_GAME_COURT_BACKBOARD_HIT, intersectionPoint);
            return result;
        }
    }
    return EHoopCollision::HoopCollisionNone;
}

// Mirrors the velocity about the contact plane and scales it. With normal (0, 0, -1), restitution
// 0.5 and no rim push, (1, 0, 4) becomes (0.5, 0, -2). The normal must have length 1 and the ball
// must be moving against it; otherwise the result would point into the surface.
void BallPhysicsComponent::ReflectBall(const Vector3& normal, const Vector3& collisionPos, float restitution,
                                       bool correctInterpenetration, bool deform, bool hasCollidedBackboard)
{
    Vector3 velocity = m_velocity;
    if (hasCollidedBackboard && velocity.Magnitude() > BACKBOARD_SPEED_LIMIT)
        velocity = Vector3::Normalize(velocity) * BACKBOARD_SPEED;
    const Vector3 mirrored = velocity - normal * (2.0f * Vector3::Dot(normal, velocity));
    m_velocity = mirrored * restitution + m_rimYVelocity;
    m_angularVelocity = -m_angularVelocity;
    // With the correction on, collisionPos is taken as the new ball position as it stands, with no
    // radius added.
    m_position = correctInterpenetration ? collisionPos : m_position + normal * m_currentRadius;
    if (deform) {
        // The squash grows with the rebound speed up to 5. At 2.5, q is 0.5 and the target is
        // (1.125, 0.75, 1.125); half of that is blended with half of the current scale.
        const float q = std::min((mirrored * restitution).Magnitude() / BACKBOARD_DEFORM_SPEED, 1.0f);
        const Vector3 target{1.0f + 0.25f * q, 1.0f - 0.5f * q, 1.0f + 0.25f * q};
        m_scale = target * 0.5f + m_scale * 0.5f;
    }
}

// Picks a rebound direction without moving the ball. The contact normal comes back unchanged if
// the hoop or world is absent or the contact is turned too far from the hoop's front.
Vector3 BallPhysicsComponent::PointReflectionToHoopCenter(const Vector3& collisionNormal, const Vector3& collisionContact) const
{
    const bool offensive = m_controller && m_controller->IsCurrentOpportunityOffensive();
    const HoopPhysicsComponent* hoop = Hoop(offensive);
    const DWKGameWorld* world = m_world.Get();
    if (!hoop || !world)
        return collisionNormal;
    const Vector3 aim = offensive ? world->GetOpponentsRimPosition() : world->GetPlayersRimPosition();
    // Rounding can push the dot product just past 1, where acos would return NaN; the clamp
    // prevents that.
    const float angle = std::acos(engine::Mathf::Clamp(Vector3::Dot(collisionNormal, hoop->GetForward()), -1.0f, 1.0f));
    if (std::abs(angle) > BANK_SHOT_MAX_ANGLE)
        return collisionNormal;
    if (hoop->ContactPointIsInBackboardHotZone(collisionContact))
        return Vector3::Normalize(aim + Vector3{0.0f, BANK_SHOT_AIM_HEIGHT, 0.0f} - collisionContact);
    // Outside the hot zone the direction is straight down, tilted sideways toward the rim: 30
    // degrees gives (0.5, -0.866, 0) when the rim lies on the +x side.
    const float degrees = aim.x - collisionContact.x >= 0.0f ? BANK_SHOT_FALLBACK_DEGREES : -BANK_SHOT_FALLBACK_DEGREES;
    return Quaternion::AngleAxis(degrees, Vector3::Forward()) * Vector3::Down();
}

// Predicts where free flight meets a plane, ignoring floor, hoops and athletes. Both outputs are
// zero when it returns false: no horizontal movement, movement along the plane, or a plane not
// ahead of the ball.
bool BallPhysicsComponent::GetPredictedPlaneCrossPosition(const Vector3& pointOnPlane, const Vector3& planeNormal,
                                                          Vector3& intersectionPoint, float& intersectionTimeOut) const
{
    intersectionPoint = Vector3::Zero();
    intersectionTimeOut = 0.0f;
    const Vector3 n = Vector3::Normalize(planeNormal);
    const float horizontalSpeed = std::sqrt(m_velocity.x * m_velocity.x + m_velocity.z * m_velocity.z);
    const Vector3 d = horizontalSpeed > 1e-5f ? Vector3{m_velocity.x, 0.0f, m_velocity.z} / horizontalSpeed : Vector3::Zero();
    const float facing = Vector3::Dot(n, d);
    if (engine::Mathf::Approximately(facing, 0.0f))
        return false;
    const float distance = (Vector3::Dot(n, pointOnPlane) - Vector3::Dot(n, m_position)) / facing;
    // Written as a negation so that a NaN distance is refused as well.
    if (!(distance > 0.0f))
        return false;
    intersectionPoint = m_position + d * distance;
    const float time = Vector3::Distance(intersectionPoint, m_position) / horizontalSpeed;
    // The path is followed horizontally first, and the height is then worked out from the time.
    // From height 2 with an upward speed of 3, after 0.5 s: 2 + 1.5 - 1.225 = 2.275.
    intersectionPoint.y = m_position.y + m_velocity.y * time - 4.9f * time * time;
    intersectionTimeOut = time;
    return true;
}

// Considers the opponents' rim only. The checks run in order, so a ball above the rim and moving
// toward +z counts even when it is very close.
bool BallPhysicsComponent::CanStillScore() const
{
    const DWKGameWorld* world = m_world.Get();
    const Vector3 rim = world ? world->GetOpponentsRimPosition() : Vector3::Zero();
    if (m_position.y > rim.y && m_velocity.z > 0.0f)
        return true;
    if (Vector3::Distance(m_position, rim) < HOOP_APPROACH_DISTANCE)
        return false;
    const Vector3 horizontal{m_velocity.x, 0.0f, m_velocity.z};
    if (horizontal.SqrMagnitude() == 0.0f)
        return false;
    // Any heading less than 90 degrees off the rim counts: with the rim 6 ahead in z and a
    // velocity of 1 in z, the product is 6.
    return Vector3::Dot(horizontal, Vector3{rim.x - m_position.x, 0.0f, rim.z - m_position.z}) > 0.0f;
}

// The notification carries no value, so the state is asked for. Without a controller the last
// known state stays.
void BallPhysicsComponent::OnPauseChange()
{
    if (ICourtMatchController* controller = m_controller.Get())
        m_isPaused = controller->IsGamePaused();
}

// The sender is ignored, so a bounce event from any athlete's animation sounds at this ball's
// position.
void BallPhysicsComponent::OnAnimationEventFired(engine::Behaviour* /*anim*/, int eventType)
{
    if (eventType == ANIMATION_EVENT_BALL_BOUNCE)
        PlaySound(AudioConstants::SFX_GAME_BALL_BOUNCE, GetSceneObject()->GetTransform()->Position());
}

void BallPhysicsComponent::ShootBall(const std::vector<FixedTrajectoryPoint>& /*points*/)
{
    throw Tarnby::Core::Collections::NotImplementedException(NOT_IMPLEMENTED);
}

void BallPhysicsComponent::UpdateFixedTrajectory(float /*deltaTime*/)
{
    throw Tarnby::Core::Collections::NotImplementedException(NOT_IMPLEMENTED);
}

void BallPhysicsComponent::OnOpportunitySetup(const std::string&, const std::string&, bool, int)
{
    throw Tarnby::Core::Collections::NotImplementedException(NOT_IMPLEMENTED);
}
