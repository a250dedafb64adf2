/*
 * Loads the perks of each VIP level, turns a point total into a level and stamps the table with a
 * version. Creating a table by default, Allocate and FreeAllocated each take a new number from one
 * shared counter. A row's position is its level, so unreadable rows stay as gaps, which the level
 * search has to step over.
 */
#include "gamedata/tables/VIPPerksDataResource.h"

#include <atomic>

namespace {

bool ReadRow(const pugi::xml_node& node, VIPPerksData& row)
{
    const DirectRowReader read(node);
    row.Level = read.Int("level");
    row.RequiredPoints = read.Int("required");
    row.AdsDisabled = read.Flag("ads_disabled");
    row.EliteZone1Unlocked = read.Flag("elite_zone1_unlocked");
    row.EliteZone2Unlocked = read.Flag("elite_zone2_unlocked");
    row.EliteZone3Unlocked = read.Flag("elite_zone3_unlocked");
    row.AutoPowerPlayUnlocked = read.Flag("auto_power_play_unlocked");
    row.EnergyRechargeBonus = read.Int("energy_recharge_bonus");
    row.FriendDraftCostBonus = read.Int("friend_draft_bonus");
    row.LevelUpCostBonus = read.Int("level_up_cost_bonus");
    row.EvolveCostBonus = read.Int("evolve_bonus");
    row.InviteCodeBonus = read.Int("invite_code_bonus");
    row.ProDraftCostBonus = read.Int("pro_pack_cost_bonus");
    row.AceDraftCostBonus = read.Int("ace_pack_cost_bonus");
    return true;
}

// Every table's versions come from one count, so no two tables ever share one.
constinit std::atomic<std::uint64_t> s_lastVersion{0};

}  // namespace

// fetch_add returns the count before the addition, so the 1 is added again to get the new one.
// Relaxed order is enough for distinct numbers, but it does not make row changes visible to other
// threads.
std::uint64_t VIPPerksDataResource::NextVersion() { return s_lastVersion.fetch_add(1, std::memory_order_relaxed) + 1; }

std::uint64_t VIPPerksDataResource::LatestVersion() { return s_lastVersion.load(std::memory_order_relaxed); }

bool VIPPerksDataResource::Allocate()
{
    // Taken before the load, so the version changes even when the load fails.
    m_version = NextVersion();
    return DataTableLoader::Load(TABLE_NAME, DataTableSourceKind::ResourceFirst, m_vipPerksData,
                                 [](const pugi::xml_document& document, PositionalRows<VIPPerksData>& rows) {
                                     if (!document.first_child())
                                         return false;
                                     return DataTableLoader::ReadPositionalRows(TABLE_NAME, DataTableLoader::SelectRows(document, PATH),
                                                                                rows, ReadRow);
                                 });
}

int VIPPerksDataResource::GetVIPLevelForPoints(int points) const
{
    const int count = GetNumVIPLevels();
    if (points == 0 || count == 0)
        return 0;
    // A gap takes the requirement of the next level that was read, so its range is empty and
    // the level below it reaches up to that next level; a gap at the end is never reached.
    const auto required = [this, count](int level) -> std::optional<int> {
        // With requirements 0, 100, gap, 300, level 2 takes 300, so 250 points give level 1.
        for (int i = level; i < count; ++i)
        {
            if (const VIPPerksData* row = GetVIPPerksData(i))
                return row->RequiredPoints;
        }
        return std::nullopt;
    };
    // Empty when the last row is a gap; the loop below then leaves the last readable level without
    // an upper limit.
    const std::optional<int> last = required(count - 1);
    if (last && points >= *last)
        return count - 1;
    // Starts at 1 because level 0 is the fallback at the end, and stops before the last level,
    // which was tested above.
    for (int level = 1; level <= count - 2; ++level)
    {
        const std::optional<int> from = required(level);
        const std::optional<int> below = required(level + 1);
        if (from && points >= *from && (!below || points < *below))
            return level;
    }
    return 0;
}
