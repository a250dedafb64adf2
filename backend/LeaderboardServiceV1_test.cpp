/*
 * Runs the V1 leaderboard service in a signed-in rig against fake post and get endpoints, and
 * checks both the JSON it sends and the result objects it fills. A test puts a canned reply or
 * error on an endpoint first, then starts a call and pumps the rig until the operation completes;
 * after that it reads the last message sent, the operation's data or what the callback received.
 * With no canned reply set, the fake endpoints answer by themselves. The fixture holds the rig,
 * the endpoints and the service, so tests share nothing through it.
 */
#include "backend/LeaderboardServiceV1.h"

#include <gtest/gtest.h>

#include "backend/UserService.h"
#include "backend/testing/FakeLeaderboardEndpoints.h"
#include "backend/testing/SignedInBackendRig.h"
#include "core/json/Json.h"

namespace Tarnby::Orvane::Services::Deprecated::V1 {
namespace {

using Testing::FakeLeaderboardEndpoints;
using Testing::SignedInBackendRig;
using Type = LeaderboardService::ScoreRequestType;

// The text comes out without spaces, so it can be compared with the raw literals below. Comparing
// whole strings also pins the order of the keys, not just their values.
std::string Compact(const JsonValue& value) { return JSON::Serialise(value, false, false); }

class V1LeaderboardServiceTest : public ::testing::Test
{
protected:
    // A fatal assertion here keeps the test body from running, so the tests use m_service without
    // checking it for null.
    void SetUp() override
    {
        ASSERT_TRUE(m_rig.Ready());
        m_service = m_rig.Service<LeaderboardService>();
        ASSERT_NE(m_service, nullptr);
    }

    // A refused call returns a null operation, which gives false here instead of being
    // dereferenced. Results and sent messages are ready to look at once this has returned true.
    template <class Op>
    bool Finish(const std::shared_ptr<Op>& operation)
    {
        return operation != nullptr && m_rig.PumpUntil([&] { return operation->IsComplete(); });
    }

    // The call's own arguments sit in a nested "leaderboards" object. What the transport adds,
    // such as "session_id", stays outside it and so does not disturb the comparison.
    std::string SentBoard(const char* path) { return Compact(m_rig.LastMessage(path).At("leaderboards")); }

    // The canned body replaces the endpoint's own answer, so the score and name posted here have
    // no bearing on the result. A function that returns a value cannot use ASSERT_TRUE, hence
    // EXPECT_TRUE and the null return; callers check for null themselves.
    std::shared_ptr<LeaderboardSubmitResult> PostWithReply(std::string body)
    {
        m_endpoints.SetReply(FakeLeaderboardEndpoints::V1_POST, std::move(body));
        auto operation = m_service->PostScore(10, "board");
        EXPECT_TRUE(Finish(operation));
        return operation ? operation->Data() : nullptr;
    }

    // Asks for ten rows, so a body meant to test how rows are parsed should list no more than ten,
    // or the row limit starts to shape the result as well.
    std::shared_ptr<LeaderboardReadResult> ReadWithReply(std::string body)
    {
        m_endpoints.SetReply(FakeLeaderboardEndpoints::V1_GET, std::move(body));
        auto operation = m_service->RequestLeaderboard(Type::All, "board", 10);
        EXPECT_TRUE(Finish(operation));
        return operation ? operation->Data() : nullptr;
    }

