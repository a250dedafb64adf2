/*
 * Finds the graphics of one canvas that lie under a pointer and keeps the registry of enabled
 * raycasters, which OnEnable and OnDisable maintain. A raycast gathers the whole root canvas tree
 * in drawing order, keeps the hits that belong to its own canvas, and appends them front to back
 * to the caller's results. Without a running canvas on its object, a GraphicRaycaster yields no
 * hits, no camera and the lowest priorities.
 */
#include "engine/ui/GraphicRaycaster.h"

#include <algorithm>
#include <climits>

#include "engine/math/Plane.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UICamera.h"

namespace engine::ui {
namespace {

std::vector<BaseRaycaster*>& Registry()
{
    static std::vector<BaseRaycaster*> s_raycasters;
    return s_raycasters;
}

// Graphics of a root canvas's tree in drawing order, each with its depth.
void Gather(const SceneObject& object, std::vector<Graphic*>& out)
{
    // An inactive object takes its whole subtree out of the walk.
    if (!object.ActiveInHierarchy())
        return;
    for (Graphic* graphic : object.GetComponents<Graphic>())
        if (graphic->IsActiveAndEnabled())
            out.push_back(graphic);
    // Children follow their parent and later siblings follow earlier ones, so a higher index in
    // the list means drawn later.
    const Transform* t = object.GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i)
        Gather(*t->GetChild(i)->GetSceneObject(), out);
}

}  // namespace

IUICamera* PointerEventData::PressEventCamera() const
{
    // The camera is null both when no raycaster is behind the press and when that raycaster has
    // none.
    const BaseRaycaster* module = m_pointerPressRaycast.m_module.Get();
    return module ? module->EventCamera() : nullptr;
}

IUICamera* PointerEventData::EnterEventCamera() const
{
    const BaseRaycaster* module = m_pointerCurrentRaycast.m_module.Get();
    return module ? module->EventCamera() : nullptr;
}

int BaseRaycaster::SortOrderPriority() const { return INT_MIN; }
int BaseRaycaster::RenderOrderPriority() const { return INT_MIN; }

// Returned by value, so enabling or disabling a raycaster does not disturb a loop over the result.
std::vector<BaseRaycaster*> BaseRaycaster::All() { return Registry(); }

void BaseRaycaster::OnEnable()
{
    if (std::find(Registry().begin(), Registry().end(), this) == Registry().end())
        Registry().push_back(this);
}

void BaseRaycaster::OnDisable() { std::erase(Registry(), this); }

Canvas* GraphicRaycaster::OwnCanvas() const
{
    Canvas* canvas = GetComponent<Canvas>();
    return canvas && canvas->IsActiveAndEnabled() ? canvas : nullptr;
}

IUICamera* GraphicRaycaster::EventCamera() const
{
    const Canvas* canvas = OwnCanvas();
    return canvas ? canvas->EventCamera() : nullptr;
}

int GraphicRaycaster::SortOrderPriority() const
{
    const Canvas* canvas = OwnCanvas();
    // The root decides the render mode, but the order is this canvas's own, so nested canvases can
    // rank apart; RenderOrderPriority takes the root's value instead.
    if (canvas && canvas->RootCanvas()->GetRenderMode() == RenderMode::ScreenSpaceOverlay)
        return canvas->SortingOrder();
    return INT_MIN;
}

int GraphicRaycaster::RenderOrderPriority() const
{
    const Canvas* canvas = OwnCanvas();
    if (canvas && canvas->RootCanvas()->GetRenderMode() == RenderMode::ScreenSpaceOverlay)
        return canvas->RootCanvas()->RenderOrder();
    return INT_MIN;
}

const BaseRaycaster* GraphicRaycaster::RootRaycaster() const
{
    const Canvas* canvas = OwnCanvas();
    if (!canvas)
        return this;
    // A root without a GraphicRaycaster leaves this one as its own root, so the result is never
    // null.
    const BaseRaycaster* root = canvas->RootCanvas()->GetComponent<GraphicRaycaster>();
    return root ? root : this;
}

void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results)
{
    Canvas* canvas = OwnCanvas();
    if (!canvas)
        return;
    const IUICamera* camera = canvas->EventCamera();
    std::vector<Graphic*> graphics;
    // Gathering from the root gives nested canvases one common depth scale; graphics of other
    // canvases take up a depth here and are dropped below.
    Gather(*canvas->RootCanvas()->GetSceneObject(), graphics);
    struct Candidate
    {
        Graphic* m_graphic;
        int m_depth;
    };
    std::vector<Candidate> hits;
    for (int depth = 0; depth < static_cast<int>(graphics.size()); ++depth) {
        Graphic* graphic = graphics[depth];
        const RectTransform* rect = graphic->GetRectTransform();
        // A graphic under a nested running canvas is left to that canvas's own raycaster, which
        // avoids reporting it twice.
        if (!rect || !graphic->RaycastTarget() || graphic->GetCanvas() != canvas)
            continue;
        if (!RectTransformUtility::RectangleContainsScreenPoint(*rect, data.m_position, camera))
            continue;
        if (!graphic->Raycast(data.m_position, camera))
            continue;
        hits.push_back({graphic, depth});
    }
    // Hits at depths 2, 5 and 9 become 9, 5, 2, topmost first.
    std::stable_sort(hits.begin(), hits.end(), [](const Candidate& a, const Candidate& b) { return a.m_depth > b.m_depth; });
    const Vector3 viewForward = camera ? camera->ViewRotation() * Vector3::Forward() : Vector3::Forward();
    for (const Candidate& hit : hits) {
        const Transform* t = hit.m_graphic->GetTransform();
        // For a view along the forward axis, a graphic turned 180 degrees about the vertical gives
        // -1 and is skipped, as is one seen edge-on at 0; a 60-degree turn gives 0.5 and stays.
        if (m_ignoreReversedGraphics && Vector3::Dot(viewForward, t->Forward()) <= 0.0f)
            continue;
        float distance = 0.0f;
        // Without a camera the hit keeps distance 0 and the screen point itself as its world
        // position.
        Vector3 world{data.m_position.x, data.m_position.y, 0.0f};
        if (camera) {
            const Ray ray = camera->ScreenPointToRay(data.m_position);
            const Plane plane(t->Forward(), t->Position());
            if (!plane.Raycast(ray, distance) && distance <= 0.0f)
                continue;
            world = ray.GetPoint(distance);
        }
        RaycastResult result;
        result.m_gameObject = Ref<SceneObject>(hit.m_graphic->GetSceneObject());
        result.m_module = Ref<BaseRaycaster>(this);
        result.m_distance = distance;
        // Counts on from what the list already holds: with three results present, the first one
        // added here gets 3.
        result.m_index = static_cast<int>(results.size());
        result.m_depth = hit.m_depth;
        result.m_sortingOrder = canvas->SortingOrder();
        result.m_worldPosition = world;
        result.m_screenPosition = data.m_position;
        results.push_back(result);
    }
}

}  // namespace engine::ui
