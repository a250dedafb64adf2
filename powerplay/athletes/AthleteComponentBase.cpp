/*
 * Gives every athlete kind its shared movement, turning, hit test and event handling. Initialise
 * stores the placement and subscribes to the match controller, the ball and the animation markers.
 * The setup event then measures the run, and the per-frame updates move the athlete from
 * m_initialPos to m_destination by m_movementTime, changing state on arrival. Both movement phases
 * share these fields, so a new destination replaces the run in progress. Subscriptions must end
 * with the component, which is why both Destroy and OnDestroy remove them.
 */
#include "powerplay/athletes/AthleteComponentBase.h"

#include <cmath>
#include <utility>

#include "app/audio/AudioConstants.h"
#include "app/audio/AudioManager.h"
#include "core/game/MathUtils.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "powerplay/athletes/AthleteFactory.h"
#include "powerplay/ball/BallPhysicsComponent.h"
#include "powerplay/court/DWKGameWorld.h"
#include "powerplay/handlers/OpportunityHandlerBase.h"

using engine::Quaternion;
using engine::Vector3;

namespace {

// Guards the divisions by speed, distance and facing below, where a value that is merely close to
// zero would give a huge result.
bool IsZero(float value)
{
    return engine::Mathf::Approximately(value, 0.0f);
}

// Brings an angle into 0 up to but not including 360: -90 becomes 270 and 725 becomes 5. The
// second fmod matters for -360, which the first branch turns into 360 and this one into 0.
float WrapDegrees(float degrees)
{
    if (degrees < 0.0f)
        degrees = std::fmod(degrees, 360.0f) + 360.0f;
    return std::fmod(degrees, 360.0f);
}

Quaternion YawRotation(float degrees)
{
    return Quaternion::Euler(0.0f, degrees, 0.0f);
}

Vector3 Flat(const Vector3& v)
{
    return Vector3(v.x, 0.0f, v.z);
}

}  // namespace

// Can be called again on the same component: it resets the state and the throw data and renews the
// subscriptions.
void AthleteComponentBase::Initialise(const std::string& athleteType, EAthletePreThrowMovement prethrowMovementType,
                                      float prethrowMovementSpeedScale, const Vector3& destination, float destinationRotation,
                                      float prethrowMovementStartT, float collisionWidth, float collisionHeight)
{
    m_athleteType = athleteType;
    m_prethrowMovementType = prethrowMovementType;
    m_prethrowMovementSpeedScale = prethrowMovementSpeedScale;
    m_destination = destination;
    m_destinationRotation = destinationRotation;
    m_prethrowMovementStartT = prethrowMovementStartT;
    m_collisionWidth = collisionWidth;
    m_collisionHeight = collisionHeight;
    m_athleteState = EAthleteState::AthleteStateNotSet;
    m_stateTimer = -1.0f;
    m_movementIsSidestep = false;
    m_throwOrigin = Vector3::Zero();
    m_postThrowTarget = Vector3::Zero();
    m_throwIsShot = false;
    m_postthrowMovementSpeed = 0.0f;
    m_postthrowMovementPeriod = 0.0f;
    m_slerp = true;
    m_animationComponent = engine::Ref<AthleteAnimationComponent>(GetComponent<AthleteAnimationComponent>());

    // Without this a second Initialise would subscribe twice and each event would be handled
    // twice. The first time it does nothing.
    RemoveListeners();
    if (ICourtMatchController* controller = FindSingleton<ICourtMatchController>()) {
        // Remembers which controller was subscribed to, so that removal goes to that one and not
        // to whatever the singleton lookup gives by then.
        m_listeningTo = engine::Ref<ICourtMatchController>(controller);
        controller->AddOpportunitySetupListener(
            [this](const std::string& type, const std::string& layout, bool mirrored, int difficulty) {
                OnOpportunitySetup(type, layout, mirrored, difficulty);
            },
            this);
        controller->AddPauseStateChangedListener([this]() { OnPauseChange(); }, this);
    }
    OpportunityHandlerBase::AthleteCaughtBall.Add(this, &AthleteComponentBase::OnAthleteCaughtBall);
    BallPhysicsComponent::BallPassedAthlete.Add(this, &AthleteComponentBase::OnBallPassedAthlete);
    AthleteAnimationComponent::AnimationEventFired.Add(this, &AthleteComponentBase::OnAnimationEventFired);
    m_listening = true;

    // Plays the clips at the same product of scale and speed that sets the pace of the run, so
    // m_prethrowSpeed must have its value before Initialise is called.
    if (AthleteAnimationComponent* anim = m_animationComponent.Get())
        anim->SetSpeed(m_prethrowMovementSpeedScale * m_prethrowSpeed);
}

