/*
 * Holds the shared camera work: screen-shake effects, the field of view for the display's shape,
 * and moving the camera toward a target. Initialise reads the screen size and the camera that the
 * later calls use. UpdateBaseCamera advances the shakes and drops finished ones; ApplyUnsmoothed
 * and SmoothAndApply then add their summed offset as they place the camera. The stored position
 * and look-at point stay free of shake, so it does not build up in the smoothing.
 */
#include "powerplay/court/CameraBase.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/util/CollectionErrors.h"
#include "engine/Camera.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

using engine::Vector3;

ShakeEffect::ShakeEffect(float scaleFactorX, float scaleFactorY, float damping, float min_cutoff, float speed)
    : m_scaleFactorX(scaleFactorX), m_scaleFactorY(scaleFactorY), m_damping(damping), m_minCutoff(min_cutoff), m_speed(speed)
{
}

void ShakeEffect::Shake(float magnitude)
{
    // A weaker shake leaves the running one alone; one of equal strength restarts it.
    if (magnitude < m_shakeMagnitude)
        return;
    m_shakeMagnitude = magnitude;
    m_shakeOffset = Vector3::Zero();
    // Random starting phases keep the two axes from swinging in step.
    m_shakeTimerX = engine::Random::Range(0.0f, 1.0f);
    m_shakeTimerY = engine::Random::Range(0.0f, 1.0f);
}

// Returns true once the shake is over, which tells UpdateBaseCamera to remove it.
bool ShakeEffect::Update(float delta_time)
{
    if (m_shakeMagnitude == 0.0f)
        return true;
    // With a damping of 5 and a step of 0.02 s, 0.9 of the strength remains.
    m_shakeMagnitude *= 1.0f - m_damping * delta_time;
    if (std::fabs(m_shakeMagnitude) < m_minCutoff) {
        m_shakeMagnitude = 0.0f;
        return true;
    }
    m_shakeTimerX += m_speed * delta_time;
    m_shakeTimerY += m_speed * delta_time;
    m_shakeOffset = Vector3(m_shakeMagnitude * std::sin(m_shakeTimerX) * m_scaleFactorX,
                            m_shakeMagnitude * std::sin(m_shakeTimerY) * m_scaleFactorY, 0.0f);
    return false;
}

void ShakeEffect::Reset()
{
    m_shakeMagnitude = 0.0f;
    m_shakeOffset = Vector3::Zero();
}

void CameraBase::Initialise()
{
    m_screenWidth = static_cast<float>(engine::Screen::Width());
    m_screenHeight = static_cast<float>(engine::Screen::Height());
    // A screen height of zero gives a ratio of 1 instead of a division by zero.
    m_aspectRatio = m_screenHeight > 0.0f ? m_screenWidth / m_screenHeight : 1.0f;
    m_camera = engine::Ref<engine::Camera>(GetComponent<engine::Camera>());
    m_shakeEffects.clear();
}

void CameraBase::ResetState()
{
    m_currentPosition = CAM_POS_OFFSET;
    m_currentLookAt = CAM_LOOK_AT_OFFSET;
    // Only the stored value changes here; the camera component gets its field of view from
    // ApplyDisplayFov.
    m_currentFov = DEFAULT_FOV;
    Place(m_currentPosition, m_currentLookAt);
}

void CameraBase::OnDestroy()
{
    if (m_isActive)
        SetActive(false);
}

void CameraBase::UpdateBaseCamera(float scaleTime)
{
    // Goes backwards so that erasing an entry does not shift those still to be visited.
    for (std::size_t i = m_shakeEffects.size(); i-- > 0;)
        if (m_shakeEffects[i].Update(scaleTime))
            m_shakeEffects.erase(m_shakeEffects.begin() + static_cast<std::ptrdiff_t>(i));
}

void CameraBase::Shake(float magnitude)
{
    Shake(magnitude, CAMERA_SHAKE_SCALE_FACTOR_X, CAMERA_SHAKE_SCALE_FACTOR_Y, CAMERA_SHAKE_DAMPING, CAMERA_SHAKE_SPEED);
}

void CameraBase::Shake(float magnitude, float scaleX, float scaleY, float damping, float speed)
{
    ShakeEffect effect(scaleX, scaleY, damping, CAMERA_SHAKE_MIN_CUTOFF, speed);
    effect.Shake(magnitude);
    // Every call adds its own effect, so overlapping shakes sum and a weak one is not dropped
    // beside a strong one.
    m_shakeEffects.push_back(effect);
}

Vector3 CameraBase::GetShakeOffset() const
{
    Vector3 sum = Vector3::Zero();
    for (const ShakeEffect& effect : m_shakeEffects)
        sum += effect.GetOffset();
    return sum;
}

