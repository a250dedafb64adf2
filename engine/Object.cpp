/*
 * Creates, clones, destroys and searches for engine objects. Each Object publishes its address in
 * a shared control record and clears it when it goes, which is how a Ref learns of its end. The
 * Instantiate overloads here lead to InstantiateAs, which builds the template inside a
 * CreationScope and then places the clone; cloning a component clones its scene object and picks
 * the counterpart. Searches either walk the scenes through VisitComponents or sort a ready list
 * with OrderAsSearched, so these two must agree on which components count and in what order.
 */
#include "engine/Object.h"

#include <algorithm>
#include <exception>
#include <type_traits>
#include <typeinfo>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/Console.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/SharedObject.h"
#include "engine/Template.h"
#include "engine/Transform.h"
#include "engine/detail/Lifecycle.h"
#include "engine/detail/ObjectPool.h"
#include "engine/detail/World.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
namespace {

std::int32_t NextInstanceId()
{
    // Unsigned, so the wrap is well defined; ids past 2147483647 come out negative, which callers
    // must accept as valid.
    static std::uint32_t s_next = 0;
    // Wraps after four billion objects; 0 stays unused.
    if (++s_next == 0)
        ++s_next;
    return static_cast<std::int32_t>(s_next);
}


// Scene objects are destroyed by the thousand in a match: the class is final, so comparing the
// exact type answers without the run-time type walk.
static_assert(std::is_final_v<SceneObject>);
bool IsSceneObject(const Object& object) { return typeid(object) == typeid(SceneObject); }

// Gives the scene object itself or a component's owner. Null and other kinds, such as assets, fail
// both tests and give null.
SceneObject* AsSceneObject(Object* object)
{
    if (object && IsSceneObject(*object))
        return static_cast<SceneObject*>(object);
    if (auto* component = dynamic_cast<Component*>(object))
        return component->GetSceneObject();
    return nullptr;
}

// Builds a clone of `original` as a new root of the parent's scene, inside the caller's creation scope.
SceneObject* BuildClone(const std::shared_ptr<const Template>& original, std::string name, Transform* parent)
{
    detail::World& world = detail::World::Require();
    const int sceneHandle = parent ? parent->GetSceneObject()->GetScene().Handle() : world.TargetScene().m_handle;
    detail::BuildTarget target(world, sceneHandle);
    SceneObject* root = SceneObject::Create(std::move(name));
    // The builder may destroy its own root, so from here on the root is reached through a Ref:
    // cleanup and return value both cope with its being gone.
    const Ref<SceneObject> ref(root);
    detail::Lifecycle::SetTemplate(*root, original);
    try {
        original->Build(*root);
    } catch (const std::exception& e) {
        Console::Error("Instantiating '" + original->Name() + "' failed: " + e.what());
        // Removes the half-built tree, so a failed build leaves nothing in the scene.
        if (SceneObject* partial = ref.Get())
            Object::DestroyImmediate(partial);
        return nullptr;
    } catch (...) {
        // Exceptions not derived from std::exception carry no text to log, but need the same
        // cleanup.
        Console::Error("Instantiating '" + original->Name() + "' failed");
        if (SceneObject* partial = ref.Get())
            Object::DestroyImmediate(partial);
        return nullptr;
    }
    return ref.Get();
}

}  // namespace

Object::Object(std::string name)
    : m_name(std::move(name)), m_instanceId(NextInstanceId()), m_control(std::make_shared<detail::ObjectControl>())
{
    // The release store pairs with acquire loads such as the one in FindObjectOfType. It happens
    // in the base constructor, so the record already points here while derived constructors have
    // yet to run.
    m_control->m_object.store(this, std::memory_order_release);
}

// allocate_shared puts the record and its reference counts into one block taken from the pool
// allocator.
Object::Object(std::string name, Pooled)
    : m_name(std::move(name)),
      m_instanceId(NextInstanceId()),
      m_control(std::allocate_shared<detail::ObjectControl>(detail::PoolAllocator<detail::ObjectControl>()))
{
    m_control->m_object.store(this, std::memory_order_release);
}

// The base destructor runs after the derived ones, so this store alone would clear the record only
// once the derived parts are gone.
Object::~Object() { m_control->m_object.store(nullptr, std::memory_order_release); }

void Object::Destroy(Object* object, float delaySeconds)
{
    if (!object || !detail::World::Current())
        return;
    // The exact-type test comes first and spares scene objects both casts. A type that is both
    // Asset and SharedObject passes and is marked; only a plain Asset is turned away.
    if (!IsSceneObject(*object) && dynamic_cast<Asset*>(object) && !dynamic_cast<SharedObject*>(object)) {
        Console::Warning("Assets are not destroyed; '" + object->Name() + "' goes with its last reference");
        return;
    }
    detail::Lifecycle::MarkForDestroy(*object, delaySeconds);
}

