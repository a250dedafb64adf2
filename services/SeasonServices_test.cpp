/*
 * Tests the daily cup calls and the services that start, end and partition a player-versus-player
 * season. Every test runs on a GameCallRig that must be logged in first, since these services
 * leave the backend and the player state alone without an authenticated user. Canned endpoint
 * replies drive the opponent requests, and the rig's recording game side counts what reaches the
 * cup, the inbox and the popups. Season changes are read back from the player state, in one test
 * after reloading the save.
 */
#include <gtest/gtest.h>

#include "backend/Message.h"
#include "engine/SceneManager.h"
#include "services/DailyCupServices.h"
#include "services/PvpSeasonServices.h"
#include "services/testing/GameCallRig.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/UserState.h"

namespace {

using services::testing::GameCallRig;
using services::testing::OkReply;
using Tarnby::Orvane::Request;
using Tarnby::Orvane::Services::Message;
using Tarnby::Orvane::Testing::FakeBackendReply;

// Builds one opponent entry. A null argument leaves its key out altogether, which is how the tests
// make an incomplete entry; a value of the wrong type is passed on as it is.
JsonDictionary Opponent(JsonValue id, JsonValue level, JsonValue state)
{
    JsonDictionary entry;
    if (!id.IsNull())
        entry.Set("opponent_id", std::move(id));
    if (!level.IsNull())
        entry.Set("user_level", std::move(level));
    if (!state.IsNull())
        entry.Set("user_state", std::move(state));
    return entry;
}

// Wraps the entries in a successful reply and keeps their order, which the tests rely on when they
// compare opponents by position.
JsonDictionary OpponentsReply(std::vector<JsonDictionary> entries)
{
    JsonList list;
    for (auto& entry : entries)
        list.push_back(JsonValue(std::move(entry)));
    JsonDictionary extra;
    extra.Set("opponents", JsonValue(std::move(list)));
    return OkReply(std::move(extra));
}

// Gives entries that can be told apart: Valid(2) has id "opp-2", level 12 and state "state-2".
JsonDictionary Valid(int i)
{
    return Opponent(JsonValue("opp-" + std::to_string(i)), JsonValue(10 + i), JsonValue("state-" + std::to_string(i)));
}

class SeasonServicesTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_rig.m_loggedIn); }

    /// Requests the opponents with `reply` answering, until the daily cup hears of it.
    void RequestOpponents(const JsonDictionary& reply, int* callbacks = nullptr)
    {
        // The reply has to be in place before the request is sent.
        m_rig.Endpoints().SetReply("/daily_cups/get_opponents", reply);
        auto& game = m_rig.Game();
        // A reply ends either as a delivered list or as a failure, so the sum of both grows
        // whichever it is. Measuring from the current sum lets one test call this helper
        // repeatedly.
        const std::size_t heard = game.m_cupOpponents.size() + static_cast<std::size_t>(game.m_cupFailures);
        m_rig.Service<DailyCupsRequestOpponentsService>().RequestOpponents(
            17, [callbacks](Request&, const JsonDictionary&) {
                if (callbacks)
                    ++*callbacks;
            });
        ASSERT_TRUE(m_rig.Server().PumpUntil([&] {
            return game.m_cupOpponents.size() + static_cast<std::size_t>(game.m_cupFailures) > heard;
        }));
    }

    // Builds a season message whose guid and expiry the tests look for later. With nullopt the
    // data dictionary is still present but has no Partitioned key, which differs from holding the
    // text "false".
    static std::shared_ptr<Message> SeasonMessage(std::optional<std::string> partitioned)
    {
        JsonDictionary tree;
        tree.Set("guid", std::string("season-guid"));
        tree.Set("type", std::int64_t{4});
        tree.Set("expires", std::int64_t{1'800'000'000});
        JsonDictionary data;
        if (partitioned)
            data.Set("Partitioned", *partitioned);
        tree.Set("data", data);
        return Message::CreateFromDataTree(std::weak_ptr<Tarnby::Orvane::Services::IMessageMarkReadService>(), &tree);
    }

    GameCallRig m_rig;
};

TEST_F(SeasonServicesTest, DailyCupCallsSendTheirArgumentsInOrderOnlyWhenAuthenticated)
{
    int posted = 0;
    m_rig.Service<DailyCupsPostUserStateService>().PostUserState(9, "team", [&](Request&, const JsonDictionary&) { ++posted; });
    ASSERT_TRUE(m_rig.Server().PumpUntil([&] { return posted == 1; }));
    RequestOpponents(OpponentsReply({Valid(1), Valid(2), Valid(3), Valid(4)}));

    const JsonDictionary post = m_rig.Endpoints().Messages("/daily_cups/post_state").at(0);
    std::vector<std::string> keys;
    // The message may carry other keys too, so only these three are collected, in the order the
    // dictionary yields them.
    for (const auto& [key, value] : post)
        if (key == "user_level" || key == "user_state" || key == "group_key")
            keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"user_level", "user_state", "group_key"}));
    EXPECT_EQ(post.Find("user_level")->AsInt64(), 9);
    EXPECT_EQ(post.Find("user_state")->AsString(), "team");
    EXPECT_EQ(post.Find("group_key")->AsString(), "Daily_Cups");
    const JsonDictionary get = m_rig.Endpoints().Messages("/daily_cups/get_opponents").at(0);
    EXPECT_EQ(get.Find("user_level")->AsInt64(), 17);
    EXPECT_EQ(get.Find("group_key")->AsString(), "Daily_Cups");

    m_rig.SignOut();
    m_rig.Service<DailyCupsPostUserStateService>().PostUserState(9, "team", [&](Request&, const JsonDictionary&) { ++posted; });
    m_rig.Service<DailyCupsRequestOpponentsService>().RequestOpponents(17, {});
    // After signing out no callback is expected that could be waited for, so the rig is left to
    // settle before the counts are checked.
    ASSERT_TRUE(m_rig.Settle());
    // Both calls come from the signed-in half, one post and one opponents request; the two made
    // after SignOut add nothing.
    EXPECT_EQ(m_rig.Endpoints().GameCallCount(), 2u);
    EXPECT_EQ(posted, 1);
}

