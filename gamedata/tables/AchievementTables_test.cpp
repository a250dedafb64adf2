/*
 * Loads the achievement, gallery achievement and game settings tables from fixture XML and checks
 * their rows, lookups, fallbacks and logged errors. A typical test puts a fixture text, whole or
 * with one piece replaced, into the built-in resources or the bundle, allocates a table object and
 * reads it back, while a console capture records what loading logged. The text has to be in place
 * before Allocate, because that call reads it. The settings tests derive from the achievement
 * fixture and install their table in the constructor, so their bodies start with a usable text.
 */
#include <tuple>

#include <gtest/gtest.h>

#include "engine/testing/ConsoleCapture.h"
#include "gamedata/tables/AchievementsDataResource.h"
#include "gamedata/tables/GalleryAchievementsDataResource.h"
#include "gamedata/tables/GameSettingsData.h"
#include "gamedata/testing/DataTableFixture.h"
#include "gamedata/testing/FixtureText.h"

namespace {

using engine::LogSeverity;
using engine::testing::ConsoleCapture;

class AchievementTablesTest : public ::testing::Test
{
protected:
    static std::string Fixture(std::string_view table) { return DataTableFixture::ReadFixture(std::string(table) + ".xml"); }
    // The bundle handed over holds just this one table. A later call takes the place of an earlier
    // one, which the tests that install twice depend on.
    void Install(std::string_view table, std::string text) { m_tables.InstallBundle({{std::string(table), std::move(text)}}); }

    // Built before m_console and destroyed after it, so the capture does not exist yet while the
    // table fixture sets itself up.
    DataTableFixture m_tables;
    ConsoleCapture m_console;
};

TEST_F(AchievementTablesTest, AchievementsReadTheirFiveTiers)
{
    m_tables.AddResource(AchievementsDataResource::TABLE_NAME, Fixture(AchievementsDataResource::TABLE_NAME));
    AchievementsDataResource achievements;
    ASSERT_TRUE(achievements.Allocate());
    ASSERT_EQ(achievements.GetNumAchievements(), 2);

    // The pointer refers into the table's own list, so it may be used only until the next Allocate
    // or FreeAllocated.
    const AchievementsDataResource::AchievementData* wins = achievements.GetAchievementData("win_matches");
    ASSERT_NE(wins, nullptr);
    EXPECT_EQ(wins->NameStringId, "ACH_WIN_NAME");
    EXPECT_EQ(wins->DescriptionStringIdSingular, "ACH_WIN_DESC_1");
    EXPECT_FALSE(wins->CustomProgression);
    const auto& first = wins->tiers[0];
    EXPECT_EQ(first.TargetValue, 1);
    EXPECT_EQ(first.RewardVirtualCurrency, 100);
    EXPECT_EQ(first.RewardPremiumCurrency, 0);  // empty
    EXPECT_EQ(first.RewardFriendPoints, 5);
    // Cash cards run from cc_0 to cc_4 and evo cards from ec_0 to ec_4. The values 1, 5, 6 and 10
    // sit at the ends of the two runs, so a suffix read into the wrong end field shows up here.
    EXPECT_EQ(first.RewardCashCardsBronze, 1);
    EXPECT_EQ(first.RrewardCashCardsUltraGold, 5);
    EXPECT_EQ(first.RewardEvoCardsBronze, 6);
    EXPECT_EQ(first.RewardEvoCardsUltraGold, 10);
    EXPECT_EQ(first.GooglePlayId, "CgkI_win_1");
    // Tiers are counted from 0 in the attribute names, so the fifth tier comes from the "t4_"
    // attributes and "gp_id_4", although the id text itself ends in 5.
    EXPECT_EQ(wins->tiers[4].TargetValue, 500);
    EXPECT_EQ(wins->tiers[4].RewardPremiumCurrency, 50);
    EXPECT_EQ(wins->tiers[4].GooglePlayId, "CgkI_win_5");
    // A tier without a target is still present, with 0 and an empty id. Callers have to treat a
    // target of 0 as "no such tier" themselves.
    EXPECT_EQ(wins->tiers[2].TargetValue, 0);
    EXPECT_EQ(wins->tiers[2].GooglePlayId, "");
}

TEST_F(AchievementTablesTest, AnAchievementWithoutTierAttributesHasZeroTiers)
{
    m_tables.AddResource(AchievementsDataResource::TABLE_NAME, Fixture(AchievementsDataResource::TABLE_NAME));
    AchievementsDataResource achievements;
    ASSERT_TRUE(achievements.Allocate());
    const AchievementsDataResource::AchievementData* gold = achievements.GetAchievementData("collect_gold_cards");
    ASSERT_NE(gold, nullptr);
    EXPECT_TRUE(gold->CustomProgression);
    EXPECT_EQ(gold->NameStringId, "");
    // The array has a fixed size of five, so this loop runs five times over zeroed tiers; a row
    // without tiers does not give an empty list.
    for (const auto& tier : gold->tiers)
    {
        EXPECT_EQ(tier.TargetValue, 0);
        EXPECT_EQ(tier.RewardVirtualCurrency, 0);
        EXPECT_EQ(tier.RewardEvoCardsGold, 0);
        EXPECT_EQ(tier.GooglePlayId, "");
    }
    EXPECT_EQ(achievements.GetAchievementData("missing"), nullptr);
}

TEST_F(AchievementTablesTest, AchievementIdsByIndexAreBoundsChecked)
{
    m_tables.AddResource(AchievementsDataResource::TABLE_NAME, Fixture(AchievementsDataResource::TABLE_NAME));
    AchievementsDataResource achievements;
    ASSERT_TRUE(achievements.Allocate());
    EXPECT_EQ(achievements.GetAchievementIdByIndex(1), "collect_gold_cards");
    // With two rows the valid positions are 0 and 1, so 2 is the first one outside. Both failing
    // calls return no id instead of an empty string.
    EXPECT_EQ(achievements.GetAchievementIdByIndex(2), std::nullopt);
    EXPECT_EQ(achievements.GetAchievementIdByIndex(-1), std::nullopt);
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "No achievement at index 2 of 2"));
    // Freeing also ends the life of the rows, so pointers fetched earlier must not be used after
    // it.
    achievements.FreeAllocated();
    EXPECT_EQ(achievements.GetNumAchievements(), 0);
}

