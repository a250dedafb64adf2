/*
 * Tests the league table through a bundle installed by the fixture, from loading to lookup. The
 * cases cover range borders, rows that do not read, and tables with nothing to give. Each test
 * calls Load, which stores the result of Allocate in m_clean for the checks that follow.
 */
#include "gamedata/tables/PartitionDataResource.h"

#include <gtest/gtest.h>

#include "engine/testing/ConsoleCapture.h"
#include "gamedata/testing/DataTableFixture.h"

namespace {

constexpr const char* LEAGUES = R"(<?xml version="1.0" encoding="utf-8"?>
<partitions>
  <partition id="1" min="0" max="10"/>
  <partition id="2" min="10" max="25"/>
  <partition id="3" min="25" max="1000"/>
</partitions>
)";

class PartitionDataResourceTest : public ::testing::Test
{
protected:
    // Installs the text as the bundle's table before allocating, since Allocate reads from there.
    // A second call in the same test overwrites m_clean, so it has to be checked before the next
    // Load.
    PartitionDataResource Load(std::string text)
    {
        m_tables.InstallBundle({{std::string(PartitionDataResource::TABLE_NAME), std::move(text)}});
        PartitionDataResource table;
        m_clean = table.Allocate();
        return table;
    }

    DataTableFixture m_tables;
    engine::testing::ConsoleCapture m_console;
    bool m_clean = false;
};

TEST_F(PartitionDataResourceTest, AFameLevelGetsTheLeagueWhoseRangeStartsThere)
{
    const PartitionDataResource table = Load(LEAGUES);
    EXPECT_TRUE(m_clean);
    struct Case { int m_level; int m_partition; };
    // Each border is tried from both sides: 9 is still league 1, 10 is already league 2. 1000 and
    // -5 lie outside every range and fall back to the first row.
    for (const Case test : {Case{0, 1}, Case{9, 1}, Case{10, 2}, Case{24, 2}, Case{25, 3}, Case{999, 3},
                            Case{1000, 1}, Case{-5, 1}}) {
        SCOPED_TRACE(test.m_level);
        EXPECT_EQ(table.GetPartitionDataForFameLevel(test.m_level).partition, test.m_partition);
    }
    EXPECT_EQ(table.GetPartitionData(2).min_fame_level, 10);
    EXPECT_EQ(table.GetPartitionData(3).max_fame_level, 1000);
    // These become indexes -1, -2 and 3, all outside a table of three rows.
    for (const int outside : {0, -1, 4})
        EXPECT_EQ(table.GetPartitionData(outside).partition, 0) << outside;
}

TEST_F(PartitionDataResourceTest, ABadRowIsLoggedAndLeftAsAGapThatKeepsTheLaterLeaguesNumbers)
{
    // Row 2 has a min that is not a number and row 3 has no min at all, so both ways of failing
    // leave a gap before row 4.
    const PartitionDataResource table = Load(R"(<partitions>
  <partition id="1" min="0" max="10"/>
  <partition id="2" min="ten" max="25"/>
  <partition id="3" max="1000"/>
  <partition id="4" min="1000" max="2000"/>
</partitions>)");
    EXPECT_FALSE(m_clean);
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Error, "min")) << "the unreadable value is logged";
    ASSERT_EQ(table.GetNumPartitions(), 4);
    EXPECT_EQ(table.GetPartitionData(2).partition, 0);
    EXPECT_EQ(table.GetPartitionData(3).partition, 0);
    EXPECT_EQ(table.GetPartitionData(4).partition, 4);
    // Level 12 lies between the min of 10 that row 2 would need to join row 1 and its max of 25,
    // but the gap is skipped and the first row answers.
    EXPECT_EQ(table.GetPartitionDataForFameLevel(12).partition, 1) << "a gap holds no range";
    EXPECT_EQ(table.GetPartitionDataForFameLevel(1500).partition, 4);
    EXPECT_EQ(table.GetPartitionDataAll()[1].max_fame_level, 0);
}

TEST_F(PartitionDataResourceTest, AMissingOrEmptyTableGivesZeros)
{
    const PartitionDataResource empty = Load("<partitions/>");
    EXPECT_FALSE(m_clean);
    EXPECT_EQ(empty.GetPartitionDataForFameLevel(5).partition, 0);
    // The text breaks off inside a tag, so this is a parse failure, unlike the well-formed empty
    // table above.
    const PartitionDataResource broken = Load("<partitions><partition");
    EXPECT_FALSE(m_clean);
    EXPECT_EQ(broken.GetNumPartitions(), 0);
}

}  // namespace
