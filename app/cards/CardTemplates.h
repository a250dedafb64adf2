#pragma once

#include <string>
#include <string_view>
#include <vector>

class CardUITools;

/// The card widget layouts, registered as templates under these names.
struct CardTemplates
{
    static constexpr std::string_view CARD_MED = "Card_Med";
    static constexpr std::string_view CARD_SML = "Card_Sml";
    static constexpr std::string_view CARD_LRG = "Card_Lrg";
    /// The shared id and level of the card large cards show without an instance.
    static constexpr std::string_view LARGE_CARD_ID = "LargeCardId";
    static constexpr std::string_view LARGE_CARD_LEVEL = "LargeCardLevel";

    /// The large inventory card's clips, one per item look with "%s" read as "lrg" ("xpcard_lrg_gold").
    static constexpr std::string_view LARGE_INVENTORY_CLIPS = "UIAnim/InventoryCard/Large";

    /// The inventory card layouts: "<kind>_card_<size>" for kind cash, evo, xp and size sml, med, lrg.
    static std::string InventoryName(std::string_view kind, std::string_view size);

    /// Adds (or replaces) the card layouts; needs a running engine.
    static void Register();
    /// One line per item look (an item's animation name with "%s" for the size) that a card of its
    /// kind cannot show: the large card has no clip for it, or the small and medium cards' look
    /// table no row; registers the layouts when they are not yet.
    static std::vector<std::string> CheckInventoryLooks(const std::vector<std::string>& animNames);
    /// Gives the factory the nine inventory layouts (registered first).
    static void AssignInventoryTemplates(CardUITools& tools);
};