// The flag makes repeated calls harmless, which is needed because Destroy runs this and OnDestroy
// runs it again later.
void AthleteComponentBase::RemoveListeners()
{
    if (!m_listening)
        return;
    m_listening = false;
    // The reference may be empty, because no controller was found or because it has gone since;
    // the static events below still have to be left.
    if (ICourtMatchController* controller = m_listeningTo.Get()) {
        controller->RemoveOpportunitySetupListener(this);
        controller->RemovePauseStateChangedListener(this);
    }
    m_listeningTo = {};
    OpportunityHandlerBase::AthleteCaughtBall.Remove(this, &AthleteComponentBase::OnAthleteCaughtBall);
    BallPhysicsComponent::BallPassedAthlete.Remove(this, &AthleteComponentBase::OnBallPassedAthlete);
    AthleteAnimationComponent::AnimationEventFired.Remove(this, &AthleteComponentBase::OnAnimationEventFired);
}

void AthleteComponentBase::Destroy()
{
    // The engine removes the component only at the end of the frame; unsubscribing now keeps
    // events from the rest of this frame away from it.
    RemoveListeners();
    AthleteComponent::Destroy();
}

void AthleteComponentBase::OnDestroy()
{
    // Its object may go without the factory's deactivation; no listener may outlive it.
    RemoveListeners();
}

// Treats the athlete as an upright plane turned towards the throw origin and tests the ball's step
// from testStart to testEnd against it. The result says whether the ball hit; passedAthleteOut
// says only that it crossed the plane, so it is also true for a ball that went over or beside the
// athlete.
bool AthleteComponentBase::HitTest(const Vector3& testStart, const Vector3& testEnd, Vector3& intersectPointOut,
                                   Vector3& intersectNormalOut, bool& passedAthleteOut)
{
    intersectPointOut = Vector3::Zero();
    passedAthleteOut = false;
    const Vector3 position = GetTransform()->Position();
    Vector3 toThrower = m_throwOrigin - position;
    const Vector3 n = toThrower.Magnitude() < 0.00001f ? Vector3::Zero() : toThrower.Normalized();
    intersectNormalOut = Vector3(n.x, 0.0f, n.z);
    const Vector3 normal = intersectNormalOut.Magnitude() < 0.00001f ? Vector3::Zero() : intersectNormalOut.Normalized();
    // n is normalised with its height included, so the plane moves forward by less than
    // PLANE_OFFSET when the origin is higher or lower. An origin 3 away and 4 up gives 0.6 of it.
    const Vector3 centre = position + Vector3(PLANE_OFFSET * n.x, 0.0f, PLANE_OFFSET * n.z);

    const Vector3 step = testEnd - testStart;
    const float length = step.Magnitude();
    const Vector3 direction = length < 0.00001f ? Vector3::Zero() : step / length;
    const float facing = Vector3::Dot(direction, normal);
    // Covers a ball moving along the plane and one that did not move at all, whose direction is
    // zero; either would divide by zero below.
    if (IsZero(facing))
        return false;
    // The distance along the step at which the plane is met. A step of length 2 that starts 1 in
    // front of the plane and heads straight at it gives k = 1, a crossing halfway.
    const float k = Vector3::Dot(centre - testStart, normal) / facing;
    // Zero is excluded and the full length included, so a crossing exactly where one step ends and
    // the next begins is counted once.
    if (!(k > 0.0f && k <= length))
        return false;

    const Vector3 crossing = testStart + direction * k;
    intersectPointOut = crossing;
    passedAthleteOut = true;
    // There is an upper limit only: a ball at any height below it can still hit.
    if (crossing.y - centre.y > m_collisionHeight + BALL_RADIUS)
        return false;
    // Measured on the ground, as height has been dealt with; the ball's radius widens the half
    // width, so a graze counts.
    const float across = Vector3::Distance(Flat(crossing), Flat(centre));
    return across < m_collisionWidth / 2.0f + BALL_RADIUS;
}

bool AthleteComponentBase::HandleBallImpact(const Vector3& /*intersectPoint*/, bool /*passThroughBlocker*/)
{
    return false;
}

