/*
 * Keeps the application's facts and lifecycle flags in one process-wide state that the App
 * functions read and write, with or without an engine. Pause, focus and quit go out in a fixed
 * order: the App event first, then the behaviours of the current world, if there is one. The state
 * is not tied to an engine, so values set under one are still there for the next. Paths get their
 * defaults when first asked for.
 */
#include "engine/App.h"

#include <cstdlib>
#include <system_error>

#include "engine/Engine.h"
#include "engine/detail/Lifecycle.h"
#include "engine/detail/World.h"

namespace engine {
namespace {

struct AppState
{
    Event<bool> m_onPause;
    Event<bool> m_onFocus;
    Event<> m_onQuit;
    bool m_paused = false;
    bool m_focused = true;
    std::filesystem::path m_persistentDataPath;
    std::filesystem::path m_contentPath;
    RuntimePlatform m_platform = RuntimePlatform::LinuxPlayer;
    std::string m_version = "1.0";
    std::string m_identifier;
    SystemLanguage m_systemLanguage = SystemLanguage::English;
    std::string m_lastOpenedUrl;
    bool m_quitRequested = false;
    int m_targetFrameRate = -1;
    NetworkReachability m_reachability = NetworkReachability::ReachableViaLocalAreaNetwork;
};

// Built on the first call, so code that runs during static initialisation can already use App.
AppState& State()
{
    static AppState state;
    return state;
}

// The first variable that is set and not empty wins. With only HOME=/home/user the result is
// /home/user/.local/share/dwk. DWK_PERSISTENT_DATA is used as it stands, with no "dwk" added.
std::filesystem::path DefaultPersistentDataPath()
{
    if (const char* overridden = std::getenv("DWK_PERSISTENT_DATA"); overridden && *overridden)
        return overridden;
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome && *dataHome)
        return std::filesystem::path(dataHome) / "dwk";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "dwk";
    std::error_code error;
    return std::filesystem::temp_directory_path(error) / "dwk";
}

}  // namespace

Event<bool>& App::OnPause() { return State().m_onPause; }
Event<bool>& App::OnFocus() { return State().m_onFocus; }
Event<>& App::OnQuit() { return State().m_onQuit; }

void App::SetPaused(bool paused)
{
    // Stored before anything is raised, so a handler that asks IsPaused gets the new value. There
    // is no test for a change: setting the same value again raises everything again.
    State().m_paused = paused;
    detail::RaiseGuarded<bool>(State().m_onPause, "App::OnPause", paused);
    // Looked up after the event handlers have run, so it reflects what they did to the world.
    if (detail::World* world = detail::World::Current())
        detail::Lifecycle::DeliverPause(*world, paused);
    if (Engine* engine = Engine::Current())
        engine->ApplicationPaused(paused);
}

bool App::IsPaused() { return State().m_paused; }

void App::SetFocused(bool focused)
{
    State().m_focused = focused;
    detail::RaiseGuarded<bool>(State().m_onFocus, "App::OnFocus", focused);
    if (detail::World* world = detail::World::Current())
        detail::Lifecycle::DeliverFocus(*world, focused);
}

bool App::IsFocused() { return State().m_focused; }

std::filesystem::path App::PersistentDataPath()
{
    AppState& state = State();
    // The default is kept once worked out, so later changes to the environment have no effect.
    if (state.m_persistentDataPath.empty())
        state.m_persistentDataPath = DefaultPersistentDataPath();
    // Creation is tried at each call, which brings back a folder deleted in the meantime. A
    // failure does not throw; the path is returned regardless.
    std::error_code error;
    std::filesystem::create_directories(state.m_persistentDataPath, error);
    return state.m_persistentDataPath;
}

void App::SetPersistentDataPath(std::filesystem::path path) { State().m_persistentDataPath = std::move(path); }

std::filesystem::path App::ContentPath()
{
    AppState& state = State();
    if (state.m_contentPath.empty()) {
        std::error_code error;
        // Fixed at the first call: changing the working folder afterwards does not move it.
        state.m_contentPath = std::filesystem::current_path(error) / "content";
    }
    return state.m_contentPath;
}

void App::SetContentPath(std::filesystem::path path) { State().m_contentPath = std::move(path); }

RuntimePlatform App::Platform() { return State().m_platform; }
void App::SetPlatform(RuntimePlatform platform) { State().m_platform = platform; }
// Refers to the stored string, so a caller that holds on to it sees a later SetVersion.
const std::string& App::Version() { return State().m_version; }
void App::SetVersion(std::string version) { State().m_version = std::move(version); }
const std::string& App::Identifier() { return State().m_identifier; }
void App::SetIdentifier(std::string identifier) { State().m_identifier = std::move(identifier); }
SystemLanguage App::GetSystemLanguage() { return State().m_systemLanguage; }
void App::SetSystemLanguage(SystemLanguage language) { State().m_systemLanguage = language; }
bool App::IsPlaying() { return detail::World::Current() != nullptr; }

void App::OpenURL(std::string url) { State().m_lastOpenedUrl = std::move(url); }
const std::string& App::LastOpenedURL() { return State().m_lastOpenedUrl; }

// Only raises a flag, which stays up until ResetQuitRequest; the caller carries on.
void App::Quit() { State().m_quitRequested = true; }
bool App::IsQuitRequested() { return State().m_quitRequested; }

int App::TargetFrameRate() { return State().m_targetFrameRate; }
void App::SetTargetFrameRate(int framesPerSecond) { State().m_targetFrameRate = framesPerSecond; }

NetworkReachability App::InternetReachability() { return State().m_reachability; }
void App::SetInternetReachability(NetworkReachability reachability) { State().m_reachability = reachability; }

void App::NotifyQuit()
{
    detail::RaiseGuarded<>(State().m_onQuit, "App::OnQuit");
    if (detail::World* world = detail::World::Current())
        detail::Lifecycle::DeliverQuit(*world);
}

void App::ResetQuitRequest() { State().m_quitRequested = false; }

}  // namespace engine
