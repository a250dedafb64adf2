/*
 * Drives an athlete that can move, through a state machine that spans the time before and after a
 * throw. ChangeState runs the entry step of a state, mostly an animation and a turn, and
 * UpdateAthlete advances the current state once per unpaused frame. After a throw the athlete
 * waits out a reaction time, predicts where the ball will cross its plane, then runs there, waits
 * there or gives up; ball events push it on to catching, lunging or watching. The prediction,
 * m_stateTimer and m_throwIsShot are shared between these steps, so the order in which they are
 * set matters.
 */
#include "powerplay/athletes/MobileAthleteComponentBase.h"

#include <algorithm>
#include <cmath>

#include "core/game/MathUtils.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "powerplay/athletes/AthleteFactory.h"
#include "powerplay/ball/BallPhysicsComponent.h"
#include "powerplay/court/DWKGameWorld.h"
#include "powerplay/handlers/OpportunityHandlerBase.h"
#include "powerplay/handlers/OpportunityLinks.h"

using engine::Vector3;
using State = AthleteComponentBase::EAthleteState;

namespace {

constexpr float PI = 3.14159265358979f;

Vector3 Flat(const Vector3& v)
{
    return Vector3(v.x, 0.0f, v.z);
}

// Vectors too short to have a usable direction give zero instead of a division by almost nothing;
// a dot product with the result is then 0, which callers must allow for.
Vector3 FlatUnit(const Vector3& v)
{
    const Vector3 flat = Flat(v);
    return flat.Magnitude() < 0.00001f ? Vector3::Zero() : flat.Normalized();
}

Vector3 Unit(const Vector3& v)
{
    return v.Magnitude() < 0.00001f ? Vector3::Zero() : v.Normalized();
}

bool InState(State state, std::initializer_list<State> states)
{
    return std::find(states.begin(), states.end(), state) != states.end();
}

}  // namespace

// Can be called again on the same athlete: the per-opportunity flags go back to their defaults and
// the old listeners are dropped before new ones are added, so an event is not handled twice.
void MobileAthleteComponentBase::Initialise(const std::string& athleteType, EAthletePreThrowMovement prethrowMovementType,
                                            float prethrowMovementSpeedScale, const Vector3& destination, float destinationRotation,
                                            float prethrowMovementStartT, float collisionWidth, float collisionHeight)
{
    AthleteComponentBase::Initialise(athleteType, prethrowMovementType, prethrowMovementSpeedScale, destination, destinationRotation,
                                     prethrowMovementStartT, collisionWidth, collisionHeight);
    m_postthrowEmotingRotateToFaceBall = false;
    m_sidestepPermitted = true;
    m_reactionTime = REACTION_TIME_DEFAULT;
    m_catchPredicted = false;
    PlayingCatchAnimation = false;
    const ICourtMatchController* controller = FindSingleton<ICourtMatchController>();
    // Without a match controller the opportunity counts as not offensive.
    m_offensiveOpportunity = controller && controller->IsCurrentOpportunityOffensive();
    m_postthrowMovementSpeed = POSTTHROW_MOVEMENT_SPEED_DEFAULT;

    RemoveMobileListeners();
    BallPhysicsComponent::BallThrown.Add(this, &MobileAthleteComponentBase::OnBallThrown);
    // The lambdas drop arguments the handlers don't need. They are registered with this as owner,
    // which is how RemoveMobileListeners finds them again.
    BallPhysicsComponent::BallWentInGoal.Add([this](Vector3) { OnBallWentInGoal(); }, this);
    OpportunityHandlerBase::OpportunityFailure.Add([this](const std::string&, int) { OnOpportunityFailure(); }, this);
    m_mobileListening = true;
}

// The events are static and hold a pointer to this component, so the listeners must go before it
// does. The flag makes repeated calls harmless, which matters because Initialise, Destroy and
// OnDestroy all come here.
void MobileAthleteComponentBase::RemoveMobileListeners()
{
    if (!m_mobileListening)
        return;
    m_mobileListening = false;
    BallPhysicsComponent::BallThrown.Remove(this, &MobileAthleteComponentBase::OnBallThrown);
    BallPhysicsComponent::BallWentInGoal.RemoveOwner(this);
    OpportunityHandlerBase::OpportunityFailure.RemoveOwner(this);
}

