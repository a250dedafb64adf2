#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The draft screens: the draft menu "DraftMenu" (the HUD's Draft tab), the friend store popup
/// "FriendStorePopup", the odds popups "AthletesOddsPopup" and "FriendOddsPopup" and the simple
/// reveal popup "DraftTemporary": every widget their components fill, by name, with the clips of
/// the built-in clip files below "UIAnim/<scene>/".
struct DraftScenes
{
    static constexpr std::string_view MENU_CLIPS = "UIAnim/DraftMenu/Menu";
    static constexpr std::string_view FRIEND_STORE_CLIPS = "UIAnim/FriendStorePopup/Window";
    static constexpr std::string_view FRIEND_STORE_SLOT_CLIPS = "UIAnim/FriendStorePopup/Slot";
    static constexpr int PREMIUM_LOOKS = 3;
    static constexpr int SUPER_LOOKS = 4;
    static constexpr int SKILL_SLOTS = 3;
    /// The simple reveal shows at most five cards.
    static constexpr int REVEAL_SLOTS = 5;
    /// The popups draw above the menu and the HUD.
    static constexpr int POPUP_SORTING_ORDER = 5;

    static void Register();

    /// The text keys the screens show by name.
    static std::vector<std::string> Keys();
    /// One line per clip the screens play that their clip files lack, or per clip file missing.
    static std::vector<std::string> CheckContent();
};
