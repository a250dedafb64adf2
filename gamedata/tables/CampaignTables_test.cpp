/*
 * Loads the campaign match, team odds, opportunity difficulty and story tables from bundle texts
 * and checks lookups, gaps and error handling. Matches, odds and stories load themselves on the
 * first read, so several tests never call Allocate; the difficulty tiers stay empty until
 * AllocateFromXml is called. Tests for damaged input replace one piece of the fixture, load again
 * and check both the logged message and what is left. What becomes of a bad row differs: matches
 * and odds keep an empty place, difficulty tiers close up, and stories may keep a partly read
 * panel.
 */
#include <gtest/gtest.h>

#include "engine/testing/ConsoleCapture.h"
#include "gamedata/tables/OpportunityDifficultyDataResource.h"
#include "gamedata/tables/SinglePlayerMatchesDataResource.h"
#include "gamedata/tables/StoryDataResource.h"
#include "gamedata/tables/TeamOddsDataResource.h"
#include "gamedata/testing/DataTableFixture.h"
#include "gamedata/testing/FixtureText.h"

namespace {

using engine::LogSeverity;
using engine::testing::ConsoleCapture;
using Character = StoryManager::Character;
using Expression = StoryManager::CharacterExpression;
using Pos = StoryManager::CenterCharacterPos;

class CampaignTablesTest : public ::testing::Test
{
protected:
    // Tables given here exist in the bundle only, and a second call replaces the first, which lets
    // one test load several versions of the same table.
    void Install(std::string_view table, std::string text) { m_tables.InstallBundle({{std::string(table), std::move(text)}}); }
    static std::string Fixture(std::string_view table) { return DataTableFixture::ReadFixture(std::string(table) + ".xml"); }

    DataTableFixture m_tables;
    ConsoleCapture m_console;
};

TEST_F(CampaignTablesTest, CampaignMatchesLoadInFileOrder)
{
    Install(SinglePlayerMatchesDataResource::TABLE_NAME, Fixture(SinglePlayerMatchesDataResource::TABLE_NAME));
    SinglePlayerMatchesDataResource matches;
    // No Allocate comes before this: asking for the count is enough to load the table.
    EXPECT_EQ(matches.GetNumSinglePlayerMatches(), 3);
    EXPECT_EQ(matches.NumSinglePlayerMatches(), 3);
    EXPECT_TRUE(m_console.Lines().empty());

    const SinglePlayerMatch* first = matches.GetSinglePlayerMatchData(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Id, 100);
    EXPECT_EQ(first->CardReward, 96);
    EXPECT_EQ(first->DraftTokenReward, -1);
    EXPECT_EQ(first->ClutchRewardsDraftList, "clutch_a");
    EXPECT_EQ(first->EliteOpponentId, 10);
    EXPECT_EQ(first->EliteGoldInventoryReward, 3);
    EXPECT_FALSE(first->CheckpointIcon);

    const SinglePlayerMatch* second = matches.GetSinglePlayerMatchData(1);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->CardReward, -1);
    EXPECT_TRUE(second->CheckpointIcon);
    EXPECT_EQ(second->FameRequired, 40);
    EXPECT_EQ(second->ClutchRewardsDraftList, "");
}

TEST_F(CampaignTablesTest, CampaignLookupIsByPositionWithTheCountGivingTheLastRow)
{
    Install(SinglePlayerMatchesDataResource::TABLE_NAME, Fixture(SinglePlayerMatchesDataResource::TABLE_NAME));
    SinglePlayerMatchesDataResource matches;
    // Positions 0 to 2 hold the three matches, and 3, the count itself, is accepted and gives the
    // last one. So 2 and 3 both return Id 102, while 4 is the first position that gives null.
    ASSERT_NE(matches.GetSinglePlayerMatchData(3), nullptr);
    EXPECT_EQ(matches.GetSinglePlayerMatchData(3)->Id, 102);
    EXPECT_EQ(matches.GetSinglePlayerMatchData(2)->Id, 102);
    EXPECT_EQ(matches.GetSinglePlayerMatchData(4), nullptr);
    EXPECT_EQ(matches.GetSinglePlayerMatchData(-1), nullptr);
}

