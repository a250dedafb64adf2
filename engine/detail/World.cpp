#include "engine/detail/World.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

#include "engine/Asset.h"
#include "engine/Behaviour.h"
#include "engine/Console.h"
#include "engine/SceneObject.h"
#include "engine/detail/ExceptionText.h"
#include "engine/detail/Lifecycle.h"

namespace engine::detail {
namespace {

World* s_current = nullptr;

// Hooks that make objects while their scene is emptied could keep it busy for ever.
constexpr int MAX_EMPTYING_PASSES = 8;
constexpr int MAX_DESTROY_PASSES = 64;
// Up to this many new behaviours are put in place one by one rather than merged with a buffer.
constexpr std::size_t FEW_TO_MERGE = 16;

BehaviourSlot SlotOf(Behaviour& behaviour)
{
    return {&behaviour, behaviour.GetType().ExecutionOrder(), Lifecycle::Sequence(behaviour)};
}

}  // namespace

void LogListenerException(const char* what)
{
    Console::Error(std::string("Exception in a listener of ") + what + ": " + CurrentExceptionText());
}

World::World()
{
    s_current = this;
    SceneData& untitled = CreateScene("Untitled");
    untitled.m_loaded = true;
    m_loaded.push_back(untitled.m_handle);
    ComponentsMayHaveAppeared();
    m_activeScene = untitled.m_handle;
    SceneData& kept = CreateScene("DontDestroyOnLoad");
    kept.m_loaded = true;
    m_keptScene = kept.m_handle;
}

World::~World()
{
    // Routines first: their frames may still look at the objects below.
    m_routines.StopAll();
    // Objects still here go without hooks; the engine's shut-down has run those already.
    for (auto& scene : m_scenes)
        scene->m_roots.clear();
    SearchesMayHaveChanged();
    m_assets.clear();
    s_current = nullptr;
}

World* World::Current() { return s_current; }

World& World::Require()
{
    if (!s_current)
        throw std::logic_error("No engine is running: create an engine::Engine first");
    return *s_current;
}

SceneData* World::FindScene(int handle)
{
    if (handle <= 0 || handle > static_cast<int>(m_scenes.size()))
        return nullptr;
    return m_scenes[static_cast<std::size_t>(handle - 1)].get();
}

SceneData& World::CreateScene(std::string name)
{
    auto scene = std::make_unique<SceneData>();
    scene->m_handle = static_cast<int>(m_scenes.size()) + 1;
    scene->m_name = std::move(name);
    m_scenes.push_back(std::move(scene));
    return *m_scenes.back();
}

SceneData& World::TargetScene()
{
    if (SceneData* scene = FindScene(m_buildScene))
        return *scene;
    if (SceneData* scene = FindScene(m_activeScene); scene && scene->m_loaded)
        return *scene;
    SceneData& untitled = CreateScene("Untitled");
    untitled.m_loaded = true;
    m_loaded.push_back(untitled.m_handle);
    ComponentsMayHaveAppeared();
    m_activeScene = untitled.m_handle;
    return untitled;
}

std::vector<SceneData*> World::SearchOrder()
{
    std::vector<SceneData*> order;
    for (int handle : m_loaded)
        if (SceneData* scene = FindScene(handle))
            order.push_back(scene);
    if (SceneData* kept = FindScene(m_keptScene))
        order.push_back(kept);
    return order;
}

void World::MoveRoot(SceneObject& root, int sceneHandle)
{
    SceneData* target = FindScene(sceneHandle);
    if (!target || root.GetScene().Handle() == sceneHandle)
        return;
    std::unique_ptr<SceneObject> owned = Lifecycle::Detach(root);
    if (!owned)
        return;
    target->m_roots.push_back(std::move(owned));
    Lifecycle::SetSceneHandle(root, sceneHandle);
    ComponentsMayHaveAppeared();
}

void World::RunSceneRequests()
{
    // Nearly every frame asks for none.
    if (m_sceneRequests.empty())
        return;
    std::vector<SceneRequest> requests;
    requests.swap(m_sceneRequests);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        SceneRequest& request = requests[i];
        if (request.m_loadOperation) {
            request.m_loadOperation->ReachReady();
            if (!request.m_loadOperation->AllowSceneActivation()) {
                // It and everything asked for after it wait, ahead of what is asked for meanwhile.
                const auto waiting = requests.begin() + static_cast<std::ptrdiff_t>(i);
                m_sceneRequests.insert(m_sceneRequests.begin(), std::make_move_iterator(waiting),
                                       std::make_move_iterator(requests.end()));
                return;
            }
        }
        if (request.m_load) {
            const int handle = LoadNow(request.m_name, request.m_mode);
            if (request.m_loadOperation)
                request.m_loadOperation->Activated(Scene(handle));
        } else if (m_loaded.size() > 1 || std::find(m_loaded.begin(), m_loaded.end(), request.m_handle) == m_loaded.end()) {
            UnloadNow(request.m_handle);
        } else {
            Console::Error("Unloading the last loaded scene is not supported: '" + FindScene(request.m_handle)->m_name + "'");
        }
        if (request.m_unloadOperation)
            request.m_unloadOperation->Completed();
    }
}

