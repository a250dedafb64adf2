/*
 * Loads the tour rewards and finds them by length, team power, position or id. Allocate reads the
 * rows into a local list, then rebuilds tour_data together with a two-step index:
 * tour_length_to_tours leads from a length to a slot of tour_indices, and that slot holds
 * positions in tour_data. Both lookups by length go through RowsOfLength, so the positions must
 * belong to the rows of the same load.
 */
#include "gamedata/tables/TourDataResource.h"

#include "gamedata/tables/DataTableLoader.h"

namespace {

// Returns true throughout: a bad value leaves by the exception the reader throws, not by a false
// result.
bool ReadRow(const pugi::xml_node& node, TourData& row)
{
    const DirectRowReader read(node);
    row.m_bonusGoldRewardAmount = read.Int("bonus_gold_reward_amount");
    row.m_id = read.Int("id");
    row.m_rewardXp = read.IntList("reward_xp");
    row.m_silverRewardAmount = read.Int("silver_reward_amount");
    row.m_teamPowerMin = read.Int("team_power_min");
    row.m_teamPowerMax = read.Int("team_power_max");
    row.m_tourLength = read.Int("tour_length");
    return true;
}

}  // namespace

bool TourDataResource::Allocate()
{
    std::vector<TourData> rows;
    const bool clean = DataTableLoader::Load(TABLE_NAME, DataTableSourceKind::Bundle, rows,
                                             [](const pugi::xml_document& document, std::vector<TourData>& staging) {
                                                 return DataTableLoader::ReadListRows(
                                                     TABLE_NAME, DataTableLoader::SelectRows(document, PATH), staging, ReadRow);
                                             });
    // The old rows are replaced whatever the load returned, so the good rows of a partly bad table
    // are still indexed.
    tour_data.clear();
    tour_length_to_tours.clear();
    tour_indices.clear();
    for (TourData& row : rows) {
        int list = -1;
        for (const auto& [length, index] : tour_length_to_tours)
            if (length == row.m_tourLength)
                list = index;
        // First row of this length, so it opens a new slot. Lengths 2, 2, 4 end as slots {0, 1}
        // and {2}.
        if (list < 0) {
            list = static_cast<int>(tour_indices.size());
            tour_length_to_tours.emplace_back(row.m_tourLength, list);
            tour_indices.emplace_back();
        }
        // Must run before the push_back below: the size of tour_data is then the position this row
        // is about to take.
        tour_indices[static_cast<std::size_t>(list)].push_back(static_cast<int>(tour_data.size()));
        tour_data.push_back(std::move(row));
    }
    return clean;
}

const std::vector<int>* TourDataResource::RowsOfLength(std::int32_t hours) const
{
    int list = -1;
    for (const auto& [length, index] : tour_length_to_tours)
        if (length == hours)
            list = index;
    if (list < 0 || list >= static_cast<int>(tour_indices.size()))
        return nullptr;
    return &tour_indices[static_cast<std::size_t>(list)];
}

TourData TourDataResource::GetTourDataForTeamPowerAndTimeInHours(std::int32_t teamPower, std::int32_t hours) const
{
    const std::vector<int>* rows = RowsOfLength(hours);
    if (!rows || rows->empty())
        return {};
    const TourData* highest = nullptr;
    const TourData* lowest = nullptr;
    // The comparisons with these start values are strict, so a band ending at 0 or less never
    // becomes the highest, and of two equal bands the earlier one stays.
    std::int32_t maxSeen = 0;
    std::int32_t minSeen = 999'999'999;
    for (const int index : *rows) {
        const TourData& row = tour_data[static_cast<std::size_t>(index)];
        if (row.m_teamPowerMin <= teamPower && teamPower <= row.m_teamPowerMax)
            return row;
    }
    // Reached only when no band holds the power, so the extremes are needed just to tell above,
    // below and gap apart.
    for (const int index : *rows) {
        const TourData& row = tour_data[static_cast<std::size_t>(index)];
        if (row.m_teamPowerMax > maxSeen) {
            maxSeen = row.m_teamPowerMax;
            highest = &row;
        }
        if (row.m_teamPowerMin < minSeen) {
            minSeen = row.m_teamPowerMin;
            lowest = &row;
        }
    }
    // With bands 0-100 and 200-300, a power of 150 is under 300 and over 0, so both tests fail and
    // the empty row is returned. An id of 0 counts as no row.
    if (highest && highest->m_id != 0 && teamPower >= highest->m_teamPowerMax)
        return *highest;
    if (lowest && lowest->m_id != 0 && lowest->m_teamPowerMin >= teamPower)
        return *lowest;
    return {};
}

bool TourDataResource::GetTourDataForTourLength(std::int32_t hours, std::vector<TourData>& results_out) const
{
    const std::vector<int>* rows = RowsOfLength(hours);
    if (!rows)
        return false;
    // Earlier contents of results_out are kept, and an unknown length leaves it untouched.
    for (const int index : *rows)
        results_out.push_back(tour_data[static_cast<std::size_t>(index)]);
    return true;
}

TourData TourDataResource::GetTourData(int index) const
{
    if (index < 0 || index >= static_cast<int>(tour_data.size()))
        return {};
    return tour_data[static_cast<std::size_t>(index)];
}

TourData TourDataResource::GetTourDataById(std::int32_t id) const
{
    // With duplicate ids the first row in file order wins.
    for (const TourData& row : tour_data)
        if (row.m_id == id)
            return row;
    return {};
}
