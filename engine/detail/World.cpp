#include "engine/detail/World.h"

#include <algorithm>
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

bool SlotBefore(const BehaviourSlot& a, const BehaviourSlot& b)
{
    if (a.m_order != b.m_order)
        return a.m_order < b.m_order;
    return a.m_sequence < b.m_sequence;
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
    behaviour.m_slotInNewList = true;
    behaviour.m_slot = m_newBehaviours.size();
    m_newBehaviours.push_back({&behaviour, behaviour.GetType().ExecutionOrder(), Lifecycle::Sequence(behaviour)});
}

void World::RemoveBehaviour(Behaviour& behaviour)
{
    std::vector<BehaviourSlot>& list = behaviour.m_slotInNewList ? m_newBehaviours : m_behaviours;
    if (behaviour.m_slot < list.size() && list[behaviour.m_slot].m_behaviour == &behaviour) {
        list[behaviour.m_slot].m_behaviour = nullptr;
        m_holes = true;
    }
    behaviour.m_slot = static_cast<std::size_t>(-1);
}

void World::MergeNewBehaviours()
{
    if (m_newBehaviours.empty() && !m_holes)
        return;
    std::erase_if(m_behaviours, [](const BehaviourSlot& slot) { return slot.m_behaviour == nullptr; });
    std::erase_if(m_newBehaviours, [](const BehaviourSlot& slot) { return slot.m_behaviour == nullptr; });
    std::stable_sort(m_newBehaviours.begin(), m_newBehaviours.end(), SlotBefore);
    const auto middle = static_cast<std::ptrdiff_t>(m_behaviours.size());
    m_behaviours.insert(m_behaviours.end(), m_newBehaviours.begin(), m_newBehaviours.end());
    std::inplace_merge(m_behaviours.begin(), m_behaviours.begin() + middle, m_behaviours.end(), SlotBefore);
    m_newBehaviours.clear();
    m_holes = false;
    ReassignSlots();
}

void World::Compact()
{
    if (!m_holes)
        return;
    std::erase_if(m_behaviours, [](const BehaviourSlot& slot) { return slot.m_behaviour == nullptr; });
    std::erase_if(m_newBehaviours, [](const BehaviourSlot& slot) { return slot.m_behaviour == nullptr; });
    m_holes = false;
    ReassignSlots();
}

void World::ReassignSlots()
{
    // The walk that renumbers the frame list also lays out every hook's places: both change
    // together, and one pass over the behaviours is the cost of the two. The place lists only
    // grow, so writing into them needs no check per entry.
    static_assert(FRAME_HOOK_COUNT == 3);
    const std::size_t count = m_behaviours.size();
    for (std::size_t h = 0; h < FRAME_HOOK_COUNT; ++h) {
        if (m_hookSlots[h].size() < count)
            m_hookSlots[h].resize(count);
        m_hookSlotsStale[h] = false;
    }
    std::uint32_t* const fixedPlaces = m_hookSlots[0].data();
    std::uint32_t* const updatePlaces = m_hookSlots[1].data();
    std::uint32_t* const latePlaces = m_hookSlots[2].data();
    std::size_t fixedCount = 0;
    std::size_t updateCount = 0;
    std::size_t lateCount = 0;
    BehaviourSlot* const slots = m_behaviours.data();
    for (std::size_t i = 0; i < count; ++i) {
        Behaviour* behaviour = slots[i].m_behaviour;
        behaviour->m_slotInNewList = false;
        behaviour->m_slot = i;
        const unsigned used = ~static_cast<unsigned>(behaviour->m_unusedFrameHooks);
        const auto place = static_cast<std::uint32_t>(i);
        fixedPlaces[fixedCount] = place;
        fixedCount += used & 1u;
        updatePlaces[updateCount] = place;
        updateCount += (used >> 1) & 1u;
        latePlaces[lateCount] = place;
        lateCount += (used >> 2) & 1u;
    }
    ++m_runStates;
    m_hookSlotCounts[0] = fixedCount;
    m_hookSlotCounts[1] = updateCount;
    m_hookSlotCounts[2] = lateCount;
    for (std::size_t i = 0; i < m_newBehaviours.size(); ++i) {
        m_newBehaviours[i].m_behaviour->m_slotInNewList = true;
        m_newBehaviours[i].m_behaviour->m_slot = i;
    }
}

std::span<const std::uint32_t> World::HookSlots(std::size_t hook)
{
    std::uint32_t* const first = m_hookSlots[hook].data();
    std::size_t& count = m_hookSlotCounts[hook];
    if (std::exchange(m_hookSlotsStale[hook], false)) {
        // Stale only when a behaviour turned out to run the base hook: it leaves the list.
        const auto unused = static_cast<unsigned char>(1u << hook);
        ++m_runStates;
        count = static_cast<std::size_t>(std::remove_if(first, first + count, [&](std::uint32_t i) {
                                             const Behaviour* behaviour =
                                                 i < m_behaviours.size() ? m_behaviours[i].m_behaviour : nullptr;
                                             return behaviour && (behaviour->m_unusedFrameHooks & unused);
                                         }) -
                                         first);
    }
    return {first, count};
}

std::span<const std::uint32_t> World::RunningHookSlots(std::size_t hook)
{
    const std::span<const std::uint32_t> places = HookSlots(hook);
    std::vector<std::uint32_t>& running = m_runningSlots[hook];
    if (m_runningSlotsAt[hook] != m_runStates) {
        running.clear();
        for (const std::uint32_t i : places) {
            const Behaviour* behaviour = m_behaviours[i].m_behaviour;
            if (behaviour && behaviour->m_running && behaviour->m_started)
                running.push_back(i);
        }
        m_runningSlotsAt[hook] = m_runStates;
    }
    return running;
}

void World::RunDeferredDestroys(double now)
{
    for (int pass = 0; pass < MAX_DESTROY_PASSES; ++pass) {
        // Most frames have waiting destroys none of which is due: then nothing is moved or made.
        if (std::none_of(m_destroyQueue.begin(), m_destroyQueue.end(),
                         [now](const DestroyRequest& request) { return request.m_dueTime <= now; }))
            return;
        std::vector<DestroyRequest> due;
        auto notDue = std::stable_partition(m_destroyQueue.begin(), m_destroyQueue.end(),
                                            [now](const DestroyRequest& request) { return request.m_dueTime > now; });
        due.assign(std::make_move_iterator(notDue), std::make_move_iterator(m_destroyQueue.end()));
        m_destroyQueue.erase(notDue, m_destroyQueue.end());
        if (due.empty())
            return;
        for (const DestroyRequest& request : due)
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
