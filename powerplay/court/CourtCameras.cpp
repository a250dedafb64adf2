/*
 * Computes where each court view stands and what it looks at, then hands eye, target and field of
 * view to ApplyUnsmoothed or SmoothAndApply. SetActive does the set-up on the change from off to
 * on and calls CameraBase::SetActive last, so that its test of m_isActive still sees the old
 * state. UpdateCamera then runs per frame and recomputes the view from the current scene. When
 * something it needs is absent it applies nothing, and the last view stays.
 */
#include "powerplay/court/CourtCameras.h"

#include <string_view>
#include <vector>

#include "engine/Time.h"
#include "powerplay/athletes/AthleteComponentBase.h"
#include "powerplay/court/CameraLookups.h"
#include "powerplay/court/DWKGameWorld.h"
#include "powerplay/handlers/OpportunityHandlerBase.h"

using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

namespace {

// Depth first, a direct child before the children's children of an earlier one.
Transform* FindNode(Transform* root, std::string_view name)
{
    // Lets the recursion below pass on a null child unchecked. The root's own name is not tested.
    if (!root)
        return nullptr;
    for (int i = 0; i < root->ChildCount(); ++i)
        if (Transform* child = root->GetChild(i); child && child->GetSceneObject()->Name() == name)
            return child;
    for (int i = 0; i < root->ChildCount(); ++i)
        if (Transform* found = FindNode(root->GetChild(i), name))
            return found;
    return nullptr;
}

// Picks the first opponent of attacker type, else the first opponent, else null. With three
// opponents of whom only the second is an attacker, the second is returned.
SceneObject* WatchedOpponent(ICourtAthleteFactory& factory)
{
    const std::vector<SceneObject*> opponents = factory.GetActiveAthletes(false, false, false);
    for (SceneObject* athlete : opponents) {
        const auto* behaviour = dynamic_cast<const AthleteComponentBase*>(factory.GetAthleteBase(athlete));
        if (behaviour && behaviour->GetAthleteType() == OpportunityDefines::ATHLETE_TYPE_ATTACKER)
            return athlete;
    }
    return opponents.empty() ? nullptr : opponents.front();
}

}  // namespace

void BlockShotCamera::SetActive(bool active)
{
    if (active && !m_isActive) {
        ResetState();
        FindCourt();
        // Taken once per activation; a card height of 2.00 gives -0.15.
        m_playerHeightOffset = camera_lookups::CardHeight(camera_lookups::PlayerAthlete(m_world)) - 2.15f;
    }
    CameraBase::SetActive(active);
}

void BlockShotCamera::UpdateCamera()
{
    Vector3 ball;
    ICourtAthleteFactory* factory = camera_lookups::Athletes(m_world);
    SceneObject* player = camera_lookups::PlayerAthlete(m_world);
    if (!m_isActive || !factory || !player || !camera_lookups::BallPosition(m_world, ball))
        return;
    SceneObject* watched = WatchedOpponent(*factory);
    if (!watched)
        return;
    m_rotationYMatrix = camera_lookups::ThrowRotation(m_gameFlowNode);
    // The reference frame faces negative z: with no rotation, a player at z = 5 looks towards z =
    // 4.
    const Vector3 f = m_rotationYMatrix.MultiplyVector(Vector3(0.0f, 0.0f, -1.0f)).Normalized();
    const Transform* toes = FindNode(watched->GetTransform(), LEFT_TOES_NODE);
    const float t = toes ? toes->Position().y : 0.0f;
    const Vector3 p = player->GetTransform()->Position();
    const float h = m_playerHeightOffset;
    // With an offset of -0.15 and toes at 0.3, the eye is at 1.90 and the target at 2.10, so the
    // view tilts slightly upwards.
    ApplyUnsmoothed(Vector3(p.x, h + CAMERA_HEIGHT_DEFENSIVE_BLOCK_SHOT + t, p.z),
                    Vector3(p.x + f.x, h + CAM_LOOK_AT_HEIGHT + t, p.z + f.z), DEFAULT_FOV);
}

void EditorControlledCamera::SetActive(bool active)
{
    if (active && !m_isActive) {
        ResetState();
        FindCourt();
        m_cameraLookatHeightOffset = 0.0f;
        m_postInput = false;
        // A card height of 2.00 gives an eye height of 1.35.
        m_cameraHeight = camera_lookups::CardHeight(camera_lookups::PlayerAthlete(m_world)) - CAMERA_HEIGHT_OFFSET_BASE +
                         CAMERA_HEIGHT_DEFENSIVE;
        // m_listening pairs one Add with one Remove, however often SetActive is called with the
        // same value.
        if (!m_listening)
            OpportunityHandlerBase::OpportunitySuccess.Add(this, &EditorControlledCamera::OnOpportunitySuccess);
        m_listening = true;
    } else if (!active && m_listening) {
        OpportunityHandlerBase::OpportunitySuccess.Remove(this, &EditorControlledCamera::OnOpportunitySuccess);
        m_listening = false;
    }
    CameraBase::SetActive(active);
}

