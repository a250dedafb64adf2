#pragma once

/// The layouts of the settings popup "SettingsPopup", its popups "LanguagePopup" and
/// "PlayGamesPopup", the rate-game, elite-rules and permission popups. Every label names a key of the built-in
/// string tables.
struct SettingsScenes
{
    static constexpr const char* PLAY_GAMES_POPUP = "PlayGamesPopup";
    static constexpr const char* PERMISSION_DENIED_POPUP = "PermissionDeniedPopup";

    static void Register();
};
