#pragma once

#include <memory>
#include <string_view>

#include "core/game/SharedVariables.h"

/// The "EvolveMenu" screen's layout: the paged card grid with its page buttons and text, the
/// no-evolution text, and the menu's and the grid card's clips.
struct EvolveMenuScene
{
    static constexpr std::string_view MENU_CLIPS = "UIAnim/EvolveMenu/Menu";
    static constexpr std::string_view CARD_CLIPS = "UIAnim/EvolveMenu/Card";
    /// The instance id of the card chosen for the evolve popup.
    static constexpr std::string_view EVO_CARD_ID = "EvoCardID";
    static constexpr std::string_view CARD_TEMPLATE = "EvolveMenuCard";

    /// The shared variable "EvoCardID", made on first use.
    static std::shared_ptr<IntVariable> EvoCardId();

    static void Register();
    /// Logs an error for each clip the menu plays that its files lack; true when none is missing.
    static bool CheckContent();
};
