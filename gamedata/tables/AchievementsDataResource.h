#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/tables/DataTableLoader.h"

/// The achievements with their five reward tiers, from the built-in resource
/// "PayloadData/achievements_data" only. Rows returned by the getter stay valid until the next
/// Allocate, FreeAllocated or destruction.
class AchievementsDataResource
{
public:
    static constexpr std::string_view TABLE_NAME = "achievements_data";
    static constexpr std::string_view PATH = "achievements/achievement";
    static constexpr int NUM_ACHIEVEMENT_TIERS = 5;

    /// One tier: its target and rewards. A missing or empty count is 0.
    struct AchievementTierData
    {
        int TargetValue = 0;
        /// Cash.
        int RewardVirtualCurrency = 0;
        int RewardPremiumCurrency = 0;
        int RewardFriendPoints = 0;
        int RewardCashCardsBronze = 0;
        int RewardCashCardsSilver = 0;
        int RewardCashCardsGold = 0;
        int RewardCashCardsSuperGold = 0;
        int RrewardCashCardsUltraGold = 0;
        int RewardEvoCardsBronze = 0;
        int RewardEvoCardsSilver = 0;
        int RewardEvoCardsGold = 0;
        int RewardEvoCardsSuperGold = 0;
        int RewardEvoCardsUltraGold = 0;
        /// The tier's achievement id on the platform's games service; empty when missing.
        std::string GooglePlayId;
    };

    struct AchievementData
    {
        std::string Id;
        /// Localisation keys.
        std::string NameStringId;
        std::string DescriptionStringId;
        std::string DescriptionStringIdSingular;
        bool CustomProgression = false;
        std::array<AchievementTierData, NUM_ACHIEVEMENT_TIERS> tiers{};
    };

    /// Reloads the table; a row without "custom_progression" or with a malformed number is
    /// logged and left out. False when the table is missing or a row was left out.
    bool Allocate();
    void FreeAllocated() { m_achievements.clear(); }

    /// The first achievement with that id; none when there is none.
    const AchievementData* GetAchievementData(std::string_view id) const;
    /// The id at a list position; none (logged) for a position outside the list.
    std::optional<std::string> GetAchievementIdByIndex(int index) const;
    int GetNumAchievements() const { return static_cast<int>(m_achievements.size()); }
    /// "<id>_<tier + 1>": tier 0 of A is A_1.
    static std::string GetAchievementGameCenterID(std::string_view id, int tier);
    /// Where a downloaded copy would be read from; loading does not use it.
    std::string GetPath() const { return DataTableSource::GetPath(TABLE_NAME); }

private:
    std::vector<AchievementData> m_achievements;
};
