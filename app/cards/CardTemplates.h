#pragma once

#include <string_view>

/// The card widget layouts, registered as templates under these names.
struct CardTemplates
{
    static constexpr std::string_view CARD_MED = "Card_Med";
    static constexpr std::string_view CARD_SML = "Card_Sml";

    /// Adds (or replaces) the card layouts; needs a running engine.
    static void Register();
};
