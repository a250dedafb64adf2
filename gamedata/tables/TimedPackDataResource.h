#pragma once

#include <string_view>
#include <vector>

/// "pack_times_data" of the core data bundle: the hours until each next free pack, by how many
/// packs have been collected. A row without an integer "hours_for_next" is logged and skipped.
class TimedPackDataResource
{
public:
    static constexpr std::string_view TABLE_NAME = "pack_times_data";
    static constexpr std::string_view PATH = "pack_times/pack_time";
    static constexpr int m_defaultCardPackTimeHours = 336;

    /// Replaces the list with the table's rows; false when the table is missing or a row was skipped.
    bool Allocate();
    void FreeAllocated() { m_hours.clear(); }
    bool Enabled() const { return !m_hours.empty(); }
    /// The row of that many packs taken; past the end (or negative) the last row; 336 when empty.
    int GetHoursForPacksAlreadyTaken(int packsTaken) const;
    const std::vector<int>& Hours() const { return m_hours; }

private:
    std::vector<int> m_hours;
};
