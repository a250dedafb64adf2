/*
 * Exercises the card collection against a deck model fixture, with hooks that record what the
 * collection reports to the achievements and tours. Cards go in through the Add helper, and the
 * checks read back both the collection and its save record. The later tests create cards that
 * share an inventory id and check that the repair renumbers them by position, carrying tour
 * entries and team slots along. Event listeners live in static members of CardCollection, so a
 * test that adds one also removes it.
 */
#include "gamedata/cards/CardCollection.h"

#include <gtest/gtest.h>

#include "core/singletons/SingletonsManager.h"
#include "core/util/Exceptions.h"
#include "engine/Preferences.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/cards/CardCollectionServices.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/testing/DeckModelFixture.h"
#include "gamedata/cards/CardCollectionSave.h"
#include "gamedata/decks/DeckManagerSave.h"
#include "storage/records/NextInventoryID.h"

namespace {

// Each test gets a new instance, so the recording vectors start empty. The hooks installed in
// SetUp capture this and write into those vectors.
class CardCollectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The repair stores a preference that the parameterised test expects to be 0 when nothing
        // was repaired, so a value left by an earlier test would fail it.
        engine::Preferences::DeleteAll();
        CardCollectionServices services;
        services.m_reportCollectionSize = [this](int size) { m_reportedSizes.push_back(size); };
        services.m_onCardAddedToDeck = [this](const std::vector<int>& ids, const std::vector<int>&, CardAddedSource) {
            m_achievementIds = ids;
        };
        // Stands in for the tours: each entry is replaced by what the function returns for it, as
        // the hook's contract demands.
        services.m_remapTourInventoryIds = [this](const std::function<int(int)>& remap) {
            for (int& entry : m_tourEntries)
                entry = remap(entry);
        };
        CardCollectionServices::Install(std::move(services));
    }

    CardCollection& Collection() { return *m_fixture.m_collection; }
    CardCollectionSave& Record() { return *m_fixture.m_collectionSave; }

    // Takes the card id first, while AddCardInstance takes the inventory id first and as text.
    // Returns null when the card id is unknown.
    std::shared_ptr<CardInstance> Add(int cardId, int inventoryId)
    {
        return Collection().AddCardInstance(std::to_string(inventoryId), cardId);
    }

    // Ids in collection order, which the repair tests rely on because new ids follow position.
    std::vector<int> InventoryIds()
    {
        std::vector<int> ids;
        for (const auto& card : Collection().GetCollection())
            ids.push_back(card->GetInstanceID());
        return ids;
    }

    engine::testing::ConsoleCapture m_console;
    DeckModelFixture m_fixture;
    std::vector<int> m_reportedSizes;
    std::vector<int> m_achievementIds;
    std::vector<int> m_tourEntries;
};

TEST_F(CardCollectionTest, AddedCardsAreOwnedNewAndSeen)
{
    const auto card = Add(2656, 7);
    ASSERT_TRUE(card);
    EXPECT_EQ(Collection().GetCollectionSize(), 1);
    EXPECT_EQ(Collection().GetCard(0), card);
    EXPECT_FALSE(Collection().GetCard(1));
    EXPECT_EQ(Collection().GetCardByID(2656), card);
    EXPECT_EQ(Collection().GetCardByInstanceID(7), card);
    EXPECT_FALSE(Collection().GetCardByInstanceID(8));
    EXPECT_TRUE(Collection().HasCard(2656));
    EXPECT_TRUE(Collection().HasCard(card.get()));
    // The pointer overload looks for this very instance, so a clone with the same ids is not
    // found.
    EXPECT_FALSE(Collection().HasCard(card->Clone().get()));
    EXPECT_TRUE(Collection().IsCardNew(2656));
    EXPECT_TRUE(Collection().HasSeen(*card));
    EXPECT_EQ(card->GetLevel(), 1);
    EXPECT_EQ(m_reportedSizes, (std::vector<int>{1}));
}

TEST_F(CardCollectionTest, AnUnknownCardAddsNothingButStillReportsTheSize)
{
    Add(2656, 1);
    EXPECT_FALSE(Add(9999, 2));
    Collection().AddCardInstance(nullptr);
    EXPECT_EQ(Collection().GetCollectionSize(), 1);
    // One report per call: the first for the card added, the second for the unknown id, the third
    // for the null instance. The size stays 1 throughout.
    EXPECT_EQ(m_reportedSizes, (std::vector<int>{1, 1, 1}));
}

TEST_F(CardCollectionTest, AMalformedInventoryIdIsAFormatError)
{
    EXPECT_THROW(Collection().AddCardInstance("x1", 2656), FormatException);
}

