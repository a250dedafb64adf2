/*
 * Keeps, for each source object, an inactive template and a stack of idle instances, all keyed by
 * the source's instance ID. Spawning takes from the stack or clones the template; despawning finds
 * the set again through the ID stored in a poolable or written in hex in the object's name.
 * Delayed despawns wait in a list that the manager ticks, and prewarming fills the stacks over
 * several frames. Hooks may call back into the scope or even dispose it, so code that runs them
 * looks its state up again afterwards.
 */
#include "core/pools/ObjectPoolScope.h"

#include <cstdio>
#include <utility>

#include "core/logging/Log.h"
#include "core/logging/LogID.h"
#include "core/pools/FrameTime.h"
#include "core/pools/ObjectPoolManager.h"
#include "core/pools/ObjectPoolPrewarmerProfile.h"
#include "core/util/ListUtils.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace {

// Pools hold either scene objects or components, and this gives the object to move, name or
// destroy in both cases. Null stays null, which also covers references whose target has been
// destroyed.
engine::SceneObject* SceneObjectOf(engine::Object* object)
{
    if (!object)
        return nullptr;
    if (auto* sceneObject = dynamic_cast<engine::SceneObject*>(object))
        return sceneObject;
    if (auto* component = dynamic_cast<engine::Component*>(object))
        return component->GetSceneObject();
    return nullptr;
}

// A clone of the template under `parent` (keeping the template's local placement), or at the
// scene root at its world placement; a component template gives the clone's matching component.
engine::Object* CloneTemplate(engine::Object* templateObject, engine::Transform* parent)
{
    if (auto* component = dynamic_cast<engine::Component*>(templateObject))
        return engine::Object::Instantiate<engine::Component>(component, parent, false);
    if (auto* sceneObject = dynamic_cast<engine::SceneObject*>(templateObject))
        return engine::Object::Instantiate(sceneObject, parent, false);
    return nullptr;
}

}  // namespace

// Binds the profile by writing this scope's ID into it; DisposeScope undoes that. The profile may
// be null.
ObjectPoolScope::ObjectPoolScope(ObjectPoolManager& manager, int scopeID,
                                 std::shared_ptr<AObjectPoolPrewarmerProfile> profile)
    : m_manager(&manager), m_scopeID(scopeID), m_prewarmerProfile(std::move(profile))
{
    if (m_prewarmerProfile)
        m_prewarmerProfile->ActiveScopeID = m_scopeID;
}

// The pointer leads into an unordered_map, whose elements keep their address when others are
// added, so it stays valid until the scope is disposed.
const PooledSet* ObjectPoolScope::GetPooledSet(const engine::Object* source) const
{
    if (!source)
        return nullptr;
    const auto found = m_poolSets.find(source->GetInstanceID());
    return found == m_poolSets.end() ? nullptr : &found->second;
}

// Null once the manager is gone; objects parented to it then go to the scene root.
engine::Transform* ObjectPoolScope::ManagerTransform() const
{
    ObjectPoolManager* manager = m_manager.Get();
    return manager ? manager->GetTransform() : nullptr;
}

engine::SceneObject* ObjectPoolScope::SpawnGeneric(engine::SceneObject* source, const engine::Vector3& position,
                                                   const engine::Quaternion& rotation, bool setActive)
{
    return dynamic_cast<engine::SceneObject*>(
        Spawn(source, Kind::SceneObject, Placement{nullptr, &position, &rotation}, setActive));
}

engine::SceneObject* ObjectPoolScope::SpawnGeneric(engine::SceneObject* source, engine::Transform* parent,
                                                   bool setActive)
{
    return dynamic_cast<engine::SceneObject*>(
        Spawn(source, Kind::SceneObject, Placement{parent, nullptr, nullptr}, setActive));
}

