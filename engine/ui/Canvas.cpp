#include "engine/ui/Canvas.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <tuple>

#include "engine/SceneObject.h"
#include "engine/Screen.h"
#include "engine/detail/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIClocks.h"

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
    Canvas* running = nullptr;
    object.ForEachComponent<Canvas>([&running](Canvas& canvas) {
        if (!running && canvas.IsActiveAndEnabled())
            running = &canvas;
    });
    return running;
}

// Canvases made, switched on or off, or destroyed (detail::g_uiClocks), so a walk over the
// running ones knows when their set changed. A canvas counts above the ones below it from when it
// is made, before its OnEnable may have run.
std::uint64_t& s_canvasSwitches = detail::g_uiClocks.m_canvasSwitches;
// The switches as of the last walk over every canvas's rectangles; none has been made yet while
// it is unset. Between such walks only the rectangles pended for a check are looked at.
std::optional<std::uint64_t> s_walkedAtSwitches;

// The running root canvases in the order they were enabled, while no canvas is switched and
// nothing is moved in the hierarchy.
struct RootCache
{
    bool m_found = false;
    std::pair<std::uint64_t, std::uint64_t> m_clocks;
    std::vector<Canvas*> m_roots;
};
RootCache s_rootCache;

// Which running canvases are roots changes only with the canvases themselves or when an object
// is given another parent: objects made or destroyed elsewhere (a ball in flight) leave every
// canvas the ancestors it had.
std::pair<std::uint64_t, std::uint64_t> RootClocks() { return {s_canvasSwitches, Transform::ParentClock()}; }

const std::vector<Canvas*>& RunningRoots()
{
    const std::pair<std::uint64_t, std::uint64_t> clocks = RootClocks();
    if (s_rootCache.m_found && s_rootCache.m_clocks == clocks)
        return s_rootCache.m_roots;
    s_rootCache.m_roots.clear();
    for (Canvas* canvas : Registry())
        if (canvas->IsActiveAndEnabled() && canvas->IsRootCanvas())
            s_rootCache.m_roots.push_back(canvas);
    s_rootCache.m_clocks = clocks;
    s_rootCache.m_found = true;
    return s_rootCache.m_roots;
}

// While the frame's canvas update handles a root canvas (or the roots are ordered for drawing),
// the clocks at which the running roots were found: so long as they stand, what its scaler and
// placement ask (is it a root, which is its root, its sorting order) needs no walk up the hierarchy.
struct Placing
{
    const Canvas* m_canvas = nullptr;
    std::pair<std::uint64_t, std::uint64_t> m_clocks;
};
Placing s_placing;

bool KnownRoot(const Canvas* canvas) { return canvas == s_placing.m_canvas && s_placing.m_clocks == RootClocks(); }

struct PlacingScope
{
    explicit PlacingScope(const Canvas* canvas) : m_outer(s_placing) { s_placing = {canvas, RootClocks()}; }
    ~PlacingScope() { s_placing = m_outer; }
    PlacingScope(const PlacingScope&) = delete;
    PlacingScope& operator=(const PlacingScope&) = delete;

private:
    Placing m_outer;
};

// The scalers on each root canvas's object, as of a structure version: found again only after a
// component came or went somewhere.
struct RootScalers
{
    std::uint64_t m_version = 0;
    std::vector<std::pair<const Canvas*, std::vector<CanvasScaler*>>> m_found;
};
RootScalers s_rootScalers;

const std::vector<CanvasScaler*>& ScalersOn(Canvas& canvas)
{
    if (s_rootScalers.m_version != detail::g_structureVersion) {
        s_rootScalers.m_found.clear();
        s_rootScalers.m_version = detail::g_structureVersion;
    }
    for (const auto& [owner, scalers] : s_rootScalers.m_found)
        if (owner == &canvas)
            return scalers;
    std::vector<CanvasScaler*> scalers;
    canvas.GetSceneObject()->ForEachComponent<CanvasScaler>([&](CanvasScaler& scaler) { scalers.push_back(&scaler); });
    s_rootScalers.m_found.emplace_back(&canvas, std::move(scalers));
    return s_rootScalers.m_found.back().second;
}

