#include <gtest/gtest.h>

#include "backend/Message.h"
#include "backend/MessagingService.h"
#include "backend/RequestStatus.h"
#include "backend/PollService.h"
#include "backend/Reward.h"
#include "backend/RewardService.h"
#include "backend/User.h"
#include "backend/UserService.h"
#include "engine/SceneObject.h"
#include "online/testing/OnlineRig.h"
#include "rules/inbox/InboxManager.h"
#include "server/Rewards.h"

namespace Tarnby::Online {
namespace {

using Orvane::Services::MessagingService;
using Orvane::Services::RewardService;

/// What the friends popup sends as a gift of energy.
JsonDictionary EnergyGift(const std::string& senderName)
{
    JsonDictionary content;
    content.Set("version", "1");
    content.Set("title", "[ID_SEND_ENERGY_MESSAGE_TITLE]");
    content.Set("text", "[ID_SEND_ENERGY_MESSAGE_TEMPLATE_TOKENS]");
    content.Set("body_param_0", senderName);
    content.Set("body_param_1", "3");
    content.Set("effect", "4");
    content.Set("param_0", 3);
    return content;
}

/// A player's sign-in, to come back as the same player on a rig of its own: one engine runs at a
/// time, so two players take turns.
struct Player
{
    std::int64_t m_id = 0;
    std::string m_name;
    std::string m_type;
    std::string m_token;
};

Player NewPlayer(Testing::LiveServer& server)
{
    Testing::OnlineRig rig(server);
    EXPECT_TRUE(rig.SignInAsNewGuest());
    const auto& user = rig.CurrentUser();
    if (user == nullptr || user->PrimaryAuthService() == nullptr)
        return {};
    return {user->OrvaneID(), user->Name(), user->PrimaryAuthService()->Type().value_or(""),
            user->PrimaryAuthService()->Token().value_or("")};
}

bool LogIn(Testing::OnlineRig& rig, const Player& player)
{
    if (!rig.Connect())
        return false;
    auto* users = rig.Service<Orvane::Services::UserService>();
    std::shared_ptr<Orvane::User> user;
    bool done = false;
    users->Login([&](bool success, const std::shared_ptr<Orvane::User>& loggedIn, const auto&) {
        done = true;
        if (success)
            user = loggedIn;
    }, player.m_type, player.m_token);
    if (!rig.PumpUntil([&] { return done; }) || user == nullptr || user->OrvaneID() != player.m_id)
        return false;
    users->SetCurrentUser(user);
    return true;
}

bool Refresh(Testing::OnlineRig& rig)
{
    std::optional<bool> done;
    rig.Service<MessagingService>()->RefreshMessages([&](bool success) { done = success; }, "android");
    return rig.PumpUntil([&] { return done.has_value(); }) && *done;
}

TEST(OnlineInboxTest, AFriendsGiftReachesTheOtherPlayersInboxOnceAndLeavesWhenCollected)
{
    Testing::LiveServer server;
    const Player to = NewPlayer(server);
    const Player from = NewPlayer(server);
    ASSERT_GT(to.m_id, 0);
    {
        Testing::OnlineRig sender(server);
        ASSERT_TRUE(LogIn(sender, from));
        // The second is the same gift sent again after its answer was lost.
        for (int attempt = 0; attempt < 2; ++attempt)
        {
            std::optional<bool> sent;
            ASSERT_NE(sender.Service<MessagingService>()->SendUserMessageWithPush(
                          to.m_id, EnergyGift(from.m_name), 1, 1440, "YOU HAVE RECEIVED ENERGY",
                          from.m_name + " just gave you energy!", "tarnbydwk://inbox",
                          [&](bool success, std::int64_t destination) {
                              EXPECT_EQ(destination, to.m_id);
                              sent = success;
                          }),
                      nullptr);
            ASSERT_TRUE(sender.PumpUntil([&] { return sent.has_value(); }));
            EXPECT_TRUE(*sent) << "attempt " << attempt;
        }
        ASSERT_TRUE(Refresh(sender));
        EXPECT_TRUE(sender.Service<MessagingService>()->AllMessages().empty());
    }

    Testing::OnlineRig recipient(server);
    ASSERT_TRUE(LogIn(recipient, to));
    ASSERT_TRUE(Refresh(recipient));
    const auto& messages = recipient.Service<MessagingService>()->AllMessages();
    ASSERT_EQ(messages.size(), 1u);
    const std::shared_ptr<Orvane::Services::Message> gift = messages[0];
    EXPECT_TRUE(gift->IsUserMessage());
    EXPECT_EQ(gift->RecipientID(), to.m_id);
    EXPECT_EQ(gift->Type(), 1);
    EXPECT_GT(gift->TypedMessageID(), 0);

    // The game's inbox reads it as a gift of three energy from the sender.
    engine::SceneObject* object = engine::SceneObject::Create("Inbox");
    const InboxManager* inbox = object->AddComponent<InboxManager>();
    const InboxItem item = inbox->GetInboxMessageFromOrvaneMessage(*gift);
    EXPECT_TRUE(inbox->ValidateInboxMessage(item));
    EXPECT_EQ(item.effect, InboxItemEffect::INBOX_ITEM_EFFECT_ENERGY);
    EXPECT_EQ(item.effectParam0, 3);
    EXPECT_EQ(item.bodyParam0, from.m_name);
    EXPECT_EQ(item.itemType, InboxItemType::INBOX_ITEM_TYPE_ENERGY_EFFECT);

    std::optional<bool> marked;
    ASSERT_NE(gift->MarkMessageRead([&](bool success, std::int32_t) { marked = success; }), nullptr);
    ASSERT_TRUE(recipient.PumpUntil([&] { return marked.has_value(); }));
    EXPECT_TRUE(*marked);
    ASSERT_TRUE(Refresh(recipient));
    EXPECT_TRUE(recipient.Service<MessagingService>()->AllMessages().empty());
}

TEST(OnlineInboxTest, ARewardIsClaimedOnceAndThenAnsweredAsAlreadyClaimed)
{
    Testing::LiveServer server;
    const Player owner = NewPlayer(server);
    const Player other = NewPlayer(server);
    std::string guid;
    server.Storage().Transact([&](Server::StoreTransaction& store) {
        JsonDictionary item;
        item.Set("type", 1);
        item.Set("amount", 1);
        item.Set("data", R"({"PremiumCurrency":100})");
        JsonList items;
        items.emplace_back(item);
        guid = Server::Rewards::Create(store, owner.m_id, items);
    });

    struct Outcome
    {
        Orvane::Error m_error = Orvane::Error::None;
        std::shared_ptr<Orvane::Reward> m_reward;
    };
    auto claim = [&](Testing::OnlineRig& rig) {
        std::optional<Outcome> outcome;
        rig.Service<RewardService>()->ClaimReward(
            guid, [&](const std::optional<Orvane::RequestStatus>& status, const std::shared_ptr<Orvane::Reward>& reward) {
                outcome = Outcome{status ? status->OrvaneError() : Orvane::Error::None, reward};
            });
        EXPECT_TRUE(rig.PumpUntil([&] { return outcome.has_value(); }));
        return outcome.value_or(Outcome{Orvane::Error::Unknown, nullptr});
    };

    {
        Testing::OnlineRig rig(server);
        ASSERT_TRUE(LogIn(rig, other));
        EXPECT_EQ(claim(rig).m_error, Orvane::Error::RewardNotValid);
    }
    Testing::OnlineRig rig(server);
    ASSERT_TRUE(LogIn(rig, owner));
    const Outcome first = claim(rig);
    EXPECT_EQ(first.m_error, Orvane::Error::None);
    ASSERT_NE(first.m_reward, nullptr);
    ASSERT_EQ(first.m_reward->Items().size(), 1u);
    EXPECT_EQ(first.m_reward->Items()[0].Data, R"({"PremiumCurrency":100})");
    const Outcome second = claim(rig);
    EXPECT_EQ(second.m_error, Orvane::Error::RewardAlreadyClaimed);
    EXPECT_EQ(second.m_reward, nullptr);
}

TEST(OnlineInboxTest, ThePollListReadsAsEmpty)
{
    Testing::OnlineRig rig;
    ASSERT_TRUE(rig.SignInAsNewGuest());
    bool done = false;
    std::size_t polls = 1;
    rig.Service<Orvane::Services::PollService>()->GetAll([&](const auto& list) {
        done = true;
        polls = list.size();
    });
    ASSERT_TRUE(rig.PumpUntil([&] { return done; }));
    EXPECT_EQ(polls, 0u);
}

}  // namespace
}  // namespace Tarnby::Online