void MobileAthleteComponentBase::Destroy()
{
    RemoveMobileListeners();
    AthleteComponentBase::Destroy();
}

void MobileAthleteComponentBase::OnDestroy()
{
    RemoveMobileListeners();
    AthleteComponentBase::OnDestroy();
}

bool MobileAthleteComponentBase::HandleBallImpact(const Vector3& /*intersectPoint*/, bool /*passThroughBlocker*/)
{
    return true;
}

// Pausing stops the whole state machine, including the countdown in m_stateTimer.
void MobileAthleteComponentBase::Update()
{
    if (!m_isPaused)
        UpdateAthlete();
}

void MobileAthleteComponentBase::PlayAnimation(const std::string& name, AnimationFlag flags)
{
    if (AthleteAnimationComponent* anim = m_animationComponent.Get())
        anim->PlayAnimation(name, flags, false, STANDARD_ANIM_BLEND_IN_TIME);
}

// Chooses how the run should look from the angle between the line from the ball to the athlete and
// the direction of travel: near 0 it moves away from the ball and runs backwards, near 180 degrees
// it runs forwards at the ball, and between 45 and 135 degrees it sidesteps. With the ball at the
// origin, from at (0, 0, 10) and travel along +x, the dot product is 0 and the angle −90 degrees:
// a sidestep to the left. A start equal to the destination also gives 90 degrees, but to the
// right.
MobileAthleteComponentBase::MovementLook MobileAthleteComponentBase::ComputeMovementLook(const Vector3& from) const
{
    const Vector3 ball = BallPosition();
    const Vector3 b = FlatUnit(from - ball);
    const Vector3 m = FlatUnit(m_destination - m_initialPos);
    const float x = Vector3::Dot(b, m);
    // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN;
    // the clamp prevents that.
    float angle = std::acos(std::clamp(x, -1.0f, 1.0f));
    // acos loses the side, so the sign of the cross product's vertical part restores it.
    if (m.z * b.x - b.z * m.x < 0.0f)
        angle = -angle;
    MovementLook look;
    look.m_left = angle < 0.0f;
    const float size = std::abs(angle);
    if (size > PI / 4.0f && size < 3.0f * PI / 4.0f) {
        // When sidestepping is not permitted, sideways travel becomes a plain forward run.
        look.m_sidestep = m_sidestepPermitted;
        look.m_backwards = false;
    } else {
        look.m_sidestep = false;
        look.m_backwards = x > 0.0f;
    }
    look.m_close = Vector3::Distance(Flat(from), Flat(ball)) < CLOSE_DISTANCE_TO_PLAYER;
    return look;
}

void MobileAthleteComponentBase::StoreMovementLook(const MovementLook& look)
{
    m_movementIsSidestep = look.m_sidestep;
    m_movementIsBackwards = look.m_backwards;
    m_movementIsLeft = look.m_left;
    m_movementIsCloseToPlayer = look.m_close;
}

// Plays the movement animation again only when one of the four flags has changed; doing it on each
// frame would keep requesting the same clip.
void MobileAthleteComponentBase::UpdateStandardMovementToTarget()
{
    const MovementLook look = ComputeMovementLook(GetTransform()->Position());
    if (look.m_sidestep == m_movementIsSidestep && look.m_backwards == m_movementIsBackwards && look.m_left == m_movementIsLeft &&
        look.m_close == m_movementIsCloseToPlayer)
        return;
    StoreMovementLook(look);
    PlayMovementAnim();
}

void MobileAthleteComponentBase::StartStandardMovementToTarget()
{
    AthleteComponentBase::StartStandardMovementToTarget();
    // Judged from the start point, not the current position; UpdateStandardMovementToTarget then
    // corrects the look as the athlete moves.
    StoreMovementLook(ComputeMovementLook(m_initialPos));
    PlayMovementAnim();
}