    // The rig must stay declared before the endpoints: members are built in declaration order, and
    // the endpoints are built from the rig's backend.
    SignedInBackendRig m_rig;
    FakeLeaderboardEndpoints m_endpoints{m_rig.Backend()};
    LeaderboardService* m_service = nullptr;
};

// The two posts cover both overloads: one without metadata, where the key must be absent, and one
// with it.
TEST_F(V1LeaderboardServiceTest, PostSendsNameAndScoreAndMetadataOnlyWhenGiven)
{
    std::shared_ptr<LeaderboardSubmitResult> called;
    auto operation = m_service->PostScore(-1, "DWK_MatchUps", [&](const auto& result) { called = result; });
    ASSERT_TRUE(Finish(operation));
    EXPECT_EQ(SentBoard(FakeLeaderboardEndpoints::V1_POST), R"({"name":"DWK_MatchUps","score":-1})");
    EXPECT_TRUE(m_rig.LastMessage(FakeLeaderboardEndpoints::V1_POST).ContainsKey("session_id"));
    ASSERT_NE(called, nullptr);
    // The callback gets the very object the operation holds, not an equal copy; comparing the
    // shared pointers proves it.
    EXPECT_EQ(called, operation->Data());
    EXPECT_TRUE(operation->IsSuccessful());
    EXPECT_EQ(called->Error(), std::nullopt);
    ASSERT_EQ(called->Submissions().size(), 1u);
    // This is the fake endpoint's own answer: it echoes the name and score and adds rank 1 and a
    // high score. No partition is given, so that field stays empty.
    EXPECT_EQ(called->Submissions()[0],
              (LeaderboardSubmitResult::Submission{"DWK_MatchUps", true, 1, -1, std::nullopt}));

    // The score needs more than 32 bits, so it shows that nothing narrows it on the way out. The
    // last argument is an empty callback, which the service has to accept.
    ASSERT_TRUE(Finish(m_service->PostScore(1234567890123, "board", "meta", {})));
    EXPECT_EQ(SentBoard(FakeLeaderboardEndpoints::V1_POST),
              R"({"name":"board","score":1234567890123,"score_metadata":"meta"})");
}

TEST_F(V1LeaderboardServiceTest, ReadsSendTheirTypeAndFlags)
{
    // The short overload takes no flags, and the message must then carry all three as false rather
    // than leave them out.
    ASSERT_TRUE(Finish(m_service->RequestLeaderboard(Type::TopScores, "board", 5)));
    EXPECT_EQ(SentBoard(FakeLeaderboardEndpoints::V1_GET),
              R"({"name":"board","type":"all_top","max_results":5,"with_states":false,)"
              R"("force_get_partition":false,"score_metadata":false})");

    // The arguments run states, metadata, partition, while the message puts the partition flag
    // before the metadata flag. True, false, true therefore appears as true, true, false, which
    // would expose two swapped flags.
    ASSERT_TRUE(Finish(m_service->RequestLeaderboard(Type::UserAndFriends, "board", 20, true, false, true)));
    EXPECT_EQ(SentBoard(FakeLeaderboardEndpoints::V1_GET),
              R"({"name":"board","type":"user_and_friends","max_results":20,"with_states":true,)"
              R"("force_get_partition":true,"score_metadata":false})");

    ASSERT_TRUE(Finish(m_service->RequestLeaderboard(Type::All, "board", 1, false, true, false)));
    EXPECT_EQ(SentBoard(FakeLeaderboardEndpoints::V1_GET),
              R"({"name":"board","type":"all","max_results":1,"with_states":false,)"
              R"("force_get_partition":false,"score_metadata":true})");

    // A ranks read sends neither "max_results" nor the partition flag; the list of ranks itself
    // says how many rows are wanted.
    ASSERT_TRUE(Finish(m_service->RequestLeaderboardRanks({1, 5, 9}, "board", true, true)));
    EXPECT_EQ(SentBoard(FakeLeaderboardEndpoints::V1_GET),
              R"({"name":"board","type":"ranks","with_states":true,"score_metadata":true,"ranks":[1,5,9]})");
}

TEST_F(V1LeaderboardServiceTest, WithoutAnAuthenticatedUserNothingIsSentAndNothingCalledBack)
{
    auto* users = m_rig.Service<UserService>();
    // Two ways of having no authenticated user: no user at all, and a fresh user who has not
    // signed in. Both must be refused alike.
    for (std::shared_ptr<User> user : {std::shared_ptr<User>(), std::make_shared<User>()})
    {
        users->SetCurrentUser(user);
        bool called = false;
        EXPECT_EQ(m_service->PostScore(1, "board", [&](const auto&) { called = true; }), nullptr);
        EXPECT_EQ(m_service->RequestLeaderboard(Type::All, "board", 5, [&](const auto&) { called = true; }), nullptr);
        EXPECT_EQ(m_service->RequestLeaderboardRanks({1}, "board", false, false, [&](const auto&) { called = true; }),
                  nullptr);
        // One frame gives a callback that was queued by mistake the chance to run before the
        // check.
        m_rig.Frame(0.0f);
        EXPECT_FALSE(called);
    }
    // Counted after both passes, so a message sent by one of the six refused calls would show
    // here.
    EXPECT_EQ(m_rig.Backend().CallCount(FakeLeaderboardEndpoints::V1_POST), 0u);
    EXPECT_EQ(m_rig.Backend().CallCount(FakeLeaderboardEndpoints::V1_GET), 0u);
}

TEST_F(V1LeaderboardServiceTest, ABadSubmissionStopsTheReadingWithTheBadDataError)
{
    // The count is what was read before the bad entry. In the first case "b" lacks "highscore", so
    // "a" is kept and the well-formed "c" is not reached. The others fail at once: a number where
    // a boolean is needed, an entry that is no object, an object in place of the list, and no
    // list.
    const struct
    {
        const char* m_reply;
        std::size_t m_submissions;
    } cases[] = {
        {R"({"submissions":[{"name":"a","rank":3,"highscore":true,"score":50},)"
         R"({"name":"b","rank":4,"score":60},{"name":"c","rank":5,"highscore":false,"score":70}]})",
         1},
        {R"({"submissions":[{"name":"a","rank":3,"highscore":1,"score":50}]})", 0},
        {R"({"submissions":[7]})", 0},
        {R"({"submissions":{"name":"a"}})", 0},
        {R"({"ok":true})", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_reply);
        const auto result = PostWithReply(c.m_reply);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->Submissions().size(), c.m_submissions);
        ASSERT_TRUE(result->Error().has_value());
        // The request itself succeeded here, so this error comes from reading the body. Its status
        // of -1 cannot be confused with one sent over HTTP.
        EXPECT_EQ(result->Error()->OrvaneError(), Error::Unknown);
        EXPECT_EQ(result->Error()->Description(), "Bad Data on Leaderboard Response!");
        EXPECT_EQ(result->Error()->HttpStatusCode(), -1);
    }
}

TEST_F(V1LeaderboardServiceTest, SubmissionsReadAsGivenWithPartitionsCutTo16Bits)
{
    // Partition 65537 is 65536 + 1, so its low 16 bits give 1. Whole numbers written as 4.0 and
    // 2.0 are read as integers. A partition of the wrong type is left empty without stopping the
    // reading, since the field is optional.
    const auto result = PostWithReply(
        R"({"submissions":[{"name":"a","rank":3,"highscore":true,"score":50,"partition":65537},)"
        R"({"name":"b","rank":4.0,"highscore":false,"score":9000000000,"partition":2.0},)"
        R"({"name":"c","rank":5,"highscore":false,"score":1,"partition":"x"}]})");
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->Error(), std::nullopt);
    ASSERT_EQ(result->Submissions().size(), 3u);
    EXPECT_EQ(result->Submissions()[0], (LeaderboardSubmitResult::Submission{"a", true, 3, 50, std::int16_t{1}}));
    EXPECT_EQ(result->Submissions()[1],
              (LeaderboardSubmitResult::Submission{"b", false, 4, 9000000000, std::int16_t{2}}));
    EXPECT_EQ(result->Submissions()[2], (LeaderboardSubmitResult::Submission{"c", false, 5, 1, std::nullopt}));
}

