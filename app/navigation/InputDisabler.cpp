/*
 * Counts open scopes in one static counter, switching the UI event system off as each scope opens
 * and on again when the count returns to zero.
 */
#include "app/navigation/InputDisabler.h"

#include "engine/ui/EventSystem.h"

engine::Ref<engine::ui::EventSystem> InputDisabler::s_eventSystem;
int InputDisableScope::s_count = 0;

engine::ui::EventSystem* InputDisabler::CurrentEventSystem()
{
    if (!s_eventSystem)
        s_eventSystem = engine::Ref<engine::ui::EventSystem>(engine::ui::EventSystem::Current());
    return s_eventSystem.Get();
}

void InputDisabler::SetInputActive(bool active)
{
    if (engine::ui::EventSystem* events = CurrentEventSystem())
        events->SetEnabled(active);
}

engine::Routine InputDisabler::DisableInputTemp()
{
    InputDisableScope scope;
    co_yield engine::WaitForSeconds{1.0f};
}

InputDisableScope::InputDisableScope()
{
    ++s_count;
    InputDisabler::SetInputActive(false);
}

void InputDisableScope::Dispose()
{
    if (m_disposed)
        return;
    // The flag belongs to one scope and the count to all: with two scopes open, disposing one of
    // them twice leaves 1, not 0.
    m_disposed = true;
    if (--s_count <= 0) {
        s_count = 0;
        InputDisabler::SetInputActive(true);
    }
}