// Runs the entry step of the new state and only then stores it, so code called from an entry step
// still sees the old state, and a nested ChangeState there would be overwritten. Asking for the
// current state does nothing: its animation is not restarted and its timer not refilled. States
// without a case, such as the caught one, are simply stored.
void MobileAthleteComponentBase::ChangeState(EAthleteState newState)
{
    if (newState == m_athleteState)
        return;
    const State previous = m_athleteState;
    switch (newState) {
    case State::AthleteStatePrethrowStatic:
        PlayIdleAnimation(false);
        RotateToFacePlayer();
        break;
    case State::AthleteStatePrethrowMovingLooping:
    case State::AthleteStatePrethrowMovingOneway: StartStandardMovementToTarget(); break;
    case State::AthleteStatePostthrowReactionTime: m_stateTimer = m_reactionTime; break;
    case State::AthleteStatePostthrowReady:
        PlayAnimation(ANIM_ATHLETE_WAITING, AnimationFlag::AnimationNormal);
        RotateToFacePlayer();
        break;
    case State::AthleteStatePostthrowMoving: {
        const Vector3 position = GetTransform()->Position();
        m_initialPos = Vector3(position.x, 0.0f, position.z);
        // The base version is called by name because this class's override would also start a
        // pre-throw movement animation, where the post-throw run is wanted.
        AthleteComponentBase::StartStandardMovementToTarget();
        m_movementIsLeft = IsMovingLeft();
        PlayAnimation(ANIM_ATHLETE_POSTTHROW_RUN, AnimationFlag::AnimationNormal);
        break;
    }
    case State::AthleteStatePostthrowPrecatch: StartCatchAnim(false); break;
    case State::AthleteStatePostthrowIdle:
        PlayIdleAnimation(true);
        RotateToFacePlayer();
        break;
    case State::AthleteStatePostthrowWatching: PlayLookPastAnimation(); break;
    case State::AthleteStatePostthrowReaching: {
        // The tested vector runs from the ball to the athlete, the reverse of the one used for
        // catches. It points left when the ball is on the right, so true picks the right lunge,
        // towards the ball.
        const bool ballOnTheLeft = MathUtils::IsVectorLeftOfFacing(*GetSceneObject(), GetTransform()->Position() - BallPosition());
        PlayAnimation(ballOnTheLeft ? ANIM_ATHLETE_LUNGE_RIGHT : ANIM_ATHLETE_LUNGE_LEFT, AnimationFlag::AnimationNormal);
        break;
    }
    case State::AthleteStatePostthrowEmotingPositive:
        // An athlete that was watching the ball go by keeps turning towards the hoop or the ball
        // while it celebrates; one arriving from another state keeps its facing.
        if (previous == State::AthleteStatePostthrowWatching)
            m_postthrowEmotingRotateToFaceBall = true;
        PlayRandomAnimation(EMOTING_POSITIVE_ANIMATIONS, AnimationFlag::AnimationNormal, STANDARD_ANIM_BLEND_IN_TIME, 0, 0.0f, false);
        break;
    case State::AthleteStatePostthrowEmotingNegative:
        PlayRandomAnimation(EMOTING_NEGATIVE_ANIMATIONS, AnimationFlag::AnimationNormal, STANDARD_ANIM_BLEND_IN_TIME, 0, 0.0f, false);
        break;
    case State::AthleteStatePostthrowRunningBack:
        // Looped, unlike the other animations started here, because the run back has no set end.
        PlayRandomAnimation(RUNNING_BACK_ANIMATIONS, AnimationFlag::AnimationLoop, STANDARD_ANIM_BLEND_IN_TIME, 0, 0.0f, false);
        break;
    default: break;
    }
    m_athleteState = newState;
}

