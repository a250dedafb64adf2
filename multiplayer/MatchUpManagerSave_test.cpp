/*
 * Checks how the saved matchup record is reset, printed and read, both from its own saved text and
 * from the earlier JSON form. JSON samples go in through ReadOld or a Save and Read round trip,
 * and the fake deck loader tells which user state each deck was requested with, so the tests can
 * tell a missing deck from one requested without a state.
 */
#include "model/MatchUpManagerSave.h"

#include <gtest/gtest.h>

#include "engine/testing/ConsoleCapture.h"
#include "multiplayer/testing/FakePublicTeamDeckLoader.h"

namespace {

using engine::LogSeverity;
using States = std::vector<std::optional<std::string>>;

// The two current matches differ in user_state, text against null, so a deck requested with a
// state can be told from one requested with none.
const std::string MATCH_A = R"({"player_id":"1","match_id":11,"user_state":"A","rank":1,"points_stolen":0})";
const std::string MATCH_B = R"({"player_id":"2","match_id":12,"user_state":null,"rank":2,"points_stolen":0})";
const std::string GRUDGE = R"({"player_id":"3","match_id":13,"user_state":"G","rank":0,"points_stolen":9})";

class MatchUpManagerSaveTest : public ::testing::Test
{
protected:
    // Declared before the record, so the loader and the capture exist when it is built and outlive
    // it.
    multiplayer::testing::FakePublicTeamDeckLoader m_decks;
    engine::testing::ConsoleCapture m_console;
    MatchUpManagerSave m_record;
};

TEST_F(MatchUpManagerSaveTest, NewRecordAllowsNoNewMatchesAndAResetOneDoes)
{
    EXPECT_FALSE(m_record.NewMatchesAllowed);
    m_record.CurrentMatches.resize(2);
    m_record.Reset();
    EXPECT_TRUE(m_record.NewMatchesAllowed);
    EXPECT_TRUE(m_record.CurrentMatches.empty());
}

TEST_F(MatchUpManagerSaveTest, ReadGivesCurrentMatchesTheirDecksAndGrudgeMatchesNone)
{
    MatchUpManagerSave source;
    source.ReadOld(R"({"grudges":{"g":)" + GRUDGE + R"(},"current":{"a":)" + MATCH_A + R"(,"b":)" + MATCH_B +
                   R"(},"allow_new":1})");

    m_record.Read(source.Save());
    ASSERT_EQ(m_record.CurrentMatches.size(), 2u);
    ASSERT_EQ(m_record.GrudgeMatches.size(), 1u);
    EXPECT_EQ(m_decks.SourceOf(m_record.CurrentMatches[0].m_deckData), "A");
    EXPECT_TRUE(m_record.CurrentMatches[1].m_deckData);
    EXPECT_EQ(m_decks.SourceOf(m_record.CurrentMatches[1].m_deckData), std::nullopt);
    EXPECT_FALSE(m_record.GrudgeMatches[0].m_deckData);
    EXPECT_TRUE(m_record.NewMatchesAllowed);
}

TEST_F(MatchUpManagerSaveTest, EarlierFormGivesEveryMatchItsDeckAndLogsEachList)
{
    m_record.ReadOld(R"({"grudges":{"g":)" + GRUDGE + R"(},"current":{"a":)" + MATCH_A + R"(},"allow_new":0})");
    // The order matters here: the grudge list is read before the current one.
    EXPECT_EQ(m_decks.Requests(), States({"G", "A"}));
    EXPECT_EQ(m_decks.SourceOf(m_record.GrudgeMatches[0].m_deckData), "G");
    EXPECT_TRUE(m_console.Contains(LogSeverity::Info, "!!! MatchUpManager grudges succeeded"));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Info, "!!! MatchUpManager current succeeded"));
}

TEST_F(MatchUpManagerSaveTest, EarlierFormWithCurrentOfAnotherKindKeepsTheGrudgesAndReadsTheFlag)
{
    // A leftover match shows that an unreadable list empties the old one instead of leaving it in
    // place.
    m_record.CurrentMatches.resize(1);
    m_record.ReadOld(R"({"grudges":{"g":)" + GRUDGE + R"(},"current":5,"allow_new":1})");
    EXPECT_TRUE(m_record.CurrentMatches.empty());
    ASSERT_EQ(m_record.GrudgeMatches.size(), 1u);
    EXPECT_EQ(m_record.GrudgeMatches[0].m_pointsStolen, 9);
    EXPECT_TRUE(m_record.NewMatchesAllowed);
    EXPECT_TRUE(m_console.Contains("!!! MatchUpManager current FormatUnknown"));
}

TEST_F(MatchUpManagerSaveTest, EarlierFormListWithOneBadMatchIsDroppedWhole)
{
    // The number under "h" spoils the whole list, so the valid "g" goes too, while an empty object
    // still counts as a success.
    m_record.ReadOld(R"({"grudges":{"g":)" + GRUDGE + R"(,"h":7},"current":{},"allow_new":1})");
    EXPECT_TRUE(m_record.GrudgeMatches.empty());
    EXPECT_TRUE(m_console.Contains("!!! MatchUpManager grudges FormatUnknown"));
    EXPECT_TRUE(m_console.Contains("!!! MatchUpManager current succeeded"));
}

TEST_F(MatchUpManagerSaveTest, PrintStateNamesEachMatchByItsType)
{
    m_record.CurrentMatches.resize(2);
    EXPECT_EQ(m_record.PrintState(), "\nx,x,x,x,x,x,x,x,x,x,MatchUpManagerSave,x,x,x,x,x,x,x,x,x,x\n\n"
                                     "CurrentMatches,000= MatchUp,001= MatchUp,\nGrudgeMatches,\nNewMatchesAllowed,False\n");
}

}  // namespace
