/*
 * Runs the match-up calls against a fake backend and checks when a call is sent, which arguments
 * go on the wire and what a reply changes in the game. The rig supplies the registered services,
 * the player state and a record of the messages received. A typical test sets the state, makes the
 * call, pumps the server until a message or reply is seen, and then settles so that late traffic
 * would still show up. Two parameterised suites share the fixture, one for the arguments of a
 * posted result and one for its replies.
 */
#include "services/MatchUpServices.h"

#include <gtest/gtest.h>

#include "backend/testing/FakeOrvaneBackend.h"
#include "services/testing/GameCallRig.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"

namespace {

using services::testing::GameCallRig;
using services::testing::OkReply;
using Tarnby::Orvane::Request;
using Tarnby::Orvane::Testing::FakeBackendReply;

/// The keys of `message` that are among `names`, in the message's order.
std::vector<std::string> ArgumentOrder(const JsonDictionary& message, const std::vector<std::string>& names)
{
    // Walks the message rather than `names`, so comparing the result with a list checks both
    // presence and wire order. A key that is missing from the message leaves a shorter result
    // instead of failing here.
    std::vector<std::string> order;
    for (const auto& [key, value] : message)
        if (std::find(names.begin(), names.end(), key) != names.end())
            order.push_back(key);
    return order;
}

class MatchUpServicesTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a rig
    // that did not log in.
    void SetUp() override { ASSERT_TRUE(m_rig.m_loggedIn); }

    // Uses EXPECT because ASSERT needs a function returning void. With no message the failure is
    // recorded and an empty dictionary is returned, since front() on an empty list would be
    // undefined.
    JsonDictionary OnlyMessage(const std::string& path)
    {
        const auto messages = m_rig.Endpoints().Messages(path);
        EXPECT_EQ(messages.size(), 1u) << path;
        return messages.empty() ? JsonDictionary() : messages.front();
    }

    GameCallRig m_rig;
};

TEST_F(MatchUpServicesTest, NoCallIsSentOrAnsweredWithoutAnAuthenticatedUser)
{
    // Signing out has to come before the calls, because SetUp leaves the rig with a logged-in
    // user.
    m_rig.SignOut();
    int callbacks = 0;
    auto count = [&](Request&, const JsonDictionary&) { ++callbacks; };
    UserStateSave save;
    m_rig.Service<FindMatchesService>().FindMatches(true, save, count);
    m_rig.Service<BuildGrudgeMatchService>().FindMatch(7, 3, "state", count);
    m_rig.Service<MatchUpCancelService>().CancelMatch({"1"}, count);
    m_rig.Service<MatchUpPostScoreService>().PostScore(1, 1, 10, "", count);
    m_rig.Service<ValidateMatchupsService>().PostScore({"1"}, count);
    // Settling gives a wrongly sent call time to arrive. Without it the zero counts below could
    // pass simply because nothing had been delivered yet.
    ASSERT_TRUE(m_rig.Settle());

    EXPECT_EQ(m_rig.Endpoints().GameCallCount(), 0u);
    EXPECT_EQ(callbacks, 0);
    // The arguments are kept before the test.
    EXPECT_TRUE(m_rig.Service<FindMatchesService>().ShowTournamentPopup());
    EXPECT_EQ(m_rig.Service<BuildGrudgeMatchService>().m_opponentId, 7);
    EXPECT_EQ(m_rig.Service<BuildGrudgeMatchService>().m_pointsStolen, 3);
}

// Partition -1 stands for a season without partitions and 0 for a partitioned one, so the first
// message must lack "level" and the second must carry 12.
TEST_F(MatchUpServicesTest, FindMatchesSendsTheLevelOnlyForAPartitionedSeason)
{
    for (int partition : {-1, 0}) {
        UserStateSave save;
        save.PvpLeaderboardName = "DWK_MatchUps";
        save.FameLevel = 12;
        save.PvpEventPartition = partition;
        // The callback writes to this local by reference, so each round waits for its reply before
        // the variable goes out of scope. The wait also fixes the message order: index 0 is
        // partition -1 and index 1 is partition 0.
        std::optional<JsonDictionary> reply;
        m_rig.Service<FindMatchesService>().FindMatches(false, save,
                                                        [&](Request&, const JsonDictionary& r) { reply = r; });
        ASSERT_TRUE(m_rig.Server().PumpUntil([&] { return reply.has_value(); }));
        EXPECT_EQ(reply->Find("status")->AsString(), "ok");
    }
    const auto messages = m_rig.Endpoints().Messages("/DWK/find_matches");
    ASSERT_EQ(messages.size(), 2u);
    const std::vector<std::string> names{"leaderboard_name", "show_tournament_popup", "level"};
    EXPECT_EQ(ArgumentOrder(messages[0], names), (std::vector<std::string>{"leaderboard_name", "show_tournament_popup"}));
    // Comparing with the whole of `names` also requires "level" to come last.
    EXPECT_EQ(ArgumentOrder(messages[1], names), names);
    EXPECT_EQ(messages[1].Find("leaderboard_name")->AsString(), "DWK_MatchUps");
    EXPECT_FALSE(messages[1].Find("show_tournament_popup")->AsBool());
    EXPECT_EQ(messages[1].Find("level")->AsInt64(), 12);
}

