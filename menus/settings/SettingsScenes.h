#pragma once

/// The layouts of the settings popup "SettingsPopup", its popups "LanguagePopup" and
/// "PlayGamesPopup", and the small popups beside them. Every label names a key of the built-in
/// string tables.
struct SettingsScenes
{
    static constexpr const char* PLAY_GAMES_POPUP = "PlayGamesPopup";

    static void Register();
};
