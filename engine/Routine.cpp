/*
 * Drives a coroutine through its handle, which one Routine owns at a time. MoveNext resumes the
 * body until it yields or ends, Current reads the wait it left in the promise, and destruction
 * frees the frame.
 */
#include "engine/Routine.h"

#include <stdexcept>

namespace engine {

Routine::Routine(Routine&& other) noexcept
    : m_handle(std::exchange(other.m_handle, {})), m_running(std::exchange(other.m_running, false))
{
}

Routine& Routine::operator=(Routine&& other) noexcept
{
    // Without this check a self-move would destroy its own frame.
    if (this != &other) {
        Destroy();
        m_handle = std::exchange(other.m_handle, {});
        m_running = std::exchange(other.m_running, false);
    }
    return *this;
}

Routine::~Routine() { Destroy(); }

void Routine::Destroy()
{
    if (!m_handle)
        return;
    // Let go of the awaited routine first, so a nested frame unwinds before the one waiting on it.
    m_handle.promise().m_current = WaitValue{};
    m_handle.destroy();
    m_handle = {};
}

bool Routine::MoveNext()
{
    if (!m_handle || m_handle.done())
        return false;
    if (m_running)
        throw std::logic_error("A routine was resumed from inside its own step");
    m_running = true;
    // Releases the finished wait, and any nested routine it owns, before the body goes on.
    m_handle.promise().m_current = WaitValue{};
    m_handle.resume();
    m_running = false;
    // The promise caught the body's exception, so resume returned normally and m_running is
    // already cleared. Taking it out means it is thrown once.
    if (auto error = std::exchange(m_handle.promise().m_exception, nullptr))
        std::rethrow_exception(error);
    return !m_handle.done();
}

WaitValue Routine::Current() const
{
    if (!m_handle || m_handle.done())
        return WaitValue{};
    return m_handle.promise().m_current;
}

void Routine::Reset() { throw std::logic_error("A routine cannot be reset"); }

bool Routine::Done() const { return !m_handle || m_handle.done(); }

}  // namespace engine
