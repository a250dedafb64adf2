#pragma once

#include <string>

#include "engine/SceneObject.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

class Canvas;
class EventSystem;

/// A screen of the given size with an overlay canvas named "Canvas" (with a graphic raycaster)
/// and an object "EventSystem". Needs a running engine; resets the screen when it goes.
class UITestScene
{
public:
    explicit UITestScene(int width = 800, int height = 600);
    ~UITestScene();
    UITestScene(const UITestScene&) = delete;
    UITestScene& operator=(const UITestScene&) = delete;

    Canvas& GetCanvas() const { return *m_canvas; }
    RectTransform& CanvasRect() const;
    EventSystem& Events() const { return *m_events; }

    /// A UI object under `parent` placed by anchors, pivot, anchored position and size delta.
    static RectTransform& AddRect(const std::string& name, Transform& parent, const Vector2& anchorMin,
                                  const Vector2& anchorMax, const Vector2& anchoredPosition, const Vector2& sizeDelta,
                                  const Vector2& pivot = {0.5f, 0.5f});
    /// A root overlay canvas with a graphic raycaster.
    static Canvas& AddCanvas(const std::string& name, int sortingOrder = 0);

private:
    Canvas* m_canvas;
    EventSystem* m_events;
};

}  // namespace engine::ui
