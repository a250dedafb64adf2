/*
 * Loads the trade-up costs into a plain list and finds a row by its rarity. While loading, the
 * rarity text is turned into the enum, so later lookups compare enum values and not text.
 */
#include "gamedata/tables/MergeDataResource.h"

namespace {

bool ReadRow(const pugi::xml_node& node, MergeDataResource::MergeData& row)
{
    const DirectRowReader read(node);
    // An unknown rarity text does not refuse the row; it is stored as NumCardRarities, and a
    // lookup with that value would find it.
    row.SourceRarity = MergeDataResource::GetCardRarityForString(read.Text("rarity"));
    row.SilverCost = read.Int("silver_cost");
    return true;
}

}  // namespace

bool MergeDataResource::Allocate()
{
    m_mergeData.clear();
    return DataTableLoader::Load(TABLE_NAME, DataTableSourceKind::ResourceFirst, m_mergeData,
                                 [](const pugi::xml_document& document, std::vector<MergeData>& rows) {
                                     // A document without any node counts as a failed load, before
                                     // row selection is tried.
                                     if (!document.first_child())
                                         return false;
                                     return DataTableLoader::ReadListRows(TABLE_NAME, DataTableLoader::SelectRows(document, PATH), rows, ReadRow);
                                 });
}

const MergeDataResource::MergeData* MergeDataResource::GetMergeDataByRarity(CardRarities rarity) const
{
    for (const MergeData& row : m_mergeData)
    {
        // With two rows of one rarity the earlier one wins. The pointer goes into m_mergeData, so
        // FreeAllocated ends its life too.
        if (row.SourceRarity == rarity)
            return &row;
    }
    return nullptr;
}

CardRarities MergeDataResource::GetCardRarityForString(std::string_view text)
{
    if (text == "bronze")
        return CardRarities::RarityBronze;
    if (text == "silver")
        return CardRarities::RaritySilver;
    if (text == "gold")
        return CardRarities::RarityGold;
    if (text == "platinum")
        return CardRarities::RarityPlatinum;
    if (text == "diamond")
        return CardRarities::RarityDiamond;
    if (text == "legend")
        return CardRarities::RarityLegend;
    return CardRarities::NumCardRarities;
}