// The template is cloned from the source on first use only, so later changes to the source do not
// reach new instances. A component and its scene object have different instance IDs and therefore
// separate sets.
PooledSet* ObjectPoolScope::FindOrMakeSet(engine::Object* source, Kind kind)
{
    const std::int32_t key = source->GetInstanceID();
    const auto found = m_poolSets.find(key);
    if (found != m_poolSets.end())
        return &found->second;
    engine::Object* templateObject = nullptr;
    switch (kind) {
    case Kind::SceneObject:
        templateObject = InitialiseTemplateBySceneObject(dynamic_cast<engine::SceneObject*>(source));
        break;
    case Kind::Component:
        templateObject = InitialiseTemplateByComponent(dynamic_cast<engine::Component*>(source));
        break;
    case Kind::Poolable:
        templateObject = InitialiseTemplateByPoolable(dynamic_cast<Poolable*>(source));
        break;
    }
    // A source the engine cannot clone (not made from a template) gets no set; the engine has
    // logged why.
    if (!templateObject)
        return nullptr;
    // Inserted only once a template exists, so a failed clone leaves no half-made set for later
    // calls to find.
    PooledSet& set = m_poolSets[key];
    set.Template = templateObject;
    return &set;
}

// Returns null for a null source, a disposed scope or a template that is missing or gone.
// Otherwise the steps run in a fixed order: get an instance, place it, run OnSpawn, then activate
// it, so nothing becomes active at its old position.
engine::Object* ObjectPoolScope::Spawn(engine::Object* source, Kind kind, const Placement& placement, bool setActive)
{
    if (!source || m_disposed)
        return nullptr;
    const std::int32_t key = source->GetInstanceID();
    PooledSet* set = FindOrMakeSet(source, kind);
    if (!set)
        return nullptr;
    engine::Object* templateObject = set->Template.Get();
    engine::SceneObject* templateSceneObject = SceneObjectOf(templateObject);
    if (!templateSceneObject)
        return nullptr;

    engine::Object* instance = nullptr;
    // Pooled instances destroyed by someone else are dropped on the way.
    while (!instance && !set->m_pooled.empty()) {
        // Taking from the back reuses the instance despawned last. Get returns null for a
        // destroyed one, and the loop goes on to the next.
        instance = set->m_pooled.back().Get();
        set->m_pooled.pop_back();
    }
    if (instance) {
        engine::Transform* transform = SceneObjectOf(instance)->GetTransform();
        // Position and rotation are either both set or both null, so testing one is enough.
        if (placement.m_position) {
            transform->SetLocalPosition(*placement.m_position);
            transform->SetLocalRotation(*placement.m_rotation);
            // The parent is cleared without keeping the world placement, so the local values set
            // just above become the world values at the root.
            transform->SetParent(nullptr, false);
        } else {
            const engine::Transform* from = templateSceneObject->GetTransform();
            // A reused instance may have been moved or scaled by its last user, so the template's
            // local placement is copied back before it goes under the new parent.
            transform->SetLocalPosition(from->LocalPosition());
            transform->SetLocalRotation(from->LocalRotation());
            transform->SetLocalScale(from->LocalScale());
            transform->SetParent(placement.m_parent, false);
        }
    } else {
        instance = CloneTemplate(templateObject, placement.m_position ? nullptr : placement.m_parent);
        engine::SceneObject* clone = SceneObjectOf(instance);
        if (!clone)
            return nullptr;
        if (placement.m_position)
            clone->GetTransform()->SetPositionAndRotation(*placement.m_position, *placement.m_rotation);
        // The name holds the source's key in hex, and Despawn reads it back for everything but
        // poolables.
        clone->SetName(templateSceneObject->Name());
        // Needed for new clones only; a pooled instance keeps the ID it got when it was made.
        if (kind == Kind::Poolable)
            SetupPoolableInstance(dynamic_cast<Poolable*>(instance), key);
    }
    // Runs for new and reused instances alike, and before activation, so the hook can prepare the
    // object before OnEnable.
    if (kind == Kind::Poolable)
        if (auto* poolable = dynamic_cast<Poolable*>(instance))
            poolable->OnSpawn();
    // When setActive is false the instance stays inactive, and activating it is up to the caller.
    if (setActive)
        SceneObjectOf(instance)->SetActive(true);
    return instance;
}

void ObjectPoolScope::DespawnGeneric(engine::SceneObject* instance) { Despawn(instance, Kind::SceneObject); }

