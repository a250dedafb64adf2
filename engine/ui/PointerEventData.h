#pragma once

#include <vector>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::ui {

class BaseRaycaster;
class IUICamera;

/// One hit of a raycast: the object, the raycaster that found it and where it lies in the order.
struct RaycastResult
{
    Ref<SceneObject> m_gameObject;
    Ref<BaseRaycaster> m_module;
    float m_distance = 0.0f;
    /// Position in the raycaster's own list.
    int m_index = 0;
    /// Drawing position within its root canvas: higher is drawn later, on top.
    int m_depth = 0;
    int m_sortingOrder = 0;
    Vector3 m_worldPosition;
    Vector2 m_screenPosition;

    SceneObject* GameObject() const { return m_gameObject.Get(); }
    bool IsValid() const { return m_gameObject && m_module; }
};

enum class InputButton { Left, Right, Middle };

/// The state of one pointer (a finger, the mouse, a test pointer) as the event system delivers
/// it to handlers. Positions are screen pixels from the bottom left. The objects are handles:
/// one destroyed since is none.
class PointerEventData
{
public:
    int m_pointerId = 0;
    Vector2 m_position;
    Vector2 m_delta;
    Vector2 m_pressPosition;
    Vector2 m_scrollDelta;
    float m_clickTime = 0.0f;
    int m_clickCount = 0;
    InputButton m_button = InputButton::Left;
    bool m_eligibleForClick = false;
    bool m_dragging = false;
    /// A handler of the potential drag may switch the threshold off to drag from the first move.
    bool m_useDragThreshold = true;
    bool m_used = false;

    RaycastResult m_pointerCurrentRaycast;
    RaycastResult m_pointerPressRaycast;
    Ref<SceneObject> m_pointerEnter;
    Ref<SceneObject> m_pointerPress;
    Ref<SceneObject> m_rawPointerPress;
    Ref<SceneObject> m_lastPress;
    Ref<SceneObject> m_pointerDrag;
    std::vector<Ref<SceneObject>> m_hovered;

    SceneObject* PointerEnter() const { return m_pointerEnter.Get(); }
    SceneObject* PointerPress() const { return m_pointerPress.Get(); }
    SceneObject* PointerDrag() const { return m_pointerDrag.Get(); }
    /// The innermost object under the pointer now.
    SceneObject* CurrentObject() const { return m_pointerCurrentRaycast.GameObject(); }
    /// The camera the press (or the object under the pointer) was seen through; none for overlay.
    IUICamera* PressEventCamera() const;
    IUICamera* EnterEventCamera() const;
    bool IsPointerMoving() const { return m_delta.SqrMagnitude() > 0.0f; }
    void Use() { m_used = true; }
};

}  // namespace engine::ui
