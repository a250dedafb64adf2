#pragma once

#include <memory>
#include <string_view>

#include "app/startup/StartScreen.h"

namespace Tarnby::Orvane {
class ConnectionConfig;
}

/// What the start-up scene is built with.
struct AppStartSettings
{
    /// The backend's connection settings; without them there is no backend client and the game
    /// starts offline.
    std::shared_ptr<Tarnby::Orvane::ConnectionConfig> m_connection;
    /// The app manager keeps only errors in the log as it wakes; the developer's runs (walks,
    /// screenshots, tests) keep warnings too, since their checks fail on them.
    bool m_keepWarnings = false;
};

/// The app shell's scenes: the start screen, "AppStart" with the managers kept for the whole run,
/// the loading screen, "ErrorPopup" and the placeholder "MainMenu".
class AppScenes
{
public:
    static constexpr std::string_view START_SCENE = "StartScreen";
    static constexpr std::string_view APP_START = StartScreen::NEXT_SCENE;
    static constexpr std::string_view LOADING_SCENE = "LoadingScreen";
    static constexpr std::string_view ERROR_POPUP = "ErrorPopup";
    static constexpr std::string_view MAIN_MENU = "MainMenu";
    /// The object of "AppStart" that holds every persistent manager; it survives scene loads.
    static constexpr std::string_view MANAGERS_OBJECT = "AppStart Managers";

    /// Registers every scene with the engine, and the connection settings with the config manager;
    /// a later call replaces the settings.
    static void Register(AppStartSettings settings);
};