TEST_F(V1LeaderboardServiceTest, AFailedPostCarriesTheRequestStatus)
{
    // The backend code 100002 must surface as LeaderboardInvalid, with the backend's own text as
    // description. The callback still runs on failure and gets a result without submissions.
    m_endpoints.SetError(FakeLeaderboardEndpoints::V1_POST, 100002, "No such board");
    std::shared_ptr<LeaderboardSubmitResult> called;
    auto operation = m_service->PostScore(5, "board", [&](const auto& result) { called = result; });
    ASSERT_TRUE(Finish(operation));
    EXPECT_FALSE(operation->IsSuccessful());
    ASSERT_NE(called, nullptr);
    EXPECT_EQ(called, operation->Data());
    EXPECT_TRUE(called->Submissions().empty());
    ASSERT_TRUE(called->Error().has_value());
    EXPECT_EQ(called->Error()->OrvaneError(), Error::LeaderboardInvalid);
    EXPECT_EQ(called->Error()->Description(), "No such board");
}

TEST_F(V1LeaderboardServiceTest, RowsAndRanksReadAsGivenAndBadRowsAreSkipped)
{
    // Unlike a post, a read passes over a bad row and goes on. The row without a rank and the bare
    // text are dropped, leaving users 5000000123, 8 and 9. Partition 70000 keeps its low 16 bits,
    // 70000 - 65536 = 4464, and the score 600.4 is cut to 600.
    const auto result = ReadWithReply(R"({"leaderboard":[
        {"user_id":5000000123,"score":900,"rank":1,"alias":"Ann","public_state":"st","partition":70000,"score_metadata":"m"},
        {"user_id":7,"score":800,"alias":"NoRank"},
        {"user_id":8,"score":700,"rank":2,"alias":"Real","partition":3.0},
        "row",
        {"user_id":9,"score":600.4,"rank":3,"alias":"Last","public_state":5}
    ],"user_partition":4})");
    ASSERT_NE(result, nullptr);
    // A read passes the request's status on, a success included.
    EXPECT_TRUE(!result->Error() || result->Error()->OrvaneError() == Error::None);
    ASSERT_EQ(result->Scores().size(), 3u);
    EXPECT_EQ(result->Scores()[0].ToString(),
              "[LeaderboardScore: UserID=5000000123, Score=900, Rank=1, Alias=Ann, PublicUserState=st, Partition=4464, "
              "Meta=m]");
    EXPECT_EQ(result->Scores()[1].Rank(), 2);
    // The partition was sent as 3.0. In a row that form gives no partition, whereas a post's
    // submission accepts 2.0 as 2.
    EXPECT_EQ(result->Scores()[1].Partition(), std::nullopt);
    EXPECT_EQ(result->Scores()[2].ToString(),
              "[LeaderboardScore: UserID=9, Score=600, Rank=3, Alias=Last, PublicUserState=, Partition=, Meta=]");
    EXPECT_EQ(result->UserPartition(), std::int16_t{4});
    // No "meta": the reset facts keep their defaults.
    EXPECT_EQ(result->ResetTime(), DateTime::MaxValue());
    EXPECT_FALSE(result->IsExpired());
    EXPECT_EQ(result->NumPartitions(), std::nullopt);
}

