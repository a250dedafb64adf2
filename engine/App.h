#pragma once

#include <filesystem>
#include <string>

#include "engine/Event.h"
#include "engine/SystemLanguage.h"

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer, WindowsPlayer, OSXPlayer };

/// The application as the device sees it: lifecycle events, paths, platform facts, quit.
/// Usable without an engine; hooks reach behaviours only while one is running.
class App
{
public:
    /// Raised by SetPaused with the new state, then OnApplicationPause goes to every behaviour
    /// that has woken on an object active in the hierarchy (enabled or not), in execution order.
    static Event<bool>& OnPause();
    static Event<bool>& OnFocus();
    /// Raised once when the running engine shuts down, before OnApplicationQuit.
    static Event<>& OnQuit();

    /// Called by the platform layer (and tests) when the device pauses or resumes the app.
    static void SetPaused(bool paused);
    static bool IsPaused();
    static void SetFocused(bool focused);
    static bool IsFocused();

    /// A per-user folder ($XDG_DATA_HOME/dwk or ~/.local/share/dwk) unless DWK_PERSISTENT_DATA or
    /// SetPersistentDataPath says otherwise. The folder is created when it is asked for.
    static std::filesystem::path PersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);
    /// The built-in content folder; "content" under the working folder unless set.
    static std::filesystem::path ContentPath();
    static void SetContentPath(std::filesystem::path path);

    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);
    static const std::string& Version();
    static void SetVersion(std::string version);
    /// The app's package identifier ("com.example.game"); empty until set.
    static const std::string& Identifier();
    static void SetIdentifier(std::string identifier);
    /// The device's language; English unless set.
    static engine::SystemLanguage GetSystemLanguage();
    static void SetSystemLanguage(engine::SystemLanguage language);
    /// True while an engine is running.
    static bool IsPlaying();

    /// Headless, a URL is only recorded.
    static void OpenURL(std::string url);
    static const std::string& LastOpenedURL();

    /// Asks the main loop to stop after the current frame.
    static void Quit();
    static bool IsQuitRequested();

    /// Frames per second the main loop aims for; -1 (the default) lets it choose.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    static NetworkReachability InternetReachability();
    static void SetInternetReachability(NetworkReachability reachability);

private:
    friend class Engine;

    /// Raises OnQuit and delivers OnApplicationQuit; the engine calls it once at shut-down.
    static void NotifyQuit();
    static void ResetQuitRequest();
};

}  // namespace engine
