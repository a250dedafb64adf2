/*
 * Plays the game's own multiplayer services between two players on one server. Player A publishes
 * a team on a rig that is then closed, and player B, on a second rig, searches for match-ups or
 * cup opponents and must meet that team. Device sets up the surroundings the services run in: a
 * recording game side, a user state and its locator. Replies are read either through Device::Call
 * or from what the game side recorded, and then checked against the server's storage or content.
 */
#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "online/testing/OnlineRig.h"
#include "server/GameTeams.h"
#include "server/Matchups.h"
#include "server/OpponentTeams.h"
#include "services/DailyCupServices.h"
#include "services/MatchUpServices.h"
#include "services/testing/GameCallRig.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "storage/testing/FakePlayerStateServices.h"

namespace Tarnby::Online {
namespace {

using Orvane::Request;

// The player state, the search and the final points look-up have to name the same board, or the
// points would be sought in the wrong place.
constexpr const char* BOARD = "DWK_MatchUps";
constexpr int A_FAME = 9;

// Puts the name and fame into an otherwise fixed team string: "ALPHAS" with fame 9 ends in
// "1,ALPHAS,6,0,9,1". The cup test expects this text back unchanged.
std::string TeamState(const std::string& name, int fame)
{
    return "4,2728,3,2856,5,224,6,2680,5,2712,1," + name + ",6,0," + std::to_string(fame) + ",1";
}

/// What the game's managers would be on a device: the player state and the recording game side.
class Device
{
public:
    explicit Device(Testing::OnlineRig& rig) : m_rig(rig)
    {
        m_game = engine::SceneObject::Create("Game side")->AddComponent<services::testing::RecordingGameSide>();
        m_state = engine::SceneObject::Create("DataController")->AddComponent<UserState>();
        m_state->SetUserStateSave(std::make_shared<UserStateSave>());
        m_state->SetPVPLeaderboardName(BOARD);
        // Made last, when the state it points to already has its save and board name. As the last
        // member it is also destroyed first.
        m_locator = std::make_unique<storage::testing::UserStateLocatorScope>(*m_state);
    }

    // The service is a plain shared object and not a component on a scene object, so Start is
    // called here by hand.
    template <class T>
    std::shared_ptr<T> Service()
    {
        auto service = std::make_shared<T>();
        service->Start();
        return service;
    }

    /// Calls `send` with a callback and runs frames until its reply arrives.
    std::optional<JsonDictionary> Call(const std::function<void(DWKOnlineService::ReplyCallback)>& send)
    {
        std::optional<JsonDictionary> reply;
        bool ok = false;
        send([&](Request& request, const JsonDictionary& data) {
            ok = DWKOnlineService::IsReplyOk(request);
            reply = data;
        });
        // A wait that ran out and a reply that was not ok both come back as nothing, so callers
        // need a single check.
        if (!m_rig.PumpUntil([&] { return reply.has_value(); }) || !ok)
            return std::nullopt;
        return reply;
    }