TEST_F(CampaignTablesTest, ABrokenCampaignRowIsLoggedAndTheOthersKeepTheirPositions)
{
    // Takes a required attribute away from the second match only.
    Install(SinglePlayerMatchesDataResource::TABLE_NAME,
            ReplaceOnce(Fixture(SinglePlayerMatchesDataResource::TABLE_NAME), R"(victory_draft_list="victory_b")", ""));
    SinglePlayerMatchesDataResource matches;
    EXPECT_FALSE(matches.Allocate());
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Attribute \"victory_draft_list\" does not exists"));
    // The count still includes the broken row, so it is the number of places, not of usable
    // matches. A loop over the positions has to check for null.
    EXPECT_EQ(matches.GetNumSinglePlayerMatches(), 3);
    EXPECT_EQ(matches.GetSinglePlayerMatchData(1), nullptr);
    ASSERT_NE(matches.GetSinglePlayerMatchData(2), nullptr);
    EXPECT_EQ(matches.GetSinglePlayerMatchData(2)->Id, 102);
}

TEST_F(CampaignTablesTest, AMissingOrEmptyCampaignTableHasNoRows)
{
    SinglePlayerMatchesDataResource missing;
    EXPECT_FALSE(missing.Allocate());
    EXPECT_EQ(missing.GetNumSinglePlayerMatches(), 0);
    // Position 0 equals the count here. The rule that the count gives the last row must not apply
    // to an empty table, where it would reach for a row before the first.
    EXPECT_EQ(missing.GetSinglePlayerMatchData(0), nullptr);

    // A root element without rows is reported as a failure, just like a missing table.
    Install(SinglePlayerMatchesDataResource::TABLE_NAME, "<single_player_matches/>");
    SinglePlayerMatchesDataResource empty;
    EXPECT_FALSE(empty.Allocate());
    EXPECT_EQ(empty.GetNumSinglePlayerMatches(), 0);
}

TEST_F(CampaignTablesTest, TeamOddsAreLookedUpByCheckedIndex)
{
    Install(TeamOddsDataResource::TABLE_NAME, Fixture(TeamOddsDataResource::TABLE_NAME));
    TeamOddsDataResource odds;
    ASSERT_EQ(odds.GetNumTeamOdds(), 3);
    ASSERT_NE(odds.GetTeamOddsData(0), nullptr);
    EXPECT_EQ(odds.GetTeamOddsData(0)->PowerDifference, -10);
    EXPECT_EQ(odds.GetTeamOddsData(2)->SimulationOdds, 80);
    // Here a position equal to the count is a miss, unlike in the campaign match table.
    EXPECT_EQ(odds.GetTeamOddsData(3), nullptr);
    EXPECT_EQ(odds.GetTeamOddsData(-1), nullptr);
}

TEST_F(CampaignTablesTest, TeamOddsRowWithoutAttributesIsLeftOut)
{
    // An element without attributes does not become a row of zeros. Its place stays empty, so the
    // row for a difference of 10 is still found at position 2.
    Install(TeamOddsDataResource::TABLE_NAME, ReplaceOnce(Fixture(TeamOddsDataResource::TABLE_NAME),
                                                          R"(<team_odd power_difference="0" simulation_odds="50"/>)", "<team_odd/>"));
    TeamOddsDataResource odds;
    EXPECT_FALSE(odds.Allocate());
    EXPECT_EQ(odds.GetTeamOddsData(1), nullptr);
    ASSERT_NE(odds.GetTeamOddsData(2), nullptr);
    EXPECT_EQ(odds.GetTeamOddsData(2)->PowerDifference, 10);
}