void ObjectPoolScope::DespawnGeneric(engine::Component* instance) { Despawn(instance, Kind::Component); }

void ObjectPoolScope::DespawnPoolable(Poolable* instance) { Despawn(instance, Kind::Poolable); }

// Deactivates the instance, runs its hook, moves it under the manager and pushes it on its set's
// stack. An instance whose key matches no set is destroyed with its whole scene object instead.
void ObjectPoolScope::Despawn(engine::Object* instance, Kind kind)
{
    engine::SceneObject* sceneObject = SceneObjectOf(instance);
    if (!sceneObject)
        return;
    // A poolable carries its key and can be renamed freely. For the others the name is the key: an
    // object called "1F" belongs to the set with ID 31. The cast is valid because only
    // DespawnPoolable passes that kind.
    const std::int32_t key = kind == Kind::Poolable ? static_cast<Poolable*>(instance)->SourceInstanceID()
                                                    : HexToIntParseFast(sceneObject->Name());
    const auto found = m_poolSets.find(key);
    if (found == m_poolSets.end()) {
        Log::Warning(LogID::SCENE_POOL,
                     "Attempting to return non registered object to pool. Did you forget to spawn from ObjectPool?");
        engine::Object::Destroy(sceneObject);
        return;
    }
    // Otherwise the waiting request would still come due and take the instance back after its next
    // spawn.
    DropDelayedDespawn(sceneObject);
    sceneObject->SetActive(false);
    if (kind == Kind::Poolable)
        static_cast<Poolable*>(instance)->OnDespawn();
    sceneObject->GetTransform()->SetParent(ManagerTransform(), false);
    // The hooks above may have changed the pools; look the set up again.
    const auto set = m_poolSets.find(key);
    // A hook that disposed the scope has emptied the map, and the instance then has no pool to go
    // to.
    if (set == m_poolSets.end()) {
        engine::Object::Destroy(sceneObject);
        return;
    }
    // Stores the object as it was passed in, component or scene object, so the next spawn finds
    // the type its caller expects.
    set->second.m_pooled.emplace_back(instance);
}

// Compares scene objects, so an entry made for a component is also found when its object is
// despawned. DespawnDelayed admits one entry per object, so the search can stop at the first
// match.
void ObjectPoolScope::DropDelayedDespawn(const engine::SceneObject* instance)
{
    for (std::size_t i = 0; i < m_delayedDespawnList.size(); ++i) {
        if (SceneObjectOf(m_delayedDespawnList[i].Target.Get()) == instance) {
            ListUtils::FastErase(m_delayedDespawnList, static_cast<int>(i));
            return;
        }
    }
}

// Stores the due time rather than the delay: at time 2.0 a delay of 0.5 is due at 2.5 on the
// chosen clock. A null instance or a disposed scope is ignored, and a second request for the same
// object is refused with a warning.
void ObjectPoolScope::DespawnDelayed(engine::Object* instance, float delay, bool independentTime)
{
    engine::SceneObject* sceneObject = SceneObjectOf(instance);
    if (!sceneObject || m_disposed)
        return;
    for (const DelayedDespawn& waiting : m_delayedDespawnList) {
        if (SceneObjectOf(waiting.Target.Get()) == sceneObject) {
            Log::Warning(LogID::SCENE_POOL, "'{0}' is already being despawned.", sceneObject->Name());
            return;
        }
    }
    const float now = independentTime ? engine::Time::UnscaledTime() : engine::Time::ScaledTime();
    m_delayedDespawnList.push_back(DelayedDespawn{independentTime, now + delay, engine::Ref<engine::Object>(instance)});
    // A size of 1 means the list was empty before, so this is the moment the scope starts to need
    // ticks.
    if (m_delayedDespawnList.size() == 1)
        if (ObjectPoolManager* manager = m_manager.Get())
            manager->RegisterPendingDelayedDespawnScope(this);
}

