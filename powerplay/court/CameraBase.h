#pragma once

#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "powerplay/court/CourtLinks.h"

class DWKGameWorld;

namespace engine {
class Camera;
}

/// One decaying shake: an offset that swings on two sines while its magnitude dies down.
class ShakeEffect
{
public:
    ShakeEffect(float scaleFactorX, float scaleFactorY, float damping, float min_cutoff, float speed);

    /// Ignored while a stronger shake runs; otherwise restarts at `magnitude` with random phases.
    void Shake(float magnitude);
    /// True once the shake has ended.
    bool Update(float delta_time);
    engine::Vector3 GetOffset() const { return m_shakeOffset; }
    float GetMagnitude() const { return m_shakeMagnitude; }
    void Reset();

private:
    float m_scaleFactorX;
    float m_scaleFactorY;
    float m_damping;
    float m_minCutoff;
    float m_speed;
    float m_shakeMagnitude = 0.0f;
    engine::Vector3 m_shakeOffset = engine::Vector3::Zero();
    float m_shakeTimerX = 0.0f;
    float m_shakeTimerY = 0.0f;
};

/// The base of the court's camera components: it places the engine camera on the same object at
/// a position looking at a point, with the field of view corrected for the screen's shape,
/// optional smoothing (the picture follows the smoothed path one frame behind) and any number of
/// additive shakes. The camera manager activates one at a time and updates it once per frame of
/// a power play. Main thread only.
class CameraBase : public engine::Behaviour
{
public:
    static constexpr float CAMERA_BASE_RESOLUTION_X = 640.0f;
    static constexpr float CAMERA_BASE_RESOLUTION_Y = 960.0f;
    static constexpr float CAMERA_SHAKE_SCALE_FACTOR_X = 0.05f;
    static constexpr float CAMERA_SHAKE_SCALE_FACTOR_Y = 0.05f;
    static constexpr float CAMERA_SHAKE_DAMPING = 10.0f;
    static constexpr float CAMERA_SHAKE_MIN_CUTOFF = 0.1f;
    static constexpr float CAMERA_SHAKE_SPEED = 50.0f;
    static constexpr float DEFAULT_FOV = 55.0f;
    static constexpr const char* NOT_IMPLEMENTED = "Not implemented!!!";
    static inline const engine::Vector3 CAM_POS_OFFSET{0.0f, 0.48f, 1.2f};
    static inline const engine::Vector3 CAM_LOOK_AT_OFFSET{0.0f, 0.45f, 0.0f};

    /// Takes the screen's size and the engine camera of its object; no shakes.
    virtual void Initialise();
    virtual void SetActive(bool active) { m_isActive = active; }
    virtual void ResetState();
    virtual void UpdateCamera() {}

    /// Advances every shake and drops the ones that ended.
    void UpdateBaseCamera(float scaleTime);
    /// Each call adds a new shake, so shakes add up.
    void Shake(float magnitude);
    void Shake(float magnitude, float scaleX, float scaleY, float damping, float speed);
    void TestShake() { Shake(5.0f, 0.05f, 0.05f, 7.5f, 50.0f); }

    void ApplyUnsmoothed(const engine::Vector3& targetPos, const engine::Vector3& targetLookAt, float fov);
    /// Moves the smoothed position and look-at toward the targets (`smoothingRatioY` for heights)
    /// and shows where they were before this step.
    void SmoothAndApply(const engine::Vector3& targetPos, const engine::Vector3& targetLookAt, float fov, float smoothingRatio,
                        float smoothingRatioY, float deltaTime);
    /// The field of view shown on this screen for one designed on the 640 × 960 reference.
    float CalculateDisplayFov(float fov) const;

    engine::Vector3 GetCurrentPosition() const { return m_currentPosition; }
    engine::Vector3 GetCurrentLookAt() const { return m_currentLookAt; }
    void SetCurrentPosition(const engine::Vector3& position) { m_currentPosition = position; }
    void SetCurrentLookAt(const engine::Vector3& lookAt) { m_currentLookAt = lookAt; }
    float GetCurrentFov() const { return m_currentFov; }
    bool IsActive() const { return m_isActive; }
    int GetShakeCount() const { return static_cast<int>(m_shakeEffects.size()); }
    engine::Vector3 GetShakeOffset() const;
    /// What the game camera adds for the screen's shape.
    engine::Vector3 GetCameraOffset() const { return m_cameraOffset; }
    engine::Camera* GetCamera() const { return m_camera.Get(); }

    /// Each throws NotImplementedException "Not implemented!!!".
    [[noreturn]] void GetExtentsAtZDepth() const;
    [[noreturn]] void SmoothAndApplyWithSlerp() const;
    [[noreturn]] void ApplyFromModel() const;

    // Scene settings.
    bool m_bOverwriteFov = false;
    float m_overwriteFov = DEFAULT_FOV;

protected:
    /// An active camera torn down still takes its listeners away.
    void OnDestroy() override;
    void ApplyDisplayFov(float fov);
    void Place(const engine::Vector3& position, const engine::Vector3& lookAt);

    float m_screenWidth = 0.0f;
    float m_screenHeight = 0.0f;
    float m_aspectRatio = 1.0f;
    float m_currentFov = DEFAULT_FOV;
    engine::Vector3 m_cameraOffset = engine::Vector3::Zero();
    bool m_isActive = false;
    engine::Vector3 m_currentPosition = engine::Vector3::Zero();
    engine::Vector3 m_currentLookAt = engine::Vector3::Zero();
    std::vector<ShakeEffect> m_shakeEffects;
    engine::Ref<engine::Camera> m_camera;
};

/// A camera that follows the court: it finds the court world when set up and the match scene
/// controller's geometry at each activation.
class CourtViewCamera : public CameraBase
{
public:
    void Initialise() override;

protected:
    /// Called when the camera becomes active.
    void FindCourt();

    engine::Ref<DWKGameWorld> m_world;
    engine::Ref<ICourtGeometry> m_gameFlowNode;
};