TEST_F(CampaignTablesTest, DifficultyTierIsTheHighestReachedStatValue)
{
    Install(OpportunityDifficultyDataResource::TABLE_NAME, Fixture(OpportunityDifficultyDataResource::TABLE_NAME));
    OpportunityDifficultyDataResource tiers;
    // Nothing is loaded on demand in this table; a lookup before AllocateFromXml finds no tier.
    EXPECT_EQ(tiers.GetOpportunityDifficultyTier(10), nullptr);
    ASSERT_TRUE(tiers.AllocateFromXml());
    ASSERT_EQ(tiers.Tiers().size(), 4u);

    // The tier chosen has the highest StatValue that the stat reaches: 75 and 50 give 50, while 49
    // falls back to 0. Above the top the last tier holds, so 5000 gives 100. A stat below all
    // tiers, such as -5, also gives the 100 tier and not the lowest one.
    const struct
    {
        int m_stat;
        int m_tierStatValue;
        // The weight shows which row was picked, also where the stat value alone would not tell.
        float m_firstWeight;
    } cases[] = {{75, 50, 0.1f}, {50, 50, 0.1f}, {49, 0, 0.5f}, {0, 0, 0.5f}, {100, 100, 0.0f}, {5000, 100, 0.0f}, {-5, 100, 0.0f}};
    for (const auto& c : cases)
    {
        const OpportunityDifficultyTier* tier = tiers.GetOpportunityDifficultyTier(c.m_stat);
        ASSERT_NE(tier, nullptr) << c.m_stat;
        EXPECT_EQ(tier->StatValue, c.m_tierStatValue) << c.m_stat;
        ASSERT_EQ(tier->DifficultyWeights.size(), 5u);
        EXPECT_FLOAT_EQ(tier->DifficultyWeights[0], c.m_firstWeight) << c.m_stat;
    }
    EXPECT_FLOAT_EQ(tiers.GetOpportunityDifficultyTier(100)->DifficultyWeights[4], 1.5f);
}

TEST_F(CampaignTablesTest, DifficultyTiersStayWhenTheTextHasNoRowsAndBadRowsAreLeftOut)
{
    Install(OpportunityDifficultyDataResource::TABLE_NAME, Fixture(OpportunityDifficultyDataResource::TABLE_NAME));
    OpportunityDifficultyDataResource tiers;
    ASSERT_TRUE(tiers.AllocateFromXml());

    // A text without rows leaves the four loaded tiers in place, although the call returns false.
    // The achievements table, by contrast, is emptied before it loads.
    Install(OpportunityDifficultyDataResource::TABLE_NAME, "<opp_difficulty_tiers/>");
    EXPECT_FALSE(tiers.AllocateFromXml());
    EXPECT_EQ(tiers.Tiers().size(), 4u);

    // Decimals need a point, so "0,3" is rejected and its row dropped. As this text does have
    // rows, the remaining three replace the earlier four.
    Install(OpportunityDifficultyDataResource::TABLE_NAME,
            ReplaceOnce(Fixture(OpportunityDifficultyDataResource::TABLE_NAME), R"(diff_3="0.3")", R"(diff_3="0,3")"));
    EXPECT_FALSE(tiers.AllocateFromXml());
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Value of attribute \"diff_3\" can't be parsed to float"));
    ASSERT_EQ(tiers.Tiers().size(), 3u);
    // With the rejected tier gone, a stat of 75 lands on another one, recognisable by its first
    // weight of 9.0 instead of 0.1.
    EXPECT_FLOAT_EQ(tiers.GetOpportunityDifficultyTier(75)->DifficultyWeights[0], 9.0f);
}

TEST_F(CampaignTablesTest, StoryPanelsAreFilledThroughTheMappings)
{
    Install(StoryDataResource::TABLE_NAME, Fixture(StoryDataResource::TABLE_NAME));
    StoryDataResource stories;
    EXPECT_EQ(stories.GetNumStories(), 2);
    EXPECT_TRUE(m_console.Lines().empty());

    // Stories are found by their id, not by position: with two stories loaded, 7 is a valid
    // argument.
    const StoryData* story = stories.GetStoryData(7);
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->StoryId, 7);
    ASSERT_EQ(story->Panels.size(), 2u);
    const StoryPanel& first = story->Panels[0];
    EXPECT_EQ(first.LeftCharacter, Character::Coach);
    EXPECT_EQ(first.RightCharacter, Character::Opponent);
    EXPECT_EQ(first.CenterCharacter, Character::CharacterNone);
    EXPECT_EQ(first.LeftExpression, Expression::Bad);
    EXPECT_EQ(first.CenterExpression, Expression::Good);
    // XML needs a bare ampersand escaped, so the plain "&" here shows that the speech arrives with
    // its entities resolved.
    EXPECT_EQ(first.LeftSpeech, "Welcome & good luck");
    EXPECT_EQ(first.CenterSpeech, "\xE2\x80\xA6");
    EXPECT_EQ(first.CenterCharPos, Pos::BottomRight);
    EXPECT_TRUE(first.TakesInput);
    EXPECT_FALSE(first.DarkenatorOn);

    const StoryPanel& second = story->Panels[1];
    EXPECT_EQ(second.LeftCharacter, Character::CharacterNone);
    EXPECT_EQ(second.RightCharacter, Character::Cheerleader);
    EXPECT_EQ(second.CenterExpression, Expression::Bad);
    EXPECT_EQ(second.CenterCharPos, Pos::CenterCenter);
    EXPECT_EQ(stories.GetStoryData(9), nullptr);
}

