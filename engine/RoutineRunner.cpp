#include "engine/RoutineRunner.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/Component.h"
#include "engine/Console.h"
#include "engine/Ref.h"
#include "engine/detail/ExceptionText.h"

namespace engine {

struct RoutineRunner::Context
{
    bool m_known = false;
    Ref<const Object> m_object;
    std::string m_name;  // for when the object has gone
};

struct detail::RoutineEntry : std::enable_shared_from_this<RoutineEntry>
{
    using EntryPtr = std::shared_ptr<RoutineEntry>;

    // What every frame's walk reads, first, so a waiting entry costs it one line.
    bool m_running = false;
    bool m_ended = false;
    bool m_timeResolved = false;
    WaitKind m_kind = WaitKind::NextFrame;
    float m_targetTime = 0.0f;
    std::uint64_t m_waitSerial = 0;
    std::int64_t m_waitFrame = 0;
    std::int64_t m_resumeFrame = 0;

    std::uint64_t m_id = 0;
    const void* m_objectKey = nullptr;
    const void* m_behaviourKey = nullptr;
    RoutineRunner::Context m_context;
    std::shared_ptr<IRoutine> m_routine;

    // Started on its own and listed by owner; otherwise it runs only while something waits on it.
    bool m_started = false;
    // Lists kept in the runner's index by key, rather than by the owner.
    bool m_indexed = false;
    RoutineList* m_lists[2] = {};
    RoutineEntry* m_previous[2] = {};
    RoutineEntry* m_next[2] = {};

    // Waiting for this one to end, in the order they began to.
    std::vector<std::weak_ptr<RoutineEntry>> m_waiters;
    // The entry this one waits for.
    EntryPtr m_nested;

