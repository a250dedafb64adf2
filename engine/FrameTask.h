#pragma once

#include <chrono>
#include <future>
#include <utility>

#include "engine/Engine.h"
#include "engine/Time.h"

namespace engine {

/// Work on another thread whose result the main thread takes in at a fixed frame: never in the
/// frame it started in, and in a later frame at the first look, waiting for the work then. So a
/// run of fixed steps sees it finish on the same frame every time, however the threads were
/// scheduled. Looked at outside a frame (no engine stepping), it is taken as soon as it finishes.
template <class T>
class FrameTask
{
public:
    FrameTask() = default;
    explicit FrameTask(std::future<T> work) : m_work(std::move(work)), m_startFrame(Time::FrameCount()) {}

    bool Valid() const { return m_work.valid(); }
    /// Whether Get may be called now.
    bool Due() const
    {
        if (!m_work.valid())
            return false;
        if (!Engine::InFrame())
            return m_work.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        if (Time::FrameCount() == m_startFrame)
            return false;
        m_work.wait();
        return true;
    }
    /// The result (or the work's exception); the task is empty afterwards.
    T Get() { return m_work.get(); }
    void Wait() const
    {
        if (m_work.valid())
            m_work.wait();
    }

private:
    std::future<T> m_work;
    int m_startFrame = 0;
};

}  // namespace engine