// Advances the current state by one frame. Turning is scaled by the frame time, and the height
// limit at the end applies whatever the state did.
void MobileAthleteComponentBase::UpdateAthlete()
{
    const float dt = engine::Time::DeltaTime();
    const float f = dt * STANDARD_SMOOTH_ROTATE_SPEED;
    engine::Transform* transform = GetTransform();
    switch (m_athleteState) {
    case State::AthleteStatePrethrowStatic: {
        const AthleteAnimationComponent* anim = m_animationComponent.Get();
        // Idle clips are not looped, so a new random one is chosen whenever the last has finished.
        if (anim && anim->IsAnimationFinished())
            PlayIdleAnimation(false);
        SmoothRotateToFaceBall(0.0f, f);
        break;
    }
    case State::AthleteStatePrethrowMovingLooping:
    case State::AthleteStatePrethrowMovingOneway: {
        const State running = m_athleteState;
        // Kept so that the distance really covered in this frame can set the animation speed
        // below.
        const Vector3 before = transform->Position();
        UpdatePreThrowMovement(false);
        // A one-way run that arrived has entered its next state, whose entry set the look.
        if (m_athleteState != running)
            break;
        UpdateStandardMovementToTarget();
        // Close to the player the athlete faces the ball even when not sidestepping, provided
        // sidestepping is permitted. Otherwise it faces along its path, or half a turn away from
        // it when running backwards.
        if (m_movementIsSidestep || (m_sidestepPermitted && m_movementIsCloseToPlayer))
            SmoothRotateToFaceBall(0.0f, f);
        else
            SmoothRotateToFaceMovement(m_movementIsBackwards ? PI : 0.0f, f);
        // A frame time of zero would divide by zero. Moving 0.05 units in 1/60 s gives a speed of
        // 3, unless the maximum is lower.
        if (dt != 0.0f) {
            if (AthleteAnimationComponent* anim = m_animationComponent.Get())
                anim->SetSpeed(std::min(Vector3::Distance(transform->Position(), before) / dt, MAX_ANIMATION_SPEED));
        }
        break;
    }
    case State::AthleteStatePostthrowReactionTime:
        // Until the reaction time is over the athlete carries on with its pre-throw movement, as
        // if it had not yet noticed the throw.
        m_stateTimer -= dt;
        if (m_stateTimer <= 0.0f)
            StartPostThrowMovement();
        else
            UpdatePreThrowMovement(false);
        break;
    case State::AthleteStatePostthrowReady:
        // The timer was set by StartPostThrowMovement to end shortly before the ball arrives, so
        // the catch animation gets its lead time.
        m_stateTimer -= dt;
        if (m_stateTimer <= 0.0f)
            ChangeState(State::AthleteStatePostthrowPrecatch);
        break;
    case State::AthleteStatePostthrowMoving:
        UpdatePostThrowMovement();
        SmoothRotateToFacePlayer(0.0f, f);
        break;
    case State::AthleteStatePostthrowEmotingPositive:
        if (m_postthrowEmotingRotateToFaceBall) {
            if (m_throwIsShot)
                SmoothRotateToFacePosition(OpponentsHoopPosition(), 0.0f, f);
            else
                SmoothRotateToFaceBall(0.0f, f);
        }
        break;
    case State::AthleteStatePostthrowRunningBack:
        // The target is one unit towards −z from wherever the athlete stands, so it faces straight
        // along −z, the way the next line moves it.
        SmoothRotateToFacePosition(transform->Position() + Vector3(0.0f, 0.0f, -1.0f), 0.0f, f);
        transform->SetPosition(transform->Position() + Vector3(0.0f, 0.0f, -RUN_BACK_SPEED * dt));
        break;
    default: break;
    }
    Vector3 position = transform->Position();
    if (position.y < MIN_HEIGHT) {
        position.y = MIN_HEIGHT;
        transform->SetPosition(position);
    }
}

// Finds where and when the ball will cross the plane through the athlete that faces the player.
// The outputs are zeroed first, so they are defined even when there is no ball and the result is
// false. Without a player the plane's normal is zero.
bool MobileAthleteComponentBase::PredictPlaneCrossing(Vector3& point, float& time) const
{
    point = Vector3::Zero();
    time = 0.0f;
    const DWKGameWorld* world = FindSingleton<DWKGameWorld>();
    const BallPhysicsComponent* ball = world ? world->GetBall() : nullptr;
    if (!ball)
        return false;
    const Vector3 position = GetTransform()->Position();
    const engine::SceneObject* player = PlayerAthlete();
    const Vector3 n = player ? Unit(player->GetTransform()->Position() - position) : Vector3::Zero();
    return ball->GetPredictedPlaneCrossPosition(position, n, point, time);
}

int MobileAthleteComponentBase::CurrentOpportunityDifficulty()
{
    IOpportunityMatchScene* scene = FindSingleton<IOpportunityMatchScene>();
    const IOpportunityMatchFlow* flow = scene ? scene->GetMatchManager() : nullptr;
    // With no match flow the difficulty is 1, which keeps blockers idle in StartPostThrowMovement.
    return flow ? flow->GetCurrentOpportunityDifficulty() : 1;
}