    WaitValue m_wait;  // kept for predicates and custom objects
};

RoutineRunner::~RoutineRunner() { StopAll(); }

// A routine handed over by value is the runner's alone: nothing else can yield it, so it needs
// no place in the look-up of routines already running.
RoutineHandle RoutineRunner::Start(Routine routine, const void* objectKey, const void* behaviourKey)
{
    return StartEntry(std::make_shared<Routine>(std::move(routine)), objectKey, behaviourKey, nullptr, false);
}

RoutineHandle RoutineRunner::Start(std::shared_ptr<IRoutine> routine, const void* objectKey, const void* behaviourKey)
{
    return StartEntry(std::move(routine), objectKey, behaviourKey, nullptr, true);
}

RoutineHandle RoutineRunner::Start(Routine routine, const RoutineOwner& owner)
{
    return StartFor(std::make_shared<Routine>(std::move(routine)), owner, false);
}

RoutineHandle RoutineRunner::Start(std::shared_ptr<IRoutine> routine, const RoutineOwner& owner)
{
    return StartFor(std::move(routine), owner, true);
}

RoutineHandle RoutineRunner::StartFor(std::shared_ptr<IRoutine> routine, const RoutineOwner& owner, bool shareable)
{
    switch (owner.m_state) {
    case RoutineOwnerState::Active:
        return StartEntry(std::move(routine), owner.m_objectKey, owner.m_behaviourKey, &owner, shareable);
    case RoutineOwnerState::Inactive:
        Console::Error("Routine could not be started: the object '" + owner.m_name + "' is inactive", owner.m_context);
        return {};
    case RoutineOwnerState::Destroyed:
        Console::Error("Routine could not be started: the behaviour on '" + owner.m_name + "' has been destroyed",
                       owner.m_context);
        return {};
    }
    return {};
}

RoutineHandle RoutineRunner::StartEntry(std::shared_ptr<IRoutine> routine, const void* objectKey,
                                        const void* behaviourKey, const RoutineOwner* owner, bool shareable)
{
    if (!routine) {
        Console::Error("Routine could not be started: no routine was given");
        return {};
    }
    EntryPtr entry = AddEntry(std::move(routine), shareable);
    entry->m_objectKey = objectKey;
    entry->m_behaviourKey = behaviourKey;
    if (owner)
        entry->m_context = Context{true, Ref<const Object>(owner->m_context), owner->m_name};
    entry->m_started = true;
    if (owner && owner->m_objectRoutines && owner->m_behaviourRoutines) {
        Link(*owner->m_objectRoutines, *entry, ON_OBJECT);
        Link(*owner->m_behaviourRoutines, *entry, OF_BEHAVIOUR);
    } else {
        entry->m_indexed = true;
        Link(m_byObject[objectKey], *entry, ON_OBJECT);
        Link(m_byBehaviour[behaviourKey], *entry, OF_BEHAVIOUR);
    }
    const RoutineHandle handle(entry->m_id);
    Run(std::move(entry));
    return handle;
}

RoutineRunner::EntryPtr RoutineRunner::AddEntry(std::shared_ptr<IRoutine> routine, bool shareable)
{
    auto entry = std::make_shared<Entry>();
    entry->m_id = m_nextId++;
    entry->m_routine = std::move(routine);
    m_entries.push_back(entry);
    ++m_liveCount;
    if (shareable)
        m_stepping.try_emplace(entry->m_routine.get(), entry.get());
    return entry;
}

void RoutineRunner::Run(EntryPtr first) { Run(std::move(first), {}, 0); }

void RoutineRunner::Run(std::vector<EntryPtr> pending)
{
    if (pending.empty())
        return;
    EntryPtr first = pending.front();
    Run(std::move(first), std::move(pending), 1);
}

void RoutineRunner::Run(EntryPtr entry, std::vector<EntryPtr> pending, std::size_t next)
{
    // Waiters resumed by an entry that ends join the queue; most runs have none and allocate
    // nothing.
    for (;;) {
        while (entry && !entry->m_ended) {
            // Held here so that a stop from inside the step cannot free the frame that is running.
            std::shared_ptr<IRoutine> routine = entry->m_routine;
            entry->m_running = true;
            bool goesOn = false;
            WaitValue wait;
            try {
                goesOn = routine->MoveNext();
                if (goesOn)
                    wait = routine->Current();
            } catch (...) {
                LogStepFailure(entry->m_context);
                goesOn = false;
            }
            entry->m_running = false;

            if (entry->m_ended) {
                entry->m_routine.reset();
                break;
            }
            if (!goesOn) {
                End({entry}, &pending);
                break;
            }
            entry = SetWait(entry, std::move(wait));
        }
        if (next == pending.size())
            return;
        entry = pending[next++];
    }
}

RoutineRunner::EntryPtr RoutineRunner::SetWait(const EntryPtr& entry, WaitValue wait)
{
    if (entry->m_kind == WaitKind::EndOfFrame)
        --m_endOfFrameWaits;
    entry->m_kind = wait.Kind();
    if (entry->m_kind == WaitKind::EndOfFrame)
        ++m_endOfFrameWaits;
    entry->m_waitSerial = ++m_nextSerial;
    entry->m_waitFrame = m_frame;
    entry->m_timeResolved = false;
    entry->m_resumeFrame = m_frame + 1;
    switch (wait.Kind()) {
    case WaitKind::Frames:
        entry->m_resumeFrame = m_frame + std::max(1, wait.Frames());
        break;
    case WaitKind::Seconds:
    case WaitKind::SecondsRealtime:
        entry->m_wait = std::move(wait);
        ResolveTimes(*entry);
        break;
    case WaitKind::Until:
    case WaitKind::While:
    case WaitKind::Custom:
        entry->m_wait = std::move(wait);
        break;
    case WaitKind::Routine: {
        entry->m_wait = WaitValue{};
        if (const auto found = m_stepping.find(wait.Nested().get()); found != m_stepping.end()) {
            // Stepping it here too would advance it twice a frame: wait for the run it has.
            EntryPtr driver = found->second->shared_from_this();
            driver->m_waiters.push_back(entry);
            entry->m_nested = std::move(driver);
            return nullptr;
        }
        EntryPtr nested = AddEntry(wait.Nested(), true);
        nested->m_objectKey = entry->m_objectKey;
        nested->m_behaviourKey = entry->m_behaviourKey;
        nested->m_context = entry->m_context;
        nested->m_waiters.push_back(entry);
        entry->m_nested = nested;
        return nested;
    }
    case WaitKind::NextFrame:
    case WaitKind::EndOfFrame:
        entry->m_wait = WaitValue{};
        break;
    }
    return nullptr;
}

void RoutineRunner::ResolveTimes(Entry& entry) const
{
    // Until this frame's times are known the wait cannot start counting.
    if (entry.m_timeResolved || m_timesFrame != m_frame)
        return;
    const float now = entry.m_kind == WaitKind::Seconds ? m_scaledTime : m_realTime;
    entry.m_targetTime = now + entry.m_wait.Seconds();
    entry.m_timeResolved = true;
}

bool RoutineRunner::IsDue(Entry& entry, float scaledTime, float realTime)
{
    if (entry.m_waitFrame >= m_frame)
        return false;
    switch (entry.m_kind) {
    case WaitKind::NextFrame:
    case WaitKind::Frames:
        return entry.m_resumeFrame <= m_frame;
    case WaitKind::Seconds:
        return scaledTime >= entry.m_targetTime;
    case WaitKind::SecondsRealtime:
        return realTime >= entry.m_targetTime;
    // Copies: the check may stop this very routine, which releases its wait.
    case WaitKind::Until: {
        const auto predicate = entry.m_wait.Predicate();
        return !predicate || predicate();
    }
    case WaitKind::While: {
        const auto predicate = entry.m_wait.Predicate();
        return !predicate || !predicate();
    }
    case WaitKind::Custom: {
        const auto custom = entry.m_wait.Custom();
        return !custom->KeepWaiting();
    }
    case WaitKind::EndOfFrame:
    case WaitKind::Routine:
        return false;
    }
    return false;
}

// Both resume phases walk the start-order list in place: entries started during the phase are
// appended past the walk's end, the list is not compacted until the walk is over, and an entry
// whose wait was set again during the phase has a serial newer than the phase.
void RoutineRunner::ResumeAfterUpdate(float scaledTime, float realTime)
{
    m_scaledTime = scaledTime;
    m_realTime = realTime;
    m_timesFrame = m_frame;
    const std::uint64_t phaseSerial = m_nextSerial;
    const std::size_t count = m_entries.size();
    ++m_walking;
    for (std::size_t i = 0; i < count; ++i) {
        Entry* entry = m_entries[i].get();
        if (entry->m_ended || entry->m_waitSerial > phaseSerial)
            continue;
        if (entry->m_kind == WaitKind::Seconds || entry->m_kind == WaitKind::SecondsRealtime)
            ResolveTimes(*entry);
        bool due = false;
        try {
            due = IsDue(*entry, scaledTime, realTime);
        } catch (...) {
            // A broken check ends its routine as a throwing step would: its waiter goes on now.
            LogStepFailure(entry->m_context);
            std::vector<EntryPtr> waiters;
            End({m_entries[i]}, &waiters);
            Run(std::move(waiters));
            continue;
        }
        if (due && !entry->m_ended)
            Run(m_entries[i]);
    }
    --m_walking;
    CompactIfSparse();
}

void RoutineRunner::ResumeEndOfFrame()
{
    // Most frames have no end-of-frame wait: then the walk is skipped.
    if (m_endOfFrameWaits == 0) {
        ++m_frame;
        return;
    }
    const std::uint64_t phaseSerial = m_nextSerial;
    const std::size_t count = m_entries.size();
    ++m_walking;
    for (std::size_t i = 0; i < count; ++i) {
        Entry* entry = m_entries[i].get();
        if (!entry->m_ended && entry->m_kind == WaitKind::EndOfFrame && entry->m_waitSerial <= phaseSerial)
            Run(m_entries[i]);
    }
    --m_walking;
    CompactIfSparse();
    ++m_frame;
}

void RoutineRunner::End(std::vector<EntryPtr> ended, std::vector<EntryPtr>* resumeNow)
{
    std::vector<EntryPtr> done;
    // `ended` grows while it is walked: nested entries left with no waiter end too.
    for (std::size_t i = 0; i < ended.size(); ++i) {
        const EntryPtr entry = ended[i];
        if (!entry || entry->m_ended)
            continue;
        entry->m_ended = true;
        if (entry->m_kind == WaitKind::EndOfFrame)
            --m_endOfFrameWaits;
        ++m_endedInList;
        Unindex(*entry);
        done.push_back(entry);
        if (EntryPtr nested = std::move(entry->m_nested)) {
            std::erase_if(nested->m_waiters, [&](const std::weak_ptr<Entry>& weak) {
                const EntryPtr waiter = weak.lock();
                return !waiter || waiter == entry;
            });
            if (!nested->m_started && nested->m_waiters.empty())
                ended.push_back(std::move(nested));
        }
    }

    for (const EntryPtr& entry : done) {
        for (const std::weak_ptr<Entry>& weak : entry->m_waiters) {
            const EntryPtr waiter = weak.lock();
            if (!waiter || waiter->m_ended || waiter->m_nested != entry)
                continue;
            waiter->m_nested.reset();
            if (resumeNow)
                resumeNow->push_back(waiter);
            else
                SetWait(waiter, NextFrame);
        }
        entry->m_waiters.clear();
        entry->m_wait = WaitValue{};
    }

    std::vector<std::shared_ptr<IRoutine>> released;
    for (const EntryPtr& entry : done) {
        if (!entry->m_running)
            released.push_back(std::move(entry->m_routine));
    }
    // Newest first, so a nested routine unwinds before the routine that waited on it. Its
    // destructors may start or stop routines: the lists above are already consistent.
    while (!released.empty())
        released.pop_back();
    CompactIfSparse();
}

void RoutineRunner::Unindex(Entry& entry)
{
    --m_liveCount;
    if (const auto found = m_stepping.find(entry.m_routine.get()); found != m_stepping.end() && found->second == &entry)
        m_stepping.erase(found);
    Unlink(entry, ON_OBJECT);
    Unlink(entry, OF_BEHAVIOUR);
}

void RoutineRunner::Link(RoutineList& list, Entry& entry, OwnerSlot slot)
{
    list.m_slot = slot;
    entry.m_lists[slot] = &list;
    entry.m_previous[slot] = list.m_last;
    if (list.m_last)
        list.m_last->m_next[slot] = &entry;
    else
        list.m_first = &entry;
    list.m_last = &entry;
}

void RoutineRunner::Unlink(Entry& entry, OwnerSlot slot)
{
    RoutineList* list = std::exchange(entry.m_lists[slot], nullptr);
    if (!list)
        return;
    Entry* previous = std::exchange(entry.m_previous[slot], nullptr);
    Entry* next = std::exchange(entry.m_next[slot], nullptr);
    (previous ? previous->m_next[slot] : list->m_first) = next;
    (next ? next->m_previous[slot] : list->m_last) = previous;
    if (entry.m_indexed && list->Empty()) {
        OwnerIndex& index = slot == ON_OBJECT ? m_byObject : m_byBehaviour;
        index.erase(slot == ON_OBJECT ? entry.m_objectKey : entry.m_behaviourKey);
    }
}

void RoutineRunner::CompactIfSparse()
{
    // Half or more ended: a compaction costs at most twice what it drops, and a frame's walk
    // never strides over more ended entries than live ones (most routines are short-lived, so
    // a threshold of ended entries would leave the walk mostly over the dead).
    if (m_walking > 0 || m_endedInList == 0 || m_endedInList * 2 < m_entries.size())
        return;
    std::erase_if(m_entries, [](const EntryPtr& entry) { return entry->m_ended; });
    m_endedInList = 0;
}

RoutineRunner::EntryPtr RoutineRunner::Find(std::uint64_t id) const
{
    // Ids grow with the start order, which the list keeps.
    const auto found = std::lower_bound(m_entries.begin(), m_entries.end(), id,
                                        [](const EntryPtr& entry, std::uint64_t wanted) { return entry->m_id < wanted; });
    if (found == m_entries.end() || (*found)->m_id != id || (*found)->m_ended)
        return nullptr;
    return *found;
}

void RoutineRunner::Stop(RoutineHandle handle)
{
    if (EntryPtr entry = Find(handle.Id()))
        End({std::move(entry)}, nullptr);
}

void RoutineRunner::Stop(RoutineList& list)
{
    if (list.Empty())
        return;
    std::vector<EntryPtr> stopped;
    for (Entry* entry = list.m_first; entry; entry = entry->m_next[list.m_slot])
        stopped.push_back(entry->shared_from_this());
    End(std::move(stopped), nullptr);
}

void RoutineRunner::StopIndexed(OwnerIndex& index, const void* key)
{
    if (const auto found = index.find(key); found != index.end())
        Stop(found->second);
}

void RoutineRunner::StopAllOf(const void* behaviourKey) { StopIndexed(m_byBehaviour, behaviourKey); }

void RoutineRunner::StopAllOnObject(const void* objectKey) { StopIndexed(m_byObject, objectKey); }

void RoutineRunner::StopAll()
{
    // A destructor may start a routine while we release; repeat until nothing is left.
    while (m_liveCount > 0) {
        std::vector<EntryPtr> stopped;
        for (const EntryPtr& entry : m_entries) {
            if (!entry->m_ended)
                stopped.push_back(entry);
        }
        End(std::move(stopped), nullptr);
    }
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const { return handle && Find(handle.Id()) != nullptr; }

std::size_t RoutineRunner::Count() const { return m_liveCount; }

void RoutineRunner::LogStepFailure(const Context& context)
{
    const std::string what = detail::CurrentExceptionText();
    const Object* object = context.m_object.Get();
    std::string owner;
    if (context.m_known) {
        const auto* component = dynamic_cast<const Component*>(object);
        owner = component ? " of " + component->GetType().ShortName() : std::string();
        owner += " on '" + (object ? object->Name() : context.m_name) + "'";
    }
    Console::Error("Routine" + owner + " stopped by an exception: " + what, object);
}

}  // namespace engine
