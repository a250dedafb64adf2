/*
 * Checks the card camera defaults and the VIP perks tables against fixture XML, both for clean
 * texts and for texts with one value changed. Camera rows are found by rarity, position and card
 * size, the rarity being derived from an evolution level; the built-in copy is tried first and the
 * bundle copy serves when it is absent or broken. VIP rows are found by position, and a level is
 * worked out from points. Both tables need Allocate before a lookup can find anything, but
 * repeating it rereads the camera table and appends to the VIP one.
 */
#include <gtest/gtest.h>

#include "engine/testing/ConsoleCapture.h"
#include "gamedata/tables/CardCameraDefaultsDataResource.h"
#include "gamedata/tables/VIPPerksDataResource.h"
#include "gamedata/testing/DataTableFixture.h"
#include "gamedata/testing/FixtureText.h"

namespace {

using engine::LogSeverity;
using engine::testing::ConsoleCapture;

class CardCameraAndVipTablesTest : public ::testing::Test
{
protected:
    static std::string Fixture(std::string_view table) { return DataTableFixture::ReadFixture(std::string(table) + ".xml"); }

    DataTableFixture m_tables;
    ConsoleCapture m_console;
};

TEST_F(CardCameraAndVipTablesTest, CameraRowsAreFoundByEvolutionLevelPositionAndSize)
{
    m_tables.AddResource(CardCameraDefaultsDataResource::TABLE_NAME, Fixture(CardCameraDefaultsDataResource::TABLE_NAME));
    CardCameraDefaultsDataResource cameras;
    ASSERT_TRUE(cameras.Allocate());
    EXPECT_TRUE(m_console.Lines().empty());

    const CardCameraDefaults* forward = cameras.GetCardCameraDefaultsData(9, 2, "med");
    ASSERT_NE(forward, nullptr);
    // Levels 6 and 9 both map to rarity 3, so they return the very same row and not two equal
    // copies. Level 10 maps to rarity 4, for which there is no "med" row at position 2.
    EXPECT_EQ(cameras.GetCardCameraDefaultsData(6, 2, "med"), forward);
    EXPECT_EQ(cameras.GetCardCameraDefaultsData(10, 2, "med"), nullptr);
    EXPECT_EQ(cameras.GetCardCameraDefaultsData(9, 2, "lrg"), nullptr);
    EXPECT_EQ(forward->CardRarity, 3);
    EXPECT_EQ(forward->Position, 2);
    EXPECT_FLOAT_EQ(forward->Rotation, 2.0f);
    EXPECT_FLOAT_EQ(forward->Fov, 30.5f);
    EXPECT_FLOAT_EQ(forward->CamPos.x, -1.5f);
    EXPECT_FLOAT_EQ(forward->CamPos.z, -3.0f);
    EXPECT_FLOAT_EQ(forward->CamLookat.x, 0.25f);
    EXPECT_FLOAT_EQ(forward->IndexLightDir.x, 0.5f);
    EXPECT_FLOAT_EQ(forward->RimLightDir.x, -0.5f);
    EXPECT_FLOAT_EQ(forward->RimLightColour.g, 0.8f);
    EXPECT_FLOAT_EQ(forward->RimLightColour.a, 1.0f);
    EXPECT_EQ(forward->AnimClip, "pose_forward");
    EXPECT_TRUE(forward->HasBall);
    EXPECT_FLOAT_EQ(forward->FrameScrubTime, 0.75f);
    EXPECT_FALSE(forward->IsAnimated);  // a flag is only 1
    EXPECT_TRUE(forward->IsAnimatedLarge);

    // Level 10 maps to rarity 4, and its row exists only for the matching position and size.
    const CardCameraDefaults* centre = cameras.GetCardCameraDefaultsData(10, 0, "lrg");
    ASSERT_NE(centre, nullptr);
    EXPECT_EQ(centre->AnimClip, "pose_center");
}

TEST_F(CardCameraAndVipTablesTest, CameraLookupsOutsideTheTableReportAMiss)
{
    m_tables.AddResource(CardCameraDefaultsDataResource::TABLE_NAME, Fixture(CardCameraDefaultsDataResource::TABLE_NAME));
    CardCameraDefaultsDataResource cameras;
    ASSERT_TRUE(cameras.Allocate());
    // The level is used as an index into a fixed table whose last entry is 20, so -1 and 21 have
    // to be caught before it is read.
    EXPECT_EQ(cameras.GetCardCameraDefaultsData(-1, 0, "med"), nullptr);
    EXPECT_EQ(cameras.GetCardCameraDefaultsData(21, 0, "med"), nullptr);
    EXPECT_EQ(cameras.GetCardCameraDefaultsData(9, 3, "med"), nullptr);
    EXPECT_EQ(cameras.GetCardCameraDefaultsData(9, -1, "med"), nullptr);
    // After freeing, the lookup misses although the resource is still there: reading does not load
    // the table again.
    cameras.FreeAllocated();
    EXPECT_EQ(cameras.GetCardCameraDefaultsData(9, 2, "med"), nullptr);
}

TEST_F(CardCameraAndVipTablesTest, EvolutionLevelsMapToRarities)
{
    EXPECT_EQ(CardCameraDefaultsDataResource::CARD_EVO_TO_RARITY[9], 3);
    EXPECT_EQ(CardCameraDefaultsDataResource::CARD_EVO_TO_RARITY[10], 4);
    EXPECT_EQ(CardCameraDefaultsDataResource::CARD_EVO_TO_RARITY[20], 5);
}

TEST_F(CardCameraAndVipTablesTest, TheBuiltInCameraCopyWinsOverTheBundleCopy)
{
    // The two copies differ only in this clip name, which makes it show where a row came from.
    const std::string bundleCopy =
        ReplaceOnce(Fixture(CardCameraDefaultsDataResource::TABLE_NAME), R"(anim_clip="pose_forward")", R"(anim_clip="from_bundle")");
    m_tables.InstallBundle({{std::string(CardCameraDefaultsDataResource::TABLE_NAME), bundleCopy}});
    CardCameraDefaultsDataResource cameras;
    ASSERT_TRUE(cameras.Allocate());
    EXPECT_EQ(cameras.GetCardCameraDefaultsData(9, 2, "med")->AnimClip, "from_bundle");

    m_tables.AddResource(CardCameraDefaultsDataResource::TABLE_NAME, Fixture(CardCameraDefaultsDataResource::TABLE_NAME));
    // Allocating again on the same object starts over from the sources, so the newly added
    // built-in copy takes the place of the bundle rows.
    ASSERT_TRUE(cameras.Allocate());
    EXPECT_EQ(cameras.GetCardCameraDefaultsData(9, 2, "med")->AnimClip, "pose_forward");
}

TEST_F(CardCameraAndVipTablesTest, ABrokenCameraRowIsLeftOutAndTheOthersLoad)
{
    // There is no bundle copy at this point, so the damaged built-in copy is used as far as it
    // goes: the bad row is missing and the other one is kept.
    m_tables.AddResource(CardCameraDefaultsDataResource::TABLE_NAME,
                         ReplaceOnce(Fixture(CardCameraDefaultsDataResource::TABLE_NAME), R"(fov="30.5")", R"(fov="wide")"));
    CardCameraDefaultsDataResource cameras;
    EXPECT_FALSE(cameras.Allocate());
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Value \"wide\" of attribute \"fov\" can't be parsed to float"));
    EXPECT_EQ(cameras.GetCardCameraDefaultsData(9, 2, "med"), nullptr);
    EXPECT_NE(cameras.GetCardCameraDefaultsData(10, 0, "lrg"), nullptr);

    // With a clean copy in the bundle, the broken built-in copy gives way to it.
    m_tables.InstallBundle({{std::string(CardCameraDefaultsDataResource::TABLE_NAME), Fixture(CardCameraDefaultsDataResource::TABLE_NAME)}});
    // The result is true although the built-in copy is still damaged, since the rows came from the
    // bundle copy without an error.
    EXPECT_TRUE(cameras.Allocate());
    EXPECT_NE(cameras.GetCardCameraDefaultsData(9, 2, "med"), nullptr);
}

