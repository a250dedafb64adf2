/*
 * Exercises reward grants made on the device and reward claims answered by a backend. The grant
 * tests build the player state, card data, collection, id counter and a recording HUD as separate
 * objects, which AddReward then finds by itself. The facade and claim tests use a GameCallRig
 * instead, because they need a logged-in user and, for claims, canned endpoint replies. Balances,
 * ids and refresh counts are read back from those objects after the call.
 */
#include "services/RewardService.h"

#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/testing/CardModelFixture.h"
#include "services/ServerManagerLinks.h"
#include "services/testing/GameCallRig.h"
#include "storage/playerstate/PlayerStateServices.h"
#include "storage/SaveManager.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "storage/testing/KillHarness.h"
#include "store/KeyValueStorage.h"
#include "gamedata/cards/CardCollectionSave.h"
#include "storage/records/NextInventoryID.h"
#include "storage/records/NextInventoryIdSave.h"

namespace {

using services::testing::GameCallRig;
using Tarnby::Orvane::Testing::FakeBackendReply;

// Sets up what a card grant looks for: a loaded database, a collection and a server manager. If
// one of them were missing, AddReward would still return true but add no cards.
class RewardServiceTest : public ::testing::Test
{
protected:
    RewardServiceTest()
    {
        m_tables.m_userState = engine::Object::FindObjectOfType<UserState>();
        m_cards.Database().Load();
        m_game = engine::SceneObject::Create("Game side")->AddComponent<services::testing::RecordingGameSide>();
        engine::SceneObject::Create("Server manager")->AddComponent<DWKServerManager>();
        m_collection = engine::SceneObject::Create("Collection")->AddComponent<CardCollection>();
        m_collection->SetCardCollectionSave(std::make_shared<CardCollectionSave>());
        m_inventoryIds = std::make_shared<NextInventoryIdSave>();
        // A starting value that is easy to recognise: the first card granted in a test gets id
        // 500.
        m_inventoryIds->NextInventoryID = 500;
        engine::SceneObject::Create("Counter")->AddComponent<NextInventoryID>()->SetNextInventoryIdSaveRecord(
            m_inventoryIds);
    }

    RewardService& Rewards() { return m_rewards; }
    UserState& State() { return *PlayerStateServices::FindUserState(); }