void Object::DestroyImmediate(Object* object)
{
    if (object && IsSceneObject(*object)) {
        if (detail::World::Current())
            detail::Lifecycle::DestroyObjectNow(*static_cast<SceneObject*>(object));
        return;
    }
    // Stands before the World check, so a SharedObject is ended even with no engine running. Null
    // fails this cast and is caught by the check below.
    if (dynamic_cast<SharedObject*>(object)) {
        // Its memory goes with its last std::shared_ptr; for the engine it is gone now.
        object->m_control->m_object.store(nullptr, std::memory_order_release);
        return;
    }
    if (!object || !detail::World::Current())
        return;
    if (auto* sceneObject = dynamic_cast<SceneObject*>(object))
        detail::Lifecycle::DestroyObjectNow(*sceneObject);
    else if (auto* component = dynamic_cast<Component*>(object))
        detail::Lifecycle::DestroyComponentNow(*component);
    else if (dynamic_cast<Asset*>(object))
        Console::Warning("Assets are not destroyed; '" + object->Name() + "' goes with its last reference");
}

void Object::DontDestroyOnLoad(Object* object)
{
    SceneObject* sceneObject = AsSceneObject(object);
    detail::World* world = detail::World::Current();
    if (!sceneObject || !world)
        return;
    // The kept scene takes roots only; a child is left where it is rather than torn from its
    // parent.
    if (sceneObject->GetTransform()->Parent()) {
        Console::Warning("DontDestroyOnLoad only works for root scene objects or components on root scene objects",
                         sceneObject);
        return;
    }
    world->MoveRoot(*sceneObject, world->m_keptScene);
}

SceneObject* Object::Instantiate(const std::shared_ptr<const Template>& original, Transform* parent,
                                 bool worldPositionStays)
{
    return InstantiateAs(original, nullptr, parent, worldPositionStays, nullptr, nullptr);
}

SceneObject* Object::Instantiate(const std::shared_ptr<const Template>& original, const Vector3& position,
                                 const Quaternion& rotation, Transform* parent)
{
    // Passing true makes SetParent keep the given position and rotation as world values.
    return InstantiateAs(original, nullptr, parent, true, &position, &rotation);
}

SceneObject* Object::Instantiate(const SceneObject* original, Transform* parent, bool worldPositionStays)
{
    return InstantiateLive(original, parent, worldPositionStays, nullptr, nullptr);
}

SceneObject* Object::Instantiate(const SceneObject* original, const Vector3& position, const Quaternion& rotation,
                                 Transform* parent)
{
    return InstantiateLive(original, parent, true, &position, &rotation);
}

SceneObject* Object::InstantiateLive(const SceneObject* original, Transform* parent, bool worldPositionStays,
                                     const Vector3* position, const Quaternion* rotation)
{
    if (!original) {
        Console::Error("The object to instantiate is null");
        return nullptr;
    }
    if (!original->SourceTemplate()) {
        Console::Error("Cannot instantiate '" + original->Name() + "': it was not made from a template",
                       original);
        return nullptr;
    }
    return InstantiateAs(original->SourceTemplate(), original, parent, worldPositionStays, position, rotation);
}

SceneObject* Object::InstantiateAs(const std::shared_ptr<const Template>& original, const SceneObject* source,
                                   Transform* parent, bool worldPositionStays, const Vector3* position,
                                   const Quaternion* rotation)
{
    if (!original) {
        Console::Error("The template to instantiate is null");
        return nullptr;
    }
    // Declared outside the block because Awake and OnEnable may run when the scope closes, and one
    // of them may destroy the clone; the last Get() then gives null.
    Ref<SceneObject> clone;
    {
        // Name, flags, placement and parent are all set while this scope is open, so Awake and
        // OnEnable find the clone in its final place.
        detail::CreationScope creation;
        // A live source lends its current name, so cloning "Crate(Clone)" gives
        // "Crate(Clone)(Clone)".
        clone = BuildClone(original, (source ? source->Name() : original->Name()) + "(Clone)", parent);
        SceneObject* root = clone.Get();
        if (!root)
            return nullptr;
        Transform* transform = root->GetTransform();
        if (source) {
            root->SetActive(source->ActiveSelf());
            root->SetTag(source->Tag());
            root->SetLayer(source->Layer());
            const Transform* from = source->GetTransform();
            // Without a parent, or in world space, the clone sits where the original is in the world.
            const bool world = !parent || worldPositionStays;
            // The clone is still a root here, so its local values are its world values. With the
            // original at world x 12 and an unrotated, unscaled parent at x 10, world mode sets 12
            // and SetParent turns it into local 2.
            transform->SetLocalPosition(world ? from->Position() : from->LocalPosition());
            transform->SetLocalRotation(world ? from->Rotation() : from->LocalRotation());
            // World scale is used only when there is a parent to convert it. An original of local
            // scale 2 under a parent of scale 3 gives a clone of scale 2 without a parent, and 6
            // in world mode with one.
            transform->SetLocalScale(world && parent ? from->LossyScale() : from->LocalScale());
        }
        // Explicit values come after the copy from the source, so they override both it and the
        // builder's placement.
        if (position)
            transform->SetLocalPosition(*position);
        if (rotation)
            transform->SetLocalRotation(*rotation);
        if (parent)
            transform->SetParent(parent, worldPositionStays);
    }
    return clone.Get();
}

