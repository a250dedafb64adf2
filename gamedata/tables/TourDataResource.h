#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

/// One row of the tours table: the reward of a tour length for a band of team power.
struct TourData
{
    std::int32_t m_id = 0;
    std::int32_t m_teamPowerMin = 0;
    std::int32_t m_teamPowerMax = 0;
    /// One variable-XP card per value.
    std::vector<std::int32_t> m_rewardXp;
    std::int32_t m_silverRewardAmount = 0;
    std::int32_t m_bonusGoldRewardAmount = 0;
    /// Hours.
    std::int32_t m_tourLength = 0;
};

/// "tours_data" of the core data bundle ("tours/tour"): the tour rewards by length and team
/// power. A row with a missing or malformed number is logged and left out. Returned rows are
/// copies.
class TourDataResource
{
public:
    static constexpr std::string_view TABLE_NAME = "tours_data";
    static constexpr std::string_view PATH = "tours/tour";

    /// Reloads the table; true only when every row was read.
    bool Allocate();
    void FreeAllocated() { tour_data.clear(); }

    /// The first band of that length holding the power (both ends inclusive); above every band
    /// the top band, below every band the bottom band; otherwise (a gap, an unknown length) the
    /// empty row.
    TourData GetTourDataForTeamPowerAndTimeInHours(std::int32_t teamPower, std::int32_t hours) const;
    /// Appends the rows of that length in file order; false for an unknown length.
    bool GetTourDataForTourLength(std::int32_t hours, std::vector<TourData>& results_out) const;
    int GetNumTourData() const { return static_cast<int>(tour_data.size()); }
    int GetNumTourLengths() const { return static_cast<int>(tour_indices.size()); }
    /// The empty row when not found.
    TourData GetTourData(int index) const;
    TourData GetTourDataById(std::int32_t id) const;

    std::vector<TourData> tour_data;
    /// (tour length, index into tour_indices).
    std::vector<std::pair<std::int32_t, int>> tour_length_to_tours;
    /// Per distinct length, its row indices in file order.
    std::vector<std::vector<int>> tour_indices;

private:
    const std::vector<int>* RowsOfLength(std::int32_t hours) const;
};