TEST_F(MatchUpServicesTest, CancelAndValidateSendTheIdsAsTextArraysAndGrudgeSendsTheOpponent)
{
    // The grudge call takes its leaderboard name from the player state, whereas FindMatches takes
    // it from the save passed in.
    m_rig.State().SetPVPLeaderboardName("Season_7");
    int callbacks = 0;
    auto count = [&](Request&, const JsonDictionary&) { ++callbacks; };
    m_rig.Service<MatchUpCancelService>().CancelMatch({"11", "12"}, count);
    m_rig.Service<ValidateMatchupsService>().PostScore({"13"}, count);
    m_rig.Service<BuildGrudgeMatchService>().FindMatch(42, 5, "", {});
    // Only the cancel and validate calls were given the counter, so two is the full number. The
    // grudge call has an empty callback, and the settle that follows lets its message arrive.
    ASSERT_TRUE(m_rig.Server().PumpUntil([&] { return callbacks == 2; }));
    ASSERT_TRUE(m_rig.Settle());

    const JsonDictionary cancel = OnlyMessage("/DWK/cancel_match");
    // The key is the singular "match_id" although it holds a list; the validate call uses
    // "match_ids".
    const JsonList& cancelled = cancel.Find("match_id")->AsList();
    ASSERT_EQ(cancelled.size(), 2u);
    EXPECT_EQ(cancelled[0].AsString(), "11");
    EXPECT_EQ(cancelled[1].AsString(), "12");
    const JsonDictionary validate = OnlyMessage("/DWK/validate_matches");
    EXPECT_EQ(validate.Find("match_ids")->AsList().at(0).AsString(), "13");
    const JsonDictionary grudge = OnlyMessage("/DWK/find_match");
    EXPECT_EQ(ArgumentOrder(grudge, {"opponent_id", "leaderboard_name"}),
              (std::vector<std::string>{"opponent_id", "leaderboard_name"}));
    EXPECT_EQ(grudge.Find("opponent_id")->AsInt64(), 42);
    EXPECT_EQ(grudge.Find("leaderboard_name")->AsString(), "Season_7");
}

// The user is signed out and the backend refuses the call, yet the callback must run once. This
// guards the difference from the calls that stop at the authentication test.
TEST_F(MatchUpServicesTest, SavingAchievementsSendsEvenUnauthenticatedAndAlwaysCallsBack)
{
    m_rig.Server().Backend().Backend().Respond("/DWK/save_achievements", FakeBackendReply::Error(1000, "refused"));
    m_rig.SignOut();
    // The rig does not register this service, so the test creates and starts its own instance.
    SaveAchievementsService service;
    service.Start();
    int callbacks = 0;
    service.SaveAchievements([&] { ++callbacks; });
    ASSERT_TRUE(m_rig.Server().PumpUntil([&] { return callbacks == 1; }));

    // The init call does test for a user, so the shared counter has to stay at 1 after settling.
    InitService init;
    init.Start();
    init.Init([&](Request&, const JsonDictionary&) { ++callbacks; });
    ASSERT_TRUE(m_rig.Settle());
    EXPECT_EQ(callbacks, 1);
}

// One posted result: the opponent's fame and the partition go in, and the fame expected on the
// wire and whether a partition is sent come out.
struct PostScoreCase
{
    const char* m_name;
    int m_opponentsFame;
    float m_fame;
    int m_partition;
    bool m_partitionSent;
};

class PostScoreArgumentsTest : public MatchUpServicesTest, public ::testing::WithParamInterface<PostScoreCase>
{
};

// Fame is expected as the opponent's value divided by 149, with negative values raised to 0. So
// 298 gives 2, 100 gives about 0.671 and -20 gives 0.
TEST_P(PostScoreArgumentsTest, SendsTheScaledFameAndAnAssignedPartitionOnly)
{
    const PostScoreCase& c = GetParam();
    m_rig.State().SetPVPLeaderboardName("DWK_MatchUps");
    m_rig.State().SetPVPEventPartition(c.m_partition);
    m_rig.Service<MatchUpPostScoreService>().PostScore(77, -1, c.m_opponentsFame, "opp", {});
    ASSERT_TRUE(m_rig.Server().PumpUntil([&] { return m_rig.Endpoints().Messages("/DWK/post_match_result").size() == 1; }));
    ASSERT_TRUE(m_rig.Settle());

    const JsonDictionary message = OnlyMessage("/DWK/post_match_result");
    EXPECT_EQ(message.Find("match_id")->AsInt64(), 77);
    EXPECT_EQ(message.Find("result")->AsInt64(), -1);
    // The value may arrive as an integer or a double, so both are narrowed to float before the
    // exact comparison. The double 100 / 149 would otherwise not need to equal the float in the
    // case.
    const JsonValue& fame = *message.Find("fame");
    // A whole number goes on the wire without a fraction.
    EXPECT_EQ(fame.IsInteger() ? static_cast<float>(fame.AsInt64()) : static_cast<float>(fame.AsDouble()), c.m_fame);
    EXPECT_EQ(message.Find("leaderboard_name")->AsString(), "DWK_MatchUps");
    // Fatal on a mismatch, because the next step dereferences the partition entry.
    ASSERT_EQ(message.ContainsKey("partition"), c.m_partitionSent);
    if (c.m_partitionSent) {
        EXPECT_EQ(message.Find("partition")->AsInt64(), c.m_partition);
    }
    // With the keys checked above this confirms the count: four arguments without a partition,
    // five with one.
    EXPECT_EQ(ArgumentOrder(message, {"match_id", "result", "fame", "leaderboard_name", "partition"}).size(),
              c.m_partitionSent ? 5u : 4u);
}

