/*
 * Reads the waiting times between free packs and answers how long the wait is after a given number
 * of packs taken. Allocate fills m_hours in row order and the lookup uses the count as an index
 * into it, so a skipped row moves every later wait one place earlier.
 */
#include "gamedata/tables/TimedPackDataResource.h"

#include "gamedata/tables/DataTableLoader.h"
#include "gamedata/tables/RapidXmlHelpers.h"

bool TimedPackDataResource::Allocate()
{
    m_hours.clear();
    return DataTableLoader::Load(TABLE_NAME, DataTableSourceKind::Bundle, m_hours,
                                 [](const pugi::xml_document& document, std::vector<int>& rows) {
                                     if (!document.first_child())
                                         return false;
                                     return DataTableLoader::ReadListRows(
                                         TABLE_NAME, DataTableLoader::SelectRows(document, PATH), rows,
                                         [](const pugi::xml_node& row, int& hours) {
                                             return RapidXmlHelpers::GetIntValueFromAttributes("hours_for_next", row, hours);
                                         });
                                 });
}

int TimedPackDataResource::GetHoursForPacksAlreadyTaken(int packsTaken) const
{
    // Comes first because back() on an empty vector is undefined.
    if (m_hours.empty())
        return m_defaultCardPackTimeHours;
    if (packsTaken >= 0 && static_cast<std::size_t>(packsTaken) < m_hours.size())
        return m_hours[static_cast<std::size_t>(packsTaken)];
    // With rows 4, 8, 24 a count of 1 gives 8, while 5 and -1 both give 24.
    return m_hours.back();
}
