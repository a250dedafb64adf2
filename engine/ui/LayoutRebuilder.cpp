#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

bool Running(const Component* component)
{
    const auto* behaviour = dynamic_cast<const Behaviour*>(component);
    return behaviour ? behaviour->IsActiveAndEnabled() : component->GetSceneObject()->ActiveInHierarchy();
}

template <class T>
std::vector<T*> RunningOf(const SceneObject& object)
{
    std::vector<T*> found;
    for (Component* component : object.GetAllComponents())
        if (auto* typed = dynamic_cast<T*>(component); typed && Running(component))
            found.push_back(typed);
    return found;
}

template <class T>
bool HasAny(const SceneObject& object)
{
    for (Component* component : object.GetAllComponents())
        if (dynamic_cast<T*>(component))
            return true;
    return false;
}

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
        if (auto* child = dynamic_cast<RectTransform*>(rect.GetChild(i)))
            children.push_back(child);
    return children;
}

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
    for (ILayoutController* controller : controllers)
        if (dynamic_cast<ILayoutSelfController*>(controller))
            apply(controller);
    for (ILayoutController* controller : controllers)
        if (!dynamic_cast<ILayoutSelfController*>(controller))
            apply(controller);
    for (RectTransform* child : RectChildren(rect))
        Control(*child, horizontal);
}

RectTransform* LayoutRoot(RectTransform& rect)
{
    RectTransform* root = &rect;
    for (auto* parent = dynamic_cast<RectTransform*>(rect.Parent()); parent;
         parent = dynamic_cast<RectTransform*>(parent->Parent())) {
        if (RunningOf<ILayoutGroup>(*parent->GetSceneObject()).empty())
            break;
        root = parent;
    }
    if (root == &rect && RunningOf<ILayoutController>(*rect.GetSceneObject()).empty())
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

std::vector<Ref<RectTransform>>& Pending()
{
    static std::vector<Ref<RectTransform>> s_pending;
    return s_pending;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis)
{
    return axis == 0 ? LayoutProperty(rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0.0f)
                     : LayoutProperty(rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0.0f);
}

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

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform& rect) { Pending().emplace_back(&rect); }

namespace {

// The layout roots found under the running canvases, kept while nothing they depend on has
// changed: components, active and enabled states, the hierarchy and the canvases themselves.
struct CanvasLayouts
{
    std::uint64_t m_searchVersion = 0;
    std::uint64_t m_hierarchy = 0;
    std::vector<Canvas*> m_canvases;
    std::vector<Ref<RectTransform>> m_roots;
};

CanvasLayouts& Found()
{
    static CanvasLayouts s_found;
    return s_found;
}

const std::vector<Ref<RectTransform>>& CanvasLayoutRoots()
{
    CanvasLayouts& found = Found();
    std::vector<Canvas*> canvases = Canvas::RootCanvasesInOrder();
    if (found.m_searchVersion == detail::g_searchVersion && found.m_hierarchy == Transform::HierarchyClock() &&
        found.m_canvases == canvases)
        return found.m_roots;
    found.m_roots.clear();
    std::vector<RectTransform*> roots;
    for (Canvas* canvas : canvases)
        for (ILayoutController* controller : canvas->GetSceneObject()->GetComponentsInChildren<ILayoutController>())
            if (auto* component = dynamic_cast<Component*>(controller); component && Running(component))
                if (auto* rect = dynamic_cast<RectTransform*>(component->GetTransform()))
                    if (RectTransform* root = LayoutRoot(*rect);
                        root && std::find(roots.begin(), roots.end(), root) == roots.end())
                        roots.push_back(root);
    found.m_roots.assign(roots.begin(), roots.end());
    found.m_searchVersion = detail::g_searchVersion;
    found.m_hierarchy = Transform::HierarchyClock();
    found.m_canvases = std::move(canvases);
    return found.m_roots;
}

}  // namespace

void LayoutRebuilder::RebuildAll()
{
    std::vector<RectTransform*> roots;
    const auto add = [&roots](RectTransform* root) {
        if (root && std::find(roots.begin(), roots.end(), root) == roots.end())
            roots.push_back(root);
    };
    for (const auto& pending : Pending())
        if (RectTransform* rect = pending.Get())
            add(LayoutRoot(*rect));
    Pending().clear();
    for (const auto& found : CanvasLayoutRoots())
        add(found.Get());
    std::stable_sort(roots.begin(), roots.end(),
                     [](const RectTransform* a, const RectTransform* b) { return Depth(*a) < Depth(*b); });
    std::vector<Ref<RectTransform>> live(roots.begin(), roots.end());
    for (const auto& root : live)
        if (RectTransform* rect = root.Get())
            ForceRebuildLayoutImmediate(*rect);
}

}  // namespace engine::ui