TEST_F(AchievementTablesTest, GameCenterIdsNumberTiersFromOne)
{
    // The function is static and needs no loaded table; it neither looks the id up nor checks the
    // tier against the five that exist.
    EXPECT_EQ(AchievementsDataResource::GetAchievementGameCenterID("A", 0), "A_1");
    EXPECT_EQ(AchievementsDataResource::GetAchievementGameCenterID("win_matches", 4), "win_matches_5");
}

TEST_F(AchievementTablesTest, BadAchievementRowsAreLeftOut)
{
    // Both cases change the flag of "collect_gold_cards". Unlike a tier count, the flag has no
    // default: leaving it out is as much an error as text that is no integer.
    for (const auto& [from, to, log] :
         {std::tuple{R"(custom_progression="1")", "", "Attribute \"custom_progression\" does not exists"},
          std::tuple{R"(custom_progression="1")", R"(custom_progression="yes")", "attribute \"custom_progression\" can't be parsed to int"}})
    {
        // Drops what the previous round logged, so the message check below sees this round's load
        // only.
        m_console.Clear();
        m_tables.AddResource(AchievementsDataResource::TABLE_NAME, ReplaceOnce(Fixture(AchievementsDataResource::TABLE_NAME), from, to));
        AchievementsDataResource achievements;
        // False means that something was left out, not that the table is unusable: the other row
        // is loaded and can be looked up.
        EXPECT_FALSE(achievements.Allocate());
        EXPECT_TRUE(m_console.Contains(LogSeverity::Error, log));
        EXPECT_EQ(achievements.GetNumAchievements(), 1);
        EXPECT_NE(achievements.GetAchievementData("win_matches"), nullptr);
    }

    // One malformed count costs the whole achievement, not just the tier or the field. The row
    // that fails this time is "win_matches", and the other one survives.
    m_tables.AddResource(AchievementsDataResource::TABLE_NAME,
                         ReplaceOnce(Fixture(AchievementsDataResource::TABLE_NAME), R"(t0_vc="100")", R"(t0_vc="many")"));
    AchievementsDataResource achievements;
    EXPECT_FALSE(achievements.Allocate());
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Value \"many\" of attribute \"t0_vc\" can't be parsed to int"));
    EXPECT_EQ(achievements.GetAchievementData("win_matches"), nullptr);
    EXPECT_NE(achievements.GetAchievementData("collect_gold_cards"), nullptr);
}

