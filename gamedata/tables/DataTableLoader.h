#pragma once

#include <cstddef>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

#include "gamedata/tables/DataTableSource.h"
#include "gamedata/tables/DirectRowReader.h"

/// The shared steps of loading a data table.
class DataTableLoader
{
public:
    /// The rows of a "root/row" path: the children named `row` of the document element, when
    /// that element is named `root`; in document order.
    static std::vector<pugi::xml_node> SelectRows(const pugi::xml_node& document, std::string_view path);
    /// The text of every text and character-data node below the node, in document order.
    static std::string InnerText(const pugi::xml_node& node);

    /// Parses the text; a text that is not well-formed XML is logged and gives false.
    static bool ParseDocument(pugi::xml_document& document, std::string_view text, std::string_view tableName,
                              std::string_view origin);

    /// Logs a row that was left out and why; `rowIndex` counts from 0 in document order.
    static void LogSkippedRow(std::string_view tableName, std::size_t rowIndex, std::string_view reason);
    /// Logs a row that was kept with only part of its values.
    static void LogPartialRow(std::string_view tableName, std::size_t rowIndex, std::string_view reason);
    static void LogNotFound(std::string_view tableName);
    static void LogFallback(std::string_view tableName, std::string_view origin, std::string_view nextOrigin);

    /// Loads a table into `rows` from the texts its kind finds, highest precedence first.
    /// `readRows(document, staging)` reads one document into a copy of `rows`; it logs and leaves
    /// out bad rows and answers whether every row was read. A text that does not parse, or whose
    /// rows were not all read, gives way to the next text; when none reads cleanly, the first
    /// that parsed is kept with the rows that were read. `rows` is left as it was when no text
    /// is found or none parses. True only for a clean read.
    template <class Container, class ReadRows>
    static bool Load(std::string_view tableName, DataTableSourceKind kind, Container& rows, ReadRows&& readRows)
    {
        const std::vector<DataTableText> texts = DataTableSource::GetTexts(tableName, kind);
        if (texts.empty())
        {
            LogNotFound(tableName);
            return false;
        }
        std::optional<Container> firstFlawed;
        for (std::size_t i = 0; i < texts.size(); ++i)
        {
            pugi::xml_document document;
            bool clean = false;
            std::optional<Container> staging;
            if (ParseDocument(document, texts[i].m_text, tableName, texts[i].m_origin))
            {
                staging.emplace(rows);
                clean = ReadGuarded(tableName, document, *staging, readRows);
            }
            if (clean)
            {
                rows = std::move(*staging);
                return true;
            }
            if (staging && !firstFlawed)
                firstFlawed = std::move(staging);
            if (i + 1 < texts.size())
                LogFallback(tableName, texts[i].m_origin, texts[i + 1].m_origin);
        }
        if (firstFlawed)
            rows = std::move(*firstFlawed);
        return false;
    }

    /// Reads each row node into a new record with `readRow(node, record)`, which answers false
    /// (guarded reading; the readers have logged why) or throws DataRowError (direct reading)
    /// for a row it cannot read. A read record goes to `keep(record)`; a row that was not read
    /// is logged and reported to `skip()`. True when every row was read.
    template <class Row, class ReadRow, class Keep, class Skip>
    static bool ReadRows(std::string_view tableName, const std::vector<pugi::xml_node>& nodes, ReadRow&& readRow, Keep&& keep,
                         Skip&& skip)
    {
        bool clean = true;
        for (std::size_t i = 0; i < nodes.size(); ++i)
        {
            Row row{};
            std::string reason = "a value is missing or unreadable";
            bool read = false;
            try
            {
                read = readRow(nodes[i], row);
            }
            catch (const DataRowError& error)
            {
                reason = error.what();
            }
            if (read)
            {
                keep(std::move(row));
                continue;
            }
            LogSkippedRow(tableName, i, reason);
            skip();
            clean = false;
        }
        return clean;
    }

    /// As ReadRows for a table found by position: a row that was not read leaves a gap.
    template <class Row, class ReadRow>
    static bool ReadPositionalRows(std::string_view tableName, const std::vector<pugi::xml_node>& nodes, std::vector<std::optional<Row>>& rows,
                                   ReadRow&& readRow)
    {
        return ReadRows<Row>(
            tableName, nodes, readRow, [&rows](Row&& row) { rows.emplace_back(std::move(row)); },
            [&rows] { rows.emplace_back(std::nullopt); });
    }

    /// As ReadRows for a table whose bad rows are simply left out.
    template <class Row, class ReadRow>
    static bool ReadListRows(std::string_view tableName, const std::vector<pugi::xml_node>& nodes, std::vector<Row>& rows, ReadRow&& readRow)
    {
        return ReadRows<Row>(
            tableName, nodes, readRow, [&rows](Row&& row) { rows.push_back(std::move(row)); }, [] {});
    }

private:
    template <class Container, class ReadRows>
    static bool ReadGuarded(std::string_view tableName, const pugi::xml_document& document, Container& staging, ReadRows& readRows)
    {
        try
        {
            return readRows(document, staging);
        }
        catch (const std::exception& error)
        {
            LogReadError(tableName, error.what());
            return false;
        }
    }

    static void LogReadError(std::string_view tableName, std::string_view what);
};

/// Tables whose rows are found by position keep a row that could not be read as a gap, so every
/// later row keeps its position; a lookup of a gap or outside the list reports a miss (none).
template <class Row>
using PositionalRows = std::vector<std::optional<Row>>;

template <class Row>
const Row* RowAt(const PositionalRows<Row>& rows, long long index)
{
    if (index < 0 || index >= static_cast<long long>(rows.size()))
        return nullptr;
    const std::optional<Row>& row = rows[static_cast<std::size_t>(index)];
    return row ? &*row : nullptr;
}