// With 2734 to 2737 as successive forms, seeing 2736 also marks 2734 and 2735. 2737 stays unseen
// until it is set itself, and an id without a card, 9999, counts as unseen instead of failing.
TEST_F(CardCollectionTest, SeeingACardMarksEveryEarlierEvolutionButNoLaterOne)
{
    Collection().SetSeen(*m_fixture.m_model.Database().GetCardDataByCardID(2736));
    EXPECT_EQ(Record().CardsSeen, (std::set<int>{2734, 2735, 2736}));
    EXPECT_EQ(Collection().GetNumSeenCards(), 3);
    EXPECT_TRUE(Collection().HasSeenAsThisOrNextEvo(2734));
    EXPECT_FALSE(Collection().HasSeenAsThisOrNextEvo(2737));
    EXPECT_FALSE(Collection().HasSeenAsThisOrNextEvo(9999));
    Collection().SetSeen(*m_fixture.m_model.Database().GetCardDataByCardID(2737));
    EXPECT_TRUE(Collection().HasSeenAsThisOrNextEvo(2737));
}

TEST_F(CardCollectionTest, RemoveNewStatusTakesOnlyTheFirstCardOfThatId)
{
    const auto first = Add(224, 1);
    const auto second = Add(224, 2);
    // The match is by card id, not by instance: asking with the second card drops the first entry
    // for 224, so the second is the one left.
    Collection().RemoveNewStatus(*second);
    ASSERT_EQ(Record().NewCards.size(), 1u);
    EXPECT_EQ(Record().NewCards[0], second);
    // The queued card is no longer in NewCards, yet ClearNewStatus still leaves both lists empty.
    Collection().AddCardForNewStatusRemoval(first);
    Collection().ClearNewStatus();
    EXPECT_TRUE(Record().NewCards.empty());
    EXPECT_TRUE(Record().CardsForNewStatusRemoval.empty());
    EXPECT_FALSE(Collection().IsCardNew(224));
}

TEST_F(CardCollectionTest, GetAllCardsAppendsAfterWhatTheListHolds)
{
    const auto a = Add(224, 1);
    const auto b = Add(904, 2);
    // The list starts with b twice to show that existing entries are neither cleared nor merged
    // with the cards appended.
    std::vector<std::shared_ptr<CardInstance>> list{b, b};
    Collection().GetAllCards(list);
    EXPECT_EQ(list, (std::vector<std::shared_ptr<CardInstance>>{b, b, a, b}));
}

TEST_F(CardCollectionTest, RemoveLevelAndPlayStatsChangeTheMatchingCards)
{
    // Two cards share inventory id 5 on purpose: a level change by inventory id has to reach both,
    // and leave the card with id 6 alone.
    const auto a = Add(224, 5);
    const auto b = Add(224, 5);
    const auto c = Add(904, 6);
    Collection().SetCardLevel(5, 3, 40);
    EXPECT_EQ(a->GetLevel(), 3);
    EXPECT_EQ(b->GetExp(), 40);
    EXPECT_EQ(c->GetLevel(), 1);
    auto stats = std::make_shared<PlayStats>();
    // Play stats go by card id instead, and the card holds the same shared object, not a copy.
    Collection().SetCardPlayStats(224, stats);
    EXPECT_EQ(a->GetPlayStats(), stats);
    EXPECT_NE(c->GetPlayStats(), stats);
    Collection().RemoveCardInstance(a.get());
    EXPECT_FALSE(Collection().HasCard(a.get()));
    // Three cards were added as new; removing one instance from the collection takes it out of
    // NewCards too.
    EXPECT_EQ(Record().NewCards.size(), 2u);
}

TEST_F(CardCollectionTest, EventsReachTheirListenersAndTheAchievements)
{
    std::vector<int> heard;
    int removed = 0;
    const auto added = CardCollection::m_onCardAddedToDeck.Add(
        [&](const std::vector<int>& ids, const std::vector<int>&, CardAddedSource source) {
            heard = ids;
            // The source is checked inside the listener because the achievements hook in SetUp
            // ignores it.
            EXPECT_EQ(source, CardAddedSource::SourceFuse);
        });
    const auto gone = CardCollection::m_onCardRemovedFromDeck.Add([&] { ++removed; });
    Collection().OnCardsAddedToDeckInvoke({224, 904}, {1, 2}, CardAddedSource::SourceFuse);
    Collection().OnCardsRemovedFromDeckInvoke();
    EXPECT_EQ(heard, (std::vector<int>{224, 904}));
    EXPECT_EQ(m_achievementIds, (std::vector<int>{224, 904}));
    EXPECT_EQ(removed, 1);
    // The listeners capture locals by reference, so they must be gone from the static events
    // before this test returns.
    CardCollection::m_onCardAddedToDeck.Remove(added);
    CardCollection::m_onCardRemovedFromDeck.Remove(gone);
}