Vector3 MobileAthleteComponentBase::OpponentsHoopPosition() const
{
    const DWKGameWorld* world = FindSingleton<DWKGameWorld>();
    const engine::SceneObject* hoop = world ? world->GetOpponentsHoop() : nullptr;
    return hoop ? hoop->GetTransform()->Position() : Vector3::Zero();
}

// Decides what to do once the reaction time is over. Blockers stay idle at difficulty 1 or below,
// and an athlete that cannot reach the crossing point in time stays idle too; the others run
// there, or wait if they are already in place.
void MobileAthleteComponentBase::StartPostThrowMovement()
{
    Vector3 target;
    float time = 0.0f;
    const bool predicted = PredictPlaneCrossing(target, time);
    m_postThrowTarget = target;
    if (!predicted) {
        // Waits in the reaction state with its timer spent, and tries again next frame.
        ChangeState(State::AthleteStatePostthrowReactionTime);
        return;
    }
    if (m_athleteType == "blocker" && CurrentOpportunityDifficulty() <= 1) {
        ChangeState(State::AthleteStatePostthrowIdle);
        return;
    }
    SetNewDestination(Vector3(target.x, 0.0f, target.z), false);
    m_postthrowMovementPeriod = m_distanceToTravel / m_postthrowMovementSpeed;
    // A run of 6 units at speed 4 takes 1.5 s; for a ball arriving in 1 s it is attempted only if
    // the permitted ratio is at least 1.5.
    if (m_postthrowMovementPeriod > MAX_RUN_TO_FLIGHT_RATIO * time) {
        ChangeState(State::AthleteStatePostthrowIdle);
        return;
    }
    // Set before the state changes, since entering the ready state leaves the timer alone. For a
    // very short flight it is negative, and a ready athlete goes to the catch on its next update.
    m_stateTimer = time - PRECATCH_LEAD_TIME;
    ChangeState(m_distanceToTravel > 0.0f ? State::AthleteStatePostthrowMoving : State::AthleteStatePostthrowReady);
}

// Picks a catch animation from the predicted crossing point: first by its distance from the
// athlete, then by its height and, for side catches, its side. The prediction is made afresh, as
// the athlete may have moved since the last one.
void MobileAthleteComponentBase::StartCatchAnim(bool /*preCatch*/)
{
    Vector3 prediction;
    float time = 0.0f;
    const bool predicted = PredictPlaneCrossing(prediction, time);
    m_postThrowTarget = prediction;
    // Without a prediction the ball's present position stands in for the catch point.
    const Vector3 catchPoint = predicted ? prediction : BallPosition();
    // True only for a ball low enough to touch the athlete; OnAnimationEventFired creates the
    // catch effect only then.
    m_catchPredicted = catchPoint.y <= m_collisionHeight + BALL_RADIUS;

    const Vector3 position = GetTransform()->Position();
    const Vector3 flatCatch(catchPoint.x, 0.0f, catchPoint.z);
    std::string animation;
    // flatCatch lies at height 0 but position keeps its own height, so an athlete above the floor
    // counts as slightly further away.
    if (Vector3::Distance(position, flatCatch) > MIN_SIDE_CATCH_DISTANCE) {
        const bool left = MathUtils::IsVectorLeftOfFacing(*GetSceneObject(), flatCatch - position);
        if (catchPoint.y > MIN_HIGH_SIDE_CATCH_HEIGHT) {
            if (engine::Random::Range(0.0f, 1.0f) < SPECIAL_CATCH_CHANCE)
                animation = left ? ANIM_ATHLETE_CATCH_BALL_LEFT_HIGH_SPECIAL : ANIM_ATHLETE_CATCH_BALL_RIGHT_HIGH_SPECIAL;
            else
                animation = left ? ANIM_ATHLETE_CATCH_BALL_LEFT_HIGH : ANIM_ATHLETE_CATCH_BALL_RIGHT_HIGH;
        } else {
            animation = left ? ANIM_ATHLETE_CATCH_BALL_LEFT_LOW : ANIM_ATHLETE_CATCH_BALL_RIGHT_LOW;
        }
        PlayAnimation(animation, AnimationFlag::AnimationNormal);
    } else if (catchPoint.y > MIN_HIGH_CATCH_HEIGHT) {
        PlayAnimation(ANIM_ATHLETE_CATCH_BALL_HIGH, AnimationFlag::AnimationNormal);
    } else {
        PlayRandomAnimation(ANIM_ATHLETE_CATCH_BALL_STRAIGHT_ANIMS, AnimationFlag::AnimationNormal, STANDARD_ANIM_BLEND_IN_TIME, 0,
                            0.0f, false);
    }
    PlayingCatchAnimation = true;
}

