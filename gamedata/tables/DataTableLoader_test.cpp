/*
 * Checks the shared loading steps with a row type of one value. Texts go into a bundle or a
 * downloaded file, LoadRows passes them through Load, SelectRows and ReadPositionalRows, and
 * Values flattens the result for comparison. The console capture holds what was logged, so that a
 * test can tell a kept row, a gap and a fallback apart. Texts must be in place before LoadRows
 * runs, because Load looks for them at that moment.
 */
#include "gamedata/tables/DataTableLoader.h"

#include <gtest/gtest.h>

#include "engine/testing/ConsoleCapture.h"
#include "gamedata/tables/RapidXmlHelpers.h"
#include "gamedata/testing/DataTableFixture.h"

namespace {

using engine::LogSeverity;
using engine::testing::ConsoleCapture;

struct Row
{
    int m_value = 0;
};

constexpr std::string_view TABLE = "test_rows_data";

// Guarded reading: a missing or unreadable value gives false instead of an exception, so ReadRows
// logs its general reason for the row.
bool ReadRow(const pugi::xml_node& node, Row& row)
{
    return RapidXmlHelpers::GetIntValueFromAttributes("value", node, row.m_value);
}

bool LoadRows(DataTableSourceKind kind, PositionalRows<Row>& rows)
{
    return DataTableLoader::Load(TABLE, kind, rows, [](const pugi::xml_document& document, PositionalRows<Row>& staging) {
        const auto nodes = DataTableLoader::SelectRows(document, "rows/row");
        // An empty selection counts as a flawed read. Without this test a document with no rows
        // would read cleanly as an empty table and stop the search for a better copy.
        return !nodes.empty() && DataTableLoader::ReadPositionalRows(TABLE, nodes, staging, ReadRow);
    });
}

// Shows a gap as -999, a number that no row in these tests uses, so a gap can't be mistaken for a
// read value such as the default 0.
std::vector<int> Values(const PositionalRows<Row>& rows)
{
    std::vector<int> values;
    for (const auto& row : rows)
        values.push_back(row ? row->m_value : -999);
    return values;
}

class DataTableLoaderTest : public ::testing::Test
{
protected:
    DataTableFixture m_tables;
    ConsoleCapture m_console;
};

TEST_F(DataTableLoaderTest, RowsAreTheRowElementsOfTheNamedRoot)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string("<rows><row a='1'/><other/><row a='2'><row a='nested'/></row></rows>"));
    const auto rows = DataTableLoader::SelectRows(document, "rows/row");
    // The nested row is a child of the second row, not of the root, so two rows are selected and
    // not three.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_STREQ(rows[1].attribute("a").value(), "2");
    EXPECT_TRUE(DataTableLoader::SelectRows(document, "table/row").empty());
    EXPECT_TRUE(DataTableLoader::SelectRows(document, "rows").empty());
}

TEST_F(DataTableLoaderTest, ABrokenRowLeavesAGapAndTheOtherRowsLoad)
{
    m_tables.InstallBundle({{std::string(TABLE), "<rows><row value='1'/><row value='x'/><row/><row value='4'/></rows>"}});
    PositionalRows<Row> rows;
    // One flawed text is all there is: the load answers false, yet keeps the rows that were read
    // and a gap for each of the other two.
    EXPECT_FALSE(LoadRows(DataTableSourceKind::Bundle, rows));
    EXPECT_EQ(Values(rows), (std::vector<int>{1, -999, -999, 4}));
    EXPECT_EQ(RowAt(rows, 1), nullptr);
    ASSERT_NE(RowAt(rows, 3), nullptr);
    EXPECT_EQ(RowAt(rows, 3)->m_value, 4);
    EXPECT_EQ(RowAt(rows, -1), nullptr);
    EXPECT_EQ(RowAt(rows, 4), nullptr);
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Value of attribute \"value\" can't be parsed to int"));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Data table \"test_rows_data\": row 1 left out"));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Data table \"test_rows_data\": row 2 left out"));
}

TEST_F(DataTableLoaderTest, MalformedXmlLoadsNothingAndIsLogged)
{
    m_tables.InstallBundle({{std::string(TABLE), "<rows><row value='1'/>"}});
    PositionalRows<Row> rows;
    EXPECT_FALSE(LoadRows(DataTableSourceKind::Bundle, rows));
    EXPECT_TRUE(rows.empty());
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "is not readable XML"));
}

TEST_F(DataTableLoaderTest, AMissingTableLoadsNothingAndIsLogged)
{
    PositionalRows<Row> rows;
    EXPECT_FALSE(LoadRows(DataTableSourceKind::FileFirst, rows));
    EXPECT_TRUE(rows.empty());
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Data table \"test_rows_data\" was not found"));
}

TEST_F(DataTableLoaderTest, AFlawedHigherCopyGivesWayToACleanLowerOne)
{
    m_tables.InstallBundle({{std::string(TABLE), "<rows><row value='7'/><row value='8'/></rows>"}});
    // Three ways to fail: a row that does not convert, a text that does not parse, and a document
    // without rows.
    for (const char* flawed : {"<rows><row value='1'/><row value='oops'/></rows>", "<rows><row", "<rows/>"})
    {
        // Clearing each time ensures that the warning found below was logged in this round.
        m_console.Clear();
        m_tables.WriteDownloadedFile(TABLE, flawed);
        PositionalRows<Row> rows;
        EXPECT_TRUE(LoadRows(DataTableSourceKind::FileFirst, rows)) << flawed;
        EXPECT_EQ(Values(rows), (std::vector<int>{7, 8})) << flawed;
        EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "did not read cleanly; trying the core data bundle")) << flawed;
    }
}

TEST_F(DataTableLoaderTest, WhenNoCopyIsCleanTheHighestReadableOneIsKept)
{
    m_tables.InstallBundle({{std::string(TABLE), "<rows><row value='bad'/></rows>"}});
    m_tables.WriteDownloadedFile(TABLE, "<rows><row value='1'/><row/><row value='3'/></rows>");
    PositionalRows<Row> rows;
    EXPECT_FALSE(LoadRows(DataTableSourceKind::FileFirst, rows));
    // Both copies parse and both are flawed. The downloaded one comes first in precedence, so its
    // three positions win over the bundle's single gap.
    EXPECT_EQ(Values(rows), (std::vector<int>{1, -999, 3}));
}

TEST_F(DataTableLoaderTest, InnerTextJoinsTheTextBelowANode)
{
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string("<a>one<b>two</b><![CDATA[three]]></a>"));
    EXPECT_EQ(DataTableLoader::InnerText(document.document_element()), "onetwothree");
}

}  // namespace
