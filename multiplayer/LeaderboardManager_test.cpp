/*
 * Runs the real LeaderboardManager against a fake backend and a rig that records the screens and
 * popups it asks for. A test sets a canned reply, starts an update, lets the rig settle or steps
 * frames by hand, then checks the boards, the counts and the recorded calls. One test hands
 * replies straight to the manager to get two in a row for the same board, and the last one needs
 * no fixture as it covers static helpers and plain types.
 */
#include "multiplayer/LeaderboardManager.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "backend/UserService.h"
#include "backend/testing/FakeOrvaneBackend.h"
#include "core/game/SharedVariables.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "gamedata/decks/DeckData.h"
#include "multiplayer/MultiplayerFlowManager.h"
#include "multiplayer/testing/MultiplayerTestRig.h"
#include "services/DWKServerManager.h"
#include "storage/playerstate/UserState.h"

namespace {

using multiplayer::testing::MultiplayerTestRig;
using Tarnby::Orvane::Testing::FakeBackendReply;
using LeaderboardReadResult = Tarnby::Orvane::Services::Deprecated::V1::LeaderboardReadResult;
using LeaderboardScore = Tarnby::Orvane::Services::Deprecated::V1::LeaderboardScore;

// Both ids fit in 32 bits, so a row's shortened UserId can be compared with them directly.
constexpr std::int64_t RIVAL = 701;
constexpr std::int64_t CAPTAINLESS = 702;

// Starts each test with an event that has an hour left, a manager with its own text variables and
// a count of how often the screens were told to fill.
class LeaderboardManagerTest : public ::testing::Test
{
protected:
    LeaderboardManagerTest()
    {
        // The real manager stands in for the rig's fake answers.
        engine::Object::DestroyImmediate(m_rig.m_leaderboards->GetSceneObject());
        // The object behind this pointer has just been destroyed, so the rig must not keep it.
        m_rig.m_leaderboards = nullptr;
        m_manager = engine::SceneObject::Create("LeaderboardManager")->AddComponent<LeaderboardManager>();
        // Both variables are handed over so that the tests can read what was written; with empty
        // fields the manager would look them up or make them by name.
        m_manager->m_errorKey = m_errorKey;
        m_manager->m_showTournamentEndPopup = m_endPopup;
        // With 3600 seconds left the season-end check stays quiet in tests that are not about it.
        State().SetPVPEventExpiryTime(ServerTime() + 3600);
        m_listener = m_manager->m_OnUpdatedOnLeaderboarScreen.Add([this] { ++m_screenFills; });
    }
    // The listener captures this fixture, so it is removed here, while the rig and the manager are
    // still there.
    ~LeaderboardManagerTest() override { m_manager->m_OnUpdatedOnLeaderboarScreen.Remove(m_listener); }

    UserState& State() { return m_rig.Game().State(); }
    std::int64_t ServerTime() { return m_rig.Game().Manager().GetServerTime(); }
    // Needs a signed-in user, as the result is dereferenced unchecked; tests that sign out must
    // not call it afterwards.
    std::int64_t Me()
    {
        return m_rig.Game().Server().Backend().Manager().GetService<Tarnby::Orvane::Services::UserService>()->CurrentUser()->OrvaneID();
    }
    static JsonValue Row(std::int64_t user, int rank, int score)
    {
        JsonDictionary row;
        row.Set("user_id", user);
        row.Set("rank", rank);
        row.Set("score", score);
        row.Set("alias", "player " + std::to_string(user));
        return JsonValue(std::move(row));
    }
    // The reply is set for the path, so it answers both the TopScores and the All request, and
    // both boards get the same rows.
    void Board(JsonList rows)
    {
        JsonDictionary reply;
        reply.Set("leaderboard", JsonValue(std::move(rows)));
        m_rig.Game().Server().Backend().Backend().Respond("/leaderboards/get", FakeBackendReply::Json(reply));
    }
    // Ranks follow the order of the ids: the first user gets rank 1 with score 1000, the second
    // rank 2 with 999.
    static LeaderboardReadResult Reply(std::initializer_list<std::int64_t> users)
    {
        LeaderboardReadResult result;
        int rank = 0;
        for (const std::int64_t user : users)
            result.AddScore(LeaderboardScore(user, 1000 - rank, rank + 1, "p", std::nullopt, std::nullopt, std::nullopt)), ++rank;
        return result;
    }
    // Steps the engine by hand with a fixed frame time, for tests about Update and its timers,
    // where settling the requests would not do.
    void Frames(int count, float seconds = 0.1f)
    {
        for (int i = 0; i < count; ++i)
            m_rig.Game().Server().Backend().GetEngine().Step(seconds);
    }
    std::size_t Requests(const std::string& path) const { return m_rig.Messages(path).size(); }
    bool ShowedScreen(const std::string& scene) const
    {
        return std::find(m_rig.m_links.m_screens.begin(), m_rig.m_links.m_screens.end(), scene) != m_rig.m_links.m_screens.end();
    }

