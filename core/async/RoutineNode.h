#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/pools/ObjectPool.h"
#include "engine/Routine.h"

/// One routine of a RoutineScheduler, taken from a shared pool and given back when its last
/// reference goes. A node is also a wait value: a routine of the scheduler that yields a node
/// (`co_yield *node;`) resumes once that node's routine has finished.
/// Nodes live in the pool for the whole run, so a pointer to a released node stays readable, but
/// it may be handed out again: hold a reference (AddReference) for as long as you read one.
class RoutineNode final : public engine::CustomYieldInstruction
{
public:
    /// A node from the pool with this routine and one reference.
    static RoutineNode* Get(std::shared_ptr<engine::IRoutine> fiber);

    void AddReference() { ++m_refCount; }
    /// Drops one reference; the last one destroys the routine, clears the node and returns it to
    /// the pool (releasing the node it waits for). Extra releases do nothing.
    void Release();

    RoutineNode* WaitForRoutine() const { return m_waitForRoutine; }
    /// Releases the node waited for until now. A node that has been released already is not
    /// waited for: this one goes on at the scheduler's next update instead.
    void SetWaitForRoutine(RoutineNode* node);

    int RefCount() const { return m_refCount; }
    bool KeepWaiting() override { return !Finished; }

    static ObjectPool<RoutineNode>& s_objectPool();

    RoutineNode* ListPrevious = nullptr;
    RoutineNode* ListNext = nullptr;
    std::shared_ptr<engine::IRoutine> Fiber;
    bool Finished = false;
    bool Interrupted = false;
    /// -1: not waiting for a frame.
    int WaitForFrame = -1;
    /// -1: not waiting for a time.
    float WaitForTime = -1.0f;
    /// Set for a wait whose frame or time has come already (0 frames, 0 seconds, a finished
    /// node): the routine goes on at the scheduler's next update, whatever its frame or time.
    bool WaitForNextUpdate = false;
    std::function<void()> Callback;

private:
    friend class RoutineScheduler;

    RoutineNode* m_waitForRoutine = nullptr;
    int m_refCount = 0;
    // In its scheduler's list; guards against unlinking (and releasing) a node twice.
    bool m_linked = false;
    // Counts returns to the pool, so a step can tell that its node went away under it.
    std::uint64_t m_generation = 0;
};
