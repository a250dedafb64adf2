/*
 * Checks the cup record's text forms by writing or giving a text, reading it into m_record and
 * comparing the fields. Covered are a round trip through Save and Read, the earlier form, damaged
 * elements, a reset and the debug print. The captured console shows which elements were reported
 * as skipped.
 */
#include "multiplayer/dailycup/DailyCupManagerSave.h"

#include <gtest/gtest.h>

#include "engine/testing/ConsoleCapture.h"
#include "multiplayer/testing/FakePublicTeamDeckLoader.h"

namespace {

using engine::LogSeverity;
using Ints = std::vector<std::int32_t>;

// The fake deck loader records the requests made to it, so a test can tell whether reading a match
// asked for a deck.
class DailyCupManagerSaveTest : public ::testing::Test
{
protected:
    multiplayer::testing::FakePublicTeamDeckLoader m_decks;
    engine::testing::ConsoleCapture m_console;
    DailyCupManagerSave m_record;
};

TEST_F(DailyCupManagerSaveTest, TwoMatchesAndTheirRewardsReadBackWithoutDecks)
{
    DailyCupManagerSave source;
    MatchUp first;
    first.m_playerId = "1001";
    first.m_publicUserState = "S1";
    first.m_rank = 12;
    MatchUp second = first;
    second.m_playerId = "1002";
    source.CurrentDailyCupMatches = {first, second};
    source.PremiumCurrencyRewards = {5, 10};
    source.CupComplete = true;
    // Four is one past the last match index, the value a completed cup holds, and must survive the
    // round trip.
    source.NextDailyCupMatchIndex = 4;

    m_record.Read(source.Save());
    ASSERT_EQ(m_record.CurrentDailyCupMatches.size(), 2u);
    EXPECT_EQ(m_record.CurrentDailyCupMatches[1].m_playerId, "1002");
    EXPECT_EQ(m_record.CurrentDailyCupMatches[1].m_publicUserState, "S1");
    EXPECT_FALSE(m_record.CurrentDailyCupMatches[0].m_deckData);
    EXPECT_EQ(m_record.PremiumCurrencyRewards, Ints({5, 10}));
    EXPECT_TRUE(m_record.CupComplete);
    EXPECT_EQ(m_record.NextDailyCupMatchIndex, 4);
    // Reading must not start a deck load either, besides leaving the deck pointer empty.
    EXPECT_TRUE(m_decks.Requests().empty());
}

TEST_F(DailyCupManagerSaveTest, EarlierFormWithEmptyRewardTextGivesNoRewards)
{
    // Filled beforehand, so the empty list below proves that ReadOld cleared the old reward.
    m_record.PremiumCurrencyRewards = {3};
    m_record.ReadOld(R"({"dc_m":{},"dc_r":"","dc_i":0,"dc_c":0,"dc_e":1,"dc_ex":5,"dc_n":0})");
    EXPECT_TRUE(m_record.PremiumCurrencyRewards.empty());
    EXPECT_TRUE(m_record.CupExpired);
    EXPECT_EQ(m_console.Count(LogSeverity::Warning), 0);
}

TEST_F(DailyCupManagerSaveTest, MatchOrRewardThatCannotBeReadIsLeftOutAndTheOthersRead)
{
    // Element 0 of the matches is good, 1 is no match text and 2 is null; of the rewards only
    // element 1 is bad. The three warnings below must name those places in the saved arrays, not
    // places in the shortened lists.
    m_record.Read(R"({"dc_m":["{\"player_id\":\"1\",\"match_id\":0,\"user_state\":\"a\",\"rank\":1,\"points_stolen\":0}",)"
                  R"("oops",null],"dc_r":["5","x","10"],"dc_i":1,"dc_c":0,"dc_e":0,"dc_ex":0,"dc_n":2})");
    ASSERT_EQ(m_record.CurrentDailyCupMatches.size(), 1u);
    EXPECT_EQ(m_record.PremiumCurrencyRewards, Ints({5, 10}));
    EXPECT_EQ(m_record.NextDailyCupMatchIndex, 2);
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "element 1 of \"dc_m\""));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "element 2 of \"dc_m\""));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "element 1 of \"dc_r\""));
}

TEST_F(DailyCupManagerSaveTest, ResetKeepsTheCup)
{
    m_record.PremiumCurrencyRewards = {3, 5};
    m_record.CupInitialised = true;
    m_record.Reset();
    EXPECT_EQ(m_record.PremiumCurrencyRewards, Ints({3, 5}));
    EXPECT_TRUE(m_record.CupInitialised);
}

TEST_F(DailyCupManagerSaveTest, PrintStateListsEachMatchAndField)
{
    MatchUp match;
    match.m_playerId = "7";
    match.m_publicUserState = "S";
    match.m_rank = 2;
    // Gives the match a deck, so the print below has "DeckData" after "Deck,"; without one that
    // place stays empty.
    match.CreateDeckData();
    m_record.CurrentDailyCupMatches = {match};
    m_record.PremiumCurrencyRewards = {3};
    // Compares the whole text, so a change to the order, the commas or the blank lines fails here.
    EXPECT_EQ(m_record.PrintState(),
              "\nx,x,x,x,x,x,x,x,x,x,DAILY CUP MANAGER,x,x,x,x,x,x,x,x,x,x\n\nCurrentDailyCupMatches,"
              "\n,000,PlayerId,7,MatchId,0,Deck,DeckData,PublicUserState,S,Rank,2,PointsStolen,0"
              "\n\nPremiumCurrencyRewards,000= 3,\n\nCupInitialised,False\nCupComplete,False\nCupExpired,False"
              "\nCupExpiry,0\nNextDailyCupMatchIndex,0\n");
}

}  // namespace
