/*
 * Turns pointer input into vertical movement of the campaign map, keeping the view between a lower
 * and an upper limit. Two of the scrollers move a camera and a third moves its own object; they
 * share one way of reading touch or mouse. Limits are given for the centre of the view, so half
 * the view's height is taken off the map's edges. They must be worked out before scrolling or
 * focusing, because the clamps rely on them.
 */
#include "progression/map/MapScrolling.h"

#include <cmath>

#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/math/Mathf.h"

namespace {

using engine::Input;
using engine::Vector2;
using engine::Vector3;

// The primary mouse button or the first touch.
struct Pointer
{
    // On the frame a touch ends, released is set and held is not; a touch that has just begun is
    // both pressed and held.
    bool m_pressed = false;
    bool m_held = false;
    bool m_released = false;
    Vector2 m_position;
};

Pointer ReadPointer()
{
    Pointer pointer;
    // A touch wins over the mouse, and the early return keeps the two from mixing in one frame. A
    // cancelled touch counts as released, so a drag can't stay open when the system takes the
    // touch away.
    if (Input::TouchCount() > 0) {
        const engine::Touch& touch = Input::GetTouch(0);
        pointer.m_position = touch.m_position;
        pointer.m_pressed = touch.m_phase == engine::TouchPhase::Began;
        pointer.m_released = touch.m_phase == engine::TouchPhase::Ended || touch.m_phase == engine::TouchPhase::Canceled;
        pointer.m_held = !pointer.m_released;
        return pointer;
    }
    pointer.m_position = Input::MousePosition();
    pointer.m_pressed = Input::GetMouseButtonDown(0);
    pointer.m_held = Input::GetMouseButton(0);
    pointer.m_released = Input::GetMouseButtonUp(0);
    return pointer;
}

engine::Camera* OrMain(const engine::Ref<engine::Camera>& camera)
{
    engine::Camera* live = camera.Get();
    // Falls back to the main camera when none is wired or the wired one is gone. The result can
    // still be null, so callers check it.
    return live ? live : engine::Camera::Main();
}

Vector3 PositionOf(const engine::Ref<engine::SceneObject>& object)
{
    const engine::SceneObject* live = object.Get();
    // A missing object reads as the origin, so an anchor that isn't wired acts as height 0.
    return live ? live->GetTransform()->Position() : Vector3();
}

}  // namespace

engine::Camera* MapScrolling::TheCamera() const { return OrMain(m_camera); }

// Changes map edges into limits for the camera's centre, in place, so a second call would shrink
// the range again. With height 1100, safe height 1000 and size 5, hudArea is 0.1; an upper edge of
// 55 becomes 50 + 50 * 0.1 * 0.4 = 52, and a lower edge of 0 becomes 5.
void MapScrolling::SetLimits()
{
    camSize = static_cast<float>(engine::Screen::Height());
    safeAreaSize = engine::Screen::SafeArea().height;
    hudArea = safeAreaSize > 0.0f ? (camSize - safeAreaSize) / safeAreaSize : 0.0f;
    const engine::Camera* camera = TheCamera();
    const float o = camera ? camera->OrthographicSize() : 0.0f;
    // On screens with cut-outs the map may scroll a little further up.
    yMax = (yMax - o) + (yMax - o) * hudArea * 0.4f;
    yMin = yMin + o;
}

void MapScrolling::FocusMap(const engine::Vector3& flagLocator)
{
    const float y = flagLocator.y;
    // Keeps the requested height unclamped, and does so even when there is no camera to move.
    m_focusMapVector = Vector3(0.0f, y, 0.0f);
    engine::Camera* camera = TheCamera();
    if (!camera)
        return;
    engine::Transform* transform = camera->GetSceneObject()->GetTransform();
    if (y > yMin && y < yMax)
        transform->SetPosition(Vector3(0.0f, y, 0.0f));
    else if (y > yMax)
        transform->SetPosition(Vector3(0.0f, yMax, 0.0f));
    else if (y < yMin)
        transform->SetPosition(Vector3(0.0f, yMin, 0.0f));
}

