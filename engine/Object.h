#pragma once

#include <atomic>
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

class Component;
class Object;
class SceneObject;
class Template;
class Transform;
struct Quaternion;
struct Vector3;

namespace detail {

/// Shared by an object and every Ref to it; `m_object` turns null when the object is gone.
/// Atomic so that a Ref may be tested from another thread (liveness probes of tool threads).
struct ObjectControl
{
    std::atomic<Object*> m_object = nullptr;
};

class Lifecycle;

/// Moves on whenever a component may have become findable by a search: one made, an object
/// activated or moved, a scene loaded, an engine started. A search that found nothing need not
/// run again while it stands still. Main thread only.
inline std::uint64_t g_searchVersion = 1;
/// Moves on whenever a search may give another answer: as above, and also a component or object
/// gone, an object deactivated or reordered among its siblings, a scene unloaded. A search's
/// answer holds while it stands still.
inline std::uint64_t g_structureVersion = 1;
inline void ComponentsMayHaveAppeared()
{
    ++g_searchVersion;
    ++g_structureVersion;
}
inline void SearchesMayHaveChanged() { ++g_structureVersion; }
/// Moves on whenever a behaviour's enabled flag changes.
inline std::uint64_t g_enabledVersion = 1;

}  // namespace detail

/// Base of everything the engine names and can destroy: scene objects, components, assets.
class Object
{
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const std::string& Name() const { return m_name; }
    virtual void SetName(std::string name) { m_name = std::move(name); }
    /// Unique among the objects of this process, never 0.
    std::int32_t GetInstanceID() const { return m_instanceId; }

    /// The liveness record a Ref holds; it outlives the object.
    const std::shared_ptr<detail::ObjectControl>& Control() const { return m_control; }

    /// Marks a scene object, component or SharedObject; it goes, with OnDisable and OnDestroy, at
    /// the end of the frame (or the first frame end at least `delaySeconds` of scaled time later).
    /// Until then it still answers as live. Null, or an object already marked, does nothing.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    /// Runs OnDisable and OnDestroy and frees the object now; every Ref to it then tests false.
    /// Destroying a scene object destroys its children and components. A SharedObject is only
    /// ended (Refs test false; its memory goes with its last std::shared_ptr), also without an engine.
    static void DestroyImmediate(Object* object);
    /// Keeps a root scene object (and its children) across single scene loads. A component stands
    /// for its scene object.
    static void DontDestroyOnLoad(Object* object);

    /// Runs the template's builder: the clone is named after the template with "(Clone)" appended
    /// and returns with Awake and OnEnable done for its active components (unless an outer
    /// builder is still running; then they run when that one returns). The builder's root
    /// placement counts as local under `parent`, or as world placement with `worldPositionStays`;
    /// `position`/`rotation` are world values. A builder that throws is logged and gives none.
    static SceneObject* Instantiate(const std::shared_ptr<const Template>& original, Transform* parent = nullptr,
                                    bool worldPositionStays = false);
    static SceneObject* Instantiate(const std::shared_ptr<const Template>& original, const Vector3& position,
                                    const Quaternion& rotation, Transform* parent = nullptr);
    /// Clones a live object through the template it was made from: a fresh, independent tree in
    /// the template's state, with the original's name + "(Clone)", active flag, tag, layer and
    /// placement (world placement without a parent or with `worldPositionStays`, else local).
    /// Only roots made by Instantiate can be cloned; anything else is logged and gives none.
    static SceneObject* Instantiate(const SceneObject* original, Transform* parent = nullptr,
                                    bool worldPositionStays = false);
    static SceneObject* Instantiate(const SceneObject* original, const Vector3& position, const Quaternion& rotation,
                                    Transform* parent = nullptr);
    /// Clones the component's scene object and returns the clone's matching component.
    template <class T>
        requires std::derived_from<T, Component>
    static T* Instantiate(const T* original, Transform* parent = nullptr, bool worldPositionStays = false)
    {
        return dynamic_cast<T*>(InstantiateComponent(original, parent, worldPositionStays));
    }

