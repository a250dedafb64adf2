/*
 * Turns the canvases into one flat list of draw commands, ordered back to front. BuildDrawList
 * gathers the root canvases and the nested ones that sort on their own, orders them, then walks
 * each one's hierarchy depth first. The draw context carries the camera and clip rectangle down
 * that walk by value, so a mask narrows what its descendants may show and leaves its siblings
 * alone. Graphics add their own commands to the list.
 */
#include "engine/ui/DrawList.h"

#include <algorithm>
#include <tuple>

#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UICamera.h"

namespace engine::ui {
namespace {

// Tells whether an enabled mask of either kind sits on the object. hidesOwnGraphic is only ever
// raised to true, so the caller must start it at false.
bool HasRunning(const SceneObject& object, bool& hidesOwnGraphic)
{
    bool clips = false;
    for (Component* component : object.GetAllComponents()) {
        if (auto* mask = dynamic_cast<Mask*>(component); mask && mask->IsActiveAndEnabled()) {
            clips = true;
            hidesOwnGraphic = hidesOwnGraphic || !mask->ShowMaskGraphic();
        }
        if (auto* rectMask = dynamic_cast<RectMask2D*>(component); rectMask && rectMask->IsActiveAndEnabled())
            clips = true;
    }
    return clips;
}

// Bounding box of the projected corners, so a rotated rectangle clips to the upright box around
// it.
engine::Rect ScreenBounds(const RectTransform& rect, const IUICamera* camera)
{
    const auto corners = rect.GetWorldCorners();
    Vector2 lo = RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
    Vector2 hi = lo;
    for (const Vector3& corner : corners) {
        const Vector2 p = RectTransformUtility::WorldToScreenPoint(camera, corner);
        lo = Vector2::Min(lo, p);
        hi = Vector2::Max(hi, p);
    }
    return engine::Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

engine::Rect Intersect(const engine::Rect& a, const engine::Rect& b)
{
    const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    // Clamping to x0 and y0 keeps disjoint rectangles from giving a negative size: 0..100 against
    // 150..200 yields 150..150, which is empty.
    const float x1 = std::max(x0, std::min(a.xMax(), b.xMax())), y1 = std::max(y0, std::min(a.yMax(), b.yMax()));
    return engine::Rect::MinMaxRect(x0, y0, x1, y1);
}

void Walk(const SceneObject& object, const Canvas& canvas, DrawContext context, DrawList& list, bool first)
{
    if (!object.ActiveInHierarchy())
        return;
    // A canvas with its own sorting has its own entry in BuildDrawList, so drawing it here too
    // would show it twice. The flag exempts the canvas the walk starts from.
    if (!first)
        if (Canvas* nested = object.GetComponent<Canvas>(); nested && nested->IsActiveAndEnabled() && nested->OverrideSorting())
            return;
    bool hidesOwnGraphic = false;
    const bool clips = HasRunning(object, hidesOwnGraphic);
    if (!hidesOwnGraphic)
        for (Graphic* graphic : object.GetComponents<Graphic>()) {
            if (!graphic->IsActiveAndEnabled())
                continue;
            DrawContext own = context;
            own.m_alpha = CanvasGroup::GroupAlpha(object);
            own.m_pixelScale = context.m_camera ? canvas.ScaleFactor() : graphic->GetTransform()->LossyScale().x;
            graphic->PopulateDrawList(list, own);
        }
    // Narrowed after the object's own graphics are drawn, so a mask clips its children and not
    // itself.
    if (clips)
        if (const auto* rect = dynamic_cast<const RectTransform*>(object.GetTransform())) {
            const engine::Rect bounds = ScreenBounds(*rect, context.m_camera);
            context.m_clipRect = context.m_clipped ? Intersect(context.m_clipRect, bounds) : bounds;
            context.m_clipped = true;
        }
    const Transform* transform = object.GetTransform();
    for (int i = 0; i < transform->ChildCount(); ++i)
        Walk(*transform->GetChild(i)->GetSceneObject(), canvas, context, list, false);
}

}  // namespace

DrawList BuildDrawList()
{
    std::vector<Canvas*> sorting;
    for (Canvas* root : Canvas::RootCanvasesInOrder()) {
        sorting.push_back(root);
        for (Canvas* nested : root->GetSceneObject()->GetComponentsInChildren<Canvas>())
            if (nested != root && nested->IsActiveAndEnabled() && nested->OverrideSorting())
                sorting.push_back(nested);
    }
    // Canvases with a camera come before those without: one with a camera and order 100 still
    // draws beneath a cameraless one with order 0. Then camera depth decides, then sorting order.
    auto key = [](const Canvas* canvas) {
        const IUICamera* camera = canvas->EventCamera();
        return std::tuple<int, float, int>(camera ? 0 : 1, camera ? camera->Depth() : 0.0f, canvas->SortingOrder());
    };
    // Stability keeps the gathering order on equal keys, so a nested canvas stays after its root.
    std::stable_sort(sorting.begin(), sorting.end(), [&](const Canvas* a, const Canvas* b) { return key(a) < key(b); });
    DrawList list;
    for (Canvas* canvas : sorting) {
        DrawContext context;
        context.m_camera = canvas->EventCamera();
        // A nested canvas keeps the clipping of the masks above it.
        for (const Transform* t = canvas->GetTransform()->Parent(); t; t = t->Parent()) {
            bool ignored = false;
            if (HasRunning(*t->GetSceneObject(), ignored))
                if (const auto* rect = dynamic_cast<const RectTransform*>(t)) {
                    const engine::Rect bounds = ScreenBounds(*rect, context.m_camera);
                    context.m_clipRect = context.m_clipped ? Intersect(context.m_clipRect, bounds) : bounds;
                    context.m_clipped = true;
                }
        }
        Walk(*canvas->GetSceneObject(), *canvas, context, list, true);
    }
    return list;
}

}  // namespace engine::ui
