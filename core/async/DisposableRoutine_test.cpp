/*
 * Runs disposable routines on a real engine and checks when they stop stepping and when their
 * frames are destroyed. Counting supplies both signs: a step counter, and a guard object whose
 * count falls to 0 once the coroutine frame is gone. The fixture supplies the engine, a host
 * behaviour and a fixed step of a sixtieth of a second.
 */
#include "core/async/DisposableRoutine.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"

namespace {

struct Alive
{
    explicit Alive(int* count) : m_count(count) { ++*m_count; }
    ~Alive() { --*m_count; }
    int* m_count;
};

engine::Routine Counting(int* steps, int* alive)
{
    // The loop below never ends, so the guard's destructor runs when the frame itself is
    // destroyed.
    Alive guard(alive);
    for (;;) {
        ++*steps;
        co_yield engine::NextFrame;
    }
}

class Host : public engine::Behaviour
{
};

// A hand-written routine that waits for ever and records being disposed.
class DisposableWait final : public engine::IRoutine, public IDisposable
{
public:
    bool MoveNext() override { return !m_disposed; }
    engine::WaitValue Current() const override { return engine::NextFrame; }
    void Reset() override {}
    void Dispose() override { m_disposed = true; }
    bool m_disposed = false;
};

engine::Routine WaitsOn(std::shared_ptr<DisposableWait> wait) { co_yield wait; }

class DisposableRoutineTest : public ::testing::Test
{
protected:
    void Step() { m_engine.Step(1 / 60.0f); }

    int m_steps = 0;
    int m_alive = 0;
    engine::Engine m_engine;
    // Members are initialised in the order they are declared, so the engine exists by the time
    // this object is created.
    Host* m_host = engine::SceneObject::Create("Host")->AddComponent<Host>();
};

TEST_F(DisposableRoutineTest, StopAndDisposeStopsTheRoutineAndClearsTheHandle)
{
    DisposableRoutine handle = DisposableRoutineExtensions::StartDisposableRoutine(*m_host, Counting(&m_steps, &m_alive));
    // The first step runs inside the start call, before any engine step.
    EXPECT_EQ(m_steps, 1);
    EXPECT_TRUE(handle.Routine());
    Step();
    Step();
    const int steps = m_steps;
    DisposableRoutineExtensions::StopAndDisposeRoutine(m_host, &handle);
    // No engine step has run since the stop, so the frame went with its last holder rather than
    // through the wrapper's next MoveNext.
    EXPECT_EQ(m_alive, 0);
    EXPECT_FALSE(handle.Routine());
    EXPECT_EQ(handle.Enumerator(), nullptr);
    Step();
    EXPECT_EQ(m_steps, steps);
}

TEST_F(DisposableRoutineTest, DisposingWithoutStoppingEndsTheRoutineAtItsNextStep)
{
    DisposableRoutine handle = DisposableRoutineExtensions::StartDisposableRoutine(*m_host, Counting(&m_steps, &m_alive));
    // The runner is not told to stop here: it steps the wrapper once more, which sees the flag,
    // drops the frame and reports the end. The body never runs again, so the count stays at 1.
    DisposableRoutineExtensions::DisposeRoutine(nullptr, &handle);
    EXPECT_FALSE(handle.Routine());
    Step();
    Step();
    EXPECT_EQ(m_steps, 1);
    EXPECT_EQ(m_alive, 0);
}

TEST_F(DisposableRoutineTest, WhatTheRoutineWaitsOnIsDisposedToo)
{
    auto wait = std::make_shared<DisposableWait>();
    DisposableRoutine handle = DisposableRoutineExtensions::StartDisposableRoutine(*m_host, WaitsOn(wait));
    // The wait object is reached through the wrapper's Current(), which still returns what the
    // coroutine yielded in its first step.
    handle.Dispose();
    EXPECT_TRUE(wait->m_disposed);
}

TEST_F(DisposableRoutineTest, AClearedOrMissingHandleIsLeftAlone)
{
    DisposableRoutine handle = DisposableRoutineExtensions::StartDisposableRoutine(*m_host, Counting(&m_steps, &m_alive));
    handle.Dispose();
    handle.Dispose();
    DisposableRoutineExtensions::StopAndDisposeRoutine(m_host, nullptr);
    DisposableRoutineExtensions::DisposeRoutine(m_host, nullptr);
    DisposableRoutine empty;
    empty.Dispose();
    EXPECT_FALSE(empty.Routine());
}

TEST_F(DisposableRoutineTest, AGoneComponentIsNotAskedToStop)
{
    DisposableRoutine handle = DisposableRoutineExtensions::StartDisposableRoutine(*m_host, Counting(&m_steps, &m_alive));
    // Taken while the host exists; after the destruction this reference tests false, which a raw
    // pointer could not tell.
    engine::Ref<engine::Behaviour> host = m_host;
    engine::Object::DestroyImmediate(m_host->GetSceneObject());
    EXPECT_FALSE(host);
    DisposableRoutineExtensions::StopAndDisposeRoutine(host, &handle);
    EXPECT_FALSE(handle.Routine());
    EXPECT_EQ(m_alive, 0);
}

}  // namespace