TEST_F(SeasonServicesTest, FourValidOpponentsReachTheDailyCupInReplyOrderAndTheCallback)
{
    int callbacks = 0;
    RequestOpponents(OpponentsReply({Valid(1), Valid(2), Valid(3), Valid(4)}), &callbacks);

    // One delivery holding all four opponents, not four deliveries.
    ASSERT_EQ(m_rig.Game().m_cupOpponents.size(), 1u);
    const auto& opponents = m_rig.Game().m_cupOpponents[0];
    ASSERT_EQ(opponents.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(opponents[static_cast<std::size_t>(i)].OpponentId, "opp-" + std::to_string(i + 1));
        // Position i holds Valid(i + 1), whose level is 10 + (i + 1), so the levels run from 11 to
        // 14.
        EXPECT_EQ(opponents[static_cast<std::size_t>(i)].OpponentLevel, 11 + i);
        EXPECT_EQ(opponents[static_cast<std::size_t>(i)].OpponentPublicUserState, "state-" + std::to_string(i + 1));
    }
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(m_rig.Game().m_cupFailures, 0);
}

TEST_F(SeasonServicesTest, ShortOrIncompleteOpponentRepliesFailWithoutTheCallback)
{
    const JsonValue none;
    // Each reply breaks one requirement: four entries, a list at all, or a usable id, level and
    // state. In "level 0" four of the five entries are good and the reply still fails, so a bad
    // entry is not simply skipped.
    const std::vector<std::pair<const char*, JsonDictionary>> cases = {
        {"three", OpponentsReply({Valid(1), Valid(2), Valid(3)})},
        {"no list", OkReply()},
        {"level 0", OpponentsReply({Valid(1), Valid(2), Opponent(JsonValue("x"), JsonValue(0), JsonValue("s")), Valid(4), Valid(5)})},
        {"no keys", OpponentsReply({Valid(1), JsonDictionary(), Valid(3), Valid(4)})},
        {"no state", OpponentsReply({Valid(1), Valid(2), Valid(3), Opponent(JsonValue("x"), JsonValue(3), none)})},
        {"level text", OpponentsReply({Valid(1), Opponent(JsonValue("x"), JsonValue("high"), JsonValue("s")), Valid(3), Valid(4)})},
    };
    int callbacks = 0;
    int failures = 0;
    for (const auto& [name, reply] : cases) {
        RequestOpponents(reply, &callbacks);
        EXPECT_EQ(m_rig.Game().m_cupFailures, ++failures) << name;
    }
    EXPECT_EQ(callbacks, 0);
    EXPECT_TRUE(m_rig.Game().m_cupOpponents.empty());
    // The entries before the bad one stay.
    EXPECT_EQ(m_rig.Service<DailyCupsRequestOpponentsService>().Opponents().size(), 1u);

    // A backend error must reach the cup as a failure as well, even when the caller passed no
    // callback.
    m_rig.Endpoints().SetReply("/daily_cups/get_opponents", FakeBackendReply::Error(1000, "down"));
    m_rig.Service<DailyCupsRequestOpponentsService>().RequestOpponents(1, {});
    ASSERT_TRUE(m_rig.Server().PumpUntil([&] { return m_rig.Game().m_cupFailures == failures + 1; }));
}

