#pragma once

#include <string>
#include <vector>

#include "gamedata/CardRarities.h"
#include "gamedata/tables/DataTableLoader.h"

/// "merge_items_data" (built-in resource first, then the core data bundle): the trade-up cost of
/// each card rarity. Rows returned by the getter stay valid until the next Allocate, FreeAllocated
/// or destruction.
class MergeDataResource
{
public:
    static constexpr std::string_view TABLE_NAME = "merge_items_data";
    static constexpr std::string_view PATH = "merge_items/merge_item";

    struct MergeData
    {
        CardRarities SourceRarity = CardRarities::NumCardRarities;
        /// The cash that the trade-up costs.
        int SilverCost = 0;
    };

    /// Reloads the table; a row with a malformed cost is logged and left out. False without a
    /// document, or when a row was left out.
    bool Allocate();
    void FreeAllocated() { m_mergeData.clear(); }

    /// The first row of that rarity; none when there is none.
    const MergeData* GetMergeDataByRarity(CardRarities rarity) const;
    /// "bronze" to "legend" in lower case; NumCardRarities for any other text.
    static CardRarities GetCardRarityForString(std::string_view text);

    std::string m_fileName = "PayloadData/merge_items_data";

private:
    std::vector<MergeData> m_mergeData;
};