// Makes the athlete look to the side on which the ball goes by. The flight is taken as a straight
// line from the player towards the hoop or the pass target, and is cut with the plane through the
// athlete that faces the player. With the player at the origin, the athlete at (0, 0, 8) and the
// aim at (3, 0, 4), d2 is (0.6, 0, 0.8), across is −0.8 and k is −8 / −0.8 = 10, so the ball
// passes at (6, 0, 8), six units to one side.
void MobileAthleteComponentBase::PlayLookPastAnimation()
{
    const engine::SceneObject* playerObject = PlayerAthlete();
    const Vector3 player = playerObject ? Flat(playerObject->GetTransform()->Position()) : Vector3::Zero();
    const Vector3 athlete = Flat(GetTransform()->Position());
    const Vector3 d1 = FlatUnit(player - athlete);
    const Vector3 aim = m_throwIsShot ? Flat(OpponentsHoopPosition()) : m_postThrowTarget;
    const Vector3 d2 = Unit(aim - player);
    const float across = Vector3::Dot(d1, d2);
    // A flight parallel to the plane never crosses it, and dividing by across would fail. A player
    // standing on the athlete's spot or on the aim point ends here too, as its direction is zero.
    if (engine::Mathf::Approximately(across, 0.0f)) {
        PlayIdleAnimation(true);
        return;
    }
    const float k = Vector3::Dot(athlete - player, d1) / across;
    if (k == 0.0f || std::isnan(k)) {
        PlayIdleAnimation(true);
        return;
    }
    const Vector3 crossing = player + d2 * k;
    PlayWatchingAnimation(MathUtils::IsVectorLeftOfFacing(*GetSceneObject(), crossing - GetTransform()->Position()));
}

void MobileAthleteComponentBase::PlayWatchingAnimation(bool shouldLookToLeft)
{
    if (m_throwIsShot)
        PlayRandomAnimation(shouldLookToLeft ? ANIM_ATHLETE_LOOK_PAST_LEFT_HIGH_ANIMS : ANIM_ATHLETE_LOOK_PAST_RIGHT_HIGH_ANIMS,
                            AnimationFlag::AnimationNormal, STANDARD_ANIM_BLEND_IN_TIME, 0, 0.0f, false);
    else
        PlayAnimation(shouldLookToLeft ? ANIM_ATHLETE_LOOK_PAST_LEFT : ANIM_ATHLETE_LOOK_PAST_RIGHT, AnimationFlag::AnimationNormal);
}

void MobileAthleteComponentBase::PlayIdleAnimation(bool postThrow)
{
    // One-shot idles are for the time before the throw only. A threshold of 0.8, for instance,
    // would choose them about one time in five.
    const bool oneShot = !postThrow && engine::Random::Range(0.0f, 1.0f) > IDLE_ONESHOT_THRESHOLD;
    PlayRandomAnimation(oneShot ? IDLE_ONESHOT_ANIMATIONS : IDLE_ANIMATIONS, AnimationFlag::AnimationNormal,
                        STANDARD_ANIM_BLEND_IN_TIME, 0, 0.0f, false);
}

void MobileAthleteComponentBase::InitializeRotateToFaceFlags(const Vector3& /*ballFinish*/)
{
    if (Vector3::Distance(GetTransform()->Position(), m_destination) > ROTATE_TO_FACE_DISTANCE) {
        RecalculateMovement(true);
        RotateToFaceBallAndMovement();
    } else {
        RotateToFaceBall();
    }
    m_destinationRotation = m_initialRotation;
}

// Looks for an athlete in the lane this one would run down, towards −z. With a collision width of
// 1 and this athlete at (0, 0, 10), another at (0.5, 0, 4) blocks it, while one at (1, 0, 4) or
// (0.5, 0, 12) does not. Distance along z has no limit, and without a factory the way counts as
// free.
bool MobileAthleteComponentBase::CanRunBack() const
{
    AthleteFactory* factory = FindSingleton<AthleteFactory>();
    if (!factory)
        return true;
    const Vector3 position = GetTransform()->Position();
    for (const engine::SceneObject* other : factory->GetActiveAthletes(true, true, true)) {
        if (!other || other == GetSceneObject())
            continue;
        const Vector3 there = other->GetTransform()->Position();
        if (there.z <= position.z && std::abs(there.x - position.x) < m_collisionWidth)
            return false;
    }
    return true;
}