    // Declared first, so it is built before the other members and destroyed after them.
    MultiplayerTestRig m_rig;
    std::shared_ptr<StringVar> m_errorKey = std::make_shared<StringVar>();
    std::shared_ptr<StringVar> m_endPopup = std::make_shared<StringVar>();
    LeaderboardManager* m_manager = nullptr;
    int m_screenFills = 0;
    engine::ListenerId m_listener{};
};

// Follows a whole update with three kinds of row: a rival with a readable team, a player whose
// state gives no captain, and the signed-in player, whose rank must appear only after decoration.
TEST_F(LeaderboardManagerTest, RowsAreDecoratedFromPublicStatesAndThenGiveThePlayersRank)
{
    Board({Row(RIVAL, 1, 900), Row(CAPTAINLESS, 2, 800), Row(Me(), 3, 700)});
    m_rig.SetPublicState(RIVAL, std::string(DeckData::FALLBACK_PUBLIC_USER_STATE));
    // Gives a deck without a captain, the case in which the row has to stay undecorated.
    m_rig.SetPublicState(CAPTAINLESS, "not a team");
    m_rig.SetPublicState(Me(), *m_rig.m_links.m_defaultDeck);
    // Raised by hand so that the check further down can see the manager's data-received call clear
    // it.
    m_rig.Game().Game().m_waitingForLeaderboards = true;

    ASSERT_TRUE(m_manager->RequestLeaderboards(false));
    // Asked before the replies are handled, so the boards are still empty at this point.
    EXPECT_EQ(m_manager->GetRankForCurrentUser(), -1) << "no rank before the rows are decorated";
    ASSERT_TRUE(m_rig.Settle());

    const Leaderboard all = m_manager->GetLeaderboard(ScoreRequestType::All);
    ASSERT_EQ(all.LeaderboardData.size(), 3u);
    const LeaderboardEntry& rival = all.LeaderboardData[0];
    EXPECT_EQ(rival.TeamName, std::optional<std::string>("VORLINS"));
    EXPECT_EQ(rival.CaptainCardId, 2728);
    EXPECT_EQ(rival.RingsCount, 1);
    EXPECT_EQ(rival.PublicUserState, std::optional<std::string>(DeckData::FALLBACK_PUBLIC_USER_STATE));
    // Checks both boards, because one state is written to the row in each of them.
    for (const ScoreRequestType type : {ScoreRequestType::All, ScoreRequestType::TopScores})
        EXPECT_FALSE(m_manager->GetLeaderboard(type).LeaderboardData[1].TeamName) << "a state without a captain decorates nothing";
    EXPECT_TRUE(all.LeaderboardData[2].IsCurrentUser);
    EXPECT_EQ(m_manager->GetRankForCurrentUser(), 3);
    EXPECT_TRUE(m_manager->IsLeaderboardPositionAvailable());
    // Written by SetRanking when the All reply came in, apart from the decorated rank checked
    // above.
    EXPECT_EQ(State().GetRank(), 3);
    // Two boards and two state fetches still give one fill, as the event waits for both counts to
    // reach zero.
    EXPECT_EQ(m_screenFills, 1);
    EXPECT_FALSE(m_rig.Game().Game().m_waitingForLeaderboards);
    EXPECT_TRUE(m_rig.m_links.m_screens.empty()) << "an update that may not change the screen stays put";
}

// Covers both refusals: the first call stops at the sign-in check, the second at the disabled
// flag, which is tested earlier.
TEST_F(LeaderboardManagerTest, AnUpdateWithoutASignedInUserOrWithUpdatesDisabledSendsNothing)
{
    m_rig.Game().SignOut();
    EXPECT_FALSE(m_manager->RequestLeaderboards(true));
    m_manager->m_leaderboardUpdatesDisabled = true;
    EXPECT_FALSE(m_manager->RequestLeaderboards(true));
    EXPECT_FALSE(m_manager->ShouldUpdateLeaderboards());
    ASSERT_TRUE(m_rig.Settle());
    EXPECT_TRUE(m_manager->Leaderboards().empty());
    EXPECT_EQ(Requests("/leaderboards/get"), 0u);
    EXPECT_EQ(m_manager->GetRankForCurrentUser(), -1);
}

// Without rows there are no ids to fetch states for, so the board reply itself has to change the
// screen and end the update.
TEST_F(LeaderboardManagerTest, AnEmptyNewSeasonBoardReturnsToThePlayMenuAndStillFillsTheScreens)
{
    Board({});
    m_rig.m_links.m_activeScene = "LeaderboardMenu";
    // True allows the screen change that is expected below.
    ASSERT_TRUE(m_manager->RequestLeaderboards(true));
    ASSERT_TRUE(m_rig.Settle());
    EXPECT_TRUE(ShowedScreen("PlayMenu"));
    // Both empty replies return to the play menu, but only the second brings the count to zero and
    // fills the screens.
    EXPECT_EQ(m_screenFills, 1);
    EXPECT_EQ(m_manager->PublicUserStateRequestsPending(), 0);
    EXPECT_EQ(Requests("/public/user/state/get"), 0u);
    EXPECT_FALSE(m_manager->IsLeaderboardPositionAvailable());
    EXPECT_EQ(State().GetRank(), 0) << "no row is rank 0";
}

// Calls the reply handler directly, since RequestLeaderboards empties the boards and would leave
// no first rows to keep.
TEST_F(LeaderboardManagerTest, ASecondReplyKeepsTheFirstRowsAsThePreviousOnes)
{
    m_manager->OnLeaderboardResults(Reply({RIVAL, Me()}), State().GetLeaderboardName(), ScoreRequestType::All);
    m_manager->OnLeaderboardResults(Reply({Me(), CAPTAINLESS, RIVAL}), State().GetLeaderboardName(), ScoreRequestType::All);

    const Leaderboard all = m_manager->GetLeaderboard(ScoreRequestType::All);
    ASSERT_EQ(all.LeaderboardData.size(), 3u);
    ASSERT_EQ(all.PreviousLeaderboardData.size(), 2u);
    EXPECT_EQ(all.PreviousLeaderboardData[0].UserId, RIVAL);
    // The player is second in the first reply and first in the second one, so the previous rank is
    // 2 and the current one is 1.
    EXPECT_EQ(all.PreviousUserEntry.Rank, 2);
    EXPECT_EQ(LeaderboardManager::GetCurrentUserEntry(all).Rank, 1);
    EXPECT_EQ(LeaderboardManager::GetPreviousUserEntry(all).Rank, 2);
    // The second reply has to overwrite the stored board, not add another beside it.
    EXPECT_EQ(m_manager->Leaderboards().size(), 1u);
}

// The flow is told once both boards are in, and it opens the mode select in answer; the public
// states play no part in that step.
TEST_F(LeaderboardManagerTest, TheEntryFlowOpensTheModeSelectOnceTheBoardsAreIn)
{
    Board({Row(Me(), 1, 50)});
    m_manager->UpdateLeadeboardsForMultiplayerFlow();
    ASSERT_TRUE(m_rig.Settle());
    EXPECT_FALSE(m_manager->UpdatingForMultiplayerFlow());
    EXPECT_TRUE(ShowedScreen(MultiplayerFlowManager::MODE_SELECT));
}

// Enters through the interface that the play menu uses, so it also checks that the flow can be
// found in the registry under that type.
TEST_F(LeaderboardManagerTest, ThePlayMenusTournamentEntryFindsTheFlowAndOpensTheModeSelect)
{
    Board({Row(Me(), 1, 50)});
    IPlayMenuMultiplayerFlow* entry = FindSingleton<IPlayMenuMultiplayerFlow>();
    ASSERT_NE(entry, nullptr) << "the play menu's tournament button reaches no flow";
    entry->ProceedToMultiplayer();
    ASSERT_TRUE(m_rig.Settle());
    EXPECT_TRUE(ShowedScreen(MultiplayerFlowManager::MODE_SELECT));
}

TEST_F(LeaderboardManagerTest, ABackendErrorDuringTheEntryFlowShowsTheBannedError)
{
    m_rig.Game().Server().Backend().Backend().Respond("/leaderboards/get", FakeBackendReply::Error(1000, "banned"));
    m_manager->UpdateLeadeboardsForMultiplayerFlow();
    ASSERT_TRUE(m_rig.Settle());
    EXPECT_FALSE(m_manager->UpdatingForMultiplayerFlow());
    EXPECT_EQ(m_errorKey->sVal, "ID_USER_BANNED_STRING");
    // Both requests fail, yet one popup is expected, because the first failure clears the flow
    // flag.
    EXPECT_EQ(m_rig.m_links.m_popups, std::vector<std::string>{"ErrorPopup"});
    EXPECT_GE(m_rig.m_links.m_loadingHides, 1);
    // A failed reply returns before the count goes down, so both requests still stand as pending.
    EXPECT_EQ(m_manager->LeaderboardRequestsPending(), 2) << "a dropped reply is not counted";
    EXPECT_TRUE(m_manager->Leaderboards().empty());
}

// Walks through the states: none before the first update, requesting while it is out, error after
// a failure, then success twice. The later updates also show that an old error and its leftover
// counts do not carry over.
TEST_F(LeaderboardManagerTest, AnUpdateEndsInSuccessOrInAnErrorThatTheScreensRequestAgainAfter)
{
    EXPECT_TRUE(m_manager->ShouldRequestLeaderboards());
    m_rig.Game().Server().Backend().Backend().Respond("/leaderboards/get", FakeBackendReply::Error(1000, "down"));
    ASSERT_TRUE(m_manager->RequestLeaderboards(false));
    // Checked before settling, while the replies are still to be handled.
    EXPECT_EQ(m_manager->GetCurrentState(), LEADERBOARD_STATE::LeaderboardRequesting);
    EXPECT_FALSE(m_manager->ShouldRequestLeaderboards()) << "not while one is out";
    ASSERT_TRUE(m_rig.Settle());
    EXPECT_EQ(m_manager->GetCurrentState(), LEADERBOARD_STATE::LeaderboardError);
    EXPECT_TRUE(m_manager->ShouldRequestLeaderboards());

    // With rows the update ends once their public states are in; an empty board ends at once.
    for (const bool rows : {true, false}) {
        if (rows) {
            Board({Row(RIVAL, 1, 900), Row(Me(), 2, 700)});
            m_rig.SetPublicState(RIVAL, std::string(DeckData::FALLBACK_PUBLIC_USER_STATE));
            m_rig.SetPublicState(Me(), *m_rig.m_links.m_defaultDeck);
        } else {
            Board({});
        }
        ASSERT_TRUE(m_manager->RequestLeaderboards(false));
        ASSERT_TRUE(m_rig.Settle());
        EXPECT_EQ(m_manager->GetCurrentState(), LEADERBOARD_STATE::LeaderboardSuccess) << rows;
        EXPECT_FALSE(m_manager->ShouldRequestLeaderboards()) << rows;
    }
}

// The stalled replies never arrive, so the time-out in Update is the one way for the wait to end.
TEST_F(LeaderboardManagerTest, TheEntryFlowsWaitEndsAfterTwentySeconds)
{
    m_rig.Game().Server().Backend().Backend().Respond("/leaderboards/get", FakeBackendReply::Stall());
    m_manager->UpdateLeadeboardsForMultiplayerFlow();
    // 19 seconds stay under the limit of 20, and two more frames bring the timer to 21, past it.
    Frames(19, 1.0f);
    EXPECT_TRUE(m_manager->UpdatingForMultiplayerFlow());
    Frames(2, 1.0f);
    EXPECT_FALSE(m_manager->UpdatingForMultiplayerFlow());
    // The time-out clears the two requests that were still counted.
    EXPECT_EQ(m_manager->LeaderboardRequestsPending(), 0);
    EXPECT_TRUE(m_rig.m_links.m_screens.empty());
}

// Checks when the once-per-stay flag is armed again: by leaving the play menu and by an event that
// has time left.
TEST_F(LeaderboardManagerTest, AnExpiredEventOnThePlayMenuRequestsTheSeasonEndOncePerStay)
{
    // Signed out, the season end changes nothing, so the event stays set and expired.
    m_rig.Game().SignOut();
    State().SetPVPEventExpiryTime(ServerTime() - 5);
    // Reads the popup variable and empties it in one step, so each check sees only what was
    // written since the one before.
    const auto requested = [this] { return std::exchange(m_endPopup->sVal, std::string()) == "1"; };

    Frames(1);
    EXPECT_TRUE(requested());
    Frames(3);
    EXPECT_FALSE(requested()) << "once per stay";
    m_rig.m_links.m_activeScene = "TeamMenu";
    // One frame has to pass in the other scene, since the flag is cleared in Update and not by the
    // scene change itself.
    Frames(1);
    m_rig.m_links.m_activeScene = "PlayMenu";
    Frames(1);
    EXPECT_TRUE(requested()) << "again on the next visit";
    State().SetPVPEventExpiryTime(ServerTime() + 60);
    // A frame with time left on the play menu clears the flag as well, so the next expiry is
    // reported without leaving.
    Frames(1);
    State().SetPVPEventExpiryTime(ServerTime() - 5);
    Frames(2);
    EXPECT_TRUE(requested()) << "again once a new event expired";
    State().SetPVPLeaderboardName("DWK_MatchUps");
    Frames(1);
    EXPECT_FALSE(requested()) << "no event, no check";
}

// Covers both ways back onto the Update pass after a long idle time: a change of the player's
// record and a new entry flow.
TEST_F(LeaderboardManagerTest, LongWithoutAnEventOrAFlowAnEventThatStartsIsCheckedAndAFlowStillEnds)
{
    m_rig.Game().SignOut();
    const std::string event = State().GetLeaderboardName();
    State().SetPVPLeaderboardName(LeaderboardManager::NO_EVENT_LEADERBOARD);
    // 25 seconds are past the 20-second limit, after which Update takes itself off the pass.
    Frames(25, 1.0f);
    State().SetPVPLeaderboardName(event);
    State().SetPVPEventExpiryTime(ServerTime() - 5);
    // A single frame must do, so the record change itself has to wake the manager.
    Frames(1);
    EXPECT_EQ(m_endPopup->sVal, "1") << "the expired event is seen at once";

    // A flow that sends nothing waits out what is left of its time, none after so long.
    State().SetPVPLeaderboardName(LeaderboardManager::NO_EVENT_LEADERBOARD);
    Frames(25, 1.0f);
    // With updates disabled the request returns before it resets the timer. The timer is already
    // past 20 seconds, so the flow ends on the next frame.
    m_manager->m_leaderboardUpdatesDisabled = true;
    m_manager->UpdateLeadeboardsForMultiplayerFlow();
    EXPECT_TRUE(m_manager->UpdatingForMultiplayerFlow());
    Frames(1);
    EXPECT_FALSE(m_manager->UpdatingForMultiplayerFlow());
}

// Here the season end goes through and the record is left without an event. The later frames then
// stop at the name check, so the rewards are cleared once although three frames run.
TEST_F(LeaderboardManagerTest, TheSeasonEndForASignedInPlayerClosesTheEventOnce)
{
    State().SetPVPEventExpiryTime(ServerTime() - 5);
    Frames(3);
    EXPECT_EQ(m_endPopup->sVal, "1");
    EXPECT_EQ(State().GetLeaderboardName(), "DWK_MatchUps");
    EXPECT_EQ(State().GetPVPEventPartition(), -1);
    EXPECT_EQ(m_rig.Game().Game().m_eventRewardClears, 1);
}

TEST(LeaderboardTypesTest, NamesMapToTypesAndBack)
{
    EXPECT_EQ(LeaderboardManager::GetLeaderboardType("LEADERBOARD_TYPE_TOP_SCORES"), ScoreRequestType::TopScores);
    EXPECT_EQ(LeaderboardManager::GetLeaderboardType("LEADERBOARD_TYPE_USER_AND_FRIENDS"), ScoreRequestType::UserAndFriends);
    // Unknown text falls back to All here, while the similarly named function below falls back to
    // UserAndFriends.
    EXPECT_EQ(LeaderboardManager::GetLeaderboardType("anything"), ScoreRequestType::All);
    EXPECT_EQ(LeaderboardManager::GetLeaderboardType(ScoreRequestType::All), "LEADERBOARD_TYPE_ALL");
    EXPECT_EQ(LeaderboardManager::GetLeaderboardtype("all_top"), ScoreRequestType::TopScores);
    EXPECT_EQ(LeaderboardManager::GetLeaderboardtype("friends"), ScoreRequestType::UserAndFriends);

    Leaderboard board;
    LeaderboardManager::PopulateFakeResults(board);
    ASSERT_EQ(board.LeaderboardData.size(), 40u);
    EXPECT_EQ(board.LeaderboardData.back().Alias, std::optional<std::string>("Person 40"));
    // The first sample row scores 40000 - 1000 * 1 = 39000, in the previous list as in the current
    // one.
    EXPECT_EQ(board.PreviousLeaderboardData[0].Score, 39000);

    // Filled with values that differ from the defaults, so a field that the reset leaves alone
    // shows up; Alias is the one expected to stay.
    LeaderboardEntry entry(7, "a", 1, 2, true, true, "url", "team", 3, "strip", 4, "state");
    entry.defaultValue();
    EXPECT_EQ(entry.Rank, -1);
    EXPECT_EQ(entry.StripColourId, 0);
    EXPECT_EQ(entry.TeamName, std::optional<std::string>(""));
    EXPECT_EQ(entry.Alias, std::optional<std::string>("a"));
    // The row holds the low 32 bits of the id: 5,000,000,123 - 4,294,967,296 = 705,032,827, and
    // the two still have to match.
    EXPECT_TRUE(UserPredicate(5'000'000'123).IsSameUser(LeaderboardEntry(705'032'827, {}, 0, 0, false, false, {}, {}, 0, {}, 0, {})));
}

}  // namespace
