/*
 * Loads the gallery achievement tiers into a list addressed by position. Allocate clears it,
 * rejects an empty document and leaves each row to ReadRow; nothing here sorts the tiers, so their
 * order comes from the table.
 */
#include "gamedata/tables/GalleryAchievementsDataResource.h"

namespace {

bool ReadRow(const pugi::xml_node& node, GalleryAchievementsDataResource::GalleryAchievementData& row)
{
    const DirectRowReader read(node);
    // Both values are read before the row is assigned, because the tier's fields are private and
    // set only through its constructor. If a read throws, the row is untouched.
    const int cardCount = read.Int("card_count");
    const int inventoryCard = read.Int("inventory_id");
    row = GalleryAchievementsDataResource::GalleryAchievementData(cardCount, inventoryCard);
    return true;
}

}  // namespace

bool GalleryAchievementsDataResource::Allocate()
{
    m_galleryAchievementsData.clear();
    return DataTableLoader::Load(TABLE_NAME, DataTableSourceKind::ResourceFirst, m_galleryAchievementsData,
                                 [](const pugi::xml_document& document, PositionalRows<GalleryAchievementData>& rows) {
                                     if (!document.first_child())
                                         return false;
                                     return DataTableLoader::ReadPositionalRows(TABLE_NAME, DataTableLoader::SelectRows(document, PATH),
                                                                                rows, ReadRow);
                                 });
}
