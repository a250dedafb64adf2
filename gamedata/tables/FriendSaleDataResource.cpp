/*
 * Loads the friend sales by position and finds them by id. Allocate refills the list through
 * ReadRow, and the id lookup then searches that same list, so it finds nothing until a load has
 * filled it.
 */
#include "gamedata/tables/FriendSaleDataResource.h"

namespace {

bool ReadRow(const pugi::xml_node& node, FriendSaleDataResource::FriendSaleData& row)
{
    const DirectRowReader read(node);
    row.id = read.Int("id");
    row.sale_item_ids = read.IntList("items");
    return true;
}

}  // namespace

bool FriendSaleDataResource::Allocate()
{
    m_friendSaleData.clear();
    return DataTableLoader::Load(TABLE_NAME, DataTableSourceKind::ResourceFirst, m_friendSaleData,
                                 [](const pugi::xml_document& document, PositionalRows<FriendSaleData>& rows) {
                                     // An empty document has no first child and is reported as a
                                     // failure instead of as a table with no rows.
                                     if (!document.first_child())
                                         return false;
                                     return DataTableLoader::ReadPositionalRows(TABLE_NAME, DataTableLoader::SelectRows(document, PATH),
                                                                                rows, ReadRow);
                                 });
}

const FriendSaleDataResource::FriendSaleData* FriendSaleDataResource::GetFriendSaleDataById(int id) const
{
    // Gaps are empty entries and must be tested before use: with ids 5, gap, 7, a search for 7
    // steps over the gap and returns the third row.
    for (const auto& row : m_friendSaleData)
    {
        if (row && row->id == id)
            return &*row;
    }
    return nullptr;
}
