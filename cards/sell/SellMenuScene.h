#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The "SellMenu" screen's layout: the twelve sell slots, the total and the instruction, the two
/// drop targets, the paged grid with its inventory card holder and page buttons, the card limit
/// and the sell button with its clips.
struct SellMenuScene
{
    static constexpr std::string_view MENU_CLIPS = "UIAnim/SellMenu/Menu";
    static constexpr std::string_view CONFIRM_CLIPS = "UIAnim/SellMenu/Confirm";
    static constexpr std::string_view CARD_LIMIT_CLIPS = "UIAnim/SellMenu/CardLimit";
    static constexpr std::string_view CARD_TEMPLATE = "SellMenuCard";
    static constexpr std::string_view INSTRUCTION_KEY = "SELL_MENU_INSTRUCTION";

    static void Register();
    /// The screen's clips, each missing one as a content-check line.
    static std::vector<std::string> CheckContent();
    /// The text keys the screen sets.
    static std::vector<std::string> Keys();
};
