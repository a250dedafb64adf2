#pragma once

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/RoutineRunner.h"

/// Something that lets go of its resources when disposed.
class IDisposable
{
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

/// A routine started on a behaviour, held with what it needs to be let go of. Disposing it
/// disposes what the routine waits on (when that is disposable) and the routine itself, then
/// clears the handle; disposing a cleared handle does nothing. A coroutine routine is wrapped so
/// that disposing it ends it: at its next step it finishes instead, and its frame is destroyed
/// (its locals' destructors run) then or when the last holder lets it go.
class DisposableRoutine
{
public:
    DisposableRoutine() = default;
    DisposableRoutine(engine::RoutineHandle routine, std::shared_ptr<engine::IRoutine> enumerator)
        : m_routine(routine), m_enumerator(std::move(enumerator))
    {
    }

    engine::RoutineHandle Routine() const { return m_routine; }
    const std::shared_ptr<engine::IRoutine>& Enumerator() const { return m_enumerator; }
    void Dispose();

private:
    engine::RoutineHandle m_routine;
    std::shared_ptr<engine::IRoutine> m_enumerator;
};

/// Starting and stopping disposable routines on a behaviour.
class DisposableRoutineExtensions
{
public:
    static DisposableRoutine StartDisposableRoutine(engine::Behaviour& component, engine::Routine routine);
    static DisposableRoutine StartDisposableRoutine(engine::Behaviour& component, std::shared_ptr<engine::IRoutine> routine);
    /// Nothing without a handle. Stops the routine if the behaviour is still live, then disposes
    /// the handle.
    static void StopAndDisposeRoutine(const engine::Ref<engine::Behaviour>& component, DisposableRoutine* handle);
    /// Nothing without a handle; the behaviour is not used.
    static void DisposeRoutine(const engine::Ref<engine::Behaviour>& component, DisposableRoutine* handle);
};
