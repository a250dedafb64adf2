/*
 * Moves the match camera through a play: it sits behind the ball until the throw, then either
 * turns after a pass or zooms on a shot. Ball events only set flags and reset a timer;
 * UpdateCamera reads them each frame and picks the phase. The target position and look-at point
 * persist between frames, so a later phase continues from where the last one left them. SetActive
 * must switch the camera on first, since it subscribes to the ball, clears the flags and finds the
 * court.
 */
#include "powerplay/court/GameCamera.h"

#include <algorithm>

#include "core/util/CollectionErrors.h"
#include "engine/Camera.h"
#include "engine/Time.h"
#include "engine/math/Mathf.h"
#include "powerplay/ball/BallPhysicsComponent.h"
#include "powerplay/court/CameraLookups.h"
#include "powerplay/court/DWKGameWorld.h"

using engine::Vector3;

void GameCamera::Listen(bool listen)
{
    // Keeps adding and removing in pairs: a repeated call would otherwise register the same
    // handlers twice.
    if (listen == m_listening)
        return;
    m_listening = listen;
    using Ball = BallPhysicsComponent;
    if (listen) {
        Ball::BallThrown.Add(this, &GameCamera::OnBallThrown);
        Ball::BallHitBackboard.Add(this, &GameCamera::OnBallHitBackboardOrRim);
        Ball::BallHitRim.Add(this, &GameCamera::OnBallHitBackboardOrRim);
        Ball::BallWentInGoal.Add(this, &GameCamera::OnBallWentInGoal);
    } else {
        Ball::BallThrown.Remove(this, &GameCamera::OnBallThrown);
        Ball::BallHitBackboard.Remove(this, &GameCamera::OnBallHitBackboardOrRim);
        Ball::BallHitRim.Remove(this, &GameCamera::OnBallHitBackboardOrRim);
        Ball::BallWentInGoal.Remove(this, &GameCamera::OnBallWentInGoal);
    }
}

void GameCamera::SetActive(bool active)
{
    // The play's state is cleared only on the change from off to on, so a repeated SetActive(true)
    // during a shot doesn't disturb it.
    if (active && !m_isActive) {
        Listen(true);
        ResetState();
        m_ballThrown = false;
        m_ballShot = false;
        m_ballHitBackboardOrRim = false;
        m_ballWentInNet = false;
        m_postThrowTimer = 0.0f;
        FindCourt();
    } else if (!active && m_isActive) {
        Listen(false);
    }
    CameraBase::SetActive(active);
    ApplyScreenShape();
}

void GameCamera::ApplyScreenShape()
{
    // Without a screen size the divisions below would have a zero divisor.
    if (m_screenWidth <= 0.0f || m_screenHeight <= 0.0f)
        return;
    const bool tall = m_screenHeight / m_screenWidth > TALL_SCREEN_ASPECT;
    if (tall) {
        if (engine::Camera* camera = m_camera.Get()) {
            camera->SetUsePhysicalProperties(true);
            camera->SetLensShift(m_lensShift);
            camera->SetGateFit(engine::GateFitMode::Vertical);
        }
    }
    const float correction = tall ? m_scaleCorrection : m_scaleCorrectionLowAspect;
    // The shift is zero at a width to height ratio of 2:3 and grows as the screen narrows: 720 by
    // 1280 gives 0.6667 - 0.5625, about 0.104, times the correction.
    m_cameraOffset.y = correction * (0.6666667f - m_screenWidth / m_screenHeight);
}

void GameCamera::ResetState() { CameraBase::ResetState(); }

void GameCamera::OnBallThrown(Vector3, bool isShot)
{
    m_ballShot = isShot;
    m_ballThrown = true;
    m_postThrowTimer = 0.0f;
}

void GameCamera::OnBallHitBackboardOrRim(Vector3) { m_ballHitBackboardOrRim = true; }

void GameCamera::OnBallWentInGoal(Vector3) { m_ballWentInNet = true; }

