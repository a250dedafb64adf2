/*
 * Carries behaviours through their hooks, from Awake to OnDestroy, and takes objects and
 * components apart. Hooks may free, disable or create behaviours, so state flags are set before a
 * hook is called and Refs are tested after it. Refresh compares the state a behaviour should have
 * with the one it has, and calls OnEnable or OnDisable on a difference. The World holds the shared
 * lists: a start queue, which Refresh fills and RunStarts empties, and one list per frame hook,
 * which SyncHooks keeps in step with a behaviour's state.
 */
#include "engine/detail/Lifecycle.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <exception>
#include <string>
#include <utility>

#include "engine/Asset.h"
#include "engine/Behaviour.h"
#include "engine/Console.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/detail/ExceptionText.h"
#include "engine/detail/World.h"

namespace engine::detail {
namespace {

constexpr std::size_t PREFETCH_AHEAD = 2;
constexpr std::size_t CACHE_LINE = 64;

// Where a virtual hook sits in its class's table, in bytes; -1 when the compiler's pointers to
// members do not say (only a load's early start depends on it).
template <class Hook>
std::ptrdiff_t TableOffsetOf(Hook hook)
{
    // Mirrors the two-word pointer to member of the Itanium C++ ABI, where a virtual function is
    // stored as one plus its byte offset in the table. The fourth entry of a table of 8-byte
    // pointers is stored as 25 and gives 24; an even value gives -1.
    struct Representation
    {
        std::uintptr_t m_pointer;
        std::ptrdiff_t m_adjustment;
    };
    static_assert(sizeof(Hook) == sizeof(Representation));
    Representation representation;
    std::memcpy(&representation, &hook, sizeof representation);
    return (representation.m_pointer & 1) != 0 ? static_cast<std::ptrdiff_t>(representation.m_pointer - 1) : -1;
}

/// `live` is none when the behaviour went during the hook.
void LogHookException(const TypeInfo* type, Behaviour* live, const char* hook, const std::string& what)
{
    const std::string typeName = type ? type->ShortName() : std::string("Behaviour");
    const std::string objectName = live ? live->Name() : std::string("(destroyed)");
    Console::Error("Exception in " + typeName + "." + hook + " on '" + objectName + "': " + what, live);
}

// By execution order, then creation; destroyed entries last.
bool ComesFirst(const Ref<Component>& a, const Ref<Component>& b)
{
    // Two destroyed entries compare as equal, which keeps this the strict ordering
    // std::stable_sort needs. Order -10 comes before order 0 whichever was created first.
    const Component* left = a.Get();
    const Component* right = b.Get();
    if (!left || !right)
        return left != nullptr && right == nullptr;
    const int leftOrder = left->GetType().ExecutionOrder();
    const int rightOrder = right->GetType().ExecutionOrder();
    if (leftOrder != rightOrder)
        return leftOrder < rightOrder;
    return Lifecycle::Sequence(*left) < Lifecycle::Sequence(*right);
}

}  // namespace

Behaviour* Lifecycle::AsBehaviour(Component* component)
{
    return component && component->m_isBehaviour ? static_cast<Behaviour*>(component) : nullptr;
}

RoutineOwner Lifecycle::RoutineOwnerOf(Behaviour& behaviour)
{
    RoutineOwner owner;
    SceneObject* object = behaviour.m_sceneObject;
    owner.m_objectKey = object;
    owner.m_behaviourKey = &behaviour;
    owner.m_name = object ? object->Name() : behaviour.Name();
    owner.m_context = &behaviour;
    owner.m_behaviourRoutines = &behaviour.m_routines;
    if (object)
        owner.m_objectRoutines = &object->m_routines;
    // Destroyed is tested first, so an object both going and inactive reports Destroyed. m_enabled
    // is not asked: a disabled behaviour on an active object keeps the default state.
    if (behaviour.m_destroying || !object || object->m_destroying)
        owner.m_state = RoutineOwnerState::Destroyed;
    else if (!object->ActiveInHierarchy())
        owner.m_state = RoutineOwnerState::Inactive;
    return owner;
}

std::uint64_t Lifecycle::Sequence(const Component& component)
{
    return component.m_creationSequence;
}

void Lifecycle::Gather(SceneObject& root, bool activeOnly, std::vector<SceneObject*>& out)
{
    // Parents come before their children. The root is added whatever its own state; with
    // activeOnly, an inactive child cuts off its whole subtree.
    out.push_back(&root);
    for (const auto& child : root.m_children)
        if (!activeOnly || child->m_activeSelf)
            Gather(*child, activeOnly, out);
}

template <class F>
bool Lifecycle::Call(Behaviour& behaviour, const char* hook, F&& call)
{
    // The hook may free the behaviour, so its type is read beforehand, and the Ref tells
    // afterwards whether it survived. A hook that throws still counts as run.
    const Ref<Behaviour> guard(&behaviour);
    const TypeInfo* type = behaviour.m_type;
    try {
        call();
    } catch (...) {
        LogHookException(type, guard.Get(), hook, CurrentExceptionText());
    }
    return static_cast<bool>(guard);
}

void Lifecycle::Created(Component& component)
{
    ComponentsMayHaveAppeared();
    auto* behaviour = AsBehaviour(&component);
    if (!behaviour)
        return;
    World& world = World::Require();
    world.AddBehaviour(*behaviour);
    // During a build the component only queues up: m_pendingCreation keeps Refresh and
    // ActiveChanged from running its hooks until BringOneToLife clears the flag.
    if (world.m_buildDepth > 0) {
        component.m_pendingCreation = true;
        world.m_created.emplace_back(&component);
        return;
    }
    BringOneToLife(Ref<Component>(&component));
}

void Lifecycle::BringToLife(std::vector<Ref<Component>> batch)
{
    // Creation order is the batch order; a stable sort keeps it within one execution order.
    std::stable_sort(batch.begin(), batch.end(), ComesFirst);
    for (const Ref<Component>& ref : batch)
        BringOneToLife(ref);
}

void Lifecycle::BringOneToLife(const Ref<Component>& ref)
{
    Component* component = ref.Get();
    if (!component)
        return;
    component->m_pendingCreation = false;
    auto* behaviour = AsBehaviour(component);
    if (!behaviour)
        return;
    SceneObject* object = behaviour->m_sceneObject;
    if (!behaviour->m_awoken && !behaviour->m_destroying && object->ActiveInHierarchy()) {
        // Set before the call, so that an activation from inside Awake does not wake the behaviour
        // a second time.
        behaviour->m_awoken = true;
        Call(*behaviour, "Awake", [behaviour] { behaviour->Awake(); });
    }
    if (ref)
        Refresh(*behaviour);
}

void Lifecycle::Refresh(Behaviour& behaviour)
{
    const SceneObject* object = behaviour.m_sceneObject;
    const bool shouldRun = behaviour.m_awoken && behaviour.m_enabled && !behaviour.m_destroying &&
                           !behaviour.m_pendingCreation && object && !object->m_destroying &&
                           object->ActiveInHierarchy();
    // Callers may ask at any time, more than once: a hook comes only when the answer differs from
    // m_running.
    if (shouldRun == behaviour.m_running)
        return;
    // The new state is stored and the lists are synced before the hook, because the hook can lead
    // back here. A nested call during OnEnable then finds m_running true and can deliver
    // OnDisable.
    behaviour.m_running = shouldRun;
    if (World* world = World::Current()) {
        ++world->m_runStates;
        if (shouldRun && !behaviour.m_started)
            world->QueueStart(behaviour);
        SyncHooks(*world, behaviour);
    }
    if (shouldRun)
        Call(behaviour, "OnEnable", [&behaviour] { behaviour.OnEnable(); });
    else
        Call(behaviour, "OnDisable", [&behaviour] { behaviour.OnDisable(); });
}

void Lifecycle::ActiveChanged(SceneObject& root, bool nowActive)
{
    World& world = World::Require();
    // An object with no children and no behaviours (a ball made hidden, then shown) has no hooks
    // to call: only a deactivation has anything to do, its routines and its notice.
    if (root.m_children.empty() &&
        std::none_of(root.m_components.begin(), root.m_components.end(),
                     [](const auto& component) { return component->m_isBehaviour; })) {
        if (nowActive)
            return;
        world.m_routines.Stop(root.m_routines);
        // A root being destroyed gives its notice once: the exchange claims it, and
        // DestroyObjectNow then finds the flag false.
        if (!root.m_destroying || std::exchange(root.m_owesDeactivation, false))
            RaiseGuarded<const SceneObject&>(world.m_objectDeactivated, "ObjectDeactivated", root);
        return;
    }
    // Gather first: the hooks may change the hierarchy while they run.
    BorrowedList<SceneObject*> gathered(world.m_spareObjectLists);
    Gather(root, true, *gathered);
    BorrowedList<Ref<SceneObject>> objects(world.m_spareObjectRefLists);
    BorrowedList<Ref<Component>> components(world.m_spareComponentRefLists);
    for (SceneObject* object : *gathered) {
        objects->emplace_back(object);
        for (const auto& component : object->m_components)
            if (component->m_isBehaviour)
                components->emplace_back(component.get());
    }
    std::stable_sort(components->begin(), components->end(), ComesFirst);

    if (nowActive) {
        for (const Ref<Component>& ref : *components) {
            auto* behaviour = static_cast<Behaviour*>(ref.Get());
            if (!behaviour || behaviour->m_pendingCreation || behaviour->m_destroying)
                continue;
            // Asked again for each behaviour, as an earlier hook may have switched the object off;
            // it then stays asleep until a later activation.
            if (!behaviour->m_awoken && behaviour->m_sceneObject->ActiveInHierarchy()) {
                behaviour->m_awoken = true;
                Call(*behaviour, "Awake", [behaviour] { behaviour->Awake(); });
            }
            if (ref)
                Refresh(*behaviour);
        }
        return;
    }

    // Hooks for the whole subtree come before any routine is stopped or notice raised. With one
    // running behaviour on each of G, P and C, three OnDisable calls precede the first notice.
    for (const Ref<Component>& ref : *components)
        if (auto* behaviour = static_cast<Behaviour*>(ref.Get()))
            Refresh(*behaviour);
    for (const Ref<SceneObject>& ref : *objects) {
        SceneObject* object = ref.Get();
        if (!object)
            continue;
        world.m_routines.Stop(object->m_routines);
        // An object on its way out is noticed once, by whichever call gets there first.
        if (ref && (!object->m_destroying || std::exchange(object->m_owesDeactivation, false)))
            RaiseGuarded<const SceneObject&>(world.m_objectDeactivated, "ObjectDeactivated", *object);
    }
}

void Lifecycle::DestroyObjectNow(SceneObject& root)
{
    if (root.m_destroying)
        return;
    World& world = World::Require();
    // Taken before any hook: one may free the root (by destroying an ancestor) under this call.
    const Ref<SceneObject> rootRef(&root);
    // A hook of a part already on its way out (a child destroyed alone whose hook destroys its
    // parent) brings it in here again: its hooks and notices are claimed once, by flags, so
    // whichever call reaches one first delivers it.
    BorrowedList<SceneObject*> gathered(world.m_spareObjectLists);
    Gather(root, false, *gathered);
    BorrowedList<Ref<SceneObject>> objects(world.m_spareObjectRefLists);
    objects->reserve(gathered->size());
    BorrowedList<Ref<Component>> components(world.m_spareComponentRefLists);
    components->reserve(gathered->size() * 2);
    for (SceneObject* object : *gathered) {
        objects->emplace_back(object);
        if (!object->m_destroying) {
            // Flags go up across the subtree before the first hook runs, so no hook can get
            // another part woken. Only the first teardown to reach an object decides whether it
            // owes a notice; an object already inactive owes none.
            object->m_destroying = true;
            object->m_owesDeactivation = object->ActiveInHierarchy();
        }
        for (const auto& component : object->m_components) {
            component->m_destroying = true;
            components->emplace_back(component.get());
        }
    }

    // Three passes follow: OnDisable, then routines and owed notices, then OnDestroy. Each asks
    // the Refs again, since hooks may have freed parts of the subtree.
    for (const Ref<Component>& ref : *components)
        if (auto* behaviour = AsBehaviour(ref.Get()))
            Refresh(*behaviour);
    for (const Ref<SceneObject>& ref : *objects) {
        SceneObject* object = ref.Get();
        if (!object)
            continue;
        world.m_routines.Stop(object->m_routines);
        if (ref && std::exchange(object->m_owesDeactivation, false))
            RaiseGuarded<const SceneObject&>(world.m_objectDeactivated, "ObjectDeactivated", *object);
    }
    for (const Ref<Component>& ref : *components)
        if (auto* behaviour = AsBehaviour(ref.Get()))
            DeliverDestroy(*behaviour);

    // Detach hands over ownership and reset frees the subtree. If a hook has already freed the
    // root, the reference dangles and must not be touched.
    if (rootRef)
        Detach(root).reset();
}

bool Lifecycle::IsDestroying(const SceneObject& object) { return object.m_destroying; }

void Lifecycle::DeliverDestroy(Behaviour& behaviour)
{
    const Ref<Behaviour> ref(&behaviour);
    // The claim precedes the hook, so a nested teardown during OnDestroy skips the hook and goes
    // on to the routines and the notice. A behaviour that never woke gets no OnDestroy but still
    // has its notice raised.
    if (!std::exchange(behaviour.m_onDestroyClaimed, true) && behaviour.m_awoken)
        Call(behaviour, "OnDestroy", [&behaviour] { behaviour.OnDestroy(); });
    if (!ref)
        return;  // freed during OnDestroy: its destructor stopped its routines
    World& world = World::Require();
    world.m_routines.Stop(behaviour.m_routines);
    if (!std::exchange(behaviour.m_destroyedRaised, true))
        RaiseGuarded<const Behaviour&>(world.m_behaviourDestroyed, "BehaviourDestroyed", behaviour);
}

void Lifecycle::DestroyComponentNow(Component& component)
{
    if (dynamic_cast<Transform*>(&component)) {
        Console::Error("Cannot destroy the Transform of '" + component.Name() +
                           "'; destroy the scene object instead.",
                       &component);
        return;
    }
    if (component.m_destroying || component.m_sceneObject->m_destroying)
        return;
    // Raised before Refresh, which reads it to conclude that the behaviour must stop, and so calls
    // OnDisable if it was running.
    component.m_destroying = true;
    const Ref<Component> ref(&component);
    if (auto* behaviour = AsBehaviour(&component)) {
        Refresh(*behaviour);
        if (ref)
            DeliverDestroy(*behaviour);
    }
    if (!ref)
        return;
    // Looked up only after the hooks, which may have changed the list. Moving the pointer out
    // before the erase delays the destructor to the end of the block, when the vector is whole
    // again.
    auto& owned = component.m_sceneObject->m_components;
    const auto it = std::find_if(owned.begin(), owned.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != owned.end()) {
        std::unique_ptr<Component> doomed = std::move(*it);
        owned.erase(it);
        SearchesMayHaveChanged();
    }
}

void Lifecycle::MarkForDestroy(Object& object, float delaySeconds)
{
    // The first mark wins: after a delay of 5 seconds, a second call with 0 changes nothing.
    if (object.m_markedForDestroy)
        return;
    object.m_markedForDestroy = true;
    // Zero, negative and NaN delays all count as none. At scaled time 10.0, a delay of 0.5 is due
    // at 10.5.
    const double delay = delaySeconds > 0.0f ? static_cast<double>(delaySeconds) : 0.0;
    World::Require().QueueDestroy(Ref<Object>(&object), Time::ScaledTime() + delay);
}

std::unique_ptr<SceneObject> Lifecycle::Detach(SceneObject& object)
{
    std::unique_ptr<SceneObject> owned;
    const auto take = [&](auto& owner) {
        const auto it = FindOwned(owner, &object);
        if (it != owner.end()) {
            owned = std::move(*it);
            owner.erase(it);
        }
    };
    if (object.m_parent)
        take(object.m_parent->m_children);
    else if (SceneData* scene = World::Require().FindScene(object.m_sceneHandle))
        take(scene->m_roots);
    SearchesMayHaveChanged();
    if (object.m_parent)
        if (Transform* transform = object.GetTransform())
            transform->Changed();
    ++Transform::s_hierarchyClock;
    object.m_parent = nullptr;
    return owned;
}

void Lifecycle::SetSceneHandle(SceneObject& root, int sceneHandle)
{
    root.m_sceneHandle = sceneHandle;
    ComponentsMayHaveAppeared();
}

void Lifecycle::SetTemplate(SceneObject& root, std::shared_ptr<const Template> source)
{
    root.m_template = std::move(source);
}

void Lifecycle::SyncHooks(World& world, Behaviour& behaviour)
{
    // Instances of a class pool what they learn about unused hooks. With 1 stored for the class
    // and 4 on this behaviour, both end at 5, and other instances pick that up at their next sync.
    if (behaviour.m_type) {
        const std::size_t slot = behaviour.m_type->Slot();
        auto& byClass = world.m_unusedHooksByClass;
        if (slot >= byClass.size())
            byClass.resize(slot + 1, 0);
        byClass[slot] |= behaviour.m_unusedFrameHooks;
        behaviour.m_unusedFrameHooks |= byClass[slot];
    }
    // A behaviour that runs but has not started stays out, which keeps Update from coming before
    // Start.
    const bool live = behaviour.m_running && behaviour.m_started;
    for (std::size_t hook = 0; hook < World::FRAME_HOOK_COUNT; ++hook) {
        const unsigned bit = 1u << hook;
        // Unused bits are shared by the class; idle bits belong to this behaviour alone. A 2 in
        // either mask rules out hook 1 and leaves hooks 0 and 2 alone.
        const bool wanted = live && !((behaviour.m_unusedFrameHooks | behaviour.m_idleFrameHooks) & bit);
        const bool held = (behaviour.m_inHookLists & bit) != 0;
        if (wanted && !held)
            world.JoinHook(hook, behaviour);
        else if (!wanted && held)
            world.LeaveHook(hook, behaviour);
    }
}

void Lifecycle::IdleHooksChanged(Behaviour& behaviour)
{
    if (World* world = World::Current())
        SyncHooks(*world, behaviour);
}

void Lifecycle::RunStarts(World& world)
{
    world.MergeNewBehaviours();
    // Most frames start nothing.
    if (world.m_startQueue.empty())
        return;
    std::vector<BehaviourSlot>& batch = world.m_startBatch;
    // The swap leaves the queue empty, so entries queued by a Start can be told apart from this
    // batch.
    batch.swap(world.m_startQueue);
    std::sort(batch.begin(), batch.end(), SlotBefore);
    for (std::size_t i = 0; i < batch.size(); ++i) {
        // Emptied as it is taken, so the batch keeps no pointer to a behaviour whose Start may
        // free it.
        const BehaviourSlot current = std::exchange(batch[i], BehaviourSlot{});
        Behaviour* behaviour = current.m_behaviour;
        if (!behaviour)
            continue;
        // Cleared before the test, so one that was disabled while waiting can be queued again when
        // it next runs.
        behaviour->m_startQueued = false;
        if (!behaviour->m_running || behaviour->m_started)
            continue;
        // Must precede SyncHooks, which reads it. The behaviour therefore enters its frame lists
        // before its Start is called.
        behaviour->m_started = true;
        ++world.m_runStates;
        SyncHooks(world, *behaviour);
        Call(*behaviour, "Start", [behaviour] { behaviour->Start(); });
        // As in a walk over the frame list: one that began to run meanwhile starts in this pass
        // when it comes later in the list; an earlier one, or one made meanwhile, next frame.
        auto& queue = world.m_startQueue;
        // With Early, Middle and Late in list order, and Middle's Start enabling the other two,
        // Early stays queued while Late moves into the batch. One still in the new list stays
        // queued too; an empty entry is dropped.
        for (std::size_t q = 0; q < queue.size();) {
            const BehaviourSlot waiting = queue[q];
            if (waiting.m_behaviour && (waiting.m_behaviour->m_slotInNewList || !SlotBefore(current, waiting))) {
                ++q;
                continue;
            }
            queue.erase(queue.begin() + static_cast<std::ptrdiff_t>(q));
            // The search begins after i, so nothing lands among entries already handled and the
            // rest stays sorted. Insertion may move the storage, hence the loop by index.
            if (waiting.m_behaviour)
                batch.insert(std::upper_bound(batch.begin() + static_cast<std::ptrdiff_t>(i) + 1, batch.end(), waiting, SlotBefore),
                             waiting);
        }
    }
    batch.clear();
}

template <class F>
void Lifecycle::RunFrameHook(World& world, std::size_t hook, const char* name, std::ptrdiff_t tableOffset, F&& call)
{
    static_assert(Behaviour::FIXED_UPDATE_HOOK == 1 << 0 && Behaviour::UPDATE_HOOK == 1 << 1 &&
                  Behaviour::LATE_UPDATE_HOOK == 1 << 2);
    const auto unused = static_cast<unsigned char>(1u << hook);
    World::HookList& hooks = world.m_hooks[hook];
    // Most passes of the fixed hook have nobody to call.
    if (hooks.m_entries.empty())
        return;
    using Current = World::HookList::Current;
    struct Walk
    {
        World::HookList& m_hooks;
        explicit Walk(World::HookList& hooks) : m_hooks(hooks)
        {
            m_hooks.m_walking = true;
            m_hooks.m_next = 0;
        }
        ~Walk()
        {
            m_hooks.m_walking = false;
            m_hooks.m_currentState = Current::LISTED;
            m_hooks.m_current = {};
        }
    } walk(hooks);
    // The list follows every change at once (see World::JoinHook): one that begins to run later
    // in the list is reached in this pass, one that stops or goes is skipped.
    while (hooks.m_next < hooks.m_entries.size()) {
        // The behaviours lie apart in memory and most hooks return at once: the next ones' loads
        // are started early so the walk does not wait for each in turn. A hook reads a
        // behaviour's first two lines (its table and its hook flags).
        if (hooks.m_next + PREFETCH_AHEAD < hooks.m_entries.size()) {
            const auto* ahead = reinterpret_cast<const char*>(hooks.m_entries[hooks.m_next + PREFETCH_AHEAD].m_behaviour);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + CACHE_LINE);
        }
        // The next one's first line was asked for a turn ago: its table's entry for the hook,
        // the call's last load, can start now.
        if (tableOffset >= 0 && hooks.m_next + 1 < hooks.m_entries.size()) {
            const char* table = nullptr;
            // Takes the object's first word as its table pointer. The value feeds only a prefetch,
            // so it bears on speed and not on results.
            std::memcpy(&table, hooks.m_entries[hooks.m_next + 1].m_behaviour, sizeof table);
            __builtin_prefetch(table + tableOffset);
        }
        // m_next moves on before the call: during the hook it marks what comes next, and this
        // entry is not run twice.
        Behaviour* behaviour = hooks.m_entries[hooks.m_next++].m_behaviour;
        hooks.m_currentState = Current::LISTED;
        const TypeInfo* type = behaviour->m_type;
        try {
            call(*behaviour);
        } catch (...) {
            // The list's state is asked before the pointer is used again: after GONE it dangles,
            // and null makes the log say "(destroyed)".
            LogHookException(type, hooks.m_currentState == Current::GONE ? nullptr : behaviour, name,
                             CurrentExceptionText());
        }
        // One that turns out to run the base hook leaves the list.
        if (hooks.m_currentState != Current::GONE && (behaviour->m_unusedFrameHooks & unused))
            SyncHooks(world, *behaviour);
    }
}

