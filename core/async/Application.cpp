/*
 * Hands out the events held by the single component and raises them from the engine's lifecycle
 * callbacks, so subscribers and the engine meet on the same objects.
 */
#include "core/async/Application.h"

#include <stdexcept>

namespace Tarnby::Core {

Application& Application::Require()
{
    // Null here means no engine is running, and there would be no component whose event could be
    // returned.
    Application* instance = Instance();
    if (!instance)
        throw std::logic_error("Application events need a running engine");
    return *instance;
}

engine::Event<bool>& Application::ApplicationPaused() { return Require().m_applicationPaused; }
engine::Event<bool>& Application::ApplicationFocused() { return Require().m_applicationFocused; }
engine::Event<>& Application::ApplicationQuit() { return Require().m_applicationQuit; }

void Application::OnApplicationPause(bool paused) { m_applicationPaused.Raise(paused); }
void Application::OnApplicationFocus(bool hasFocus) { m_applicationFocused.Raise(hasFocus); }
void Application::OnApplicationQuit() { m_applicationQuit.Raise(); }

}  // namespace Tarnby::Core
