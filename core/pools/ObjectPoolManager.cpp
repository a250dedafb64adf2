/*
 * Routes spawns and despawns to the pool scope with the given id, and controls how long each scope
 * lives. Pushes and pops count the users of a scope, and the pop that brings the count to zero
 * removes and disposes it. Scopes with delayed despawns also stand in a pending list, and the
 * component is enabled only while that list has entries, so that its late update can tick them.
 * Lookups return shared pointers, which keep a scope alive through a call even if that call leads
 * to its removal.
 */
#include "core/pools/ObjectPoolManager.h"

#include <algorithm>
#include <utility>

#include "core/logging/Log.h"
#include "core/logging/LogID.h"
#include "core/util/ListUtils.h"
#include "engine/Time.h"

namespace {

// Gives an empty name for a null profile, so the log calls can pass whatever profile they have.
std::string ProfileName(const std::shared_ptr<AObjectPoolPrewarmerProfile>& profile)
{
    return profile ? profile->Name() : std::string();
}

// Finds the scene object to destroy, whether the caller holds the object itself or one of its
// components. Null or another kind of object gives null.
engine::SceneObject* SceneObjectOf(engine::Object* object)
{
    if (auto* sceneObject = dynamic_cast<engine::SceneObject*>(object))
        return sceneObject;
    if (auto* component = dynamic_cast<engine::Component*>(object))
        return component->GetSceneObject();
    return nullptr;
}

}  // namespace

void ObjectPoolManager::Awake()
{
    SceneSingleton::Awake();
    // The generic scope is added directly and not through PushScope, so it is there before a
    // caller can push or spawn.
    auto generic = std::make_shared<ObjectPoolScope>(*this, ObjectPoolScope::GenericScopeID, m_genericScopePrewarmerProfile);
    m_activeObjectPoolScopes.push_back(generic);
    // Prewarming needs both the flag and a profile, and PrewarmPool may still return no routine,
    // in which case no coroutine starts.
    if (m_autoPrewarm && m_genericScopePrewarmerProfile)
        if (std::optional<engine::Routine> prewarm = generic->PrewarmPool(m_targetPrewarmRateLimitFPS))
            StartCoroutine(std::move(*prewarm));
    // Nothing waits for a delayed despawn yet, so the late update stays off until a scope
    // registers.
    SetEnabled(false);
}

void ObjectPoolManager::OnDestroy()
{
    SceneSingleton::OnDestroy();
    // The profiles are assets that outlive this scene: free them for the next manager's scopes.
    for (const std::shared_ptr<ObjectPoolScope>& scope : m_activeObjectPoolScopes)
        if (const auto& profile = scope->PrewarmerProfile())
            profile->ActiveScopeID = ObjectPoolScope::InvalidScopeID;
}

std::string ObjectPoolManager::GetScopeName(int scopeID) { return std::to_string(scopeID); }

std::shared_ptr<ObjectPoolScope> ObjectPoolManager::FindScope(int scopeID) const
{
    for (const std::shared_ptr<ObjectPoolScope>& scope : m_activeObjectPoolScopes)
        if (scope->ScopeID() == scopeID)
            return scope;
    return nullptr;
}

// Turns a raw pointer into an owning one. Only addresses are compared, so a scope that is no
// longer active simply isn't found.
std::shared_ptr<ObjectPoolScope> ObjectPoolManager::FindScope(const ObjectPoolScope* wanted) const
{
    for (const std::shared_ptr<ObjectPoolScope>& scope : m_activeObjectPoolScopes)
        if (scope.get() == wanted)
            return scope;
    return nullptr;
}

// The caller gets a borrowed pointer: the active list keeps the scope alive, not the result.
ObjectPoolScope* ObjectPoolManager::GetPoolScope(int scopeID) const { return FindScope(scopeID).get(); }

