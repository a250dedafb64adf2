/*
 * Rebuilds UI layouts, either at once for one rectangle or once per pass for whatever has changed.
 * Marks collect in two lists, pending and dirty, and running controllers register themselves in a
 * third. RebuildAll turns these into layout roots, the topmost rectangles whose layout is
 * affected, and compares a set of clocks to choose between all roots under the canvases and just
 * the marked ones. Each chosen root then goes through ForceRebuildLayoutImmediate, which measures
 * from the children up and places from the parents down, first horizontally, then vertically.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/detail/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIClocks.h"

namespace engine::ui {
namespace {

// A Behaviour must be enabled as well as active; for other components an active object is enough.
bool Running(const Component* component)
{
    if (Object::IsA<Behaviour>(*component))
        return static_cast<const Behaviour*>(component)->IsActiveAndEnabled();
    return component->GetSceneObject()->ActiveInHierarchy();
}

template <class T>
bool HasRunning(const SceneObject& object)
{
    bool found = false;
    object.ForEachComponent<T>([&found](T& typed) {
        if (!found)
            found = Running(dynamic_cast<const Component*>(&typed));
    });
    return found;
}

template <class T>
std::vector<T*> RunningOf(const SceneObject& object)
{
    std::vector<T*> found;
    for (Component* component : object.GetAllComponents())
        if (Object::IsA<T>(*component) && Running(component))
            found.push_back(dynamic_cast<T*>(component));
    return found;
}

template <class T>
bool HasAny(const SceneObject& object)
{
    bool found = false;
    object.ForEachComponent<T>([&found](T&) { found = true; });
    return found;
}

// The maximum priority rises only when a value is accepted, so an element with no opinion doesn't
// block lower ones: priority 1 answering -1 and priority 0 answering 40 give 40. If priority 1
// answers 30 instead, the result is 30, whatever the component order.
template <class Getter>
float LayoutProperty(const RectTransform& rect, Getter get, float fallback)
{
    float value = fallback;
    int maxPriority = INT_MIN;
    for (ILayoutElement* element : RunningOf<ILayoutElement>(*rect.GetSceneObject())) {
        const int priority = element->LayoutPriority();
        if (priority < maxPriority)
            continue;
        const float property = get(*element);
        if (property < 0.0f)
            continue;
        if (priority > maxPriority) {
            value = property;
            maxPriority = priority;
        } else if (property > value) {
            value = property;
        }
    }
    return value;
}

std::vector<RectTransform*> RectChildren(const RectTransform& rect)
{
    std::vector<RectTransform*> children;
    for (int i = 0; i < rect.ChildCount(); ++i)
        if (RectTransform* child = AsRectTransform(rect.GetChild(i)))
            children.push_back(child);
    return children;
}

// Children are measured first because a group sums up what they report. The walk ends at an object
// with neither a running element nor a group; a group that is switched off still lets it through
// to the children.
void Calculate(RectTransform& rect, bool horizontal)
{
    const std::vector<ILayoutElement*> elements = RunningOf<ILayoutElement>(*rect.GetSceneObject());
    if (elements.empty() && !HasAny<ILayoutGroup>(*rect.GetSceneObject()))
        return;
    for (RectTransform* child : RectChildren(rect))
        Calculate(*child, horizontal);
    for (ILayoutElement* element : elements)
        horizontal ? element->CalculateLayoutInputHorizontal() : element->CalculateLayoutInputVertical();
}

void Control(RectTransform& rect, bool horizontal)
{
    const std::vector<ILayoutController*> controllers = RunningOf<ILayoutController>(*rect.GetSceneObject());
    if (controllers.empty())
        return;
    auto apply = [horizontal](ILayoutController* c) { horizontal ? c->SetLayoutHorizontal() : c->SetLayoutVertical(); };
    // Self controllers go first, so that a group on the same object shares out the final size and
    // not the old one.
    for (ILayoutController* controller : controllers)
        if (dynamic_cast<ILayoutSelfController*>(controller))
            apply(controller);
    for (ILayoutController* controller : controllers)
        if (!dynamic_cast<ILayoutSelfController*>(controller))
            apply(controller);
    // Children come after their parent, since their own groups divide the size just given to them.
    // An object without a running controller ends the walk, and layouts further down are roots of
    // their own.
    for (RectTransform* child : RectChildren(rect))
        Control(*child, horizontal);
}

// Climbs as long as the direct parent has a running group, because such a parent's totals depend
// on this rectangle. For a label in a row in a column the result is the column. Null means that
// nothing here controls a layout.
RectTransform* LayoutRoot(RectTransform& rect)
{
    RectTransform* root = &rect;
    for (RectTransform* parent = AsRectTransform(rect.Parent()); parent; parent = AsRectTransform(parent->Parent())) {
        if (!HasRunning<ILayoutGroup>(*parent->GetSceneObject()))
            break;
        root = parent;
    }
    if (root == &rect && !HasRunning<ILayoutController>(*rect.GetSceneObject()))
        return nullptr;
    return root;
}

int Depth(const Transform& t)
{
    int depth = 0;
    for (const Transform* p = t.Parent(); p; p = p->Parent())
        ++depth;
    return depth;
}

// The lists below are at namespace scope: RebuildAll checks them every frame, and a function-local
// one would take a first-use guard each time.
std::vector<Ref<RectTransform>> s_pending;
std::vector<Ref<RectTransform>>& Pending() { return s_pending; }
// Marks, all-dirties and controllers coming or going (see MarkClock).
std::uint64_t& s_marks = detail::g_uiClocks.m_layoutMarks;

}  // namespace

// With no opinion from any element the answer is 0, so callers can add sizes up without checking
// for negatives.
float LayoutUtility::GetMinSize(const RectTransform& rect, int axis)
{
    return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0.0f)
                     : LayoutProperty(rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0.0f);
}

// Never less than the minimum: a minimum of 50 with a preferred size of 30 gives 50.
float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis)
{
    if (axis == 0)
        return std::max(LayoutProperty(rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0.0f),
                        LayoutProperty(rect, [](const ILayoutElement& e) { return e.PreferredWidth(); }, 0.0f));
    return std::max(LayoutProperty(rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0.0f),
                    LayoutProperty(rect, [](const ILayoutElement& e) { return e.PreferredHeight(); }, 0.0f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis)
{
    return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0.0f)
                     : LayoutProperty(rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0.0f);
}

// The horizontal half is finished before the vertical one is measured, so that heights can depend
// on final widths, as with wrapped text. The layout calls may destroy the rectangle, hence the
// check of the guard before each further step.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect)
{
    const Ref<RectTransform> guard(&rect);
    Calculate(rect, true);
    if (guard)
        Control(rect, true);
    if (guard)
        Calculate(rect, false);
    if (guard)
        Control(rect, false);
}

// Unlike SetDirty, this also reaches layouts outside the running canvases. Repeated marks are
// stored, and merged when their roots are collected.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect)
{
    ++s_marks;
    Pending().emplace_back(&rect);
}

namespace {

// What every layout under the canvases may follow beyond the marked settings: the structure and
// the canvases' scale. While it stands still, only marked layouts are rebuilt.
struct LayoutClocks
{
    std::uint64_t m_search = 0;
    std::uint64_t m_structure = 0;
    std::uint64_t m_hierarchy = 0;
    std::uint64_t m_runStates = 0;
    std::uint64_t m_all = 0;
    bool operator==(const LayoutClocks&) const = default;
};

// Part of the clocks, so raising it makes the next comparison in RebuildAll fail and rebuilds
// every canvas root.
std::uint64_t s_allDirty = 0;

// The values are matched to the fields by position, so both orders must change together.
LayoutClocks ClocksNow()
{
    const detail::World* world = detail::World::Current();
    return {detail::g_searchVersion, detail::g_structureVersion, Transform::HierarchyClock(),
            world ? world->m_runStates : 0, s_allDirty};
}

// The running layout controllers in the order they started; the count of their comings and goings.
std::vector<Component*> s_controllers;
// These are plain pointers, so a controller has to report its stop before it is destroyed.
std::vector<Component*>& Controllers() { return s_controllers; }
std::uint64_t s_controllerSwitches = 0;

// The layout roots under the running canvases, kept while no controller or canvas comes or goes
// and nothing moves in the hierarchy.
struct CanvasLayouts
{
    std::uint64_t m_switches = 0;
    std::uint64_t m_hierarchy = 0;
    bool m_found = false;
    std::vector<Canvas*> m_canvases;
    std::vector<Ref<RectTransform>> m_roots;
    // The clocks as of the last rebuild of every root.
    LayoutClocks m_rebuiltAt;
    bool m_rebuilt = false;
};

CanvasLayouts& Found()
{
    static CanvasLayouts s_found;
    return s_found;
}

std::vector<Ref<RectTransform>> s_dirty;
std::vector<Ref<RectTransform>>& Dirty() { return s_dirty; }

// The walk starts at the object itself, so a controller on the canvas object counts as under it.
bool UnderCanvases(const SceneObject& object, const std::vector<Canvas*>& canvases)
{
    for (const Transform* t = object.GetTransform(); t; t = t->Parent())
        for (const Canvas* canvas : canvases)
            if (canvas->GetTransform() == t)
                return true;
    return false;
}

// Returns the cached roots while the controller count, the hierarchy clock and the canvas list are
// all unchanged. Otherwise it climbs from each registered controller; several can share one root,
// which is kept once.
const std::vector<Ref<RectTransform>>& CanvasLayoutRoots()
{
    CanvasLayouts& found = Found();
    std::vector<Canvas*> canvases = Canvas::RootCanvasesInOrder();
    if (found.m_found && found.m_switches == s_controllerSwitches && found.m_hierarchy == Transform::HierarchyClock() &&
        found.m_canvases == canvases)
        return found.m_roots;
    found.m_roots.clear();
    std::vector<RectTransform*> roots;
    for (Component* controller : Controllers())
        if (RectTransform* rect = AsRectTransform(controller->GetTransform());
            rect && UnderCanvases(*controller->GetSceneObject(), canvases))
            if (RectTransform* root = LayoutRoot(*rect); root && std::find(roots.begin(), roots.end(), root) == roots.end())
                roots.push_back(root);
    found.m_roots.assign(roots.begin(), roots.end());
    found.m_switches = s_controllerSwitches;
    found.m_hierarchy = Transform::HierarchyClock();
    found.m_found = true;
    found.m_canvases = std::move(canvases);
    // Roots that came or went call for a rebuild of every one, as a change of the structure does.
    found.m_rebuilt = false;
    return found.m_roots;
}

}  // namespace

// The flag keeps a rectangle in the list once, however often it is marked before the next pass.
// RebuildAll clears it, and without that later marks would be lost.
void LayoutRebuilder::SetDirty(RectTransform& rect)
{
    if (rect.m_layoutDirty)
        return;
    rect.m_layoutDirty = true;
    ++s_marks;
    Dirty().emplace_back(&rect);
}

void LayoutRebuilder::SetAllDirty()
{
    ++s_allDirty;
    ++s_marks;
}

// Looks at the two lists only; SetAllDirty and controller switches show in the counters instead.
bool LayoutRebuilder::NothingMarked() { return Pending().empty() && Dirty().empty(); }

// A second start of the same controller adds no second entry, though the counters still move and
// the roots are searched again.
void LayoutRebuilder::ControllerStarted(Component& controller)
{
    ++s_marks;
    ++s_controllerSwitches;
    std::vector<Component*>& controllers = Controllers();
    if (std::find(controllers.begin(), controllers.end(), &controller) == controllers.end())
        controllers.push_back(&controller);
}

void LayoutRebuilder::ControllerStopped(Component& controller)
{
    ++s_marks;
    ++s_controllerSwitches;
    std::erase(Controllers(), &controller);
}

void LayoutRebuilder::RebuildAll()
{
    // With no controller running and nothing marked there is no layout to rebuild; what the
    // next pass compares still changes when a controller starts, so nothing is missed.
    if (Controllers().empty() && Pending().empty() && Dirty().empty())
        return;
    std::vector<RectTransform*> roots;
    const auto add = [&roots](RectTransform* root) {
        if (root && std::find(roots.begin(), roots.end(), root) == roots.end())
            roots.push_back(root);
    };
    // Roots are looked up now and not when marking, so they fit the hierarchy as it stands.
    // Destroyed rectangles drop out.
    for (const auto& pending : Pending())
        if (RectTransform* rect = pending.Get())
            add(LayoutRoot(*rect));
    Pending().clear();

    // Taken before the rebuild: one that changes the structure is followed by another.
    const LayoutClocks clocks = ClocksNow();
    const std::vector<Ref<RectTransform>>& canvasRoots = CanvasLayoutRoots();
    CanvasLayouts& found = Found();
    std::vector<Ref<RectTransform>> dirty;
    // The list is emptied and the flags are cleared before any layout runs, so a rectangle marked
    // during the rebuild is queued for the next pass.
    dirty.swap(Dirty());
    for (const auto& ref : dirty)
        if (RectTransform* rect = ref.Get())
            rect->m_layoutDirty = false;
    // The flag must be read after CanvasLayoutRoots, which resets it when it has searched for the
    // roots again.
    if (!found.m_rebuilt || !(found.m_rebuiltAt == clocks)) {
        for (const auto& root : canvasRoots)
            add(root.Get());
        found.m_rebuiltAt = clocks;
        found.m_rebuilt = true;
    } else {
        // Only marks whose root is among the canvas roots count here; a dirty rectangle elsewhere
        // is dropped.
        for (const auto& ref : dirty) {
            RectTransform* rect = ref.Get();
            RectTransform* root = rect ? LayoutRoot(*rect) : nullptr;
            if (root && std::any_of(canvasRoots.begin(), canvasRoots.end(),
                                    [root](const Ref<RectTransform>& r) { return r.Get() == root; }))
                add(root);
        }
    }
    // Outer roots go first, since one root can lie below another and depend on the size it sets.
    // Equal depths keep the order in which they were collected.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const RectTransform* a, const RectTransform* b) { return Depth(*a) < Depth(*b); });
    // Held by Ref because rebuilding one root may destroy another that is still waiting.
    std::vector<Ref<RectTransform>> live(roots.begin(), roots.end());
    for (const auto& root : live)
        if (RectTransform* rect = root.Get())
            ForceRebuildLayoutImmediate(*rect);
}

}  // namespace engine::ui
