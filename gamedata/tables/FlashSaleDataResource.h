#pragma once

#include <string>
#include <vector>

#include "gamedata/tables/DataTableLoader.h"

/// "flash_sale_items_data" (the downloaded file first, then the core data bundle): the contents
/// of the flash-sale bundles, by position. Rows returned by the getter stay valid until the next
/// Allocate or destruction.
class FlashSaleDataResource
{
public:
    static constexpr std::string_view TABLE_NAME = "flash_sale_items_data";
    static constexpr std::string_view PATH = "flash_sale_items/flash_sale_item";

    struct FlashSaleData
    {
        /// An id listed n times grants n of that item.
        std::vector<int> inventory_ids;
        /// Card ids; negative entries grant nothing.
        std::vector<int> card_data_ids;
        std::vector<int> draft_tokens;
        /// Increase of the player's maximum deck size.
        int deck_limit = 0;
        /// Premium currency.
        int gold = 0;
        /// Cash.
        int silver = 0;
        int friend_points = 0;
        int energy = 0;
    };

    /// Reloads the table. A row with a missing or malformed value is logged and leaves a gap, so
    /// later rows keep their positions. False when the table is missing or a row was left out.
    bool Allocate();

    /// None for an index outside the table or a row that could not be read.
    const FlashSaleData* GetFlashSaleData(int index) const { return RowAt(m_flashSaleData, index); }
    int GetNumFlashSales() const { return static_cast<int>(m_flashSaleData.size()); }
    /// Where a downloaded copy of the table is read from.
    std::string GetPath() const { return DataTableSource::GetPath(TABLE_NAME); }

    std::string fileName = "PayloadData/flash_sale_items_data";

private:
    PositionalRows<FlashSaleData> m_flashSaleData;
};
