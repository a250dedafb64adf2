/*
 * Checks loading and lookups of the tour table against small XML tables written in the tests. Row
 * writes one tour element, Table wraps the rows into a document, and the fixture's Load installs
 * that as the bundle and runs Allocate on it.
 */
#include <gtest/gtest.h>

#include "engine/testing/ConsoleCapture.h"
#include "gamedata/tables/TourDataResource.h"
#include "gamedata/testing/DataTableFixture.h"

namespace {

std::string Table(const std::string& rows) { return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<tours>\n" + rows + "</tours>\n"; }

// Silver is 100 times the id and gold equals the id, so each row's rewards point back to it.
std::string Row(int id, int low, int high, int hours, const std::string& xp = "150,300")
{
    return "<tour id=\"" + std::to_string(id) + "\" team_power_min=\"" + std::to_string(low) + "\" team_power_max=\"" +
           std::to_string(high) + "\" reward_xp=\"" + xp + "\" silver_reward_amount=\"" + std::to_string(100 * id) +
           "\" bonus_gold_reward_amount=\"" + std::to_string(id) + "\" tour_length=\"" + std::to_string(hours) + "\"/>\n";
}

class TourDataResourceTest : public ::testing::Test
{
protected:
    // The clean argument is the result Allocate is expected to return, false when the table holds
    // a bad row.
    void Load(const std::string& rows, bool clean = true)
    {
        m_tables.InstallBundle({{std::string(TourDataResource::TABLE_NAME), Table(rows)}});
        EXPECT_EQ(m_table.Allocate(), clean);
    }

    DataTableFixture m_tables;
    engine::testing::ConsoleCapture m_console;
    TourDataResource m_table;
};

struct LookupCase
{
    int m_power;
    int m_expectedId;
};

TEST_F(TourDataResourceTest, TheBandLookupPaysTheBandTheTopOrTheBottomAndNothingInAGap)
{
    // The bands of length 2 touch at 500 and 501, while those of length 4 leave 101 to 199
    // uncovered.
    Load(Row(1, 0, 500, 2) + Row(2, 501, 1000, 2) + Row(3, 0, 100, 4) + Row(4, 200, 300, 4));
    EXPECT_EQ(m_table.GetNumTourData(), 4);
    EXPECT_EQ(m_table.GetNumTourLengths(), 2);
    // 500 and 501 test both inclusive ends, 1200 lies above the top band and -5 below the bottom
    // one.
    for (const LookupCase c : {LookupCase{500, 1}, LookupCase{501, 2}, LookupCase{1200, 2}, LookupCase{-5, 1}})
        EXPECT_EQ(m_table.GetTourDataForTeamPowerAndTimeInHours(c.m_power, 2).m_id, c.m_expectedId) << c.m_power;
    const TourData gap = m_table.GetTourDataForTeamPowerAndTimeInHours(150, 4);
    EXPECT_EQ(gap.m_id, 0);
    EXPECT_EQ(gap.m_silverRewardAmount, 0);
    EXPECT_TRUE(gap.m_rewardXp.empty());
    EXPECT_EQ(m_table.GetTourDataForTeamPowerAndTimeInHours(100, 8).m_id, 0) << "an unknown length";
    EXPECT_EQ(m_table.GetTourDataById(2).m_rewardXp, (std::vector<int>{150, 300}));

    std::vector<TourData> fours;
    EXPECT_TRUE(m_table.GetTourDataForTourLength(4, fours));
    ASSERT_EQ(fours.size(), 2u);
    EXPECT_EQ(fours[1].m_id, 4);
    EXPECT_FALSE(m_table.GetTourDataForTourLength(8, fours));
}

TEST_F(TourDataResourceTest, ABadRowIsLoggedAndLeftOutAndTheOthersLoad)
{
    // The id "x" is not a number, so the middle row is dropped. The last row's empty reward_xp is
    // valid and gives an empty list.
    Load(Row(1, 0, 500, 2) + "<tour id=\"x\" team_power_min=\"0\" team_power_max=\"9\" reward_xp=\"\" silver_reward_amount=\"1\""
                             " bonus_gold_reward_amount=\"1\" tour_length=\"2\"/>\n" +
             Row(3, 501, 900, 2, ""),
         false);
    EXPECT_EQ(m_table.GetNumTourData(), 2);
    // Row 3 moves up to position 1, because a dropped row leaves no gap in this table.
    EXPECT_EQ(m_table.GetTourData(1).m_id, 3);
    EXPECT_TRUE(m_table.GetTourData(1).m_rewardXp.empty());
    // Also shows that the length index points at the right row after the drop.
    EXPECT_EQ(m_table.GetTourDataForTeamPowerAndTimeInHours(600, 2).m_id, 3);
    EXPECT_FALSE(m_console.Lines().empty());
}

}  // namespace