// Takes both clocks, because each entry is measured against the one it was created with.
void ObjectPoolScope::DespawnDelayTick(float scaledTime, float unscaledTime)
{
    // Due entries leave the list first and are despawned after the walk: a despawn drops the
    // instance's waiting entry, and its hooks may add new ones.
    std::vector<engine::Ref<engine::Object>> due;
    {
        ListUtils::FastRemoveScope<DelayedDespawn> walk(m_delayedDespawnList);
        DelayedDespawn entry;
        while (walk.GetNext(entry)) {
            const float clock = entry.IsIndependentTime ? unscaledTime : scaledTime;
            // The comparison includes equality, so an entry is due on the very tick that reaches
            // its time.
            if (entry.DespawnTime <= clock) {
                due.push_back(entry.Target);
                walk.RemoveCurrent();
            }
        }
    }
    // A despawn hook may pop this scope and release its last owner; the local pointer keeps the
    // object alive until the method returns.
    const std::shared_ptr<ObjectPoolScope> keepAlive = shared_from_this();
    for (const engine::Ref<engine::Object>& target : due) {
        if (m_disposed)
            break;
        // An earlier despawn in this loop, or other code, may have destroyed the target by now.
        engine::Object* object = target.Get();
        if (!object)
            continue;
        // Poolable is itself a component, so it has to be tested first. As a plain component it
        // would be looked up by name and would miss OnDespawn.
        if (auto* poolable = dynamic_cast<Poolable*>(object))
            DespawnPoolable(poolable);
        else if (auto* component = dynamic_cast<engine::Component*>(object))
            DespawnGeneric(component);
        else if (auto* sceneObject = dynamic_cast<engine::SceneObject*>(object))
            DespawnGeneric(sceneObject);
    }
    // Checked after the despawns, because their hooks may have added new entries that still need
    // ticks. A list emptied by DropDelayedDespawn is also noticed here, on the next tick.
    if (m_delayedDespawnList.empty())
        if (ObjectPoolManager* manager = m_manager.Get())
            manager->UnregisterPendingDelayedDespawnScope(this);
}

// Destroys templates, idle instances and instances waiting for a delayed despawn. Other spawned
// instances are not tracked by the scope and stay in the scene.
void ObjectPoolScope::DisposeScope()
{
    // Set first, so that a spawn or delayed despawn arriving during the teardown is turned away.
    m_disposed = true;
    if (m_prewarmerProfile)
        m_prewarmerProfile->ActiveScopeID = InvalidScopeID;
    // The sets are moved to a local before anything is destroyed, so code that calls back into the
    // scope cannot disturb the loop. The clear is needed because a moved-from container has no
    // guaranteed content.
    std::unordered_map<std::int32_t, PooledSet> sets = std::move(m_poolSets);
    m_poolSets.clear();
    for (auto& [key, set] : sets) {
        for (const engine::Ref<engine::Object>& pooled : set.m_pooled)
            DestroyPooledObject(pooled.Get());
        DestroyPooledObject(set.Template.Get());
    }
    std::vector<DelayedDespawn> delayed = std::move(m_delayedDespawnList);
    m_delayedDespawnList.clear();
    // Waiting targets are destroyed, not despawned, so no OnDespawn is called for them here.
    for (const DelayedDespawn& entry : delayed)
        DestroyPooledObject(entry.Target.Get());
}

std::string ObjectPoolScope::GetSourceName(const engine::Object* object)
{
    return object ? GetSourceName(object->GetInstanceID()) : std::string();
}

// Eight hex digits and the terminator fill the nine characters. Going through unsigned makes -2
// come out as FFFFFFFE.
std::string ObjectPoolScope::GetSourceName(std::int32_t instanceID)
{
    char text[9];
    std::snprintf(text, sizeof text, "%X", static_cast<unsigned>(static_cast<std::uint32_t>(instanceID)));
    return text;
}

// The inverse of GetSourceName. For "1F" the value goes from 1 to 16 + 15 = 31. It stops at the
// first character that is not an upper-case hex digit, gives 0 if there was none, and keeps the
// low 32 bits of longer input, since unsigned shifts simply drop the high ones.
int ObjectPoolScope::HexToIntParseFast(std::string_view text)
{
    std::uint32_t value = 0;
    for (const char ch : text) {
        std::uint32_t digit = 0;
        if (ch >= '0' && ch <= '9')
            digit = static_cast<std::uint32_t>(ch - '0');
        else if (ch >= 'A' && ch <= 'F')
            digit = static_cast<std::uint32_t>(ch - 'A' + 10);
        else
            break;
        value = (value << 4) + digit;
    }
    return static_cast<int>(value);
}