TEST_F(CampaignTablesTest, AStoryPanelPastTheEndAddsDefaultPanelsBeforeIt)
{
    Install(StoryDataResource::TABLE_NAME, Fixture(StoryDataResource::TABLE_NAME));
    StoryDataResource stories;
    // This story's only row has panel id 3. The id is used as a position, so the list grows to
    // four and the places 0 to 2 are filled with default panels.
    const StoryData* story = stories.GetStoryData(8);
    ASSERT_NE(story, nullptr);
    ASSERT_EQ(story->Panels.size(), 4u);
    for (int i = 0; i < 3; ++i)
    {
        const StoryPanel& blank = story->Panels[static_cast<std::size_t>(i)];
        // Filler panels carry their own position as PanelId, so a caller cannot recognise them by
        // the id.
        EXPECT_EQ(blank.PanelId, i);
        EXPECT_EQ(blank.LeftCharacter, Character::CharacterNone);
        EXPECT_EQ(blank.CenterExpression, Expression::Good);
        // A filler panel starts at TopLeft; CenterCenter is what a row gets when it lacks the
        // attribute.
        EXPECT_EQ(blank.CenterCharPos, Pos::TopLeft);
        EXPECT_EQ(blank.LeftSpeech, "");
        EXPECT_FALSE(blank.TakesInput);
        EXPECT_FALSE(blank.DarkenatorOn);
    }
    EXPECT_EQ(story->Panels[3].LeftCharacter, Character::Owner);
    EXPECT_EQ(story->Panels[3].CenterCharPos, Pos::TopCenter);
    EXPECT_TRUE(story->Panels[3].DarkenatorOn);
}

TEST_F(CampaignTablesTest, AStoryRowMissingItsCentrePositionIsFilledAndLoggedAndLoadingGoesOn)
{
    // In this table a missing centre position does not cost the row. The error is logged and
    // Allocate returns false, but the panel stays, with CenterCenter and its other values intact.
    Install(StoryDataResource::TABLE_NAME, ReplaceOnce(Fixture(StoryDataResource::TABLE_NAME), R"(center_position="BottomRight")", ""));
    StoryDataResource stories;
    EXPECT_FALSE(stories.Allocate());
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Attribute \"center_position\" does not exists"));
    const StoryData* story = stories.GetStoryData(7);
    ASSERT_NE(story, nullptr);
    ASSERT_EQ(story->Panels.size(), 2u);
    EXPECT_EQ(story->Panels[0].CenterCharPos, Pos::CenterCenter);
    EXPECT_EQ(story->Panels[0].LeftCharacter, Character::Coach);
    EXPECT_NE(stories.GetStoryData(8), nullptr);
}

TEST_F(CampaignTablesTest, StoryRowsWithoutAUsablePanelIdAreLeftOut)
{
    // The id decides how long the panel list becomes, so a negative, a very large and an
    // unreadable one are refused before they can size it.
    for (const char* panelId : {R"(panel_id="-1")", R"(panel_id="1000")", R"(panel_id="x")"})
    {
        m_console.Clear();
        Install(StoryDataResource::TABLE_NAME, ReplaceOnce(Fixture(StoryDataResource::TABLE_NAME), R"(panel_id="3")", panelId));
        StoryDataResource stories;
        EXPECT_FALSE(stories.Allocate()) << panelId;
        EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Data table \"story_data\": row 1 left out")) << panelId;
        ASSERT_NE(stories.GetStoryData(8), nullptr);
        // The story itself still exists, only without panels. Code that finds a story has to check
        // the list before it takes the first panel.
        EXPECT_TRUE(stories.GetStoryData(8)->Panels.empty());
        EXPECT_EQ(stories.GetStoryData(7)->Panels.size(), 2u);
    }
}

}  // namespace
