/*
 * Runs the line-up handlers against a model fixture with a real collection, card database and
 * first deck, and checks the deck, the collection's size and the console afterwards. The fixture
 * class gives the player a team of five owned cards first, so the tests can tell new cards from
 * old ones.
 */
#include "devtools/DebugDecks.h"

#include <gtest/gtest.h>

#include <set>

#include "core/game/SharedVariables.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/testing/DeckModelFixture.h"
#include "services/DWKServerManager.h"
#include "storage/SaveManager.h"
#include "gamedata/decks/DeckManagerSave.h"
#include "storage/records/NextInventoryID.h"

namespace {

// Adds the gold ids to the default cards, because SetTeam can only create cards that the database
// knows.
std::vector<DeckModelFixture::TestCard> Cards()
{
    std::vector<DeckModelFixture::TestCard> cards = DeckModelFixture::DefaultCards();
    for (int id : DebugDecks{}.GoldDeckIds)
        cards.push_back({id, 6, -1});  // evolution 6 goes up to level 20
    return cards;
}

class DebugDecksTest : public ::testing::Test
{
protected:
    DebugDecksTest()
    {
        // New inventory ids start at 100, well clear of the 1 to 5 given to the old team below, so
        // an id shows which team a card belongs to.
        m_fixture.m_nextInventoryId->SetNextInventoryIdSave(100);
        engine::SceneObject* services = engine::SceneObject::Create("Services");
        services->AddComponent<DWKServerManager>();
        // Counts saves through the manager's event, so a test can see that saving took place.
        services->AddComponent<SaveManager>()->DataSaved.Add([this] { ++m_saves; });
        m_decks = engine::SceneObject::Create("Debug panel")->AddComponent<DebugDecks>();
        // The player's team before: five of the collection's own cards.
        DeckData& team = m_fixture.m_deckSave->CreateDeck("default");
        for (int slot = 0; slot < DebugDecks::LINE_UP_SIZE; ++slot) {
            auto card = m_fixture.m_collection->AddCardInstance(std::to_string(slot + 1), DeckModelFixture::DefaultCards()[slot].m_id);
            team.SetCardSlot(card.get(), slot);
        }
    }

    // Reads the same front deck that SetTeam changes; it must not be called once DeckMap has been
    // cleared.
    DeckData& Team() { return *m_fixture.m_deckSave->DeckMap.front().Data; }

    engine::testing::ConsoleCapture m_console;
    // Declared after the console capture and before the panel pointer, so the models exist by the
    // time the constructor body creates the services.
    DeckModelFixture m_fixture{Cards()};
    DebugDecks* m_decks = nullptr;
    int m_saves = 0;
};

TEST_F(DebugDecksTest, TheGoldTeamHoldsNewLevel20CardsAddedToTheCollection)
{
    const int before = m_fixture.m_collection->GetCollectionSize();
    m_decks->setGoldTeam();

    EXPECT_EQ(m_fixture.m_collection->GetCollectionSize(), before + 5);
    std::set<int> inventoryIds;
    for (int slot = 0; slot < DebugDecks::LINE_UP_SIZE; ++slot) {
        const auto card = Team().GetCardSlot(slot);
        ASSERT_TRUE(card) << slot;
        EXPECT_EQ(card->GetID(), m_decks->GoldDeckIds[slot]);
        EXPECT_EQ(card->GetLevel(), 20);
        EXPECT_GE(card->GetInstanceID(), 100);
        inventoryIds.insert(card->GetInstanceID());
        EXPECT_TRUE(m_fixture.m_collection->GetCardByInstanceID(card->GetInstanceID()));
    }
    // A set drops duplicates, so five entries prove that each card got its own inventory id.
    EXPECT_EQ(inventoryIds.size(), 5u);
    EXPECT_TRUE(m_fixture.m_collection->GetCardByInstanceID(1)) << "the old team stays in the collection";
    EXPECT_GT(m_saves, 0);
}

TEST_F(DebugDecksTest, AnUnknownCardIdEmptiesItsSlotAndAddsNothing)
{
    const int before = m_fixture.m_collection->GetCollectionSize();
    // Changes the line-up of this panel object only. Slot 1 is in the middle of the loop, so the
    // check on slot 2 shows that the later cards are still placed.
    m_decks->GoldDeckIds[1] = 777777;
    m_decks->setGoldTeam();

    EXPECT_EQ(m_fixture.m_collection->GetCollectionSize(), before + 4);
    EXPECT_FALSE(Team().GetCardSlot(1));
    EXPECT_EQ(Team().GetCardSlot(2)->GetID(), m_decks->GoldDeckIds[2]);
    EXPECT_TRUE(m_console.Contains(std::string(CardDatabase::MISSING_CARD_WARNING)));
}

TEST_F(DebugDecksTest, WithoutADeckNothingChanges)
{
    // Leaves the save record in place but without decks, so SetTeam finds no team and returns
    // before it creates a card.
    m_fixture.m_deckSave->DeckMap.clear();
    const int before = m_fixture.m_collection->GetCollectionSize();
    m_decks->setBronzeTeam();
    EXPECT_EQ(m_fixture.m_collection->GetCollectionSize(), before);
    EXPECT_TRUE(m_console.Contains("the team is unchanged"));
}

TEST_F(DebugDecksTest, TogglingThePowerPlaySwitchTwiceRestoresIt)
{
    // The scene normally supplies this switch; a new one starts out false, so the first toggle
    // must make it true.
    m_decks->m_powerPLayDebug = std::make_shared<BoolVariable>();
    m_decks->TogglePowerPlayDebug();
    EXPECT_TRUE(m_decks->m_powerPLayDebug->bValue);
    m_decks->TogglePowerPlayDebug();
    EXPECT_FALSE(m_decks->m_powerPLayDebug->bValue);
}

}  // namespace
