/*
 * Checks the life of a season as players meet it: the start message, the prizes at the end, and
 * that neither comes twice. The fixture makes calls as a player and then reads the stored inbox
 * and reward rows directly. Time passes only when a test moves the rig's m_now, usually to just
 * after the season's end. No timer settles a season here; the next player's call does it, so the
 * order of clock changes and calls is what each season test is about.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/json/Json.h"
#include "server/Seasons.h"
#include "server/TournamentPrizes.h"
#include "server/testing/ServerRig.h"

namespace Tarnby::Server {
namespace {

using Testing::ServerRig;

class SeasonTest : public ::testing::Test
{
protected:
    // Scores add up on a season's board, so posting 1 three times gives a total of 3. The fatal
    // assertion leaves just this helper; the test itself goes on with the failure recorded.
    void Post(const ServerRig::Player& player, const std::string& board, int score)
    {
        JsonDictionary args;
        args.Set("name", board);
        args.Set("score", score);
        JsonDictionary message;
        message.Set("leaderboards", std::move(args));
        ASSERT_FALSE(m_rig.Call("/leaderboards/post", std::move(message), player.m_session).ErrorCode());
    }

    // Any call of the player: the one the game makes on entering multiplayer.
    void Visit(const ServerRig::Player& player)
    {
        JsonDictionary args;
        args.Set("name", Seasons::ALL_TIME_BOARD);
        args.Set("type", "all_top");
        args.Set("max_results", 5);
        JsonDictionary message;
        message.Set("leaderboards", std::move(args));
        ASSERT_FALSE(m_rig.Call("/leaderboards/get", std::move(message), player.m_session).ErrorCode());
    }

    // Reads the rows straight from the storage instead of calling the inbox path, because that
    // call would itself settle an ended season and spoil checks that nothing has been paid yet.
    // The slash after the account key keeps out accounts whose key merely begins with this one.
    std::vector<JsonDictionary> Inbox(const ServerRig::Player& player)
    {
        std::vector<JsonDictionary> messages;
        m_rig.GetStorage().Transact([&](StoreTransaction& store) {
            for (const auto& [key, value] : store.List("inbox", AccountKey(player.m_account) + "/"))
                messages.push_back(JSON::Deserialise(std::string_view(value)).AsDictionary());
        });
        return messages;
    }

    // The data of the player's messages that have this data member.
    std::vector<JsonDictionary> With(const ServerRig::Player& player, const char* member)
    {
        std::vector<JsonDictionary> found;
        // The vector from Inbox is gone after the loop, so the data found is copied out rather
        // than pointed to.
        for (const JsonDictionary& message : Inbox(player))
            if (const JsonDictionary* data = Field::Object(message, "data"); data && data->ContainsKey(member))
                found.push_back(*data);
        return found;
    }

    // Empty when no reward is stored under this guid.
    std::optional<JsonDictionary> RewardRow(const std::string& guid)
    {
        std::optional<JsonDictionary> row;
        m_rig.GetStorage().Transact([&](StoreTransaction& store) {
            if (const std::optional<std::string> text = store.Get("reward", guid))
                row = JSON::Deserialise(std::string_view(*text)).AsDictionary();
        });
        return row;
    }

    ServerRig m_rig;
};

TEST_F(SeasonTest, APlayerGetsTheSeasonsStartMessageOnceWithItsBoardTiersAndEnd)
{
    const auto a = m_rig.NewGuest();
    Visit(a);
    Visit(a);
    // At gives no season before the first one starts, so the dereference relies on the rig's clock
    // standing inside a season.
    const Seasons::Season season = *Seasons::At(m_rig.m_now);
    const std::vector<JsonDictionary> starts = With(a, "LeaderboardName");
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(Field::Text(starts[0], "LeaderboardName"), season.m_board);
    ASSERT_NE(Field::List(starts[0], "RewardTiers"), nullptr);
    EXPECT_EQ(Field::List(starts[0], "RewardTiers")->size(), TournamentPrizes::Tiers().size());
    const JsonDictionary message = Inbox(a).front();
    EXPECT_EQ(Field::Integer(message, "type"), 0);
    EXPECT_EQ(Field::Integer(message, "expires"), season.m_end);

    // A season's end is exclusive: at exactly m_end the next season is running, and the same visit
    // brings a second start message.
    m_rig.m_now = season.m_end;
    Visit(a);
    ASSERT_EQ(With(a, "LeaderboardName").size(), 2u);
    EXPECT_EQ(Field::Text(With(a, "LeaderboardName")[1], "LeaderboardName"), Seasons::Number(season.m_number + 1).m_board);
}

TEST_F(SeasonTest, ADeviceStillOnAnEndedSeasonGetsTheNextOnlyFromTheNoSeasonBoard)
{
    const Seasons::Season season = *Seasons::At(m_rig.m_now);
    const auto a = m_rig.NewGuest();
    // Posting names the season's own board, which shows that the device already has a season, so
    // no start message is due.
    Post(a, season.m_board, 1);
    EXPECT_TRUE(With(a, "LeaderboardName").empty());

    // The device has not closed the season yet: a start message now would be dropped by its inbox.
    m_rig.m_now = season.m_end + 5;
    JsonDictionary args;
    args.Set("name", season.m_board);
    args.Set("type", "all");
    args.Set("max_results", 10);
    JsonDictionary message;
    message.Set("leaderboards", std::move(args));
    ASSERT_FALSE(m_rig.Call("/leaderboards/get", message, a.m_session).ErrorCode());
    EXPECT_TRUE(With(a, "LeaderboardName").empty());
    // The prize does not wait for the device to close the season; only the next start message
    // does.
    EXPECT_EQ(With(a, "Rank").size(), 1u);

    Visit(a);
    ASSERT_EQ(With(a, "LeaderboardName").size(), 1u);
    EXPECT_EQ(Field::Text(With(a, "LeaderboardName")[0], "LeaderboardName"), Seasons::Number(season.m_number + 1).m_board);
}

TEST_F(SeasonTest, TheEndPaysEveryRankedPlayerTheirTierOnceAlsoAfterARestart)
{
    const Seasons::Season season = *Seasons::At(m_rig.m_now);
    std::vector<ServerRig::Player> players;
    for (int i = 0; i < 5; ++i)
        players.push_back(m_rig.NewGuest());
    // Totals 3, 2, 2, 1 and -1: ranks 1, 2, 2, 4, 5.
    const std::vector<std::vector<int>> results{{1, 1, 1}, {1, 1}, {1, 1}, {1}, {-1}};
    for (std::size_t i = 0; i < players.size(); ++i)
        for (int result : results[i])
            Post(players[i], season.m_board, result);
    const auto outsider = m_rig.NewGuest();

    // Nothing is paid before the end.
    Visit(outsider);
    for (const auto& player : players)
        EXPECT_TRUE(With(player, "Rank").empty());

    m_rig.m_now = season.m_end + 60;
    // The outsider has no score, yet this call settles the season for all five players. The later
    // visits, one of them after a restart, must find it already paid.
    Visit(outsider);
    Visit(players[0]);
    m_rig.Restart();
    m_rig.m_now += 3600;
    Visit(players[1]);

    const std::vector<std::int64_t> ranks{1, 2, 2, 4, 5};
    for (std::size_t i = 0; i < players.size(); ++i)
    {
        const std::vector<JsonDictionary> prizes = With(players[i], "Rank");
        ASSERT_EQ(prizes.size(), 1u) << i;
        const std::size_t tier = TournamentPrizes::TierForRank(ranks[i]);
        EXPECT_EQ(Field::Integer(prizes[0], "Rank"), ranks[i]);
        // TierForRank counts from 0 and the text from 1, so rank 1 has tier index 0 and its text
        // ends in TIER_1.
        EXPECT_EQ(Field::Text(prizes[0], "text"), "[ID_MULTIPLAYER_REWARD_MESSAGE_TIER_" + std::to_string(tier + 1) + "]");
        // The message carries just the guid of the reward; the stored row says whose it is and
        // what it holds.
        const std::optional<JsonDictionary> reward = RewardRow(Field::Text(prizes[0], "Reward"));
        ASSERT_TRUE(reward) << i;
        EXPECT_EQ(Field::Integer(*reward, "account"), players[i].m_account);
        const JsonDictionary& item = Field::List(*Field::Object(*reward, "reward"), "items")->at(0).AsDictionary();
        EXPECT_EQ(Field::Text(item, "data"), TournamentPrizes::RewardText(TournamentPrizes::Tiers()[tier]));
    }
    EXPECT_TRUE(With(outsider, "Rank").empty());
    // The prize message is kept for the inbox screen: collected by the player, never applied on receipt.
    for (const JsonDictionary& message : Inbox(players[0]))
    {
        // This player has also visited since the end and so holds the new season's start message,
        // which has type 0 and must be passed over.
        if (Field::Object(message, "data")->ContainsKey("Rank"))
        {
            EXPECT_EQ(Field::Integer(message, "type"), 1);
        }
    }
}

TEST_F(SeasonTest, ARefusedCallPaysNothingAndTheNextCallPays)
{
    const Seasons::Season season = *Seasons::At(m_rig.m_now);
    const auto a = m_rig.NewGuest();
    Post(a, season.m_board, 1);
    m_rig.m_now = season.m_end + 1;
    JsonDictionary refused;
    refused.Set("leaderboards", JsonDictionary());
    // Settling shares the call's transaction, so an error reply also undoes any prizes and the
    // settled mark written with them. The next accepted call then finds the season unpaid and pays
    // it.
    EXPECT_EQ(m_rig.Call("/leaderboards/post", refused, a.m_session).ErrorCode(), 100002);
    EXPECT_TRUE(With(a, "Rank").empty());
    Visit(a);
    EXPECT_EQ(With(a, "Rank").size(), 1u);
}

TEST_F(SeasonTest, AnInboxReadAfterTheEndFindsThePrizeWithoutAnyBoardRead)
{
    const Seasons::Season season = *Seasons::At(m_rig.m_now);
    const auto a = m_rig.NewGuest();
    Post(a, season.m_board, 1);
    m_rig.m_now = season.m_end + 1;
    // The reply itself must already hold the prize, so the season has to be settled before the
    // inbox is listed.
    const ServerRig::Answer inbox = m_rig.Call("/inbox/v1.2/get", {}, a.m_session);
    ASSERT_FALSE(inbox.ErrorCode()) << inbox.m_body;
    int prizes = 0;
    for (const JsonValue& message : *Field::List(inbox.m_json, "user"))
        if (const JsonDictionary* data = Field::Object(message.AsDictionary(), "data"); data && data->ContainsKey("Rank"))
            ++prizes;
    EXPECT_EQ(prizes, 1);
}

TEST(TournamentPrizesTest, TheRewardTextReadsByPositionAndRanksBeyondTheTableTakeTheLastTier)
{
    const TournamentPrizes::Tier tier{1, 1, 500, 100};
    // The tier's 500 lands after P and its 100 after F; the other positions stay empty but keep
    // their commas.
    EXPECT_EQ(TournamentPrizes::RewardText(tier), R"({"prize":"C:,,P:500,,I:,,D:,,F:100"})");
    EXPECT_EQ(TournamentPrizes::TierForRank(1), 0u);
    EXPECT_EQ(TournamentPrizes::TierForRank(3), 1u);
    EXPECT_EQ(TournamentPrizes::TierForRank(2'000'000), TournamentPrizes::Tiers().size() - 1);
}

}  // namespace
}  // namespace Tarnby::Server