// Call this after SetActive(true), which overwrites both values when it switches the view on.
void EditorControlledCamera::SetCameraHeight(float cameraHeight, float cameraLookatHeightOffset_)
{
    m_cameraHeight = cameraHeight;
    m_cameraLookatHeightOffset = cameraLookatHeightOffset_;
}

void EditorControlledCamera::OnOpportunitySuccess(const std::string&, OpportunityDefines::EOpportunitySuccessQuality, bool)
{
    // Success of whatever type or quality counts, and the flag holds until the next activation.
    m_postInput = true;
}

void EditorControlledCamera::UpdateCamera()
{
    const float dt = engine::Time::DeltaTime();
    // Comes before the active check, so the base's per-frame work goes on while this view is off.
    UpdateBaseCamera(dt);
    SceneObject* player = camera_lookups::PlayerAthlete(m_world);
    if (!m_isActive || !player)
        return;
    m_rotationYMatrix = camera_lookups::ThrowRotation(m_gameFlowNode);
    const Vector3 f = m_rotationYMatrix.MultiplyVector(Vector3(0.0f, 0.0f, -1.0f));
    const Vector3 p = player->GetTransform()->Position();
    const Vector3 eye(p.x, m_cameraHeight, p.z);
    if (!m_postInput) {
        ApplyUnsmoothed(eye, Vector3(p.x + f.x, m_cameraHeight + f.y + m_cameraLookatHeightOffset, p.z + f.z), DEFAULT_FOV);
        return;
    }
    Vector3 ball;
    // Without a ball the view is not moved this frame.
    if (camera_lookups::BallPosition(m_world, ball))
        SmoothAndApply(eye, ball, DEFAULT_FOV, SMOOTHING_FACTOR_POST_INPUT, SMOOTHING_FACTOR_POST_INPUT, dt);
}

void FollowNodeCamera::SetupCamera(Transform* athleteLookAt, const Vector3& cameraPosition)
{
    m_lookAtThis = engine::Ref<Transform>(athleteLookAt);
    m_cameraPosition = cameraPosition;
}

void FollowNodeCamera::UpdateCamera()
{
    UpdateBaseCamera(engine::Time::DeltaTime());
    if (const Transform* node = m_lookAtThis.Get(); m_isActive && node)
        ApplyUnsmoothed(m_cameraPosition, node->Position(), DEFAULT_FOV);
}

void FixedPositionCamera::SetTargets(const Vector3& targetPosition, const Vector3& targetLookAt)
{
    m_targetPosition = targetPosition;
    m_targetLookAt = targetLookAt;
}

// Has no active check, and both points start at the origin, so SetTargets must come first.
void FixedPositionCamera::UpdateCamera()
{
    UpdateBaseCamera(engine::Time::DeltaTime());
    ApplyUnsmoothed(m_targetPosition, m_targetLookAt, DEFAULT_FOV);
}

void AnimatedCamera::SetupCamera(const std::string& camera_resource_name, const Vector3& start_pos)
{
    // An unknown name keeps the earlier object, animator and offset.
    SceneObject* object = SceneObject::Find(camera_resource_name);
    if (!object)
        return;
    m_animatedObject = engine::Ref<SceneObject>(object);
    m_animator = engine::Ref<engine::Animator>(object->GetComponent<engine::Animator>());
    m_posOffset = start_pos;
}

void AnimatedCamera::SetActive(bool active)
{
    // Rewinds to the start on switching on only, so SetupCamera has to come before it.
    if (active && !m_isActive)
        if (engine::Animator* animator = m_animator.Get())
            animator->Play(ANIM_STATE, 0, 0.0f);
    CameraBase::SetActive(active);
}

void AnimatedCamera::UpdateCamera()
{
    UpdateBaseCamera(engine::Time::DeltaTime());
    const SceneObject* object = m_animatedObject.Get();
    if (!m_isActive || !m_animator || !object)
        return;
    // The offset moves eye and target alike, leaving the direction to the object's forward axis.
    const Vector3 position = object->GetTransform()->Position() + m_posOffset;
    ApplyUnsmoothed(position, position + object->GetTransform()->Forward(), DEFAULT_FOV);
}

bool AnimatedCamera::GetIsAnimPlaying() const
{
    const engine::Animator* animator = m_animator.Get();
    if (!animator)
        return false;
    // Normalized time counts passes through the clip: 0.4 or exactly 1.0 is still playing, while
    // 1.2 is playing only during a transition.
    if (animator->GetCurrentAnimatorStateInfo(0).m_normalizedTime <= 1.0f)
        return true;
    return animator->IsInTransition(0);
}