TEST_F(CardCameraAndVipTablesTest, ALaterCameraRowReplacesAnEarlierOneOfTheSameKey)
{
    // Gives the second row the key of the first, so both compete for rarity 3, position 2 and
    // "med".
    const std::string text = ReplaceOnce(Fixture(CardCameraDefaultsDataResource::TABLE_NAME), R"(rarity="4" position="0" card_size="lrg")",
                                         R"(rarity="3" position="2" card_size="med")");
    m_tables.AddResource(CardCameraDefaultsDataResource::TABLE_NAME, text);
    CardCameraDefaultsDataResource cameras;
    // A repeated key is no error here and the last row wins, whereas the game settings keep the
    // first value of a repeated name.
    ASSERT_TRUE(cameras.Allocate());
    EXPECT_EQ(cameras.GetCardCameraDefaultsData(9, 2, "med")->AnimClip, "pose_center");
}

TEST_F(CardCameraAndVipTablesTest, NoCameraTableGivesFalse)
{
    CardCameraDefaultsDataResource cameras;
    EXPECT_FALSE(cameras.Allocate());
    EXPECT_EQ(cameras.GetCardCameraDefaultsData(9, 2, "med"), nullptr);
}

TEST_F(CardCameraAndVipTablesTest, VipLevelIsTheHighestRequirementReached)
{
    m_tables.AddResource(VIPPerksDataResource::TABLE_NAME, Fixture(VIPPerksDataResource::TABLE_NAME));
    VIPPerksDataResource vip;
    ASSERT_TRUE(vip.Allocate());
    ASSERT_EQ(vip.GetNumVIPLevels(), 4);
    // The levels start at 0, 100, 300 and 600 points. A requirement counts as reached when the
    // points equal it: 299 is level 1 and 300 is level 2. Points below 0 give level 0, and points
    // past the last requirement stay at level 3.
    const std::pair<int, int> cases[] = {{0, 0}, {50, 0}, {99, 0}, {100, 1}, {299, 1}, {300, 2}, {599, 2}, {600, 3}, {5000, 3}, {-10, 0}};
    for (const auto& [points, level] : cases)
        EXPECT_EQ(vip.GetVIPLevelForPoints(points), level) << points;
}

