/*
 * Tests the subscription from purchase to final message with a real inbox, notification component
 * and save record, and a scripted session. One variable, m_now, feeds both the session and the
 * engine's wall clock, so a test moves time by assigning it and then runs frames to let the
 * periodic check act. Results are read from inbox items, the record, VIP points and scheduled
 * notifications. A daily reward has to be claimed before the next can appear, which is why many
 * tests claim before they move the time.
 */
#include "economy/subscription/SubscriptionManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/util/DateTime.h"
#include "economy/notifications/GameNotifications.h"
#include "economy/subscription/SubscriptionPopup.h"
#include "app/DWKUtils.h"
#include "app/navigation/UITransitionManager.h"
#include "economy/store/StoreManager.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/localisation/UI/LocaliseText.h"
#include "rules/inbox/InboxManager.h"
#include "rules/inbox/InboxManagerSave.h"
#include "services/testing/TransactionRig.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "economy/subscription/SubscriptionManagement.h"
#include "storage/testing/FakePlayerStateServices.h"

namespace {

using services::testing::TransactionRig;
using E = InboxItemEffect;

// A fixed start, so that expected times can be written as offsets from it.
constexpr std::int64_t T = 1'800'000'000;
constexpr std::int64_t DAY = SubscriptionManager::ONE_DAY;

/// A backend session whose time, connectivity and reliability the test sets.
class FakeSession final : public ISubscriptionSession
{
public:
    // Keeps a reference to the fixture's variable, so a later assignment to m_now shows in
    // ServerTime at once.
    explicit FakeSession(std::int64_t& now) : m_now(now) {}
    bool BackendExists() const override { return true; }
    bool IsOnline() const override { return m_online; }
    std::int64_t ServerTime() const override { return m_now; }
    // Constant, as is BackendExists, so m_online is the one switch a test has for making the
    // manager skip its check.
    bool IsTimeSemiReliable() const override { return true; }
    void SynchroniseTime() override {}

    std::int64_t& m_now;
    bool m_online = true;
};

// Builds the world anew for each test: the components are reached through raw pointers that the
// fixture does not own, while the record and session are shared with the manager so that tests can
// read and change them.
class SubscriptionTest : public ::testing::Test
{
protected:
    SubscriptionTest()
    {
        // The inbox expires items by the same clock.
        engine::Clock::SetWallSource([this] { return m_now * engine::Clock::TICKS_PER_SECOND; });
        // The record starts from its reset state, so a test that needs an earlier purchase sets
        // HasPurchasedSubscriptionOnce itself.
        m_record->Reset();
        m_inbox = engine::SceneObject::Create("Inbox")->AddComponent<InboxManager>();
        m_inbox->SetInboxManagerSave(std::make_shared<InboxManagerSave>());
        m_inbox->SetMessaging(nullptr);
        m_notifications = engine::SceneObject::Create("Notifications")->AddComponent<GameNotifications::PushNotifications>();
        m_manager = engine::SceneObject::Create("Subscription")->AddComponent<SubscriptionManager>();
        m_manager->SetSubscriptionManagement(m_record);
        m_manager->SetSession(m_session);
        // Comes last because it switches on the per-frame check, which reads the record and the
        // session.
        m_manager->Initialise();
    }
    // The wall source captured this fixture, so it has to be dropped before the fixture's memory
    // goes.
    ~SubscriptionTest() override { engine::Clock::ResetSources(); }

    // Returns copies, so a result taken before a claim or a frame does not follow later changes in
    // the inbox.
    std::vector<InboxItem> Items(E effect) const
    {
        std::vector<InboxItem> items;
        for (const InboxItem& item : m_inbox->InboxItems())
            if (item.effect == effect)
                items.push_back(item);
        return items;
    }
    /// Claims the daily reward item the way the inbox does.
    void Claim()
    {
        // Loops over the copied list, so marking a message read may alter the inbox without
        // disturbing the loop.
        for (const InboxItem& item : Items(E::INBOX_ITEM_EFFECT_SUBSCRIPTION_REWARD))
            m_inbox->SetMessageRead(item.Guid(), false);
    }
    /// Frames past the 2 s check.
    void Frames(int count = 5)
    {
        // Five steps of 0.5 s make 2.5 s, enough to pass CHECK_INTERVAL once; m_now does not move
        // with them.
        for (int i = 0; i < count; ++i)
            engine::Engine::Current()->Step(0.5f);
    }