TEST_F(SeasonServicesTest, ANewSeasonSetsThePartitionByTheMessageAndIsSavedAtOnce)
{
    // The message's text decides between partition 0 and -1: "yes" and "1" give 0, while "false",
    // the upper-case "TRUE" and a missing key give -1.
    const std::vector<std::pair<std::optional<std::string>, int>> cases = {
        {"yes", 0}, {"1", 0}, {"false", -1}, {"TRUE", -1}, {std::nullopt, -1}};
    // Read once and raised by one per case, so starting a season must count exactly one tournament
    // entered.
    int entered = m_rig.State().GetNumTournamentsEntered();
    for (const auto& [partitioned, partition] : cases) {
        // Set to something other than 0 so that the reset by the new season can be seen.
        m_rig.State().SetMultiplayerMatchesThisTournament(5);
        m_rig.Service<NewPvpSeasonService>().StartNewPvpSeason("Season_9", *SeasonMessage(partitioned));

        EXPECT_EQ(m_rig.State().GetPVPEventPartition(), partition) << partitioned.value_or("absent");
        EXPECT_EQ(m_rig.State().GetLeaderboardName(), "Season_9");
        EXPECT_EQ(m_rig.State().GetPVPEventGUID(), "season-guid");
        EXPECT_EQ(m_rig.State().GetPVPEventExpiryTime(), 1'800'000'000);
        EXPECT_EQ(m_rig.State().GetNumTournamentsEntered(), ++entered);
        EXPECT_EQ(m_rig.State().GetMultiplayerMatchesThisTournament(), 0);
    }
    // One leaderboard request per season started, each made with false.
    EXPECT_EQ(m_rig.Game().m_leaderboardRequests, std::vector<bool>(cases.size(), false));
    // The saved tree holds the new season.
    m_rig.State().SetPVPLeaderboardName("changed, not saved");
    // Loading replaces the unsaved name with the stored one. If the new season had not been saved,
    // "Season_9" would not come back.
    m_rig.Saves().LoadDataTree();
    EXPECT_EQ(PlayerStateServices::FindUserState()->GetLeaderboardName(), "Season_9");
}

// One situation in which a season ends. The scene, progress and ban are inputs; m_popup is the
// expected result, and m_name labels the test instance.
struct SeasonEndCase
{
    const char* m_name;
    const char* m_scene;
    int m_nufProgress;
    bool m_banned;
    bool m_popup;
};

class SeasonEndTest : public SeasonServicesTest, public ::testing::WithParamInterface<SeasonEndCase>
{
};

TEST_P(SeasonEndTest, EndsTheSeasonLocallyAndShowsThePopupOnlyOnAHubScene)
{
    const SeasonEndCase& c = GetParam();
    engine::SceneManager::RegisterScene(c.m_scene, [](engine::Scene) {});
    // Loaded additively so that the rig's own objects stay. The frame runs before the scene is
    // made active, and the assert stops the case if that did not work, since the popup depends on
    // the active scene.
    engine::SceneManager::LoadScene(c.m_scene, engine::LoadSceneMode::Additive);
    m_rig.Server().Frame(0.0f);
    engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName(c.m_scene));
    ASSERT_EQ(engine::SceneManager::GetActiveScene().Name(), c.m_scene);
    m_rig.State().SetNUFPathProgress(4, c.m_nufProgress);
    // The partition and expiry get values that differ from the -1 and 0 expected afterwards, so
    // both resets are visible.
    m_rig.State().SetPVPEventPartition(4);
    m_rig.State().SetPVPEventExpiryTime(99);
    m_rig.Manager().m_UserIsBanned = c.m_banned;
    m_rig.Game().m_cardOfTheWeek = 31;
    std::vector<bool> raised;
    const auto listener = EndPvpSeasonService::m_onTournamentEndPopupShowed().Add([&](bool force) { raised.push_back(force); });
    int saves = 0;
    m_rig.Saves().DataSaved.Add([&] { ++saves; });

    m_rig.Service<EndPvpSeasonService>().EndPvpSeason("DWK_MatchUps");
    // The event is static and outlives the test, while the listener refers to a local vector, so
    // it has to be removed before the test returns.
    EndPvpSeasonService::m_onTournamentEndPopupShowed().Remove(listener);

    // The old partition is kept as the previous one before the current one is cleared to -1.
    EXPECT_EQ(m_rig.State().GetPreviousPVPEventPartition(), 4);
    EXPECT_EQ(m_rig.State().GetPVPEventPartition(), -1);
    EXPECT_EQ(m_rig.State().GetPVPEventExpiryTime(), 0);
    EXPECT_EQ(m_rig.State().GetLeaderboardName(), "DWK_MatchUps");
    EXPECT_EQ(m_rig.Game().m_eventRewardClears, 1);
    // The card of the week set above is the one handed over at the tournament's end.
    EXPECT_EQ(m_rig.Game().m_tournamentEndCards, std::vector<int>{31});
    EXPECT_EQ(m_rig.Game().m_recordClears, 1);
    EXPECT_TRUE(m_rig.Game().m_tournamentFinished);
    // All the changes of a season's end are written by a single save.
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(m_rig.Game().m_inboxUpdates, 1);
    EXPECT_EQ(m_rig.Game().m_inboxRefreshes, 1);
    EXPECT_EQ(m_rig.Game().m_popups, c.m_popup ? std::vector<std::string>{"TournamentEndPopup"} : std::vector<std::string>{});
    // The event goes with the popup and carries false; without a popup it is not raised at all.
    EXPECT_EQ(raised, c.m_popup ? std::vector<bool>{false} : std::vector<bool>{});
}