ObjectPoolScope* ObjectPoolManager::PushScope(int scopeID, std::shared_ptr<AObjectPoolPrewarmerProfile> profile)
{
    std::shared_ptr<ObjectPoolScope> scope = FindScope(scopeID);
    if (scope) {
        ++scope->m_scopeCounter;
        // Pushing again with the same profile or with none is normal and stays silent; only a
        // different profile is reported, and the push still counts.
        if (profile && profile != scope->PrewarmerProfile())
            Log::Warning(LogID::SCENE_POOL,
                         "Another prewarmer profile ({1}) is already assigned for scope '{0}'. Ignoring profile ({2}).",
                         scopeID, ProfileName(scope->PrewarmerProfile()), ProfileName(profile));
    } else {
        // A profile serves one scope at a time. If it is active for scope 3 and comes with the
        // first push of scope 5, scope 5 is still made, but without a profile.
        if (profile && profile->ActiveScopeID != ObjectPoolScope::InvalidScopeID) {
            Log::Error(LogID::SCENE_POOL, "Prewarmer profile ({1}) is already assigned for scope '{0}'. Ignoring profile!",
                       scopeID, ProfileName(profile));
            profile = nullptr;
        }
        scope = std::make_shared<ObjectPoolScope>(*this, scopeID, std::move(profile));
        m_activeObjectPoolScopes.push_back(scope);
    }
    Log::Verbose(LogID::SCENE_POOL, "Scope pushed: {0} - count: {1}", scopeID, scope->ScopeCounter());
    return scope.get();
}

void ObjectPoolManager::PopScope(int scopeID)
{
    const auto found = std::find_if(m_activeObjectPoolScopes.begin(), m_activeObjectPoolScopes.end(),
                                    [scopeID](const auto& scope) { return scope->ScopeID() == scopeID; });
    if (found == m_activeObjectPoolScopes.end()) {
        Log::Error(LogID::SCENE_POOL, "Cannot pop scope {0}: it is not active.", scopeID);
        return;
    }
    // This copy keeps the scope alive after both lists have let go of it, for the disposal and for
    // the log line at the end.
    const std::shared_ptr<ObjectPoolScope> scope = *found;
    --scope->m_scopeCounter;
    if (scope->m_scopeCounter <= 0) {
        // The scope leaves both lists before it is disposed, so lookups by id made during the
        // disposal no longer find it and the late update has no entry for it.
        ListUtils::FastErase(m_activeObjectPoolScopes, static_cast<int>(found - m_activeObjectPoolScopes.begin()));
        UnregisterPendingDelayedDespawnScope(scope.get());
        scope->DisposeScope();
    }
    Log::Verbose(LogID::SCENE_POOL, "Scope popped: {0} - count: {1}", scopeID, scope->ScopeCounter());
}

// Shared by the spawn methods, so that an inactive id is logged in one place; they pass the null
// on to their caller.
ObjectPoolScope* ObjectPoolManager::ScopeForSpawn(int scopeID) const
{
    ObjectPoolScope* scope = GetPoolScope(scopeID);
    if (!scope)
        Log::Error(LogID::SCENE_POOL, "Cannot spawn into scope {0}: it is not active.", scopeID);
    return scope;
}

engine::SceneObject* ObjectPoolManager::SpawnGeneric(engine::SceneObject* source, const engine::Vector3& position,
                                                     const engine::Quaternion& rotation, bool setActive, int scopeID)
{
    ObjectPoolScope* scope = ScopeForSpawn(scopeID);
    return scope ? scope->SpawnGeneric(source, position, rotation, setActive) : nullptr;
}

engine::SceneObject* ObjectPoolManager::SpawnGeneric(engine::SceneObject* source, engine::Transform* parent,
                                                     bool setActive, int scopeID)
{
    ObjectPoolScope* scope = ScopeForSpawn(scopeID);
    return scope ? scope->SpawnGeneric(source, parent, setActive) : nullptr;
}

void ObjectPoolManager::DespawnGeneric(engine::SceneObject* instance, int scopeID)
{
    if (const std::shared_ptr<ObjectPoolScope> scope = FindScope(scopeID)) {
        scope->DespawnGeneric(instance);
        return;
    }
    Log::Error(LogID::SCENE_POOL, "Despawning to invalid scope {0}! Destroying instance instead.", scopeID);
    engine::Object::Destroy(instance);
}

void ObjectPoolManager::DespawnGeneric(engine::Component* instance, int scopeID)
{
    if (const std::shared_ptr<ObjectPoolScope> scope = FindScope(scopeID)) {
        scope->DespawnGeneric(instance);
        return;
    }
    Log::Error(LogID::SCENE_POOL, "Despawning to invalid scope {0}! Destroying instance instead.", scopeID);
    // Destroying the component alone would leave its scene object behind, so the whole object
    // goes.
    if (instance)
        engine::Object::Destroy(instance->GetSceneObject());
}

