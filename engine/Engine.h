#pragma once

#include <memory>

#include "engine/Event.h"

namespace engine {

class Behaviour;
class SceneObject;

namespace detail {
class World;
}

/// The running engine: owns the scenes, their objects and the named assets, and steps frames.
/// One engine runs at a time (a second one throws std::logic_error); tests make one per test.
/// Its shut-down runs hooks and listeners, so it must go before whatever they use (in a test
/// fixture, declare the engine after the members its components and listeners touch).
///
/// One frame, Step(delta):
///   1. input for the frame is sampled (Input::BeginFrame); the shared HTTP client is polled
///   2. scene loads and unloads requested before this frame are carried out
///   3. Start for every running component that has not started
///   4. fixed steps (0..n of FixedDeltaTime, from scaled time) with FixedUpdate, then the
///      contact pass of the 3D colliders (Physics::RunContactPass)
///   5. Update, by execution order
///   6. routines waiting on a frame, a time (scaled, or real time since start-up) or a condition
///      resume; then animators advance by the scaled delta time (Animator::StepAll)
///   7. LateUpdate, then the render step (Rendering::RenderFrame)
///   8. end-of-frame routines, then the screen read-backs asked for (Screen::EndOfFrame)
///   9. deferred destroys that are due
/// Objects and components made during a frame join the frame loop in the next frame's Start phase.
///
/// Preferences: a new engine switches Preferences to the file "preferences" in
/// App::PersistentDataPath() (set that folder before making the engine). Unsaved changes are
/// saved when the app is paused (after the pause hooks) and at shut-down (after the quit and
/// destroy hooks).
class Engine
{
public:
    Engine();
    /// Shuts down if that has not happened yet.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// One frame of `deltaSeconds` unscaled time; a negative or not-a-number delta counts as 0.
    /// Calling Step from inside a frame is refused with an error.
    void Step(float deltaSeconds);
    /// Raises App::OnQuit, delivers OnApplicationQuit, destroys every object with its
    /// OnDisable/OnDestroy, stops what routines are left and saves unsaved preferences. Later
    /// calls do nothing.
    void Shutdown();

    /// The running engine, or none.
    static Engine* Current();
    /// Whether the running engine is inside Step.
    static bool InFrame();

    /// Raised for each object that stops being active in the hierarchy, by deactivation or
    /// destruction, after its OnDisable calls. The object is valid during the call.
    Event<const SceneObject&>& ObjectDeactivated();
    /// Raised for each behaviour being destroyed, after its OnDestroy. Valid during the call.
    Event<const Behaviour&>& BehaviourDestroyed();

private:
    friend class App;

    /// Called by App::SetPaused after the pause event and hooks.
    void ApplicationPaused(bool paused);
    void RunStarts();
    void RunFixedSteps();
    void RunUpdates();
    void RunLateUpdates();

    std::unique_ptr<detail::World> m_world;
    double m_fixedTimeBehind = 0.0;
    bool m_stepping = false;
    bool m_shutDown = false;
};

}  // namespace engine
