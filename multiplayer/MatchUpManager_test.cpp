/*
 * Drives rival search, paid refresh, match results and the entry screens against fake endpoints.
 * The rig owns the manager, the finder and the flow, and its links record the screens, popups and
 * analytics they ask for. A test stores matchups and replies first, acts, then calls Settle so the
 * queued requests finish before it looks at the messages sent and the saved record. The stored
 * matchups have match ids 1 to 4 and player ids 101 to 104, so row 1 is match 2 against player
 * 102.
 */
#include "multiplayer/MatchUpManager.h"

#include <gtest/gtest.h>

#include "core/game/SharedVariables.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "multiplayer/MatchFinder.h"
#include "multiplayer/MultiplayerFlowManager.h"
#include "multiplayer/testing/MultiplayerTestRig.h"
#include "engine/SceneManager.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "services/AccountSession.h"
#include "services/DWKServerManager.h"
#include "services/testing/FakeGameEndpoints.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "model/MatchUpManagerSave.h"

namespace {

using engine::LogSeverity;
using multiplayer::testing::MultiplayerTestRig;
using Tarnby::Orvane::Testing::FakeBackendReply;

JsonList Ints(std::initializer_list<int> values)
{
    JsonList list;
    for (int value : values)
        list.emplace_back(value);
    return list;
}

JsonList Texts(std::initializer_list<const char*> values)
{
    JsonList list;
    for (const char* value : values)
        list.emplace_back(std::string(value));
    return list;
}

// Keeps the list's order, so one comparison checks both which rivals are there and how they are
// sorted.
std::vector<std::string> PlayerIds(const std::vector<MatchUp>& matches)
{
    std::vector<std::string> ids;
    for (const MatchUp& match : matches)
        ids.push_back(match.m_playerId);
    return ids;
}

// Numbers become text, so ids compare alike whichever way a message carries them. A null or
// non-list value gives an empty list, which makes the comparison fail instead of crashing the
// test.
std::vector<std::string> TextList(const JsonValue* value)
{
    std::vector<std::string> texts;
    if (value && value->IsList())
        for (const JsonValue& item : value->AsList())
            texts.push_back(item.IsString() ? item.AsString() : std::to_string(item.AsInt64()));
    return texts;
}

class MultiplayerTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp makes the framework skip the test body, so no test runs without a
    // logged-in session.
    void SetUp() override { ASSERT_TRUE(m_rig.Game().m_loggedIn); }

    MatchUpManager& Manager() { return *m_rig.m_matchUps; }
    MatchUpManagerSave& Save() { return m_rig.Save(); }
    UserState& State() { return m_rig.Game().State(); }

    MultiplayerTestRig m_rig;
};

// One find_matches reply partition and the screen the entry has to end on: 0 leads to the rival
// list, 3 to the tournament screen.
struct EntryCase
{
    const char* m_name;
    int m_partition;
    const char* m_screen;
};

class MultiplayerSearchTest : public MultiplayerTest, public ::testing::WithParamInterface<EntryCase>
{
};

