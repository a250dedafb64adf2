#pragma once

#include <string>
#include <vector>

#include "gamedata/tables/DataTableLoader.h"

/// "inventory_items_data" of the core data bundle: the XP, evolution and cash cards that a
/// player holds in counts. An item's id is its position in the table. Rows returned by the
/// getter stay valid until the next Allocate or destruction.
class InventoryItemsDataResource
{
public:
    static constexpr std::string_view TABLE_NAME = "inventory_items_data";
    static constexpr std::string_view PATH = "inventory_items/inventory_item";

    struct InventoryItem
    {
        int Id = 0;
        std::string Name;
        int SellValue = 0;
        int EvoCost = 0;
        int XpValue = 0;
        int Rarity = 0;
        std::string AnimName;
    };

    /// Loads the table.
    InventoryItemsDataResource();

    /// Reloads the table. A row with a missing or unreadable value is logged and leaves a gap,
    /// so later items keep their ids. False when the table is missing, empty or a row was left out.
    bool Allocate();

    /// None for an id outside the table or an item whose row could not be read.
    const InventoryItem* GetInventoryItemData(int itemId) const { return RowAt(m_inventoryItems, itemId); }
    int GetNumInventoryItems() const { return static_cast<int>(m_inventoryItems.size()); }

    /// The ids of the evolution cards (an evolution cost above 0), the XP cards (no evolution
    /// cost, an XP value above 0) and the cash cards (neither), in table order. The lists
    /// themselves, valid until the next Allocate.
    const std::vector<int>& GetEvoCardIDs() const { return m_evoCardIds; }
    const std::vector<int>& GetCashCardIDs() const { return m_cashCardIds; }
    const std::vector<int>& GetXPCardIDs() const { return m_xpCardIds; }
    const std::vector<int>& EvoCardIDs() const { return m_evoCardIds; }
    const std::vector<int>& CashCardIDs() const { return m_cashCardIds; }
    const std::vector<int>& XPCardIDs() const { return m_xpCardIds; }

    std::string m_filePath = "PayloadData/inventory_items_data";

private:
    PositionalRows<InventoryItem> m_inventoryItems;
    std::vector<int> m_evoCardIds;
    std::vector<int> m_xpCardIds;
    std::vector<int> m_cashCardIds;
};
