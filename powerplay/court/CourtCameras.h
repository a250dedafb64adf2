#pragma once

#include <string>

#include "engine/Animator.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "powerplay/court/CameraBase.h"
#include "powerplay/court/CourtLinks.h"
#include "gamedata/plays/OpportunityDefines.h"

/// The tip-off view: from the player athlete's place at an eye height that rises and falls with
/// the watched opponent's feet. Its shakes do not advance.
class BlockShotCamera : public CourtViewCamera
{
public:
    static constexpr float CAMERA_HEIGHT_DEFENSIVE_BLOCK_SHOT = 1.75f;
    static constexpr float CAM_LOOK_AT_HEIGHT = 1.95f;
    static constexpr const char* LEFT_TOES_NODE = "LeftToes";

    void SetActive(bool active) override;
    void UpdateCamera() override;

private:
    float m_playerHeightOffset = 0.0f;
    engine::Matrix4x4 m_rotationYMatrix = engine::Matrix4x4::Identity();
};

/// The intercept and steal view: from the player athlete's place along its facing, turning
/// slowly to the ball once the play has succeeded.
class EditorControlledCamera : public CourtViewCamera
{
public:
    static constexpr float SMOOTHING_FACTOR_POST_INPUT = 0.5f;
    static constexpr float CAMERA_HEIGHT_DEFENSIVE = 1.5f;
    static constexpr float CAMERA_HEIGHT_OFFSET_BASE = 2.15f;

    void SetActive(bool active) override;
    void UpdateCamera() override;
    void SetCameraHeight(float cameraHeight, float cameraLookatHeightOffset_);
    void OnOpportunitySuccess(const std::string& opportunity_type, OpportunityDefines::EOpportunitySuccessQuality successQuality,
                              bool goalScored);

    float GetCameraHeight() const { return m_cameraHeight; }

private:
    float m_cameraHeight = 0.0f;
    float m_cameraLookatHeightOffset = 0.0f;
    bool m_postInput = false;
    bool m_listening = false;
    engine::Matrix4x4 m_rotationYMatrix = engine::Matrix4x4::Identity();
};

/// The dunk view: from a fixed place looking at a node of the dunking athlete.
class FollowNodeCamera : public CameraBase
{
public:
    void SetupCamera(engine::Transform* athleteLookAt, const engine::Vector3& cameraPosition);
    void UpdateCamera() override;

private:
    engine::Ref<engine::Transform> m_lookAtThis;
    engine::Vector3 m_cameraPosition = engine::Vector3::Zero();
};

/// A fixed view; it has no slot in the manager's table.
class FixedPositionCamera : public CameraBase
{
public:
    void SetTargets(const engine::Vector3& targetPosition, const engine::Vector3& targetLookAt);
    void UpdateCamera() override;

private:
    engine::Vector3 m_targetPosition = engine::Vector3::Zero();
    engine::Vector3 m_targetLookAt = engine::Vector3::Zero();
};

/// A view carried by an animated scene object; no play requests it.
class AnimatedCamera : public CameraBase
{
public:
    static constexpr const char* ANIM_STATE = "animSource";

    /// Nothing when no object has that name.
    void SetupCamera(const std::string& camera_resource_name, const engine::Vector3& start_pos);
    void SetActive(bool active) override;
    void UpdateCamera() override;
    bool GetIsAnimPlaying() const;

private:
    engine::Ref<engine::SceneObject> m_animatedObject;
    engine::Ref<engine::Animator> m_animator;
    engine::Vector3 m_posOffset = engine::Vector3::Zero();
};
