/*
 * Turns a profile's lists into one routine that fills a scope's pools entry by entry. The routine
 * holds the scope weakly: before each entry it locks the scope, asks it for that source's own
 * routine, lets go again and yields the inner routine to the engine. A scope that has gone or been
 * disposed ends the run.
 */
#include "core/pools/ObjectPoolPrewarmerProfile.h"

#include <optional>
#include <utility>

#include "core/pools/ObjectPoolScope.h"
#include "core/pools/Poolable.h"
#include "core/pools/PrewarmState.h"

namespace {

// Null when the entry is skipped: no count, or no live source.
template <class T>
T* SourceOf(const PrewarmData<T>& entry)
{
    return entry.Count == 0 ? nullptr : entry.Source.Get();
}

// Holds the scope only while the routine is made, never across a wait.
template <class T>
std::optional<engine::Routine> LockAndPrewarm(const std::weak_ptr<ObjectPoolScope>& weakScope, T* source, unsigned count,
                                             unsigned fpsTarget)
{
    const auto scope = weakScope.lock();
    // A disposed scope can still be locked while someone else holds it, so both checks are needed.
    if (!scope || scope->IsDisposed())
        return std::nullopt;
    return scope->PrewarmSource(source, count, fpsTarget);
}

// Parameters are taken by value so that they live in the coroutine frame; references could dangle
// after the first wait.
engine::Routine PrewarmLists(std::weak_ptr<ObjectPoolScope> weakScope, unsigned fpsTarget,
                             std::vector<PoolablePrewarmData> poolables, std::vector<ComponentPrewarmData> components,
                             std::vector<SceneObjectPrewarmData> sceneObjects)
{
    // Marks the scope prewarmed however the routine ends: done, stopped or failed.
    PrewarmScope prewarm(weakScope);
    // Each list has its own loop because the source's static type picks the PrewarmSource
    // overload.
    for (const PoolablePrewarmData& entry : poolables) {
        Poolable* source = SourceOf(entry);
        if (!source)
            continue;
        std::optional<engine::Routine> work = LockAndPrewarm(weakScope, source, entry.Count, fpsTarget);
        // Without a scope the later entries cannot succeed either, so the whole routine ends.
        if (!work)
            co_return;
        co_yield std::move(*work);
    }
    for (const ComponentPrewarmData& entry : components) {
        engine::Component* source = SourceOf(entry);
        if (!source)
            continue;
        std::optional<engine::Routine> work = LockAndPrewarm(weakScope, source, entry.Count, fpsTarget);
        if (!work)
            co_return;
        co_yield std::move(*work);
    }
    for (const SceneObjectPrewarmData& entry : sceneObjects) {
        engine::SceneObject* source = SourceOf(entry);
        if (!source)
            continue;
        std::optional<engine::Routine> work = LockAndPrewarm(weakScope, source, entry.Count, fpsTarget);
        if (!work)
            co_return;
        co_yield std::move(*work);
    }
}

}  // namespace

engine::Routine ObjectPoolPrewarmerProfile::Prewarm(std::weak_ptr<ObjectPoolScope> scope, unsigned fpsTarget)
{
    return PrewarmLists(std::move(scope), fpsTarget, m_poolablePrewarmData, m_componentPrewarmData,
                        m_sceneObjectPrewarmData);
}
