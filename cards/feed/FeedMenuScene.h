#pragma once

#include <string_view>

/// The "FeedMenu" screen's layout: the paged card grid, the target slot and the eight fodder
/// slots with their pulses, the two drop areas, the preview texts and bars, the feed button and
/// the card count, with their clips.
struct FeedMenuScene
{
    static constexpr std::string_view CLIPS = "UIAnim/FeedMenu/";
    static constexpr std::string_view LIST_CARD = "FeedMenuListCard";
    static constexpr std::string_view SELL_CARD = "FeedMenuSellCard";

    static void Register();
    /// Logs an error for each clip the screen plays that its files lack; true when none is missing.
    static bool CheckContent();
};
