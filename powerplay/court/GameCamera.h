#pragma once

#include "engine/Ref.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "powerplay/court/CameraBase.h"
#include "powerplay/court/CourtLinks.h"

/// The camera of the offensive plays: it rides behind the ball before the throw, turns to follow
/// a pass, and after a shot holds briefly before zooming toward the hoop (slowly or at once),
/// stopping the zoom where it is once the ball meets the rim or backboard. Its throw state lives
/// from one activation to the next.
class GameCamera : public CourtViewCamera
{
public:
    enum class EBallFollowMode
    {
        ballFollowModeSlowZoom = 0,
        ballFollowModeCrashZoom = 1,
        ballFollowModeCount = 2,
    };

    static constexpr float POST_THROW_DELAY_PERIOD = 0.25f;
    static constexpr float SLOW_ZOOM_FOV_CHANGE_RATE = 10.0f;
    static constexpr float SLOW_ZOOM_TARGET_FOV = 45.0f;
    static constexpr float SLOW_ZOOM_SMOOTHING_FACTOR_XZ = 2.0f;
    static constexpr float SLOW_ZOOM_SMOOTHING_FACTOR_Y = 1.5f;
    static constexpr float CRASH_ZOOM_FOV_BLEND_RATE = 3.0f;
    static constexpr float CRASH_ZOOM_TARGET_FOV = 40.0f;
    static constexpr float CRASH_ZOOM_SMOOTHING_FACTOR_XZ = 2.0f;
    static constexpr float CRASH_ZOOM_SMOOTHING_FACTOR_Y = 1.5f;
    static constexpr float POST_THROW_SMOOTHING = 6.0f;
    /// Screens taller than this (height over width) get the lens shift.
    static constexpr float TALL_SCREEN_ASPECT = 2.0370371f;
    static inline const engine::Vector3 CAM_POS_PAINT_EXTRA_OFFSET{0.0f, -0.3f, 0.1f};

    void SetActive(bool active) override;
    void ResetState() override;
    void UpdateCamera() override;

    void OnBallThrown(engine::Vector3 ballOrigin, bool isShot);
    void OnBallHitBackboardOrRim(engine::Vector3 collisionPos);
    void OnBallWentInGoal(engine::Vector3 collisionPos);
    /// Throws NotImplementedException "Not implemented!!!".
    [[noreturn]] void DebugCycleViewpoint();
    /// A fixed debug view from behind the player's end; not part of play.
    void ApplyDebugGameCamera();

    engine::Vector3 GetTargetPosition() const { return m_targetPosition; }
    engine::Vector3 GetTargetLookAt() const { return m_targetLookAt; }
    bool GetBallThrown() const { return m_ballThrown; }

    // Scene settings.
    EBallFollowMode m_ballFollowMode = EBallFollowMode::ballFollowModeSlowZoom;
    float m_scaleCorrection = 1.0f;
    float m_scaleCorrectionLowAspect = 1.0f;
    engine::Vector2 m_lensShift{0.0f, 0.0f};

private:
    void Listen(bool listen);
    void ApplyScreenShape();

    bool m_listening = false;
    bool m_ballThrown = false;
    bool m_ballShot = false;
    bool m_ballHitBackboardOrRim = false;
    bool m_ballWentInNet = false;
    float m_postThrowTimer = 0.0f;
    engine::Vector3 m_targetPosition = engine::Vector3::Zero();
    engine::Vector3 m_targetLookAt = engine::Vector3::Zero();
    engine::Matrix4x4 m_rotationYMatrix = engine::Matrix4x4::Identity();
};