// Turns the start fraction into seconds already spent on the run. With a distance of 6, a speed of
// 3 and a scale of 1 the run takes 2 s, so a start of 0.25 begins 0.5 s in.
void AthleteComponentBase::StartStandardMovementToTarget()
{
    const float speed = m_prethrowSpeed * m_prethrowMovementSpeedScale;
    // A speed scale of 0 would make the run endless; it stands out the standing time instead.
    const float duration = IsZero(m_distanceToTravel) || IsZero(speed) ? STANDING_RUN_SECONDS : m_distanceToTravel / speed;
    if (m_prethrowMovementStartT == RANDOM_START_T)
        m_movementTime = engine::Random::Range(0.0f, duration);
    else
        m_movementTime = m_prethrowMovementStartT * duration;
    // Used up by the first leg: a looping run comes back here at each turn and must then start
    // from the beginning.
    m_prethrowMovementStartT = 0.0f;
}

void AthleteComponentBase::OnOneWayDestinationReached()
{
    ChangeState(EAthleteState::AthleteStatePrethrowStatic);
}

// HitTest turns its plane towards this origin; until the first throw it is the zero point set by
// Initialise.
void AthleteComponentBase::OnBallThrown(Vector3 ballThrowOrigin, bool isShot)
{
    m_throwOrigin = ballThrowOrigin;
    m_throwIsShot = isShot;
}

void AthleteComponentBase::OnPauseChange()
{
    ICourtMatchController* controller = m_listeningTo.Get();
    // With no controller the game counts as running, so the animations are resumed.
    m_isPaused = controller && controller->IsGamePaused();
    if (AthleteAnimationComponent* anim = m_animationComponent.Get()) {
        if (m_isPaused)
            anim->PauseAnimation();
        else
            anim->ResumeAnimation();
    }
}

// The run is measured from where the athlete stands when the setup is announced, so a position set
// after that is not taken into account.
void AthleteComponentBase::OnOpportunitySetup(const std::string&, const std::string&, bool, int)
{
    RecalculateMovement(true);
}

void AthleteComponentBase::OnAthleteCaughtBall(engine::SceneObject* athlete)
{
    // The catcher itself is left out, so this does not end whatever state it is in.
    if (athlete != GetSceneObject())
        ChangeState(EAthleteState::AthleteStatePostthrowIdle);
}

void AthleteComponentBase::OnBallPassedAthlete(engine::SceneObject* athlete, Vector3, float)
{
    if (athlete == GetSceneObject())
        ChangeState(EAthleteState::AthleteStatePostthrowIdle);
}

void AthleteComponentBase::OnAnimationEventFired(engine::Behaviour* anim, int eventType)
{
    // The event is raised for every athlete's markers, so those of other models have to be
    // filtered out by object.
    if (!anim || anim->GetSceneObject() != GetSceneObject())
        return;
    if (eventType != static_cast<int>(AnimationEventType::LeftFootstep) &&
        eventType != static_cast<int>(AnimationEventType::RightFootstep))
        return;
    // The upper bound is exclusive, so on average one footstep in FOOTSTEP_SOUND_CHANCE is heard.
    if (engine::Random::Range(0, FOOTSTEP_SOUND_CHANCE) != 0)
        return;
    if (AudioManager* audio = FindSingleton<AudioManager>())
        audio->PlaySoundEventWithVolume(AudioConstants::SFX_GAME_COURT_SHOE_SQUEEK, GetTransform()->Position());
}

// Takes the present place and heading as the start of the run. A distance below the phase's
// minimum becomes exactly 0, which the pre-throw methods read as standing and time with
// STANDING_RUN_SECONDS instead of dividing by it.
void AthleteComponentBase::RecalculateMovement(bool prethrow)
{
    m_initialPos = GetTransform()->Position();
    m_initialRotation = Yaw();
    m_distanceToTravel = Vector3::Distance(m_initialPos, m_destination);
    if (m_distanceToTravel < (prethrow ? MIN_PRETHROW_DISTANCE : MIN_POSTTHROW_DISTANCE))
        m_distanceToTravel = 0.0f;
    m_initialRotation = WrapDegrees(m_initialRotation);
    m_destinationRotation = WrapDegrees(m_destinationRotation);
}