// Makes the template under the manager, or at the root if there is no manager, and names it after
// the source's ID so that its clones can copy the name.
engine::SceneObject* ObjectPoolScope::InitialiseTemplateBySceneObject(engine::SceneObject* source)
{
    if (!source)
        return nullptr;
    engine::Transform* parent = ObjectPoolManager::Exists() ? ObjectPoolManager::Instance()->GetTransform() : nullptr;
    // Cloned while inactive, so the template never wakes.
    const bool wasActive = source->ActiveSelf();
    if (wasActive)
        source->SetActive(false);
    engine::SceneObject* clone = engine::Object::Instantiate(source, parent, false);
    if (clone)
        clone->SetName(GetSourceName(source));
    // Only a source that was active is switched back on; one that was inactive stays so.
    if (wasActive)
        source->SetActive(true);
    return clone;
}

// Clones the whole scene object, but names it after the component's ID, since that is the key its
// set is stored under.
engine::Component* ObjectPoolScope::InitialiseTemplateByComponent(engine::Component* source)
{
    if (!source)
        return nullptr;
    engine::SceneObject* sourceObject = source->GetSceneObject();
    engine::Transform* parent = ObjectPoolManager::Exists() ? ObjectPoolManager::Instance()->GetTransform() : nullptr;
    const bool wasActive = sourceObject->ActiveSelf();
    if (wasActive)
        sourceObject->SetActive(false);
    engine::Component* clone = engine::Object::Instantiate<engine::Component>(source, parent, false);
    if (clone)
        clone->GetSceneObject()->SetName(GetSourceName(source));
    if (wasActive)
        sourceObject->SetActive(true);
    return clone;
}

// The template gets the source's ID as well, so it already identifies its set; clones have theirs
// set explicitly.
Poolable* ObjectPoolScope::InitialiseTemplateByPoolable(Poolable* source)
{
    auto* clone = dynamic_cast<Poolable*>(InitialiseTemplateByComponent(static_cast<engine::Component*>(source)));
    if (clone)
        clone->SetSourceInstanceID(source->GetInstanceID());
    return clone;
}

void ObjectPoolScope::SetupPoolableInstance(Poolable* instance, int id)
{
    if (instance)
        instance->SetSourceInstanceID(id);
}

// Removes the whole scene object even when the pool refers to a component of it. Null and already
// destroyed objects are skipped.
void ObjectPoolScope::DestroyPooledObject(engine::Object* object)
{
    if (engine::SceneObject* sceneObject = SceneObjectOf(object))
        engine::Object::Destroy(sceneObject);
}

// Gives no routine without a profile or once prewarming has begun or ended. The profile gets a
// weak reference, so a running prewarm does not keep the scope alive.
std::optional<engine::Routine> ObjectPoolScope::PrewarmPool(unsigned targetFPS)
{
    if (m_prewarmStatus != PrewarmState::NoPrewarm || !m_prewarmerProfile)
        return std::nullopt;
    return m_prewarmerProfile->Prewarm(weak_from_this(), targetFPS);
}

engine::Routine ObjectPoolScope::PrewarmSource(Poolable* source, unsigned count, unsigned targetFPS)
{
    // Only poolables need the extra setup step, which stores the source ID in each clone; the
    // other overloads rely on the name.
    return PrewarmSourceImpl<Poolable>(source, count, targetFPS, &ObjectPoolScope::InitialiseTemplateByPoolable,
                                        &ObjectPoolScope::SetupPoolableInstance);
}

engine::Routine ObjectPoolScope::PrewarmSource(engine::Component* source, unsigned count, unsigned targetFPS)
{
    return PrewarmSourceImpl<engine::Component>(
        source, count, targetFPS,
        static_cast<engine::Component* (*)(engine::Component*)>(&ObjectPoolScope::InitialiseTemplateByComponent));
}

