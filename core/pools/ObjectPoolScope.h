#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/pools/Poolable.h"
#include "core/pools/PrewarmState.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class AObjectPoolPrewarmerProfile;
class ObjectPoolManager;

namespace engine {
class Transform;
}

/// The pooled (inactive) instances of one source, used as a stack, and the scope's own inactive
/// copy of the source from which new instances are cloned. Entries are scene objects or
/// components, as the source was.
class PooledSet
{
public:
    engine::Ref<engine::Object> Template;
    std::vector<engine::Ref<engine::Object>> m_pooled;

    int Count() const { return static_cast<int>(m_pooled.size()); }
};

/// A despawn waiting for its time, on the real (unscaled) or the game (scaled) clock.
struct DelayedDespawn
{
    bool IsIndependentTime = false;
    float DespawnTime = 0.0f;
    /// A scene object or a component.
    engine::Ref<engine::Object> Target;
};

/// A scope of pools: per source object, a template and a stack of pooled instances, plus the
/// scope's waiting delayed despawns. Made and owned by ObjectPoolManager; it lives until its
/// push count returns to 0.
///
/// Sources are roots made from a template (or components on such roots): the engine clones a
/// live object only through its template. Every instance carries its pool's key (the source's
/// engine identity in upper-case hexadecimal) as its name, which is how a despawn finds its pool.
class ObjectPoolScope : public std::enable_shared_from_this<ObjectPoolScope>
{
public:
    static constexpr int InvalidScopeID = -2;
    static constexpr int GenericScopeID = -1;

    /// Binds the profile, if any, to this scope.
    ObjectPoolScope(ObjectPoolManager& manager, int scopeID, std::shared_ptr<AObjectPoolPrewarmerProfile> profile);
    ObjectPoolScope(const ObjectPoolScope&) = delete;
    ObjectPoolScope& operator=(const ObjectPoolScope&) = delete;

    int ScopeID() const { return m_scopeID; }
    int ScopeCounter() const { return m_scopeCounter; }
    const std::shared_ptr<AObjectPoolPrewarmerProfile>& PrewarmerProfile() const { return m_prewarmerProfile; }
    PrewarmState PrewarmStatus() const { return m_prewarmStatus; }
    void SetPrewarmStatus(PrewarmState status) { m_prewarmStatus = status; }
    bool IsDisposed() const { return m_disposed; }

    /// The source's set, or none.
    const PooledSet* GetPooledSet(const engine::Object* source) const;
    int DelayedDespawnCount() const { return static_cast<int>(m_delayedDespawnList.size()); }

    /// The last pooled instance, or a clone of the template, placed at the world position and
    /// rotation at the scene root (or under `parent` with the template's local placement), and
    /// activated if asked. None when the source cannot be cloned.
    engine::SceneObject* SpawnGeneric(engine::SceneObject* source, const engine::Vector3& position,
                                      const engine::Quaternion& rotation, bool setActive);
    engine::SceneObject* SpawnGeneric(engine::SceneObject* source, engine::Transform* parent, bool setActive);
    template <class T>
        requires std::derived_from<T, engine::Component>
    T* SpawnGeneric(T* source, const engine::Vector3& position, const engine::Quaternion& rotation, bool setActive)
    {
        return dynamic_cast<T*>(Spawn(source, Kind::Component, Placement{nullptr, &position, &rotation}, setActive));
    }
    template <class T>
        requires std::derived_from<T, engine::Component>
    T* SpawnGeneric(T* source, engine::Transform* parent, bool setActive)
    {
        return dynamic_cast<T*>(Spawn(source, Kind::Component, Placement{parent, nullptr, nullptr}, setActive));
    }
    /// As above; OnSpawn runs on the instance after it is placed and before it is activated.
    template <class T>
        requires std::derived_from<T, Poolable>
    T* SpawnPoolable(T* source, const engine::Vector3& position, const engine::Quaternion& rotation, bool setActive)
    {
        return dynamic_cast<T*>(Spawn(source, Kind::Poolable, Placement{nullptr, &position, &rotation}, setActive));
    }
    template <class T>
        requires std::derived_from<T, Poolable>
    T* SpawnPoolable(T* source, engine::Transform* parent, bool setActive)
    {
        return dynamic_cast<T*>(Spawn(source, Kind::Poolable, Placement{parent, nullptr, nullptr}, setActive));
    }