TEST_F(CardCameraAndVipTablesTest, VipRowsCarryTheirPerks)
{
    m_tables.AddResource(VIPPerksDataResource::TABLE_NAME, Fixture(VIPPerksDataResource::TABLE_NAME));
    VIPPerksDataResource vip;
    ASSERT_TRUE(vip.Allocate());
    const VIPPerksData* level2 = vip.GetVIPPerksData(2);
    ASSERT_NE(level2, nullptr);
    EXPECT_EQ(level2->RequiredPoints, 300);
    EXPECT_EQ(level2->LevelUpCostBonus, 20);
    EXPECT_EQ(level2->EvolveCostBonus, 10);
    EXPECT_EQ(level2->FriendDraftCostBonus, 2);
    EXPECT_EQ(level2->ProDraftCostBonus, 6);
    EXPECT_EQ(level2->AceDraftCostBonus, 8);
    EXPECT_TRUE(level2->AdsDisabled);
    EXPECT_TRUE(level2->AutoPowerPlayUnlocked);
    EXPECT_FALSE(level2->EliteZone2Unlocked);  // "2" is no flag
    EXPECT_EQ(vip.GetVIPPerksData(4), nullptr);
    EXPECT_EQ(vip.GetVIPPerksData(-1), nullptr);
}

TEST_F(CardCameraAndVipTablesTest, AOneRowVipTableAlwaysGivesLevelZero)
{
    const std::string all = Fixture(VIPPerksDataResource::TABLE_NAME);
    // Cuts the text from the level 1 row up to the closing tag, which leaves the level 0 row
    // alone. The search needs exactly this spelling in the fixture; if it were not found, nothing
    // would be cut and the row count check would fail.
    const std::size_t second = all.find("<vip_perks level=\"1\"");
    const std::size_t end = all.find("</vip_perks>");
    m_tables.AddResource(VIPPerksDataResource::TABLE_NAME, all.substr(0, second) + all.substr(end));
    VIPPerksDataResource vip;
    ASSERT_TRUE(vip.Allocate());
    ASSERT_EQ(vip.GetNumVIPLevels(), 1);
    for (int points : {0, 1, 100, 100000})
        EXPECT_EQ(vip.GetVIPLevelForPoints(points), 0) << points;
    // A table that was never allocated has no rows at all and still answers 0.
    VIPPerksDataResource empty;
    EXPECT_EQ(empty.GetVIPLevelForPoints(500), 0);
}