    // Declared before m_session, which binds a reference to it; in the same way m_rig precedes
    // m_locator, which is built from its user.
    std::int64_t m_now = T;
    TransactionRig m_rig;
    storage::testing::UserStateLocatorScope m_locator{m_rig.User()};
    std::shared_ptr<SubscriptionManagement> m_record = std::make_shared<SubscriptionManagement>();
    std::shared_ptr<FakeSession> m_session = std::make_shared<FakeSession>(m_now);
    InboxManager* m_inbox = nullptr;
    GameNotifications::PushNotifications* m_notifications = nullptr;
    SubscriptionManager* m_manager = nullptr;
};

TEST_F(SubscriptionTest, AFirstPurchaseOpensTheWindowWithTheBonusAndTheFirstDailyReward)
{
    const int vip = m_rig.User().GetNumVIPPoints();
    // Nothing has elapsed yet, so the window starts exactly at T.
    m_manager->StartSubscription(0, 0, 30);

    EXPECT_EQ(m_record->StartTime, T);
    // 2,505,600 is 29 times 86,400: a 30-day month opens a window that ends 29 days after its
    // start.
    EXPECT_EQ(m_record->ExpiryTime, T + 2'505'600);
    EXPECT_FALSE(m_record->FinalMessageIssued);
    EXPECT_TRUE(m_record->HasPurchasedSubscriptionOnce);
    EXPECT_TRUE(m_manager->IsSubscriptionActive());

    const std::vector<InboxItem> bonus = Items(E::INBOX_ITEM_EFFECT_SUBSCRIPTION_BONUS);
    ASSERT_EQ(bonus.size(), 1u);
    EXPECT_EQ(bonus[0].effectParam0, 100);
    EXPECT_EQ(bonus[0].bodyParam0, "100");
    // The bonus carries 0 instead of a time, while the daily reward below lapses after one day.
    EXPECT_EQ(bonus[0].expiryDate, 0);

    const std::vector<InboxItem> daily = Items(E::INBOX_ITEM_EFFECT_SUBSCRIPTION_REWARD);
    ASSERT_EQ(daily.size(), 1u);
    EXPECT_EQ(daily[0].bodyString, "SUBSCRIPTION_RECURRING_BODY");
    // The two body values share one string, split by a bar: 200 gold and 29 days left.
    EXPECT_EQ(daily[0].bodyParam0, "200|29");
    EXPECT_EQ(daily[0].effectParam0, 200);
    EXPECT_EQ(daily[0].expiryDate, T + DAY);
    EXPECT_EQ(daily[0].messageType, 1);
    EXPECT_EQ(daily[0].itemType, InboxItemType::INBOX_ITEM_TYPE_LOCAL);
    // One point for two messages, since the bonus adds none.
    EXPECT_EQ(m_rig.User().GetNumVIPPoints(), vip + 1);
    EXPECT_EQ(m_record->LastMessageIssuedTime, T);

    EXPECT_EQ(m_notifications->SubscriptionExpiryNotification().notifId, 240);
    // 79,200 s is 22 hours, two hours before the reward lapses; the return reminder follows at the
    // full 24 hours.
    EXPECT_EQ(m_notifications->SubscriptionExpiryNotification().time, DateTime::Now().AddSeconds(79'200));
    EXPECT_EQ(m_notifications->SubscriptionReturnNewNotification().notifId, 230);
    EXPECT_EQ(m_notifications->SubscriptionReturnNewNotification().time, DateTime::Now().AddSeconds(86'400));
}

TEST_F(SubscriptionTest, ALaterPurchaseBringsNoSecondBonus)
{
    // Marks the account as a returning buyer before the purchase, because StartSubscription sets
    // this flag itself.
    m_record->HasPurchasedSubscriptionOnce = true;
    m_manager->StartSubscription(0, 0, 30);
    EXPECT_TRUE(Items(E::INBOX_ITEM_EFFECT_SUBSCRIPTION_BONUS).empty());
    EXPECT_EQ(Items(E::INBOX_ITEM_EFFECT_SUBSCRIPTION_REWARD).size(), 1u);
}

TEST_F(SubscriptionTest, AnUnclaimedRewardHoldsBackTheNextUntilItIsClaimed)
{
    m_manager->StartSubscription(0, 0, 30);
    const int vip = m_rig.User().GetNumVIPPoints();
    // Two days and an hour on, the first reward still waits: nothing new.
    m_now = T + 2 * DAY + 3600;
    // Called directly, without waiting for the timer. The second argument is the time into the
    // current subscription day, here 3600.
    m_manager->AttemptToIssueRewardMessage(false, (m_now - T) % DAY);
    EXPECT_EQ(Items(E::INBOX_ITEM_EFFECT_SUBSCRIPTION_REWARD).size(), 1u);
    EXPECT_EQ(m_rig.User().GetNumVIPPoints(), vip);

    Claim();
    // The claim alone issues nothing; the next periodic check does.
    Frames();
    const std::vector<InboxItem> daily = Items(E::INBOX_ITEM_EFFECT_SUBSCRIPTION_REWARD);
    ASSERT_EQ(daily.size(), 1u);
    // 3600 s into the day are taken off the current time, which gives T + 2 * DAY. The reward's
    // expiry counts from there too, so claiming late does not shift the daily rhythm.
    EXPECT_EQ(m_record->LastMessageIssuedTime, T + 2 * DAY) << "dated to the start of its subscription day";
    EXPECT_EQ(daily[0].expiryDate, T + 3 * DAY);
    // 29 days less 2 days and 1 hour leaves about 26.96, shown as 26.
    EXPECT_EQ(daily[0].bodyParam0, "200|26");
    // One point although two days went by: a day spent waiting on an unclaimed reward is not made
    // up.
    EXPECT_EQ(m_rig.User().GetNumVIPPoints(), vip + 1);
}

TEST_F(SubscriptionTest, TheLastDaysBodyAndTheLastMessageAtExpiry)
{
    m_manager->StartSubscription(0, 0, 30);
    Claim();
    // One second into the 28th day leaves just under two days, which is cut to 1 and selects the
    // one-day body.
    m_now = T + 27 * DAY + 1;
    Frames();
    std::vector<InboxItem> daily = Items(E::INBOX_ITEM_EFFECT_SUBSCRIPTION_REWARD);
    ASSERT_EQ(daily.size(), 1u);
    EXPECT_EQ(daily[0].bodyString, "SUBSCRIPTION_ONE_DAY_REMAINING_BODY");
    EXPECT_EQ(daily[0].bodyParam0, "200|1");

    Claim();
    // Taken before the end is crossed, so the later comparison shows that the final message left
    // the reminder alone.
    const DateTime reminderBefore = m_notifications->SubscriptionReturnNewNotification().time;
    // Ten seconds past the end of the window, so the next check issues the final message in place
    // of a reward.
    m_now = T + 2'505'600 + 10;
    EXPECT_FALSE(m_manager->IsSubscriptionActive());
    Frames();
    daily = Items(E::INBOX_ITEM_EFFECT_SUBSCRIPTION_REWARD);
    ASSERT_EQ(daily.size(), 1u);
    EXPECT_EQ(daily[0].bodyString, "SUBSCRIPTION_REWARD_EXPIRING_NOTIFICATION_MSG");
    EXPECT_EQ(daily[0].bodyParam0, "");
    EXPECT_TRUE(m_record->FinalMessageIssued);
    EXPECT_EQ(m_notifications->SubscriptionReturnNewNotification().time, reminderBefore) << "no reminder after the end";

    Claim();
    // With FinalMessageIssued set, later checks stay silent however much time passes.
    m_now += 3 * DAY;
    Frames();
    EXPECT_TRUE(Items(E::INBOX_ITEM_EFFECT_SUBSCRIPTION_REWARD).empty());
}

TEST_F(SubscriptionTest, GoingOfflineChangesNothing)
{
    m_manager->StartSubscription(0, 0, 30);
    // Clears the inbox first, so an unclaimed reward cannot be what holds back a new one.
    Claim();
    m_session->m_online = false;
    // The first time lies inside the window with a reward due, the second ten seconds past its
    // end. Both would produce a message if the session were online.
    for (const std::int64_t later : {T + 3 * DAY, T + 2'505'600 + 10}) {
        m_now = later;
        Frames();
        EXPECT_TRUE(Items(E::INBOX_ITEM_EFFECT_SUBSCRIPTION_REWARD).empty());
        EXPECT_FALSE(m_record->FinalMessageIssued) << "an unreachable server does not end the subscription";
    }
    EXPECT_EQ(m_record->ExpiryTime, T + 2'505'600);
}

TEST_F(SubscriptionTest, TheOfferAnnouncementRunsThirtyDays)
{
    // Needs no purchase: the announcement is sent while no subscription has started.
    m_manager->SendSubscriptionUnlockedMessage();
    const std::vector<InboxItem> offer = Items(E::INBOX_ITEM_EFFECT_SUBSCRIPTION_NOTIFICATION);
    ASSERT_EQ(offer.size(), 1u);
    EXPECT_EQ(offer[0].titleString, "[ID_SUBSCRIPTION_NOTIFY_MESSAGE_TITLE]");
    // 30 times 86,400 s, counted from the moment of sending.
    EXPECT_EQ(offer[0].expiryDate, T + 2'592'000);
    EXPECT_TRUE(m_manager->HasHadSubscriptionUnlockedMessage());
}

TEST_F(SubscriptionTest, ThePanelShowsTheOfferOrTheRunningSubscription)
{
    const auto node = [](const char* name) { return engine::Ref<engine::SceneObject>(engine::SceneObject::Create(name)); };
    engine::SceneObject* panel = engine::SceneObject::Create("Panel");
    // Inactive while it is wired, so that OnEnable does not run before the nodes below are set.
    panel->SetActive(false);
    SubscriptionPopup* popup = panel->AddComponent<SubscriptionPopup>();
    popup->m_subActiveNode = node("active");
    popup->m_noSubNode = node("none");
    engine::SceneObject* timer = engine::SceneObject::Create("timer label");
    popup->m_nextRewardTimerLocalise = engine::Ref<Tarnby::Localisation::LocaliseTextBase>(
        timer->AddComponent<engine::ui::Text>()->GetSceneObject()->AddComponent<Tarnby::Localisation::UI::LocaliseText>());
    popup->m_nextRewardTimerText = engine::Ref<engine::ui::Text>(engine::SceneObject::Create("timer")->AddComponent<engine::ui::Text>());
    popup->m_dailyGoldTexts = {engine::Ref<engine::ui::Text>(engine::SceneObject::Create("daily")->AddComponent<engine::ui::Text>())};
    popup->SubscriptionButton = engine::Ref<engine::ui::Button>(engine::SceneObject::Create("buy")->AddComponent<engine::ui::Button>());

    // Activation runs OnEnable and with it the first Refresh. The offline and bonus nodes were
    // left unset, which the panel tolerates.
    panel->SetActive(true);
    EXPECT_FALSE(popup->m_subActiveNode->ActiveSelf());
    EXPECT_TRUE(popup->m_noSubNode->ActiveSelf());
    EXPECT_EQ(popup->m_dailyGoldTexts[0]->GetText(), "200");
    EXPECT_TRUE(popup->SubscriptionButton->Interactable());

    m_manager->StartSubscription(0, 0, 30);
    // One hour into the first day, so the countdown has 82,800 s to go.
    m_now = T + 3600;
    // Raised by hand without stepping a frame, so the change must come through the purchase
    // listener and not through Update.
    StoreManager::OnSubscriptionPurchased.Raise();
    EXPECT_TRUE(popup->m_subActiveNode->ActiveSelf());
    EXPECT_FALSE(popup->m_noSubNode->ActiveSelf());
    EXPECT_FALSE(popup->SubscriptionButton->Interactable());
    EXPECT_TRUE(timer->ActiveSelf());
    EXPECT_EQ(popup->m_nextRewardTimerLocalise->Key(), "NEXT_DELIVERY_TIMER");
    // Compared through the same formatter, so this checks the seconds passed in and not the
    // wording of the time.
    EXPECT_EQ(popup->m_nextRewardTimerText->GetText(), DWKUtils::GetExpiryTimeFormattedAlternate(DAY - 3600, false));
}

TEST_F(SubscriptionTest, ADailyRewardThatRaisesTheVipLevelAsksForTheVipPopup)
{
    // The rig's VIP table starts level 1 at 10 points.
    auto* transitions = engine::SceneObject::Create("AppManager")->AddComponent<UITransitionManager>();

    // Two points below the level, so the purchase's own reward reaches 9 and the next day's
    // reaches 10.
    m_rig.User().GetUserStateSave()->IapPoints = 8;
    m_record->HasPurchasedSubscriptionOnce = true;
    m_manager->StartSubscription(0, 0, 30);
    EXPECT_FALSE(transitions->m_shouldShowVipPopup()) << "8 to 9 points stays at level 0";
    Claim();
    // Exactly one day on is enough for the second reward to be due.
    m_now = T + DAY;
    Frames();
    EXPECT_EQ(m_rig.User().GetNumVIPPoints(), 10);
    EXPECT_TRUE(transitions->m_shouldShowVipPopup());
}

}  // namespace