int World::LoadNow(const std::string& name, LoadSceneMode mode)
{
    const auto found = m_sceneBuilders.find(name);
    if (found == m_sceneBuilders.end()) {
        Console::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return 0;
    }
    const SceneManager::Builder builder = found->second;
    const int handle = CreateScene(name).m_handle;
    {
        // Objects made by the hooks of the scenes going away land in the new scene.
        BuildTarget target(*this, handle);
        if (mode == LoadSceneMode::Single) {
            const std::vector<int> old = m_loaded;
            for (int oldHandle : old)
                UnloadNow(oldHandle);
        }
    }
    SceneData& scene = *FindScene(handle);
    scene.m_loaded = true;
    m_loaded.push_back(handle);
    ComponentsMayHaveAppeared();
    if (mode == LoadSceneMode::Single || !FindScene(m_activeScene) || !FindScene(m_activeScene)->m_loaded)
        m_activeScene = handle;
    {
        CreationScope creation;
        BuildTarget target(*this, handle);
        try {
            builder(Scene(handle));
        } catch (const std::exception& e) {
            Console::Error("Building scene '" + name + "' failed: " + e.what());
        } catch (...) {
            Console::Error("Building scene '" + name + "' failed");
        }
        // A copy: the hook may replace itself.
        if (const SceneManager::Builder hook = m_sceneBuiltHook) {
            try {
                hook(Scene(handle));
            } catch (const std::exception& e) {
                Console::Error("After building scene '" + name + "': " + e.what());
            }
        }
    }
    RaiseGuarded<Scene, LoadSceneMode>(m_sceneLoaded, "SceneLoaded", Scene(handle), mode);
    return handle;
}

void World::UnloadNow(int handle)
{
    SceneData* scene = FindScene(handle);
    if (!scene || !scene->m_loaded || handle == m_keptScene)
        return;
    Empty(*scene);
    scene->m_roots.clear();
    scene->m_loaded = false;
    std::erase(m_loaded, handle);
    SearchesMayHaveChanged();
    if (m_activeScene == handle)
        m_activeScene = m_loaded.empty() ? 0 : m_loaded.front();
    RaiseGuarded<Scene>(m_sceneUnloaded, "SceneUnloaded", Scene(handle));
}

void World::DestroyAll()
{
    for (SceneData* scene : SearchOrder())
        Empty(*scene);
    m_destroyQueue.clear();
}

void World::Empty(SceneData& scene)
{
    // Each pass destroys the roots there were when it began, first root first; roots that hooks
    // make meanwhile go in the next pass.
    for (int pass = 0; pass < MAX_EMPTYING_PASSES && !scene.m_roots.empty(); ++pass) {
        std::size_t next = 0;
        for (std::size_t left = scene.m_roots.size(); left > 0 && next < scene.m_roots.size(); --left) {
            SceneObject* root = scene.m_roots[next].get();
            const Ref<SceneObject> ref(root);
            // One an outer teardown has in hand (a hook shutting down) stays for that call.
            if (!Lifecycle::IsDestroying(*root))
                Lifecycle::DestroyObjectNow(*root);
            if (ref && next < scene.m_roots.size() && scene.m_roots[next].get() == root)
                ++next;
        }
    }
}

