#pragma once

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

/// The layouts of the settings popup "SettingsPopup", its popups "LanguagePopup" and
/// "PlayGamesPopup", the "Credits" screen, the rate-game, elite-rules and permission popups. Every label names a key of the built-in
/// string tables.
struct SettingsScenes
{
    static constexpr const char* PLAY_GAMES_POPUP = "PlayGamesPopup";
    static constexpr const char* PERMISSION_DENIED_POPUP = "PermissionDeniedPopup";
    /// The built-in credits XML.
    static constexpr const char* CREDITS_TEXT = "Credits/pc_english_credits_data";

    static void Register();
    /// The main menu's button that opens the settings popup.
    static void AddMainMenuSettingsButton(engine::SceneObject& menu);
    /// The problems of the built-in credits text, for the content check.
    static std::vector<std::string> CheckContent();
};