void GameCamera::UpdateCamera()
{
    if (!m_isActive)
        return;
    const float dt = engine::Time::DeltaTime();
    UpdateBaseCamera(dt);
    Vector3 ball;
    if (!camera_lookups::PlayerAthlete(m_world) || !camera_lookups::BallPosition(m_world, ball))
        return;
    const Vector3 rim = m_world->GetOpponentsRimPosition();
    m_rotationYMatrix = camera_lookups::ThrowRotation(m_gameFlowNode);

    if (!m_ballThrown) {
        Vector3 offset = CAM_POS_OFFSET;
        if (const ICourtGeometry* flow = m_gameFlowNode.Get())
            if (flow->GetCourtZone(ball) == OpportunityDefines::ECourtZone::CourtZoneOffensivePaint)
                offset += CAM_POS_PAINT_EXTRA_OFFSET;
        // Stored in members because both points are still needed once the ball has left: they are
        // what the camera holds on to after the throw.
        m_targetPosition = ball + m_rotationYMatrix.MultiplyVector(offset);
        m_targetLookAt = ball + m_rotationYMatrix.MultiplyVector(CAM_LOOK_AT_OFFSET);
        ApplyUnsmoothed(m_targetPosition, m_targetLookAt, DEFAULT_FOV);
        return;
    }
    if (!m_ballShot) {
        // The camera stays where the pass left it and turns to follow the ball.
        m_targetLookAt = ball;
        SmoothAndApply(m_targetPosition, ball, DEFAULT_FOV, SLOW_ZOOM_SMOOTHING_FACTOR_XZ, SLOW_ZOOM_SMOOTHING_FACTOR_Y, dt);
        return;
    }
    m_postThrowTimer += dt;
    const bool slowZoom = m_ballFollowMode == EBallFollowMode::ballFollowModeSlowZoom;
    const bool crashZoom = m_ballFollowMode == EBallFollowMode::ballFollowModeCrashZoom;
    // A shot first holds the view for the delay. Any follow mode other than the two zooms stays in
    // this branch for the whole flight.
    if (m_postThrowTimer <= POST_THROW_DELAY_PERIOD || (!slowZoom && !crashZoom)) {
        SmoothAndApply(m_targetPosition, m_targetLookAt, DEFAULT_FOV, POST_THROW_SMOOTHING, POST_THROW_SMOOTHING, dt);
        return;
    }
    // Starting from the current value means that a ball touching the hoop simply freezes the zoom,
    // while smoothing goes on toward the last look-at point.
    float fov = m_currentFov;
    // Once the ball meets the hoop the zoom stops where it is.
    if (!m_ballHitBackboardOrRim && !m_ballWentInNet) {
        // Looks between ball and rim, nearer the rim: with the ball at z 2 and the rim at z 12,
        // the point is 0.8 + 7.2 = 8.
        m_targetLookAt = ball * 0.4f + rim * 0.6f;
        // The slow zoom changes at a constant rate and stops on its target. The crash zoom covers
        // a share of the remaining gap each frame, so it starts fast and eases out; clamping that
        // share to 1 keeps a long frame from overshooting.
        if (slowZoom)
            fov = engine::Mathf::MoveTowards(m_currentFov, SLOW_ZOOM_TARGET_FOV, SLOW_ZOOM_FOV_CHANGE_RATE * dt);
        else
            fov = m_currentFov + engine::Mathf::Clamp(CRASH_ZOOM_FOV_BLEND_RATE * dt, 0.0f, 1.0f) * (CRASH_ZOOM_TARGET_FOV - m_currentFov);
    }
    if (slowZoom)
        SmoothAndApply(m_targetPosition, m_targetLookAt, fov, SLOW_ZOOM_SMOOTHING_FACTOR_XZ, SLOW_ZOOM_SMOOTHING_FACTOR_Y, dt);
    else
        SmoothAndApply(m_targetPosition, m_targetLookAt, fov, CRASH_ZOOM_SMOOTHING_FACTOR_XZ, CRASH_ZOOM_SMOOTHING_FACTOR_Y, dt);
}

void GameCamera::DebugCycleViewpoint()
{
    throw Tarnby::Core::Collections::NotImplementedException(NOT_IMPLEMENTED);
}

void GameCamera::ApplyDebugGameCamera()
{
    ApplyUnsmoothed(Vector3(0.0f, 6.0f, -16.0f), Vector3(0.0f, 1.0f, 0.0f), DEFAULT_FOV);
}