void World::AddBehaviour(Behaviour& behaviour)
{
    behaviour.m_listed = true;
    behaviour.m_slotInNewList = true;
    m_newBehaviours.push_back(SlotOf(behaviour));
}

void World::RemoveBehaviour(Behaviour& behaviour)
{
    if (!std::exchange(behaviour.m_listed, false))
        return;
    const BehaviourSlot key = SlotOf(behaviour);
    // Both lists are sorted: the new one by creation alone, since behaviours join it as made.
    std::vector<BehaviourSlot>& list = behaviour.m_slotInNewList ? m_newBehaviours : m_behaviours;
    const auto it = behaviour.m_slotInNewList
                        ? std::lower_bound(list.begin(), list.end(), key,
                                           [](const BehaviourSlot& a, const BehaviourSlot& b) {
                                               return a.m_sequence < b.m_sequence;
                                           })
                        : std::lower_bound(list.begin(), list.end(), key, SlotBefore);
    if (it != list.end() && it->m_behaviour == &behaviour) {
        it->m_behaviour = nullptr;
        ++m_holeCount;
    }
    for (std::size_t hook = 0; hook < FRAME_HOOK_COUNT; ++hook) {
        HookList& hooks = m_hooks[hook];
        // Leaving first: the current behaviour's slot is kept as it goes out of the list.
        if (behaviour.m_inHookLists & (1u << hook))
            LeaveHook(hook, behaviour);
        if (hooks.m_walking && hooks.m_currentState != HookList::Current::LISTED &&
            hooks.m_current.m_behaviour == &behaviour)
            hooks.m_currentState = HookList::Current::GONE;
    }
    if (behaviour.m_startQueued) {
        behaviour.m_startQueued = false;
        for (std::vector<BehaviourSlot>* starts : {&m_startQueue, &m_startBatch})
            for (BehaviourSlot& slot : *starts)
                if (slot.m_behaviour == &behaviour)
                    slot.m_behaviour = nullptr;
    }
}

void World::MergeNewBehaviours()
{
    if (m_newBehaviours.empty())
        return;
    MarkMerged();
    // Every key is unique (creation sequences are), so any sort gives the one order, and the
    // plain sort needs no buffer.
    std::sort(m_newBehaviours.begin(), m_newBehaviours.end(), SlotBefore);
    if (m_behaviours.empty() || !SlotBefore(m_newBehaviours.front(), m_behaviours.back())) {
        m_behaviours.insert(m_behaviours.end(), m_newBehaviours.begin(), m_newBehaviours.end());
    } else if (m_newBehaviours.size() <= FEW_TO_MERGE) {
        for (const BehaviourSlot& slot : m_newBehaviours)
            m_behaviours.insert(std::upper_bound(m_behaviours.begin(), m_behaviours.end(), slot, SlotBefore), slot);
    } else {
        const auto middle = static_cast<std::ptrdiff_t>(m_behaviours.size());
        m_behaviours.insert(m_behaviours.end(), m_newBehaviours.begin(), m_newBehaviours.end());
        std::inplace_merge(m_behaviours.begin(), m_behaviours.begin() + middle, m_behaviours.end(), SlotBefore);
    }
    m_newBehaviours.clear();
}

void World::Compact()
{
    // Holes slow only the passes over every behaviour (pause, focus, quit): sweeping them each
    // frame cost more than they do. Swept at half, a sweep costs at most twice what it drops.
    if (m_holeCount == 0 || m_holeCount * 2 < m_behaviours.size() + m_newBehaviours.size())
        return;
    std::erase_if(m_behaviours, [](const BehaviourSlot& slot) { return slot.m_behaviour == nullptr; });
    std::erase_if(m_newBehaviours, [](const BehaviourSlot& slot) { return slot.m_behaviour == nullptr; });
    m_holeCount = 0;
}