void AthleteComponentBase::UpdatePreThrowMovement(bool updateRotation)
{
    const bool looping = m_prethrowMovementType == EAthletePreThrowMovement::PrethrowMovementMovingLooping;
    const bool oneWay = m_prethrowMovementType == EAthletePreThrowMovement::PrethrowMovementMovingOneway;
    if (!looping && !oneWay)
        return;
    m_movementTime += engine::Time::DeltaTime() * m_prethrowMovementSpeedScale;
    const float t = IsZero(m_distanceToTravel) ? m_movementTime / STANDING_RUN_SECONDS
                                               : m_movementTime * m_prethrowSpeed / m_distanceToTravel;
    const float c = engine::Mathf::Clamp01(t);
    // Smoothstep, which starts and ends slowly: a quarter of the time gives 0.156 of the way, and
    // half the time gives half.
    const float s = 3.0f * c * c - 2.0f * c * c * c;
    // Only looping runs are eased, and only while m_slerp is set; a one-way run keeps an even
    // pace.
    const float w = m_slerp && looping ? s : c;
    GetTransform()->SetPosition(m_initialPos + (m_destination - m_initialPos) * w);
    if (updateRotation)
        GetTransform()->SetRotation(Quaternion::Slerp(YawRotation(m_initialRotation), YawRotation(m_destinationRotation), w));
    if (c < 1.0f)
        return;
    if (looping) {
        // The way back is the same leg with its ends exchanged, so the distance stays valid. The
        // restart below must follow, as the clock would otherwise stay at the end and the ends
        // would be swapped again on the next frame.
        std::swap(m_initialPos, m_destination);
        std::swap(m_initialRotation, m_destinationRotation);
        StartStandardMovementToTarget();
    } else {
        OnOneWayDestinationReached();
    }
}

void AthleteComponentBase::UpdatePostThrowMovement()
{
    m_movementTime += engine::Time::DeltaTime();
    // Timed by the period and not by a speed. A period of 0 puts the athlete at the destination in
    // the first update.
    const float w = m_postthrowMovementPeriod > 0.0f ? engine::Mathf::Clamp01(m_movementTime / m_postthrowMovementPeriod) : 1.0f;
    Vector3 position = m_initialPos + (m_destination - m_initialPos) * w;
    // Keeps the athlete within the court limits even if the destination lies outside. Arrival
    // depends on w alone, so a runner held at the limit still becomes ready.
    position.x = engine::Mathf::Clamp(position.x, -POSTTHROW_LIMIT_X, POSTTHROW_LIMIT_X);
    position.z = engine::Mathf::Clamp(position.z, -POSTTHROW_LIMIT_Z, POSTTHROW_LIMIT_Z);
    GetTransform()->SetPosition(position);
    if (w >= 1.0f)
        ChangeState(EAthleteState::AthleteStatePostthrowReady);
}

// Starts a new run from the present position. The period that UpdatePostThrowMovement uses is not
// touched here, so the caller has to set it separately.
void AthleteComponentBase::SetNewDestination(const Vector3& newDestination, bool slerp)
{
    m_destination = newDestination;
    m_slerp = slerp;
    m_prethrowMovementSpeedScale = 1.0f;
    m_prethrowMovementStartT = 0.0f;
    m_movementTime = 0.0f;
    // Has to come after the destination is stored, because it measures the distance to it.
    RecalculateMovement(false);
}

bool AthleteComponentBase::IsMovingLeft() const
{
    // Compares the whole run, from its start to its end, with the current facing, so the answer
    // does not depend on how far the athlete has come.
    return MathUtils::IsVectorLeftOfFacing(*GetSceneObject(), m_destination - m_initialPos);
}

float AthleteComponentBase::Yaw() const
{
    return GetTransform()->EulerAngles().y;
}

// Replaces the whole rotation, so any pitch or roll is lost.
void AthleteComponentBase::SetYaw(float degrees)
{
    GetTransform()->SetRotation(YawRotation(degrees));
}

Vector3 AthleteComponentBase::BallPosition() const
{
    if (DWKGameWorld* world = FindSingleton<DWKGameWorld>())
        if (BallPhysicsComponent* ball = world->GetBall())
            return ball->GetPosition();
    // Without a world or a ball the turning methods aim at the zero point of the court.
    return Vector3::Zero();
}

engine::SceneObject* AthleteComponentBase::PlayerAthlete() const
{
    AthleteFactory* factory = FindSingleton<AthleteFactory>();
    return factory ? factory->GetPlayerAthlete() : nullptr;
}

void AthleteComponentBase::RotateToFaceBall()
{
    RotateToFacePosition(BallPosition(), 0.0f);
}

void AthleteComponentBase::RotateToFacePlayer()
{
    if (engine::SceneObject* player = PlayerAthlete())
        RotateToFacePosition(player->GetTransform()->Position(), 0.0f);
}

// Turns at once, about the vertical axis only. Yaw 0 looks along +z, so a target towards +x gives
// 90 degrees. The additional rotation is in radians and is subtracted: a quarter turn would bring
// that 90 back to 0.
void AthleteComponentBase::RotateToFacePosition(const Vector3& position, float additionalRotation)
{
    const Vector3 to = Flat(position) - Flat(GetTransform()->Position());
    // Standing on the target gives no direction, so the present heading is kept.
    if (to.Magnitude() < 0.00001f)
        return;
    SetYaw(std::atan2(to.x, to.z) * engine::Mathf::Rad2Deg - additionalRotation * engine::Mathf::Rad2Deg);
}

