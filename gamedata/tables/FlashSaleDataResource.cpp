/*
 * Loads the flash-sale table into a positional list. Allocate empties the list and gives the
 * loader a callback that selects the row nodes by PATH and has ReadRow fill one entry for each.
 */
#include "gamedata/tables/FlashSaleDataResource.h"

namespace {

// It has no rejecting path of its own, so a bad value has to be signalled by the reader calls. The
// "athlete" key fills card_data_ids.
bool ReadRow(const pugi::xml_node& node, FlashSaleDataResource::FlashSaleData& row)
{
    const DirectRowReader read(node);
    row.inventory_ids = read.IntList("inventory");
    row.card_data_ids = read.IntList("athlete");
    row.draft_tokens = read.IntList("draft_tokens");
    row.deck_limit = read.Int("deck_limit");
    row.gold = read.Int("gold");
    row.silver = read.Int("silver");
    row.friend_points = read.Int("friend_points");
    row.energy = read.Int("energy");
    return true;
}

}  // namespace

bool FlashSaleDataResource::Allocate()
{
    // Clearing first ends the life of every row pointer handed out earlier, even if the load then
    // fails.
    m_flashSaleData.clear();
    return DataTableLoader::Load(TABLE_NAME, DataTableSourceKind::FileFirst, m_flashSaleData,
                                 [](const pugi::xml_document& document, PositionalRows<FlashSaleData>& rows) {
                                     return DataTableLoader::ReadPositionalRows(TABLE_NAME, DataTableLoader::SelectRows(document, PATH),
                                                                                rows, ReadRow);
                                 });
}
