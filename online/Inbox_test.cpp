/*
 * Follows what a player can receive from the server: a friend's gift, a reward and the poll list.
 * The gift is sent through the friends popup and again directly, then the recipient's InboxManager
 * must show it once and drop it when it is collected. The reward is written into the server's
 * store and claimed by the wrong account and then by its owner. Accounts are made first and kept
 * as Player records, so each player can log in again on a later rig while the shared server holds
 * the state.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "backend/Message.h"
#include "backend/MessagingService.h"
#include "backend/RequestStatus.h"
#include "backend/PollService.h"
#include "backend/Reward.h"
#include "backend/RewardService.h"
#include "backend/User.h"
#include "backend/UserService.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "multiplayer/social/SocialGiftingManager.h"
#include "multiplayer/social/UIMultiplayerSocialPopup.h"
#include "online/testing/OnlineRig.h"
#include "model/DailyBoostData.h"
#include "rules/inbox/InboxManager.h"
#include "rules/inbox/InboxManagerSave.h"
#include "server/Rewards.h"
#include "multiplayer/social/SocialGiftingManagerSave.h"
#include "storage/testing/FakePlayerStateServices.h"

namespace Tarnby::Online {
namespace {

using Orvane::Services::MessagingService;
using Orvane::Services::RewardService;

/// What the friends popup sends as a gift of energy (UIMultiplayerSocialPopup::GASupportFriend).
JsonDictionary EnergyGift(const std::string& senderName)
{
    // Stands for a repeat of the popup's gift, so it has to keep the same content as the popup
    // sends. The inbox test later reads body_param_0 as the sender's name and param_0 as the
    // amount, 3.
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
    // Type and token are what the login uses. The id only serves to confirm that the same account
    // came back.
    std::int64_t m_id = 0;
    std::string m_name;
    std::string m_type;
    std::string m_token;
};

// The rig ends with the function, but the account stays on the server. A missing user or sign-in
// gives a default Player with id 0.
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
    // Separate from the user, so a refused login ends the wait as well, with the user still null.
    bool done = false;
    users->Login([&](bool success, const std::shared_ptr<Orvane::User>& loggedIn, const auto&) {
        done = true;
        if (success)
            user = loggedIn;
    }, player.m_type, player.m_token);
    // Covers a wait that ran out, a refused login and a login that led to a different account.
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
    // Both accounts are made before the sender's rig starts, because NewPlayer runs a rig of its
    // own.
    const Player to = NewPlayer(server);
    const Player from = NewPlayer(server);
    ASSERT_GT(to.m_id, 0);
    {
        Testing::OnlineRig sender(server);
        ASSERT_TRUE(LogIn(sender, from));
        // The friends popup sends the gift (without the game's settings it pays no friend points)...
        engine::testing::ConsoleCapture console;
        storage::testing::FakePlayerStateServices clock;
        // Set to the real time in seconds, so that times the server gives out, such as the gift's
        // expiry, can be compared with it.
        clock.m_serverTime = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::system_clock::now().time_since_epoch()).count();
        auto* gifting = engine::SceneObject::Create("DataController")->AddComponent<SocialGiftingManager>();
        gifting->m_socialGiftingManagerSave = std::make_shared<SocialGiftingManagerSave>();
        auto* popup = engine::SceneObject::Create("MultiplayerPopupSocial")->AddComponent<UIMultiplayerSocialPopup>();
        popup->GASupportFriend(to.m_id, true);
        const std::string friendId = std::to_string(to.m_id);
        // The gift is pending as soon as it is sent and stays so until the server's answer, which
        // the next line waits for.
        ASSERT_TRUE(gifting->IsGiftPending(friendId));
        ASSERT_TRUE(sender.PumpUntil([&] { return !gifting->IsGiftPending(friendId); }));
        // 86400 seconds is 24 × 60 × 60, a full day: the clock was set to one value above, so none
        // of the cooldown has run off.
        EXPECT_EQ(gifting->GetCooldownTimeRemainingForFriend(friendId), 86400) << "the server took the gift";
        EXPECT_TRUE(console.Contains("fp_for_social_gifting"));

        // ...and the same gift comes again, as after an answer that was lost.
        std::optional<bool> sent;
        // Goes directly to the messaging service and not through the popup, where the friend's
        // cooldown is now running.
        ASSERT_NE(sender.Service<MessagingService>()->SendUserMessageWithPush(
                      to.m_id, EnergyGift(from.m_name), 1, 1440, "YOU HAVE RECEIVED ENERGY",
                      from.m_name + " just gave you energy!", "tarnbydwk://inbox",
                      [&](bool success, std::int64_t destination) {
                          EXPECT_EQ(destination, to.m_id);
                          sent = success;
                      }),
                  nullptr);
        ASSERT_TRUE(sender.PumpUntil([&] { return sent.has_value(); }));
        EXPECT_TRUE(*sent);
        ASSERT_TRUE(Refresh(sender));
        // The sender's own list stays empty, so the gift went to the recipient alone.
        EXPECT_TRUE(sender.Service<MessagingService>()->AllMessages().empty());
    }

    Testing::OnlineRig recipient(server);
    ASSERT_TRUE(LogIn(recipient, to));
    storage::testing::FakePlayerStateServices clock;
    clock.m_serverTime = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch()).count();
    // Shared with the manager, so the test can look into the stored items at the end as well as at
    // what is shown.
    const auto record = std::make_shared<InboxManagerSave>();
    InboxManager* inbox = engine::SceneObject::Create("Inbox")->AddComponent<InboxManager>();
    inbox->SetInboxManagerSave(record);
    inbox->SetDailyBoost(std::make_shared<DailyBoostData>());
    int refreshes = 0;
    const engine::ListenerId listener = InboxManager::m_MessagesRefreshed.Add([&] { ++refreshes; });
    auto refresh = [&] {
        // The count is taken before the call, so a refresh that finishes within the call is
        // noticed too.
        const int before = refreshes;
        inbox->RefreshMessages();
        return recipient.PumpUntil([&] { return refreshes > before; });
    };
    auto shown = [&] {
        std::vector<InboxItem> items;
        inbox->GetInboxMessagesToShow(items);
        return items;
    };

    // The game's inbox shows it as a gift of three energy from the sender, once however often it asks.
    ASSERT_TRUE(refresh());
    ASSERT_TRUE(refresh());
    // Asserted before the first element is taken. One item is left after two sendings and two
    // refreshes.
    ASSERT_EQ(shown().size(), 1u);
    const InboxItem item = shown()[0];
    EXPECT_EQ(item.effect, InboxItemEffect::INBOX_ITEM_EFFECT_ENERGY);
    EXPECT_EQ(item.effectParam0, 3);
    EXPECT_EQ(item.bodyParam0, from.m_name);
    EXPECT_EQ(item.titleString, "[ID_SEND_ENERGY_MESSAGE_TITLE]");
    EXPECT_EQ(item.itemType, InboxItemType::INBOX_ITEM_TYPE_ENERGY_EFFECT);
    EXPECT_GT(item.expiryDate, clock.m_serverTime);

    // Collected, it is marked read on the server and does not come back.
    inbox->SetMessageRead(item.Guid(), false);
    // Checked before any further frame is run: the item leaves the shown list at once, without
    // waiting for the server.
    EXPECT_TRUE(shown().empty());
    auto* messaging = recipient.Service<MessagingService>();
    // The server learns of the read mark some time later, so whole refreshes are repeated until
    // its list is empty. Each round waits for its own reply before `done` goes out of scope, as
    // the callback writes to it.
    ASSERT_TRUE(recipient.PumpUntil([&] {
        std::optional<bool> done;
        messaging->RefreshMessages([&](bool success) { done = success; }, "android");
        return recipient.PumpUntil([&] { return done.has_value(); }) && messaging->AllMessages().empty();
    }));
    // Once the server has dropped the message, another inbox refresh must not bring it back,
    // neither to the shown list nor to the record.
    ASSERT_TRUE(refresh());
    EXPECT_TRUE(shown().empty());
    EXPECT_TRUE(record->InboxItems.empty());
    // The event is static and outlives this test, while the listener refers to the local counter,
    // so it has to be removed here.
    InboxManager::m_MessagesRefreshed.Remove(listener);
}

TEST(OnlineInboxTest, ARewardIsReleasedToItsOwnerAndAClaimSentAgainGetsTheSameReward)
{
    Testing::LiveServer server;
    const Player owner = NewPlayer(server);
    const Player other = NewPlayer(server);
    std::string guid;
    // Creates the reward in the store itself, addressed to the owner. Its data is JSON held as
    // text, and the claims below must return that text unchanged.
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
        // If no answer came, the result is Unknown with no reward, which matches none of the
        // outcomes expected below. An answer without a status counts as None.
        return outcome.value_or(Outcome{Orvane::Error::Unknown, nullptr});
    };

    {
        // The wrong player claims first, so the owner's claim afterwards also shows that a refused
        // attempt does not use the reward up.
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
    // Claiming again is no error and returns the same data, so a client that lost the first answer
    // can repeat its request.
    const Outcome second = claim(rig);
    EXPECT_EQ(second.m_error, Orvane::Error::None);
    ASSERT_NE(second.m_reward, nullptr);
    EXPECT_EQ(second.m_reward->Items()[0].Data, first.m_reward->Items()[0].Data);
}

TEST(OnlineInboxTest, ThePollListReadsAsEmpty)
{
    Testing::OnlineRig rig;
    ASSERT_TRUE(rig.SignInAsNewGuest());
    bool done = false;
    // Starts at 1, so the 0 expected below can only come from the callback.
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
