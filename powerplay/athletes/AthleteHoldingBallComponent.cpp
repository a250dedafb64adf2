/*
 * Keeps the ball in an athlete's hand frame by frame until an animation event lets it go.
 * Initialise fills a table of release velocities by clip, finds the ball and subscribes to the
 * animation event shared by all athletes. LateUpdate then copies the hand's pose to the ball, and
 * the release event looks up the velocity for the current clip, passes it on and destroys the
 * component.
 */
#include "powerplay/athletes/AthleteHoldingBallComponent.h"

#include <algorithm>

#include "core/singletons/SingletonsManager.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "powerplay/athletes/AthleteAnimationComponent.h"
#include "powerplay/athletes/AthleteLinks.h"
#include "powerplay/ball/BallPhysicsComponent.h"
#include "powerplay/court/DWKGameWorld.h"

using engine::Vector3;

namespace {

// Clips whose velocity isn't in the table but comes from m_shotConcedeReleaseVelocity. Initialise
// sets that to zero, so it has to be set afterwards.
constexpr const char* SHOT_CONCESSIONS[] = {"atk_2pt_concessnSource", "atk_3pt_concessnSource"};

// Returns the first catch state that isn't flagged as destroyed, since a destroyed component can
// still be listed for a while.
const IAthleteCatchState* MovingAthleteOf(const engine::SceneObject& athlete)
{
    for (const IAthleteCatchState* moving : athlete.GetComponents<IAthleteCatchState>()) {
        const auto* component = dynamic_cast<const AthleteComponent*>(moving);
        if (!component || !component->IsDestroyed())
            return moving;
    }
    return nullptr;
}

}  // namespace

// May be called again: the table is cleared first, a ball already found is kept, and the flag
// prevents a second subscription.
void AthleteHoldingBallComponent::Initialise(const Vector3&, float)
{
    m_ballAttached = true;
    m_animReleaseVelocities.clear();
    // Velocities are relative to the athlete, with y up and z forward; a negative z sends the ball
    // backwards.
    AddAnimReleaseVelocity("attacker_pass01", {0.0f, 0.8f, 14.0f});
    AddAnimReleaseVelocity("attacker_shot01Source", {0.0f, 2.8f, 6.0f});
    AddAnimReleaseVelocity("attacker_shot02Source", {0.0f, 2.8f, 6.0f});
    AddAnimReleaseVelocity("attacker_dunk_success02", {0.0f, -1.5f, 1.5f});
    AddAnimReleaseVelocity("attacker_dunk_fail02", {0.0f, 2.0f, -3.5f});
    AddAnimReleaseVelocity("atkball_layup01_rthand_successSource", {0.0f, 0.1f, 2.0f});
    AddAnimReleaseVelocity("atkball_layup01_rthand_failSource", {0.0f, 2.0f, -3.5f});
    AddAnimReleaseVelocity("atkball_layup01_lthand_successSource", {0.0f, 0.1f, 2.0f});
    AddAnimReleaseVelocity("atkball_layup01_lthand_failSource", {0.0f, 2.0f, -3.5f});
    for (const char* dunk : {"atkball_dunk03", "atkball_dunk04", "atkball_dunk05"}) {
        AddAnimReleaseVelocity(std::string(dunk) + "_successSource", {0.0f, -1.5f, 1.5f});
        AddAnimReleaseVelocity(std::string(dunk) + "_failSource", {0.0f, 2.0f, -3.5f});
    }
    m_blendTimer = BLEND_PERIOD;
    m_blendPeriod = BLEND_PERIOD;
    m_shotConcedeReleaseVelocity = Vector3::Zero();
    if (!m_ball) {
        if (DWKGameWorld* world = FindSingleton<DWKGameWorld>())
            m_ball = engine::Ref<BallPhysicsComponent>(world->GetBall());
    }
    if (!m_listening) {
        AthleteAnimationComponent::AnimationEventFired.Add(this, &AthleteHoldingBallComponent::OnAnimationEventFired);
        m_listening = true;
    }
}

