/*
 * Sends real requests through ServerRig to the leaderboard and event routes and checks the replies
 * as a client would see them. The fixture's helpers build the messages for both the version-1 and
 * the current paths, and RowsOf reduces a reply to plain rows that can be compared. Tests move
 * time by setting m_rig.m_now, which decides the running season and event. GoogleTest builds a new
 * fixture, and so a new rig, for each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/json/Json.h"
#include "server/Seasons.h"
#include "server/testing/ServerRig.h"

namespace Tarnby::Server {
namespace {

using Testing::ServerRig;

// A time inside season 219 and its event (Wednesday to Saturday).
constexpr std::int64_t IN_EVENT = 1'899'600'000;

// Holds the rig and the request helpers. The season helpers work at the rig's starting time, but
// the ones for event 1219 need m_now set to IN_EVENT before a score is posted.
class LeaderboardTest : public ::testing::Test
{
protected:
    // Follows the clock: after m_now moves into another season this gives another name, so a test
    // that needs the old board must save its name first.
    std::string SeasonBoard() const { return Seasons::At(m_rig.m_now)->m_board; }

    // Posts by the version-1 path. The player is known by the session alone; no account goes into
    // the message.
    ServerRig::Answer Post(const ServerRig::Player& player, const std::string& board, JsonValue score)
    {
        JsonDictionary args;
        args.Set("name", board);
        args.Set("score", std::move(score));
        JsonDictionary message;
        message.Set("leaderboards", std::move(args));
        return m_rig.Call("/leaderboards/post", std::move(message), player.m_session);
    }

    // Reads by the version-1 path. V1Get does not look at with_states or force_get_partition; they
    // are sent as extra fields it must put up with.
    ServerRig::Answer Read(const ServerRig::Player& player, const std::string& board, const std::string& type,
                           std::int64_t count)
    {
        JsonDictionary args;
        args.Set("name", board);
        args.Set("type", type);
        args.Set("max_results", count);
        args.Set("with_states", false);
        args.Set("force_get_partition", false);
        args.Set("score_metadata", false);
        JsonDictionary message;
        message.Set("leaderboards", std::move(args));
        return m_rig.Call("/leaderboards/get", std::move(message), player.m_session);
    }

    // Names the event's board through "lb_name" on a path that also takes "event_id", so it covers
    // the case where no id is given.
    ServerRig::Answer SubmitEvent(const ServerRig::Player& player, std::int64_t score)
    {
        JsonDictionary message;
        message.Set("score", score);
        message.Set("lb_name", "DWK_Event_1219");
        return m_rig.Call("/leaderboard/v1/score/submit", std::move(message), player.m_session);
    }

    // Names the same board through "event_id", the other way in. Used together with SubmitEvent,
    // it shows that both lead to the same rows.
    ServerRig::Answer Scores(const ServerRig::Player& player, const std::string& type, std::int64_t count)
    {
        JsonDictionary message;
        message.Set("lb_type", type);
        message.Set("event_id", 1219);
        message.Set("with_public_user_state", false);
        message.Set("score_metadata", false);
        message.Set("force_get_partition_data", false);
        message.Set("limit_results", count);
        return m_rig.Call("/leaderboard/v1/score/get", std::move(message), player.m_session);
    }

    // (account, rank, score) of each row of a reply's list.
    struct Row
    {
        // The expected rows are written as {account, rank, score}, so the order of these three
        // fields must stay.
        std::int64_t m_account;
        std::int64_t m_rank;
        std::int64_t m_score;
        // Lets EXPECT_EQ compare whole vectors, so order and length are checked along with the
        // values.
        bool operator==(const Row&) const = default;
    };
    // Takes the list's name because the version-1 reply uses "leaderboard" and the current one
    // "scores". A reply without that list gives an empty vector, the same as an empty board.
    static std::vector<Row> RowsOf(const ServerRig::Answer& answer, const char* list)
    {
        std::vector<Row> rows;
        if (const JsonList* found = Field::List(answer.m_json, list))
            for (const JsonValue& row : *found)
                rows.push_back({*Field::Integer(row.AsDictionary(), "user_id"), *Field::Integer(row.AsDictionary(), "rank"),
                                *Field::Integer(row.AsDictionary(), "score")});
        return rows;
    }

    ServerRig m_rig;
};

// Covers shared ranks, the order within a tie and the rank after it, on a board that adds results
// up.
TEST_F(LeaderboardTest, EqualTotalsShareARankAndTheFirstToReachItIsListedFirst)
{
    const auto a = m_rig.NewGuest();
    const auto b = m_rig.NewGuest();
    const auto c = m_rig.NewGuest();
    // The order of the posts is the point: a reaches 2 on the third post and b on the fifth, so a
    // is listed first although both hold rank 1.
    for (const auto* player : {&a, &b, &a, &c, &b})
        ASSERT_FALSE(Post(*player, SeasonBoard(), 1).ErrorCode());
    // Takes c from 1 to 0. A total of 0 still keeps its row, and the rank after two tied firsts is
    // 3, not 2.
    ASSERT_FALSE(Post(c, SeasonBoard(), -1).ErrorCode());

    const auto answer = Read(c, SeasonBoard(), "all_top", 5);
    ASSERT_FALSE(answer.ErrorCode()) << answer.m_body;
    EXPECT_EQ(RowsOf(answer, "leaderboard"),
              (std::vector<Row>{{a.m_account, 1, 2}, {b.m_account, 1, 2}, {c.m_account, 3, 0}}));
    // The post's own reply carries the standing it made.
    const auto posted = Post(c, SeasonBoard(), 1);
    const JsonDictionary& submission = Field::List(posted.m_json, "submissions")->at(0).AsDictionary();
    EXPECT_EQ(Field::Text(submission, "name"), SeasonBoard());
    // c goes from 0 to 1, still below the two totals of 2, so the rank stays 3.
    EXPECT_EQ(Field::Integer(submission, "rank"), 3);
    EXPECT_EQ(Field::Integer(submission, "score"), 1);
    // A season board says when it resets.
    const JsonDictionary* meta = Field::Object(answer.m_json, "meta");
    // ASSERT, not EXPECT, because the next lines dereference the pointer.
    ASSERT_NE(meta, nullptr);
    // The comparison is exact, so it relies on m_now standing still between the read and here.
    EXPECT_EQ(Field::Integer(*meta, "reset_seconds"), Seasons::At(m_rig.m_now)->m_end - m_rig.m_now);
    EXPECT_FALSE(Field::Text(*meta, "reset_time").empty());
}

// Moves the clock over a season's end and checks the old, the new and the all-time board.
TEST_F(LeaderboardTest, EachSeasonHasABoardOfItsOwnAndAnEndedOneIsReadOnly)
{
    const auto a = m_rig.NewGuest();
    // Saved before the clock moves, since SeasonBoard would then name the next season.
    const std::string first = SeasonBoard();
    ASSERT_FALSE(Post(a, first, 1).ErrorCode());
    ASSERT_FALSE(Post(a, Seasons::ALL_TIME_BOARD, 1).ErrorCode());

    // Ten seconds past the end, so the first season is over and the next one is running.
    m_rig.m_now = Seasons::At(m_rig.m_now)->m_end + 10;
    const std::string second = SeasonBoard();
    ASSERT_NE(first, second);
    // The new board starts empty, while the old one on the next line still shows its final row.
    EXPECT_TRUE(RowsOf(Read(a, second, "all", 50), "leaderboard").empty());
    EXPECT_EQ(RowsOf(Read(a, first, "all", 50), "leaderboard"), (std::vector<Row>{{a.m_account, 1, 1}}));
    // The same code as for an unknown board, yet the read just above shows the name is still
    // known: only posting is closed.
    EXPECT_EQ(Post(a, first, 1).ErrorCode(), 100002);
    ASSERT_FALSE(Post(a, second, 1).ErrorCode());
    // Two season posts and one all-time post were made, and the total is 1. Season results are
    // therefore not added to the all-time board.
    EXPECT_EQ(RowsOf(Read(a, Seasons::ALL_TIME_BOARD, "all", 50), "leaderboard"),
              (std::vector<Row>{{a.m_account, 1, 1}}));
}

// Checks which rows each read type picks on a board of seven players with different scores.
TEST_F(LeaderboardTest, AReadAnswersOnlyTheRowsAskedFor)
{
    m_rig.m_now = IN_EVENT;
    std::vector<ServerRig::Player> players;
    for (int i = 0; i < 7; ++i)
    {
        players.push_back(m_rig.NewGuest());
        // Scores fall from 700 to 100 in steps of 100, so there are no ties and player i holds
        // rank i + 1.
        ASSERT_FALSE(SubmitEvent(players.back(), 700 - 100 * i).ErrorCode());
    }
    // Builds the row expected for player i, counting from 0: rank(4) is the fifth player with rank
    // 5 and score 300.
    const auto rank = [&](int i) { return Row{players[i].m_account, i + 1, 700 - 100 * i}; };
    // Has four players above and two below, so a window around it can be centred without touching
    // either end.
    const auto& fifth = players[4];

    struct Case
    {
        std::string m_type;
        std::int64_t m_count;
        std::vector<Row> m_rows;
    };
    // The fifth player sits at index 4. A window of 3 starts at 4 - 1 = 3 and covers indexes 3 to
    // 5; a window of 2 also starts at 3, so the extra row lies above the player. The count of
    // 1000000000 is cut to the row limit and then to the seven rows there are, and -5 becomes 0.
    const std::vector<Case> cases{
        {"all_top", 3, {rank(0), rank(1), rank(2)}},
        {"all", 3, {rank(3), rank(4), rank(5)}},
        {"all", 2, {rank(3), rank(4)}},
        {"user", 10, {rank(4)}},
        {"all_top", 1'000'000'000, {rank(0), rank(1), rank(2), rank(3), rank(4), rank(5), rank(6)}},
        {"all_top", -5, {}},
        {"all", 0, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RowsOf(Scores(fifth, c.m_type, c.m_count), "scores"), c.m_rows) << c.m_type << " " << c.m_count;

    // The last player asking around itself sees the bottom of the board.
    EXPECT_EQ(RowsOf(Scores(players[6], "all", 3), "scores"), (std::vector<Row>{rank(4), rank(5), rank(6)}));
    // The older paths read the same board by rank.
    JsonDictionary args;
    args.Set("name", "DWK_Event_1219");
    args.Set("type", "ranks");
    // Nobody holds rank 99, so it adds no row and causes no error. No max_results is sent, because
    // a read by ranks with a list does not use it.
    args.Set("ranks", JsonList{JsonValue(2), JsonValue(6), JsonValue(99)});
    JsonDictionary message;
    message.Set("leaderboards", std::move(args));
    EXPECT_EQ(RowsOf(m_rig.Call("/leaderboards/get", std::move(message), fifth.m_session), "leaderboard"),
              (std::vector<Row>{rank(1), rank(5)}));
}

// Follows one player from a good score to a worse one and checks that the first survives, together
// with its metadata.
TEST_F(LeaderboardTest, AnEventBoardKeepsTheBestScoreAndItsMetadata)
{
    m_rig.m_now = IN_EVENT;
    const auto a = m_rig.NewGuest();
    JsonDictionary message;
    message.Set("score", 300);
    message.Set("event_id", 1219);
    message.Set("score_metadata", "three hundred");
    // The first post names the event by id and the next one by board name, so the two routes must
    // reach the same board for the check to hold.
    ASSERT_FALSE(m_rig.Call("/event/v1/submit_score", message, a.m_session).ErrorCode());
    const auto lower = SubmitEvent(a, 100);
    const JsonDictionary& submission = Field::List(lower.m_json, "submissions")->at(0).AsDictionary();
    // The reply carries the score kept, 300, not the 100 just sent.
    EXPECT_EQ(Field::Integer(submission, "score"), 300);
    EXPECT_FALSE(submission.Find("highscore")->AsBool());

    JsonDictionary reward;
    reward.Set("event_id", 1219);
    const auto answer = m_rig.Call("/event/v1/get_ranked_reward", reward, a.m_session);
    EXPECT_EQ(Field::Integer(answer.m_json, "score"), 300);
    EXPECT_EQ(Field::Integer(answer.m_json, "rank"), 1);
    // The lower post had no metadata. The text survives because a post that leaves the kept score
    // unchanged writes no row.
    EXPECT_EQ(Field::Text(answer.m_json, "meta"), "three hundred");
    ASSERT_NE(Field::Object(answer.m_json, "reward"), nullptr);
    // A lone entry holds rank 1, which picks the reward whose lb_max_rank is 1.
    EXPECT_EQ(Field::Integer(*Field::Object(answer.m_json, "reward"), "lb_max_rank"), 1);
}

// Player a sends b's account both inside the arguments and beside them; neither may redirect the
// score.
TEST_F(LeaderboardTest, APlayerPostsOnlyTheirOwnScore)
{
    const auto a = m_rig.NewGuest();
    const auto b = m_rig.NewGuest();
    JsonDictionary args;
    args.Set("name", SeasonBoard());
    args.Set("score", 1);
    args.Set("user_id", b.m_account);
    JsonDictionary message;
    message.Set("leaderboards", args);
    message.Set("user_id", b.m_account);
    ASSERT_FALSE(m_rig.Call("/leaderboards/post", message, a.m_session).ErrorCode());
    // Read with b's session, the board holds one row, and it belongs to a, whose session made the
    // post.
    EXPECT_EQ(RowsOf(Read(b, SeasonBoard(), "all_top", 10), "leaderboard"), (std::vector<Row>{{a.m_account, 1, 1}}));
}

// Runs a table of malformed or out-of-place requests, checks the code each gets and then checks
// that both boards are still empty.
TEST_F(LeaderboardTest, BadPostsAndReadsAreRefusedAndChangeNothing)
{
    m_rig.m_now = IN_EVENT;
    const auto a = m_rig.NewGuest();
    const std::string season = SeasonBoard();
    // One request and the code it must get; m_what is printed when the check fails.
    struct Case
    {
        const char* m_what;
        std::string m_path;
        std::string m_message;
        std::int64_t m_code;
    };
    // The codes separate the reasons: 100001 for the score, 100002 for a board that is unknown or
    // closed, 130001 for the event and 1000 for arguments that cannot be used. The score cases
    // name a running board, because the board is resolved before the score is checked. The padded
    // season shows that names must match exactly: 0219 is refused although 219 is running.
    const std::vector<Case> cases{
        {"text score", "/leaderboards/post", R"({"leaderboards":{"name":")" + season + R"(","score":"12"}})", 100001},
        {"fraction", "/leaderboards/post", R"({"leaderboards":{"name":")" + season + R"(","score":1.5}})", 100001},
        {"no score", "/leaderboards/post", R"({"leaderboards":{"name":")" + season + R"("}})", 100001},
        {"match result of 5", "/leaderboards/post", R"({"leaderboards":{"name":")" + season + R"(","score":5}})", 100001},
        {"negative event score", "/leaderboard/v1/score/submit", R"({"lb_name":"DWK_Event_1219","score":-3})", 100001},
        {"huge event score", "/leaderboard/v1/score/submit", R"({"lb_name":"DWK_Event_1219","score":1099511627776})", 100001},
        {"unknown board", "/leaderboards/post", R"({"leaderboards":{"name":"Nope","score":1}})", 100002},
        {"future season", "/leaderboards/get", R"({"leaderboards":{"name":"DWK_Season_999","type":"all","max_results":5}})", 100002},
        {"padded season", "/leaderboards/get", R"({"leaderboards":{"name":"DWK_Season_0219","type":"all","max_results":5}})", 100002},
        {"unknown event board", "/leaderboard/v1/static/score/get", R"({"lb_name":"DWK_Event_9999","lb_type":"all","limit_results":5})", 100002},
        {"ended event", "/event/v1/submit_score", R"({"event_id":1218,"score":10})", 100002},
        {"unknown event", "/event/v1/submit_score", R"({"event_id":77,"score":10})", 130001},
        {"unknown event reward", "/event/v1/get_ranked_reward", R"({"event_id":"1219"})", 130001},
        {"no arguments", "/leaderboards/get", R"({"leaderboards":7})", 1000},
        {"unknown type", "/leaderboards/get", R"({"leaderboards":{"name":")" + season + R"(","type":"mine","max_results":5}})", 1000},
        {"no ids", "/event/v1/ids/get", R"({"ids":"1219"})", 1000},
    };
    for (const Case& c : cases)
    {
        // Messages are written as JSON text so that odd types, such as 1.5 or a number in place of
        // an object, reach the server as a client would send them.
        const JsonValue message = JSON::Deserialise(std::string_view(c.m_message));
        EXPECT_EQ(m_rig.Call(c.m_path, message.AsDictionary(), a.m_session).ErrorCode(), c.m_code) << c.m_what;
    }
    // An unknown session gets a code of its own, 1100, not one of the codes from the table above.
    EXPECT_EQ(m_rig.Call("/leaderboards/get", JSON::Deserialise(std::string_view(cases[0].m_message)).AsDictionary(),
                         std::string("no-such-session"))
                  .ErrorCode(),
              1100);
    // Several refused posts named these two boards, so a single stored row would show here.
    EXPECT_TRUE(RowsOf(Read(a, season, "all_top", 10), "leaderboard").empty());
    EXPECT_TRUE(RowsOf(Scores(a, "all_top", 10), "scores").empty());
}

}  // namespace
}  // namespace Tarnby::Server
