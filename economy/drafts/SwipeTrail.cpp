/*
 * Keeps a trail renderer under the first touch while a swipe is under way. The reveal's events
 * drive it: a start clears the ribbon and turns emission on, Update follows the touch, an end
 * turns emission off, and the trail's end locks further movement.
 */
#include "economy/drafts/SwipeTrail.h"

#include "economy/drafts/CardRevealUi.h"
#include "engine/Camera.h"
#include "engine/SceneObject.h"
#include "engine/TrailRenderer.h"
#include "engine/Transform.h"

void SwipeTrail::Awake()
{
    m_canSwipe = true;
    // A trail assigned beforehand is kept; otherwise this object's own is used, if it has one.
    if (!m_trail)
        m_trail = engine::Ref<engine::TrailRenderer>(GetSceneObject()->GetComponent<engine::TrailRenderer>());
    m_startListener = CardRevealUi::OnSwipeStart.Add(this, &SwipeTrail::StartTrail);
    m_endListener = CardRevealUi::OnSwipeEnd.Add(this, &SwipeTrail::EndTrail);
    m_lockListener = CardRevealUi::OnTrailEnd.Add(this, &SwipeTrail::LockTrail);
    SetEmitting(false);
}

void SwipeTrail::OnDestroy()
{
    CardRevealUi::OnSwipeStart.Remove(m_startListener);
    CardRevealUi::OnSwipeEnd.Remove(m_endListener);
    CardRevealUi::OnTrailEnd.Remove(m_lockListener);
}

void SwipeTrail::SetEmitting(bool emitting)
{
    if (engine::TrailRenderer* trail = m_trail.Get())
        trail->SetEmitting(emitting);
}

void SwipeTrail::StartTrail()
{
    m_trailEnabled = true;
    if (engine::TrailRenderer* trail = m_trail.Get())
        trail->Clear();
    ReadTouch();
    // Cleared again after the move, since the jump from the last position could otherwise draw a
    // line across the screen.
    if (engine::TrailRenderer* trail = m_trail.Get())
        trail->Clear();
    SetEmitting(true);
}

void SwipeTrail::EndTrail()
{
    SetEmitting(false);
    m_trailEnabled = false;
}

void SwipeTrail::ReadTouch()
{
    // A lifted finger ends the trail even before the end event arrives.
    if (engine::Input::TouchCount() == 0) {
        EndTrail();
        return;
    }
    m_touch = engine::Input::GetTouch(0);
    const engine::Camera* camera = engine::Camera::Main();
    if (!camera)
        return;
    // The third value is the distance from the camera: a near plane at 0.3 puts the ribbon at 0.8.
    m_touchPosition = camera->ScreenToWorldPoint(
        {m_touch.m_position.x, m_touch.m_position.y, camera->NearClipPlane() + DEPTH_PAST_NEAR_PLANE});
    GetSceneObject()->GetTransform()->SetPosition(m_touchPosition);
}

void SwipeTrail::Update()
{
    if (!m_canSwipe)
        return;
    if (!m_trailEnabled) {
        // Between swipes the object is held at the last touch.
        GetSceneObject()->GetTransform()->SetPosition(m_touchPosition);
        return;
    }
    ReadTouch();
    if (engine::TrailRenderer* trail = m_trail.Get(); trail && !trail->Enabled())
        trail->SetEnabled(true);
}