// The listener goes first, because the static event would otherwise keep calling a destroyed
// component.
void AthleteHoldingBallComponent::Destroy()
{
    RemoveListener();
    AthleteComponent::Destroy();
}

void AthleteHoldingBallComponent::RemoveListener()
{
    if (m_listening)
        AthleteAnimationComponent::AnimationEventFired.Remove(this, &AthleteHoldingBallComponent::OnAnimationEventFired);
    m_listening = false;
}

void AthleteHoldingBallComponent::AddAnimReleaseVelocity(const std::string& clipName, const Vector3& velocity)
{
    m_animReleaseVelocities.emplace_back(clipName, velocity);
}

// Names must match exactly. An unknown clip gives zero, so the ball is let go without a push.
Vector3 AthleteHoldingBallComponent::GetAnimReleaseVelocity(const std::string& clipName) const
{
    for (const auto& [clip, velocity] : m_animReleaseVelocities)
        if (clip == clipName)
            return velocity;
    for (const char* concession : SHOT_CONCESSIONS)
        if (clipName == concession)
            return m_shotConcedeReleaseVelocity;
    return Vector3::Zero();
}

// Turns the velocity into world space: for an athlete facing 180 degrees, (0, 0.8, 14) becomes (0,
// 0.8, -14). Listeners are told before the component is destroyed, even when there is no ball.
void AthleteHoldingBallComponent::ReleaseBall(const Vector3& releaseVelocity)
{
    if (BallPhysicsComponent* ball = m_ball.Get())
        ball->BeReleased(GetTransform()->Rotation() * releaseVelocity);
    m_ballAttached = false;
    BallReleased.Raise();
    Destroy();
}

// Each athlete's events arrive here, so those from another animation component are ignored.
void AthleteHoldingBallComponent::OnAnimationEventFired(engine::Behaviour* anim, int eventType)
{
    auto* own = GetSceneObject()->GetComponent<AthleteAnimationComponent>();
    if (IsDestroyed() || !own || anim != own)
        return;
    if (eventType == static_cast<int>(AnimationEventType::ReleaseNow))
        ReleaseBall(GetAnimReleaseVelocity(own->CurrentAnimationId()));
}

void AthleteHoldingBallComponent::LateUpdate()
{
    BallPhysicsComponent* ball = m_ball.Get();
    const auto* model = GetSceneObject()->GetComponent<IAthleteBallLocator>();
    engine::Transform* locator = model ? model->GetBallLocator() : nullptr;
    if (!m_ballAttached || IsDestroyed() || !ball || !locator)
        return;
    const Vector3 hand = locator->Position();
    Vector3 position = hand;
    if (const IAthleteCatchState* moving = MovingAthleteOf(*GetSceneObject())) {
        position.y = std::max(hand.y, MOVING_HOLD_HEIGHT);
        if (moving->IsPlayingCatchAnimation()) {
            // The weight falls from 1 to 0 as the timer runs down, easing the ball from where it
            // is into the hand; half the period left gives 0.5. After that the ball follows the
            // hand's true height, without the minimum for moving athletes.
            if (m_blendTimer > 0.0f) {
                m_blendTimer -= engine::Time::DeltaTime();
                const float w = engine::Mathf::Clamp01(m_blendTimer / m_blendPeriod);
                position = Vector3::Lerp(position, ball->GetPosition(), w);
            } else {
                position.y = hand.y;
            }
        }
    }
    ball->m_positionPrevious = ball->m_position;
    // The physics position stays at least one radius above y 0: with radius 0.12 and a hand at
    // 0.05 it is 0.12. The visible ball below uses the unraised position.
    ball->m_position = Vector3(position.x, std::max(position.y, ball->m_currentRadius), position.z);
    ball->SetRotation(locator->Rotation());
    ball->SetScale(locator->LossyScale());
    if (engine::SceneObject* visible = ball->BallModel.Get()) {
        visible->GetTransform()->SetPosition(position);
        visible->GetTransform()->SetRotation(locator->Rotation());
        visible->GetTransform()->SetLocalScale(locator->LossyScale());
    }
}