TEST_F(AchievementTablesTest, AchievementsComeFromTheBuiltInResourceOnly)
{
    // The bundle gets a complete, well-formed table, yet nothing loads, because this table reads
    // the built-in resource only and none was added.
    Install(AchievementsDataResource::TABLE_NAME, Fixture(AchievementsDataResource::TABLE_NAME));
    AchievementsDataResource achievements;
    EXPECT_FALSE(achievements.Allocate());
    EXPECT_EQ(achievements.GetNumAchievements(), 0);
    // The path is worked out from the table name alone, so it is available even though the load
    // failed and never used it.
    EXPECT_EQ(achievements.GetPath(), DataTableSource::GetPath("achievements_data"));
}

TEST_F(AchievementTablesTest, GalleryTiersAreLookedUpByCheckedIndex)
{
    // In contrast to the achievements table, this one does load from the bundle.
    Install(GalleryAchievementsDataResource::TABLE_NAME, Fixture(GalleryAchievementsDataResource::TABLE_NAME));
    GalleryAchievementsDataResource gallery;
    ASSERT_TRUE(gallery.Allocate());
    ASSERT_EQ(gallery.GetNumGalleryAchievements(), 3);
    EXPECT_EQ(gallery.GetAchievementData(1)->CardCount(), 25);
    EXPECT_EQ(gallery.GetAchievementData(1)->InventoryCard(), 7);
    // Three tiers give the positions 0 to 2, so a position equal to the count is a miss, as is a
    // negative one.
    EXPECT_EQ(gallery.GetAchievementData(3), nullptr);
    EXPECT_EQ(gallery.GetAchievementData(-1), nullptr);
    EXPECT_EQ(gallery.GalleryAchievementsData().size(), 3u);

    // Setting the data replaces the whole list: three loaded tiers become the single one passed
    // in, now at position 0.
    gallery.SetGalleryAchievementsData({GalleryAchievementsDataResource::GalleryAchievementData(5, 1)});
    EXPECT_EQ(gallery.GetNumGalleryAchievements(), 1);
    EXPECT_EQ(gallery.GetAchievementData(0)->CardCount(), 5);
}

TEST_F(AchievementTablesTest, ABrokenGalleryTierLeavesAGap)
{
    // Tiers are addressed by position, so a broken row has to keep its place. Position 1 then
    // gives null and position 2 still gives the tier with 50 cards; closing the gap would shift
    // each later tier down by one.
    m_tables.AddResource(GalleryAchievementsDataResource::TABLE_NAME,
                         ReplaceOnce(Fixture(GalleryAchievementsDataResource::TABLE_NAME), R"(inventory_id="7")", ""));
    GalleryAchievementsDataResource gallery;
    EXPECT_FALSE(gallery.Allocate());
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Attribute \"inventory_id\" does not exists"));
    EXPECT_EQ(gallery.GetAchievementData(1), nullptr);
    EXPECT_EQ(gallery.GetAchievementData(2)->CardCount(), 50);
}

// Adds an installed settings table to the base fixture. The base members are built before this
// constructor body runs, so m_tables can be used in it.
class GameSettingsDataTest : public AchievementTablesTest
{
protected:
    GameSettingsDataTest() { Install(GameSettingsData::TABLE_NAME, Fixture(GameSettingsData::TABLE_NAME)); }
};

TEST_F(GameSettingsDataTest, SettingsReadBothEventForms)
{
    GameSettingsData settings;
    ASSERT_TRUE(settings.Allocate());
    EXPECT_EQ(settings.GetNumInventoryItems(), 5);
    // Values are kept as text, whatever they look like; turning them into numbers is left to the
    // typed readers.
    EXPECT_EQ(settings.GetGameSettingsEventValue(GameSettingsData::FRIEND_DRAFT_COST), "200");
    EXPECT_EQ(settings.GetGameSettingsEventValue(GameSettingsData::PREMIUM_DRAFT_COST), "1500");
    EXPECT_EQ(settings.GetGameSettingsEventValue(GameSettingsData::TOUR_BONUS_GOLD_CHANCE), "0.5");
    EXPECT_EQ(settings.GetGameSettingsEventValue("ignored_event_name"), std::nullopt);
}