// `roots` are the running roots, as RunningRoots found them at the current clocks.
void SortByDrawingOrder(std::vector<Canvas*>& roots)
{
    if (roots.size() < 2)
        return;
    // Canvases seen through cameras draw first, by camera depth; overlays draw last, on top.
    // Sorted every frame while the hierarchy moves: each key (two walks up the hierarchy) is found
    // once, and an insertion sort keeps equal keys in their order without a buffer, for the few
    // roots there are.
    using Key = std::tuple<int, float, int>;
    static std::vector<std::pair<Key, Canvas*>> s_keyed;
    s_keyed.clear();
    for (Canvas* canvas : roots) {
        // Each is a running root: its key needs no walk up the hierarchy.
        const PlacingScope known(canvas);
        const IUICamera* camera = canvas->EventCamera();
        s_keyed.emplace_back(Key(camera ? 0 : 1, camera ? camera->Depth() : 0.0f, canvas->SortingOrder()), canvas);
    }
    for (std::size_t i = 1; i < s_keyed.size(); ++i)
        for (std::size_t j = i; j > 0 && s_keyed[j].first < s_keyed[j - 1].first; --j)
            std::swap(s_keyed[j], s_keyed[j - 1]);
    for (std::size_t i = 0; i < roots.size(); ++i)
        roots[i] = s_keyed[i].second;
}

// Whether the canvas update's walk, from the root canvases down through rectangles, reaches it.
bool ReachedByCanvasWalk(const RectTransform& rect, const std::vector<Canvas*>& roots)
{
    for (const Transform* t = &rect; t && Object::IsA<RectTransform>(*t); t = t->Parent())
        for (Canvas* root : roots)
            if (root->GetTransform() == t)
                return true;
    return false;
}

template <class T>
bool SetIfChanged(RectTransform& rect, T (RectTransform::*get)() const, void (RectTransform::*set)(const T&), const T& value)
{
    if ((rect.*get)().Equals(value))
        return false;
    (rect.*set)(value);
    return true;
}

// Runs every frame: a placement that already holds is left alone. True when it set anything.
bool PlaceRoot(RectTransform& rect, const Vector3& position, const Quaternion& rotation, const Vector3& scale)
{
    bool set = false;
    if (!rect.Position().Equals(position)) {
        rect.SetPosition(position);
        set = true;
    }
    const Quaternion current = rect.Rotation();
    if (!(current.x == rotation.x && current.y == rotation.y && current.z == rotation.z && current.w == rotation.w)) {
        rect.SetRotation(rotation);
        set = true;
    }
    if (!rect.LocalScale().Equals(scale)) {
        rect.SetLocalScale(scale);
        set = true;
    }
    return set;
}

// What the frame's canvas update reads, as clocks that move with every change of it, and the
// screen. After an update that changed nothing, with a single root placed without a camera and
// nothing left marked or pended, the next update at the same clocks would change nothing either:
// in most frames nothing in the UI moves.
struct UpkeepClocks
{
    detail::UIClocks m_ui;
    std::uint64_t m_parents = 0;
    std::uint64_t m_hierarchy = 0;
    std::uint64_t m_transforms = 0;
    std::uint64_t m_structure = 0;
    std::uint64_t m_search = 0;
    std::uint64_t m_runStates = 0;
    int m_width = 0;
    int m_height = 0;
    bool operator==(const UpkeepClocks&) const = default;
};

UpkeepClocks UpkeepClocksNow()
{
    const detail::World* world = detail::World::Current();
    return {detail::g_uiClocks,
            Transform::ParentClock(),
            Transform::HierarchyClock(),
            Transform::ChangeClock(),
            detail::g_structureVersion,
            detail::g_searchVersion,
            world ? world->m_runStates : 0,
            Screen::Width(),
            Screen::Height()};
}

std::optional<UpkeepClocks> s_quietUpkeep;
// How deep the canvas updates running now are nested (a scaler's work may run one).
int s_upkeepDepth = 0;

