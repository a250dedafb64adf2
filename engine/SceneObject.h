#pragma once

#include <concepts>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/Object.h"
#include "engine/detail/ObjectPool.h"
#include "engine/RoutineList.h"
#include "engine/Scene.h"
#include "engine/TypeRegistry.h"

namespace engine {

/// An object in a scene: an active flag, a tag, a layer, a Transform (always its first
/// component), further components in the order they were added, and children in sibling order.
/// It owns its components and children; its scene owns it when it is a root.
class SceneObject final : public Object
{
public:
    ~SceneObject() override;

    /// A new root object in the scene being built (inside a scene builder) or else the active
    /// scene, or a child of `parent` keeping local placement. Throws std::logic_error when no
    /// engine is running. Valid until destroyed: hold a Ref to keep it.
    static SceneObject* Create(std::string name, Transform* parent = nullptr);
    /// The first active object of that name, in the loaded scenes and then the kept-across-loads
    /// objects; "a/b" names a child "b" of a root "a".
    static SceneObject* Find(std::string_view name);

    Transform* GetTransform() const;
    Scene GetScene() const;

    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    /// Activation runs the pending Awake and OnEnable of the objects that become active in the
    /// hierarchy; deactivation runs OnDisable and stops their routines.
    void SetActive(bool active);

    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    int Layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }

    /// Returns with Awake and OnEnable done when the object is active in the hierarchy (unless a
    /// builder is still running). None when the new component was destroyed during its own Awake.
    /// A class derived from Transform (a RectTransform) replaces the object's Transform in place,
    /// keeping its local placement, children and sibling place; Refs to the old one test false.
    /// When the transform already is of that class it is returned as it is.
    template <class T>
        requires std::derived_from<T, Component>
    T* AddComponent()
    {
        static_assert(!std::is_same_v<T, Transform>, "every scene object already has its Transform");
        if constexpr (std::is_base_of_v<Transform, T>) {
            if (T* existing = dynamic_cast<T*>(GetTransformComponent()))
                return existing;
            return static_cast<T*>(ReplaceTransform(std::make_unique<T>(), TypeOf<T>()));
        } else {
            return static_cast<T*>(Attach(std::make_unique<T>(), TypeOf<T>()));
        }
    }
    /// None when the class cannot be made by type (abstract or not default-constructible).
    Component* AddComponent(const TypeInfo& type);

    /// The first component of type T or derived from it, or none.
    template <class T>
    T* GetComponent() const
    {
        for (const auto& component : m_components)
            if (IsA<T>(*component))
                return KnownAs<T>(component.get());
        return nullptr;
    }
    Component* GetComponent(const TypeInfo& type) const;
    template <class T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> found;
        for (const auto& component : m_components)
            if (IsA<T>(*component))
                found.push_back(KnownAs<T>(component.get()));
        return found;
    }
    /// Calls `visit(T&)` for each of this object's components that is a T, in order, without
    /// making a list; `visit` must not add or remove components.
    template <class T, class F>
    void ForEachComponent(F&& visit) const
    {
        for (const auto& component : m_components)
            if (IsA<T>(*component))
                visit(*KnownAs<T>(component.get()));
    }
    /// This object's components and then its descendants' depth first; inactive objects are
    /// skipped unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        for (Component* component : ComponentsInChildren(includeInactive))
            if (IsA<T>(*component))
                return KnownAs<T>(component);
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> found;
        for (Component* component : ComponentsInChildren(includeInactive))
            if (IsA<T>(*component))
                found.push_back(KnownAs<T>(component));
        return found;
    }
    /// Every component in order, the Transform first.
    std::vector<Component*> GetAllComponents() const;

    /// The template this object was instantiated from, when it is the root of such a clone.
    const std::shared_ptr<const Template>& SourceTemplate() const { return m_template; }

    // Scene objects and components come from the engine's object pool (see detail/ObjectPool.h).
    static void* operator new(std::size_t size) { return detail::ObjectPool::Allocate(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { detail::ObjectPool::Release(memory, size); }
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* memory, std::size_t, std::align_val_t align) noexcept
    {
        ::operator delete(memory, align);
    }

private:
    friend class Object;
    friend class Transform;
    friend class detail::Lifecycle;

    explicit SceneObject(std::string name);

    Component* Attach(std::unique_ptr<Component> component, const TypeInfo& type);
    Component* GetTransformComponent() const;
    Component* ReplaceTransform(std::unique_ptr<Component> transform, const TypeInfo& type);
    std::vector<Component*> ComponentsInChildren(bool includeInactive) const;
    /// Brings the kept active-in-hierarchy flag of this object and those below it up to date
    /// after its own flag or its parent changed.
    void RefreshActiveInHierarchy();

    // Their buffers come from the object pool too, beside the objects they list.
    template <class T>
    using PooledList = std::vector<T, detail::PoolAllocator<T>>;
    PooledList<std::unique_ptr<Component>> m_components;
    SceneObject* m_parent = nullptr;
    PooledList<std::unique_ptr<SceneObject>> m_children;
    // Roots only: the handle of the scene that owns this object.
    int m_sceneHandle = 0;
    bool m_activeSelf = true;
    // Asked by every per-frame pass: kept up to date from the parent's instead of walking up.
    bool m_activeInHierarchy = true;
    bool m_destroying = false;
    // Active when its destruction began and not yet noticed as deactivated.
    bool m_owesDeactivation = false;
    // The routines of its behaviours, stopped when it is deactivated or destroyed.
    RoutineList m_routines;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    std::shared_ptr<const Template> m_template;
};

}  // namespace engine