TEST_P(MultiplayerSearchTest, PressFetchesLeaderboardsThenFourRivalsByRankAndOpensTheScreen)
{
    const EntryCase& c = GetParam();
    // Starts at 0 so that the League case can only end at 3 if the value was taken from the reply.
    State().SetPVPEventPartition(0);
    // The list already holds four matchups, so it is the stale flag that makes the entry search.
    m_rig.StoreFourMatchups(true);
    // The lists run in parallel: entry 3 is match 54 against player 9004 at rank 2. Ranks 30, 7,
    // 30, 2 sort to 9004, 9002, 9001, 9003, where the two rivals at rank 30 show that the sort is
    // stable.
    m_rig.SetFindMatchesReply(Ints({51, 52, 53, 54}), Texts({"9001", "9002", "9003", "9004"}), Ints({30, 7, 30, 2}),
                              JsonValue(c.m_partition));
    m_rig.SetPublicState(9001, "4,2856,3,224,5,2680,6,2712,5,2728,1,ALPHA,6,0,2,1");
    m_rig.SetPublicState(9002, "4,2856,3,224,5,2680,6,2712,5,2728,1,BRAVO,6,0,2,1");
    m_rig.SetPublicState(9004, "4,2856,3,224,5,2680,6,2712,5,2728,1,DELTA,6,0,2,1");
    // Player 7777 is not among the rivals found, so this state must not bring a fifth matchup into
    // the list. Player 9003 gets no state at all, which leads to the built-in team.
    m_rig.SetPublicState(7777, "4,2856,3,224,5,2680,6,2712,5,2728,1,STRAY,6,0,2,1");

    // Entry only asks for a leaderboard update at this point. The search and the screen change
    // wait for OnLeaderboardsUpdated, which the test calls itself.
    m_rig.m_flow->ProceedToMultiplayer(nullptr);
    EXPECT_EQ(m_rig.m_links.m_cups, std::vector<int>{-1});
    EXPECT_EQ(m_rig.m_leaderboards->m_updates, 1);
    EXPECT_TRUE(m_rig.m_links.m_screens.empty()) << "waits for the leaderboards";

    m_rig.m_flow->OnLeaderboardsUpdated();
    ASSERT_TRUE(m_rig.Settle());

    const auto searches = m_rig.Game().Endpoints().Messages("/DWK/find_matches");
    ASSERT_EQ(searches.size(), 1u);
    EXPECT_TRUE(searches[0].Find("show_tournament_popup")->AsBool());
    EXPECT_EQ(searches[0].Find("leaderboard_name")->AsString(), "Season_3");
    const auto fetches = m_rig.Messages("/public/user/state/get");
    // The states of all four rivals come from a single request, with the ids still in reply order
    // because sorting happens later.
    ASSERT_EQ(fetches.size(), 1u);
    EXPECT_EQ(TextList(fetches[0].Find("users")), (std::vector<std::string>{"9001", "9002", "9003", "9004"}));

    // Sorted by rank with equal ranks in reply order; the rival without a state plays the built-in team.
    ASSERT_EQ(PlayerIds(Save().CurrentMatches), (std::vector<std::string>{"9004", "9002", "9001", "9003"}));
    // The match id moves with its rival: 54 was last in the reply and is first after sorting.
    EXPECT_EQ(Save().CurrentMatches[0].m_matchId, 54);
    EXPECT_EQ(Save().CurrentMatches[3].m_publicUserState, std::string(DeckData::FALLBACK_PUBLIC_USER_STATE));
    for (const MatchUp& match : Save().CurrentMatches)
        EXPECT_TRUE(match.m_deckData) << match.m_playerId;
    EXPECT_EQ(Save().CurrentMatches[0].m_deckData->GetTeamName(), "DELTA");
    // A full list of four clears the flag, so the next entry shows these rivals instead of
    // searching again.
    EXPECT_FALSE(Save().NewMatchesAllowed);
    EXPECT_GE(m_rig.m_links.m_saves, 1);

    // The old matchups are cancelled only once the new ones replace them.
    const auto cancels = m_rig.Game().Endpoints().Messages("/DWK/cancel_match");
    ASSERT_EQ(cancels.size(), 1u);
    EXPECT_EQ(TextList(cancels[0].Find("match_id")), (std::vector<std::string>{"1", "2", "3", "4"}));

    EXPECT_EQ(m_rig.m_links.m_clips, std::vector<std::string>{"play_multiplayer_zoom"});
    EXPECT_EQ(m_rig.m_links.m_screens, std::vector<std::string>{c.m_screen});
    EXPECT_EQ(State().GetPVPEventPartition(), c.m_partition);
}

INSTANTIATE_TEST_SUITE_P(Partitions, MultiplayerSearchTest,
                         ::testing::Values(EntryCase{"NoLeague", 0, "MultiplayerRivalMenu"},
                                           EntryCase{"League", 3, "TournamentNew"}),
                         [](const auto& info) { return std::string(info.param.m_name); });

