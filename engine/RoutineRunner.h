#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Routine.h"
#include "engine/RoutineList.h"

namespace engine {

class Object;

/// Identifies one started routine; an empty handle tests false.
class RoutineHandle
{
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::uint64_t id) : m_id(id) {}
    explicit operator bool() const { return m_id != 0; }
    std::uint64_t Id() const { return m_id; }
    friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;

private:
    std::uint64_t m_id = 0;
};

enum class RoutineOwnerState { Active, Inactive, Destroyed };

/// Who a routine is started on. The keys are opaque: the object's and the behaviour's addresses,
/// used only to find the routines to stop. The name and context are for the error lines: the
/// context (the behaviour) is named with its class and object when one of its routines throws.
struct RoutineOwner
{
    const void* m_objectKey = nullptr;
    const void* m_behaviourKey = nullptr;
    RoutineOwnerState m_state = RoutineOwnerState::Active;
    std::string m_name;
    const Object* m_context = nullptr;
    /// When both are given the routine is kept in them, and stopped through them (Stop(list));
    /// otherwise it is found by its keys.
    RoutineList* m_objectRoutines = nullptr;
    RoutineList* m_behaviourRoutines = nullptr;
};

/// Runs routines for the frame loop. Each frame the engine calls ResumeAfterUpdate once (after
/// every Update) and ResumeEndOfFrame once (after drawing); the latter also closes the frame, so
/// it is called every frame, with or without waiting routines.
///
/// A routine started or yielding in frame N resumes in frame N+1 at the earliest, except for
/// end-of-frame waits (frame N's end) and nested routines: a yielded routine runs its first step
/// at once, and the routine waiting on it resumes as soon as it ends, also when it ends by an
/// exception (in its step or in its wait check). A yielded routine that is already running
/// (started, or yielded by another routine) is not stepped again: the new waiter waits for that
/// run to end, so it advances once per frame whoever waits on it. A waiter whose nested routine
/// is stopped goes on in the next frame. Time waits count from the time of the frame they were
/// yielded in. Routines resume in the order they were started; one started during a resume
/// phase waits for the next frame's.
///
/// A stopped routine is released at once (for an engine::Routine that destroys its frame and runs
/// its locals' destructors), unless it is in the middle of its own step, in which case it is
/// released as soon as that step returns. A nested routine stops with the last routine waiting
/// on it, unless it was started on its own. An exception thrown by a step or a wait check is
/// logged (with the owner's class and object when it has one) and ends that routine.
///
/// A behaviour starts routines with the RoutineOwner form (its object, itself, whether the object
/// is active in the hierarchy or the behaviour destroyed, and the two owners' RoutineLists);
/// deactivating or destroying an object stops its list, and stopping all of a behaviour's
/// routines the behaviour's. Routines started by keys alone are found by key. Either way the
/// cost follows the owner's routines, not how many others run.
class RoutineRunner
{
public:
    RoutineRunner() = default;
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;
    /// Releases every routine still running.
    ~RoutineRunner();

    /// Runs the first step at once. The handle stays valid after the routine ends (IsRunning
    /// then answers false); it is empty only when nothing was started.
    RoutineHandle Start(Routine routine, const void* objectKey, const void* behaviourKey);
    RoutineHandle Start(std::shared_ptr<IRoutine> routine, const void* objectKey, const void* behaviourKey);

    /// As above, for an owner that may no longer take routines: on an inactive or destroyed owner
    /// this logs an error, releases the routine without running it and returns an empty handle.
    RoutineHandle Start(Routine routine, const RoutineOwner& owner);
    RoutineHandle Start(std::shared_ptr<IRoutine> routine, const RoutineOwner& owner);

    /// Stops the routine and the nested routines it waits on (those nothing else waits on).
    /// Unknown or empty handles do nothing.
    void Stop(RoutineHandle handle);
    /// Every routine kept in an owner's list.
    void Stop(RoutineList& list);
    /// For routines started by keys (without lists).
    void StopAllOf(const void* behaviourKey);
    /// For deactivation and destruction of an object: every routine of every behaviour on it.
    void StopAllOnObject(const void* objectKey);
    void StopAll();

    void ResumeAfterUpdate(float scaledTime, float realTime);
    void ResumeEndOfFrame();

    bool IsRunning(RoutineHandle handle) const;
    /// Running routines, nested ones included.
    std::size_t Count() const;
    /// Frames closed by ResumeEndOfFrame so far.
    std::int64_t Frame() const { return m_frame; }

private:
    using Entry = detail::RoutineEntry;
    struct Context;
    using EntryPtr = std::shared_ptr<Entry>;
    // The lists of owners that started routines by keys.
    using OwnerIndex = std::unordered_map<const void*, RoutineList>;
    enum OwnerSlot { ON_OBJECT, OF_BEHAVIOUR };

    RoutineHandle StartFor(std::shared_ptr<IRoutine> routine, const RoutineOwner& owner, bool shareable);
    RoutineHandle StartEntry(std::shared_ptr<IRoutine> routine, const void* objectKey, const void* behaviourKey,
                             const RoutineOwner* owner, bool shareable);
    /// `shareable`: others may hold the routine and yield it, so it is listed as running.
    EntryPtr AddEntry(std::shared_ptr<IRoutine> routine, bool shareable);
    /// Runs the entry's steps, and those of the routines waiting on one that ends.
    void Run(EntryPtr first);
    /// The same for each entry in turn, the waiters of one that ends after the rest.
    void Run(std::vector<EntryPtr> pending);
    /// `entry`, then the queue's entries from `next` on, the queue growing with waiters.
    void Run(EntryPtr entry, std::vector<EntryPtr> pending, std::size_t next);
    /// Records what the entry waits for; returns the nested entry to run at once, if any.
    EntryPtr SetWait(const EntryPtr& entry, WaitValue wait);
    void ResolveTimes(Entry& entry) const;
    bool IsDue(Entry& entry, float scaledTime, float realTime);
    /// Ends the entries, and the nested entries left with nothing waiting on them. Waiters that
    /// go on are added to `resumeNow` when given (the caller runs them); else they wait a frame.
    void End(std::vector<EntryPtr> ended, std::vector<EntryPtr>* resumeNow);
    void Unindex(Entry& entry);
    static void Link(RoutineList& list, Entry& entry, OwnerSlot slot);
    void Unlink(Entry& entry, OwnerSlot slot);
    void StopIndexed(OwnerIndex& index, const void* key);
    /// Drops ended entries from the start-order list once they are half of it.
    void CompactIfSparse();
    EntryPtr Find(std::uint64_t id) const;
    /// Only inside a catch block: names the exception being handled and the routine's owner.
    static void LogStepFailure(const Context& context);

    friend struct detail::RoutineEntry;

    // In start order; ended entries stay until compaction.
    std::vector<EntryPtr> m_entries;
    std::size_t m_endedInList = 0;
    // A resume phase walks the list by place: it is compacted only when none does.
    int m_walking = 0;
    // Running entries whose wait is the end of the frame.
    std::size_t m_endOfFrameWaits = 0;
    std::size_t m_liveCount = 0;
    // Started routines by owner; nested ones end with their waiters.
    OwnerIndex m_byObject;
    OwnerIndex m_byBehaviour;
    // The entry that steps each running routine.
    std::unordered_map<const IRoutine*, Entry*> m_stepping;
    std::uint64_t m_nextId = 1;
    std::uint64_t m_nextSerial = 0;
    std::int64_t m_frame = 0;
    std::int64_t m_timesFrame = -1;
    float m_scaledTime = 0.0f;
    float m_realTime = 0.0f;
};

}  // namespace engine
