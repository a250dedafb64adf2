#pragma once

#include "engine/Routine.h"

namespace engine {

/// Work that finishes on a later frame: loading a scene or a bundle, unloading, fetching an asset.
/// Its state is read on the main thread; whatever runs elsewhere is taken in when it is read.
/// It is a routine that goes on until the work is done, so a routine waits on it by yielding it
/// (`co_yield operation;` with the shared pointer keeps it alive for the wait).
class AsyncOperation : public IRoutine
{
public:
    bool IsDone() const
    {
        Refresh();
        return m_done;
    }
    /// 0 to 1; 1 once done.
    float Progress() const
    {
        Refresh();
        return m_done ? 1.0f : m_progress;
    }

    bool MoveNext() override { return !IsDone(); }
    WaitValue Current() const override { return NextFrame; }
    /// The work cannot be done again: nothing happens.
    void Reset() override {}

protected:
    /// Called before the state is read; takes in work finished elsewhere.
    virtual void Refresh() const {}
    void SetProgress(float progress) const { m_progress = progress; }
    void MarkDone() const { m_done = true; }
    /// The state as it stands, without a Refresh.
    bool Finished() const { return m_done; }

private:
    mutable bool m_done = false;
    mutable float m_progress = 0.0f;
};

/// An operation with nothing left to do: done from the start.
class CompletedOperation final : public AsyncOperation
{
public:
    CompletedOperation() { MarkDone(); }
};

}  // namespace engine
