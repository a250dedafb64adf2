/*
 * Loads the friend-store items by position and finds them by id. ReadRow maps the XML keys to
 * fields, and Allocate replaces the whole list, so pointers from the lookup must be fetched again
 * after it.
 */
#include "gamedata/tables/FriendSaleItemDataResource.h"

namespace {

bool ReadRow(const pugi::xml_node& node, FriendSaleItemDataResource::FriendSaleItemData& row)
{
    const DirectRowReader read(node);
    row.inventoryId = read.Int("inventory");
    // The key in the data is "athlete" although the field is named for a card, so a renamed field
    // must not change the string.
    row.card_dataId = read.Int("athlete");
    row.price = read.Int("price");
    row.id = read.Int("id");
    return true;
}

}  // namespace

bool FriendSaleItemDataResource::Allocate()
{
    m_friendSaleItemData.clear();
    return DataTableLoader::Load(TABLE_NAME, DataTableSourceKind::ResourceFirst, m_friendSaleItemData,
                                 [](const pugi::xml_document& document, PositionalRows<FriendSaleItemData>& rows) {
                                     // Fails on a document without nodes before any rows are
                                     // selected.
                                     if (!document.first_child())
                                         return false;
                                     return DataTableLoader::ReadPositionalRows(TABLE_NAME, DataTableLoader::SelectRows(document, PATH),
                                                                                rows, ReadRow);
                                 });
}

const FriendSaleItemDataResource::FriendSaleItemData* FriendSaleItemDataResource::GetFriendSaleItemDataById(int id) const
{
    // The scan is linear, since an id need not equal the row's position. The returned pointer
    // refers into the list itself, not to a copy.
    for (const auto& row : m_friendSaleItemData)
    {
        if (row && row->id == id)
            return &*row;
    }
    return nullptr;
}
