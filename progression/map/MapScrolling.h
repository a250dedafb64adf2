#pragma once

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

// The campaign map's scrollers. Pointer input is the primary mouse button or the first touch;
// positions are world units along the map's y, pointer positions screen pixels.

/// Drags the main orthographic camera along the map between limits from the map's extent, the
/// camera size and the safe area; the map screen focuses it on a flag.
class MapScrolling : public engine::Behaviour
{
public:
    engine::Vector3 origin;
    engine::Vector3 difference;
    /// The top and bottom of the map, set with the scene; SetLimits turns them into the highest
    /// and lowest camera centre.
    float yMax = 0.0f;
    float yMin = 0.0f;
    float safeAreaSize = 0.0f;
    float camSize = 0.0f;
    float hudArea = 0.0f;
    bool drag = false;
    engine::Vector3 m_positionVector;
    engine::Vector3 m_focusMapVector;
    /// The camera moved; the main camera when unset.
    engine::Ref<engine::Camera> m_camera;

    /// Once, after the camera size is set.
    void SetLimits();
    /// Puts the camera on the locator's y within the limits; a locator exactly on a limit leaves
    /// the camera where it is.
    void FocusMap(const engine::Vector3& flagLocator);

protected:
    void Update() override;

private:
    engine::Camera* TheCamera() const;
};

/// Drags a camera between two anchors, with a late step that puts it back on a limit.
class MapScrollControl : public engine::Behaviour
{
public:
    static constexpr float SCROLL_THRESHOLD = 3.0f;

    engine::Ref<engine::SceneObject> camNode;
    engine::Ref<engine::SceneObject> AnchorPos;
    engine::Ref<engine::SceneObject> AnchorMaxCamera;
    float maxScrollYValue = 1024.0f;
    float minScrollYValue = 0.0f;
    float scrollSensitivity = 1.0f;
    bool scrollEnabled = true;

    /// The last drag moved the pointer more than three pixels.
    bool IsBeingScrolled() const;
    void OnBeginDrag(const engine::Vector2& pos);
    void OnDrag(const engine::Vector2& pos);
    void OnEndDrag(const engine::Vector2& pos);
    /// The bottom of the view meets AnchorPos.
    void SetInitialCameraPos();
    void MaxMinYSettup();
    /// Sets the camera's y, keeping x and z.
    void SetContentPosition(float position);
    bool Dragging() const { return m_Dragging; }

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    engine::Camera* TheCamera() const;
    float CameraY() const;

    float m_screenStartDragY = 0.0f;
    float m_screenEndDragY = 0.0f;
    float m_camStartDragPosY = 0.0f;
    bool m_Dragging = false;
    engine::Vector2 initMousePos;
};

/// Moves its own object with a short swipe: only the first SwipeTime seconds of a drag move it,
/// faster the farther the pointer is from where it pressed.
class SimpleMapScroll : public engine::Behaviour
{
public:
    float m_dragSpeed = 0.2f;
    engine::Ref<engine::SceneObject> m_startPos;
    engine::Ref<engine::SceneObject> m_endPos;
    float camsize = 0.0f;
    engine::Vector3 oldPosition;
    float offsetvalue = 0.7f;
    engine::Vector3 move;
    float m_swipeTimer = 0.0f;
    float SwipeTime = 0.3f;
    /// The main camera when unset.
    engine::Ref<engine::Camera> m_camera;

    void DoScroll() { m_swipeTimer = 0.0f; }

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Camera* TheCamera() const;
};

/// The campaign scene's scroll component; it only reads two cameras once.
class ScrollSinglePlayerCampaign : public engine::Behaviour
{
public:
    engine::Ref<engine::SceneObject> m_confirmMatchMenu;
    engine::Ref<engine::SceneObject> m_MapTest;
    engine::Ref<engine::Camera> m_mainCamera;

protected:
    void Start() override;
};