TEST_F(V1LeaderboardServiceTest, MetaGivesResetTimeSecondsAndPartitions)
{
    // The result holds local time, so the expected value is converted too; the test then passes in
    // whatever time zone it runs.
    const DateTime noon = DateTime(2024, 3, 15, 12, 0, 0, 0, DateTimeKind::Utc).ToLocalTime();
    // Zero or negative seconds mean expired, and 3600.9 is cut to 3600. Date texts without a zone
    // are taken as UTC. The last three cases show that time and seconds stand or fall together: if
    // one is missing or unreadable, both keep their defaults and the board does not count as
    // expired.
    const struct
    {
        const char* m_meta;
        DateTime m_resetTime;
        std::int64_t m_resetSeconds;
        bool m_expired;
    } cases[] = {
        {R"({"reset_time":"2024-03-15T12:00:00Z","reset_seconds":0})", noon, 0, true},
        {R"({"reset_time":"2024-03-15 12:00:00","reset_seconds":3600.9})", noon, 3600, false},
        {R"({"reset_time":"03/15/2024 12:00:00","reset_seconds":-5})", noon, -5, true},
        {R"({"reset_seconds":3600})", DateTime::MaxValue(), 0, false},
        {R"({"reset_time":"tomorrow","reset_seconds":3600})", DateTime::MaxValue(), 0, false},
        {R"({"reset_time":"2024-03-15T12:00:00Z","reset_seconds":"3600"})", DateTime::MaxValue(), 0, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_meta);
        const auto result = ReadWithReply(std::string(R"({"leaderboard":[],"meta":)") + c.m_meta + "}");
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->ResetTime(), c.m_resetTime);
        EXPECT_EQ(result->ResetSeconds(), c.m_resetSeconds);
        EXPECT_EQ(result->IsExpired(), c.m_expired);
    }

    // The partition count is cut to 16 bits, 65539 - 65536 = 3. The reply has no "leaderboard"
    // list, and the other facts are read all the same.
    const auto partitions = ReadWithReply(R"({"meta":{"num_partition":65539},"user_partition":70000})");
    ASSERT_NE(partitions, nullptr);
    EXPECT_EQ(partitions->NumPartitions(), std::int16_t{3});
    // Out of the 16-bit range: the typed read refuses it.
    EXPECT_EQ(partitions->UserPartition(), std::nullopt);
}

/// A read reply of `rows` rows ranked from 1, with the reset facts of a live board.
std::string Rows(int rows)
{
    std::string body = R"({"leaderboard":[)";
    // The score falls as the rank rises and stays at zero or above up to 100000 rows, the longest
    // reply built here.
    for (int rank = 1; rank <= rows; ++rank)
        body += (rank > 1 ? "," : "") + std::string(R"({"user_id":)") + std::to_string(1000 + rank) +
                R"(,"score":)" + std::to_string(100000 - rank) + R"(,"rank":)" + std::to_string(rank) +
                R"(,"alias":"Player)" + std::to_string(rank) + R"(","public_state":"1,2728,1,2728,1,Team"})";
    return body + R"(],"meta":{"reset_time":"2024-03-15T12:00:00Z","reset_seconds":3600},"user_partition":2})";
}

