#pragma once

#include <atomic>
#include <utility>

#include "engine/Routine.h"

template <class T = void>
class AsyncOperation;

/// A completion handle that is itself a routine: a caller waits on it like on any routine
/// (`co_yield operation;` with the operation outliving the wait, or a shared pointer to it), and
/// then reads IsComplete (and Data). Waiting is what drives the operation's steps: its routine,
/// Wait() of the most-derived class, is made at the first step, so creating one starts nothing.
/// Complete may be called from another thread: it fences before it sets the flag, so what was
/// written before completion is visible to the main-thread waiter that sees the flag.
/// An operation refers to itself from its routine, so it is neither copied nor moved.
template <>
class AsyncOperation<void> : public engine::IRoutine
{
public:
    AsyncOperation() = default;
    ~AsyncOperation() override = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    bool IsComplete() const { return m_isComplete.load(std::memory_order_acquire); }
    /// Marks the operation complete (once and for good) and returns it.
    AsyncOperation& Complete();

    /// One step of Wait()'s routine.
    bool MoveNext() override;
    engine::WaitValue Current() const override;
    /// Does nothing: an operation cannot go back.
    void Reset() override {}

    /// The routine the operation's steps forward to. This default ends once the operation is
    /// complete and otherwise waits one frame (it yields 0 frames) at a time, for ever.
    virtual engine::Routine Wait();

private:
    std::atomic<bool> m_isComplete{false};
    engine::Routine m_runner;
    bool m_runnerMade = false;
};

/// A completion handle with a result: Data keeps the value given at completion (the type's
/// default until then).
template <class T>
class AsyncOperation : public AsyncOperation<void>
{
public:
    const T& Data() const { return m_data; }

    /// Stores the data, then completes.
    virtual AsyncOperation& CompleteWithData(T data)
    {
        m_data = std::move(data);
        Complete();
        return *this;
    }

private:
    T m_data{};
};