void MapScrolling::Update()
{
    const Pointer pointer = ReadPointer();
    engine::Camera* camera = TheCamera();
    if (!pointer.m_held || !camera) {
        drag = false;
        return;
    }
    engine::Transform* transform = camera->GetSceneObject()->GetTransform();
    const Vector3 world = camera->ScreenToWorldPoint(Vector3(pointer.m_position.x, pointer.m_position.y, 0.0f));
    // The offset from the camera depends on where the pointer is on the screen, not on how far the
    // map has scrolled.
    difference = world - transform->Position();
    // The grab point is taken once per drag. With the camera at 10 and the grab at 12, the offset
    // is 2 and the camera stays at 10, so there is no jump. When the pointer's offset falls to -1,
    // the camera goes to 13 and point 12 is still under it.
    if (!drag) {
        drag = true;
        origin = world;
    }
    // Moving by the pointer's displacement keeps the grabbed point of the map under the finger.
    const Vector3 moved = origin - difference;
    m_positionVector = Vector3(0.0f, engine::Mathf::Clamp(moved.y, yMin, yMax), GetSceneObject()->GetTransform()->Position().z);
    transform->SetPosition(m_positionVector);
}

engine::Camera* MapScrollControl::TheCamera() const
{
    engine::SceneObject* node = camNode.Get();
    return node ? node->GetComponent<engine::Camera>() : nullptr;
}

float MapScrollControl::CameraY() const
{
    const engine::SceneObject* node = camNode.Get();
    return node ? node->GetTransform()->Position().y : 0.0f;
}

void MapScrollControl::Start()
{
    // This order matters: the lower limit is read from the camera's height after it has been
    // placed.
    SetInitialCameraPos();
    MaxMinYSettup();
}

void MapScrollControl::SetInitialCameraPos()
{
    engine::Camera* camera = TheCamera();
    if (!camera)
        return;
    const float bottom = camera->ViewportToWorldPoint(Vector3(0.5f, 0.0f, 0.0f)).y;
    // Raises the camera by the gap between the view's bottom and the anchor: a bottom at -5 and an
    // anchor at -2 move it up by 3.
    const float offset = std::fabs(bottom - PositionOf(AnchorPos).y);
    engine::Transform* transform = camNode->GetTransform();
    Vector3 position = transform->Position();
    position.y += offset;
    transform->SetPosition(position);
}

void MapScrollControl::MaxMinYSettup()
{
    const engine::Camera* camera = TheCamera();
    minScrollYValue = CameraY();
    // With the top anchor at 40 and an orthographic size of 5, the highest centre is 40 - 5 + 1.1
    // = 36.1.
    maxScrollYValue = PositionOf(AnchorMaxCamera).y - (camera ? camera->OrthographicSize() : 0.0f) + 1.1f;
}

void MapScrollControl::SetContentPosition(float position)
{
    if (engine::SceneObject* node = camNode.Get()) {
        Vector3 moved = node->GetTransform()->Position();
        moved.y = position;
        node->GetTransform()->SetPosition(moved);
    }
}

bool MapScrollControl::IsBeingScrolled() const
{
    return scrollEnabled && std::fabs(m_screenEndDragY - m_screenStartDragY) > SCROLL_THRESHOLD;
}

void MapScrollControl::OnBeginDrag(const engine::Vector2& pos)
{
    initMousePos = pos;
    m_screenStartDragY = pos.y;
    m_camStartDragPosY = CameraY();
    m_Dragging = true;
}

void MapScrollControl::OnDrag(const engine::Vector2& pos)
{
    const float y = CameraY();
    // Pointer up means camera down, so this catches a pull beyond either limit. The drag is
    // suspended, and once the pointer comes back past its start, a new drag begins from there.
    if ((y <= minScrollYValue && pos.y > m_screenStartDragY) || (y >= maxScrollYValue && pos.y < m_screenStartDragY)) {
        m_Dragging = false;
        return;
    }
    if (!m_Dragging)
        OnBeginDrag(pos);
    else
        SetContentPosition(m_camStartDragPosY - (pos.y - m_screenStartDragY) * scrollSensitivity);
}

