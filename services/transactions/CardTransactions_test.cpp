/*
 * Runs the card and team transactions against a rig with a collection, a team deck, a user and a
 * recorder of effects. Tests call a service directly or go through the rig's manager, and then
 * compare cards, slots, cash and events with exact values. The `m_effects` list takes the saves,
 * and some tests add their own entries to it, which lets one comparison prove the order of steps.
 * Refusals are tested by comparing the state before and after. Listeners on static events are
 * removed within the test, because they would outlive the locals they capture.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/Random.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/decks/DeckManager.h"
#include "services/DWKServerManager.h"
#include "services/testing/TransactionRig.h"
#include "services/transactions/CardTransactions.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"
#include "storage/testing/FakePlayerStateServices.h"

namespace {

using services::testing::TransactionRig;

class CardTransactionsTest : public ::testing::Test
{
protected:
    CardTransactionsTest()
    {
        m_rig.m_decks.ReadRecords("", "", "");
    }

    // Tests add a listener through one call and run the transaction through another, so this
    // relies on the manager returning the same service object each time.
    template <class T>
    T& Service()
    {
        return *m_rig.Manager().GetService<T>();
    }
    CardCollection& Collection() { return m_rig.Collection(); }
    DeckData& Team() { return *m_rig.m_decks.m_deckManager->GetDeck(DeckManager::DEFAULT_DECK); }
    // Puts a card straight into the collection, without AddCardService and its announcement. Each
    // call takes a fresh inventory id, so calling it twice with 110 gives two separate cards with
    // one card id.
    std::shared_ptr<CardInstance> Own(int cardId)
    {
        return Collection().AddCardInstance(m_rig.Manager().GetNextInventoryID(), cardId);
    }
    // An empty slot is shown as -1, so a gap in the lineup is visible in the comparison.
    std::vector<int> TeamIds()
    {
        std::vector<int> ids;
        for (int slot = 0; slot < DeckData::NUM_SLOTS; ++slot) {
            const auto card = Team().GetCardSlot(slot);
            ids.push_back(card ? card->GetID() : -1);
        }
        return ids;
    }

    TransactionRig m_rig;
    // Refers to a member of the rig and must stay declared after it, since members are initialised
    // in order of declaration.
    std::vector<std::string>& m_effects = m_rig.m_effects;
};

TEST_F(CardTransactionsTest, AddAndRemoveChangeTheCollectionAndAnnounceInOrder)
{
    // The old size doubles as the index of the first new card: 110 lands at `before` and 130 at
    // `before + 1`.
    const int before = Collection().GetCollectionSize();
    const auto listener = CardCollection::m_onCardAddedToDeck.Add(
        [this](const std::vector<int>& ids, const std::vector<int>&, CardAddedSource source) {
            m_effects.push_back("added " + std::to_string(ids.size()) + " from " + std::to_string(static_cast<int>(source)));
        });
    // 999 has no definition. It counts among the three announced ids, but the collection grows by
    // two.
    ASSERT_TRUE(Service<AddCardService>().AddCards({110, 999, 130}, CardAddedSource::SourceInbox));
    CardCollection::m_onCardAddedToDeck.Remove(listener);
    EXPECT_EQ(m_effects, (std::vector<std::string>{"added 3 from 2", "save"}));
    ASSERT_EQ(Collection().GetCollectionSize(), before + 2);
    const auto added = Collection().GetCard(before + 1);
    EXPECT_EQ(added->GetID(), 130);
    EXPECT_NE(Collection().GetCard(before)->GetInstanceID(), added->GetInstanceID());

    int removedEvents = 0;
    Service<RemoveCardsService>().m_onCardsRemovedFromDeck.Add([&] { ++removedEvents; });
    // -5 matches no card and is passed over. The event still comes once, as it belongs to the call
    // and not to a card.
    ASSERT_TRUE(Service<RemoveCardsService>().RemoveCards({added->GetInstanceID(), -5}));
    EXPECT_EQ(Collection().GetCollectionSize(), before + 1);
    EXPECT_FALSE(Collection().HasCard(130));
    EXPECT_EQ(removedEvents, 1);
}

TEST_F(CardTransactionsTest, LevelsAndStatisticsReachTheTeamCopyAndUnknownCardsChangeNothing)
{
    const auto card = Own(110);
    // This copy stays out of the team, so it can show at the end that statistics reach every owned
    // card with the same id.
    const auto second = Own(110);
    Team().SetCardSlot(card.get(), 2);
    m_effects.clear();

    // No card has this inventory id, and the empty effects list proves that not even a save took
    // place.
    EXPECT_FALSE(Service<SetCardLevelService>().SetCardLevel(-7, 9, 9));
    EXPECT_TRUE(m_effects.empty());
    ASSERT_TRUE(Service<SetCardLevelService>().SetCardLevel(card->GetInstanceID(), 4, 120));
    EXPECT_EQ(card->GetLevel(), 4);
    EXPECT_EQ(Team().GetCardSlot(2)->GetLevel(), 4);
    EXPECT_EQ(Team().GetCardSlot(2)->GetExp(), 120);
    EXPECT_EQ(m_effects, std::vector<std::string>{"save"});

    int callbacks = 0;
    // 130 is not owned, so the call fails, yet its callback runs. That is why two callbacks are
    // expected below for one success.
    EXPECT_FALSE(Service<ChangeCardStatService>().ChangeCardStat(130, 1, 1, 1, 1, [&] { ++callbacks; }));
    ASSERT_TRUE(m_rig.Manager().DoCardStatIncrease(card.get(), 1, 12, 3, 2));
    // Added to the 1, 12, 3, 2 from the call before, these amounts give 2 matches, 20 points, 3
    // won and 3 lost.
    ASSERT_TRUE(Service<ChangeCardStatService>().ChangeCardStat(110, 1, 8, 0, 1, [&] { ++callbacks; }));
    EXPECT_EQ(callbacks, 2);
    const auto stats = Team().GetCardSlot(2)->GetPlayStats();
    EXPECT_EQ((std::vector<int>{stats->MatchesPlayed, stats->TotalPointsScored, stats->OneOnOneWon, stats->OneOnOneLost}),
              (std::vector<int>{2, 20, 3, 3}));
    EXPECT_EQ(second->GetPlayStats()->TotalPointsScored, 20);
}

TEST_F(CardTransactionsTest, ALevelOutsideTheCardsLevelsOrANegativeExperienceIsRefusedWithALogLine)
{
    const auto card = Own(110);
    Team().SetCardSlot(card.get(), 1);
    // Sets the values that each refusal must leave alone. The effects are cleared after it,
    // because this accepted change saves.
    ASSERT_TRUE(Service<SetCardLevelService>().SetCardLevel(card->GetInstanceID(), 3, 40));
    const int maxLevel = card->GetCardData().GetMaxLevel();
    // Level 3 has to lie inside the range, away from the top, for the cases below to mean what
    // they say.
    ASSERT_GT(maxLevel, 3);
    m_effects.clear();
    // The list covers both sides of the range: `maxLevel + 1` and 0 are the nearest bad levels,
    // and the smallest int is the extreme. In the last case the level is valid and the experience
    // alone causes the refusal.
    const struct
    {
        int m_level;
        int m_exp;
    } refused[] = {{1'000'000, -5}, {maxLevel + 1, 0}, {0, 10}, {-4, 10}, {std::numeric_limits<int>::min(), 0}, {2, -1}};
    for (const auto& bad : refused) {
        SCOPED_TRACE(std::to_string(bad.m_level) + " " + std::to_string(bad.m_exp));
        // A new capture for each case, so a warning from an earlier case cannot satisfy the check.
        engine::testing::ConsoleCapture console;
        EXPECT_FALSE(Service<SetCardLevelService>().SetCardLevel(card->GetInstanceID(), bad.m_level, bad.m_exp));
        EXPECT_TRUE(console.Contains(engine::LogSeverity::Warning, "is refused"));
        EXPECT_EQ(card->GetLevel(), 3);
        EXPECT_EQ(card->GetExp(), 40);
        EXPECT_EQ(Team().GetCardSlot(1)->GetLevel(), 3);
        EXPECT_EQ(Team().GetCardSlot(1)->GetExp(), 40);
        EXPECT_TRUE(m_effects.empty()) << "nothing is saved";
    }
    // The ends of the range are levels.
    for (const int level : {1, maxLevel}) {
        ASSERT_TRUE(Service<SetCardLevelService>().SetCardLevel(card->GetInstanceID(), level, 0));
        EXPECT_EQ(Team().GetCardSlot(1)->GetLevel(), level);
    }
}

TEST_F(CardTransactionsTest, TheLineupTakesTheFirstOwnedCardOfEachIdAndRepairFillsToFive)
{
    const auto first = Own(111);
    // Shares card id 111 with `first` but was added later. The lineup is given this one and must
    // still end up with `first`.
    const auto twin = Own(111);
    const auto other = Own(130);
    int changes = 0;
    Service<SetTeamLineupService>().TeamLineupChanged.Add([&] {
        ++changes;
        m_effects.push_back("lineup");
    });
    m_effects.clear();
    // Made from the database without being added to the collection, so id 140 is valid but not
    // owned, and slot 1 must stay empty.
    const auto stranger = m_rig.m_decks.m_model.Database().InstantiateCard(140, 1);
    ASSERT_TRUE(m_rig.Manager().SetTeamLineup({twin.get(), stranger.get(), other.get()}));
    EXPECT_EQ(m_effects, (std::vector<std::string>{"save", "lineup"}));
    EXPECT_EQ(Team().GetCardSlot(0)->GetInstanceID(), first->GetInstanceID());
    EXPECT_EQ(TeamIds(), (std::vector<int>{111, -1, 130, -1, -1}));

    // A second copy of one card id is dropped; the team copy takes the owned level; starters fill the rest.
    Team().SetCardSlot(twin.get(), 1);
    first->SetLevel(5);
    m_effects.clear();
    // The slots now hold 111, 111, 130 and two gaps. Dropping the second 111 leaves 111 and 130,
    // which move to slots 0 and 1, and three starters with id 2656 fill slots 2 to 4.
    ASSERT_TRUE(m_rig.Manager().RepairDeck("default"));
    EXPECT_EQ(TeamIds(), (std::vector<int>{111, 130, 2656, 2656, 2656}));
    EXPECT_EQ(Team().GetCardSlot(0)->GetLevel(), 5);
    // The starters are real owned cards, not just entries in the team.
    EXPECT_TRUE(Collection().HasCard(2656));
    EXPECT_TRUE(m_effects.empty());
}

TEST_F(CardTransactionsTest, AStripIsBoughtOnceAndTooLittleGoldIsRefused)
{
    struct Case
    {
        int m_cost;
        int m_strip;
        bool m_result;
        int m_goldAfter;
        int m_saves;
    };
    int callbacks = 0;
    // The cases build on each other. The first leaves 700 gold after paying 300; the second asks
    // for the same strip and neither pays nor saves; 800 is more than the 700 left; exactly 700 is
    // accepted and leaves 0.
    for (const Case& c : {Case{300, 4, true, 700, 1}, Case{300, 4, true, 700, 0}, Case{800, 5, false, 700, 0},
                          Case{700, 5, true, 0, 1}}) {
        SCOPED_TRACE(c.m_strip);
        m_effects.clear();
        EXPECT_EQ(Service<UnlockPremiumStripService>().UnlockPremiumStrip(c.m_cost, c.m_strip, [&] { ++callbacks; }),
                  c.m_result);
        EXPECT_EQ(m_rig.User().GetPremiumCurrency(), c.m_goldAfter);
        EXPECT_EQ(static_cast<int>(m_effects.size()), c.m_saves);
    }
    // One callback per case, the refused purchase included.
    EXPECT_EQ(callbacks, 4);
    // Strip 4 was requested twice and is stored once.
    EXPECT_EQ(m_rig.User().GetUserStateSave()->UnlockedStrips, (std::vector<int>{4, 5}));
}

TEST_F(CardTransactionsTest, ATradeUpPicksByRarityPositionAndUnseenRules)
{
    // `m_traded` lists the card ids given up, `m_seen` the candidates the player has already had,
    // and `m_allowed` the results that may come out.
    struct Case
    {
        const char* m_what;
        std::vector<int> m_traded;
        std::vector<int> m_seen;
        std::vector<int> m_allowed;
    };
    // Seen marks stay, so the case that counts them comes first.
    for (const Case& c : {Case{"two seen: an unseen one wins", {110, 111, 112, 113, 114, 115, 116, 120}, {136, 144}, {152}},
                          Case{"alike guards get the guard", {110, 111, 112, 113, 114, 115, 116, 117}, {}, {136}},
                          Case{"a centre among them opens every candidate", {110, 111, 112, 113, 114, 115, 116, 120}, {}, {136, 144, 152}}}) {
        SCOPED_TRACE(c.m_what);
        for (const int seen : c.m_seen)
            Own(seen);
        std::vector<int> inventoryIds;
        for (const int id : c.m_traded)
            inventoryIds.push_back(Own(id)->GetInstanceID());
        // The cards are taken away again but their seen marks remain, so the trade has to go by
        // what was seen and not by what is owned.
        for (const int seen : c.m_seen)
            Collection().RemoveCardInstance(Collection().GetCardByID(seen).get());
        // Each result is seen afterwards, so the counting case has one round.
        for (int round = 0; round < (c.m_seen.empty() ? 6 : 1); ++round) {
            // A fixed seed per round makes every run repeatable while the rounds still try
            // different draws.
            engine::Random::InitState(round);
            int merged = 0;
            const auto listener = MergeCardService::m_onCardMerged.Add([&](int id) { merged = id; });
            int callbacks = 0;
            const int before = Collection().GetCollectionSize();
            ASSERT_TRUE(m_rig.Manager().GetService<MergeCardService>()->MergeCard(inventoryIds, "fusing", [&] { ++callbacks; }));
            MergeCardService::m_onCardMerged.Remove(listener);
            const int result = Service<MergeCardService>().AthleteInstanceIdsAdded().at(0);
            EXPECT_NE(std::find(c.m_allowed.begin(), c.m_allowed.end(), result), c.m_allowed.end()) << result;
            // Eight cards go and one comes, which is a change of -7. The new card is the last one,
            // so its index is `before - 8`.
            EXPECT_EQ(Collection().GetCollectionSize(), before - 7);
            EXPECT_EQ(Collection().GetCard(before - 8)->GetID(), result);
            EXPECT_EQ(merged, Collection().GetCard(before - 8)->GetInstanceID());
            EXPECT_EQ(callbacks, 1);
            // Put the traded cards back for the next round.
            Collection().RemoveCardInstance(Collection().GetCard(before - 8).get());
            // The traded instances are gone, so the next round needs new cards with new inventory
            // ids.
            inventoryIds.clear();
            for (const int id : c.m_traded)
                inventoryIds.push_back(Own(id)->GetInstanceID());
        }
        // Clears out this case's cards so that they do not pile up in the next one.
        for (const int id : inventoryIds)
            Collection().RemoveCardInstance(Collection().GetCardByInstanceID(id).get());
    }
}

TEST_F(CardTransactionsTest, TheFacadesTradeUpPaysFirstAndARefusedOneKeepsTheSilver)
{
    // Provides the rig's user to code that looks the user up through the player state services
    // instead of through the rig.
    storage::testing::FakePlayerStateServices rewardsFindTheUser;
    rewardsFindTheUser.m_userState = &m_rig.User();
    m_rig.User().SetCash(5000);
    std::vector<int> guards;
    for (const int id : {110, 111, 112, 113, 114, 115, 116, 117})
        guards.push_back(Own(id)->GetInstanceID());
    // Holds the cash at the moment the new card is announced. -1 means that no announcement has
    // come, and 3800 at the end proves that the 1200 was paid before it.
    int cashAtMerge = -1;
    const auto listener = CardCollection::m_onCardAddedToDeck.Add(
        [&](const std::vector<int>&, const std::vector<int>&, CardAddedSource) { cashAtMerge = m_rig.User().GetCash(); });
    // Two cards are not a valid trade, so the cash must be untouched although 1200 could be paid.
    EXPECT_FALSE(m_rig.Manager().MergeCards({guards[0], -3}, "fusing", 1200));
    EXPECT_EQ(m_rig.User().GetCash(), 5000);
    {
        // A cost no screen sends: one that pays, one past the balance.
        engine::testing::ConsoleCapture console;
        EXPECT_FALSE(m_rig.Manager().MergeCards(guards, "fusing", -1200));
        // One more than the 5000 in the wallet. This call and the one with the negative cost log
        // one warning each, which makes the count of 2.
        EXPECT_FALSE(m_rig.Manager().MergeCards(guards, "fusing", 5001));
        EXPECT_EQ(console.Count(engine::LogSeverity::Warning), 2);
        EXPECT_EQ(m_rig.User().GetCash(), 5000);
        EXPECT_EQ(cashAtMerge, -1) << "nothing was traded";
    }
    EXPECT_TRUE(m_rig.Manager().MergeCards(guards, "fusing", 1200));
    CardCollection::m_onCardAddedToDeck.Remove(listener);
    EXPECT_EQ(m_rig.User().GetCash(), 3800);
    EXPECT_EQ(cashAtMerge, 3800);
}

TEST_F(CardTransactionsTest, ARefusedTradeUpTakesNothingAndAnnouncesNothing)
{
    const auto inTeam = Own(113);
    Team().SetCardSlot(inTeam.get(), 0);
    std::vector<int> guards;
    for (const int id : {110, 111, 112})
        guards.push_back(Own(id)->GetInstanceID());
    const int gold = Own(130)->GetInstanceID();
    const int bronze = Own(100)->GetInstanceID();
    const int diamond = Own(160)->GetInstanceID();
    int merged = 0;
    const auto listener = MergeCardService::m_onCardMerged.Add([&](int) { ++merged; });
    int callbacks = 0;
    // Read after the setup and compared at the end, so the check does not depend on the rig's
    // starting cash.
    const int cashBefore = m_rig.User().GetCash();
    for (const std::vector<int>& traded : {std::vector<int>{}, std::vector<int>{guards[0], -3},
                                           std::vector<int>{guards[0], gold}, std::vector<int>{bronze, bronze},
                                           std::vector<int>{guards[0], inTeam->GetInstanceID()}, std::vector<int>{diamond, diamond}}) {
        const int before = Collection().GetCollectionSize();
        EXPECT_FALSE(m_rig.Manager().GetService<MergeCardService>()->MergeCard(traded, "fusing", [&] { ++callbacks; }));
        EXPECT_EQ(Collection().GetCollectionSize(), before);
    }
    MergeCardService::m_onCardMerged.Remove(listener);
    EXPECT_EQ(merged, 0);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(m_rig.User().GetCash(), cashBefore);
    // MergeCard clears its results when an attempt begins, so a refused one leaves the list empty.
    EXPECT_TRUE(Service<MergeCardService>().AthleteInstanceIdsAdded().empty());
}

TEST_F(CardTransactionsTest, ATradeUpOfOtherThanEightDistinctCardsIsRefusedBeforeAnySilverIsTaken)
{
    storage::testing::FakePlayerStateServices rewardsFindTheUser;
    rewardsFindTheUser.m_userState = &m_rig.User();
    m_rig.User().SetCash(5000);
    std::vector<int> guards;
    // Nine cards, one more than a trade takes, so the seven, eight and nine card lists can all be
    // cut from the same set.
    for (const int id : {110, 111, 112, 113, 114, 115, 116, 117, 118})
        guards.push_back(Own(id)->GetInstanceID());
    const std::vector<int> eight(guards.begin(), guards.begin() + 8);
    int merged = 0;
    const auto listener = MergeCardService::m_onCardMerged.Add([&](int) { ++merged; });
    struct Case
    {
        const char* m_what;
        std::vector<int> m_traded;
    };
    // The last two lists have eight entries and so pass the count check. They are refused only
    // because a card is repeated.
    for (const Case& c : {Case{"seven cards", std::vector<int>(guards.begin(), guards.begin() + 7)},
                          Case{"nine cards", guards},
                          Case{"one card listed twice", {guards[0], guards[0], guards[1], guards[2], guards[3], guards[4],
                                                         guards[5], guards[6]}},
                          Case{"one card eight times", std::vector<int>(8, guards[0])}}) {
        SCOPED_TRACE(c.m_what);
        const int before = Collection().GetCollectionSize();
        engine::testing::ConsoleCapture console;
        // The question, the service and the manager's call that charges cash must agree. If the
        // last one charged before asking, the 5000 below would have dropped to 3800.
        EXPECT_FALSE(Service<MergeCardService>().CanMergeCards(c.m_traded, "fusing"));
        EXPECT_FALSE(Service<MergeCardService>().MergeCard(c.m_traded, "fusing"));
        EXPECT_FALSE(m_rig.Manager().MergeCards(c.m_traded, "fusing", 1200));
        EXPECT_TRUE(console.Contains(engine::LogSeverity::Warning, "nothing is traded"));
        EXPECT_EQ(Collection().GetCollectionSize(), before);
        EXPECT_EQ(m_rig.User().GetCash(), 5000);
        EXPECT_TRUE(m_effects.empty());
    }
    EXPECT_EQ(merged, 0);
    // The counterpart to the refusals: eight distinct cards from the same set do go through, so
    // the earlier lists failed for their number or their repeats.
    EXPECT_TRUE(Service<MergeCardService>().CanMergeCards(eight, "fusing"));
    EXPECT_TRUE(m_rig.Manager().MergeCards(eight, "fusing", 1200));
    MergeCardService::m_onCardMerged.Remove(listener);
    EXPECT_EQ(merged, 1);
    EXPECT_EQ(m_rig.User().GetCash(), 3800);
}

TEST_F(CardTransactionsTest, AnEvolvedCardTakesTheOldSlotAndTheCostsOnlyWhenAllCanBePaid)
{
    const auto old = Own(111);
    Team().SetCardSlot(old.get(), 3);
    m_rig.User().SetCash(500);
    // Two pieces of item 3 are what the accepted evolve takes, while the refused one asks for
    // three.
    m_rig.User().AddInventoryItem(3, 2);
    int removed = 0;
    Service<EvolveCardService>().CardRemovedFromDeck.Add([&] { ++removed; });

    // Each of the three calls has one thing wrong: 600 cash against 500, three items against two,
    // and a new card id without a definition. Cash, card and event count must be as before.
    EXPECT_FALSE(Service<EvolveCardService>().EvolveCard(old->GetInstanceID(), 136, -600, {{3, 1}}));
    EXPECT_FALSE(Service<EvolveCardService>().EvolveCard(old->GetInstanceID(), 136, -100, {{3, 3}}));
    EXPECT_FALSE(Service<EvolveCardService>().EvolveCard(old->GetInstanceID(), 999, -100, {{3, 1}}));
    EXPECT_EQ(m_rig.User().GetCash(), 500);
    EXPECT_TRUE(Collection().GetCardByInstanceID(old->GetInstanceID()));
    EXPECT_EQ(removed, 0);

    // Takes 100 of 500 cash and both items, leaving 400 and 0. Card 136 moves into slot 3, where
    // 111 was.
    ASSERT_TRUE(Service<EvolveCardService>().EvolveCard(old->GetInstanceID(), 136, -100, {{3, 2}}));
    EXPECT_EQ(Team().GetCardSlot(3)->GetID(), 136);
    // `old` still shares ownership of the removed card, so its inventory id can be read here after
    // the collection has let it go.
    EXPECT_FALSE(Collection().GetCardByInstanceID(old->GetInstanceID()));
    EXPECT_FALSE(Collection().IsCardNew(136));
    EXPECT_EQ(m_rig.User().GetCash(), 400);
    EXPECT_EQ(m_rig.User().GetNumInventoryItem(3), 0);
    EXPECT_EQ(removed, 1);
}

TEST_F(CardTransactionsTest, AnEvolveOfACardNobodyOwnsOrThatWouldPayThePlayerIsRefusedAndLogged)
{
    const auto old = Own(111);
    m_rig.User().SetCash(500);
    m_rig.User().AddInventoryItem(3, 2);
    const int size = Collection().GetCollectionSize();
    struct Bad
    {
        const char* m_what;
        int m_oldInstanceId;
        int m_cashCost;
        int m_itemCount;
    };
    // The first two cases name a card that is not owned, and the other two have the wrong sign:
    // cash is passed as a negative amount, an item count as a positive one. The cash and item
    // counts that are not under test could be paid.
    for (const Bad& bad : {Bad{"no such card", 987654, -100, 1}, Bad{"no card at all", -1, -100, 1},
                           Bad{"cash cost paid out", old->GetInstanceID(), 100, 1},
                           Bad{"item cost paid out", old->GetInstanceID(), -100, -5}}) {
        SCOPED_TRACE(bad.m_what);
        engine::testing::ConsoleCapture console;
        EXPECT_FALSE(Service<EvolveCardService>().EvolveCard(bad.m_oldInstanceId, 136, bad.m_cashCost, {{3, bad.m_itemCount}}));
        EXPECT_TRUE(console.Contains(engine::LogSeverity::Warning, "is not evolved"));
        EXPECT_EQ(Collection().GetCollectionSize(), size);
        EXPECT_EQ(m_rig.User().GetCash(), 500);
        EXPECT_EQ(m_rig.User().GetNumInventoryItem(3), 2);
    }
}

TEST_F(CardTransactionsTest, CustomisationsKeepWhatIsNotGivenAndCallBackBeforeTheSave)
{
    Team().SetTeamName("OLD NAME");
    Team().SetTeamStripColoursId(2);
    // -1 leaves the strip as it is, while the name and the colours are replaced. The callback
    // writes to the effects list, which is how its place before the save is proved.
    ASSERT_TRUE(m_rig.Manager().SaveCustomisations("NEW NAME", -1, 7, false, [this] { m_effects.push_back("callback"); }));
    EXPECT_EQ(Team().GetTeamName(), "NEW NAME");
    EXPECT_EQ(Team().GetStripColoursId(), 7);
    EXPECT_EQ(m_effects, (std::vector<std::string>{"callback", "save"}));
    m_effects.clear();
    // With an empty name and -1 twice there is nothing to replace, yet the call still succeeds,
    // and the values from the first call remain.
    ASSERT_TRUE(Service<SaveCustomisationsService>().SaveCustomisations("", -1, -1, false));
    EXPECT_EQ(Team().GetTeamName(), "NEW NAME");
    EXPECT_EQ(Team().GetStripColoursId(), 7);
}

}  // namespace