// The clocks an update that began at `before` leaves as quiet, if it changed nothing.
std::optional<UpkeepClocks> QuietAfter(const UpkeepClocks& before, const std::vector<Ref<Canvas>>& live)
{
    if (live.size() > 1 || !LayoutRebuilder::NothingMarked() || !RectTransform::NoDimensionsPending())
        return std::nullopt;
    if (!live.empty()) {
        const Canvas* canvas = live.front().Get();
        if (!canvas || !canvas->PlacedQuietly())
            return std::nullopt;
    }
    if (!(UpkeepClocksNow() == before))
        return std::nullopt;
    return before;
}

void UpdateCanvases(bool betweenHooks)
{
    const bool outermost = s_upkeepDepth == 0;
    // Only the frame's own update, between hooks, is left out when quiet.
    const bool frameUpdate = outermost && betweenHooks;
    std::optional<UpkeepClocks> before;
    if (frameUpdate) {
        before = UpkeepClocksNow();
        if (s_quietUpkeep == before)
            return;
        s_quietUpkeep.reset();
    }
    // The update runs every frame, nearly always over the same roots: an outermost one keeps its
    // lists from frame to frame; one nested in a scaler's work makes its own.
    static std::vector<Canvas*> s_keptRoots;
    static std::vector<Ref<Canvas>> s_keptLive;
    // The root clocks the kept handles were taken at, while at most one root needed no sorting:
    // the clocks only move on, so equal clocks mean the same running roots.
    static std::optional<std::pair<std::uint64_t, std::uint64_t>> s_keptUnsortedAt;
    std::vector<Canvas*> ownRoots;
    std::vector<Ref<Canvas>> ownLive;
    std::vector<Canvas*>& roots = outermost ? s_keptRoots : ownRoots;
    std::vector<Ref<Canvas>>& live = outermost ? s_keptLive : ownLive;
    struct Depth
    {
        Depth() { ++s_upkeepDepth; }
        ~Depth() { --s_upkeepDepth; }
    } depth;
    const std::pair<std::uint64_t, std::uint64_t> clocks = RootClocks();
    if (!(outermost && s_keptUnsortedAt == clocks)) {
        roots = RunningRoots();
        SortByDrawingOrder(roots);
        // Handles to the same live canvases are kept rather than made again every frame.
        if (!std::equal(live.begin(), live.end(), roots.begin(), roots.end(),
                        [](const Ref<Canvas>& ref, const Canvas* canvas) { return ref.Get() == canvas; }))
            live.assign(roots.begin(), roots.end());
        if (outermost)
            s_keptUnsortedAt = roots.size() < 2 ? std::optional(clocks) : std::nullopt;
    }
    for (const auto& ref : live) {
        Canvas* canvas = ref.Get();
        if (!canvas)
            continue;
        // Between hooks a running root canvas stays one until the clocks move; inside a hook (a
        // builder still running, say) a canvas not yet enabled may already count above it.
        std::optional<PlacingScope> placing;
        if (betweenHooks)
            placing.emplace(canvas);
        const std::vector<CanvasScaler*>& found = ScalersOn(*canvas);
        if (found.size() == 1) {
            if (CanvasScaler* only = found.front(); only->IsActiveAndEnabled())
                only->Handle();
        } else if (found.size() > 1) {
            const std::vector<Ref<CanvasScaler>> scalers(found.begin(), found.end());
            for (const auto& scaler : scalers)
                if (CanvasScaler* each = scaler.Get(); each && each->IsActiveAndEnabled())
                    each->Handle();
        }
        if ((canvas = ref.Get()))
            canvas->UpdateRootRectIfMoved();
    }
    LayoutRebuilder::RebuildAll();
    // A setter checks its rectangle and those below it at once; what it cannot see (a rectangle
    // made or moved to another parent, or changed while its own check ran) is pended for here.
    // A canvas switched on or off may bring a whole tree into the walk.
    if (s_walkedAtSwitches != s_canvasSwitches) {
        const std::uint64_t switches = s_canvasSwitches;
        RectTransform::ClearPendingDimensions();
        for (const auto& ref : live)
            if (Canvas* canvas = ref.Get())
                if (RectTransform* rect = canvas->GetRectTransform())
                    rect->CheckDimensions();
        s_walkedAtSwitches = switches;
    } else {
        RectTransform::CheckPendingDimensions(
            [](const RectTransform& rect) { return ReachedByCanvasWalk(rect, RunningRoots()); });
    }
    if (before)
        s_quietUpkeep = QuietAfter(*before, live);
}

}  // namespace