    services::testing::RecordingGameSide& Game() { return *m_game; }

private:
    Testing::OnlineRig& m_rig;
    services::testing::RecordingGameSide* m_game = nullptr;
    UserState* m_state = nullptr;
    std::unique_ptr<storage::testing::UserStateLocatorScope> m_locator;
};

/// Player A signs up on a device of their own and publishes their team, then leaves.
std::int64_t PublishTeamOfA(Testing::LiveServer& server)
{
    // The rig lives only inside this function, so player B's can start after the return. A failed
    // sign-up gives 0, which the callers assert against.
    Testing::OnlineRig a(server);
    if (!a.SignInAsNewGuest())
        return 0;
    Device device(a);
    auto post = device.Service<DailyCupsPostUserStateService>();
    const auto reply = device.Call([&](auto callback) { post->PostUserState(A_FAME, TeamState("ALPHAS", A_FAME), callback); });
    EXPECT_TRUE(reply.has_value());
    return a.CurrentUser()->OrvaneID();
}

TEST(OnlineGameTest, AnotherPlayersPublishedTeamIsAMatchupAndItsResultCountsOnce)
{
    Testing::LiveServer server;
    const std::int64_t a = PublishTeamOfA(server);
    ASSERT_GT(a, 0);

    Testing::OnlineRig b(server);
    ASSERT_TRUE(b.SignInAsNewGuest());
    Device device(b);
    auto find = device.Service<FindMatchesService>();
    UserStateSave save;
    save.PvpLeaderboardName = BOARD;
    save.PvpEventPartition = -1;
    const auto found = device.Call([&](auto callback) { find->FindMatches(false, save, callback); });
    ASSERT_TRUE(found.has_value());

    const JsonList& matches = found->Find("match_ids")->AsList();
    const JsonList& opponents = found->Find("opponent_ids")->AsList();
    ASSERT_EQ(matches.size(), 4u);
    ASSERT_EQ(opponents.size(), 4u);
    // The two lists run in parallel: if A is at index 2 of the opponents, the match to play is
    // matches[2]. It stays empty when A was not offered.
    std::optional<int> againstA;
    for (std::size_t i = 0; i < opponents.size(); ++i)
    {
        EXPECT_NE(DWKOnlineService::ReplyText(opponents[i]), std::to_string(b.CurrentUser()->OrvaneID()));
        if (DWKOnlineService::ReplyText(opponents[i]) == std::to_string(a))
            againstA = DWKOnlineService::ReplyInt(&matches[i]);
    }
    ASSERT_TRUE(againstA.has_value());

    // The result goes as the match-up manager sends it; its reply reaches the manager's points.
    auto post = device.Service<MatchUpPostScoreService>();
    const int points = Server::Matchups::PointsForWin(A_FAME);
    // The same result is sent twice. The game side keeps one entry per reply, so waiting for 1 and
    // then 2 entries pairs each reply with its sending.
    for (std::size_t sent = 1; sent <= 2; ++sent)
    {
        post->PostScore(*againstA, 1, A_FAME, std::to_string(a), {});
        ASSERT_TRUE(b.PumpUntil([&] { return device.Game().m_pointsStolen.size() == sent; }));
        // Both replies carry the same pair, the first value halved by integer division: a win
        // worth 25 would give 12 and 25.
        EXPECT_EQ(device.Game().m_pointsStolen.back(), std::make_pair(points / 2, points));
    }
    // Read straight from the server's store, since the two replies look alike. Counting both
    // sendings would give twice the points.
    std::int64_t counted = 0;
    server.Storage().Transact([&](Server::StoreTransaction& store) {
        counted = Server::Matchups::PointsOf(store, BOARD, b.CurrentUser()->OrvaneID());
    });
    EXPECT_EQ(counted, points);
}

TEST(OnlineGameTest, DailyCupOpponentsAreRealTeamsWithAnotherPlayersFirst)
{
    Testing::LiveServer server;
    const std::int64_t a = PublishTeamOfA(server);
    ASSERT_GT(a, 0);

    Testing::OnlineRig b(server);
    ASSERT_TRUE(b.SignInAsNewGuest());
    Device device(b);
    auto opponents = device.Service<DailyCupsRequestOpponentsService>();
    opponents->RequestOpponents(A_FAME, {});
    // Waits for either outcome, so a reported failure ends the wait at once and is caught by the
    // next check.
    ASSERT_TRUE(b.PumpUntil([&] { return !device.Game().m_cupOpponents.empty() || device.Game().m_cupFailures > 0; }));
    ASSERT_EQ(device.Game().m_cupFailures, 0);
    const std::vector<DailyCupsOpponent>& cup = device.Game().m_cupOpponents.front();
    ASSERT_EQ(cup.size(), 4u);
    EXPECT_EQ(cup[0].OpponentId, std::to_string(a));
    EXPECT_EQ(cup[0].OpponentPublicUserState, TeamState("ALPHAS", A_FAME));
    const auto teams = Server::OpponentTeams::Load(Server::ServerContent{std::filesystem::path(DWK_SOURCE_DIR) / "content"});
    // Starts at 1 because slot 0 is player A, who is not in the content. The others must be found
    // there by numeric id, with the same team string.
    for (std::size_t i = 1; i < cup.size(); ++i)
    {
        const Server::OpponentTeam* team = teams->Find(std::stoll(cup[i].OpponentId));
        ASSERT_NE(team, nullptr) << cup[i].OpponentId;
        EXPECT_EQ(cup[i].OpponentPublicUserState, team->m_state);
        EXPECT_NE(cup[i].OpponentPublicUserState.find(team->m_name), std::string::npos);
        EXPECT_GE(cup[i].OpponentLevel, 1);
    }
}

}  // namespace
}  // namespace Tarnby::Online
