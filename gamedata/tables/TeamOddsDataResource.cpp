/*
 * Loads the team odds, a power difference and its simulation odds per row, into rows kept by
 * position; construction loads once and Allocate replaces everything.
 */
#include "gamedata/tables/TeamOddsDataResource.h"

#include "gamedata/tables/RapidXmlHelpers.h"

namespace {

// Stops at the first failure, so odds may be left partly filled when this returns false.
bool ReadRow(const pugi::xml_node& row, TeamOddsData& odds)
{
    return row.first_attribute() && RapidXmlHelpers::GetIntValueFromAttributes("power_difference", row, odds.PowerDifference)
        && RapidXmlHelpers::GetIntValueFromAttributes("simulation_odds", row, odds.SimulationOdds);
}

}  // namespace

TeamOddsDataResource::TeamOddsDataResource()
{
    Allocate();
}

bool TeamOddsDataResource::Allocate()
{
    m_teamOdds.clear();
    return DataTableLoader::Load(TABLE_NAME, DataTableSourceKind::Bundle, m_teamOdds,
                                 [](const pugi::xml_document& document, PositionalRows<TeamOddsData>& rows) {
                                     const auto nodes = DataTableLoader::SelectRows(document, PATH);
                                     // A table without rows counts as a failed load.
                                     return !nodes.empty() && DataTableLoader::ReadPositionalRows(TABLE_NAME, nodes, rows, ReadRow);
                                 });
}