// With no leaderboard update due, entry goes straight to a screen, even when the stored matchups
// are stale. An expired event takes the player to the no-tournament screen.
TEST_F(MultiplayerTest, EntryWithoutASearchOpensModeSelectOrNoTournament)
{
    struct Case
    {
        const char* m_name;
        bool m_eventActive;
        bool m_ranked;
        bool m_stale;
        const char* m_screen;
    };
    for (const Case& c : {Case{"ranked, stale matchups", true, true, true, "MultiplayerModeSelect"},
                          Case{"unranked, four fresh", true, false, false, "MultiplayerModeSelect"},
                          Case{"expired event, stale", false, false, true, "MultiplayerNoTournament"}}) {
        SCOPED_TRACE(c.m_name);
        // The rig is shared by the cases, so the screens of the previous one have to go before the
        // exact comparison below.
        m_rig.m_links.m_screens.clear();
        m_rig.StoreFourMatchups(c.m_stale);
        m_rig.m_leaderboards->m_shouldUpdate = false;
        m_rig.m_leaderboards->m_eventActive = c.m_eventActive;
        m_rig.m_leaderboards->m_ranked = c.m_ranked;
        m_rig.m_flow->ProceedToMultiplayer(nullptr);
        ASSERT_TRUE(m_rig.Settle());
        EXPECT_EQ(m_rig.m_links.m_screens, std::vector<std::string>{c.m_screen});
    }
    // Checked after the loop, so it covers all three cases at once.
    EXPECT_EQ(m_rig.m_leaderboards->m_updates, 0);
    EXPECT_TRUE(m_rig.Game().Endpoints().Messages("/DWK/find_matches").empty());
}

TEST_F(MultiplayerTest, MalformedFindMatchesEntriesAreLoggedAndLeftOut)
{
    engine::testing::ConsoleCapture console;
    // Entry 0 is whole. Entry 1 has the match id "x", entry 2 has the player id "9x", and entry 3
    // has no rank because that list is one shorter. Only player 9001 is left, and the bad entries
    // do not fail the search.
    m_rig.SetFindMatchesReply(JsonList{JsonValue(61), JsonValue(std::string("x")), JsonValue(63), JsonValue(64)},
                              Texts({"9001", "9002", "9x", "9004"}), Ints({4, 3, 2}));
    State().GetUserStateSave()->Cash = 10'000;
    m_rig.m_links.m_previousScreen = "MultiplayerRivalMenu";
    m_rig.m_finder->GARefreshMatchUps();
    // The price doubles as soon as the refresh is paid for, before any reply arrives; the 500
    // further down is the reset after the search.
    EXPECT_EQ(Manager().GetRefreshCost(), 1000);
    ASSERT_TRUE(m_rig.Settle());

    EXPECT_EQ(PlayerIds(Save().CurrentMatches), std::vector<std::string>{"9001"});
    // Fewer than four found from the rival list: the next entry searches again, at the base price.
    EXPECT_TRUE(Manager().ShouldRefreshMatchups());
    EXPECT_EQ(Manager().GetRefreshCost(), 500);
    EXPECT_TRUE(console.Contains(LogSeverity::Warning, "differ in length"));
    EXPECT_TRUE(console.Contains(LogSeverity::Warning, "entry 1 does not parse"));
    EXPECT_TRUE(console.Contains(LogSeverity::Warning, "entry 2 does not parse"));
    EXPECT_TRUE(m_rig.m_links.m_screens.empty()) << "no popup was asked for";
}

TEST_F(MultiplayerTest, RefreshPricesDoubleToTheCapAndAMatchResetsThem)
{
    // A search that runs out of retries puts the price back to 500, which would break the series
    // of payments measured here.
    m_rig.Game().SignOut();  // the searches themselves are not the subject
    State().GetUserStateSave()->Cash = 1'000'000;
    std::vector<int> paid;
    int cash = State().GetCash();
    for (int i = 0; i < 10; ++i) {
        m_rig.m_finder->GARefreshMatchUps();
        // The price paid is measured as the drop in cash, so the test covers what was really taken
        // and not only what GetRefreshCost reports.
        paid.push_back(cash - State().GetCash());
        cash = State().GetCash();
        EXPECT_TRUE(Save().NewMatchesAllowed);
    }
    // Seven doublings take 500 to 64000. The next would be 128000, so the price stops at the cap
    // of 100000 and stays there. The ten payments add up to 327500, well within the starting cash.
    EXPECT_EQ(paid, (std::vector<int>{500, 1000, 2000, 4000, 8000, 16000, 32000, 64000, 100000, 100000}));
    // No matchup was chosen, yet the end of a match still resets the price.
    Manager().OnMatchComplete(1, 0);
    EXPECT_EQ(Manager().GetRefreshCost(), 500);

    // One short of the base price: the refresh is refused, the cash stays as it was and a popup is
    // shown. The exact list also proves that the ten paid refreshes raised no popup.
    State().GetUserStateSave()->Cash = 499;
    m_rig.m_finder->GARefreshMatchUps();
    EXPECT_EQ(State().GetCash(), 499);
    EXPECT_EQ(m_rig.m_links.m_popups, std::vector<std::string>{"NotEnoughSilverPopup"});
}

