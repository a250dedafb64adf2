/*
 * Writes ids and costs from XML into a strip list that already exists, and answers queries about
 * that list. Allocate adds and removes no entries: row i goes to entry i, and the images and flags
 * there are left alone. The list is shared, so its other holders see the new values too.
 */
#include "gamedata/teams/LoadStrips.h"

#include <algorithm>
#include <optional>

#include "core/game/XmlDataDocument.h"
#include "core/util/StringUtils.h"
#include "engine/Console.h"
#include "gamedata/tables/DataTableLoader.h"
#include "gamedata/tables/DataTableSource.h"
#include "gamedata/tables/DirectRowReader.h"

bool LoadStrips::Allocate()
{
    const std::optional<std::string> text = DataTableSource::GetText(m_fileName, DataTableSourceKind::Bundle);
    if (!text)
    {
        DataTableLoader::LogNotFound(m_fileName);
        return false;
    }
    XmlDataDocument document;
    if (const pugi::xml_parse_result parsed = document.LoadXml(*text); !parsed)
    {
        engine::Console::Error(StringUtils::Format("Data table \"{0}\" is not readable XML: {1}", m_fileName, parsed.description()));
        return false;
    }
    const std::vector<pugi::xml_node> rows = DataTableLoader::SelectRows(document, PATH);
    // Without a list the first row ends the load, but a table without rows still returns true.
    std::vector<Strip>* strips = m_strips ? &m_strips->m_strips : nullptr;
    for (std::size_t i = 0; i < rows.size(); ++i)
    {
        try
        {
            // Throws the reader's own error type, so surplus rows are logged and end the load on
            // the same path as a bad value.
            if (strips == nullptr || i >= strips->size())
                throw DataRowError("the table has more rows than the prepared strips");
            const DirectRowReader read(rows[i]);
            Strip& strip = (*strips)[i];
            // Written before the cost is read, so a row with a bad cost leaves its entry with the
            // new id and the earlier cost.
            strip.m_id = read.Int("id");
            strip.m_cost = read.Int("cost");
        }
        catch (const DataRowError& error)
        {
            engine::Console::Error(StringUtils::Format("Data table \"{0}\" stopped reading at row {1}: {2}", m_fileName,
                                                       static_cast<int>(i), error.what()));
            return false;
        }
    }
    return true;
}

const Strip* LoadStrips::GetStripData(int index) const
{
    if (!m_strips || index < 0 || index >= static_cast<int>(m_strips->m_strips.size()))
        return nullptr;
    return &m_strips->m_strips[static_cast<std::size_t>(index)];
}

int LoadStrips::GetNumStrips() const { return m_strips ? static_cast<int>(m_strips->m_strips.size()) : 0; }

int LoadStrips::GetNumFreeStrips() const
{
    if (!m_strips)
        return 0;
    // Counts entries no row has reached as well, and a Strip's cost is 0 until something sets it.
    return static_cast<int>(std::count_if(m_strips->m_strips.begin(), m_strips->m_strips.end(),
                                          [](const Strip& strip) { return strip.m_cost == 0; }));
}