void MobileAthleteComponentBase::OnBallThrown(Vector3 ballThrowOrigin, bool isShot)
{
    AthleteComponentBase::OnBallThrown(ballThrowOrigin, isShot);
    // If the athlete is already reacting to a throw, this does not refill its reaction time.
    ChangeState(State::AthleteStatePostthrowReactionTime);
}

void MobileAthleteComponentBase::OnOpportunitySetup(const std::string&, const std::string&, bool, int)
{
    RecalculateMovement(true);
    const int movement = static_cast<int>(m_prethrowMovementType);
    // The movement type's number is used directly as a state, so values 0 to 2 of both enums must
    // stay in the same order. Other values leave the state as it is.
    if (movement >= 0 && movement <= 2)
        ChangeState(static_cast<State>(movement));
}

void MobileAthleteComponentBase::OnAthleteCaughtBall(engine::SceneObject* /*athlete*/) {}

void MobileAthleteComponentBase::CatchBall()
{
    RotateToFacePlayer();
    // Entering the pre-catch state has already started a catch animation; starting another would
    // cut it off and might pick a different one.
    if (m_athleteState != State::AthleteStatePostthrowPrecatch)
        StartCatchAnim(false);
    ChangeState(State::AthleteStatePostthrowCaught);
}

bool MobileAthleteComponentBase::CaughtByBlocker(engine::SceneObject* athlete)
{
    const AthleteComponentBase* catcher = AthleteFactory::GetAthleteComponent<AthleteComponentBase>(athlete);
    return catcher && catcher->GetAthleteType() == "blocker";
}

bool MobileAthleteComponentBase::IsReachingOrJumping() const
{
    return m_athleteState == State::AthleteStatePostthrowReaching || m_athleteState == State::AthleteStatePostthrowJumping;
}

// Reacts only to the ball passing this athlete, and not while it is jumping, emoting or running
// back. A shot is watched; a pass is lunged at when it is near enough along the floor, and watched
// otherwise.
void MobileAthleteComponentBase::OnBallPassedAthlete(engine::SceneObject* athlete, Vector3 /*intersectPoint*/, float /*distance*/)
{
    if (athlete != GetSceneObject() ||
        InState(m_athleteState, {State::AthleteStatePostthrowJumping, State::AthleteStatePostthrowEmotingPositive,
                                 State::AthleteStatePostthrowEmotingNegative, State::AthleteStatePostthrowRunningBack}))
        return;
    if (m_throwIsShot) {
        ChangeState(State::AthleteStatePostthrowWatching);
        return;
    }
    const Vector3 apart = Flat(GetTransform()->Position() - BallPosition());
    // Squared lengths save a square root: with a limit of 2, a ball 1 unit away in both x and z
    // gives 2 < 4, a lunge.
    ChangeState(apart.SqrMagnitude() < MAX_LUNGE_DISTANCE * MAX_LUNGE_DISTANCE ? State::AthleteStatePostthrowReaching
                                                                                 : State::AthleteStatePostthrowWatching);
}

void MobileAthleteComponentBase::OnAnimationEventFired(engine::Behaviour* anim, int eventType)
{
    AthleteComponentBase::OnAnimationEventFired(anim, eventType);
    // The event can come from another athlete's animation, so the sender must sit on this scene
    // object. Only the attach event of a catch judged reachable by StartCatchAnim gets the effect.
    if (!anim || anim->GetSceneObject() != GetSceneObject() || eventType != static_cast<int>(AnimationEventType::AttachNow) ||
        !m_catchPredicted)
        return;
    const IAthleteBallLocator* model = GetSceneObject()->GetComponent<IAthleteBallLocator>();
    const engine::Transform* locator = model ? model->GetBallLocator() : nullptr;
    // Placed at the model's ball locator or, when there is none, at the athlete's own position.
    CreateCatchEffect(locator ? locator->Position() : GetTransform()->Position());
}