void World::MarkMerged()
{
    for (const BehaviourSlot& slot : m_newBehaviours)
        if (slot.m_behaviour)
            slot.m_behaviour->m_slotInNewList = false;
}

void World::JoinHook(std::size_t hook, Behaviour& behaviour)
{
    HookList& hooks = m_hooks[hook];
    const BehaviourSlot entry = SlotOf(behaviour);
    const auto at = std::upper_bound(hooks.m_entries.begin(), hooks.m_entries.end(), entry, SlotBefore);
    // Behind the pass when it comes before the current behaviour, which sits just before m_next
    // while it is listed.
    bool behindThePass = false;
    if (hooks.m_walking)
        behindThePass = hooks.m_currentState == HookList::Current::LISTED
                            ? static_cast<std::size_t>(at - hooks.m_entries.begin()) < hooks.m_next
                            : !SlotBefore(hooks.m_current, entry);
    hooks.m_entries.insert(at, entry);
    if (behindThePass)
        ++hooks.m_next;
    behaviour.m_inHookLists = static_cast<unsigned char>(behaviour.m_inHookLists | (1u << hook));
}

void World::LeaveHook(std::size_t hook, Behaviour& behaviour)
{
    HookList& hooks = m_hooks[hook];
    const BehaviourSlot key = SlotOf(behaviour);
    const auto it = std::lower_bound(hooks.m_entries.begin(), hooks.m_entries.end(), key, SlotBefore);
    if (it != hooks.m_entries.end() && it->m_behaviour == &behaviour) {
        const auto place = static_cast<std::size_t>(it - hooks.m_entries.begin());
        if (hooks.m_walking && place < hooks.m_next) {
            if (place + 1 == hooks.m_next && hooks.m_currentState == HookList::Current::LISTED) {
                hooks.m_current = *it;
                hooks.m_currentState = HookList::Current::LEFT;
            }
            --hooks.m_next;
        }
        hooks.m_entries.erase(it);
    }
    behaviour.m_inHookLists = static_cast<unsigned char>(behaviour.m_inHookLists & ~(1u << hook));
}

void World::QueueStart(Behaviour& behaviour)
{
    if (behaviour.m_startQueued)
        return;
    behaviour.m_startQueued = true;
    m_startQueue.push_back(SlotOf(behaviour));
}

void World::QueueDestroy(Ref<Object> object, double dueTime)
{
    m_destroysDueFrom = m_destroyQueue.empty() ? dueTime : std::min(m_destroysDueFrom, dueTime);
    m_destroyQueue.push_back({std::move(object), dueTime});
}

void World::RunDeferredDestroys(double now)
{
    for (int pass = 0; pass < MAX_DESTROY_PASSES; ++pass) {
        if (m_destroyQueue.empty() || now < m_destroysDueFrom)
            return;
        // The due ones leave in queue order and the others keep theirs, in one pass over a
        // borrowed list: a due frame comes with nearly every ball a match throws.
        BorrowedList<DestroyRequest> due(m_spareDestroyLists);
        double earliestKept = std::numeric_limits<double>::infinity();
        auto kept = m_destroyQueue.begin();
        for (auto it = m_destroyQueue.begin(); it != m_destroyQueue.end(); ++it) {
            if (it->m_dueTime <= now) {
                due->push_back(std::move(*it));
            } else {
                earliestKept = std::min(earliestKept, it->m_dueTime);
                if (kept != it)
                    *kept = std::move(*it);
                ++kept;
            }
        }
        m_destroyQueue.erase(kept, m_destroyQueue.end());
        m_destroysDueFrom = earliestKept;
        for (const DestroyRequest& request : *due)
            if (Object* object = request.m_object.Get())
                Object::DestroyImmediate(object);
    }
}

CreationScope::CreationScope() : m_world(World::Require())
{
    ++m_world.m_buildDepth;
}

CreationScope::~CreationScope()
{
    if (--m_world.m_buildDepth > 0)
        return;
    std::vector<Ref<Component>> batch;
    batch.swap(m_world.m_created);
    Lifecycle::BringToLife(std::move(batch));
}

}  // namespace engine::detail
