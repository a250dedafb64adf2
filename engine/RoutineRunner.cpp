#include "engine/RoutineRunner.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "engine/Console.h"

namespace engine {

struct RoutineRunner::Entry
{
    std::uint64_t m_id = 0;
    const void* m_objectKey = nullptr;
    const void* m_behaviourKey = nullptr;
    std::shared_ptr<IRoutine> m_routine;

    std::weak_ptr<Entry> m_waiter;  // the entry waiting for this one to end
    EntryPtr m_nested;              // the entry this one waits for

    WaitKind m_kind = WaitKind::NextFrame;
    WaitValue m_wait;  // kept for predicates and custom objects
    std::uint64_t m_waitSerial = 0;
    std::int64_t m_waitFrame = 0;
    std::int64_t m_resumeFrame = 0;
    bool m_timeResolved = false;
    float m_targetTime = 0.0f;

    bool m_running = false;
    bool m_stopped = false;
};

namespace {

void LogStepFailure(const char* what)
{
    Console::Error(std::string("Routine stopped by an exception: ") + what);
}

}  // namespace

RoutineRunner::~RoutineRunner() { StopAll(); }

RoutineHandle RoutineRunner::Start(Routine routine, const void* objectKey, const void* behaviourKey)
{
    return StartEntry(std::make_shared<Routine>(std::move(routine)), objectKey, behaviourKey);
}

RoutineHandle RoutineRunner::Start(std::shared_ptr<IRoutine> routine, const void* objectKey, const void* behaviourKey)
{
    return StartEntry(std::move(routine), objectKey, behaviourKey);
}

RoutineHandle RoutineRunner::Start(Routine routine, const RoutineOwner& owner)
{
    return Start(std::make_shared<Routine>(std::move(routine)), owner);
}

RoutineHandle RoutineRunner::Start(std::shared_ptr<IRoutine> routine, const RoutineOwner& owner)
{
    switch (owner.m_state) {
    case RoutineOwnerState::Active:
        return StartEntry(std::move(routine), owner.m_objectKey, owner.m_behaviourKey);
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
                                        const void* behaviourKey)
{
    if (!routine) {
        Console::Error("Routine could not be started: no routine was given");
        return {};
    }
    auto entry = std::make_shared<Entry>();
    entry->m_id = m_nextId++;
    entry->m_objectKey = objectKey;
    entry->m_behaviourKey = behaviourKey;
    entry->m_routine = std::move(routine);
    m_entries.push_back(entry);
    const RoutineHandle handle(entry->m_id);
    Run(std::move(entry));
    return handle;
}

void RoutineRunner::Run(EntryPtr entry)
{
    while (entry && !entry->m_stopped) {
        // Held here so that a stop from inside the step cannot free the frame that is running.
        std::shared_ptr<IRoutine> routine = entry->m_routine;
        entry->m_running = true;
        bool goesOn = false;
        WaitValue wait;
        try {
            goesOn = routine->MoveNext();
            if (goesOn)
                wait = routine->Current();
        } catch (const std::exception& error) {
            LogStepFailure(error.what());
            goesOn = false;
        } catch (...) {
            LogStepFailure("unknown");
            goesOn = false;
        }
        entry->m_running = false;

        if (entry->m_stopped) {
            entry->m_routine.reset();
            return;
        }
        if (!goesOn) {
            EntryPtr waiter = entry->m_waiter.lock();
            Remove({entry});
            if (waiter && !waiter->m_stopped && waiter->m_nested == entry) {
                waiter->m_nested.reset();
                entry = std::move(waiter);
                continue;
            }
            return;
        }
        entry = SetWait(entry, std::move(wait));
    }
}

RoutineRunner::EntryPtr RoutineRunner::SetWait(const EntryPtr& entry, WaitValue wait)
{
    entry->m_kind = wait.Kind();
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
        auto nested = std::make_shared<Entry>();
        nested->m_id = m_nextId++;
        nested->m_objectKey = entry->m_objectKey;
        nested->m_behaviourKey = entry->m_behaviourKey;
        nested->m_routine = wait.Nested();
        nested->m_waiter = entry;
        entry->m_nested = nested;
        entry->m_wait = WaitValue{};
        m_entries.push_back(nested);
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

void RoutineRunner::ResumeAfterUpdate(float scaledTime, float realTime)
{
    m_scaledTime = scaledTime;
    m_realTime = realTime;
    m_timesFrame = m_frame;
    for (const EntryPtr& entry : m_entries) {
        if (entry->m_kind == WaitKind::Seconds || entry->m_kind == WaitKind::SecondsRealtime)
            ResolveTimes(*entry);
    }

    std::vector<std::pair<EntryPtr, std::uint64_t>> snapshot;
    snapshot.reserve(m_entries.size());
    for (const EntryPtr& entry : m_entries)
        snapshot.emplace_back(entry, entry->m_waitSerial);

    for (auto& [entry, serial] : snapshot) {
        if (entry->m_stopped || entry->m_waitSerial != serial)
            continue;
        bool due = false;
        try {
            due = IsDue(*entry, scaledTime, realTime);
        } catch (const std::exception& error) {
            LogStepFailure(error.what());
            Remove({entry});
            continue;
        } catch (...) {
            LogStepFailure("unknown");
            Remove({entry});
            continue;
        }
        if (due && !entry->m_stopped)
            Run(entry);
    }
}

void RoutineRunner::ResumeEndOfFrame()
{
    std::vector<std::pair<EntryPtr, std::uint64_t>> snapshot;
    for (const EntryPtr& entry : m_entries) {
        if (entry->m_kind == WaitKind::EndOfFrame)
            snapshot.emplace_back(entry, entry->m_waitSerial);
    }
    for (auto& [entry, serial] : snapshot) {
        if (!entry->m_stopped && entry->m_waitSerial == serial)
            Run(entry);
    }
    ++m_frame;
}

void RoutineRunner::Remove(const std::vector<EntryPtr>& stopped)
{
    std::vector<std::shared_ptr<IRoutine>> released;
    for (const EntryPtr& entry : stopped) {
        if (entry->m_stopped)
            continue;
        entry->m_stopped = true;
        std::erase(m_entries, entry);
        entry->m_nested.reset();
        entry->m_waiter.reset();
        entry->m_wait = WaitValue{};
        if (!entry->m_running)
            released.push_back(std::move(entry->m_routine));
    }
    // Newest first, so a nested routine unwinds before the routine that waited on it. Its
    // destructors may start or stop routines: the list above is already consistent.
    while (!released.empty())
        released.pop_back();
}

void RoutineRunner::CollectWithNested(const EntryPtr& entry, std::vector<EntryPtr>& out) const
{
    for (EntryPtr current = entry; current; current = current->m_nested)
        out.push_back(current);
}

RoutineRunner::EntryPtr RoutineRunner::Find(std::uint64_t id) const
{
    for (const EntryPtr& entry : m_entries) {
        if (entry->m_id == id)
            return entry;
    }
    return nullptr;
}

void RoutineRunner::Stop(RoutineHandle handle)
{
    if (!handle)
        return;
    std::vector<EntryPtr> stopped;
    CollectWithNested(Find(handle.Id()), stopped);
    Remove(stopped);
}

void RoutineRunner::StopAllOf(const void* behaviourKey)
{
    std::vector<EntryPtr> stopped;
    for (const EntryPtr& entry : m_entries) {
        if (entry->m_behaviourKey == behaviourKey)
            stopped.push_back(entry);
    }
    Remove(stopped);
}

void RoutineRunner::StopAllOnObject(const void* objectKey)
{
    std::vector<EntryPtr> stopped;
    for (const EntryPtr& entry : m_entries) {
        if (entry->m_objectKey == objectKey)
            stopped.push_back(entry);
    }
    Remove(stopped);
}

void RoutineRunner::StopAll()
{
    // A destructor may start a routine while we release; repeat until nothing is left.
    while (!m_entries.empty()) {
        std::vector<EntryPtr> stopped = m_entries;
        Remove(stopped);
    }
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const { return handle && Find(handle.Id()) != nullptr; }

std::size_t RoutineRunner::Count() const { return m_entries.size(); }

}  // namespace engine
