#pragma once

#include <cstdint>
#include <string>

#include "gamedata/tables/DataTableLoader.h"

/// What one VIP level needs and gives.
struct VIPPerksData
{
    int Level = 0;
    /// The VIP points that reach this level.
    int RequiredPoints = 0;
    bool AdsDisabled = false;
    bool EliteZone1Unlocked = false;
    bool EliteZone2Unlocked = false;
    bool EliteZone3Unlocked = false;
    bool AutoPowerPlayUnlocked = false;
    int EnergyRechargeBonus = 0;
    int FriendDraftCostBonus = 0;
    /// Percent reductions.
    int LevelUpCostBonus = 0;
    int EvolveCostBonus = 0;
    int InviteCodeBonus = 0;
    int ProDraftCostBonus = 0;
    int AceDraftCostBonus = 0;
};

/// "vip_perks_data" (built-in resource first, then the core data bundle): one row per VIP level
/// in file order; a row's position is its level. Rows returned by the getter stay valid until
/// the next Allocate, FreeAllocated or destruction.
class VIPPerksDataResource
{
public:
    static constexpr std::string_view TABLE_NAME = "vip_perks_data";
    static constexpr std::string_view PATH = "vip_perks/vip_perks";

    VIPPerksDataResource() = default;
    // Declared so that a move copies: a moved-from table keeps its rows and so its version.
    VIPPerksDataResource(const VIPPerksDataResource&) = default;
    VIPPerksDataResource& operator=(const VIPPerksDataResource&) = default;

    /// Appends the table's rows (a second call appends again). A row with a missing or malformed
    /// value is logged and leaves a gap, so later rows keep their levels. False without a
    /// document, or when a row was left out.
    bool Allocate();
    void FreeAllocated()
    {
        m_vipPerksData.clear();
        m_version = NextVersion();
    }
    /// Differs between any two tables and after any change of the rows, so an answer kept from
    /// the rows can tell it is stale even when a new table took the old one's address.
    std::uint64_t Version() const { return m_version; }
    /// The latest version given to any table: while it stands still, no table's rows changed.
    static std::uint64_t LatestVersion();

    /// None outside 0 to count - 1 and for a level whose row could not be read.
    const VIPPerksData* GetVIPPerksData(int level) const { return RowAt(m_vipPerksData, level); }
    int GetNumVIPLevels() const { return static_cast<int>(m_vipPerksData.size()); }
    /// The highest level whose required points the points reach (level 0's requirement takes no
    /// part): 0 for 0 points or an empty table, the last level from its requirement up. A level
    /// whose row could not be read is never given.
    int GetVIPLevelForPoints(int points) const;

    std::string m_fileName = "PayloadData/vip_perks_data";

private:
    static std::uint64_t NextVersion();

    PositionalRows<VIPPerksData> m_vipPerksData;
    std::uint64_t m_version = NextVersion();
};