    /// Deactivates the instance, moves it under the manager and pools it; a waiting delayed
    /// despawn of it is dropped. An instance whose name names no pool of this scope is destroyed
    /// with a warning. Despawn an instance once per spawn.
    void DespawnGeneric(engine::SceneObject* instance);
    void DespawnGeneric(engine::Component* instance);
    /// The pool is found by the instance's source identity; OnDespawn runs after deactivation.
    void DespawnPoolable(Poolable* instance);
    /// Despawns a scene object or component once `delay` seconds of game time (or real time with
    /// `independentTime`) have passed, from the manager's late update. A second request for the
    /// same instance is refused with a warning.
    void DespawnDelayed(engine::Object* instance, float delay, bool independentTime);
    /// Despawns every waiting entry that is due on its clock.
    void DespawnDelayTick(float scaledTime, float unscaledTime);
    /// Unbinds the profile and destroys every pooled instance, template and waiting target.
    /// Spawned-out instances are not tracked and stay.
    void DisposeScope();

    /// The profile's prewarm routine, or none when the scope has no profile or was prewarmed
    /// (or is prewarming) already.
    std::optional<engine::Routine> PrewarmPool(unsigned targetFPS);
    engine::Routine PrewarmSource(Poolable* source, unsigned count, unsigned targetFPS);
    engine::Routine PrewarmSource(engine::Component* source, unsigned count, unsigned targetFPS);
    engine::Routine PrewarmSource(engine::SceneObject* source, unsigned count, unsigned targetFPS);
    /// Fills the source's set up to `count` pooled instances (instances already pooled count),
    /// cloning only while the frame-time budget of `targetFPS` has time left and otherwise
    /// waiting for the end of the frame. `setupNewInstance` gets each new instance and the
    /// source's identity.
    template <class T>
        requires std::derived_from<T, engine::Object>
    engine::Routine PrewarmSourceImpl(T* source, unsigned count, unsigned targetFPS,
                                      std::function<T*(T*)> initialiseTemplate,
                                      std::function<void(T*, int)> setupNewInstance = {})
    {
        std::function<void(engine::Object*, int)> setup;
        if (setupNewInstance)
            setup = [setupNewInstance](engine::Object* instance, int id) {
                if (T* typed = dynamic_cast<T*>(instance))
                    setupNewInstance(typed, id);
            };
        return PrewarmSourceRoutine(
            weak_from_this(), engine::Ref<engine::Object>(source), count, targetFPS,
            [initialiseTemplate](engine::Object* object) -> engine::Object* {
                T* typed = dynamic_cast<T*>(object);
                return typed ? initialiseTemplate(typed) : nullptr;
            },
            std::move(setup));
    }

    /// The engine identity as an unsigned 32-bit value in upper-case hexadecimal ("FFFFFFFE").
    static std::string GetSourceName(const engine::Object* object);
    static std::string GetSourceName(std::int32_t instanceID);
    /// Reads upper-case hexadecimal digits up to the first other character, wrapping at 32 bits.
    static int HexToIntParseFast(std::string_view text);
    /// An inactive clone of the source under the manager, named after the source's identity.
    /// The source is deactivated for the clone (its OnDisable runs) and reactivated after.
    static engine::SceneObject* InitialiseTemplateBySceneObject(engine::SceneObject* source);
    static engine::Component* InitialiseTemplateByComponent(engine::Component* source);
    template <class T>
        requires std::derived_from<T, engine::Component>
    static T* InitialiseTemplateByComponent(T* source)
    {
        return dynamic_cast<T*>(InitialiseTemplateByComponent(static_cast<engine::Component*>(source)));
    }
    static Poolable* InitialiseTemplateByPoolable(Poolable* source);
    static void SetupPoolableInstance(Poolable* instance, int id);
    /// Destroys the scene object (a component stands for its scene object).
    static void DestroyPooledObject(engine::Object* object);

private:
    enum class Kind { SceneObject, Component, Poolable };
    struct Placement
    {
        engine::Transform* m_parent;
        const engine::Vector3* m_position;
        const engine::Quaternion* m_rotation;
    };

    engine::Object* Spawn(engine::Object* source, Kind kind, const Placement& placement, bool setActive);
    void Despawn(engine::Object* instance, Kind kind);
    PooledSet* FindOrMakeSet(engine::Object* source, Kind kind);
    void DropDelayedDespawn(const engine::SceneObject* instance);
    engine::Transform* ManagerTransform() const;

    static engine::Routine PrewarmSourceRoutine(std::weak_ptr<ObjectPoolScope> scope, engine::Ref<engine::Object> source,
                                                unsigned count, unsigned targetFPS,
                                                std::function<engine::Object*(engine::Object*)> initialiseTemplate,
                                                std::function<void(engine::Object*, int)> setupNewInstance);

    engine::Ref<ObjectPoolManager> m_manager;
    int m_scopeID;
    int m_scopeCounter = 1;
    std::shared_ptr<AObjectPoolPrewarmerProfile> m_prewarmerProfile;
    std::unordered_map<std::int32_t, PooledSet> m_poolSets;
    std::vector<DelayedDespawn> m_delayedDespawnList;
    PrewarmState m_prewarmStatus = PrewarmState::NoPrewarm;
    bool m_disposed = false;

    friend class ObjectPoolManager;
};
