#pragma once

#include <string>
#include <vector>

#include "gamedata/tables/DataTableLoader.h"

/// "friend_sales_data" (built-in resource first, then the core data bundle): the friend-store
/// sales. Rows returned by the getters stay valid until the next Allocate, FreeAllocated or
/// destruction.
class FriendSaleDataResource
{
public:
    static constexpr std::string_view TABLE_NAME = "friend_sales_data";
    static constexpr std::string_view PATH = "friend_sales/friend_sale";

    struct FriendSaleData
    {
        int id = 0;
        /// Friend-sale item ids.
        std::vector<int> sale_item_ids;
    };

    /// Reloads the table. A row with a missing or malformed value is logged and leaves a gap, so
    /// later rows keep their positions. False without a document, or when a row was left out.
    bool Allocate();
    void FreeAllocated() { m_friendSaleData.clear(); }

    /// None outside the table or for a row that could not be read.
    const FriendSaleData* GetFriendSaleData(int index) const { return RowAt(m_friendSaleData, index); }
    /// The first row with that id; none when there is none.
    const FriendSaleData* GetFriendSaleDataById(int id) const;
    int GetNumFriendSales() const { return static_cast<int>(m_friendSaleData.size()); }

    std::string m_fileName = "PayloadData/friend_sales_data";

private:
    PositionalRows<FriendSaleData> m_friendSaleData;
};