void MapScrollControl::OnEndDrag(const engine::Vector2& pos)
{
    m_screenEndDragY = pos.y;
    m_Dragging = false;
}

void MapScrollControl::Update()
{
    if (!scrollEnabled)
        return;
    const Pointer pointer = ReadPointer();
    if (pointer.m_pressed)
        OnBeginDrag(pointer.m_position);
    else if (pointer.m_held)
        OnDrag(pointer.m_position);
    // Tested apart from the press, so a press and a release in the same frame both count.
    if (pointer.m_released)
        OnEndDrag(pointer.m_position);
}

void MapScrollControl::LateUpdate()
{
    if (!m_Dragging)
        return;
    const float y = CameraY();
    if (y < minScrollYValue) {
        // Runs after Update has moved the camera, so an overshoot is corrected within the same
        // frame. Ending the drag here makes the next movement start from the limit.
        SetContentPosition(minScrollYValue);
        m_Dragging = false;
    } else if (y > maxScrollYValue) {
        SetContentPosition(maxScrollYValue);
        m_Dragging = false;
    }
}

engine::Camera* SimpleMapScroll::TheCamera() const { return OrMain(m_camera); }

void SimpleMapScroll::Start()
{
    const engine::Camera* camera = TheCamera();
    // Stored once and used later for the clamp, so that range stays as it was at the start even if
    // the camera's size changes.
    camsize = camera ? camera->OrthographicSize() : 0.0f;
    GetSceneObject()->GetTransform()->SetPosition(Vector3(0.0f, PositionOf(m_startPos).y + camsize * offsetvalue, 0.0f));
}

void SimpleMapScroll::LateUpdate()
{
    const Pointer pointer = ReadPointer();
    engine::Transform* transform = GetSceneObject()->GetTransform();
    const Vector3 at(pointer.m_position.x, pointer.m_position.y, 0.0f);
    if (pointer.m_released)
        m_swipeTimer = 0.0f;
    if (pointer.m_pressed) {
        oldPosition = at;
        m_swipeTimer = 0.0f;
    }
    const float start = PositionOf(m_startPos).y;
    const float end = PositionOf(m_endPos).y;
    if (pointer.m_held && !(at == oldPosition)) {
        const engine::Camera* camera = TheCamera();
        // The displacement since the press as a share of the screen: 133 pixels on a height of
        // 1330 give 0.1. The press point isn't moved along, so a pointer held away from it keeps
        // the map moving each frame.
        const float d = camera ? camera->ScreenToViewportPoint(oldPosition - at).y : 0.0f;
        const float y = transform->Position().y;
        float step = end < d + y ? 0.0f : d;
        if (y - step < start)
            step = 0.0f;
        move = Vector3(0.0f, step * m_dragSpeed, 0.0f);
        // Time adds up only while the pointer is away from the press point. Once it reaches
        // SwipeTime the movement stops until a new press or a release sets it back to zero.
        m_swipeTimer += engine::Time::DeltaTime();
        if (m_swipeTimer < SwipeTime)
            transform->SetPosition(transform->Position() + move);
    }
    // Applied each frame, with or without a pointer. For a start of 0, an end of 40, a size of 5
    // and an offset factor of 1, the range is 5 to 35.
    const float y = engine::Mathf::Clamp(transform->Position().y, start + offsetvalue * camsize, end - camsize * offsetvalue);
    transform->SetPosition(Vector3(0.0f, y, 0.0f));
}

void ScrollSinglePlayerCampaign::Start()
{
    // Kept for the scene's wiring: the answers are not used.
    if (const engine::Camera* camera = m_mainCamera.Get())
        (void)camera->ViewportToWorldPoint(Vector3(0.5f, 0.5f, 0.0f));
    if (const engine::Camera* main = engine::Camera::Main())
        (void)main->ViewportToWorldPoint(Vector3(0.5f, 0.5f, 0.0f));
}
