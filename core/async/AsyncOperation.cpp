#include "core/async/AsyncOperation.h"

AsyncOperation<void>& AsyncOperation<void>::Complete()
{
    std::atomic_thread_fence(std::memory_order_seq_cst);
    m_isComplete.store(true, std::memory_order_release);
    return *this;
}

bool AsyncOperation<void>::MoveNext()
{
    // Made here rather than in the constructor, where the most-derived Wait() is not reachable yet.
    if (!m_runnerMade) {
        m_runnerMade = true;
        m_runner = Wait();
    }
    return m_runner.MoveNext();
}

engine::WaitValue AsyncOperation<void>::Current() const { return m_runner.Current(); }

engine::Routine AsyncOperation<void>::Wait()
{
    while (!IsComplete())
        co_yield engine::WaitFrames{0};
}
