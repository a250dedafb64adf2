#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The layouts of the team hub "TeamMenu" and the line-up editor "TeamSelect": their cards,
/// slots, drop targets, badges, labels, page and entry buttons, and the clip files they play.
struct TeamScenes
{
    static constexpr std::string_view MENU_CLIPS = "UIAnim/TeamMenu/Menu";
    static constexpr std::string_view SHARE_CLIPS = "UIAnim/TeamMenu/Share";
    static constexpr std::string_view CARD_LIMIT_CLIPS = "UIAnim/TeamMenu/CardLimit";
    static constexpr std::string_view SELECT_CARD_CLIPS = "UIAnim/TeamSelect/Card";
    static constexpr std::string_view SELECT_PULSE_CLIPS = "UIAnim/TeamSelect/Pulse";
    static constexpr std::string_view SELECT_CARD_LIMIT_CLIPS = "UIAnim/TeamSelect/CardLimit";
    /// The medium card both screens show, with the editor's remove clip.
    static constexpr std::string_view CARD_TEMPLATE = "TeamCardMed";
    static constexpr const char* CUSTOMISE_KEY = "TEAM_CUSTOMISE";

    static void Register();
    /// Logs an error per clip file or clip the two screens play that is missing; true when none is.
    static bool CheckContent();
};
