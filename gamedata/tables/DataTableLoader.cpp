/*
 * Holds the shared steps for reading data tables: parsing a text into an XML document, picking the
 * row nodes by a two-part path, gathering a node's text, and writing the log messages. The card
 * tables hand the nodes from SelectRows on to their row readers, so the order found here is the
 * order they load in.
 */
#include "gamedata/tables/DataTableLoader.h"

#include "core/util/StringUtils.h"
#include "engine/Console.h"

// "card_meta/card_meta_data" selects the card_meta_data children of a top-level card_meta element.
// The nodes returned are handles into the document, which must outlive them. A path without a
// slash selects nothing.
std::vector<pugi::xml_node> DataTableLoader::SelectRows(const pugi::xml_node& document, std::string_view path)
{
    std::vector<pugi::xml_node> rows;
    const std::size_t slash = path.find('/');
    if (slash == std::string_view::npos)
        return rows;
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rowName = path.substr(slash + 1);
    for (pugi::xml_node root : document.children())
    {
        // The search goes on after a match, so rows under several top-level elements of the same
        // name are joined in document order.
        if (root.type() != pugi::node_element || rootName != root.name())
            continue;
        for (pugi::xml_node row : root.children())
        {
            if (row.type() == pugi::node_element && rowName == row.name())
                rows.push_back(row);
        }
    }
    return rows;
}

// Joins text depth first: "1", then a child element holding "2", then "3" gives "123". A node
// without text gives an empty string.
std::string DataTableLoader::InnerText(const pugi::xml_node& node)
{
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata)
        return node.value();
    std::string text;
    for (pugi::xml_node child : node.children())
        text += InnerText(child);
    return text;
}

bool DataTableLoader::ParseDocument(pugi::xml_document& document, std::string_view text, std::string_view tableName,
                                    std::string_view origin)
{
    // load_buffer works on its own copy, so the caller's text need not outlive this call.
    const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
    if (result)
        return true;
    engine::Console::Error(StringUtils::Format("Data table \"{0}\" from {1} is not readable XML: {2} at offset {3}", tableName,
                                               origin, result.description(), static_cast<long long>(result.offset)));
    // A failed parse can leave the part of the tree read so far; the reset keeps callers from
    // taking it for a complete table.
    document.reset();
    return false;
}

// Only writes the message; the caller has to leave the row out and report the failure itself. The
// index is printed as passed, with nothing added.
void DataTableLoader::LogSkippedRow(std::string_view tableName, std::size_t rowIndex, std::string_view reason)
{
    engine::Console::Error(StringUtils::Format("Data table \"{0}\": row {1} left out: {2}", tableName,
                                               static_cast<long long>(rowIndex), reason));
}

void DataTableLoader::LogPartialRow(std::string_view tableName, std::size_t rowIndex, std::string_view reason)
{
    engine::Console::Error(StringUtils::Format("Data table \"{0}\": row {1} read in part: {2}", tableName,
                                               static_cast<long long>(rowIndex), reason));
}

void DataTableLoader::LogNotFound(std::string_view tableName)
{
    engine::Console::Error(StringUtils::Format("Data table \"{0}\" was not found", tableName));
}

// A warning, unlike the errors around it, because another source is still to be tried.
void DataTableLoader::LogFallback(std::string_view tableName, std::string_view origin, std::string_view nextOrigin)
{
    engine::Console::Warning(StringUtils::Format("Data table \"{0}\" from {1} did not read cleanly; trying {2}", tableName,
                                                 origin, nextOrigin));
}

void DataTableLoader::LogReadError(std::string_view tableName, std::string_view what)
{
    engine::Console::Error(StringUtils::Format("Data table \"{0}\" stopped reading: {1}", tableName, what));
}