// ResultMenu has the same progress and ban values as PlayMenu, so there the scene alone withholds
// the popup. The last two cases expect none for a banned player and for progress 0. The rest of
// the season's end must happen in all five.
INSTANTIATE_TEST_SUITE_P(Scenes, SeasonEndTest,
                         ::testing::Values(SeasonEndCase{"PlayMenu", "PlayMenu", 1, false, true},
                                           SeasonEndCase{"TeamMenu", "TeamMenu", 3, false, true},
                                           SeasonEndCase{"ResultMenu", "ResultMenu", 1, false, false},
                                           SeasonEndCase{"Banned", "OfficeMenu", 1, true, false},
                                           SeasonEndCase{"NewPlayer", "DraftMenu", 0, false, false}),
                         [](const auto& info) { return std::string(info.param.m_name); });

TEST_F(SeasonServicesTest, WithoutAnAuthenticatedUserTheSeasonServicesKeepOnlyTheirFields)
{
    m_rig.State().SetPVPEventPartition(4);
    m_rig.State().SetPVPLeaderboardName("Season_8");
    m_rig.SignOut();
    // The calls still record their arguments in the services' own fields, but the player state
    // must keep partition 4 and "Season_8".
    m_rig.Service<EndPvpSeasonService>().EndPvpSeason("DWK_MatchUps");
    m_rig.Service<NewPvpSeasonService>().StartNewPvpSeason("Season_9", *SeasonMessage("yes"));
    m_rig.Service<PvpEventPartitionService>().EndPvpSeason(2);

    EXPECT_EQ(m_rig.Service<EndPvpSeasonService>().LeaderboardName(), "DWK_MatchUps");
    EXPECT_TRUE(m_rig.Service<NewPvpSeasonService>().m_partitioned);
    EXPECT_EQ(m_rig.Service<PvpEventPartitionService>().m_pvpPartition, 2);
    EXPECT_EQ(m_rig.State().GetPVPEventPartition(), 4);
    EXPECT_EQ(m_rig.State().GetLeaderboardName(), "Season_8");
    EXPECT_EQ(m_rig.Game().m_eventRewardClears, 0);
}

}  // namespace