// Where a search breaks: m_findFails refuses the find_matches request itself, otherwise it
// succeeds and the fetch of the rivals' public states fails. Both count as a failed attempt.
struct FailureCase
{
    const char* m_name;
    bool m_findFails;
    bool m_banned;
};

class SearchFailureTest : public MultiplayerTest, public ::testing::WithParamInterface<FailureCase>
{
};

TEST_P(SearchFailureTest, RetriesThenShowsTheOldListWithNewMatchesAllowed)
{
    const FailureCase& c = GetParam();
    m_rig.m_links.m_activeScene = "PlayMenu";
    m_rig.StoreFourMatchups(false);
    State().GetUserStateSave()->Cash = 10'000;
    // Needed by the case where only the states fail; in the other cases the error reply set below
    // takes its place.
    m_rig.SetFindMatchesReply(Ints({51}), Texts({"9001"}), Ints({1}));
    if (c.m_findFails)
        m_rig.Game().Endpoints().SetReply("/DWK/find_matches", FakeBackendReply::Error(1000, "refused"));
    else
        m_rig.FailPublicStates();
    m_rig.Game().Manager().m_UserIsBanned = c.m_banned;
    Manager().m_numFailedAttemptsAllowed = 2;

    m_rig.m_finder->GARefreshMatchUps();  // a paid refresh searches even with four fresh matchups
    ASSERT_TRUE(m_rig.Settle());

    // One first attempt and the two retries allowed make three. A failed fetch of states also
    // starts over from find_matches, so the count is the same in every case.
    EXPECT_EQ(m_rig.Game().Endpoints().Messages("/DWK/find_matches").size(), 3u);
    // The old matchups are replaced, and cancelled on the server, only by a search that succeeds.
    // After a failed one the list is unchanged and no cancel request goes out.
    EXPECT_EQ(PlayerIds(Save().CurrentMatches), (std::vector<std::string>{"101", "102", "103", "104"}));
    EXPECT_TRUE(m_rig.Game().Endpoints().Messages("/DWK/cancel_match").empty());
    EXPECT_TRUE(Save().NewMatchesAllowed);
    EXPECT_EQ(Manager().GetRefreshCost(), 500);
    // The count returns to zero once the retries are used up, so a later search gets its full
    // number of attempts again.
    EXPECT_EQ(Manager().NumTimesFindMatchupFailed(), 0);
    // The loading display is hidden once for the whole search, not once per attempt.
    EXPECT_EQ(m_rig.m_links.m_loadingHides, 1);
    EXPECT_EQ(m_rig.m_links.m_screens, std::vector<std::string>{"MultiplayerRivalMenu"});
    if (c.m_banned) {
        // A banned user gets the popup on each of the three attempts, while other failures stay
        // silent.
        EXPECT_EQ(m_rig.m_links.m_popups, (std::vector<std::string>(3, "ErrorPopup")));
        EXPECT_EQ(AccountSession::ErrorKey()->sVal, "banned_user");
    } else {
        EXPECT_TRUE(m_rig.m_links.m_popups.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Failures, SearchFailureTest,
                         ::testing::Values(FailureCase{"FindMatchesRefused", true, false},
                                           FailureCase{"Banned", true, true},
                                           FailureCase{"PublicStatesFail", false, false}),
                         [](const auto& info) { return std::string(info.param.m_name); });

// Zero retries leave a single attempt. The list is empty, which is enough to start the search, and
// with no old matchups to fall back on the loading display is hidden without opening a screen.
TEST_F(MultiplayerTest, AnExhaustedSearchWithoutMatchupsShowsNothing)
{
    m_rig.Game().Endpoints().SetReply("/DWK/find_matches", FakeBackendReply::Error(1000, "refused"));
    Manager().m_numFailedAttemptsAllowed = 0;
    Manager().GenerateMatchups(false, false);
    ASSERT_TRUE(m_rig.Settle());
    EXPECT_EQ(m_rig.Game().Endpoints().Messages("/DWK/find_matches").size(), 1u);
    EXPECT_EQ(m_rig.m_links.m_loadingHides, 1);
    EXPECT_TRUE(m_rig.m_links.m_screens.empty());
}

// m_posted is the value sent to the server and to the leaderboard: 1 for a win, -1 for a loss and
// also for a draw.
struct ResultCase
{
    const char* m_name;
    int m_myScore;
    int m_opponentsScore;
    int m_posted;
};

class MatchResultTest : public MultiplayerTest, public ::testing::WithParamInterface<ResultCase>
{
};

TEST_P(MatchResultTest, PostsTheResultRemovesTheMatchupAndSendsOneRecordWithSwappedScores)
{
    const ResultCase& c = GetParam();
    m_rig.StoreFourMatchups(false);
    m_rig.m_leaderboards->m_rank = 25;  // the rival at rank 20 is better ranked
    std::vector<std::string> ended;
    const auto listener = MatchUpManager::PVPMatchupEnded.Add([&](const std::string& guid, int rank, int my, int opp) {
        ended.push_back(guid + " " + std::to_string(rank) + " " + std::to_string(my) + " " + std::to_string(opp));
    });
    int grudgesEnded = 0;
    const auto grudgeListener = MatchUpManager::GrudgeMatchEnded.Add([&](int, int) { ++grudgesEnded; });

    // Takes a row counted from 0, so this plays match 2 against player 102, who has rank 20.
    Manager().OnPlayMatchup(1);
    Manager().OnMatchComplete(c.m_myScore, c.m_opponentsScore);
    ASSERT_TRUE(m_rig.Settle());
    // The events are static and outlive the test, while the listeners refer to its local
    // variables. Left in place, a listener would be called by a later match end after those
    // variables are gone.
    MatchUpManager::PVPMatchupEnded.Remove(listener);
    MatchUpManager::GrudgeMatchEnded.Remove(grudgeListener);

    const auto results = m_rig.Game().Endpoints().Messages("/DWK/post_match_result");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].Find("match_id")->AsInt64(), 2);
    EXPECT_EQ(results[0].Find("result")->AsInt64(), c.m_posted);
    const auto posts = m_rig.Messages("/leaderboards/post");
    ASSERT_EQ(posts.size(), 1u);
    const JsonDictionary& board = posts[0].Find("leaderboards")->AsDictionary();
    EXPECT_EQ(board.Find("name")->AsString(), "Season_3");
    EXPECT_EQ(board.Find("score")->AsInt64(), c.m_posted);

    // The played matchup is removed whatever the result, and new matches become allowed, so the
    // next entry looks for a full set again.
    EXPECT_EQ(PlayerIds(Save().CurrentMatches), (std::vector<std::string>{"101", "103", "104"}));
    EXPECT_TRUE(Save().NewMatchesAllowed);
    // The event carries the guid, the rival's rank, then my score and the rival's. The Win case
    // gives "season-3 20 3 1".
    EXPECT_EQ(ended, std::vector<std::string>{"season-3 20 " + std::to_string(c.m_myScore) + " " +
                                              std::to_string(c.m_opponentsScore)});
    EXPECT_EQ(grudgesEnded, 0);
    const bool won = c.m_posted > 0;
    // Challenge 8 counts playing a higher ranked rival and is reported for every result; challenge
    // 7 counts beating one and is added only after a win. A draw is treated as not won.
    const std::vector<std::string> challenges =
        won ? std::vector<std::string>{"8x1x1", "7x1x1"} : std::vector<std::string>{"8x1x1"};
    EXPECT_EQ(m_rig.m_links.m_challenges, challenges);
    ASSERT_EQ(m_rig.m_links.m_analytics.size(), 1u);
    // Only the start is compared: the guid, the outcome, the rival's rank 20 and my rank 25.
    EXPECT_TRUE(m_rig.m_links.m_analytics[0].starts_with(std::string("season-3 ") + (won ? "won 20 25 " : "lost 20 25 ")))
        << m_rig.m_links.m_analytics[0];

    const auto records = m_rig.Messages("/inbox/v1.1/send_message/user");
    ASSERT_EQ(records.size(), 1u);
    // The player id is kept as text but sent as a number, which is why an id that does not parse
    // gets no record.
    EXPECT_EQ(records[0].Find("user_id")->AsInt64(), 102);
    EXPECT_EQ(records[0].Find("type")->AsInt64(), 0);
    // In minutes, which is seven days.
    EXPECT_EQ(records[0].Find("expiry_mins")->AsInt64(), 10080);
    const JsonValue* contentValue = records[0].Find("content");
    ASSERT_TRUE(contentValue && contentValue->IsDictionary());
    const JsonDictionary& content = contentValue->AsDictionary();
    EXPECT_EQ(content.Find("version")->AsString(), "1");
    EXPECT_EQ(content.Find("effect")->AsInt64(), 18);
    // The record is written from the rival's side, so the scores change places: a 3 to 1 win
    // arrives as my_score 1 and opp_score 3.
    EXPECT_EQ(content.Find("my_score")->AsInt64(), c.m_opponentsScore);
    EXPECT_EQ(content.Find("opp_score")->AsInt64(), c.m_myScore);
    EXPECT_EQ(content.Find("lb_name")->AsString(), "Season_3");
    EXPECT_EQ(content.Find("user_state")->AsString(), *m_rig.m_links.m_defaultDeck);
    // What the results screen needs is kept separately, so it survives the removal of the matchup.
    EXPECT_EQ(Manager().GetLastMatchupData().m_orvaneId, "102");
    EXPECT_EQ(Manager().GetLastMatchupData().m_teamName, "VORLINS");
}

