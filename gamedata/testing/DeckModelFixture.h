#pragma once

#include <memory>
#include <string>
#include <vector>

#include "gamedata/testing/CardModelFixture.h"

class CardCollection;
class CardCollectionSave;
class DeckManager;
class DeckManagerSave;
class NextInventoryID;
class NextInventoryIdSave;

/// The card model of CardModelFixture with a card database of these test cards, plus the data
/// controller's next inventory id, card collection and deck manager bound to fresh records:
/// - the starters 2736, 2656, 2464, 2896 and 904; 2736 is the Gold end of the chain
///   2734 (Bronze) -> 2735 (Silver) -> 2736 (Gold) -> 2737 (Platinum);
/// - the cards of the fallback team string, 2728, 2856, 224, 2680 and 2712.
/// Everything is taken away again when it goes.
class DeckModelFixture
{
public:
    struct TestCard
    {
        int m_id;
        int m_evoLevel;
        int m_nextEvoId;
    };
    static const std::vector<TestCard>& DefaultCards();
    /// A "card_data" text of these cards, each a copy of the fixture's first record.
    static std::string CardDataText(const std::vector<TestCard>& cards);

    explicit DeckModelFixture(const std::vector<TestCard>& cards = DefaultCards());
    ~DeckModelFixture();
    DeckModelFixture(const DeckModelFixture&) = delete;
    DeckModelFixture& operator=(const DeckModelFixture&) = delete;

    /// Reads the records in the save tree's order: inventory id, collection, decks. An empty
    /// text resets that record.
    void ReadRecords(const std::string& inventoryId, const std::string& collection, const std::string& decks);

    std::string m_cardDataText;
    CardModelFixture m_model;
    std::shared_ptr<NextInventoryIdSave> m_inventoryIdSave;
    std::shared_ptr<CardCollectionSave> m_collectionSave;
    std::shared_ptr<DeckManagerSave> m_deckSave;
    NextInventoryID* m_nextInventoryId = nullptr;
    CardCollection* m_collection = nullptr;
    DeckManager* m_deckManager = nullptr;
};
