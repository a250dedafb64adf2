/*
 * Builds and runs the tree of scene objects: a scene owns its roots, an object owns its children
 * and its components, and the parent pointer only refers back. Create attaches a Transform before
 * anything else, and the rest of the code relies on it being the first component. Each object
 * stores its own active flag and a cached result that also takes its ancestors into account;
 * SetActive updates the cache downwards before the lifecycle code is told. Components enter
 * through AddComponent, which either attaches them or swaps the Transform.
 */
#include "engine/SceneObject.h"

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/detail/Lifecycle.h"
#include "engine/detail/World.h"

namespace engine {

namespace {

constexpr std::size_t COMPONENTS_RESERVED = 4;

// Searches depth first, an object before its children. An inactive object ends the search of its
// branch, so testing the own flag at each level is enough and nothing below an inactive object is
// found.
SceneObject* FindActiveByName(SceneObject& object, std::string_view name)
{
    if (!object.ActiveSelf())
        return nullptr;
    if (object.Name() == name)
        return &object;
    Transform* transform = object.GetTransform();
    for (int i = 0; i < transform->ChildCount(); ++i)
        if (SceneObject* found = FindActiveByName(*transform->GetChild(i)->GetSceneObject(), name))
            return found;
    return nullptr;
}

}  // namespace

SceneObject::SceneObject(std::string name) : Object(std::move(name), Pooled{})
{
    // Room for the usual few components in one block: growing one at a time leaves small freed
    // blocks that scatter the next scene's objects across memory, and a large unload then waits
    // on every object.
    m_components.reserve(COMPONENTS_RESERVED);
}

SceneObject::~SceneObject()
{
    // Children first, then components from the last added, so nothing outlives what it sits on.
    while (!m_children.empty())
        m_children.pop_back();
    // The Transform sits at the front, so it goes last and the other components still have it
    // while they are destroyed.
    while (!m_components.empty())
        m_components.pop_back();
}

SceneObject* SceneObject::Create(std::string name, Transform* parent)
{
    detail::World& world = detail::World::Require();
    std::unique_ptr<SceneObject> owned(new SceneObject(std::move(name)));
    SceneObject* object = owned.get();
    // Must be the first component, as GetTransform casts the front one without a check.
    object->Attach(std::make_unique<Transform>(), TypeOf<Transform>());
    if (parent) {
        object->m_parent = parent->GetSceneObject();
        // A child made under an inactive parent starts out inactive; no refresh runs here to
        // correct the cache.
        object->m_activeInHierarchy = object->m_parent->m_activeInHierarchy;
        object->m_parent->m_children.push_back(std::move(owned));
    } else {
        detail::SceneData& scene = world.TargetScene();
        // Only a root is given the handle here; GetScene climbs to the root to read it.
        object->m_sceneHandle = scene.m_handle;
        scene.m_roots.push_back(std::move(owned));
    }
    return object;
}

SceneObject* SceneObject::Find(std::string_view name)
{
    detail::World* world = detail::World::Current();
    if (!world)
        return nullptr;
    const std::size_t slash = name.find('/');
    for (detail::SceneData* scene : world->SearchOrder()) {
        for (const auto& root : scene->m_roots) {
            if (slash == std::string_view::npos) {
                if (SceneObject* found = FindActiveByName(*root, name))
                    return found;
                continue;
            }
            // For "MenuRoot/MenuChild" the slash is at 8: the root must be called "MenuRoot", and
            // "MenuChild" is looked up from its transform. A root that does not lead to an active
            // object is passed over, and the search goes on with the next.
            if (!root->ActiveSelf() || root->Name() != name.substr(0, slash))
                continue;
            Transform* found = root->GetTransform()->Find(name.substr(slash + 1));
            if (found && found->GetSceneObject()->ActiveInHierarchy())
                return found->GetSceneObject();
        }
    }
    return nullptr;
}

Transform* SceneObject::GetTransform() const
{
    return m_components.empty() ? nullptr : static_cast<Transform*>(m_components.front().get());
}

Scene SceneObject::GetScene() const
{
    const SceneObject* root = this;
    while (root->m_parent)
        root = root->m_parent;
    return Scene(root->m_sceneHandle);
}

void SceneObject::RefreshActiveInHierarchy()
{
    const bool now = m_activeSelf && (!m_parent || m_parent->m_activeInHierarchy);
    // Those below followed the old value, so they only change when this one does.
    if (now == m_activeInHierarchy)
        return;
    // Stored before the recursion, because the children read their parent's cached value.
    m_activeInHierarchy = now;
    for (const auto& child : m_children)
        child->RefreshActiveInHierarchy();
}

void SceneObject::SetActive(bool active)
{
    if (m_activeSelf == active)
        return;
    const bool was = ActiveInHierarchy();
    m_activeSelf = active;
    RefreshActiveInHierarchy();
    detail::ComponentsMayHaveAppeared();
    const bool now = ActiveInHierarchy();
    // Under an inactive parent the own flag can change while the effective state stays the same,
    // and then no hooks are due. By this point the caches of the whole subtree are up to date.
    if (was != now && !m_destroying)
        detail::Lifecycle::ActiveChanged(*this, now);
}

Component* SceneObject::AddComponent(const TypeInfo& type)
{
    // A request the present transform already satisfies returns it, so asking for a plain
    // Transform does not replace a derived one.
    if (type.Index() == typeid(Transform) || type.IsInstance(*GetTransform()))
        return GetTransform();
    std::unique_ptr<Component> component = type.Create();
    if (!component)
        return nullptr;
    // Another kind of Transform must take the front slot and not be appended, or the object would
    // have two.
    if (dynamic_cast<Transform*>(component.get()))
        return ReplaceTransform(std::move(component), type);
    return Attach(std::move(component), type);
}

Component* SceneObject::GetTransformComponent() const { return GetTransform(); }

Component* SceneObject::ReplaceTransform(std::unique_ptr<Component> transform, const TypeInfo& type)
{
    detail::World& world = detail::World::Require();
    auto* replacement = static_cast<Transform*>(transform.get());
    replacement->m_sceneObject = this;
    replacement->m_type = &type;
    replacement->m_typeSlot = static_cast<std::uint32_t>(type.Slot());
    replacement->m_creationSequence = world.NextSequence();
    const Transform* old = GetTransform();
    // Copied out now because old is destroyed by the swap below, before the position is set.
    const Vector3 position = old->LocalPosition();
    replacement->SetLocalRotation(old->LocalRotation());
    replacement->SetLocalScale(old->LocalScale());
    // The old transform goes at once: an object never has two.
    m_components.front() = std::move(transform);
    replacement->SetLocalPosition(position);
    // Created can lead to the component's destruction; the Ref tells whether it is still there
    // before PlacedInHierarchy is called on it.
    const Ref<Transform> live(replacement);
    detail::Lifecycle::Created(*replacement);
    if (live && replacement->m_watchesPlacement)
        replacement->PlacedInHierarchy();
    return replacement;
}

Component* SceneObject::GetComponent(const TypeInfo& type) const
{
    for (const auto& component : m_components)
        if (type.IsInstance(*component))
            return component.get();
    return nullptr;
}

std::vector<Component*> SceneObject::GetAllComponents() const
{
    std::vector<Component*> all;
    all.reserve(m_components.size());
    for (const auto& component : m_components)
        all.push_back(component.get());
    return all;
}

Component* SceneObject::Attach(std::unique_ptr<Component> component, const TypeInfo& type)
{
    detail::World& world = detail::World::Require();
    Component* raw = component.get();
    raw->m_sceneObject = this;
    raw->m_type = &type;
    raw->m_typeSlot = static_cast<std::uint32_t>(type.Slot());
    raw->m_creationSequence = world.NextSequence();
    const Ref<Component> ref(raw);
    // Added before Created runs, so code called from there already finds the component on its
    // object. Moving the unique_ptr leaves raw valid.
    m_components.push_back(std::move(component));
    detail::Lifecycle::Created(*raw);
    // Null if the component was destroyed during Created, so callers must not assume a result.
    return ref.Get();
}

std::vector<Component*> SceneObject::ComponentsInChildren(bool includeInactive) const
{
    std::vector<Component*> found;
    // The starting object is checked against its ancestors once; below it, the own flag of each
    // child is enough.
    if (!includeInactive && !ActiveInHierarchy())
        return found;
    std::vector<const SceneObject*> pending{this};
    while (!pending.empty()) {
        const SceneObject* object = pending.back();
        pending.pop_back();
        for (const auto& component : object->m_components)
            found.push_back(component.get());
        // The stack hands back the last entry first, so children go on in reverse: for A and B it
        // pushes B, then A, and visits A with everything under it before B.
        for (auto it = object->m_children.rbegin(); it != object->m_children.rend(); ++it)
            if (includeInactive || (*it)->m_activeSelf)
                pending.push_back(it->get());
    }
    return found;
}

}  // namespace engine
