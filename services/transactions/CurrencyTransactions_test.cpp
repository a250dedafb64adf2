/*
 * Tests the currency, inventory, token, purchase and fame transactions, partly on the services
 * themselves and partly through the manager facade that combines them. A rig supplies the user,
 * the card collection and the manager, and collects side effects such as saves as strings in one
 * ordered list. Listeners and recording components add their own notes to that list, so one
 * comparison checks both which effects happened and in what order. The refusal tests compare state
 * before and after, and several also look for a warning in the captured console.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <tuple>

#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardInstance.h"
#include "services/DWKServerManager.h"
#include "services/testing/GameCallRig.h"
#include "services/testing/TransactionRig.h"
#include "services/transactions/CardTransactions.h"
#include "services/transactions/CurrencyTransactions.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "storage/testing/FakePlayerStateServices.h"

namespace {

using services::testing::TransactionRig;

// Gives each test its own rig and user, plus an optional listener on the collection's shared
// announcement event.
class CurrencyTransactionsTest : public ::testing::Test
{
protected:
    template <class T>
    T& Service()
    {
        return *m_rig.Manager().GetService<T>();
    }

    /// Records each announcement of added cards as "added <inventory item ids>".
    void ListenForAdded()
    {
        // The id is kept because the event belongs to the class rather than to one collection, and
        // the lambda holds this fixture's pointer.
        m_added = CardCollection::m_onCardAddedToDeck.Add(
            [this](const std::vector<int>& cardIds, const std::vector<int>& itemIds, CardAddedSource source) {
                // An announcement without item ids is noted as plain "added", so an empty one
                // would still show up in the list.
                std::string note = "added";
                for (const int id : itemIds)
                    note += " " + std::to_string(id);
                EXPECT_TRUE(cardIds.empty());
                EXPECT_EQ(source, CardAddedSource::SourceUnknown);
                m_effects.push_back(note);
            });
    }
    // Without the removal, the shared event would keep calling a lambda that points to a destroyed
    // fixture. Tests that never listened have no id to remove.
    void TearDown() override
    {
        if (m_added)
            CardCollection::m_onCardAddedToDeck.Remove(*m_added);
    }
    // A reference into the user's record, so tests can both set up the card list and read it back.
    std::vector<int>& XpCards() { return m_rig.User().GetUserStateSave()->VariableXpCardValues; }
    int Count(int itemId) { return m_rig.User().GetNumInventoryItem(itemId); }

    TransactionRig m_rig;
    // Refers to the rig's own list, so m_rig has to be declared above it.
    std::vector<std::string>& m_effects = m_rig.m_effects;
    std::optional<engine::ListenerId> m_added;
};

TEST_F(CurrencyTransactionsTest, InventoryCountsAndXpCardsChangeAndGrownItemsAreAnnouncedWithoutASave)
{
    ListenForAdded();
    m_rig.User().AddInventoryItem(6, 3);
    // The same two positions in both orders must give the same result. From {10, 11, 12, 13, 14},
    // position 3 drops 13 and position 1 drops 11, which leaves 10, 12 and 14 before the new
    // values are appended.
    for (const auto& removed : {std::vector<int>{1, 3}, std::vector<int>{3, 1}}) {
        SCOPED_TRACE(removed.front());
        m_effects.clear();
        XpCards() = {10, 11, 12, 13, 14};
        // Read anew in each round, because item 5 keeps the gain of the round before.
        const int before5 = Count(5);
        // The four pairs cover a gain, a loss beyond the held count, an id outside the inventory
        // list and a change of zero.
        ASSERT_TRUE(Service<ModifyInventoryItemCountsService>().ModifyInventoryItemCounts(
            {{5, 2}, {6, -10}, {999, 4}, {7, 0}}, removed, {50, 60}));
        EXPECT_EQ(Count(5), before5 + 2);
        EXPECT_EQ(Count(6), 0);
        EXPECT_EQ(XpCards(), (std::vector<int>{10, 12, 14, 50, 60}));
        // Item 999 is named because the announcement follows the requested change, while the loss
        // of 6 and the zero for 7 are left out. The list has no "save" entry either.
        EXPECT_EQ(m_effects, std::vector<std::string>{"added 5 999"});
    }
}

TEST_F(CurrencyTransactionsTest, ARefusedInventoryChangeChangesAndAnnouncesNothing)
{
    ListenForAdded();
    const int max = std::numeric_limits<int>::max();
    // Five below the limit, so a gain of 6 on item 8 is the smallest that no longer fits.
    m_rig.User().AddInventoryItem(8, max - 5);
    struct Case
    {
        const char* m_name;
        std::vector<std::pair<int, int>> m_increments;
    };
    // In the first two cases a valid pair for item 5 comes before the bad one, which shows that
    // nothing is written until all pairs have passed. In the summed case each +3 fits alone, but
    // max - 5 + 3 + 3 is max + 1.
    for (const Case& c : {Case{"stop id", {{5, 2}, {-1, 0}, {7, 1}}}, Case{"overflow", {{5, 2}, {8, 6}}},
                          Case{"overflow summed", {{8, 3}, {5, 1}, {8, 3}}}}) {
        SCOPED_TRACE(c.m_name);
        XpCards() = {10, 11};
        // Position 0 and value 70 would be valid card changes, so an unchanged card list proves
        // that the refusal covers them too.
        EXPECT_FALSE(Service<ModifyInventoryItemCountsService>().ModifyInventoryItemCounts(c.m_increments, {0}, {70}));
        EXPECT_EQ(Count(5), 0);
        EXPECT_EQ(Count(7), 0);
        EXPECT_EQ(Count(8), max - 5);
        EXPECT_EQ(XpCards(), (std::vector<int>{10, 11}));
        EXPECT_TRUE(m_effects.empty());
    }
    // The facade's missing lists are empty ones.
    m_rig.Manager().ModifyInventoryItemCounts({{5, 1}}, nullptr, nullptr);
    EXPECT_EQ(Count(5), 1);
    EXPECT_EQ(XpCards(), (std::vector<int>{10, 11}));
}

TEST_F(CurrencyTransactionsTest, PremiumCurrencyRefusesAnOverspendAndAWrappingSumWithALogLine)
{
    auto& user = m_rig.User();
    const struct
    {
        int m_balance;
        // The first two would take the balance below 0, to -6 and to the lowest int. The third, 20
        // plus the largest int, would wrap if it were added as int.
        int m_amount;
    } refused[] = {{4, -10}, {0, std::numeric_limits<int>::min()}, {20, std::numeric_limits<int>::max()}};
    for (const auto& bad : refused) {
        user.SetStat("PREMIUM_CURRENCY", bad.m_balance);
        m_effects.clear();
        engine::testing::ConsoleCapture console;
        EXPECT_FALSE(Service<ModifyPremiumCurrencyTask>().ModifyPremiumCurrency(bad.m_amount, false, 0.0)) << bad.m_amount;
        // The facade has to refuse as the service does, and the balance checked below must have
        // survived both calls.
        EXPECT_FALSE(m_rig.Manager().ModifyPremiumCurrency(bad.m_amount, false, 0, 0.0)) << bad.m_amount;
        EXPECT_EQ(user.GetPremiumCurrency(), bad.m_balance);
        EXPECT_TRUE(m_effects.empty());
        EXPECT_TRUE(console.Contains(engine::LogSeverity::Warning, "is refused")) << bad.m_amount;
    }
    // Spending the whole balance is allowed.
    user.SetStat("PREMIUM_CURRENCY", 4);
    m_effects.clear();
    ASSERT_TRUE(Service<ModifyPremiumCurrencyTask>().ModifyPremiumCurrency(-4, false, 0.0));
    EXPECT_EQ(user.GetPremiumCurrency(), 0);
    EXPECT_EQ(m_effects, std::vector<std::string>{"save"});
}

TEST_F(CurrencyTransactionsTest, APurchaseThroughTheFacadeBooksTheGoldAsBoughtAndAddsItsPoints)
{
    auto& user = m_rig.User();
    const int before = user.GetPremiumCurrency();
    const auto& record = *user.GetUserStateSave();
    const int earnedInGame = record.GoldEarnedIngame;
    const int purchases = user.GetNumPurchases();
    // The facade takes the points as its third argument, here 7, and the service's own call has no
    // such argument.
    ASSERT_TRUE(m_rig.Manager().ModifyPremiumCurrency(100, true, 7, 0.99));
    EXPECT_EQ(user.GetPremiumCurrency(), before + 100);
    EXPECT_EQ(user.GetStat("PREMIUM_CURRENCY_BOUGHT"), 100);
    // Bought gold raises the balance but must stay out of the tally of gold earned in game.
    EXPECT_EQ(record.GoldEarnedIngame, earnedInGame);
    EXPECT_EQ(user.GetNumPurchases(), purchases + 1);
    EXPECT_EQ(user.GetStat("IAP_POINTS"), 7);
    // Three saves, matching the currency, the bought gold and the points, whose services each save
    // once on success.
    EXPECT_EQ(m_effects, (std::vector<std::string>{"save", "save", "save"}));

    // Gold earned in game is neither bought nor a purchase.
    ASSERT_TRUE(m_rig.Manager().ModifyPremiumCurrency(5, false, 0, 0.0));
    EXPECT_EQ(user.GetStat("PREMIUM_CURRENCY_BOUGHT"), 100);
    EXPECT_EQ(user.GetNumPurchases(), purchases + 1);
}

TEST_F(CurrencyTransactionsTest, SellingChangesTheInventoryRemovesTheCardsThenPays)
{
    auto& user = m_rig.User();
    storage::testing::FakePlayerStateServices rewardsFindTheUser;
    // The fake holds the same user state the test reads, so the cash checked below is that of the
    // rig's user.
    rewardsFindTheUser.m_userState = &user;
    // Two cards, so that one is left for the refused sale further down.
    ASSERT_TRUE(m_rig.Manager().GetService<AddCardService>()->AddCards({110, 130}, CardAddedSource::SourceUnknown));
    const auto card = m_rig.Collection().GetCard(0);
    ASSERT_NE(card, nullptr);
    const int cash = user.GetCash();
    XpCards() = {10, 11};
    ASSERT_TRUE(m_rig.Manager().SellCards({card->GetInstanceID()}, {{5, 1}}, {0}, 250));
    EXPECT_EQ(m_rig.Collection().GetCardByInstanceID(card->GetInstanceID()), nullptr);
    EXPECT_EQ(Count(5), 1);
    // Position 0 held 10, so only 11 stays.
    EXPECT_EQ(XpCards(), std::vector<int>{11});
    EXPECT_EQ(user.GetCash(), cash + 250);

    // A refused inventory change sells nothing.
    const auto other = m_rig.Collection().GetCard(0);
    ASSERT_NE(other, nullptr);
    // Item id -1 makes the inventory change fail, and the card and the cash must then stay as they
    // are.
    EXPECT_FALSE(m_rig.Manager().SellCards({other->GetInstanceID()}, {{-1, 1}}, {}, 250));
    EXPECT_NE(m_rig.Collection().GetCardByInstanceID(other->GetInstanceID()), nullptr);
    EXPECT_EQ(user.GetCash(), cash + 250);
}

TEST_F(CurrencyTransactionsTest, ASaleOfCardsNobodyOwnsOrListedTwiceOrOfABadValueIsRefusedAndLogged)
{
    auto& user = m_rig.User();
    storage::testing::FakePlayerStateServices rewardsFindTheUser;
    rewardsFindTheUser.m_userState = &user;
    ASSERT_TRUE(m_rig.Manager().GetService<AddCardService>()->AddCards({110}, CardAddedSource::SourceUnknown));
    const int owned = m_rig.Collection().GetCard(0)->GetInstanceID();
    // A known balance: 1000 plus the largest int passes the int range in the last case, and -250
    // would still leave 750, so that case is refused for its sign and not for lack of cash.
    user.SetCash(1000);
    struct Bad
    {
        const char* m_what;
        std::vector<int> m_cards;
        int m_value;
    };
    for (const Bad& bad : {Bad{"not owned", {987654}, 250}, Bad{"listed twice", {owned, owned}, 250},
                           Bad{"negative value", {owned}, -250},
                           Bad{"past the counter", {owned}, std::numeric_limits<int>::max()}}) {
        SCOPED_TRACE(bad.m_what);
        engine::testing::ConsoleCapture console;
        EXPECT_FALSE(m_rig.Manager().SellCards(bad.m_cards, {{5, 1}}, {}, bad.m_value));
        EXPECT_TRUE(console.Contains(engine::LogSeverity::Warning, "nothing is sold"));
        EXPECT_NE(m_rig.Collection().GetCardByInstanceID(owned), nullptr);
        EXPECT_EQ(user.GetCash(), 1000);
        // The pair for item 5 is valid in each case, so a count of 0 shows that the sale is
        // checked before the inventory is touched.
        EXPECT_EQ(Count(5), 0);
    }
}

TEST_F(CurrencyTransactionsTest, ARewardPastTheCounterRangeOrSpendingMoreThanTheBalanceIsRefusedAndLogged)
{
    auto& user = m_rig.User();
    storage::testing::FakePlayerStateServices rewardsFindTheUser;
    rewardsFindTheUser.m_userState = &user;
    user.SetCash(999'999'000);
    user.SetFriendshipPoints(30);
    user.SetStat("PREMIUM_CURRENCY", 40);
    // Each row breaks one limit: cash passes the int range, 30 points less 31 is -1, and 40 gold
    // less 41 is -1. In the last row the 5 cash alone would be fine, so it shows that one bad part
    // refuses the whole reward.
    for (const auto& [cash, fp, gold] : {std::tuple{std::numeric_limits<int>::max(), 0, 0}, std::tuple{0, -31, 0},
                                         std::tuple{0, 0, -41}, std::tuple{5, 0, std::numeric_limits<int>::min()}}) {
        engine::testing::ConsoleCapture console;
        EXPECT_FALSE(m_rig.Manager().AddReward(0, cash, 0, 0, fp, gold));
        EXPECT_TRUE(console.Contains(engine::LogSeverity::Warning, "is refused"));
        EXPECT_EQ(user.GetCash(), 999'999'000);
        EXPECT_EQ(user.GetFriendshipPoints(), 30);
        EXPECT_EQ(user.GetPremiumCurrency(), 40);
    }
    // A grant within the range still stops at the cap.
    EXPECT_TRUE(m_rig.Manager().AddReward(0, 5'000, 0, 0, -30, -40));
    EXPECT_EQ(user.GetCash(), 999'999'999);
    EXPECT_EQ(user.GetFriendshipPoints(), 0);
    EXPECT_EQ(user.GetPremiumCurrency(), 0);
}

TEST_F(CurrencyTransactionsTest, OnlyAMultiCardPremiumDraftPaidInGoldRecordsASuperDraft)
{
    struct Case
    {
        int m_numCards;
        int m_premiumCost;
        int m_tokenCost;
        bool m_recorded;
    };
    m_rig.LoadLists({TransactionRig::ListSpec{"premium_draft"}}, "10");
    // The cases are a single card for gold, five cards for a token and five cards for gold. They
    // share one user record, so the case that sets the mark comes last and cannot colour the
    // others.
    for (const Case& c : {Case{1, 300, 0, false}, Case{5, 0, 1, false}, Case{5, 300, 0, true}}) {
        SCOPED_TRACE(c.m_numCards);
        // A fixed seed makes the draws of each case repeatable.
        engine::Random::InitState(c.m_numCards);
        m_rig.Manager().LastDraftedIds().clear();
        ASSERT_TRUE(m_rig.Manager().DoDraft(c.m_numCards, 0, c.m_premiumCost, c.m_tokenCost, "premium_draft"));
        EXPECT_EQ(m_rig.User().GetUserStateSave()->HasBoughtSuperDraft, c.m_recorded);
    }
}

TEST_F(CurrencyTransactionsTest, TokensPointsAndFameChangeWithTheirAfterEffects)
{
    Service<ModifyDraftTokenCountsService>().DraftTokenAdded.Add([&] { m_effects.push_back("token"); });
    m_rig.Manager().AddDraftToken(0, 1);
    // The order matters: the service saves first and raises its event afterwards.
    EXPECT_EQ(m_effects, (std::vector<std::string>{"save", "token"}));
    const auto& record = *m_rig.User().GetUserStateSave();
    ASSERT_FALSE(record.DraftTokens.empty());
    EXPECT_EQ(record.DraftTokens[0], 1);
    EXPECT_EQ(record.DraftTokensEarned[0], 1);

    m_effects.clear();
    ASSERT_TRUE(Service<AddIAPPointsService>().AddIAPPoints(40));
    EXPECT_EQ(m_rig.User().GetStat("IAP_POINTS"), 40);
    EXPECT_EQ(m_effects, std::vector<std::string>{"save"});
    m_effects.clear();
    // 40 plus the largest int is out of range, so the points stay at 40 and no save is noted.
    EXPECT_FALSE(Service<AddIAPPointsService>().AddIAPPoints(std::numeric_limits<int>::max()));
    EXPECT_EQ(m_rig.User().GetStat("IAP_POINTS"), 40);
    EXPECT_TRUE(m_effects.empty());
    ASSERT_TRUE(Service<SetIAPPointsService>().SetIAPPoints(5));
    // Setting replaces the 40 points instead of adding to them.
    EXPECT_EQ(m_rig.User().GetStat("IAP_POINTS"), 5);

    int fameEvents = 0;
    const auto listener = SetFameLevelService::FameLevelModified.Add([&] { ++fameEvents; });
    m_rig.User().SetFame(30);
    ASSERT_TRUE(Service<SetFameLevelService>().SetFameLevel(4));
    // The event is static and outlives this test, while the listener writes to a local counter, so
    // it has to be removed here.
    SetFameLevelService::FameLevelModified.Remove(listener);
    EXPECT_EQ(m_rig.User().GetFameLevel(), 4);
    EXPECT_EQ(m_rig.User().GetFame(), 0);
    EXPECT_EQ(fameEvents, 1);
}

TEST_F(CurrencyTransactionsTest, ADraftTokenChangePastTheCountersRangeIsRefusedWholeWithALogLine)
{
    constexpr int max = std::numeric_limits<int>::max();
    constexpr int min = std::numeric_limits<int>::min();
    auto& user = m_rig.User();
    user.AddDraftToken(0, 5);
    // Three below the limit, so a gain of 3 on token 1 still fits and a gain of 4 does not.
    user.AddDraftToken(1, max - 3);
    auto& record = *user.GetUserStateSave();
    // Set directly in the record, so the spent tally of token 2 is near its limit without any
    // spending.
    record.DraftTokensSpent[2] = max - 1;
    // Copies all three lists, so a change to any token in any tally would show in the comparison.
    const auto counts = [&] {
        return std::vector<std::vector<int>>{record.DraftTokens, record.DraftTokensEarned, record.DraftTokensSpent};
    };
    const auto before = counts();
    struct Case
    {
        const char* m_what;
        std::vector<std::pair<int, int>> m_increments;
    };
    // Taking the lowest int would mean spending 2147483648, one more than an int holds. Both cases
    // with two pairs bring token 1 to max + 1; in the second, each +2 fits alone and only the sum
    // fails. The last one takes the spent tally from max - 1 to max + 1.
    for (const Case& c : {Case{"taking the lowest int", {{0, min}}}, Case{"granting the largest int", {{0, max}}},
                          Case{"a grant past the held count after a good pair", {{3, 1}, {1, 4}}},
                          Case{"two grants of one token summed", {{1, 2}, {1, 2}}},
                          Case{"a spend past the spent tally", {{2, -2}}}}) {
        SCOPED_TRACE(c.m_what);
        m_effects.clear();
        int raised = 0;
        const auto listener = Service<ModifyDraftTokenCountsService>().DraftTokenAdded.Add([&] { ++raised; });
        engine::testing::ConsoleCapture console;
        EXPECT_FALSE(Service<ModifyDraftTokenCountsService>().ModifyDraftTokenCounts(c.m_increments));
        // The facade call takes a single token, so only the cases with one pair can be repeated
        // through it.
        if (c.m_increments.size() == 1) {
            EXPECT_FALSE(m_rig.Manager().AddDraftToken(c.m_increments[0].first, c.m_increments[0].second));
        }
        Service<ModifyDraftTokenCountsService>().DraftTokenAdded.Remove(listener);
        EXPECT_EQ(counts(), before);
        EXPECT_TRUE(m_effects.empty()) << "nothing is saved";
        EXPECT_EQ(raised, 0);
        EXPECT_TRUE(console.Contains(engine::LogSeverity::Warning, "is refused"));
    }
    // Within the range a change lands, and a spend beyond the held count still stops at 0.
    ASSERT_TRUE(Service<ModifyDraftTokenCountsService>().ModifyDraftTokenCounts({{1, 3}, {0, -7}}));
    EXPECT_EQ(record.DraftTokens[1], max);
    EXPECT_EQ(record.DraftTokens[0], 0);
    EXPECT_EQ(record.DraftTokensSpent[0], 7);
    EXPECT_EQ(m_effects, std::vector<std::string>{"save"});
}

// Stands in for the achievement and banner managers and writes their calls into the test's effect
// list, where they can be ordered against saves and events.
class RecordingManagers : public engine::Behaviour, public ITransactionAchievements, public ITransactionBanners
{
public:
    void ReportFameLevelScore(int fameLevel) override { m_notes->push_back("score " + std::to_string(fameLevel)); }
    void OnFirstIAPPurchased() override { m_notes->push_back("banner"); }

    // Not owned. It must be set before either method is called, since both write through it
    // unchecked.
    std::vector<std::string>* m_notes = nullptr;
};

TEST_F(CurrencyTransactionsTest, AFameLevelUpRaisesItsOwnEventOpensThePopupAndReportsTheScore)
{
    auto* game = engine::SceneObject::Create("Game side")->AddComponent<services::testing::RecordingGameSide>();
    auto* managers = engine::SceneObject::Create("Managers")->AddComponent<RecordingManagers>();
    managers->m_notes = &m_effects;
    m_rig.User().SetFameLevel(9);
    // Drops whatever the setup above may have noted, so only the effects of the level-up are
    // compared.
    m_effects.clear();
    int setterEvents = 0;
    const auto own = FameLevelUpService::FameLevelModified.Add([&] {
        m_effects.push_back("level " + std::to_string(m_rig.User().GetFameLevel()));
        // Runs inside the event, so it proves that the popup opens only after the listeners have
        // been called.
        EXPECT_TRUE(game->m_popups.empty());
    });
    const auto other = SetFameLevelService::FameLevelModified.Add([&] { ++setterEvents; });
    ASSERT_TRUE(Service<FameLevelUpService>().FameLevelUp());
    FameLevelUpService::FameLevelModified.Remove(own);
    SetFameLevelService::FameLevelModified.Remove(other);
    // The level goes from 9 to 10, the event comes before the score report, and no save is noted.
    EXPECT_EQ(m_effects, (std::vector<std::string>{"level 10", "score 10"}));
    EXPECT_EQ(game->m_popups, std::vector<std::string>{"FameLevelupPopup"});
    // Both services have a static event of the same name, and raising one must not reach the
    // listeners of the other.
    EXPECT_EQ(setterEvents, 0);

    m_effects.clear();
    ASSERT_TRUE(Service<FirstPurchaseService>().FirstIapPurchase());
    EXPECT_TRUE(m_rig.User().GetUserStateSave()->HasBoughtIap);
    // The banner is told before the save, the reverse of the draft-token order, where the save
    // comes first.
    EXPECT_EQ(m_effects, (std::vector<std::string>{"banner", "save"}));
}

}  // namespace