INSTANTIATE_TEST_SUITE_P(Results, MatchResultTest,
                         ::testing::Values(ResultCase{"Win", 3, 1, 1}, ResultCase{"Draw", 2, 2, -1},
                                           ResultCase{"Loss", 1, 3, -1}),
                         [](const auto& info) { return std::string(info.param.m_name); });

TEST_F(MultiplayerTest, GrudgeMatchRaisesOnlyItsEventAndThePlaceholderPostsNothing)
{
    MatchUp grudge;
    grudge.m_matchId = 77;
    grudge.m_playerId = "555";
    grudge.m_rank = 3;
    grudge.m_pointsStolen = 4;
    grudge.CreateDeckData();
    Manager().AddGrudgeMatch(grudge);
    EXPECT_EQ(Manager().GetNumPointsStolen(), 4);
    int pvpEnded = 0;
    std::vector<std::pair<int, int>> grudgesEnded;
    const auto listener = MatchUpManager::PVPMatchupEnded.Add([&](const std::string&, int, int, int) { ++pvpEnded; });
    const auto grudgeListener =
        MatchUpManager::GrudgeMatchEnded.Add([&](int my, int opp) { grudgesEnded.emplace_back(my, opp); });

    // Chosen by match id rather than by row, and found among the grudge matches.
    Manager().SetCurrentMatchup(77);
    Manager().OnMatchComplete(5, 2);
    ASSERT_TRUE(m_rig.Settle());
    EXPECT_EQ(grudgesEnded, (std::vector<std::pair<int, int>>{{5, 2}}));
    EXPECT_EQ(pvpEnded, 0);
    EXPECT_TRUE(Save().GrudgeMatches.empty());
    // A grudge match still posts its result to the server, but it sends no match record and
    // reports no challenge or analytics.
    EXPECT_EQ(m_rig.Game().Endpoints().Messages("/DWK/post_match_result").size(), 1u);
    EXPECT_TRUE(m_rig.Messages("/inbox/v1.1/send_message/user").empty());
    EXPECT_TRUE(m_rig.m_links.m_challenges.empty());
    EXPECT_TRUE(m_rig.m_links.m_analytics.empty());

    // Cancelling with empty lists sends nothing; the placeholder it leaves posts nothing at its end.
    Manager().CancelMatchupsAndGrudgeMatches();
    // Fills both lists again, since the played grudge match was removed and the first cancel had
    // nothing to send. The second cancel puts both lists into one request, the current matchups
    // first and the grudge match 77 last.
    m_rig.StoreFourMatchups(false);
    Manager().AddGrudgeMatch(grudge);
    Manager().CancelMatchupsAndGrudgeMatches();
    Manager().OnMatchComplete(5, 2);
    ASSERT_TRUE(m_rig.Settle());
    MatchUpManager::PVPMatchupEnded.Remove(listener);
    MatchUpManager::GrudgeMatchEnded.Remove(grudgeListener);
    const auto cancels = m_rig.Game().Endpoints().Messages("/DWK/cancel_match");
    ASSERT_EQ(cancels.size(), 1u);
    EXPECT_EQ(TextList(cancels[0].Find("match_id")), (std::vector<std::string>{"1", "2", "3", "4", "77"}));
    // The one result and the one leaderboard post come from the grudge match played earlier, so
    // the placeholder has added nothing.
    EXPECT_EQ(m_rig.Game().Endpoints().Messages("/DWK/post_match_result").size(), 1u);
    EXPECT_EQ(m_rig.Messages("/leaderboards/post").size(), 1u);
    EXPECT_EQ(pvpEnded, 0);
    EXPECT_TRUE(Save().NewMatchesAllowed);
}

