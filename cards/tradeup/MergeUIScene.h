#pragma once

#include <string>
#include <string_view>
#include <vector>

/// The "FuseMenu" screen's layout: the eight merge slots, the preview per rarity, the two drop
/// targets, the paged grid with its page buttons, the cost and card-limit labels and the confirm
/// button with its clips.
struct MergeUIScene
{
    static constexpr std::string_view MENU_CLIPS = "UIAnim/FuseMenu/Menu";
    static constexpr std::string_view CONFIRM_CLIPS = "UIAnim/FuseMenu/Confirm";
    static constexpr std::string_view SLOT_CLIPS = "UIAnim/FuseMenu/Slot";
    static constexpr std::string_view CARD_TEMPLATE = "FuseMenuCard";

    static void Register();
    /// The screen's clips and the text keys it sets, each missing one as a content-check line.
    static std::vector<std::string> CheckContent();
    static std::vector<std::string> Keys();
};