void ObjectPoolManager::DespawnPoolable(Poolable* instance)
{
    if (!instance)
        return;
    // The id comes from the instance itself, so the caller cannot name a different scope.
    const int scopeID = instance->PoolScopeID();
    if (const std::shared_ptr<ObjectPoolScope> scope = FindScope(scopeID)) {
        scope->DespawnPoolable(instance);
        return;
    }
    Log::Error(LogID::SCENE_POOL, "Despawning to invalid scope {0}! Destroying instance instead.", scopeID);
    engine::Object::Destroy(instance->GetSceneObject());
}

void ObjectPoolManager::DespawnGenericDelayed(engine::Object* instance, float delay, bool independentTime, int scopeID)
{
    if (const std::shared_ptr<ObjectPoolScope> scope = FindScope(scopeID)) {
        scope->DespawnDelayed(instance, delay, independentTime);
        return;
    }
    Log::Error(LogID::SCENE_POOL, "Delayed despawning to invalid scope {0}! Destroying instance instead. Ignoring delay!",
               scopeID);
    // No scope is there to keep the timer, so the delay is dropped and the destroy is requested at
    // once.
    engine::Object::Destroy(SceneObjectOf(instance));
}

void ObjectPoolManager::DespawnPoolableDelayed(Poolable* instance, float delay, bool independentTime)
{
    if (!instance)
        return;
    const int scopeID = instance->PoolScopeID();
    if (const std::shared_ptr<ObjectPoolScope> scope = FindScope(scopeID)) {
        scope->DespawnDelayed(instance, delay, independentTime);
        return;
    }
    Log::Error(LogID::SCENE_POOL, "Delayed despawning to invalid scope {0}! Destroying instance instead. Ignoring delay!",
               scopeID);
    engine::Object::Destroy(instance);
}

// Puts a scope on the pending list at most once, however many despawns it has waiting. A scope
// that is not active is ignored, so a removed scope cannot switch the late update on again.
void ObjectPoolManager::RegisterPendingDelayedDespawnScope(ObjectPoolScope* scope)
{
    const std::shared_ptr<ObjectPoolScope> live = FindScope(scope);
    if (!live)
        return;
    for (const auto& pending : m_pendingDelayedDespawnScopes)
        if (pending == live)
            return;
    m_pendingDelayedDespawnScopes.push_back(live);
    // Only the step from empty to one entry has to enable the component; with more entries it is
    // on already.
    if (m_pendingDelayedDespawnScopes.size() == 1)
        SetEnabled(true);
}

// Does nothing for a scope that isn't pending, so PopScope can call it without checking. With two
// scopes pending, removing the first leaves the component on and removing the second switches it
// off.
void ObjectPoolManager::UnregisterPendingDelayedDespawnScope(ObjectPoolScope* scope)
{
    for (std::size_t i = 0; i < m_pendingDelayedDespawnScopes.size(); ++i) {
        if (m_pendingDelayedDespawnScopes[i].get() == scope) {
            ListUtils::FastErase(m_pendingDelayedDespawnScopes, static_cast<int>(i));
            if (m_pendingDelayedDespawnScopes.empty())
                SetEnabled(false);
            return;
        }
    }
}

// Runs the delayed despawns of the pending scopes. Both times are read once, so all scopes in this
// pass are measured against the same moment, and each gets both because a despawn may ask for time
// independent of scaling.
void ObjectPoolManager::LateUpdate()
{
    const float scaledTime = engine::Time::ScaledTime();
    const float unscaledTime = engine::Time::UnscaledTime();
    // Each scope pending now is ticked once, whatever the ticks do to the pending list.
    const std::vector<std::shared_ptr<ObjectPoolScope>> pending = m_pendingDelayedDespawnScopes;
    // The copied list still holds scopes that an earlier tick in this loop has popped, so disposed
    // ones must be skipped.
    for (const std::shared_ptr<ObjectPoolScope>& scope : pending)
        if (!scope->IsDisposed())
            scope->DespawnDelayTick(scaledTime, unscaledTime);
}