TEST_F(MultiplayerTest, RecordsGoOnlyToARivalIdThatIsAUserId)
{
    engine::testing::ConsoleCapture console;
    // Three ids that are no user id: empty text, digits followed by letters, and a number too
    // large for 64 bits. Each is dropped without a request.
    Manager().SendPVPRecord("");
    Manager().SendPVPRecord("12ab");
    Manager().SendPVPRecord("99999999999999999999");
    ASSERT_TRUE(m_rig.Settle());
    EXPECT_TRUE(m_rig.Messages("/inbox/v1.1/send_message/user").empty());
    EXPECT_TRUE(console.Contains(LogSeverity::Warning, "\"12ab\" is no user id"));
}

// A rival's public state and the team it has to produce. m_logged tells whether the warning about
// the built-in team is expected.
struct RivalStateCase
{
    const char* m_name;
    std::optional<std::string> m_state;
    /// Card id and level of each slot; 0 for an empty slot.
    std::vector<std::pair<int, int>> m_slots;
    bool m_logged;
};

class RivalStateTest : public MultiplayerTest, public ::testing::WithParamInterface<RivalStateCase>
{
};

TEST_P(RivalStateTest, PlayingAMatchupReadsTheSlotsSafely)
{
    const RivalStateCase& c = GetParam();
    engine::testing::ConsoleCapture console;
    m_rig.StoreFourMatchups(false);
    // Replaces the state after the matchup is stored, so the expected slots show that the deck is
    // read from the state when the matchup is played.
    Save().CurrentMatches[2].m_publicUserState = c.m_state;
    Manager().m_selectedMatchID = std::make_shared<IntVariable>();

    Manager().OnPlayMatchup(2);

    // Row 2 holds match 3, and the shared variable receives the match id, not the row.
    EXPECT_EQ(Manager().m_selectedMatchID->Value, 3);
    ASSERT_EQ(m_rig.m_links.m_opponents.size(), 1u);
    const std::shared_ptr<DeckData>& deck = m_rig.m_links.m_opponents[0];
    ASSERT_TRUE(deck);
    for (int slot = 0; slot < DeckData::NUM_SLOTS; ++slot) {
        const auto card = deck->GetCardSlot(slot);
        const auto [id, level] = c.m_slots[static_cast<std::size_t>(slot)];
        // An empty slot has no card and counts as id 0, which is how the cases write it.
        EXPECT_EQ(card ? card->GetID() : 0, id) << "slot " << slot;
        if (card) {
            EXPECT_EQ(card->GetLevel(), level) << "slot " << slot;
        }
    }
    ASSERT_TRUE(Manager().CurrentMatchup());
    EXPECT_EQ(Manager().CurrentMatchup()->m_matchId, 3);
    EXPECT_EQ(m_rig.m_links.m_screens, std::vector<std::string>{"ConfirmMatchMenu"});
    EXPECT_EQ(console.Contains(LogSeverity::Warning, "the built-in team plays"), c.m_logged);
}