// Widens or narrows the angle to suit the screen. While the angles stay below 90 degrees, atan
// undoes tan and the result is fov * reference ratio * height / width: a screen of the reference
// shape returns fov, one half as wide for its height returns twice that.
float CameraBase::CalculateDisplayFov(float fov) const
{
    if (m_screenWidth <= 0.0f)
        return fov;
    constexpr float REFERENCE_WIDTH_OVER_HEIGHT = CAMERA_BASE_RESOLUTION_X / CAMERA_BASE_RESOLUTION_Y;
    const float a = std::atan(std::tan(fov * 0.5f * REFERENCE_WIDTH_OVER_HEIGHT * engine::Mathf::Deg2Rad));
    const float b = std::atan(std::tan(m_screenHeight / m_screenWidth * a));
    return 2.0f * b * engine::Mathf::Rad2Deg;
}

void CameraBase::ApplyDisplayFov(float fov)
{
    float shown = m_overwriteFov;
    if (!m_bOverwriteFov) {
        shown = CalculateDisplayFov(fov);
        // Keeps the last shown angle, so switching the override on holds the present view until
        // another value is set.
        m_overwriteFov = shown;
    }
    if (engine::Camera* camera = m_camera.Get())
        camera->SetFieldOfView(shown);
    // Stores the requested angle, not the one adjusted for the display.
    m_currentFov = fov;
}

void CameraBase::Place(const Vector3& position, const Vector3& lookAt)
{
    engine::Transform* t = GetTransform();
    t->SetPosition(position);
    const Vector3 view = lookAt - position;
    // When both points coincide there is no direction to look in, so the old rotation stays.
    if (view.SqrMagnitude() > 1e-12f)
        t->SetRotation(engine::Quaternion::LookRotation(view, Vector3::Up()));
}

void CameraBase::ApplyUnsmoothed(const Vector3& targetPos, const Vector3& targetLookAt, float fov)
{
    const Vector3 shake = GetShakeOffset();
    m_currentPosition = targetPos;
    m_currentLookAt = targetLookAt;
    ApplyDisplayFov(fov);
    Place(targetPos + shake + m_cameraOffset, targetLookAt + shake + m_cameraOffset);
}

void CameraBase::SmoothAndApply(const Vector3& targetPos, const Vector3& targetLookAt, float fov, float smoothingRatio,
                                float smoothingRatioY, float deltaTime)
{
    // The cap at 1 stops a long frame from overshooting the target. A ratio of 5 over 0.1 s gives
    // 0.5, so 0 moves to 5 on the way to 10; over 0.3 s it lands on 10. Height has its own ratio.
    const float k = std::min(smoothingRatio * deltaTime, 1.0f);
    const float kY = std::min(smoothingRatioY * deltaTime, 1.0f);
    const auto step = [k, kY](const Vector3& current, const Vector3& target) {
        return Vector3(current.x + (target.x - current.x) * k, current.y + (target.y - current.y) * kY,
                       current.z + (target.z - current.z) * k);
    };
    const Vector3 newPosition = step(m_currentPosition, targetPos);
    const Vector3 newLookAt = step(m_currentLookAt, targetLookAt);

    Vector3 shake = GetShakeOffset();
    if (shake.SqrMagnitude() >= 1e-10f) {
        // A shake's x moves the view sideways whichever way the camera faces.
        const Vector3 view = newLookAt - newPosition;
        const Vector3 d = view.SqrMagnitude() > 1e-12f ? view.Normalized() : Vector3::Forward();
        // The heading is the angle around the vertical axis, 0 for a view along +z and 90 degrees
        // along +x; tilt is ignored.
        const float heading = std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
        shake = engine::Quaternion::AngleAxis(heading, Vector3::Up()) * shake;
    }
    ApplyDisplayFov(fov);
    // Shows the stored values before they advance, so the step computed above becomes visible at
    // the next call.
    Place(m_currentPosition + shake + m_cameraOffset, m_currentLookAt + shake + m_cameraOffset);
    m_currentPosition = newPosition;
    m_currentLookAt = newLookAt;
}

void CameraBase::GetExtentsAtZDepth() const
{
    throw Tarnby::Core::Collections::NotImplementedException(NOT_IMPLEMENTED);
}

void CameraBase::SmoothAndApplyWithSlerp() const
{
    throw Tarnby::Core::Collections::NotImplementedException(NOT_IMPLEMENTED);
}

void CameraBase::ApplyFromModel() const
{
    throw Tarnby::Core::Collections::NotImplementedException(NOT_IMPLEMENTED);
}