    /// Components of type T (or derived) in the loaded scenes and the kept-across-loads objects,
    /// scene by scene in hierarchy order; only on active objects unless asked. A class with a
    /// static LiveCount() (see LiveCounter) is not searched for while none of it exists; one with
    /// a static LiveObjects() (see LiveRegistry) orders that list instead of walking the scenes.
    /// A search that found none is not run again until something may have appeared (see
    /// detail::g_searchVersion): a manager that does not exist is often asked for every frame.
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false)
    {
        if constexpr (requires { { T::LiveCount() } -> std::convertible_to<int>; })
            if (T::LiveCount() == 0)
                return {};
        if (!WorldRunning())
            return {};
        // Several engine passes search for the same types every frame while nothing is made,
        // moved or destroyed: the last answer stands until then.
        Answer<std::vector<T*>>& answer = Answered<std::vector<T*>, T>(includeInactive);
        if (answer.m_version == detail::g_structureVersion)
            return answer.m_value;
        std::vector<T*> found;
        if constexpr (requires { T::LiveObjects(); }) {
            std::vector<Component*> live;
            live.reserve(T::LiveObjects().size());
            for (auto* each : T::LiveObjects())
                live.push_back(each);
            OrderAsSearched(live, includeInactive);
            for (Component* component : live)
                if (IsA<T>(*component))
                    found.push_back(KnownAs<T>(component));
        } else {
            VisitComponents(includeInactive, [](Component& component, void* context) {
                if (IsA<T>(component))
                    static_cast<std::vector<T*>*>(context)->push_back(KnownAs<T>(&component));
                return true;
            }, &found);
        }
        answer.m_value = found;
        answer.m_version = detail::g_structureVersion;
        return found;
    }
    /// A class with a static LiveCount() of which only the last answer lives is not searched for
    /// again: the answer stands while the search would still reach it.
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false)
    {
        constexpr bool counted = requires { { T::LiveCount() } -> std::convertible_to<int>; };
        if constexpr (counted)
            if (T::LiveCount() == 0)
                return nullptr;
        if (!WorldRunning())
            return nullptr;
        Answer<T*>& answer = Answered<T*, T>(includeInactive);
        if (answer.m_version == detail::g_structureVersion)
            return answer.m_value;
        if constexpr (counted) {
            // Managers found by interface are asked for every few frames while the scene keeps
            // changing: with one of them alive and known, only whether the walk meets it can differ.
            const Found<T>& sole = SoleFound<T>(includeInactive);
            if (T::LiveCount() == 1 && sole.m_control && sole.m_control->m_object.load(std::memory_order_acquire)) {
                std::vector<Component*> reached{sole.m_component};
                OrderAsSearched(reached, includeInactive);
                answer.m_value = reached.empty() ? nullptr : sole.m_value;
                answer.m_version = detail::g_structureVersion;
                return answer.m_value;
            }
        }
        std::uint64_t& missed = MissedAt<T>(includeInactive);
        if (missed == detail::g_searchVersion)
            return nullptr;
        Found<T> found;
        VisitComponents(includeInactive, [](Component& component, void* context) {
            if (!IsA<T>(component))
                return true;
            auto& into = *static_cast<Found<T>*>(context);
            into.m_component = &component;
            into.m_value = KnownAs<T>(&component);
            return false;
        }, &found);
        if (!found.m_value)
            missed = detail::g_searchVersion;
        else if constexpr (counted)
            SoleFound<T>(includeInactive) = {ControlOf(*found.m_component), found.m_component, found.m_value};
        answer.m_value = found.m_value;
        answer.m_version = detail::g_structureVersion;
        return found.m_value;
    }

    /// Whether the component (attached to an object) is a T, cast once per exact class: the
    /// run-time type walk compares class names, and a search asks it of every component in the
    /// scenes.
    template <class T, class C>
    static bool IsA(const C& component)
    {
        // Per exact class: 0 not asked yet, 1 a T, -1 not.
        static std::vector<signed char> known;
        const std::size_t slot = static_cast<const Object&>(component).m_typeSlot;
        if (slot >= known.size())
            known.resize(slot + 1, 0);
        if (known[slot] == 0)
            known[slot] = dynamic_cast<const T*>(&component) ? 1 : -1;
        return known[slot] > 0;
    }
    /// A component that IsA<T> said is a T, as a T: a plain cast down the class tree, the run-time
    /// cast only across to an interface.
    template <class T, class C>
    static T* KnownAs(C* component)
    {
        if constexpr (std::is_base_of_v<C, T>)
            return static_cast<T*>(component);
        else
            return dynamic_cast<T*>(component);
    }

protected:
    explicit Object(std::string name = {});
    struct Pooled
    {
    };
    /// For scene objects and components: the liveness record comes from the object pool too.
    Object(std::string name, Pooled);

private:
    friend class SceneObject;
    friend class detail::Lifecycle;

    /// The search version at which the last search for T (with or without inactive objects)
    /// found none; 0 before any.
    template <class T>
    static std::uint64_t& MissedAt(bool includeInactive)
    {
        static std::uint64_t missed[2] = {0, 0};
        return missed[includeInactive ? 1 : 0];
    }

    /// A search's last answer and the structure version it was found at (0: none yet).
    template <class V>
    struct Answer
    {
        std::uint64_t m_version = 0;
        V m_value{};
    };
    template <class V, class T>
    static Answer<V>& Answered(bool includeInactive)
    {
        static Answer<V> answers[2];
        return answers[includeInactive ? 1 : 0];
    }
    /// The component a search for a counted T last found, held by its liveness record.
    template <class T>
    struct Found
    {
        std::shared_ptr<detail::ObjectControl> m_control;
        Component* m_component = nullptr;
        T* m_value = nullptr;
    };
    template <class T>
    static Found<T>& SoleFound(bool includeInactive)
    {
        static Found<T> found[2];
        return found[includeInactive ? 1 : 0];
    }
    static const std::shared_ptr<detail::ObjectControl>& ControlOf(const Component& component);
    static bool WorldRunning();

    /// Hands `visit` every component a search looks at, in search order, until it answers false.
    using ComponentVisitor = bool (*)(Component& component, void* context);
    static void VisitComponents(bool includeInactive, ComponentVisitor visit, void* context);
    /// Leaves the components in the order VisitComponents meets them, without those it would not
    /// meet (not in a loaded or kept scene, detached, or under an inactive object unless asked).
    static void OrderAsSearched(std::vector<Component*>& components, bool includeInactive);
    /// False once the visitor has stopped the walk.
    static bool VisitTree(const SceneObject& object, bool includeInactive, ComponentVisitor visit, void* context);
    static SceneObject* InstantiateLive(const SceneObject* original, Transform* parent, bool worldPositionStays,
                                        const Vector3* position, const Quaternion* rotation);
    static SceneObject* InstantiateAs(const std::shared_ptr<const Template>& original, const SceneObject* source,
                                      Transform* parent, bool worldPositionStays, const Vector3* position,
                                      const Quaternion* rotation);
    static Component* InstantiateComponent(const Component* original, Transform* parent, bool worldPositionStays);

    std::string m_name;
    std::int32_t m_instanceId;
    std::shared_ptr<detail::ObjectControl> m_control;
    bool m_markedForDestroy = false;
    // A component's class's slot (TypeInfo::Slot), set when it is attached; here, beside the
    // object's start, so a type test reads no further.
    std::uint32_t m_typeSlot = 0;
};

}  // namespace engine