// Id and level of the built-in team's cards in slot order, expected whenever a state cannot be
// used.
const std::vector<std::pair<int, int>> FALLBACK_SLOTS{{2728, 3}, {2856, 5}, {224, 6}, {2680, 5}, {2712, 1}};

// After the first number come five pairs of card id and level, then the team name. The unknown
// card 9999 only empties its own slot, and levels outside a card's range are clamped: 0 becomes 1,
// and 65535 becomes 10 for card 224. A state that is short, absent, or has a field that is no
// usable number is given up whole, and the built-in team plays.
INSTANTIATE_TEST_SUITE_P(
    States, RivalStateTest,
    ::testing::Values(
        RivalStateCase{"Good", "4,2856,2,224,10,2680,4,9999,5,2728,7,RIVAL,6,0,2,1",
                       {{2856, 2}, {224, 10}, {2680, 4}, {0, 0}, {2728, 7}}, false},
        RivalStateCase{"LevelsClampedToTheCard", "4,2856,0,224,65535,2680,4,2712,5,2728,7,RIVAL,6,0,2,1",
                       {{2856, 1}, {224, 10}, {2680, 4}, {2712, 5}, {2728, 7}}, false},
        RivalStateCase{"Short", "4,2856,2", FALLBACK_SLOTS, true},
        RivalStateCase{"Letters", "4,abc,2,224,10,2680,4,2712,5,2728,7,RIVAL,6,0,2,1", FALLBACK_SLOTS, true},
        RivalStateCase{"HugeLevel", "4,2856,99999999999,224,10,2680,4,2712,5,2728,7,RIVAL,6,0,2,1", FALLBACK_SLOTS,
                       true},
        RivalStateCase{"None", std::nullopt, FALLBACK_SLOTS, true}),
    [](const auto& info) { return std::string(info.param.m_name); });

