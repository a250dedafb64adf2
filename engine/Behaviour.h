#pragma once

#include <memory>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/RoutineRunner.h"
#include "engine/Transform.h"

namespace engine {

namespace detail {
class World;
}

/// A component with an enabled flag and the lifecycle hooks the engine calls.
///
/// Awake runs once, when the component first exists on an object that is active in the
/// hierarchy (at creation, or at the first activation), even when the component is disabled.
/// OnEnable/OnDisable follow "enabled and active in the hierarchy". Start runs once, in the
/// Start phase of the frame after the component was made (or of the first frame it is enabled
/// in), before its first FixedUpdate/Update. A component made during frame N therefore gets no
/// per-frame hook in frame N. Per-frame hooks run for enabled components on active objects, by
/// the class's execution order (declare `static constexpr int EXECUTION_ORDER`; lower first,
/// default 0), then creation order. An exception thrown out of a hook is logged as an error and
/// the engine goes on with the next component.
///
/// Routines started on a behaviour run with the engine's frame loop (see Engine). They stop, and
/// their coroutine frames are destroyed, when the object stops being active in the hierarchy or
/// the behaviour is destroyed; disabling the behaviour leaves them running.
class Behaviour : public Component
{
public:
    ~Behaviour() override;

    bool Enabled() const { return m_enabled; }
    /// Runs OnEnable/OnDisable at once when that changes whether the component is running.
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    /// Runs the routine's first step inside the call. A routine started or yielding during frame
    /// N (or between frames N-1 and N) resumes in frame N+1 at the earliest; end-of-frame waits
    /// resume at the end of the current frame. On an object that is not active in the hierarchy,
    /// or a behaviour being destroyed, this logs an error, drops the routine unrun and returns an
    /// empty handle.
    RoutineHandle StartCoroutine(Routine routine);
    /// For a routine implemented by hand; it is held until it ends or is stopped.
    RoutineHandle StartCoroutine(std::shared_ptr<IRoutine> routine);
    /// Stops the routine and the nested routines it waits on, destroying their frames. An empty,
    /// ended or unknown handle does nothing.
    void StopCoroutine(RoutineHandle handle);
    /// Stops every routine started on this behaviour.
    void StopAllCoroutines();

    /// Whether the engine's Update pass calls this behaviour while it runs (yes unless told
    /// otherwise). A behaviour whose Update has nothing to do until something happens takes
    /// itself off the pass, and whatever gives it work again puts it back: back on during a pass,
    /// it is called in that pass if it comes later in the frame order, as one enabled then is.
    void SetNeedsUpdate(bool needed) { SetNeedsFrameHook(UPDATE_HOOK, needed); }
    bool NeedsUpdate() const { return !(m_idleFrameHooks & UPDATE_HOOK); }
    /// The same for the LateUpdate pass.
    void SetNeedsLateUpdate(bool needed) { SetNeedsFrameHook(LATE_UPDATE_HOOK, needed); }
    bool NeedsLateUpdate() const { return !(m_idleFrameHooks & LATE_UPDATE_HOOK); }

protected:
    Behaviour() { m_isBehaviour = true; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // A class that does not override a frame hook lands here once, and the frame loop then
    // skips it: most behaviours have no per-frame work.
    virtual void FixedUpdate() { m_unusedFrameHooks |= FIXED_UPDATE_HOOK; }
    virtual void Update() { m_unusedFrameHooks |= UPDATE_HOOK; }
    virtual void LateUpdate() { m_unusedFrameHooks |= LATE_UPDATE_HOOK; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}

private:
    friend class detail::Lifecycle;
    friend class detail::World;

    static constexpr unsigned char FIXED_UPDATE_HOOK = 1;
    static constexpr unsigned char UPDATE_HOOK = 2;
    static constexpr unsigned char LATE_UPDATE_HOOK = 4;
    unsigned char m_unusedFrameHooks = 0;
    // Hooks this behaviour took itself off for a while (bit per hook, as the unused bits).
    unsigned char m_idleFrameHooks = 0;
    void SetNeedsFrameHook(unsigned char hook, bool needed);

    bool m_enabled = true;
    // OnEnable has run and OnDisable not since: the component is running.
    bool m_running = false;
    bool m_started = false;
    // Each teardown step is delivered once, whichever destroy call gets there first.
    bool m_onDestroyClaimed = false;
    bool m_destroyedRaised = false;
    RoutineList m_routines;
    // In the engine's lists of behaviours; the new one holds those made since the last merge.
    bool m_listed = false;
    bool m_slotInNewList = false;
    // Which frame hooks' running lists hold it (bit per hook, as the unused bits).
    unsigned char m_inHookLists = 0;
    // Waits in the engine's list of behaviours due for Start.
    bool m_startQueued = false;
};

}  // namespace engine
