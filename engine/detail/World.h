#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/RoutineRunner.h"
#include "engine/SceneManager.h"

namespace engine {
class Asset;
class Behaviour;
class Component;
class SceneObject;
}  // namespace engine

namespace engine::detail {

// A deque: unloading empties a scene from its first root on, one root at a time.
using RootList = std::deque<std::unique_ptr<SceneObject>>;

struct SceneData
{
    int m_handle = 0;
    std::string m_name;
    bool m_loaded = false;
    RootList m_roots;
};

/// Where the list holds the object, searched from both ends: teardown mostly takes the oldest
/// (a scene being emptied) or the newest (a clone made a moment ago).
template <class List>
typename List::iterator FindOwned(List& list, const SceneObject* object)
{
    std::size_t low = 0;
    std::size_t high = list.size();
    while (low < high) {
        if (list[low].get() == object)
            return list.begin() + static_cast<std::ptrdiff_t>(low);
        --high;
        if (list[high].get() == object)
            return list.begin() + static_cast<std::ptrdiff_t>(high);
        ++low;
    }
    return list.end();
}

struct BehaviourSlot
{
    Behaviour* m_behaviour = nullptr;
    int m_order = 0;
    std::uint64_t m_sequence = 0;
};

/// The frame order: by execution order, then creation.
inline bool SlotBefore(const BehaviourSlot& a, const BehaviourSlot& b)
{
    if (a.m_order != b.m_order)
        return a.m_order < b.m_order;
    return a.m_sequence < b.m_sequence;
}

struct DestroyRequest
{
    Ref<Object> m_object;
    double m_dueTime = 0.0;
};

struct SceneRequest
{
    bool m_load = true;
    std::string m_name;
    LoadSceneMode m_mode = LoadSceneMode::Single;
    int m_handle = 0;
    std::shared_ptr<SceneLoadOperation> m_loadOperation;
    std::shared_ptr<SceneUnloadOperation> m_unloadOperation;
};

/// A list lent from spares and handed back emptied, its room kept: teardown and activation run
/// thousands of times a second and nest (a hook destroys another object), so each call borrows
/// a list of its own instead of allocating one.
template <class T>
class BorrowedList
{
public:
    explicit BorrowedList(std::vector<std::vector<T>>& spares) : m_spares(spares)
    {
        if (!spares.empty()) {
            m_list = std::move(spares.back());
            spares.pop_back();
        }
    }
    ~BorrowedList()
    {
        m_list.clear();
        // A list grown for a rare huge hierarchy is not worth keeping.
        if (m_list.capacity() > MAX_KEPT_CAPACITY)
            return;
        try {
            m_spares.push_back(std::move(m_list));
        } catch (...) {
        }
    }
    BorrowedList(const BorrowedList&) = delete;
    BorrowedList& operator=(const BorrowedList&) = delete;

    std::vector<T>& operator*() { return m_list; }
    std::vector<T>* operator->() { return &m_list; }

private:
    static constexpr std::size_t MAX_KEPT_CAPACITY = 4096;
    std::vector<std::vector<T>>& m_spares;
    std::vector<T> m_list;
};

/// Everything the running engine holds. Internal: game code goes through the public classes.
class World
{
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();
    /// Throws std::logic_error when no engine is running.
    static World& Require();

    SceneData* FindScene(int handle);
    SceneData& CreateScene(std::string name);
    /// Where a new root object goes: the scene being built, else the active scene.
    SceneData& TargetScene();
    /// The loaded scenes in load order, then the kept-across-loads scene.
    std::vector<SceneData*> SearchOrder();
    void MoveRoot(SceneObject& root, int sceneHandle);
    void RunSceneRequests();
    /// The new scene's handle, or 0 when the name is not registered.
    int LoadNow(const std::string& name, LoadSceneMode mode);
    void UnloadNow(int handle);
    /// Destroys every object of every scene, with their hooks.
    void DestroyAll();
    /// Destroys the scene's roots with their hooks, first root first.
    void Empty(SceneData& scene);

    void AddBehaviour(Behaviour& behaviour);
    void RemoveBehaviour(Behaviour& behaviour);
    /// Behaviours made since the last call join the sorted frame list.
    void MergeNewBehaviours();
    /// Sweeps the holes once they are half the lists.
    void Compact();
    std::uint64_t NextSequence() { return m_nextSequence++; }

    void RunDeferredDestroys(double now);

    std::vector<std::unique_ptr<SceneData>> m_scenes;
    std::vector<int> m_loaded;
    int m_activeScene = 0;
    int m_keptScene = 0;
    int m_buildScene = 0;
    std::map<std::string, SceneManager::Builder, std::less<>> m_sceneBuilders;
    SceneManager::Builder m_sceneBuiltHook;
    std::vector<SceneRequest> m_sceneRequests;
    Event<Scene, LoadSceneMode> m_sceneLoaded;
    Event<Scene> m_sceneUnloaded;