TEST_F(MultiplayerTest, ScreenButtonsSearchOrChangeScreen)
{
    MultiplayerNoTournament::Register();
    engine::SceneManager::LoadScene(MultiplayerFlowManager::NO_TOURNAMENT, engine::LoadSceneMode::Additive);
    m_rig.Game().Server().Frame(0.0f);
    engine::SceneObject* button = engine::SceneObject::Find(MultiplayerNoTournament::RIVAL_LIST_BUTTON);
    // Stops the test here if the button is missing, because the click below uses the pointer
    // unchecked.
    ASSERT_TRUE(button);
    const auto click = [button] { button->GetComponent<engine::ui::Button>()->Press(); };
    m_rig.StoreFourMatchups(false);
    click();
    EXPECT_EQ(m_rig.m_links.m_screens, std::vector<std::string>{"MultiplayerRivalMenu"});

    m_rig.m_links.m_screens.clear();
    // The list still holds four matchups, so the flag alone turns the same button press from a
    // screen change into a search.
    Save().NewMatchesAllowed = true;
    m_rig.SetFindMatchesReply(Ints({51, 52, 53, 54}), Texts({"9001", "9002", "9003", "9004"}), Ints({1, 2, 3, 4}));
    click();
    ASSERT_TRUE(m_rig.Settle());
    EXPECT_EQ(m_rig.Game().Endpoints().Messages("/DWK/find_matches").size(), 1u);
    EXPECT_EQ(PlayerIds(Save().CurrentMatches), (std::vector<std::string>{"9001", "9002", "9003", "9004"}));
    EXPECT_TRUE(m_rig.m_links.m_screens.empty()) << "the screen stays";

    auto& upsell = *engine::SceneObject::Create("Upsell")->AddComponent<MultiplayerSocialUpsellLua>();
    // While a sale launches, the screen change is left out; once none does, the same call opens
    // mode select. Both attempts name mode select as the destination.
    m_rig.m_links.m_saleLaunches = true;
    upsell.GoToMultiplayerModeSelect();
    EXPECT_TRUE(m_rig.m_links.m_screens.empty());
    m_rig.m_links.m_saleLaunches = false;
    upsell.GoToMultiplayerModeSelect();
    EXPECT_EQ(m_rig.m_links.m_saleAttempts, (std::vector<std::string>(2, "MultiplayerModeSelect")));
    EXPECT_EQ(m_rig.m_links.m_screens, std::vector<std::string>{"MultiplayerModeSelect"});
}

}  // namespace