TEST_F(V1LeaderboardServiceTest, AReadKeepsOnlyTheRowsAskedForAndAReplyFarLongerFails)
{
    // A reply slightly too long is taken and trimmed: 7 rows for 5 asked leaves the first 5.
    // Asking for 0 keeps no rows but still reads the reset facts. With 100000 rows the reply is
    // refused by its length, even when 500 were asked for.
    const struct
    {
        std::int32_t m_asked;
        int m_sent;
        bool m_taken;
        std::size_t m_kept;
    } cases[] = {
        {5, 3, true, 3},
        {5, 7, true, 5},
        {500, 600, true, 500},
        {0, 2, true, 0},
        {5, 100000, false, 0},
        {500, 100000, false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.m_asked) + " asked, " + std::to_string(c.m_sent) + " sent");
        m_endpoints.SetReply(FakeLeaderboardEndpoints::V1_GET, Rows(c.m_sent));
        std::shared_ptr<LeaderboardReadResult> called;
        auto operation = m_service->RequestLeaderboard(Type::All, "board", c.m_asked, [&](const auto& result) { called = result; });
        ASSERT_TRUE(Finish(operation));
        ASSERT_NE(called, nullptr);
        EXPECT_EQ(called, operation->Data());
        // Fatal, because the loop below indexes up to the expected count.
        ASSERT_EQ(called->Scores().size(), c.m_kept);
        for (std::size_t row = 0; row < c.m_kept; ++row)
            EXPECT_EQ(called->Scores()[row].Rank(), static_cast<std::int64_t>(row + 1)) << "the first rows, in order";
        if (c.m_taken)
        {
            EXPECT_TRUE(!called->Error() || called->Error()->OrvaneError() == Error::None);
            EXPECT_EQ(called->ResetSeconds(), 3600);
            EXPECT_EQ(called->UserPartition(), std::int16_t{2});
            continue;
        }
        // Refused before it is read: the failed read's outcome.
        ASSERT_TRUE(called->Error().has_value());
        EXPECT_NE(called->Error()->OrvaneError(), Error::None);
        EXPECT_EQ(called->ResetTime(), DateTime::MaxValue());
        EXPECT_EQ(called->ResetSeconds(), 0);
        EXPECT_FALSE(called->IsExpired());
        EXPECT_EQ(called->UserPartition(), std::nullopt);
    }

    // A ranks read has no maximum of its own, so the number of ranks asked for is the limit: 2
    // ranks keep 2 of the 4 rows, and the same limit refuses the long reply that follows.
    m_endpoints.SetReply(FakeLeaderboardEndpoints::V1_GET, Rows(4));
    auto ranks = m_service->RequestLeaderboardRanks({1, 2}, "board", true, false);
    ASSERT_TRUE(Finish(ranks));
    EXPECT_EQ(ranks->Data()->Scores().size(), 2u) << "as many rows as ranks asked for";
    m_endpoints.SetReply(FakeLeaderboardEndpoints::V1_GET, Rows(100000));
    ranks = m_service->RequestLeaderboardRanks({1, 2}, "board", true, false);
    ASSERT_TRUE(Finish(ranks));
    EXPECT_TRUE(ranks->Data()->Scores().empty());
    EXPECT_NE(ranks->Data()->Error()->OrvaneError(), Error::None);
}

TEST_F(V1LeaderboardServiceTest, AFailedReadKeepsTheDefaultsAndCarriesTheStatus)
{
    m_endpoints.SetError(FakeLeaderboardEndpoints::V1_GET, 100002, "No such board");
    std::shared_ptr<LeaderboardReadResult> called;
    auto operation = m_service->RequestLeaderboard(Type::All, "board", 10, [&](const auto& result) { called = result; });
    ASSERT_TRUE(Finish(operation));
    ASSERT_NE(called, nullptr);
    // A failed read still completes with a result object, shared by operation and callback, so
    // callers can look at its error without a null check.
    EXPECT_EQ(called, operation->Data());
    ASSERT_TRUE(called->Error().has_value());
    EXPECT_EQ(called->Error()->OrvaneError(), Error::LeaderboardInvalid);
    EXPECT_TRUE(called->Scores().empty());
    EXPECT_EQ(called->ResetTime(), DateTime::MaxValue());
    EXPECT_FALSE(called->IsExpired());
}

}  // namespace
}  // namespace Tarnby::Orvane::Services::Deprecated::V1
