#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <vector>

#include "core/pools/ObjectPoolPrewarmerProfile.h"
#include "core/pools/ObjectPoolScope.h"
#include "core/pools/Poolable.h"
#include "core/singletons/BaseSingleton.h"
#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

/// The scene's pools of scene objects, in scopes: the generic scope (-1) exists for as long as
/// the manager, others from their first push until their last pop. It must be placed in the scene
/// (a scene singleton). Pooled instances and templates live as inactive children of its scene
/// object. Delayed despawns run from its late update, which is on only while some scope has
/// despawns waiting. Every operation finds the scope by id: an id with no active scope is logged
/// as an error (a despawn then destroys the instance instead). Main thread only.
///
/// Set the prewarming fields in the scene's builder, before the manager wakes.
class ObjectPoolManager : public Tarnby::Core::SceneSingleton<ObjectPoolManager>
{
public:
    void SetGenericScopePrewarmerProfile(std::shared_ptr<AObjectPoolPrewarmerProfile> profile)
    {
        m_genericScopePrewarmerProfile = std::move(profile);
    }
    void SetAutoPrewarm(bool autoPrewarm) { m_autoPrewarm = autoPrewarm; }
    void SetTargetPrewarmRateLimitFPS(unsigned fps) { m_targetPrewarmRateLimitFPS = fps; }

    /// Adds a push to the scope, making it (bound to `profile`) on its first push. A scope keeps
    /// the profile of its first push; a profile bound to another scope is refused. The scope stays
    /// valid until its last pop.
    ObjectPoolScope* PushScope(int scopeID, std::shared_ptr<AObjectPoolPrewarmerProfile> profile = nullptr);
    /// Takes a push away; the last one disposes the scope and its pools.
    void PopScope(int scopeID);
    ObjectPoolScope* GetPoolScope(int scopeID) const;
    static std::string GetScopeName(int scopeID);

    engine::SceneObject* SpawnGeneric(engine::SceneObject* source, const engine::Vector3& position,
                                      const engine::Quaternion& rotation, bool setActive = true,
                                      int scopeID = ObjectPoolScope::GenericScopeID);
    engine::SceneObject* SpawnGeneric(engine::SceneObject* source, engine::Transform* parent, bool setActive = true,
                                      int scopeID = ObjectPoolScope::GenericScopeID);
    template <class T>
        requires std::derived_from<T, engine::Component>
    T* SpawnGeneric(T* source, const engine::Vector3& position, const engine::Quaternion& rotation,
                    bool setActive = true, int scopeID = ObjectPoolScope::GenericScopeID)
    {
        ObjectPoolScope* scope = ScopeForSpawn(scopeID);
        return scope ? scope->SpawnGeneric(source, position, rotation, setActive) : nullptr;
    }
    template <class T>
        requires std::derived_from<T, engine::Component>
    T* SpawnGeneric(T* source, engine::Transform* parent, bool setActive = true,
                    int scopeID = ObjectPoolScope::GenericScopeID)
    {
        ObjectPoolScope* scope = ScopeForSpawn(scopeID);
        return scope ? scope->SpawnGeneric(source, parent, setActive) : nullptr;
    }
    /// Into the scope of the source's m_poolScopeID.
    template <class T>
        requires std::derived_from<T, Poolable>
    T* SpawnPoolable(T* source, const engine::Vector3& position, const engine::Quaternion& rotation,
                     bool setActive = true)
    {
        ObjectPoolScope* scope = source ? ScopeForSpawn(source->PoolScopeID()) : nullptr;
        return scope ? scope->SpawnPoolable(source, position, rotation, setActive) : nullptr;
    }
    template <class T>
        requires std::derived_from<T, Poolable>
    T* SpawnPoolable(T* source, engine::Transform* parent, bool setActive = true)
    {
        ObjectPoolScope* scope = source ? ScopeForSpawn(source->PoolScopeID()) : nullptr;
        return scope ? scope->SpawnPoolable(source, parent, setActive) : nullptr;
    }

    void DespawnGeneric(engine::SceneObject* instance, int scopeID = ObjectPoolScope::GenericScopeID);
    void DespawnGeneric(engine::Component* instance, int scopeID = ObjectPoolScope::GenericScopeID);
    /// Into the scope of the instance's m_poolScopeID.
    void DespawnPoolable(Poolable* instance);
    /// A scene object or a component.
    void DespawnGenericDelayed(engine::Object* instance, float delay, bool independentTime = false,
                               int scopeID = ObjectPoolScope::GenericScopeID);
    /// Into an inactive scope, only the Poolable component itself is destroyed.
    void DespawnPoolableDelayed(Poolable* instance, float delay, bool independentTime = false);

    /// Scopes with delayed despawns waiting; the late update is on while there is one.
    void RegisterPendingDelayedDespawnScope(ObjectPoolScope* scope);
    void UnregisterPendingDelayedDespawnScope(ObjectPoolScope* scope);

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    ObjectPoolScope* ScopeForSpawn(int scopeID) const;
    std::shared_ptr<ObjectPoolScope> FindScope(int scopeID) const;
    std::shared_ptr<ObjectPoolScope> FindScope(const ObjectPoolScope* scope) const;

    std::shared_ptr<AObjectPoolPrewarmerProfile> m_genericScopePrewarmerProfile;
    bool m_autoPrewarm = false;
    unsigned m_targetPrewarmRateLimitFPS = 0;
    std::vector<std::shared_ptr<ObjectPoolScope>> m_activeObjectPoolScopes;
    std::vector<std::shared_ptr<ObjectPoolScope>> m_pendingDelayedDespawnScopes;
};