// Partition 0 is left out here just like -1, although FindMatches treats 0 as a partitioned
// season. Only the case with partition 3 expects the key.
INSTANTIATE_TEST_SUITE_P(Cases, PostScoreArgumentsTest,
                         ::testing::Values(PostScoreCase{"NegativeFame", -20, 0.0f, 0, false},
                                           PostScoreCase{"DoubleFame", 298, 2.0f, -1, false},
                                           PostScoreCase{"SingleFloat", 100, 100.0f / 149.0f, 3, true}),
                         [](const auto& info) { return std::string(info.param.m_name); });

// `m_applied` tells whether the reply should reach the game; every other outcome must end the
// leaderboard wait instead.
struct ReplyCase
{
    const char* m_name;
    FakeBackendReply m_reply;
    bool m_applied;
};

class PostScoreReplyTest : public MatchUpServicesTest, public ::testing::WithParamInterface<ReplyCase>
{
};

TEST_P(PostScoreReplyTest, OnlyAGoodReplyReachesTheMatchUpsAndAnyOtherEndsTheLeaderboardWait)
{
    const ReplyCase& c = GetParam();
    m_rig.Endpoints().SetReply("/DWK/post_match_result", c.m_reply);
    // Starts as true so that the two outcomes differ: a good reply leaves the wait running, and a
    // bad one must clear it.
    m_rig.Game().m_waitingForLeaderboards = true;
    m_rig.Service<MatchUpPostScoreService>().PostScore(1, 1, 50, "", {});
    ASSERT_TRUE(m_rig.Server().PumpUntil([&] { return m_rig.Endpoints().Messages("/DWK/post_match_result").size() == 1; }));
    ASSERT_TRUE(m_rig.Settle());
    m_rig.Server().Frame(0.0f);

    if (c.m_applied) {
        // The pair holds "stolen" first and "points" second, so 12 and 30 would expose a swap.
        EXPECT_EQ(m_rig.Game().m_pointsStolen, (std::vector<std::pair<int, int>>{{12, 30}}));
        EXPECT_EQ(m_rig.Game().m_leaderboardRequests, std::vector<bool>{false});
        EXPECT_TRUE(m_rig.Game().m_waitingForLeaderboards);
    } else {
        EXPECT_TRUE(m_rig.Game().m_pointsStolen.empty());
        EXPECT_TRUE(m_rig.Game().m_leaderboardRequests.empty());
        EXPECT_FALSE(m_rig.Game().m_waitingForLeaderboards);
    }
}

// Takes JsonValue so that the same helper can build integers, numeric text and values that must be
// refused.
JsonDictionary Points(JsonValue stolen, JsonValue points)
{
    JsonDictionary extra;
    extra.Set("stolen", std::move(stolen));
    extra.Set("points", std::move(points));
    return extra;
}

// Numeric text such as "12" is accepted like the integer 12, while "twelve" and 1.5 are refused. A
// reply whose status is "ok" still fails when the points are missing.
INSTANTIATE_TEST_SUITE_P(
    Replies, PostScoreReplyTest,
    ::testing::Values(ReplyCase{"Good", FakeBackendReply::Json(OkReply(Points(JsonValue(12), JsonValue(30)))), true},
                      ReplyCase{"PointsAsText", FakeBackendReply::Json(OkReply(Points(JsonValue("12"), JsonValue("30")))), true},
                      ReplyCase{"StatusNotOk", FakeBackendReply::Json([] {
                                    // The points are valid, so the status alone can cause the
                                    // rejection.
                                    JsonDictionary reply = Points(JsonValue(12), JsonValue(30));
                                    reply.Set("status", std::string("error"));
                                    return reply;
                                }()), false},
                      ReplyCase{"BackendError", FakeBackendReply::Error(1000, "refused"), false},
                      ReplyCase{"PointsMissing", FakeBackendReply::Json(OkReply()), false},
                      ReplyCase{"PointsNotInteger", FakeBackendReply::Json(OkReply(Points(JsonValue("twelve"), JsonValue(1.5)))), false}),
    [](const auto& info) { return std::string(info.param.m_name); });

}  // namespace
