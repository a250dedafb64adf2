#pragma once

#include <functional>
#include <memory>

#include "core/async/RoutineNode.h"
#include "engine/Routine.h"

/// A self-contained scheduler: it advances its routines when told the frame number and the time
/// (UpdateAllRoutines), independently of the engine's runner. A routine's step may yield
/// nothing (the next frame), WaitFrames{n} (n frames on), WaitForSeconds{t} (t on the given
/// time), a RoutineNode of this scheduler (`co_yield *node;`: until it finishes) or another
/// routine (started here as a nested routine and waited for). A yield of 0 or fewer frames or
/// seconds goes on at the next update. Any other wait value is an ArgumentException, thrown out
/// of the call that ran the step. Main thread only.
class RoutineScheduler
{
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    /// Stops every routine still here.
    ~RoutineScheduler();

    /// Runs the first step at once and returns the routine's node, or none without a routine.
    /// The node is the scheduler's: it goes back to the pool when the routine ends or is stopped
    /// (AddReference to keep reading it). `callback` runs when the routine ends by itself.
    RoutineNode* StartRoutine(std::shared_ptr<engine::IRoutine> fiber, std::function<void()> callback = {});
    RoutineNode* StartRoutine(engine::Routine fiber, std::function<void()> callback = {});
    /// Stops the routine and, first, the one it waits for; both are marked interrupted. A node
    /// that is not running here (none, finished, stopped) is left alone.
    void StopRoutine(RoutineNode* node);
    void StopAllRoutines();
    bool HasRoutines() const { return m_first != nullptr; }
    /// Resumes, newest first, every routine whose wait is over at this frame and time.
    void UpdateAllRoutines(int frame, float time);

private:
    void UpdateRoutine(RoutineNode* node);
    void AddRoutine(RoutineNode* node);
    void RemoveRoutine(RoutineNode* node);

    RoutineNode* m_first = nullptr;
    int m_currentFrame = 0;
    float m_currentTime = 0.0f;
};