Canvas::Canvas() { ++s_canvasSwitches; }

Canvas::~Canvas() { ++s_canvasSwitches; }

void Canvas::SetRenderMode(RenderMode mode)
{
    ++detail::g_uiClocks.m_canvasSettings;
    m_renderMode = mode;
    UpdateRootRect();
}

IUICamera* Canvas::WorldCamera() const
{
    return m_cameraTracked && !m_cameraObject ? nullptr : m_camera;
}

void Canvas::SetWorldCamera(IUICamera* camera)
{
    ++detail::g_uiClocks.m_canvasSettings;
    m_camera = camera;
    auto* object = dynamic_cast<Object*>(camera);
    m_cameraObject = Ref<Object>(object);
    m_cameraTracked = object != nullptr;
    UpdateRootRect();
}

void Canvas::SetPlaneDistance(float distance)
{
    ++detail::g_uiClocks.m_canvasSettings;
    m_planeDistance = distance;
    UpdateRootRect();
}

int Canvas::SortingOrder() const
{
    if (m_overrideSorting || KnownRoot(this))
        return m_sortingOrder;
    const Canvas* parent = ParentCanvas();
    return parent ? parent->SortingOrder() : m_sortingOrder;
}

float Canvas::ScaleFactor() const
{
    // Its scaler asks it every frame while it is being placed as a root: no walk is needed then.
    if (KnownRoot(this))
        return m_scaleFactor;
    const Canvas* root = RootCanvas();
    return root && root != this ? root->ScaleFactor() : m_scaleFactor;
}

void Canvas::SetScaleFactor(float factor)
{
    if (!(factor > 0.0f))
        return;
    if (factor == m_scaleFactor)
        return;
    ++detail::g_uiClocks.m_canvasSettings;
    m_scaleFactor = factor;
    LayoutRebuilder::SetAllDirty();
    UpdateRootRect();
}

void Canvas::SetReferencePixelsPerUnit(float value)
{
    if (value == m_referencePixelsPerUnit)
        return;
    ++detail::g_uiClocks.m_canvasSettings;
    m_referencePixelsPerUnit = value;
    LayoutRebuilder::SetAllDirty();
}

float Canvas::ReferencePixelsPerUnit() const
{
    if (KnownRoot(this))
        return m_referencePixelsPerUnit;
    const Canvas* root = RootCanvas();
    return root && root != this ? root->ReferencePixelsPerUnit() : m_referencePixelsPerUnit;
}

Canvas* Canvas::ParentCanvas() const
{
    const Transform* parent = GetTransform()->Parent();
    return parent ? CanvasOf(*parent->GetSceneObject()) : nullptr;
}

bool Canvas::IsRootCanvas() const { return KnownRoot(this) || ParentCanvas() == nullptr; }

Canvas* Canvas::RootCanvas() const
{
    if (KnownRoot(this))
        return const_cast<Canvas*>(this);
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
    std::vector<Canvas*> roots = RunningRoots();
    SortByDrawingOrder(roots);
    return roots;
}

int Canvas::RenderOrder() const
{
    const std::vector<Canvas*> roots = RootCanvasesInOrder();
    const auto it = std::find(roots.begin(), roots.end(), this);
    return it == roots.end() ? -1 : static_cast<int>(it - roots.begin());
}

