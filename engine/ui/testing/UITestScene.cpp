/*
 * Sets up a screen, a first canvas and an event system for a test, and offers helpers that add
 * more canvases and rectangles. It keeps plain pointers to the first canvas and the event system,
 * so its accessors hold only while those objects live. Its destructor resets the screen but
 * destroys none of the objects it made.
 */
#include "engine/ui/testing/UITestScene.h"

#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"

namespace engine::ui {

UITestScene::UITestScene(int width, int height)
{
    // Comes first, so that the canvas is created on a screen that already has the requested size.
    Screen::SetResolution(width, height);
    m_canvas = &AddCanvas("Canvas");
    m_events = SceneObject::Create("EventSystem")->AddComponent<EventSystem>();
}

UITestScene::~UITestScene() { Screen::Reset(); }

RectTransform& UITestScene::CanvasRect() const { return *m_canvas->GetRectTransform(); }

Canvas& UITestScene::AddCanvas(const std::string& name, int sortingOrder)
{
    SceneObject* object = CreateUIObject(name);
    Canvas* canvas = object->AddComponent<Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    object->AddComponent<GraphicRaycaster>();
    return *canvas;
}

RectTransform& UITestScene::AddRect(const std::string& name, Transform& parent, const Vector2& anchorMin,
                                    const Vector2& anchorMax, const Vector2& anchoredPosition, const Vector2& sizeDelta,
                                    const Vector2& pivot)
{
    // The cast is unchecked: it relies on CreateUIObject giving its objects a RectTransform and
    // not a plain Transform.
    auto* rect = static_cast<RectTransform*>(CreateUIObject(name, &parent)->GetTransform());
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetPivot(pivot);
    rect->SetSizeDelta(sizeDelta);
    rect->SetAnchoredPosition(anchoredPosition);
    return *rect;
}

}  // namespace engine::ui
