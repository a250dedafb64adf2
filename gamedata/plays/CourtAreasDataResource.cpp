/*
 * Fills the court zone table from XML and answers lookups by zone. AllocateFromXml gives
 * DataTableLoader a callback that selects the rows, passes them through ReadRow in document order
 * and reports whether all were read. A row's position is its only link to a zone, so reading stops
 * at a bad row; skipping it would move every later row to the wrong zone.
 */
#include "gamedata/plays/CourtAreasDataResource.h"

#include "gamedata/tables/DataTableLoader.h"
#include "gamedata/tables/RapidXmlHelpers.h"

namespace {

bool ReadRow(const pugi::xml_node& row, CourtAreaData& data)
{
    float center = 0.0f;
    float forward = 0.0f;
    float guard = 0.0f;
    if (!row.first_attribute() || !RapidXmlHelpers::GetStringValueFromAttributes("id", row, data.Id)
        || !RapidXmlHelpers::GetFloatValueFromAttributes("center_weight", row, center)
        || !RapidXmlHelpers::GetFloatValueFromAttributes("forward_weight", row, forward)
        || !RapidXmlHelpers::GetFloatValueFromAttributes("guard_weight", row, guard))
        return false;
    // The weights are stored by athlete position, which is not the order they are read in: guard
    // goes to 1 and forward to 2.
    data.PositionWeights = {center, guard, forward};
    return true;
}

}  // namespace

bool CourtAreasDataResource::AllocateFromXml()
{
    return DataTableLoader::Load(TABLE_NAME, DataTableSourceKind::Bundle, m_courtAreasData,
                                 [](const pugi::xml_document& document, std::vector<CourtAreaData>& rows) {
                                     const auto nodes = DataTableLoader::SelectRows(document, PATH);
                                     if (nodes.empty())
                                         return false;
                                     rows.clear();
                                     for (std::size_t i = 0; i < nodes.size(); ++i)
                                     {
                                         CourtAreaData data;
                                         if (!ReadRow(nodes[i], data))
                                         {
                                             DataTableLoader::LogSkippedRow(
                                                 TABLE_NAME, i, "a value is missing or unreadable; the rows after it are not read");
                                             return false;
                                         }
                                         rows.push_back(std::move(data));
                                     }
                                     return true;
                                 });
}

const CourtAreaData* CourtAreasDataResource::GetCourtAreaData(OpportunityDefines::ECourtZone courtZone) const
{
    const int index = static_cast<int>(courtZone);
    // CourtZoneNotSet is -1 and ends here. So does a zone whose row was not reached: with three
    // rows read, zone 3 gives null.
    if (index < 0 || index >= static_cast<int>(m_courtAreasData.size()))
        return nullptr;
    return &m_courtAreasData[static_cast<std::size_t>(index)];
}
