/*
 * Ties a routine started on a behaviour to a handle that can end it early. Starting wraps a
 * coroutine in an adapter, passes it to the behaviour and returns a handle that shares the same
 * object. Disposing the handle reaches that object through IDisposable and sets a flag, which the
 * adapter acts on at its next MoveNext.
 */
#include "core/async/DisposableRoutine.h"

#include <optional>
#include <utility>

namespace {

// A coroutine routine that can be ended from outside, as an iterator can be disposed. The frame
// goes at the next step rather than at once: what the runner is waiting on may live in it.
class DisposableCoroutine final : public engine::IRoutine, public IDisposable
{
public:
    explicit DisposableCoroutine(engine::Routine routine) : m_routine(std::move(routine)) {}

    bool MoveNext() override
    {
        // Tested before the routine is touched, so a step after Dispose destroys the frame without
        // running any more of its body.
        if (m_disposed) {
            m_routine.reset();
            return false;
        }
        return m_routine && m_routine->MoveNext();
    }
    engine::WaitValue Current() const override
    {
        return m_routine && !m_disposed ? m_routine->Current() : engine::WaitValue{};
    }
    void Reset() override
    {
        if (m_routine)
            m_routine->Reset();
    }
    void Dispose() override { m_disposed = true; }

private:
    std::optional<engine::Routine> m_routine;
    bool m_disposed = false;
};

}  // namespace

void DisposableRoutine::Dispose()
{
    if (!m_enumerator && !m_routine)
        return;
    if (m_enumerator) {
        // Read before the enumerator is disposed: a disposed coroutine wrapper answers with an
        // empty WaitValue, and what it waited on could no longer be reached.
        const engine::WaitValue waitingOn = m_enumerator->Current();
        IDisposable* awaited = nullptr;
        if (waitingOn.Nested())
            awaited = dynamic_cast<IDisposable*>(waitingOn.Nested().get());
        else if (waitingOn.Custom())
            awaited = dynamic_cast<IDisposable*>(waitingOn.Custom().get());
        if (awaited)
            awaited->Dispose();
        if (auto* disposable = dynamic_cast<IDisposable*>(m_enumerator.get()))
            disposable->Dispose();
    }
    m_routine = {};
    m_enumerator.reset();
}

DisposableRoutine DisposableRoutineExtensions::StartDisposableRoutine(engine::Behaviour& component, engine::Routine routine)
{
    return StartDisposableRoutine(component, std::make_shared<DisposableCoroutine>(std::move(routine)));
}

DisposableRoutine DisposableRoutineExtensions::StartDisposableRoutine(engine::Behaviour& component,
                                                                      std::shared_ptr<engine::IRoutine> routine)
{
    // Passed without a move, since the handle built next needs the routine too.
    const engine::RoutineHandle handle = component.StartCoroutine(routine);
    return DisposableRoutine(handle, std::move(routine));
}

void DisposableRoutineExtensions::StopAndDisposeRoutine(const engine::Ref<engine::Behaviour>& component,
                                                        DisposableRoutine* handle)
{
    if (!handle)
        return;
    // Stopping comes before Dispose, which clears the RoutineHandle that StopCoroutine needs.
    if (engine::Behaviour* live = component.Get())
        live->StopCoroutine(handle->Routine());
    handle->Dispose();
}

void DisposableRoutineExtensions::DisposeRoutine(const engine::Ref<engine::Behaviour>& /*component*/,
                                                 DisposableRoutine* handle)
{
    if (handle)
        handle->Dispose();
}