Component* Object::InstantiateComponent(const Component* original, Transform* parent, bool worldPositionStays)
{
    if (!original) {
        Console::Error("The object to instantiate is null");
        return nullptr;
    }
    // A component without a scene object gives a null source; Instantiate logs that and answers
    // null, so source is not dereferenced below.
    const SceneObject* source = original->GetSceneObject();
    SceneObject* clone = Instantiate(source, parent, worldPositionStays);
    if (!clone)
        return nullptr;
    const std::vector<Component*> sourceComponents = source->GetAllComponents();
    const std::vector<Component*> cloneComponents = clone->GetAllComponents();
    // Pairs components by index, since the same template built both objects. If the original has
    // lost its first component, [A, B] is now [B]: B at index 0 meets A in the clone, the type
    // check rejects it and the lookup by type below takes over.
    for (std::size_t i = 0; i < sourceComponents.size() && i < cloneComponents.size(); ++i)
        if (sourceComponents[i] == original && cloneComponents[i]->GetType() == original->GetType())
            return cloneComponents[i];
    return clone->GetComponent(original->GetType());
}

// Keeps a stack of sibling ranges in place of recursion. For a root R with children A and B, where
// A has a child A1, the order is R, A, A1, B. An inactive object is skipped with its whole
// subtree, so ActiveSelf is enough: an inactive ancestor has already cut the walk.
bool Object::VisitTree(const SceneObject& object, bool includeInactive, ComponentVisitor visit, void* context)
{
    // Depth first without a call per object: a search that finds nothing walks whole scenes, and
    // the calls cost more than the visits. Deeper trees than this go on through a nested walk.
    constexpr std::size_t DEPTH = 32;
    using Child = const std::unique_ptr<SceneObject>*;
    // The unvisited rest of one sibling list, as raw pointers into the parent's child vector. A
    // visitor must therefore not add, remove or reorder children or components during the walk.
    struct Level
    {
        Child m_next;
        Child m_end;
    };
    Level levels[DEPTH];
    std::size_t depth = 0;
    const SceneObject* current = &object;
    while (true) {
        if (includeInactive || current->ActiveSelf()) {
            for (const auto& component : current->m_components)
                if (!visit(*component, context))
                    return false;
            const auto& children = current->m_children;
            if (!children.empty()) {
                if (depth < DEPTH) {
                    levels[depth++] = {children.data(), children.data() + children.size()};
                } else {
                    // An object 32 levels below the start finds the stack full, so each of its
                    // children gets a nested walk with a stack of its own.
                    for (const auto& child : children)
                        if (!VisitTree(*child, includeInactive, visit, context))
                            return false;
                }
            }
        }
        // Drops finished ranges, several at once when the last child of a last child is done. An
        // empty stack means the whole tree has been seen.
        while (depth > 0 && levels[depth - 1].m_next == levels[depth - 1].m_end)
            --depth;
        if (depth == 0)
            return true;
        current = (levels[depth - 1].m_next++)->get();
    }
}

void Object::VisitComponents(bool includeInactive, ComponentVisitor visit, void* context)
{
    detail::World* world = detail::World::Current();
    if (!world)
        return;
    // The order of World::SearchOrder, without building its list.
    const auto visitScene = [&](int handle) {
        // A handle without scene data counts as an empty scene, and the search goes on.
        if (const detail::SceneData* scene = world->FindScene(handle))
            for (const auto& root : scene->m_roots)
                if (!VisitTree(*root, includeInactive, visit, context))
                    return false;
        return true;
    };
    for (int handle : world->m_loaded)
        if (!visitScene(handle))
            return;
    // Kept objects come last, which OrderAsSearched mirrors in its scene turn.
    visitScene(world->m_keptScene);
}