// One repair scenario: inventory ids in the order the cards are added, the tour entries before and
// after, and whether a repair is expected.
struct RepairCase
{
    std::vector<int> m_before;
    std::vector<int> m_tourBefore;
    std::vector<int> m_tourAfter;
    bool m_repaired;
};

class CardCollectionRepairTest : public CardCollectionTest, public ::testing::WithParamInterface<RepairCase>
{
};

TEST_P(CardCollectionRepairTest, DuplicateInventoryIdsAreRenumbered)
{
    for (const int id : GetParam().m_before)
        Add(224, id);
    m_tourEntries = GetParam().m_tourBefore;
    // 50 lies far from any value the repair would store for these cases, so an untouched counter
    // is easy to tell from a reset one.
    m_fixture.m_nextInventoryId->SetNextInventoryIdSave(50);
    EXPECT_EQ(Collection().CheckIfCollectionBroken(), GetParam().m_repaired);
    if (GetParam().m_repaired)
    {
        std::vector<int> positions;
        for (std::size_t k = 1; k <= GetParam().m_before.size(); ++k)
            positions.push_back(static_cast<int>(k));
        EXPECT_EQ(InventoryIds(), positions);
        // After renumbering to 1..n the next free id is n + 1: three cards leave 4.
        EXPECT_EQ(m_fixture.m_nextInventoryId->GetNextInventoryIdSave(), static_cast<int>(positions.size()) + 1);
        EXPECT_EQ(engine::Preferences::GetInt(CardCollection::CLEAN_COLLECTION_PREFERENCE), 1);
    }
    else
    {
        EXPECT_EQ(InventoryIds(), GetParam().m_before);
        EXPECT_EQ(m_fixture.m_nextInventoryId->GetNextInventoryIdSave(), 50);
        EXPECT_EQ(engine::Preferences::GetInt(CardCollection::CLEAN_COLLECTION_PREFERENCE), 0);
    }
    EXPECT_EQ(m_tourEntries, GetParam().m_tourAfter);
}

// In the first case 3 is first held at position 1 and 7 at position 2, so tour {7, 3, 9} becomes
// {2, 1, 9}; no card holds 9, so it stays. In the last, {1, 2} becomes {3, 1}: each entry is
// mapped once from its old id. Feeding results back in would turn 2 into 1 and then into 3.
INSTANTIATE_TEST_SUITE_P(Collections, CardCollectionRepairTest,
                         ::testing::Values(RepairCase{{3, 7, 3}, {7, 3, 9}, {2, 1, 9}, true},
                                           RepairCase{{1, 2, 3}, {1, 2}, {1, 2}, false},
                                           RepairCase{{2, 2, 1}, {1, 2}, {3, 1}, true}));

TEST_F(CardCollectionTest, TheSaveManagerFindsTheRepairThroughTheRegistry)
{
    Add(224, 4);
    Add(224, 4);
    ISaveCardCollection* repair = SingletonsManager::p_instance()->GetSingleton<ISaveCardCollection>().Get();
    // The cast compares both pointers as the interface type, since a base subobject may sit at a
    // different address from the whole object.
    ASSERT_EQ(repair, static_cast<ISaveCardCollection*>(&Collection()));
    EXPECT_TRUE(repair->CheckIfCollectionBroken());
    EXPECT_EQ(InventoryIds(), (std::vector<int>{1, 2}));
}

// The cards hold ids 2, 2 and 1 and become 1, 2 and 3. A team slot has only its copy's old id to
// go by, so 1 becomes 3 and the shared 2 becomes 1, even though the copy was made from the second
// card. The unused slot stays empty.
TEST_F(CardCollectionTest, TheRepairMovesTheTeamsReferences)
{
    Add(224, 2);
    Add(904, 2);
    const auto third = Add(2656, 1);
    DeckData& team = m_fixture.m_deckSave->CreateDeck("default");
    team.SetCardSlot(third.get(), 0);                    // a copy holding id 1
    team.SetCardSlot(Collection().GetCard(1).get(), 2);  // a copy holding id 2
    Collection().FixCardCollection();
    EXPECT_EQ(InventoryIds(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(team.GetCardSlot(0)->GetInstanceID(), 3);
    EXPECT_EQ(team.GetCardSlot(2)->GetInstanceID(), 1);  // the first card that held 2
    EXPECT_FALSE(team.GetCardSlot(1));
}

}  // namespace
