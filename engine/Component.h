#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/TypeRegistry.h"
#include "engine/detail/ObjectPool.h"

namespace engine {

/// A part of a scene object. Owned by its scene object; made with SceneObject::AddComponent.
class Component : public Object
{
public:
    ~Component() override;

    /// The scene object this component is on; valid as long as the component is.
    SceneObject* GetSceneObject() const { return m_sceneObject; }
    Transform* GetTransform() const;
    /// A component's name is its scene object's name.
    const std::string& Name() const override;
    void SetName(std::string name) override;
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;
    /// The component's own class (most derived).
    const TypeInfo& GetType() const { return *m_type; }

    template <class T>
    T* GetComponent() const { return m_sceneObject->GetComponent<T>(); }
    template <class T>
    std::vector<T*> GetComponents() const { return m_sceneObject->GetComponents<T>(); }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        return m_sceneObject->GetComponentInChildren<T>(includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        return m_sceneObject->GetComponentsInChildren<T>(includeInactive);
    }

    // Scene objects and components come from the engine's object pool (see detail/ObjectPool.h).
    static void* operator new(std::size_t size) { return detail::ObjectPool::Allocate(size); }
    static void operator delete(void* memory, std::size_t size) noexcept { detail::ObjectPool::Release(memory, size); }
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* memory, std::size_t, std::align_val_t align) noexcept
    {
        ::operator delete(memory, align);
    }

protected:
    Component() : Object(std::string(), Pooled{}) {}

private:
    friend class Behaviour;
    friend class SceneObject;
    friend class detail::Lifecycle;

    SceneObject* m_sceneObject = nullptr;
    const TypeInfo* m_type = nullptr;
    std::uint64_t m_creationSequence = 0;
    bool m_awoken = false;
    // Made inside a builder that has not returned yet: its Awake waits for the builder.
    bool m_pendingCreation = false;
    bool m_destroying = false;
    // Set by Behaviour: the lifecycle asks it for every component it walks.
    bool m_isBehaviour = false;
};

}  // namespace engine
