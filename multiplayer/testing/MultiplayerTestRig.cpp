/*
 * Assembles the multiplayer managers on top of a game rig with a fake backend, and gives tests the
 * means to script replies and inspect what was sent. The constructor installs recording links,
 * sets default replies, and creates the managers and a fake leaderboard. Tests then set replies or
 * stored matches, act, call Settle, and read the recorded strings or messages.
 */
#include "multiplayer/testing/MultiplayerTestRig.h"

#include "backend/testing/FakeOrvaneBackend.h"
#include "engine/SceneObject.h"
#include "gamedata/decks/DeckData.h"
#include "multiplayer/MatchFinder.h"
#include "multiplayer/MatchUpManager.h"
#include "multiplayer/MultiplayerFlowManager.h"
#include "services/testing/FakeGameEndpoints.h"
#include "storage/SaveManager.h"
#include "storage/SaveTreeBindings.h"
#include "storage/playerstate/UserState.h"
#include "model/MatchUpManagerSave.h"

using Tarnby::Orvane::Testing::FakeBackendCall;
using Tarnby::Orvane::Testing::FakeBackendReply;

namespace multiplayer::testing {

// Kept as one string for easy comparison: type 21, amount 3, logged once gives "21x3x1". The last
// argument is not recorded.
void RecordingMultiplayerLinks::LogChallenge(int type, int amount, int numTimesToLog, bool)
{
    m_challenges.push_back(std::to_string(type) + "x" + std::to_string(amount) + "x" + std::to_string(numTimesToLog));
}

// The fields are joined by spaces in parameter order, for example "season-3 won 4 7 2 1 5 3" for
// opponent rank 4, player rank 7, game 2, tournament 1, 5 won and 3 lost.
void RecordingMultiplayerLinks::LogTournamentGamePlayed(const std::string& guid, bool won, int opponentRank,
                                                        int playerRank, int gamesThisTournament, int tournamentsPlayed,
                                                        int gamesWon, int gamesLost)
{
    m_analytics.push_back(guid + " " + (won ? "won" : "lost") + " " + std::to_string(opponentRank) + " " +
                          std::to_string(playerRank) + " " + std::to_string(gamesThisTournament) + " " +
                          std::to_string(tournamentsPlayed) + " " + std::to_string(gamesWon) + " " +
                          std::to_string(gamesLost));
}

// Binding in a constructor lets a member of this type do it ahead of the rig's constructor body,
// which fetches the record.
MultiplayerTestRig::RecordBindings::RecordBindings()
{
    SaveTreeBindings::Bind<MatchUpManagerSave>("DWK:mm", SaveRecordType::MatchUpManagerSave);
}

// m_userStates is built from the backend inside m_game, so m_game has to be declared before it in
// the class.
MultiplayerTestRig::MultiplayerTestRig() : m_userStates(m_game.Server().Backend().Backend())
{
    // Installed before the managers are created, so calls they make through the links from the
    // start reach the recorder.
    MultiplayerLinks::Install(&m_links);
    auto& backend = m_game.Server().Backend().Backend();
    backend.Respond("/leaderboards/post", FakeBackendReply::Json(JsonDictionary()));
    backend.Respond("/inbox/v1.1/send_message/user", FakeBackendReply::Json(JsonDictionary()));

    m_save = m_game.Saves().GetSaveRecord<MatchUpManagerSave>();
    // The fake has an object of its own, apart from the managers, so LeaderboardScreenRig can
    // destroy it without taking them along.
    m_leaderboards = engine::SceneObject::Create("Leaderboards")->AddComponent<FakeLeaderboards>();
    engine::SceneObject* managers = engine::SceneObject::Create("Multiplayer");
    m_matchUps = managers->AddComponent<MatchUpManager>();
    m_finder = managers->AddComponent<MatchFinder>();
    m_flow = managers->AddComponent<MultiplayerFlowManager>();
    m_game.State().SetPVPLeaderboardName("Season_3");
    m_game.State().SetPVPEventGuid("season-3");
}

// Takes the global pointer back before m_links is destroyed, so it does not dangle into the next
// test.
MultiplayerTestRig::~MultiplayerTestRig() { MultiplayerLinks::Install(nullptr); }

void MultiplayerTestRig::SetPublicState(std::int64_t userId, std::string state)
{
    m_userStates.SetPublicState(userId, std::move(state));
}

void MultiplayerTestRig::FailPublicStates()
{
    m_game.Server().Backend().Backend().Respond("/public/user/state/get", FakeBackendReply::Error(1000, "unavailable"));
}

// The lists are passed on as given, with no check that their lengths agree, so a test can also
// send uneven ones.
void MultiplayerTestRig::SetFindMatchesReply(const JsonList& matchIds, const JsonList& opponentIds,
                                             const JsonList& ranks, JsonValue partition)
{
    JsonDictionary reply;
    reply.Set("match_ids", JsonValue(matchIds));
    reply.Set("opponent_ids", JsonValue(opponentIds));
    reply.Set("ranks", JsonValue(ranks));
    reply.Set("partition", std::move(partition));
    m_game.Endpoints().SetReply("/DWK/find_matches", services::testing::OkReply(std::move(reply)));
}

std::vector<JsonDictionary> MultiplayerTestRig::Messages(const std::string& path) const
{
    std::vector<JsonDictionary> messages;
    // The accessors on this path are not const, hence the cast; the calls are only read, and
    // matching messages are copied out in the order of the call list.
    for (const FakeBackendCall& call : const_cast<MultiplayerTestRig*>(this)->m_game.Server().Backend().Backend().Calls())
        if (call.m_path == path)
            messages.push_back(call.m_message);
    return messages;
}

// The starting value matches no real count, so at least two passes run. If the request count reads
// 3, 5 and 5 after successive passes, the third pass ends the loop. It returns false as soon as
// the game fails to settle. A handler that sends a new request on each pass would keep it going.
bool MultiplayerTestRig::Settle()
{
    // A reply may send the next call from its handler, so settle until a pass sends nothing new.
    for (std::size_t before = SIZE_MAX;;) {
        if (!m_game.Settle())
            return false;
        // A frame of zero length lets per-frame work run without moving time forward.
        m_game.Server().Frame(0.0f);
        const std::size_t now = m_game.Server().Backend().Backend().RequestCount();
        // A final settle follows the last frame, and its result is the one returned.
        if (now == before)
            return m_game.Settle();
        before = now;
    }
}

// Replaces the stored matches, so repeated calls still leave four: match ids 1 to 4, players "101"
// to "104" and ranks 10 to 40. All share the fallback team string, which is set before
// CreateDeckData is called.
void MultiplayerTestRig::StoreFourMatchups(bool newMatchesAllowed)
{
    m_save->CurrentMatches.clear();
    for (int i = 1; i <= 4; ++i) {
        MatchUp match;
        match.m_matchId = i;
        match.m_playerId = std::to_string(100 + i);
        match.m_rank = 10 * i;
        match.m_publicUserState = std::string(DeckData::FALLBACK_PUBLIC_USER_STATE);
        match.CreateDeckData();
        m_save->CurrentMatches.push_back(std::move(match));
    }
    m_save->NewMatchesAllowed = newMatchesAllowed;
}

}  // namespace multiplayer::testing
