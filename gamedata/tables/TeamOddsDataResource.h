#pragma once

#include "gamedata/tables/DataTableLoader.h"

/// The match simulation's odds at one power difference.
struct TeamOddsData
{
    int PowerDifference = 0;
    int SimulationOdds = 0;
};

/// "team_odds_data" of the core data bundle, in file order. Rows returned by the getters stay
/// valid until the next Allocate or destruction.
class TeamOddsDataResource
{
public:
    static constexpr std::string_view TABLE_NAME = "team_odds_data";
    static constexpr std::string_view PATH = "team_odds/team_odd";

    /// Loads the table.
    TeamOddsDataResource();

    /// Reloads the table; false when it is missing, empty or a row was left out.
    bool Allocate();
    void FreeAllocated() { m_teamOdds.clear(); }

    /// None outside 0 to count - 1 and for a row that could not be read.
    const TeamOddsData* GetTeamOddsData(int index) const { return RowAt(m_teamOdds, index); }
    int GetNumTeamOdds() const { return static_cast<int>(m_teamOdds.size()); }

private:
    PositionalRows<TeamOddsData> m_teamOdds;
};