    CardModelFixture m_cards;
    storage::testing::FakePlayerStateServices m_tables;
    RewardService m_rewards;
    services::testing::RecordingGameSide* m_game = nullptr;
    CardCollection* m_collection = nullptr;
    std::shared_ptr<NextInventoryIdSave> m_inventoryIds;
};

TEST_F(RewardServiceTest, TheAmountsAreAddedAndClampedByThePlayerState)
{
    State().SetCash(300);
    State().SetFriendshipPoints(99990);
    State().SetEnergy(1);
    const int fame = State().GetStat("FAME_POINTS");
    const int gold = State().GetStat("PREMIUM_CURRENCY");
    // Cash lands exactly on 0, which is still accepted. Energy -10 on a balance of 1 is cut to -1
    // before the wallet sees it, and 99990 + 50 friendship points stop at the cap of 99999.
    EXPECT_TRUE(Rewards().AddReward(0, -300, 0, -10, 50, 7));

    EXPECT_EQ(State().GetStat("CASH"), 0);
    EXPECT_EQ(State().GetStat("FRIENDSHIP_POINTS"), 99999);
    EXPECT_EQ(State().GetStat("ENERGY"), 0);
    EXPECT_EQ(State().GetStat("FAME_POINTS"), fame);
    EXPECT_EQ(State().GetStat("PREMIUM_CURRENCY"), gold + 7);
    EXPECT_EQ(Rewards().m_cash, -300);
    // The fields keep the requested amounts, not the effect: 50 here, although the balance rose by
    // just 9.
    EXPECT_EQ(Rewards().m_friendshipPoints, 50);

    // Spending more cash than is held is refused whole, where it used to clamp at 0 for nothing.
    State().SetCash(300);
    EXPECT_FALSE(Rewards().AddReward(0, -500, 0, 0, 5, 0));
    EXPECT_EQ(State().GetStat("CASH"), 300);
    EXPECT_EQ(State().GetStat("FRIENDSHIP_POINTS"), 99999);
}

TEST_F(RewardServiceTest, AGrantReachesTheStoredSaveWithoutASaveCall)
{
    using Tarnby::Core::Storage::KeyValueStorage;
    using Tarnby::Core::Storage::Value;
    auto* saves = engine::SceneObject::Create("Saves")->AddComponent<SaveManager>();
    // The fixture has no save manager, so this test adds one and binds the player's record to the
    // key it reads back.
    storage::testing::BindSaveTree(*saves, {{"DWK:us", State().GetUserStateSave(), SaveRecordType::UserState}});
    State().SetCash(100);
    // Taken after SetCash and before the grant, so a later difference in the stored text comes
    // from AddReward's save scope.
    const std::string before = KeyValueStorage::GetValue("DWK:us", Value(std::string())).ToText();

    EXPECT_TRUE(Rewards().AddReward(0, 250, 0, 0, 0, 0));

    const std::string stored = KeyValueStorage::GetValue("DWK:us", Value(std::string())).ToText();
    EXPECT_NE(stored, before);
    // Comparing with a fresh serialisation shows that the save was written after the balance
    // changed, not before.
    EXPECT_EQ(stored, State().GetUserStateSave()->Save());
    EXPECT_EQ(State().GetCash(), 350);
}

TEST_F(RewardServiceTest, RandomCardsGetConsecutiveInventoryIds)
{
    std::vector<CardCollection::CardPtr> before;
    m_collection->GetAllCards(before);
    // Which cards are drawn is random, so the test checks their number and ids: 500, 501 and 502,
    // with the counter left at 503.
    Rewards().AddReward(0, 0, 3, 0, 0, 0);

    std::vector<CardCollection::CardPtr> after;
    m_collection->GetAllCards(after);
    ASSERT_EQ(after.size(), before.size() + 3);
    for (int i = 0; i < 3; ++i) {
        // New cards are expected behind the ones already held, in the order they were granted.
        EXPECT_EQ(after[before.size() + static_cast<std::size_t>(i)]->GetInstanceID(), 500 + i);
    }
    EXPECT_EQ(m_inventoryIds->NextInventoryID, 503);
}

TEST_F(RewardServiceTest, OnlyARewardWithoutFameRefreshesTheHud)
{
    // The counters must still be 0 after the fame reward, so the 1 expected further down belongs
    // to the second reward alone.
    Rewards().AddReward(25, 0, 0, 0, 0, 0);
    EXPECT_EQ(m_game->m_fameRefreshes, 0);
    EXPECT_EQ(m_game->m_textRefreshes, 0);
    Rewards().AddReward(0, 100, 0, 0, 0, 0);
    EXPECT_EQ(m_game->m_fameRefreshes, 1);
    EXPECT_EQ(m_game->m_textRefreshes, 1);
}

TEST_F(RewardServiceTest, AHudMadeAfterARewardFoundNoneIsRefreshedByTheNext)
{
    // AddReward looks the HUD up on each call and keeps no pointer to it. A reward must therefore
    // succeed with no HUD, find one created later, and survive its destruction.
    engine::Object::DestroyImmediate(m_game->GetSceneObject());
    EXPECT_TRUE(Rewards().AddReward(0, 100, 0, 0, 0, 0));

    auto* hud = engine::SceneObject::Create("HUD")->AddComponent<services::testing::RecordingGameSide>();
    EXPECT_TRUE(Rewards().AddReward(0, 100, 0, 0, 0, 0));
    EXPECT_EQ(hud->m_fameRefreshes, 1);

    engine::Object::DestroyImmediate(hud->GetSceneObject());
    EXPECT_TRUE(Rewards().AddReward(0, 100, 0, 0, 0, 0));
}

/// The challenge manager, counting friend-point events.
class CountingChallenges : public engine::Behaviour, public IServerChallenges
{
public:
    void LogEvent(int type, int amount, int numTimesToLog, bool autoSave) override
    {
        // Counts an event in one form only: amount 1, no automatic save, and the points passed as
        // the number of times to log. Friend points logged in another form would leave the total
        // short.
        if (type == EARN_X_FRIEND_POINTS && amount == 1 && !autoSave)
            m_logged += numTimesToLog;
    }
    int m_logged = 0;
};

TEST(RewardFacadeTest, TheServerManagerGrantsThroughTheServiceAndLogsFriendPointsForTheChallenges)
{
    GameCallRig rig;
    ASSERT_TRUE(rig.m_loggedIn);
    auto* challenges = engine::SceneObject::Create("Challenges")->AddComponent<CountingChallenges>();
    const int cash = rig.State().GetStat("CASH");
    rig.Manager().AddReward(0, 40, 0, 0, 3, 0);
    EXPECT_EQ(rig.State().GetStat("CASH"), cash + 40);
    EXPECT_EQ(challenges->m_logged, 3);
    // A grant without friendship points must not add to the total, so it stays at 3.
    rig.Manager().AddReward(0, 0, 0, 0, 0, 0);
    EXPECT_EQ(challenges->m_logged, 3);
}

TEST(RewardClaimTest, AClaimSendsTheGuidAndReportsTheRewardOrTheFailure)
{
    GameCallRig m_rig;
    ASSERT_TRUE(m_rig.m_loggedIn);
    auto Rewards = [&]() -> RewardService& { return m_rig.Service<RewardService>(); };
    JsonDictionary item;
    item.Set("type", std::int64_t{3});
    item.Set("amount", std::int64_t{250});
    JsonList items;
    items.push_back(JsonValue(item));
    JsonDictionary reward;
    reward.Set("items", JsonValue(items));
    m_rig.Endpoints().SetReply("/reward/award", reward);

    std::shared_ptr<Tarnby::Orvane::Reward> claimed;
    int calls = 0;
    auto good = Rewards().ClaimReward("guid-1", [&](const auto&, const auto& r) {
        claimed = r;
        ++calls;
    });
    // The answer arrives while the server is pumped, so the callback's results can be checked only
    // after the operation is complete.
    ASSERT_TRUE(m_rig.Server().PumpUntil([&] { return good->IsComplete(); }));
    EXPECT_EQ(calls, 1);
    ASSERT_NE(claimed, nullptr);
    ASSERT_EQ(claimed->Items().size(), 1u);
    EXPECT_EQ(claimed->Items()[0].Quantity, 250);
    EXPECT_EQ(m_rig.Endpoints().Messages("/reward/award").at(0).Find("guid")->AsString(), "guid-1");

    m_rig.Endpoints().SetReply("/reward/award", FakeBackendReply::Error(30010, "already claimed"));
    std::optional<Tarnby::Orvane::RequestStatus> status;
    auto bad = Rewards().ClaimReward("guid-2", [&](const auto& s, const auto& r) {
        status = s;
        claimed = r;
    });
    ASSERT_TRUE(m_rig.Server().PumpUntil([&] { return bad->IsComplete(); }));
    // `claimed` still held the first reward before this claim, so null proves that the callback
    // ran and passed no reward.
    EXPECT_EQ(claimed, nullptr);
    ASSERT_TRUE(status.has_value());
    // The operation keeps the same outcome as the callback received, for callers that hold on to
    // it instead.
    EXPECT_EQ(bad->Data().Reward, nullptr);
    ASSERT_TRUE(bad->Data().RequestStatus.has_value());
}

}  // namespace
