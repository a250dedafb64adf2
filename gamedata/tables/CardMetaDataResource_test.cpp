/*
 * Checks how the card tuning table is loaded and looked up, using a fixture text of 21 rows that
 * some tests alter by one value to make a difference visible. A bundle has to be installed before
 * Load, since that is when the sources are read. The last test needs no source at all and checks
 * the constant row.
 */
#include "gamedata/tables/CardMetaDataResource.h"

#include <gtest/gtest.h>

#include "engine/testing/ConsoleCapture.h"
#include "gamedata/testing/DataTableFixture.h"
#include "gamedata/testing/FixtureText.h"

namespace {

using engine::LogSeverity;

class CardMetaDataResourceTest : public ::testing::Test
{
protected:
    static std::string Fixture() { return DataTableFixture::ReadFixture("card_meta_data.xml"); }

    // Declared before m_tables, so it is built first and destroyed last, and the capture spans the
    // whole life of the tables.
    engine::testing::ConsoleCapture m_console;
    DataTableFixture m_tables;
};

TEST_F(CardMetaDataResourceTest, RowsLoadByPosition)
{
    m_tables.InstallBundle({{"card_meta_data", Fixture()}});
    CardMetaDataResource meta;
    ASSERT_TRUE(meta.Load());
    EXPECT_EQ(meta.GetNumRows(), 21);
    const CardMetaDataResource::CardMetaData* row = meta.GetCardMetaData(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->evo_level, 1);
    EXPECT_EQ(row->max_level, 10);
    EXPECT_FLOAT_EQ(row->stat_lerp_curve, 2.0f);
    EXPECT_FLOAT_EQ(row->evo_cost_multiplier, 1.5f);
    EXPECT_FLOAT_EQ(row->guard_attack_multiplier, 1.2f);
    EXPECT_FLOAT_EQ(row->forward_defense_multiplier, 0.9f);
    EXPECT_EQ(row->global_max_card_stat_value, 1200);
    EXPECT_FLOAT_EQ(row->position_attack_multipliers, 0.0f);
    // With 21 rows the last position is 20, so 21 and -1 are the nearest positions outside on
    // either side.
    EXPECT_EQ(meta.GetCardMetaData(21), nullptr);
    EXPECT_EQ(meta.GetCardMetaData(-1), nullptr);
}

// Swaps the level numbers of the first two rows. The interim text X0 keeps them apart: changing 0
// straight to 1 would leave two rows with level 1 and no way to tell which to change back.
TEST_F(CardMetaDataResourceTest, TheLookupIgnoresTheEvoLevelAttribute)
{
    std::string text = ReplaceOnce(Fixture(), R"(evo_level="0")", R"(evo_level="X0")");
    text = ReplaceOnce(text, R"(evo_level="1")", R"(evo_level="0")");
    text = ReplaceOnce(text, R"(evo_level="X0")", R"(evo_level="1")");
    m_tables.InstallBundle({{"card_meta_data", text}});
    CardMetaDataResource meta;
    ASSERT_TRUE(meta.Load());
    EXPECT_EQ(meta.GetCardMetaData(0)->evo_level, 1);
}

TEST_F(CardMetaDataResourceTest, TheDownloadedFileWinsOverTheBundle)
{
    // The bundle says 1 and the downloaded file 900, so the value read shows which source was
    // used.
    m_tables.InstallBundle({{"card_meta_data", ReplaceOnce(Fixture(), R"(sell_value="900")", R"(sell_value="1")")}});
    m_tables.WriteDownloadedFile("card_meta_data", Fixture());
    CardMetaDataResource meta;
    ASSERT_TRUE(meta.Load());
    EXPECT_EQ(meta.GetCardMetaData(0)->sell_value, 900);
    EXPECT_EQ(CardMetaDataResource::GetPath(), DataTableSource::GetPath("card_meta_data"));
}

TEST_F(CardMetaDataResourceTest, ABadRowIsLoggedAndLeavesAGap)
{
    // "7.5" is a number but not an integer, so the first row fails while the others still read.
    m_tables.InstallBundle({{"card_meta_data", ReplaceOnce(Fixture(), R"(feed_xp="7")", R"(feed_xp="7.5")")}});
    CardMetaDataResource meta;
    EXPECT_FALSE(meta.Load());
    // Adding both counts lets the message be either a warning or an error.
    EXPECT_GE(m_console.Count(LogSeverity::Warning) + m_console.Count(LogSeverity::Error), 1);
    EXPECT_EQ(meta.GetCardMetaData(0), nullptr);
    ASSERT_NE(meta.GetCardMetaData(1), nullptr);
    // The gap still counts as a row, which is why level 1 stays at position 1.
    EXPECT_EQ(meta.GetNumRows(), 21);
}

TEST_F(CardMetaDataResourceTest, LoadingTwiceAppendsAndTheFirstRowsStay)
{
    m_tables.InstallBundle({{"card_meta_data", Fixture()}});
    CardMetaDataResource meta;
    ASSERT_TRUE(meta.Load());
    // The changed sell value marks the second load: its first row lands at position 21, straight
    // after the 21 rows already there.
    m_tables.InstallBundle({{"card_meta_data", ReplaceOnce(Fixture(), R"(sell_value="900")", R"(sell_value="1")")}});
    ASSERT_TRUE(meta.Load());
    EXPECT_EQ(meta.GetNumRows(), 42);
    EXPECT_EQ(meta.GetCardMetaData(0)->sell_value, 900);
    EXPECT_EQ(meta.GetCardMetaData(21)->sell_value, 1);
}

TEST(CardMetaDataFakeTest, FakeRowHasItsFixedNumbers)
{
    const CardMetaDataResource::CardMetaData row = CardMetaDataResource::GetfakeData();
    EXPECT_EQ(row.max_level, 10);
    EXPECT_EQ(row.global_max_card_stat_value, 2900);
    EXPECT_FLOAT_EQ(row.xp_needed_to_max_scale, 0.72f);
    EXPECT_FLOAT_EQ(row.position_defense_multipliers, 1.0f);
    EXPECT_FLOAT_EQ(row.guard_attack_multiplier, 0.0f);
}

}  // namespace
