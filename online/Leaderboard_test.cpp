/*
 * Guests post match results to the current season's board on a live test server, and the standings
 * read back are compared row by row. Requests are asynchronous, so the helpers start an operation,
 * pump the rig until it completes and only then look at its data. The server outlives the rigs,
 * which is how scores posted in one block are still there for the player in the next. The last
 * test checks the error codes that come back for refused posts.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "backend/LeaderboardService.h"
#include "backend/LeaderboardServiceV1.h"
#include "backend/UserService.h"
#include "online/testing/OnlineRig.h"
#include "server/Seasons.h"

namespace Tarnby::Online {
namespace {

using V1 = Orvane::Services::Deprecated::V1::LeaderboardService;
using Current = Orvane::Services::Leaderboard::LeaderboardService;

// Looks the season up from the clock on every call. The result of At is dereferenced directly, so
// a season has to be running now.
std::string SeasonBoard() { return Server::Seasons::At(std::time(nullptr))->m_board; }

// A null operation gives false at once, so a service's result can be passed straight in. True
// means only that the operation ended: a refused post completes too, so callers still have to
// check the error in its data.
template <class Operation>
bool Finish(Testing::OnlineRig& rig, const std::shared_ptr<Operation>& operation)
{
    return operation != nullptr && rig.PumpUntil([&] { return operation->IsComplete(); });
}

struct Standing
{
    std::int64_t m_user;
    std::int64_t m_rank;
    std::int64_t m_score;
    // Memberwise equality lets whole vectors be compared, so the order of the rows counts as well
    // as their contents.
    bool operator==(const Standing&) const = default;
};

// Gives an empty list when the request fails, which then shows up as a mismatch against the
// expected rows.
std::vector<Standing> Read(Testing::OnlineRig& rig, V1::ScoreRequestType type, std::int32_t rows)
{
    auto operation = rig.Service<V1>()->RequestLeaderboard(type, SeasonBoard(), rows);
    std::vector<Standing> standings;
    if (!Finish(rig, operation))
        return standings;
    // An error object may be present and still hold None, so only another code counts as a
    // failure.
    if (const auto& error = operation->Data()->Error(); error && error->OrvaneError() != Orvane::Error::None)
        return standings;
    for (const auto& score : operation->Data()->Scores())
        standings.push_back({score.UserID(), score.Rank(), score.Score()});
    return standings;
}

// Logs the rig in with an account's sign-in, as a device that kept it would.
bool SignInAs(Testing::OnlineRig& rig, const std::string& type, const std::string& token)
{
    if (!rig.Connect())
        return false;
    auto* users = rig.Service<Orvane::Services::UserService>();
    std::shared_ptr<Orvane::User> user;
    // Kept apart from the user so that a failed login also ends the wait.
    bool done = false;
    users->Login([&](bool success, const std::shared_ptr<Orvane::User>& loggedIn, const auto&) {
        done = true;
        if (success)
            user = loggedIn;
    }, type, token);
    if (!rig.PumpUntil([&] { return done; }) || user == nullptr)
        return false;
    users->SetCurrentUser(user);
    return user->IsAuthenticated();
}

// The ASSERT macros return from this function only; after a failure here the calling test carries
// on with its next line.
void Post(Testing::OnlineRig& rig, std::int64_t result)
{
    auto posted = rig.Service<V1>()->PostScore(result, SeasonBoard());
    ASSERT_TRUE(Finish(rig, posted));
    ASSERT_EQ(posted->Data()->Error(), std::nullopt);
    // Checked fatally because the next line indexes the first submission.
    ASSERT_EQ(posted->Data()->Submissions().size(), 1u);
    EXPECT_EQ(posted->Data()->Submissions()[0].Name, SeasonBoard());
}

// One engine runs at a time, so the two players' devices take turns on the one server.
TEST(OnlineLeaderboardTest, TwoPlayersStandOnTheSeasonsBoardWithTheirRanks)
{
    Testing::LiveServer server;
    std::int64_t one = 0;
    std::string type;
    std::string token;
    {
        Testing::OnlineRig first(server);
        ASSERT_TRUE(first.SignInAsNewGuest());
        one = first.CurrentUser()->OrvaneID();
        // The sign-in is copied out because this rig is gone by the time the third block logs the
        // same account in again.
        type = first.CurrentUser()->PrimaryAuthService()->Type().value_or("");
        token = first.CurrentUser()->PrimaryAuthService()->Token().value_or("");
        // The matchup code posts 1 for a win and -1 for a loss.
        for (int result : {1, 1, -1, 1})
            Post(first, result);
        // Results add up on the board: 1 + 1 - 1 + 1 = 2, so the only player has rank 1 and score
        // 2.
        EXPECT_EQ(Read(first, V1::ScoreRequestType::All, 500), (std::vector<Standing>{{one, 1, 2}}));
    }
    std::int64_t two = 0;
    {
        Testing::OnlineRig second(server);
        ASSERT_TRUE(second.SignInAsNewGuest());
        two = second.CurrentUser()->OrvaneID();
        Post(second, 1);
        Post(second, -1);
        // The second player's win and loss cancel out to 0, which still earns a row, below the
        // first player's 2.
        const std::vector<Standing> expected{{one, 1, 2}, {two, 2, 0}};
        EXPECT_EQ(Read(second, V1::ScoreRequestType::All, 500), expected);
        // With room for one row, this request type gives the caller's own standing and not the
        // leader's.
        EXPECT_EQ(Read(second, V1::ScoreRequestType::All, 1), (std::vector<Standing>{{two, 2, 0}}));

        auto read = second.Service<V1>()->RequestLeaderboard(V1::ScoreRequestType::All, SeasonBoard(), 500);
        ASSERT_TRUE(Finish(second, read));
        EXPECT_GT(read->Data()->ResetSeconds(), 0);
        EXPECT_LE(read->Data()->ResetSeconds(), Server::Seasons::LENGTH);
        EXPECT_FALSE(read->Data()->IsExpired());
    }
    {
        Testing::OnlineRig again(server);
        ASSERT_TRUE(SignInAs(again, type, token));
        const std::vector<Standing> expected{{one, 1, 2}, {two, 2, 0}};
        EXPECT_EQ(Read(again, V1::ScoreRequestType::TopScores, 5), expected);

        // The current service reads the same board.
        std::vector<Standing> current;
        auto scores = again.Service<Current>()->GetScores(Current::ScoreRequestType::Leaders, SeasonBoard(),
                                                          std::nullopt, std::nullopt, false, false, false, 10);
        ASSERT_TRUE(Finish(again, scores));
        // A missing rank becomes -1, which matches no expected row.
        for (const auto& score : scores->Data().Scores)
            current.push_back({score.UserId, score.Rank.value_or(-1), score.Score});
        EXPECT_EQ(current, expected);
        ASSERT_TRUE(scores->Data().LeaderboardInfo);
        EXPECT_EQ(scores->Data().LeaderboardInfo->NumPartition, 1);
    }
}

TEST(OnlineLeaderboardTest, AnUnknownBoardAndABadScoreAreRefusedWithTheirCodes)
{
    Testing::OnlineRig rig;
    ASSERT_TRUE(rig.SignInAsNewGuest());
    auto unknown = rig.Service<V1>()->PostScore(1, "NoSuchBoard");
    ASSERT_TRUE(Finish(rig, unknown));
    ASSERT_TRUE(unknown->Data()->Error());
    EXPECT_EQ(unknown->Data()->Error()->OrvaneError(), Orvane::Error::LeaderboardInvalid);

    // The board is valid here, so it is the value that is refused. 1000 is a number, yet the code
    // that comes back is LeaderboardScoreNotANumber.
    auto cheat = rig.Service<V1>()->PostScore(1000, SeasonBoard());
    ASSERT_TRUE(Finish(rig, cheat));
    ASSERT_TRUE(cheat->Data()->Error());
    EXPECT_EQ(cheat->Data()->Error()->OrvaneError(), Orvane::Error::LeaderboardScoreNotANumber);
}

}  // namespace
}  // namespace Tarnby::Online
