#pragma once

#include "engine/Ref.h"
#include "engine/Routine.h"

namespace engine::ui {
class EventSystem;
}

/// Switches the UI input dispatcher on and off. The dispatcher is the current one at first use,
/// cached until it is destroyed. Main thread only.
class InputDisabler
{
public:
    static void SetInputActive(bool active);
    /// Input off for one second; a stopped or destroyed routine turns it back on all the same.
    static engine::Routine DisableInputTemp();
    /// Null while there is none.
    static engine::ui::EventSystem* CurrentEventSystem();

private:
    static engine::Ref<engine::ui::EventSystem> s_eventSystem;
};

/// Input off while any scope is open; the last one to go turns it back on. Disposing twice
/// counts once, and the destructor disposes, so a scope inside a routine is released when the
/// routine is stopped or its object destroyed.
class InputDisableScope
{
public:
    InputDisableScope();
    ~InputDisableScope() { Dispose(); }
    InputDisableScope(const InputDisableScope&) = delete;
    InputDisableScope& operator=(const InputDisableScope&) = delete;

    void Dispose();
    static int Count() { return s_count; }

private:
    bool m_disposed = false;
    static int s_count;
};