    std::map<std::string, std::shared_ptr<Asset>, std::less<>> m_assets;
    // Names no file of the content folder answered, with the folder they were looked for in: a
    // scene load asks for its layout every time, and a miss costs a look at four file names.
    std::filesystem::path m_missingAssetsFolder;
    std::set<std::string, std::less<>> m_missingAssets;

    // Every behaviour, sorted by (execution order, creation), for the hooks sent to all of them;
    // holes are null (their keys kept, so the lists stay sorted) until Compact sweeps them. Those
    // made since the last merge wait in the new list.
    std::vector<BehaviourSlot> m_behaviours;
    std::vector<BehaviourSlot> m_newBehaviours;
    std::size_t m_holeCount = 0;
    std::uint64_t m_nextSequence = 1;

    // Per frame hook, exactly the behaviours that run, have started and may override the hook,
    // sorted as the frame list: a pass walks only those, and a change touches one entry.
    static constexpr std::size_t FRAME_HOOK_COUNT = 3;
    struct HookList
    {
        // Where the behaviour a pass is calling stands: still at m_next - 1, out of the list
        // (its slot kept in m_current), or freed during its hook.
        enum class Current : unsigned char { LISTED, LEFT, GONE };

        std::vector<BehaviourSlot> m_entries;
        // While a pass walks the list: where the next entry is. An entry that joins after the
        // current one is reached in this pass, one before it next time.
        bool m_walking = false;
        Current m_currentState = Current::LISTED;
        std::size_t m_next = 0;
        // Only while m_currentState is not LISTED: the walk copies no slot per entry.
        BehaviourSlot m_current;
    };
    HookList m_hooks[FRAME_HOOK_COUNT];
    // By class (its type slot): the frame hooks one of its instances was found not to override.
    // A class's hooks are the same for every instance, so later ones never join those lists.
    std::vector<unsigned char> m_unusedHooksByClass;
    void JoinHook(std::size_t hook, Behaviour& behaviour);
    void LeaveHook(std::size_t hook, Behaviour& behaviour);

    // Behaviours that began to run before their Start, in no order; the Start pass takes them
    // sorted. While it runs, m_startBatch holds what it has still to go through.
    std::vector<BehaviourSlot> m_startQueue;
    std::vector<BehaviourSlot> m_startBatch;
    void QueueStart(Behaviour& behaviour);

    // Moves on whenever a behaviour starts, begins or stops running: what follows the running
    // set (layouts) knows when to look again.
    std::uint64_t m_runStates = 1;

    int m_buildDepth = 0;
    std::vector<Ref<Component>> m_created;

    // Waiting destroys in the order they were asked for, and the earliest time one of them falls
    // due (meaningful while there is one): most frames have waiting destroys none of which is due.
    std::vector<DestroyRequest> m_destroyQueue;
    double m_destroysDueFrom = 0.0;
    void QueueDestroy(Ref<Object> object, double dueTime);

    // Spare lists for BorrowedList.
    std::vector<std::vector<SceneObject*>> m_spareObjectLists;
    std::vector<std::vector<Ref<SceneObject>>> m_spareObjectRefLists;
    std::vector<std::vector<Ref<Component>>> m_spareComponentRefLists;
    std::vector<std::vector<DestroyRequest>> m_spareDestroyLists;

    Event<const SceneObject&> m_objectDeactivated;
    Event<const Behaviour&> m_behaviourDestroyed;

    // Keyed by scene object and behaviour addresses; stopped before either goes.
    RoutineRunner m_routines;

private:
    void MarkMerged();
};

/// Components made while a scope is open wait; when the outermost scope closes they get Awake
/// and OnEnable together, by execution order and creation order.
class CreationScope
{
public:
    CreationScope();
    ~CreationScope();
    CreationScope(const CreationScope&) = delete;
    CreationScope& operator=(const CreationScope&) = delete;

private:
    World& m_world;
};

/// Makes new root objects go to one scene while a builder runs.
class BuildTarget
{
public:
    BuildTarget(World& world, int sceneHandle) : m_world(world), m_previous(world.m_buildScene)
    {
        world.m_buildScene = sceneHandle;
    }
    ~BuildTarget() { m_world.m_buildScene = m_previous; }
    BuildTarget(const BuildTarget&) = delete;
    BuildTarget& operator=(const BuildTarget&) = delete;

private:
    World& m_world;
    int m_previous;
};

/// Call it only inside a catch block: it names the exception being handled.
void LogListenerException(const char* what);

/// Raises an event so that a throwing listener is logged instead of ending the frame.
template <class... Args>
void RaiseGuarded(const Event<Args...>& event, const char* what, Args... args)
{
    try {
        event.Raise(args...);
    } catch (...) {
        LogListenerException(what);
    }
}

}  // namespace engine::detail