engine::Routine ObjectPoolScope::PrewarmSource(engine::SceneObject* source, unsigned count, unsigned targetFPS)
{
    return PrewarmSourceImpl<engine::SceneObject>(source, count, targetFPS,
                                                   &ObjectPoolScope::InitialiseTemplateBySceneObject);
}

// Fills the set until it holds count instances; count is the target, not the number to add, so a
// set with 3 and a count of 5 gets 2 more. The arguments are copies, because the routine outlives
// the call that made it.
engine::Routine ObjectPoolScope::PrewarmSourceRoutine(std::weak_ptr<ObjectPoolScope> weakScope,
                                                      engine::Ref<engine::Object> source, unsigned count,
                                                      unsigned targetFPS,
                                                      std::function<engine::Object*(engine::Object*)> initialiseTemplate,
                                                      std::function<void(engine::Object*, int)> setupNewInstance)
{
    std::int32_t key = 0;
    std::string sourceName;
    {
        const std::shared_ptr<ObjectPoolScope> scope = weakScope.lock();
        if (!scope || scope->m_disposed)
            co_return;
        // Requires the status that holds while a prewarm is running; called at any other time, it
        // logs an error and does nothing.
        if (scope->m_prewarmStatus != PrewarmState::Prewarming) {
            Log::Error(LogID::SCENE_POOL, "Cannot prewarm outside of prewarm scope!");
            co_return;
        }
        engine::Object* sourceObject = source.Get();
        if (!sourceObject)
            co_return;
        key = sourceObject->GetInstanceID();
        sourceName = sourceObject->Name();
        Log::Info(LogID::SCENE_POOL, "[{2}] [{0}] Prewarming... Count: {1}", sourceName, count,
                  engine::Time::FrameCount());
        auto found = scope->m_poolSets.find(key);
        // A source that has been spawned before keeps its template, and only its stack is topped
        // up.
        if (found == scope->m_poolSets.end()) {
            engine::Object* templateObject = initialiseTemplate(sourceObject);
            if (!templateObject)
                co_return;
            PooledSet& set = scope->m_poolSets[key];
            set.Template = templateObject;
        }
    }

    FrameTime::RateLimiter limiter(targetFPS);
    for (;;) {
        // Looked up again at every pass, and never held across a wait: the scope and its sets
        // may change or go between frames.
        bool wait = false;
        {
            const std::shared_ptr<ObjectPoolScope> scope = weakScope.lock();
            if (!scope || scope->m_disposed)
                co_return;
            const auto found = scope->m_poolSets.find(key);
            if (found == scope->m_poolSets.end())
                co_return;
            PooledSet& set = found->second;
            // Also true on the first pass when enough instances are already idle, in which case
            // nothing is cloned.
            if (static_cast<unsigned>(set.Count()) >= count)
                break;
            if (!limiter.CanProcessMoreInThisFrame()) {
                Log::Info(LogID::SCENE_POOL, "[{3}] [{0}] Prewarmed progress: {1}/{2}", sourceName, set.Count(), count,
                          engine::Time::FrameCount());
                // Only noted here: the yield comes after the block has released its lock on the
                // scope.
                wait = true;
            } else {
                engine::Object* templateObject = set.Template.Get();
                // The clone goes straight to its resting place under the manager, inactive like
                // its template, and OnSpawn is left to the real spawn.
                engine::Object* instance = CloneTemplate(templateObject, scope->ManagerTransform());
                engine::SceneObject* clone = SceneObjectOf(instance);
                // A template that can no longer be cloned would otherwise keep the routine here for ever.
                if (!clone)
                    co_return;
                clone->SetName(SceneObjectOf(templateObject)->Name());
                if (setupNewInstance)
                    setupNewInstance(instance, key);
                set.m_pooled.emplace_back(instance);
            }
        }
        if (wait)
            co_yield engine::WaitForEndOfFrame;
    }
    limiter.Dispose();
    // Reached only through the break above, so a run that ends early logs no completion.
    Log::Info(LogID::SCENE_POOL, "[{1}] [{0}] Prewarming Complete: {2}", sourceName, engine::Time::FrameCount(), count);
}