// Climbs from each component to its root, so the cost follows the depth and the sibling lists on
// the way, not the size of the scenes.
void Object::OrderAsSearched(std::vector<Component*>& components, bool includeInactive)
{
    detail::World* world = detail::World::Current();
    if (!world) {
        components.clear();
        return;
    }
    // Each component's place in the walk as a key compared element by element: the scene's turn,
    // the root's index, then per level 1 + the child's index, and last 0 and the component's
    // index, so an object's own components come before its children's, as the walk has them.
    std::vector<std::uint32_t> keys;
    // A component with its key as the half-open range [m_begin, m_end) of keys. These are indexes
    // because keys may reallocate while it grows.
    struct Placed
    {
        std::size_t m_begin;
        std::size_t m_end;
        Component* m_component;
    };
    std::vector<Placed> placed;
    placed.reserve(components.size());
    const auto indexIn = [](const auto& list, const auto* wanted) {
        const auto it = std::find_if(list.begin(), list.end(), [wanted](const auto& each) { return each.get() == wanted; });
        return it == list.end() ? -1 : static_cast<std::ptrdiff_t>(it - list.begin());
    };
    for (Component* component : components) {
        const SceneObject* object = component->GetSceneObject();
        if (!object)
            continue;
        const std::ptrdiff_t own = indexIn(object->m_components, component);
        if (own < 0)
            continue;
        const std::size_t begin = keys.size();
        // Written from the component upwards and reversed at the end. Component 2 on child 1 of
        // root 3 in the second loaded scene pushes 2, 0, 2, 3, 1 and becomes 1, 3, 2, 0, 2.
        // Component 5 on that root itself gets 1, 3, 0, 5 and sorts before it.
        keys.push_back(static_cast<std::uint32_t>(own));
        keys.push_back(0);
        bool reached = true;
        while (reached && object->m_parent) {
            const std::ptrdiff_t child = indexIn(object->m_parent->m_children, object);
            // A broken link or an inactive object ends the climb. The entries pushed so far,
            // including the 0 from a missing child, are cut off below.
            reached = child >= 0 && (includeInactive || object->ActiveSelf());
            keys.push_back(static_cast<std::uint32_t>(child + 1));
            object = object->m_parent;
        }
        const detail::SceneData* scene = reached ? world->FindScene(object->m_sceneHandle) : nullptr;
        const std::ptrdiff_t root = scene ? indexIn(scene->m_roots, object) : -1;
        const auto loaded = std::find(world->m_loaded.begin(), world->m_loaded.end(), object->m_sceneHandle);
        const bool kept = object->m_sceneHandle == world->m_keptScene;
        // The climb tests only objects that have a parent, so the root's own active flag is
        // checked here.
        if (root < 0 || (!includeInactive && !object->ActiveSelf()) || (loaded == world->m_loaded.end() && !kept)) {
            keys.resize(begin);
            continue;
        }
        keys.push_back(static_cast<std::uint32_t>(root));
        // For a kept scene outside m_loaded, find gives end(), so its turn is the number of loaded
        // scenes: with three loaded it gets 3, after turns 0 to 2.
        keys.push_back(static_cast<std::uint32_t>(loaded - world->m_loaded.begin()));
        std::reverse(keys.begin() + static_cast<std::ptrdiff_t>(begin), keys.end());
        placed.push_back({begin, keys.size(), component});
    }
    std::sort(placed.begin(), placed.end(), [&keys](const Placed& a, const Placed& b) {
        return std::lexicographical_compare(keys.begin() + static_cast<std::ptrdiff_t>(a.m_begin),
                                            keys.begin() + static_cast<std::ptrdiff_t>(a.m_end),
                                            keys.begin() + static_cast<std::ptrdiff_t>(b.m_begin),
                                            keys.begin() + static_cast<std::ptrdiff_t>(b.m_end));
    });
    components.clear();
    for (const Placed& each : placed)
        components.push_back(each.m_component);
}

// Defined here because Object.h, whose search templates call it, does not declare World.
bool Object::WorldRunning() { return detail::World::Current() != nullptr; }

// Component is only forward-declared in Object.h, so the templates there cannot call Control() on
// it themselves.
const std::shared_ptr<detail::ObjectControl>& Object::ControlOf(const Component& component) { return component.Control(); }


}  // namespace engine
