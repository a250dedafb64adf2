/*
 * Builds a card model from generated card data, then adds the next inventory id, card collection
 * and deck manager to one scene object, each bound to a save record the fixture also holds. The
 * card database is loaded before those components are created. ReadRecords later fills or resets
 * the same record objects, so a test can set up saved state after construction.
 */
#include "gamedata/testing/DeckModelFixture.h"

#include <stdexcept>

#include "core/json/Json.h"
#include "engine/SceneObject.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardCollectionServices.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/decks/DeckManager.h"
#include "gamedata/cards/CardCollectionSave.h"
#include "gamedata/decks/DeckManagerSave.h"
#include "storage/records/NextInventoryID.h"
#include "storage/records/NextInventoryIdSave.h"
#include "storage/records/TeamDataServices.h"

const std::vector<DeckModelFixture::TestCard>& DeckModelFixture::DefaultCards()
{
    // Each entry is id, evolution level and next card's id, with -1 where no card follows. Being
    // static, the list outlives the constructor call that takes it as default argument.
    static const std::vector<TestCard> s_cards = {
        {2734, 0, 2735}, {2735, 1, 2736}, {2736, 3, 2737}, {2737, 6, -1}, {2656, 0, -1}, {2464, 1, -1},
        {2896, 2, -1},   {904, 0, -1},    {2728, 0, -1},   {2856, 4, -1}, {224, 0, -1},  {2680, 0, -1},
        {2712, 0, -1},
    };
    return s_cards;
}

std::string DeckModelFixture::CardDataText(const std::vector<TestCard>& cards)
{
    const JsonValue fixture = JSON::Deserialise(DataTableFixture::ReadFixture("card_data.json"));
    // The first record serves as a template: fields not set below keep the fixture's values, the
    // same for each card.
    const JsonDictionary& first = fixture.AsDictionary().At("DWKCardData").AsList().at(0).AsDictionary();
    JsonList records;
    for (const TestCard& card : cards)
    {
        JsonDictionary record = first;
        record.Set("card_id", std::to_string(card.m_id));
        // Rounds the id down to a multiple of 8: 2735 gives 2735 - 7 = 2728, while 2736 stays
        // 2736.
        record.Set("base_card_id", std::to_string(card.m_id - card.m_id % 8));
        record.Set("starting_evo_level", "0");
        record.Set("evolution", std::to_string(card.m_evoLevel));
        record.Set("max_evolution", "20");
        record.Set("next_evo_id", std::to_string(card.m_nextEvoId));
        records.emplace_back(std::move(record));
    }
    JsonDictionary wrapper;
    wrapper.Set("DWKCardData", std::move(records));
    return JSON::Serialise(JsonValue(std::move(wrapper)), false, true);
}

// Members are initialised in the order the header declares them, so m_cardDataText must stay
// declared before m_model, which receives its address.
DeckModelFixture::DeckModelFixture(const std::vector<TestCard>& cards)
    : m_cardDataText(CardDataText(cards))
    , m_model(&m_cardDataText)
    , m_inventoryIdSave(std::make_shared<NextInventoryIdSave>())
    , m_collectionSave(std::make_shared<CardCollectionSave>())
    , m_deckSave(std::make_shared<DeckManagerSave>())
{
    // On a throw here this class's destructor does not run, but the members already built, m_model
    // among them, are still destroyed.
    if (!m_model.Database().Load())
        throw std::runtime_error("deck fixture cards did not load");
    engine::SceneObject* controller = engine::SceneObject::Create("Decks");
    m_nextInventoryId = controller->AddComponent<NextInventoryID>();
    m_nextInventoryId->SetNextInventoryIdSaveRecord(m_inventoryIdSave);
    m_collection = controller->AddComponent<CardCollection>();
    m_collection->SetCardCollectionSave(m_collectionSave);
    m_deckManager = controller->AddComponent<DeckManager>();
    m_deckManager->SetDeckManagerSave(m_deckSave);
}

DeckModelFixture::~DeckModelFixture()
{
    // This body runs before the members are destroyed, so the services are reset while m_model and
    // the records still exist.
    CardCollectionServices::Reset();
    TeamDataServices::Reset();
}

void DeckModelFixture::ReadRecords(const std::string& inventoryId, const std::string& collection, const std::string& decks)
{
    // Each text is judged on its own: passing only a collection text reads that one and resets the
    // inventory id and the decks.
    inventoryId.empty() ? m_inventoryIdSave->Reset() : m_inventoryIdSave->Read(inventoryId);
    collection.empty() ? m_collectionSave->Reset() : m_collectionSave->Read(collection);
    decks.empty() ? m_deckSave->Reset() : m_deckSave->Read(decks);
}
