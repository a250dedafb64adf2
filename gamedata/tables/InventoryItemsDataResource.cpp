/*
 * Loads the inventory cards by position and sorts their ids into three lists. The constructor runs
 * Allocate, which passes ReadRow to the loader and then derives the lists from the rows that came
 * through. Allocate is the only place here that fills the lists, so rows and lists must be
 * reloaded together.
 */
#include "gamedata/tables/InventoryItemsDataResource.h"

#include "gamedata/tables/RapidXmlHelpers.h"

namespace {

bool ReadRow(const pugi::xml_node& row, InventoryItemsDataResource::InventoryItem& item)
{
    using H = RapidXmlHelpers;
    // The chain stops at the first attribute that fails, so a bad row logs one attribute error. An
    // element without attributes is refused before a reader can log anything.
    return row.first_attribute() && H::GetIntValueFromAttributes("id", row, item.Id)
        && H::GetStringValueFromAttributes("name", row, item.Name) && H::GetIntValueFromAttributes("sell_value", row, item.SellValue)
        && H::GetIntValueFromAttributes("evo_cost", row, item.EvoCost) && H::GetIntValueFromAttributes("xp_value", row, item.XpValue)
        && H::GetIntValueFromAttributes("rarity", row, item.Rarity) && H::GetStringValueFromAttributes("anim_name", row, item.AnimName);
}

}  // namespace

InventoryItemsDataResource::InventoryItemsDataResource()
{
    Allocate();
}

bool InventoryItemsDataResource::Allocate()
{
    m_inventoryItems.clear();
    const bool clean = DataTableLoader::Load(TABLE_NAME, DataTableSourceKind::Bundle, m_inventoryItems,
                                             [](const pugi::xml_document& document, PositionalRows<InventoryItem>& rows) {
                                                 const auto nodes = DataTableLoader::SelectRows(document, PATH);
                                                 return !nodes.empty() && DataTableLoader::ReadPositionalRows(TABLE_NAME, nodes, rows, ReadRow);
                                             });
    // Rebuilt even after a load that returned false, because a table with gaps still has usable
    // rows.
    m_evoCardIds.clear();
    m_xpCardIds.clear();
    m_cashCardIds.clear();
    for (const auto& item : m_inventoryItems)
    {
        if (!item)
            continue;
        // The order decides: evo_cost 5 with xp_value 100 goes to the evolution list only.
        if (item->EvoCost > 0)
            m_evoCardIds.push_back(item->Id);
        else if (item->XpValue > 0)
            m_xpCardIds.push_back(item->Id);
        else
            m_cashCardIds.push_back(item->Id);
    }
    return clean;
}