void Lifecycle::RunFixedUpdates(World& world)
{
    static const std::ptrdiff_t offset = TableOffsetOf(&Behaviour::FixedUpdate);
    RunFrameHook(world, 0, "FixedUpdate", offset, [](Behaviour& behaviour) { behaviour.FixedUpdate(); });
}

void Lifecycle::RunUpdates(World& world)
{
    static const std::ptrdiff_t offset = TableOffsetOf(&Behaviour::Update);
    RunFrameHook(world, 1, "Update", offset, [](Behaviour& behaviour) { behaviour.Update(); });
}

void Lifecycle::RunLateUpdates(World& world)
{
    static const std::ptrdiff_t offset = TableOffsetOf(&Behaviour::LateUpdate);
    RunFrameHook(world, 2, "LateUpdate", offset, [](Behaviour& behaviour) { behaviour.LateUpdate(); });
}

template <class F>
void Lifecycle::ForEachAwake(World& world, const char* hook, F&& call)
{
    for (std::vector<BehaviourSlot>* list : {&world.m_behaviours, &world.m_newBehaviours}) {
        // The count is taken when each list's turn comes: of 5 entries, 5 are visited even if a
        // hook appends two more. Indexing copes with a list that grows, the second bound with one
        // that shrinks.
        const std::size_t count = list->size();
        for (std::size_t i = 0; i < count && i < list->size(); ++i) {
            Behaviour* behaviour = (*list)[i].m_behaviour;
            // m_enabled is not asked, so a disabled behaviour on an active object is called too.
            // Conditions are read at each one's turn, after earlier hooks took effect.
            if (behaviour && behaviour->m_awoken && !behaviour->m_destroying &&
                behaviour->m_sceneObject->ActiveInHierarchy())
                Call(*behaviour, hook, [&] { call(*behaviour); });
        }
    }
}

void Lifecycle::DeliverPause(World& world, bool paused)
{
    ForEachAwake(world, "OnApplicationPause", [paused](Behaviour& b) { b.OnApplicationPause(paused); });
}

void Lifecycle::DeliverFocus(World& world, bool focused)
{
    ForEachAwake(world, "OnApplicationFocus", [focused](Behaviour& b) { b.OnApplicationFocus(focused); });
}

// Only calls the hook: no flag is raised and nothing is destroyed here, so a second call would
// deliver it again.
void Lifecycle::DeliverQuit(World& world)
{
    ForEachAwake(world, "OnApplicationQuit", [](Behaviour& b) { b.OnApplicationQuit(); });
}

}  // namespace engine::detail
