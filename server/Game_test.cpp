/*
 * Drives the match, daily cup and public-state behaviour through ServerRig: tests make guests,
 * call routes with their sessions and check error codes, JSON and, in places, what the store
 * holds. The fixture wraps the usual path: Publish offers a team, Find asks for matchups, Matchups
 * unpacks the answer, and Post reports a result for a match id handed out before. A result has to
 * carry the opponent's fame, so tests take it from FameOfOpponent or from the level they
 * published. Expected payouts come from Matchups::PointsForWin, not from literals.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "server/GameTeams.h"
#include "server/Matchups.h"
#include "server/OpponentTeams.h"
#include "server/testing/ServerRig.h"

namespace Tarnby::Server {
namespace {

using Testing::ServerRig;
using Player = ServerRig::Player;

// Find, Post and Points share this board, so a match and its result agree unless a test passes
// Post another name, which is answered with 80002.
constexpr const char* BOARD = "DWK_MatchUps";

// A version 4 state of 16 fields, with the name at position 11 and the fame at 14:
// TeamState("ALPHAS", 10) ends in "ALPHAS,6,0,10,1". A comma in the name would add a field and
// make the state invalid.
std::string TeamState(const std::string& name, int fame)
{
    return "4,2728,3,2856,5,224,6,2680,5,2712,1," + name + ",6,0," + std::to_string(fame) + ",1";
}

JsonDictionary Message(std::initializer_list<std::pair<const char*, JsonValue>> members)
{
    JsonDictionary message;
    for (const auto& [key, value] : members)
        message.Set(key, value);
    return message;
}

// The cancel and validate routes are sent their match ids as a list of texts, whereas Post sends
// its single match id as a number.
JsonList Texts(std::initializer_list<std::int64_t> ids)
{
    JsonList list;
    for (const std::int64_t id : ids)
        list.emplace_back(std::to_string(id));
    return list;
}

// One position of the three parallel lists in a find_matches answer. The zero defaults serve as
// "not found" where a test searches for a certain opponent.
struct Matchup
{
    std::int64_t m_match = 0;
    std::int64_t m_opponent = 0;
    std::int64_t m_rank = 0;
};

class GameRoutesTest : public ::testing::Test
{
protected:
    // Sends the same number as the level and as the fame inside the state, so a test can expect
    // one value whichever of the two the server reads.
    ServerRig::Answer Publish(const Player& player, const std::string& name, int fame)
    {
        return m_rig.Call("/daily_cups/post_state",
                          Message({{"user_level", fame}, {"user_state", TeamState(name, fame)}, {"group_key", "Daily_Cups"}}),
                          player.m_session);
    }

    // The level goes into the message only when a test gives one; without it the answer is
    // expected to carry partition 0.
    ServerRig::Answer Find(const Player& player, std::optional<int> level = std::nullopt, bool popup = false)
    {
        JsonDictionary message = Message({{"leaderboard_name", BOARD}, {"show_tournament_popup", popup}});
        if (level)
            message.Set("level", *level);
        return m_rig.Call("/DWK/find_matches", message, player.m_session);
    }

    std::vector<Matchup> Matchups(const ServerRig::Answer& answer)
    {
        std::vector<Matchup> matchups;
        const JsonList* matches = Field::List(answer.m_json, "match_ids");
        const JsonList* opponents = Field::List(answer.m_json, "opponent_ids");
        const JsonList* ranks = Field::List(answer.m_json, "ranks");
        // ASSERT_TRUE needs a function returning void, so the check is an EXPECT and the early
        // return below keeps the null lists from being read.
        EXPECT_TRUE(matches && opponents && ranks) << answer.m_body;
        if (!matches || !opponents || !ranks)
            return matchups;
        EXPECT_EQ(matches->size(), opponents->size());
        EXPECT_EQ(matches->size(), ranks->size());
        // Match ids and ranks arrive as numbers but opponent ids as text, hence the stoll for the
        // middle one.
        for (std::size_t i = 0; i < matches->size(); ++i)
            matchups.push_back({matches->at(i).AsInt64(), std::stoll(opponents->at(i).AsString()), ranks->at(i).AsInt64()});
        return matchups;
    }

    // A result of 1 is a win and -1 a loss. The fame goes out as a fraction of 149, so an opponent
    // of fame 40 is sent as about 0.268.
    ServerRig::Answer Post(const Player& player, std::int64_t match, int result, int fame, const char* board = BOARD)
    {
        return m_rig.Call("/DWK/post_match_result",
                          Message({{"match_id", match},
                                   {"result", result},
                                   {"fame", static_cast<float>(std::max(0, fame)) / 149.0f},
                                   {"leaderboard_name", board}}),
                          player.m_session);
    }

    // Reads the balance straight from the store, so a test sees what was recorded and not just
    // what an answer claimed.
    std::int64_t Points(const Player& player)
    {
        std::int64_t points = 0;
        m_rig.GetStorage().Transact([&](StoreTransaction& store) { points = Matchups::PointsOf(store, BOARD, player.m_account); });
        return points;
    }

    int FameOfOpponent(std::int64_t id)
    {
        if (id >= OpponentTeams::FIRST_ACCOUNT_ID)
            return m_fames.at(id);
        return m_teams->Find(id)->m_level;
    }

    // GoogleTest builds a new fixture for each test, so guests, matches and points made in one
    // test are not carried over by these members into the next.
    ServerRig m_rig;
    // Loaded apart from the rig, which gives the tests their own list to hold the server's answers
    // against.
    std::shared_ptr<const OpponentTeams> m_teams =
        OpponentTeams::Load(ServerContent{std::filesystem::path(DWK_SOURCE_DIR) / "content"});
    std::map<std::int64_t, int> m_fames;
};

TEST_F(GameRoutesTest, AlonePlayerGetsFourOfTheGamesOwnTeams)
{
    // Four different opponents can only be expected if the content holds at least four teams.
    ASSERT_GE(m_teams->Teams().size(), 4u);
    const Player alone = m_rig.NewGuest();
    ASSERT_EQ(Publish(alone, "LONERS", 5).ErrorCode(), std::nullopt);
    const ServerRig::Answer answer = Find(alone, std::nullopt, true);
    ASSERT_EQ(answer.ErrorCode(), std::nullopt) << answer.m_body;
    EXPECT_EQ(Field::Text(answer.m_json, "status"), "ok");
    EXPECT_EQ(Field::Integer(answer.m_json, "partition"), 0);
    EXPECT_TRUE(answer.m_json.Find("show_tournament_popup")->AsBool());

    const std::vector<Matchup> matchups = Matchups(answer);
    ASSERT_EQ(matchups.size(), 4u);
    // Sets drop duplicates, so a size of 4 at the end proves that no match id and no opponent was
    // handed out twice.
    std::set<std::int64_t> matches;
    std::set<std::int64_t> opponents;
    for (const Matchup& m : matchups)
    {
        matches.insert(m.m_match);
        opponents.insert(m.m_opponent);
        // Finding each opponent among the loaded teams also shows that the lone player was not
        // offered their own published team.
        EXPECT_NE(m_teams->Find(m.m_opponent), nullptr) << m.m_opponent;
        EXPECT_GE(m.m_rank, 1);
    }
    EXPECT_EQ(matches.size(), 4u);
    EXPECT_EQ(opponents.size(), 4u);
}

TEST_F(GameRoutesTest, OtherPlayersPublishedTeamsComeFirstAndNeverThePlayersOwn)
{
    const Player a = m_rig.NewGuest();
    const Player b = m_rig.NewGuest();
    const Player c = m_rig.NewGuest();
    ASSERT_EQ(Publish(a, "ALPHAS", 10).ErrorCode(), std::nullopt);
    ASSERT_EQ(Publish(b, "BETAS", 12).ErrorCode(), std::nullopt);

    // C has published no team and may search all the same. A and B take two of the four places,
    // and the game's own teams fill the other two.
    std::set<std::int64_t> seenByC;
    for (const Matchup& m : Matchups(Find(c)))
        seenByC.insert(m.m_opponent);
    EXPECT_EQ(seenByC.size(), 4u);
    EXPECT_TRUE(seenByC.count(a.m_account) && seenByC.count(b.m_account));
    EXPECT_FALSE(seenByC.count(c.m_account));

    // A single search without A's own team would prove little if the choice varies from one search
    // to the next, so the search is repeated.
    for (int search = 0; search < 5; ++search)
        for (const Matchup& m : Matchups(Find(a)))
            EXPECT_NE(m.m_opponent, a.m_account);
}

TEST_F(GameRoutesTest, EachRivalsRankIsItsStandingOnTheLeaderboardThePlayersSee)
{
    const Player a = m_rig.NewGuest();
    const Player b = m_rig.NewGuest();
    const Player c = m_rig.NewGuest();
    const Player seeker = m_rig.NewGuest();
    // The three teams have the same fame, so the ranks expected below cannot come from the teams'
    // levels, only from the scores posted next.
    for (const auto& [player, name] : {std::pair{a, "ALPHAS"}, {b, "BETAS"}, {c, "GAMMAS"}})
        ASSERT_EQ(Publish(player, name, 10).ErrorCode(), std::nullopt);
    // What the game posts after each match: A won twice, B won once, C lost once.
    const auto post = [this](const Player& player, int result) {
        JsonDictionary board;
        board.Set("name", BOARD);
        board.Set("score", result);
        JsonDictionary message;
        message.Set("leaderboards", std::move(board));
        return m_rig.Call("/leaderboards/post", std::move(message), player.m_session).ErrorCode();
    };
    // The posted scores add up to 2 for A, 1 for B and -1 for C, which gives the ranks 1, 2 and 3.
    // The seeker posts nothing and takes no place.
    for (const auto& [player, result] : {std::pair{a, 1}, {a, 1}, {b, 1}, {c, -1}})
        ASSERT_EQ(post(player, result), std::nullopt);

    std::map<std::int64_t, std::int64_t> ranks;
    for (const Matchup& m : Matchups(Find(seeker)))
        ranks[m.m_opponent] = m.m_rank;
    // Three players and one of the game's teams. Checking the size first stops the test early if
    // an opponent is missing; the lookups below would otherwise insert that id with rank 0.
    ASSERT_EQ(ranks.size(), 4u);
    EXPECT_EQ(ranks[a.m_account], 1);
    EXPECT_EQ(ranks[b.m_account], 2);
    EXPECT_EQ(ranks[c.m_account], 3);
    // The game's own team has no standing: it comes after everyone on the board.
    for (const auto& [opponent, rank] : ranks)
        if (opponent < OpponentTeams::FIRST_ACCOUNT_ID)
            EXPECT_EQ(rank, 4) << opponent;
}

TEST_F(GameRoutesTest, APartitionedSeasonMatchesWithinTheLeagueOfTheLevel)
{
    const Player low = m_rig.NewGuest();
    const Player high = m_rig.NewGuest();
    const Player seeker = m_rig.NewGuest();
    ASSERT_EQ(Publish(low, "LOWS", 3).ErrorCode(), std::nullopt);
    ASSERT_EQ(Publish(high, "HIGHS", 30).ErrorCode(), std::nullopt);

    // The seeker has no team of its own, so the league has to come from the level 5 sent with the
    // search.
    const ServerRig::Answer answer = Find(seeker, 5);
    ASSERT_EQ(answer.ErrorCode(), std::nullopt) << answer.m_body;
    const std::int64_t partition = *Field::Integer(answer.m_json, "partition");
    EXPECT_EQ(partition, m_teams->PartitionOf(5));
    // Checks the premise of the test: if levels 5 and 30 fell into one league, leaving out the
    // high player would be wrong.
    EXPECT_NE(partition, m_teams->PartitionOf(30));
    std::set<std::int64_t> opponents;
    for (const Matchup& m : Matchups(answer))
        opponents.insert(m.m_opponent);
    EXPECT_TRUE(opponents.count(low.m_account));
    EXPECT_FALSE(opponents.count(high.m_account));
    // Leaving out the high player must not shorten the list: the low player and three of the
    // game's teams make up the four.
    EXPECT_EQ(opponents.size(), 4u);
}

TEST_F(GameRoutesTest, AWinPaysByTheOpponentsFameOnceAndTakesItsShareFromTheOpponent)
{
    const Player a = m_rig.NewGuest();
    const Player b = m_rig.NewGuest();
    ASSERT_EQ(Publish(a, "ALPHAS", 40).ErrorCode(), std::nullopt);
    // A has points to lose from an earlier win over one of the game's teams.
    const Matchup first = Matchups(Find(a)).front();
    // B has published nothing yet, so A's opponents here are the game's own teams, whose fame
    // FameOfOpponent finds in m_teams.
    ASSERT_EQ(Post(a, first.m_match, 1, FameOfOpponent(first.m_opponent)).ErrorCode(), std::nullopt);
    const std::int64_t aBefore = Points(a);
    ASSERT_GT(aBefore, 0);

    // Stays at zero if the search does not offer A, and the assertion after the loop then stops
    // the test before a result is posted for match 0.
    Matchup againstA;
    for (const Matchup& m : Matchups(Find(b)))
        if (m.m_opponent == a.m_account)
            againstA = m;
    ASSERT_EQ(againstA.m_opponent, a.m_account);

    const ServerRig::Answer won = Post(b, againstA.m_match, 1, 40);
    ASSERT_EQ(won.ErrorCode(), std::nullopt) << won.m_body;
    // The share is half the win, rounded down: a win of 25 points would take 12 from the opponent.
    // B's balance rises by the win alone, without the share on top.
    const std::int64_t points = Matchups::PointsForWin(40);
    EXPECT_EQ(Field::Integer(won.m_json, "points"), points);
    EXPECT_EQ(Field::Integer(won.m_json, "stolen"), points / 2);
    EXPECT_EQ(Points(b), points);
    // The loser's balance stops at zero, so an opponent holding fewer points than the share loses
    // just what it has.
    EXPECT_EQ(Points(a), std::max<std::int64_t>(0, aBefore - points / 2));

    // Sent again after a lost reply, and again after a restart: the same answer, counted once.
    for (bool restart : {false, true})
    {
        // The plain repeat runs first, so the round with the restart sends the third copy of the
        // same result.
        if (restart)
            m_rig.Restart();
        const ServerRig::Answer again = Post(b, againstA.m_match, 1, 40);
        EXPECT_EQ(again.ErrorCode(), std::nullopt) << again.m_body;
        EXPECT_EQ(Field::Integer(again.m_json, "points"), points);
        EXPECT_EQ(Field::Integer(again.m_json, "stolen"), points / 2);
        EXPECT_EQ(Points(b), points);
        EXPECT_EQ(Points(a), std::max<std::int64_t>(0, aBefore - points / 2));
    }
}

TEST_F(GameRoutesTest, ALossPaysNothingAlsoForAMatchHandedOutBeforeARestart)
{
    const Player a = m_rig.NewGuest();
    const Matchup m = Matchups(Find(a)).front();
    // A match handed out before a restart is still the player's to play.
    m_rig.Restart();
    // Only the match id and the fame tie this result to the earlier search, so the match itself
    // has to outlast the restart.
    const ServerRig::Answer lost = Post(a, m.m_match, -1, FameOfOpponent(m.m_opponent));
    ASSERT_EQ(lost.ErrorCode(), std::nullopt) << lost.m_body;
    EXPECT_EQ(Field::Integer(lost.m_json, "points"), 0);
    EXPECT_EQ(Field::Integer(lost.m_json, "stolen"), 0);
    // The balance starts at zero and has to stay there: a loss neither pays nor pushes it below.
    EXPECT_EQ(Points(a), 0);
}

TEST_F(GameRoutesTest, ResultsTheServerCannotMatchToAMatchItHandedOutAreRefusedAndChangeNothing)
{
    const Player a = m_rig.NewGuest();
    const Player other = m_rig.NewGuest();
    const std::vector<Matchup> mine = Matchups(Find(a));
    const std::vector<Matchup> theirs = Matchups(Find(other));
    ASSERT_EQ(mine.size(), 4u);
    // Match 0 stays open for the cases that spoil a single value and for the correct result at the
    // end, while match 1 is given up for the cancelled case.
    const Matchup m = mine[0];
    const int fame = FameOfOpponent(m.m_opponent);
    ASSERT_EQ(m_rig.Call("/DWK/cancel_match", Message({{"match_id", Texts({mine[1].m_match})}}), a.m_session).ErrorCode(),
              std::nullopt);

    struct Case
    {
        const char* m_name;
        JsonDictionary m_message;
        std::int64_t m_code;
    };
    // Takes the result and the fame as JsonValue so that a case can send the wrong type. A null
    // fame leaves the key out altogether, which is how the "no fame" case is made.
    const auto post = [&](std::int64_t match, JsonValue result, JsonValue sentFame, const char* board) {
        JsonDictionary message = Message({{"match_id", match}, {"result", result}, {"leaderboard_name", board}});
        if (!sentFame.IsNull())
            message.Set("fame", sentFame);
        return message;
    };
    // The right fame for match m, so the cases that send it with m can fail only for their board
    // or their result.
    const float good = static_cast<float>(fame) / 149.0f;
    // The codes tell the reasons apart: 80001 for a match that is not open to this player, 80002
    // for the wrong board, 80003 for a fame that does not fit the opponent and 80004 for a result
    // other than 1 or -1. A fame of 20 too many stands for a different opponent.
    const Case cases[] = {
        {"never handed out", post(987654, 1, good, BOARD), 80001},
        {"another player's match", post(theirs[0].m_match, 1, good, BOARD), 80001},
        {"a cancelled match", post(mine[1].m_match, 1, static_cast<float>(FameOfOpponent(mine[1].m_opponent)) / 149.0f, BOARD), 80001},
        {"no match id", Message({{"result", 1}, {"fame", good}, {"leaderboard_name", BOARD}}), 80001},
        {"another leaderboard", post(m.m_match, 1, good, "Season_9"), 80002},
        {"a draw", post(m.m_match, 0, good, BOARD), 80004},
        {"a result of 2", post(m.m_match, 2, good, BOARD), 80004},
        {"a result as text", post(m.m_match, "1", good, BOARD), 80004},
        {"another opponent's fame", post(m.m_match, 1, static_cast<float>(fame + 20) / 149.0f, BOARD), 80003},
        {"no fame", post(m.m_match, 1, JsonValue(), BOARD), 80003},
        {"a negative fame", post(m.m_match, 1, -1.0, BOARD), 80003},
    };
    // Calls the route directly, because the Post helper fills in a whole message and could not
    // leave out a member or send a text result.
    for (const Case& c : cases)
        EXPECT_EQ(m_rig.Call("/DWK/post_match_result", c.m_message, a.m_session).ErrorCode(), c.m_code) << c.m_name;
    EXPECT_EQ(Points(a), 0);
    EXPECT_EQ(Points(other), 0);

    // The refusals left the match open: the right result still counts.
    const ServerRig::Answer won = Post(a, m.m_match, 1, fame);
    EXPECT_EQ(won.ErrorCode(), std::nullopt) << won.m_body;
    // Exactly one win's worth of points shows that no refused result was paid in passing.
    EXPECT_EQ(Points(a), Matchups::PointsForWin(fame));
}

TEST_F(GameRoutesTest, CancelAndValidateTouchOnlyThePlayersOwnMatches)
{
    const Player a = m_rig.NewGuest();
    const Player b = m_rig.NewGuest();
    const std::vector<Matchup> mine = Matchups(Find(a));
    const std::vector<Matchup> theirs = Matchups(Find(b));
    // The list mixes A's own match with one of B's. The call as a whole is expected to succeed,
    // with B's id passed over.
    ASSERT_EQ(m_rig.Call("/DWK/cancel_match", Message({{"match_id", Texts({mine[0].m_match, theirs[0].m_match})}}), a.m_session)
                  .ErrorCode(),
              std::nullopt);

    const ServerRig::Answer mineChecked = m_rig.Call(
        "/DWK/validate_matches", Message({{"match_ids", Texts({mine[0].m_match, mine[1].m_match})}}), a.m_session);
    // Of A's two matches the first was cancelled just above, so one id comes back valid and the
    // cancelled one invalid.
    EXPECT_EQ(Field::List(mineChecked.m_json, "valid_ids")->size(), 1u);
    EXPECT_EQ(Field::List(mineChecked.m_json, "invalid_ids")->at(0).AsString(), std::to_string(mine[0].m_match));
    // B's match survived A's cancel.
    EXPECT_EQ(Post(b, theirs[0].m_match, 1, FameOfOpponent(theirs[0].m_opponent)).ErrorCode(), std::nullopt);

    // A bare text in place of a list is refused outright, unlike a list that contains someone
    // else's id.
    EXPECT_EQ(m_rig.Call("/DWK/cancel_match", Message({{"match_id", "1"}}), a.m_session).ErrorCode(), 80001);
}

TEST_F(GameRoutesTest, OpenMatchesAreCappedOldestFirst)
{
    const Player a = m_rig.NewGuest();
    const std::int64_t oldest = Matchups(Find(a)).front().m_match;
    // With the searches before and after this loop there are twelve, and at four matches each they
    // ask for 48, enough to push the first ones out.
    for (int i = 0; i < 10; ++i)
        Find(a);
    const Matchup newest = Matchups(Find(a)).back();
    // The expected 80001 means the match is no longer open. A wrong fame would give 80003, so the
    // 1 sent here need not be this opponent's fame.
    EXPECT_EQ(Post(a, oldest, 1, 1).ErrorCode(), 80001);
    EXPECT_EQ(Post(a, newest.m_match, 1, FameOfOpponent(newest.m_opponent)).ErrorCode(), std::nullopt);
}

TEST_F(GameRoutesTest, AGrudgeMatchIsOnlyAgainstAnotherPlayerWithATeam)
{
    const Player a = m_rig.NewGuest();
    const Player b = m_rig.NewGuest();
    const Player silent = m_rig.NewGuest();
    ASSERT_EQ(Publish(b, "BETAS", 8).ErrorCode(), std::nullopt);
    // A gets a team as well, so the refusal of A's own id below comes from its being A and not
    // from a missing team.
    ASSERT_EQ(Publish(a, "ALPHAS", 8).ErrorCode(), std::nullopt);
    // Takes a JsonValue so that the same call can send an account number or, for the malformed
    // case, a text.
    const auto grudge = [&](JsonValue opponent) {
        return m_rig.Call("/DWK/find_match", Message({{"opponent_id", opponent}, {"leaderboard_name", BOARD}}), a.m_session);
    };
    EXPECT_EQ(grudge(a.m_account).ErrorCode(), 80003);
    // This player exists but has published nothing, so there is no team to play against.
    EXPECT_EQ(grudge(silent.m_account).ErrorCode(), 80003);
    EXPECT_EQ(grudge(3).ErrorCode(), 80003);
    EXPECT_EQ(grudge("x").ErrorCode(), 80003);

    const ServerRig::Answer made = grudge(b.m_account);
    ASSERT_EQ(made.ErrorCode(), std::nullopt) << made.m_body;
    // The opponent id is read as a number here, while find_matches lists its opponent ids as text.
    EXPECT_EQ(Field::Integer(made.m_json, "opponent_id"), b.m_account);
    // A grudge match is settled through the same route as any other match, with the fame 8 that B
    // published.
    const ServerRig::Answer won = Post(a, *Field::Integer(made.m_json, "match_id"), 1, 8);
    EXPECT_EQ(Field::Integer(won.m_json, "points"), Matchups::PointsForWin(8));
}

TEST_F(GameRoutesTest, DailyCupOpponentsAreOtherPlayersTeamsThenTheGamesOwnTeams)
{
    const Player a = m_rig.NewGuest();
    const Player b = m_rig.NewGuest();
    // Returns a copy of the list, since the answer that owns it ends with the call. A missing list
    // becomes an empty one, which the size checks then report without reading a null pointer.
    const auto opponents = [&](const Player& player) {
        const ServerRig::Answer answer = m_rig.Call(
            "/daily_cups/get_opponents", Message({{"user_level", 6}, {"group_key", "Daily_Cups"}}), player.m_session);
        EXPECT_EQ(answer.ErrorCode(), std::nullopt) << answer.m_body;
        const JsonList* list = Field::List(answer.m_json, "opponents");
        return list ? *list : JsonList();
    };

    // Alone: four of the game's teams, each with a real name and a team the client reads.
    const JsonList alone = opponents(a);
    ASSERT_EQ(alone.size(), 4u);
    for (const JsonValue& entry : alone)
    {
        const JsonDictionary& fields = entry.AsDictionary();
        const std::string state = Field::Text(fields, "user_state");
        EXPECT_TRUE(GameTeams::IsPublicState(state)) << state;
        EXPECT_EQ(state.find("???"), std::string::npos);
        EXPECT_GE(*Field::Integer(fields, "user_level"), 1);
        // The opponent id is sent as text and has to be the id of one of the loaded teams.
        EXPECT_NE(m_teams->Find(std::stoll(Field::Text(fields, "opponent_id"))), nullptr);
    }

    // A publishes only after the first list was taken, so that list could hold nothing but the
    // game's own teams.
    ASSERT_EQ(Publish(a, "ALPHAS", 6).ErrorCode(), std::nullopt);
    const JsonList forB = opponents(b);
    ASSERT_EQ(forB.size(), 4u);
    // Players' teams come before the game's own, so the only published team has to be at position
    // 0, with its state unchanged.
    EXPECT_EQ(Field::Text(forB[0].AsDictionary(), "opponent_id"), std::to_string(a.m_account));
    EXPECT_EQ(Field::Text(forB[0].AsDictionary(), "user_state"), TeamState("ALPHAS", 6));
    for (const JsonValue& entry : opponents(a))
        EXPECT_NE(Field::Text(entry.AsDictionary(), "opponent_id"), std::to_string(a.m_account));
}

TEST_F(GameRoutesTest, MalformedGameCallsAreRefused)
{
    const Player a = m_rig.NewGuest();
    struct Case
    {
        const char* m_name;
        const char* m_path;
        JsonDictionary m_message;
    };
    // The first three cases attack the stored team: a state of 4 fields where version 4 needs 16,
    // a line break inside the name, and a level below zero. The others spoil the group, the type
    // or size of the level, and the board name.
    const Case cases[] = {
        {"a state that is no team", "/daily_cups/post_state",
         Message({{"user_level", 5}, {"user_state", "4,1,2,3"}, {"group_key", "Daily_Cups"}})},
        {"a state with a control character", "/daily_cups/post_state",
         Message({{"user_level", 5}, {"user_state", TeamState("A\nB", 5)}, {"group_key", "Daily_Cups"}})},
        {"a negative level", "/daily_cups/post_state",
         Message({{"user_level", -5}, {"user_state", TeamState("ALPHAS", 5)}, {"group_key", "Daily_Cups"}})},
        {"another group", "/daily_cups/get_opponents", Message({{"user_level", 5}, {"group_key", "../etc"}})},
        {"a level as text", "/daily_cups/get_opponents", Message({{"user_level", "5"}, {"group_key", "Daily_Cups"}})},
        {"an absurd level", "/DWK/find_matches", Message({{"leaderboard_name", BOARD}, {"level", 1 << 30}})},
        {"a leaderboard with a slash", "/DWK/find_matches", Message({{"leaderboard_name", "a/b"}})},
    };
    for (const Case& c : cases)
    {
        const ServerRig::Answer answer = m_rig.Call(c.m_path, c.m_message, a.m_session);
        // Asks only that some error comes back, with the case's name in the failure text, and
        // leaves the exact code open.
        EXPECT_TRUE(answer.ErrorCode().has_value()) << c.m_name << ": " << answer.m_body;
    }
    // A has sent nothing but malformed teams, so if Find returns one, a refused call must have
    // stored it.
    std::optional<PublishedTeam> team;
    m_rig.GetStorage().Transact([&](StoreTransaction& store) { team = GameTeams::Find(store, a.m_account); });
    EXPECT_FALSE(team.has_value());

    // An unknown session is refused with 1100 although the message itself is well formed.
    EXPECT_EQ(m_rig.Call("/DWK/find_matches", Message({{"leaderboard_name", BOARD}}), "no-such-session").ErrorCode(), 1100);
    // These routes are called with an empty message and still have to answer "ok".
    for (const char* path : {"/DWK/init", "/DWK/save_achievements", "/DWK/save_daily_cup"})
        EXPECT_EQ(Field::Text(m_rig.Call(path, {}, a.m_session).m_json, "status"), "ok") << path;
}

TEST_F(GameRoutesTest, APublicUserStateIsTheTeamOthersGetAndTheGamesOwnTeamsAnswerForTheirIds)
{
    struct Case
    {
        const char* m_state;
        bool m_team;
    };
    // Three valid forms come first: version 4, version 3 without the last field, and a negative
    // last field. The failing ones are version 4 one field short, version 5, a fame of -2, a fame
    // above 65535, a letter where a number belongs, and empty text.
    const Case cases[] = {
        {"4,2728,3,2856,5,224,6,2680,5,2712,1,VORLINS,6,0,2,1", true},
        {"3,2728,3,2856,5,224,6,2680,5,2712,1,VORLINS,6,0,2", true},
        {"4,2728,3,2856,5,224,6,2680,5,2712,1,VORLINS,6,0,2,-3", true},
        {"4,2728,3,2856,5,224,6,2680,5,2712,1,VORLINS,6,0,2", false},
        {"5,2728,3,2856,5,224,6,2680,5,2712,1,VORLINS,6,0,2,1", false},
        {"4,2728,3,2856,5,224,6,2680,5,2712,1,VORLINS,6,0,-2,1", false},
        {"4,2728,3,2856,5,224,6,2680,5,2712,1,VORLINS,6,0,99999,1", false},
        {"4,x,3,2856,5,224,6,2680,5,2712,1,VORLINS,6,0,2,1", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameTeams::IsPublicState(c.m_state), c.m_team) << c.m_state;
    // At 300 characters this is over the limit of 256 and is turned away before its fields are
    // looked at.
    EXPECT_FALSE(GameTeams::IsPublicState(std::string(300, '1')));

    // The user-state routes keep the public state as it is sent; a text that is no team is passed over.
    const Player a = m_rig.NewGuest();
    const Player junk = m_rig.NewGuest();
    const Player b = m_rig.NewGuest();
    // This goes in as the fallback row with fame 3. The public state stored next carries fame 17
    // and has to hide it.
    ASSERT_EQ(Publish(a, "OLDNAME", 3).ErrorCode(), std::nullopt);
    m_rig.GetStorage().Transact([&](StoreTransaction& store) {
        store.Put("public_state", AccountKey(a.m_account), TeamState("ALPHAS", 17));
        store.Put("public_state", AccountKey(junk.m_account), "no team");
        EXPECT_EQ(GameTeams::Find(store, a.m_account)->m_level, 17);
        // The text does not start with a version, and this player has no fallback row either, so
        // no team is left to return.
        EXPECT_FALSE(GameTeams::Find(store, junk.m_account).has_value());
        EXPECT_EQ(GameTeams::PublicState(store, *m_teams, a.m_account), TeamState("ALPHAS", 17));
        // 999 is neither one of the game's teams nor the id of a player with a team.
        EXPECT_FALSE(GameTeams::PublicState(store, *m_teams, 999).has_value());
        // The game's own teams are where devices fetch their rivals' states, at their ids.
        for (const OpponentTeam& team : m_teams->Teams())
        {
            EXPECT_TRUE(GameTeams::IsPublicState(team.m_state)) << team.m_state;
            // This test does not call PublishOpponentTeams itself, so the rows must already be in
            // the store once the rig is up.
            EXPECT_EQ(store.Get("public_state", AccountKey(team.m_id)), team.m_state);
        }
    });

    std::set<std::int64_t> opponents;
    for (const Matchup& m : Matchups(Find(b)))
        opponents.insert(m.m_opponent);
    EXPECT_TRUE(opponents.count(a.m_account));
    EXPECT_FALSE(opponents.count(junk.m_account));
    // B played the team A published last, at its fame.
    Matchup againstA;
    for (const Matchup& m : Matchups(Find(b)))
        if (m.m_opponent == a.m_account)
            againstA = m;
    // Fame 17 comes from the public state and not from the older row with 3, so the win is paid by
    // the state that Find prefers.
    EXPECT_EQ(Field::Integer(Post(b, againstA.m_match, 1, 17).m_json, "points"), Matchups::PointsForWin(17));
}

}  // namespace
}  // namespace Tarnby::Server
