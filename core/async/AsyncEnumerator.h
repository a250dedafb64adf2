#pragma once

#include <memory>
#include <utility>

#include "core/async/AsyncOperation.h"
#include "engine/Routine.h"

template <class T = void>
class AsyncEnumerator;

/// An operation whose work is a wrapped routine: waiting on the operation runs the routine as a
/// nested routine to its end, and the operation is complete once the routine has ended.
template <>
class AsyncEnumerator<void> : public AsyncOperation<void>
{
public:
    /// Read at the operation's first step; an operation without one completes a frame later.
    void SetEnumerator(engine::Routine routine) { m_enumerator = std::make_shared<engine::Routine>(std::move(routine)); }
    void SetEnumerator(std::shared_ptr<engine::IRoutine> routine) { m_enumerator = std::move(routine); }

    engine::Routine Wait() override;

private:
    std::shared_ptr<engine::IRoutine> m_enumerator;
};

/// An operation with a result whose work is a wrapped routine. The routine may be given after
/// the operation was made, even after waiting began: the waiter idles a frame at a time until
/// it is set. The routine completes the operation with CompleteWithData before it ends; if it
/// ends without doing so, the waiter goes on waiting until some code completes the operation.
template <class T>
class AsyncEnumerator : public AsyncOperation<T>
{
public:
    void SetEnumerator(engine::Routine routine) { m_enumerator = std::make_shared<engine::Routine>(std::move(routine)); }
    void SetEnumerator(std::shared_ptr<engine::IRoutine> routine) { m_enumerator = std::move(routine); }

    engine::Routine Wait() override
    {
        while (!m_enumerator)
            co_yield engine::NextFrame;
        co_yield engine::WaitValue(m_enumerator);
        if (!this->IsComplete())
            co_yield AsyncOperation<void>::Wait();
    }

private:
    std::shared_ptr<engine::IRoutine> m_enumerator;
};