void Canvas::PlacementInputs(const RectTransform& rect, RootPlacementInputs& inputs) const
{
    const Transform* parent = rect.Parent();
    const std::uint64_t parentsChangedAt = parent ? parent->LatestChangeInChain() : 0;
    const Vector3 anchored = rect.AnchoredPosition3D();
    const Quaternion rotation = rect.LocalRotation();
    const Vector3 scale = rect.LocalScale();
    inputs.m_width = Screen::Width();
    inputs.m_height = Screen::Height();
    inputs.m_parents = Transform::ParentClock();
    inputs.m_parentsChangedAt = parentsChangedAt;
    inputs.m_values = {m_scaleFactor, rect.AnchorMin().x, rect.AnchorMin().y, rect.AnchorMax().x, rect.AnchorMax().y,
                       rect.Pivot().x, rect.Pivot().y, rect.SizeDelta().x, rect.SizeDelta().y, anchored.x, anchored.y,
                       anchored.z, rotation.x, rotation.y, rotation.z, rotation.w, scale.x, scale.y, scale.z};
}

void Canvas::UpdateRootRect()
{
    RectTransform* rect = GetRectTransform();
    if (!rect || m_renderMode == RenderMode::WorldSpace || !IsActiveAndEnabled() || !IsRootCanvas())
        return;
    const IUICamera* camera = m_renderMode == RenderMode::ScreenSpaceCamera ? WorldCamera() : nullptr;
    // Without a camera the placement reads nothing but these inputs: when they are what a pass
    // that set nothing left, this pass would set nothing either.
    RootPlacementInputs inputs;
    const bool known = !camera;
    if (known)
        PlacementInputs(*rect, inputs);
    if (known && m_placedFrom && *m_placedFrom == inputs) {
        m_quietSince = CurrentQuietStamp();
        return;
    }
    m_placedFrom.reset();
    m_quietSince.reset();
    const float width = static_cast<float>(Screen::Width());
    const float height = static_cast<float>(Screen::Height());
    const float scale = m_scaleFactor;
    bool set = SetIfChanged(*rect, &RectTransform::AnchorMin, &RectTransform::SetAnchorMin, Vector2::Zero());
    set |= SetIfChanged(*rect, &RectTransform::AnchorMax, &RectTransform::SetAnchorMax, Vector2::Zero());
    set |= SetIfChanged(*rect, &RectTransform::Pivot, &RectTransform::SetPivot, Vector2{0.5f, 0.5f});
    set |= SetIfChanged(*rect, &RectTransform::SizeDelta, &RectTransform::SetSizeDelta, Vector2{width / scale, height / scale});
    if (camera) {
        const Vector3 center = camera->ScreenToWorldPoint({width / 2.0f, height / 2.0f, m_planeDistance});
        const Vector3 right = camera->ScreenToWorldPoint({width, height / 2.0f, m_planeDistance});
        const float unitsPerPixel = width > 0.0f ? (right - center).Magnitude() / (width / 2.0f) : 1.0f;
        const float s = unitsPerPixel * scale;
        PlaceRoot(*rect, center, camera->ViewRotation(), {s, s, s});
        return;
    }
    set |= PlaceRoot(*rect, {width / 2.0f, height / 2.0f, 0.0f}, Quaternion::Identity(), {scale, scale, scale});
    if (!set && known) {
        m_placedFrom = inputs;
        m_quietSince = CurrentQuietStamp();
    }
}

Canvas::QuietStamp Canvas::CurrentQuietStamp() const
{
    return {Transform::ChangeClock(), RectTransform::PlacementClock(), Transform::ParentClock(),
            Transform::HierarchyClock(), Screen::Width(), Screen::Height(), m_scaleFactor};
}

void Canvas::UpdateRootRectIfMoved()
{
    // The setters of the mode, camera, plane and scale place the canvas at once themselves.
    if (m_quietSince && *m_quietSince == CurrentQuietStamp())
        return;
    UpdateRootRect();
}

void Canvas::ForceUpdateCanvases() { UpdateCanvases(false); }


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
    const std::vector<Canvas*>& roots = RunningRoots();
    if (!roots.empty() && roots.front() == this)
        UpdateCanvases(true);
}

}  // namespace engine::ui
