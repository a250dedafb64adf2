#include <gtest/gtest.h>

#include <ctime>

#include "backend/LeaderboardServiceV1.h"
#include "backend/Message.h"
#include "backend/Reward.h"
#include "core/json/Json.h"
#include "gamedata/tables/EventRewardTier.h"
#include "multiplayer/EventRewardManager.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "menus/inbox/InboxPopulator.h"
#include "online/testing/OnlineRig.h"
#include "rules/inbox/InboxManager.h"
#include "server/Router.h"
#include "server/Seasons.h"

namespace Tarnby::Online {
namespace {

using V1 = Orvane::Services::Deprecated::V1::LeaderboardService;

template <class Operation>
bool Finish(Testing::OnlineRig& rig, const std::shared_ptr<Operation>& operation)
{
    return operation != nullptr && rig.PumpUntil([&] { return operation->IsComplete(); });
}

// The player's stored inbox messages, read as the game's backend client reads a message.
std::vector<std::shared_ptr<Orvane::Services::Message>> Inbox(Testing::LiveServer& server, std::int64_t account)
{
    std::vector<std::shared_ptr<Orvane::Services::Message>> messages;
    server.Storage().Transact([&](Server::StoreTransaction& store) {
        for (const auto& [key, value] : store.List("inbox", Server::AccountKey(account) + "/"))
        {
            const JsonValue tree = JSON::Deserialise(std::string_view(value));
            const std::weak_ptr<Orvane::Services::IMessageMarkReadService> noMarking;
            if (auto message = Orvane::Services::Message::CreateFromDataTree(
                    noMarking, &tree.AsDictionary(), Orvane::Services::MessageRecipientType::User, account))
                messages.push_back(std::move(message));
        }
    });
    return messages;
}

std::shared_ptr<Orvane::Services::Message> WithData(Testing::LiveServer& server, std::int64_t account,
                                                     const char* member)
{
    for (auto& message : Inbox(server, account))
        if (message->Data() && message->Data()->ContainsKey(member))
            return message;
    return nullptr;
}

// The claimable reward a prize message names, read as the backend client reads a reward.
std::shared_ptr<Orvane::Reward> RewardOf(Testing::LiveServer& server, const std::string& guid, std::int64_t& owner)
{
    std::shared_ptr<Orvane::Reward> reward;
    server.Storage().Transact([&](Server::StoreTransaction& store) {
        const std::optional<std::string> text = store.Get("reward", guid);
        if (!text)
            return;
        const JsonValue row = JSON::Deserialise(std::string_view(*text));
        owner = Server::Field::Integer(row.AsDictionary(), "account").value_or(0);
        reward = Orvane::Reward::CreateFromDataTree(Server::Field::Object(row.AsDictionary(), "reward"));
    });
    return reward;
}

TEST(OnlineSeasonTest, ATournamentEndsAndTheWinnersTierRewardWaitsInTheWinnersInbox)
{
    Testing::LiveServer server;
    const Server::Seasons::Season season = *Server::Seasons::At(std::time(nullptr));
    // One engine runs at a time, so the two players' devices take turns on the one server.
    std::int64_t account = 0;
    std::int64_t runnerUp = 0;
    for (int wins : {2, 1})
    {
        Testing::OnlineRig rig(server);
        ASSERT_TRUE(rig.SignInAsNewGuest());
        // Entering multiplayer without a season reads the no-season board first.
        ASSERT_TRUE(Finish(rig, rig.Service<V1>()->RequestLeaderboard(V1::ScoreRequestType::TopScores,
                                                                       Server::Seasons::ALL_TIME_BOARD, 5)));
        for (int i = 0; i < wins; ++i)
            ASSERT_TRUE(Finish(rig, rig.Service<V1>()->PostScore(1, season.m_board)));
        (wins == 2 ? account : runnerUp) = rig.CurrentUser()->OrvaneID();
    }

    // The season's start message that read brought, as the inbox dispatches it.
    const auto start = WithData(server, account, "LeaderboardName");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->Type(), 0);
    EXPECT_EQ(start->ExpiryTime(), season.m_end);
    EXPECT_EQ(start->Data()->At("LeaderboardName").AsString(), season.m_board);
    const JsonList& tiers = start->Data()->At("RewardTiers").AsList();
    ASSERT_FALSE(tiers.empty());
    EXPECT_EQ(EventRewardTier(tiers.front().AsDictionary()).MaxRank, 1);

    // The live server's clock is the machine's: the end is settled as the first call after it would.
    server.Storage().Transact(
        [&](Server::StoreTransaction& store) { Server::Seasons::SettleEnded(store, season.m_end + 1); });

    const auto prize = WithData(server, account, "Rank");
    ASSERT_NE(prize, nullptr);
    EXPECT_EQ(prize->Type(), 1);
    EXPECT_EQ(prize->Data()->At("Rank").AsInt64(), 1);
    EXPECT_EQ(prize->Data()->At("text").AsString(), "[ID_MULTIPLAYER_REWARD_MESSAGE_TIER_1]");
    {
        // The game's inbox takes it as a tournament prize to collect, with its tier and rank.
        engine::Engine engine;
        InboxManager* inbox = engine::SceneObject::Create("Inbox")->AddComponent<InboxManager>();
        const InboxItem item = inbox->GetInboxMessageFromOrvaneMessage(*prize);
        EXPECT_TRUE(inbox->ValidateInboxMessage(item));
        EXPECT_EQ(item.itemType, InboxItemType::INBOX_ITEM_TYPE_TOURNAMENT_REWARD);
        EXPECT_EQ(item.messageType, 1);
        EXPECT_EQ(item.rewardGuid.value_or(""), prize->Data()->At("Reward").AsString());
        EXPECT_EQ(InboxPopulator::GetTierFromString(item.bodyString.value_or("")), 1);
        EXPECT_TRUE(inbox->ValidateInboxMessage(inbox->GetInboxMessageFromOrvaneMessage(*start)));
        engine.Shutdown();
    }

    std::int64_t owner = 0;
    const auto reward = RewardOf(server, prize->Data()->At("Reward").AsString(), owner);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(owner, account);
    EXPECT_EQ(reward->GUID(), prize->Data()->At("Reward").AsString());
    ASSERT_EQ(reward->Items().size(), 1u);

    // The item's text is what the inbox's prize award reads.
    std::vector<std::int32_t> cards, inventory, tokens;
    std::int32_t premium = 0, friendPoints = 0;
    ASSERT_TRUE(EventRewardManager::ParsePartitionedRewards(*reward->Items()[0].Data, cards, inventory, tokens,
                                                            premium, friendPoints));
    EXPECT_EQ(premium, 500);
    EXPECT_EQ(friendPoints, 100);
    EXPECT_TRUE(cards.empty());

    const auto second = WithData(server, runnerUp, "Rank");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Data()->At("Rank").AsInt64(), 2);
}

}  // namespace
}  // namespace Tarnby::Online
