#include "engine/ui/Canvas.h"

#include <algorithm>
#include <tuple>

#include "engine/Screen.h"
#include "engine/SceneObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICamera.h"

namespace engine::ui {
namespace {

// Running canvases in the order they were enabled.
std::vector<Canvas*>& Registry()
{
    static std::vector<Canvas*> s_canvases;
    return s_canvases;
}

Canvas* RunningCanvasOn(const SceneObject& object)
{
    for (Canvas* canvas : object.GetComponents<Canvas>())
        if (canvas->IsActiveAndEnabled())
            return canvas;
    return nullptr;
}

// Canvases switched on or off, so a walk over the running ones knows when their set changed.
std::uint64_t s_canvasSwitches = 0;

struct WalkClocks
{
    std::uint64_t rects = 0;
    std::uint64_t hierarchy = 0;
    std::uint64_t canvases = 0;
    bool operator==(const WalkClocks&) const = default;
};
// The clocks as of the last full size walk; none has been made while the hierarchy clock is 0.
WalkClocks s_walked;

template <class T>
void SetIfChanged(RectTransform& rect, T (RectTransform::*get)() const, void (RectTransform::*set)(const T&), const T& value)
{
    if (!(rect.*get)().Equals(value))
        (rect.*set)(value);
}

}  // namespace

void Canvas::SetRenderMode(RenderMode mode)
{
    m_renderMode = mode;
    UpdateRootRect();
}

IUICamera* Canvas::WorldCamera() const
{
    return m_cameraTracked && !m_cameraObject ? nullptr : m_camera;
}

void Canvas::SetWorldCamera(IUICamera* camera)
{
    m_camera = camera;
    auto* object = dynamic_cast<Object*>(camera);
    m_cameraObject = Ref<Object>(object);
    m_cameraTracked = object != nullptr;
    UpdateRootRect();
}

void Canvas::SetPlaneDistance(float distance)
{
    m_planeDistance = distance;
    UpdateRootRect();
}

int Canvas::SortingOrder() const
{
    if (m_overrideSorting)
        return m_sortingOrder;
    const Canvas* parent = ParentCanvas();
    return parent ? parent->SortingOrder() : m_sortingOrder;
}

float Canvas::ScaleFactor() const
{
    const Canvas* root = RootCanvas();
    return root && root != this ? root->ScaleFactor() : m_scaleFactor;
}

void Canvas::SetScaleFactor(float factor)
{
    if (!(factor > 0.0f))
        return;
    if (factor == m_scaleFactor)
        return;
    m_scaleFactor = factor;
    UpdateRootRect();
}

float Canvas::ReferencePixelsPerUnit() const
{
    const Canvas* root = RootCanvas();
    return root && root != this ? root->ReferencePixelsPerUnit() : m_referencePixelsPerUnit;
}

Canvas* Canvas::ParentCanvas() const
{
    const Transform* parent = GetTransform()->Parent();
    return parent ? CanvasOf(*parent->GetSceneObject()) : nullptr;
}

bool Canvas::IsRootCanvas() const { return ParentCanvas() == nullptr; }

Canvas* Canvas::RootCanvas() const
{
    const Canvas* root = this;
    while (Canvas* parent = root->ParentCanvas())
        root = parent;
    return const_cast<Canvas*>(root);
}

Canvas* Canvas::CanvasOf(const SceneObject& object)
{
    for (const Transform* t = object.GetTransform(); t; t = t->Parent())
        if (Canvas* canvas = RunningCanvasOn(*t->GetSceneObject()))
            return canvas;
    return nullptr;
}

IUICamera* Canvas::EventCamera() const
{
    const Canvas* root = RootCanvas();
    if (root->m_renderMode == RenderMode::ScreenSpaceOverlay)
        return nullptr;
    return root->WorldCamera();
}

engine::Rect Canvas::PixelRect() const
{
    return {0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

std::vector<Canvas*> Canvas::RootCanvasesInOrder()
{
    std::vector<Canvas*> roots;
    for (Canvas* canvas : Registry())
        if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas())
            roots.push_back(canvas);
    // Canvases seen through cameras draw first, by camera depth; overlays draw last, on top.
    auto key = [](const Canvas* canvas) {
        const IUICamera* camera = canvas->EventCamera();
        return std::tuple<int, float, int>(camera ? 0 : 1, camera ? camera->Depth() : 0.0f, canvas->SortingOrder());
    };
    std::stable_sort(roots.begin(), roots.end(), [&](const Canvas* a, const Canvas* b) { return key(a) < key(b); });
    return roots;
}

int Canvas::RenderOrder() const
{
    const std::vector<Canvas*> roots = RootCanvasesInOrder();
    const auto it = std::find(roots.begin(), roots.end(), this);
    return it == roots.end() ? -1 : static_cast<int>(it - roots.begin());
}

void Canvas::UpdateRootRect()
{
    RectTransform* rect = GetRectTransform();
    if (!rect || m_renderMode == RenderMode::WorldSpace || !IsActiveAndEnabled() || !IsRootCanvas())
        return;
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    const float scale = m_scaleFactor;
    SetIfChanged(*rect, &RectTransform::AnchorMin, &RectTransform::SetAnchorMin, Vector2::Zero());
    SetIfChanged(*rect, &RectTransform::AnchorMax, &RectTransform::SetAnchorMax, Vector2::Zero());
    SetIfChanged(*rect, &RectTransform::Pivot, &RectTransform::SetPivot, Vector2{0.5f, 0.5f});
    SetIfChanged(*rect, &RectTransform::SizeDelta, &RectTransform::SetSizeDelta, Vector2{width / scale, height / scale});
    const IUICamera* camera = m_renderMode == RenderMode::ScreenSpaceCamera ? WorldCamera() : nullptr;
    if (camera) {
        const Vector3 center = camera->ScreenToWorldPoint({width / 2.0f, height / 2.0f, m_planeDistance});
        const Vector3 right = camera->ScreenToWorldPoint({width, height / 2.0f, m_planeDistance});
        const float unitsPerPixel = width > 0.0f ? (right - center).Magnitude() / (width / 2.0f) : 1.0f;
        rect->SetPosition(center);
        rect->SetRotation(camera->ViewRotation());
        const float s = unitsPerPixel * scale;
        rect->SetLocalScale({s, s, s});
        return;
    }
    rect->SetPosition({width / 2.0f, height / 2.0f, 0.0f});
    rect->SetRotation(Quaternion::Identity());
    rect->SetLocalScale({scale, scale, scale});
}

void Canvas::ForceUpdateCanvases()
{
    const std::vector<Canvas*> roots = RootCanvasesInOrder();
    std::vector<Ref<Canvas>> live(roots.begin(), roots.end());
    for (const auto& ref : live) {
        Canvas* canvas = ref.Get();
        if (!canvas)
            continue;
        for (CanvasScaler* scaler : canvas->GetComponents<CanvasScaler>())
            if (scaler->IsActiveAndEnabled())
                scaler->Handle();
        if ((canvas = ref.Get()))
            canvas->UpdateRootRect();
    }
    LayoutRebuilder::RebuildAll();
    // Sizes follow from anchors, size deltas and parents only: with none of them changed and no
    // canvas switched on or off since the last walk, no rectangle can have a new size.
    const WalkClocks before{RectTransform::ChangeClock(), Transform::HierarchyClock(), s_canvasSwitches};
    if (before == s_walked)
        return;
    for (const auto& ref : live)
        if (Canvas* canvas = ref.Get())
            if (RectTransform* rect = canvas->GetRectTransform())
                rect->CheckDimensions();
    // A listener that changed a rectangle during the walk leaves it to be walked again.
    if (WalkClocks{RectTransform::ChangeClock(), Transform::HierarchyClock(), s_canvasSwitches} == before)
        s_walked = before;
}

void Canvas::OnEnable()
{
    ++s_canvasSwitches;
    auto& registry = Registry();
    if (std::find(registry.begin(), registry.end(), this) == registry.end())
        registry.push_back(this);
    UpdateRootRect();
}

void Canvas::OnDisable()
{
    ++s_canvasSwitches;
    std::erase(Registry(), this);
}

void Canvas::LateUpdate()
{
    // One update a frame, run by the first running root canvas.
    for (Canvas* canvas : Registry()) {
        if (!canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas())
            continue;
        if (canvas == this)
            ForceUpdateCanvases();
        return;
    }
}

}  // namespace engine::ui