TEST_F(CardCameraAndVipTablesTest, ABrokenVipRowLeavesItsLevelUnreachable)
{
    // The replacement holds two letters O instead of zeros, so it is no integer.
    m_tables.AddResource(VIPPerksDataResource::TABLE_NAME,
                         ReplaceOnce(Fixture(VIPPerksDataResource::TABLE_NAME), R"(required="300")", R"(required="3OO")"));
    VIPPerksDataResource vip;
    EXPECT_FALSE(vip.Allocate());
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "attribute \"required\" can't be parsed to int"));
    // The broken row keeps its place, so level 3 stays at position 3 and the count remains 4.
    EXPECT_EQ(vip.GetNumVIPLevels(), 4);
    EXPECT_EQ(vip.GetVIPPerksData(2), nullptr);
    ASSERT_NE(vip.GetVIPPerksData(3), nullptr);
    EXPECT_EQ(vip.GetVIPLevelForPoints(299), 1);
    // With 350 points level 2 would be due, but its place is empty, so the search settles on level
    // 1. The gap does not stop it from reaching level 3 at 600.
    EXPECT_EQ(vip.GetVIPLevelForPoints(350), 1);
    EXPECT_EQ(vip.GetVIPLevelForPoints(600), 3);
}

TEST_F(CardCameraAndVipTablesTest, AnUnreadableLastVipRowCapsTheLevelBelowIt)
{
    m_tables.AddResource(VIPPerksDataResource::TABLE_NAME,
                         ReplaceOnce(Fixture(VIPPerksDataResource::TABLE_NAME), R"(required="600")", ""));
    VIPPerksDataResource vip;
    EXPECT_FALSE(vip.Allocate());
    // The last row has no readable requirement, so the highest level that can be reached is the
    // one before it, however many points there are.
    EXPECT_EQ(vip.GetVIPLevelForPoints(5000), 2);
}

TEST_F(CardCameraAndVipTablesTest, VipAllocateAppendsAgainAndFreeEmpties)
{
    m_tables.AddResource(VIPPerksDataResource::TABLE_NAME, Fixture(VIPPerksDataResource::TABLE_NAME));
    VIPPerksDataResource vip;
    ASSERT_TRUE(vip.Allocate());
    // Unlike the achievements table, this one is not cleared by Allocate: the second call adds
    // four more rows, which makes eight.
    ASSERT_TRUE(vip.Allocate());
    EXPECT_EQ(vip.GetNumVIPLevels(), 8);
    // Position 5 is the second row of the second copy (4 + 1), so position and Level no longer
    // agree. To reload the table, call FreeAllocated first.
    EXPECT_EQ(vip.GetVIPPerksData(5)->Level, 1);
    vip.FreeAllocated();
    EXPECT_EQ(vip.GetNumVIPLevels(), 0);
}

}  // namespace