TEST_F(GameSettingsDataTest, RepeatedNamesKeepTheFirstValueAndEmptyValuesAreKept)
{
    GameSettingsData settings;
    ASSERT_TRUE(settings.Allocate());
    // Both messages are errors in the log, but neither makes Allocate fail. "friend_draft_cost"
    // appears twice, and the first value, 200, stays.
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Reapeated Key on Game Settings"));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Value Null on Game Settings"));
    EXPECT_EQ(settings.GetIntValue(GameSettingsData::FRIEND_DRAFT_COST, 0), 200);
    // An empty value is stored as an empty string, which differs from the nullopt given for a name
    // that is not in the table.
    EXPECT_EQ(settings.GetGameSettingsEventValue(GameSettingsData::FP_FOR_SOCIAL_GIFTING), "");
}

TEST_F(GameSettingsDataTest, TypedReadersFallBackToTheirDefault)
{
    GameSettingsData settings;
    ASSERT_TRUE(settings.Allocate());
    // Loading the fixture logs a repeated key and an empty value. Without this call the check for
    // an empty console further down would fail.
    m_console.Clear();
    EXPECT_EQ(settings.GetIntValue(GameSettingsData::PREMIUM_DRAFT_COST, 0), 1500);
    EXPECT_FLOAT_EQ(settings.GetFloatValue(GameSettingsData::TOUR_BONUS_GOLD_CHANCE, 0.0f), 0.5f);
    EXPECT_TRUE(m_console.Lines().empty());

    // The default is returned for a missing name and for text that is no number alike; the warning
    // tells the two cases apart and names the value used.
    EXPECT_EQ(settings.GetIntValue(GameSettingsData::PVP_RECORD_FP_VICTORY, 25), 25);
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "Game setting \"pvp_record_fp_victory\" is missing; using 25"));
    EXPECT_EQ(settings.GetIntValue(GameSettingsData::SUPER_DRAFT_COST, 300), 300);
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "Game setting \"super_draft_cost\" has the value \"lots\", which is no int; using 300"));
    // The setting exists but its value is empty. That is no integer either, so the default of 10
    // is returned and not 0.
    EXPECT_EQ(settings.GetIntValue(GameSettingsData::FP_FOR_SOCIAL_GIFTING, 10), 10);
    // Whole numbers are valid floats, so "200" is read as 200.0 and the default of 1.0 is not
    // used.
    EXPECT_FLOAT_EQ(settings.GetFloatValue(GameSettingsData::FRIEND_DRAFT_COST, 1.0f), 200.0f);
    EXPECT_FLOAT_EQ(settings.GetFloatValue("tour_bonus", 0.25f), 0.25f);

    m_console.Clear();
    // The untyped getter has no default to fall back on, so a missing name is logged as an error
    // here, where the typed readers only warn.
    EXPECT_EQ(settings.GetGameSettingsEventValue("missing"), std::nullopt);
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Game setting \"missing\" is not in the table"));
}

TEST_F(GameSettingsDataTest, AnEventLackingItsNameIsLeftOutAndTheOthersLoad)
{
    // Replaces one occurrence only, so the second event named "friend_draft_cost" keeps its name.
    Install(GameSettingsData::TABLE_NAME, ReplaceOnce(Fixture(GameSettingsData::TABLE_NAME), "<name>friend_draft_cost</name>", ""));
    GameSettingsData settings;
    EXPECT_FALSE(settings.Allocate());
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "the event has no \"name\" element"));
    // The repeated event further down now stands alone.
    EXPECT_EQ(settings.GetIntValue(GameSettingsData::FRIEND_DRAFT_COST, 0), 999);
    EXPECT_EQ(settings.GetIntValue(GameSettingsData::PREMIUM_DRAFT_COST, 0), 1500);
}

TEST_F(GameSettingsDataTest, NoAssetOrNoEventsGiveAnEmptyTable)
{
    // An empty bundle takes away the text that the fixture constructor installed.
    m_tables.InstallBundle({});
    GameSettingsData settings;
    EXPECT_FALSE(settings.Allocate());
    EXPECT_EQ(settings.GetNumInventoryItems(), 0);

    // Well-formed text without a single event counts as a failed load too, so callers cannot take
    // false to mean that the asset is missing.
    Install(GameSettingsData::TABLE_NAME, "<KelEVDSContainer><events/></KelEVDSContainer>");
    EXPECT_FALSE(settings.Allocate());
    EXPECT_EQ(settings.GetNumInventoryItems(), 0);
    EXPECT_EQ(settings.GetIntValue(GameSettingsData::FRIEND_DRAFT_COST, 150), 150);
}

}  // namespace