void AthleteComponentBase::RotateToFaceMovement(float additionalRotation)
{
    RotateToFacePosition(m_destination, additionalRotation);
}

void AthleteComponentBase::RotateToFaceBallAndMovement()
{
    RotateToFacePositionAndMovement(BallPosition());
}

// Picks the heading closest to the target among running forwards, backwards or sideways, so that
// the body stays in line with the run. For a run along +z and a target towards +x the side is
// negative, q becomes +x and wins with 1 against 0, giving a yaw of 90.
void AthleteComponentBase::RotateToFacePositionAndMovement(const Vector3& position)
{
    const Vector3 run = Flat(m_destination - m_initialPos);
    const Vector3 toTarget = Flat(position) - GetTransform()->Position();
    const Vector3 m = run.Magnitude() < 0.00001f ? Vector3::Zero() : run.Normalized();
    const Vector3 v = toTarget.Magnitude() < 0.00001f ? Vector3::Zero() : toTarget.Normalized();
    const float side = m.x * v.z - m.z * v.x;
    // Of the two directions square to the run, the one on the target's side.
    const Vector3 q = side >= 0.0f ? Vector3(-m.z, 0.0f, m.x) : Vector3(m.z, 0.0f, -m.x);
    Vector3 facing = Vector3::Dot(v, q) > Vector3::Dot(v, m) ? q : m;
    // A tie with the best so far goes to running backwards.
    if (Vector3::Dot(v, -m) >= Vector3::Dot(v, facing))
        facing = -m;
    const float yaw = std::atan2(facing.x, facing.z) * engine::Mathf::Rad2Deg;
    // Both ends of the run get the same heading, so the turning in UpdatePreThrowMovement holds it
    // instead of moving away from it.
    m_initialRotation = yaw;
    m_destinationRotation = yaw;
    SetYaw(yaw);
}

void AthleteComponentBase::SmoothRotateToFaceBall(float additionalRotation, float delta)
{
    SmoothRotateToFacePosition(BallPosition(), additionalRotation, delta);
}

void AthleteComponentBase::SmoothRotateToFacePlayer(float additionalRotation, float delta)
{
    if (engine::SceneObject* player = PlayerAthlete())
        SmoothRotateToFacePosition(player->GetTransform()->Position(), additionalRotation, delta);
}

void AthleteComponentBase::SmoothRotateToFacePosition(const Vector3& position, float additionalRotation, float delta)
{
    const Vector3 to = position - GetTransform()->Position();
    const Vector3 d = to.Magnitude() < 0.00001f ? Vector3::Zero() : to.Normalized();
    const float yaw = (MathUtils::GetAngle(d.x, d.z) - additionalRotation) * engine::Mathf::Rad2Deg;
    // delta is the share of the remaining turn made by this call: at 0.25, a gap of 80 degrees
    // shrinks to 60 and then to 45, so the turn slows as it closes.
    GetTransform()->SetRotation(Quaternion::Slerp(GetTransform()->Rotation(), YawRotation(yaw), delta));
}

void AthleteComponentBase::SmoothRotateToFaceMovement(float additionalRotation, float delta)
{
    // Uses the direction of the whole run, which stays defined on arrival; RotateToFaceMovement
    // looks from the present position instead.
    const Vector3 run = Flat(m_destination - m_initialPos);
    const Vector3 d = run.Magnitude() < 0.00001f ? Vector3::Zero() : run.Normalized();
    const float yaw = (MathUtils::GetAngle(d.x, d.z) - additionalRotation) * engine::Mathf::Rad2Deg;
    GetTransform()->SetRotation(Quaternion::Slerp(GetTransform()->Rotation(), YawRotation(yaw), delta));
}

// Returns the chosen name so that the caller can tell which clip it got; an empty list gives an
// empty name and plays nothing. The blend time, markers and seconds left have no effect, and the
// cross-fade is CROSS_FADE_TIME.
std::string AthleteComponentBase::PlayRandomAnimation(const std::vector<std::string>& animNames, AnimationFlag flags,
                                                      float /*blendInTime*/, int /*markers*/, float /*secondsLeft*/,
                                                      bool randomiseStartTime)
{
    if (animNames.empty())
        return {};
    const std::string& name = animNames[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(animNames.size())))];
    if (AthleteAnimationComponent* anim = m_animationComponent.Get())
        anim->PlayAnimation(name, flags, randomiseStartTime, AthleteAnimationComponent::CROSS_FADE_TIME);
    // Returned even when there is no animation component and nothing was played.
    return name;
}
