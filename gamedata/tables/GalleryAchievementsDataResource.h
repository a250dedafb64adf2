#pragma once

#include <string>

#include "gamedata/tables/DataTableLoader.h"

/// The tiers of the card gallery achievement (built-in resource first, then the core data
/// bundle), in increasing order of card count. Rows returned by the getter stay valid until the
/// next Allocate, FreeAllocated, change of the list or destruction.
class GalleryAchievementsDataResource
{
public:
    static constexpr std::string_view TABLE_NAME = "gallery_achievements_data";
    static constexpr std::string_view PATH = "gallery_achievements/gallery_achievement";

    /// One tier: the number of different cards seen that completes it and the inventory item it gives.
    class GalleryAchievementData
    {
    public:
        GalleryAchievementData() = default;
        GalleryAchievementData(int cardCount, int inventoryCard) : m_cardCount(cardCount), m_inventoryCard(inventoryCard) {}

        int CardCount() const { return m_cardCount; }
        int InventoryCard() const { return m_inventoryCard; }

    private:
        int m_cardCount = 0;
        int m_inventoryCard = 0;
    };

    /// Reloads the table. A row with a missing or malformed value is logged and leaves a gap, so
    /// later tiers keep their positions. False without a document, or when a row was left out.
    bool Allocate();
    void FreeAllocated() { m_galleryAchievementsData.clear(); }

    /// None for an index outside the list or a tier whose row could not be read.
    const GalleryAchievementData* GetAchievementData(int index) const { return RowAt(m_galleryAchievementsData, index); }
    int GetNumGalleryAchievements() const { return static_cast<int>(m_galleryAchievementsData.size()); }

    const PositionalRows<GalleryAchievementData>& GalleryAchievementsData() const { return m_galleryAchievementsData; }
    void SetGalleryAchievementsData(PositionalRows<GalleryAchievementData> rows) { m_galleryAchievementsData = std::move(rows); }

private:
    PositionalRows<GalleryAchievementData> m_galleryAchievementsData;
};
