#pragma once

#include <string>
#include <vector>

#include "gamedata/tables/DataTableLoader.h"

/// "friend_sale_items_data" (built-in resource first, then the core data bundle): the items that
/// the friend store sells. Rows returned by the getters stay valid until the next Allocate,
/// FreeAllocated or destruction.
class FriendSaleItemDataResource
{
public:
    static constexpr std::string_view TABLE_NAME = "friend_sale_items_data";
    static constexpr std::string_view PATH = "friend_sale_items/friend_sale_item";

    struct FriendSaleItemData
    {
        int inventoryId = 0;
        int card_dataId = 0;
        int price = 0;
        int id = 0;
    };

    /// Declared beside the items; this table never fills one.
    struct FriendSaleData
    {
        int id = 0;
        std::vector<int> sale_item_ids;
    };

    /// Reloads the table. A row with a missing or malformed value is logged and leaves a gap, so
    /// later rows keep their positions. False without a document, or when a row was left out.
    bool Allocate();
    void FreeAllocated() { m_friendSaleItemData.clear(); }

    /// None outside the table or for a row that could not be read.
    const FriendSaleItemData* GetFriendSaleItemData(int index) const { return RowAt(m_friendSaleItemData, index); }
    /// The first row with that id; none when there is none.
    const FriendSaleItemData* GetFriendSaleItemDataById(int id) const;

    std::string m_fileName = "PayloadData/friend_sale_items_data";

private:
    PositionalRows<FriendSaleItemData> m_friendSaleItemData;
};
