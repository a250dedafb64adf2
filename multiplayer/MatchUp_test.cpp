/*
 * Pins the JSON text of a matchup, how its two readers treat odd input, and the separate step that
 * turns the team string into a deck. Loading fills the plain members and leaves the deck empty
 * until CreateDeckData runs. The fake loader is never passed to a match: being alive in the test
 * is enough for its requests to be recorded, and the last test leaves it out to show the fallback.
 */
#include "model/MatchUp.h"

#include <gtest/gtest.h>

#include "engine/testing/ConsoleCapture.h"
#include "multiplayer/testing/FakePublicTeamDeckLoader.h"
#include "store/SaveRecord.h"

namespace {

using engine::LogSeverity;

TEST(MatchUpTest, SaveWritesTheFiveMembersInOrderWithANeverReceivedTeamAsNull)
{
    MatchUp match;
    match.SetPlayerId("1001");
    match.SetMatchId(501);
    match.SetRank(3);
    match.SetPointsStolen(7);
    EXPECT_EQ(match.Save(), R"({"player_id":"1001","match_id":501,"user_state":null,"rank":3,"points_stolen":7})");
    match.SetPublicUserState("4,2728,3");
    EXPECT_EQ(match.Save(), R"({"player_id":"1001","match_id":501,"user_state":"4,2728,3","rank":3,"points_stolen":7})");
}

TEST(MatchUpTest, LoadReadsNumbersFromTextsAndBooleansAndBuildsNoDeck)
{
    multiplayer::testing::FakePublicTeamDeckLoader decks;
    MatchUp match;
    // A number member takes several JSON forms: the text "12" reads as 12, true reads as 1 and -2
    // keeps its sign.
    match.Load(R"({"player_id":"9","match_id":"12","user_state":"S","rank":true,"points_stolen":-2})");
    EXPECT_EQ(match.PlayerId(), "9");
    EXPECT_EQ(match.MatchId(), 12);
    EXPECT_EQ(match.PublicUserState(), "S");
    EXPECT_EQ(match.Rank(), 1);
    EXPECT_EQ(match.PointsStolen(), -2);
    EXPECT_FALSE(match.Deck());
    EXPECT_TRUE(decks.Requests().empty());
}

TEST(MatchUpTest, MissingOrUnreadableMemberKeepsItsValueIsLoggedAndTheRestReads)
{
    engine::testing::ConsoleCapture console;
    MatchUp match;
    match.SetRank(4);
    match.SetPublicUserState("kept");
    // 1.5 is not a whole number, so match_id stays at 0, and the absent rank and user_state keep 4
    // and "kept". The good points_stolen is still read after the bad member.
    match.LoadOld(R"({"player_id":"9","match_id":1.5,"points_stolen":2})");
    EXPECT_EQ(match.MatchId(), 0);
    EXPECT_EQ(match.Rank(), 4);
    EXPECT_EQ(match.PublicUserState(), "kept");
    EXPECT_EQ(match.PointsStolen(), 2);
    EXPECT_TRUE(console.Contains(LogSeverity::Warning, "\"match_id\" cannot be read"));
    EXPECT_TRUE(console.Contains(LogSeverity::Warning, "\"rank\" is missing"));
    EXPECT_TRUE(console.Contains(LogSeverity::Warning, "\"user_state\" is missing"));
    // A top-level array has no members to read one by one, so this throws instead of logging.
    EXPECT_THROW(match.Load("[]"), SaveRecordValueError);
}

TEST(MatchUpTest, CreateDeckDataBuildsTheDeckFromTheTeamString)
{
    multiplayer::testing::FakePublicTeamDeckLoader decks;
    MatchUp match;
    // No team string is set yet, so the loader is asked with nullopt, not with an empty text. The
    // copy's later call adds "S" as the second request.
    match.CreateDeckData();
    match.SetPublicUserState("S");
    MatchUp copy = match;
    copy.CreateDeckData();
    EXPECT_EQ(decks.Requests(), (std::vector<std::optional<std::string>>{std::nullopt, "S"}));
    EXPECT_EQ(decks.SourceOf(copy.Deck()), "S");
}

TEST(MatchUpTest, WithoutADeckLoaderTheMatchKeepsOnlyItsTeamString)
{
    engine::testing::ConsoleCapture console;
    MatchUp match;
    match.SetPublicUserState("S");
    match.CreateDeckData();
    EXPECT_FALSE(match.Deck());
    EXPECT_EQ(match.PublicUserState(), "S");
    EXPECT_TRUE(console.Contains(LogSeverity::Warning, "No public team deck loader"));
}

}  // namespace
