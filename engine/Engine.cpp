#include "engine/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Animator.h"
#include "engine/App.h"
#include "engine/Console.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Preferences.h"
#include "engine/Rendering.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/detail/Lifecycle.h"
#include "engine/detail/World.h"

namespace engine {
namespace {

Engine* s_current = nullptr;

// After a long stall, fixed steps catch up at most this much scaled time in one frame.
constexpr double MAXIMUM_FIXED_CATCH_UP = 1.0 / 3.0;
// Float deltas summed in double: a step that lands a hair short of a fixed step still counts.
constexpr double FIXED_STEP_TOLERANCE = 1e-7;

constexpr const char* PREFERENCES_FILE_NAME = "preferences";

// Saving an unchanged store would only rewrite the file, and would replace a damaged file that
// is kept for inspection until something new is stored.
void SavePreferencesIfChanged()
{
    if (Preferences::HasUnsavedChanges())
        Preferences::Save();
}

struct SteppingGuard
{
    explicit SteppingGuard(bool& flag) : m_flag(flag) { m_flag = true; }
    ~SteppingGuard() { m_flag = false; }
    bool& m_flag;
};

}  // namespace

Engine::Engine()
{
    if (s_current)
        throw std::logic_error("Only one engine::Engine may run at a time");
    Time::Reset();
    App::ResetQuitRequest();
    m_world = std::make_unique<detail::World>();
    s_current = this;
    Preferences::SetFilePath(App::PersistentDataPath() / PREFERENCES_FILE_NAME);
}

Engine::~Engine()
{
    Shutdown();
    m_world.reset();
    s_current = nullptr;
}

Engine* Engine::Current() { return s_current; }

bool Engine::InFrame() { return s_current && s_current->m_stepping; }

Event<const SceneObject&>& Engine::ObjectDeactivated() { return m_world->m_objectDeactivated; }
Event<const Behaviour&>& Engine::BehaviourDestroyed() { return m_world->m_behaviourDestroyed; }

void Engine::Step(float deltaSeconds)
{
    if (m_stepping) {
        Console::Error("Engine::Step was called from inside a frame; ignored");
        return;
    }
    SteppingGuard stepping(m_stepping);
    detail::World& world = *m_world;

    Input::BeginFrame();
    Time::BeginFrame(deltaSeconds);
    net::HttpClient::Shared().Poll();
    world.RunSceneRequests();
    RunStarts();
    RunFixedSteps();
    Physics::RunContactPass();
    RunUpdates();
    world.m_routines.ResumeAfterUpdate(Time::ScaledTime(), Time::RealtimeSinceStartup());
    Animator::StepAll(Time::DeltaTime());
    RunLateUpdates();
    Rendering::RenderFrame();
    world.m_routines.ResumeEndOfFrame();
    // After the end-of-frame routines, so one that waited for the frame's end can still ask for
    // this frame's image; before the destroys, so what it shows is still there.
    Screen::EndOfFrame();
    world.RunDeferredDestroys(Time::ScaledTime());
    if (world.m_holeCount > 0)
        world.Compact();
}

void Engine::Shutdown()
{
    if (m_shutDown)
        return;
    m_shutDown = true;
    App::NotifyQuit();
    m_world->DestroyAll();
    m_world->m_routines.StopAll();
    // Last, so what the quit and destroy hooks stored is kept.
    SavePreferencesIfChanged();
}

void Engine::ApplicationPaused(bool paused)
{
    if (paused)
        SavePreferencesIfChanged();
}

void Engine::RunStarts() { detail::Lifecycle::RunStarts(*m_world); }

void Engine::RunFixedSteps()
{
    const double fixedStep = Time::FixedDeltaTime();
    m_fixedTimeBehind = std::min(m_fixedTimeBehind + Time::DeltaTime(), MAXIMUM_FIXED_CATCH_UP + fixedStep);
    Time::SetInFixedStep(true);
    // Nothing can join the fixed list while no FixedUpdate runs: then a step only takes its time.
    if (m_world->m_hooks[0].m_entries.empty()) {
        // The same subtractions as the steps below, kept in a register.
        double behind = m_fixedTimeBehind;
        while (behind + FIXED_STEP_TOLERANCE >= fixedStep)
            behind -= fixedStep;
        m_fixedTimeBehind = behind;
    }
    while (m_fixedTimeBehind + FIXED_STEP_TOLERANCE >= fixedStep) {
        m_fixedTimeBehind -= fixedStep;
        detail::Lifecycle::RunFixedUpdates(*m_world);
    }
    Time::SetInFixedStep(false);
    m_fixedTimeBehind = std::max(m_fixedTimeBehind, 0.0);
}

void Engine::RunUpdates() { detail::Lifecycle::RunUpdates(*m_world); }

void Engine::RunLateUpdates() { detail::Lifecycle::RunLateUpdates(*m_world); }

}  // namespace engine
