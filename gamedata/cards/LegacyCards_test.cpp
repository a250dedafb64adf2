/*
 * Pins down what the older card classes still do: the manager looks up definitions but throws for
 * the rendering operations, the tracker answers from its own list, and friend store entries number
 * themselves. The definitions come from the database that the card model fixture provides. The
 * entry counter is static and shared by the whole process, so its test measures from the current
 * value and not from 0.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/util/CollectionErrors.h"
#include "engine/SceneObject.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/cards/Card.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/cards/CardManager.h"
#include "gamedata/cards/CardTracker.h"
#include "gamedata/cards/DECK_UI_CARD.h"
#include "gamedata/testing/CardModelFixture.h"

namespace {

using Tarnby::Core::Collections::NotImplementedException;

// The database loads in the constructor body, after the members are built, so the manager exists
// before there are any cards to look up.
class LegacyCardManagerTest : public ::testing::Test
{
protected:
    LegacyCardManagerTest() { m_model.Database().Load(); }

    engine::testing::ConsoleCapture m_console;
    CardModelFixture m_model;
    CardManager* m_cards = engine::SceneObject::Create("Cards")->AddComponent<CardManager>();
};

TEST_F(LegacyCardManagerTest, DefinitionsAreStillLookedUp)
{
    // Stops here on an empty database, where index 0 below would have no card.
    ASSERT_GT(m_model.Database().GetNumCards(), 0);
    const auto first = m_model.Database().GetCardDataByIndex(0);
    EXPECT_EQ(m_cards->GetCardData(first->GetID()), first);
    // An unknown id gives null and does not throw.
    EXPECT_EQ(m_cards->GetCardData(-5), nullptr);
    // Passes by returning: unlike the operations of the next test, this call must not throw.
    m_cards->Initialise();
}

TEST_F(LegacyCardManagerTest, EveryRenderingOperationIsNotImplemented)
{
    const auto data = m_model.Database().GetCardDataByIndex(0);
    const CardInstance card(1, data, 1);
    // Each call is wrapped in a function so that one loop can check the exception and its text.
    // The lambdas capture by reference, so card and data have to outlive the list.
    const std::vector<std::function<void()>> operations = {
        [&] { m_cards->LoadCardFromDatabase(1, CardData::ECardType::CARD_TYPE_NORMAL); },
        [&] { m_cards->LoadCardFromDatabaseNoPopulate(1, CardData::ECardType::CARD_TYPE_LARGE); },
        [&] { m_cards->CreateCardFromAthlete(card, CardData::ECardType::CARD_TYPE_UI3D); },
        [&] { m_cards->PopulateCaptainCard(nullptr, card); },
        [&] { m_cards->RenderToTexture(nullptr); },
        [&] { m_cards->DeleteCard(nullptr); },
        [&] { m_cards->DeleteCard(0); },
        [&] { m_cards->Toggle3dCardVisibility(true); },
        [&] { m_cards->SetAthletePaletteForCards(2); },
        [&] { m_cards->SetAthletePaletteForCards({}, 2); },
        [&] { m_cards->PlayCardAnimation(nullptr, 0.5f); },
        [&] { m_cards->RemovePlayingCard(nullptr); },
        [&] { m_cards->PauseCardAnimation(nullptr, 0.5f); },
        [&] { m_cards->RemovePausingCard(nullptr); },
        [&] { m_cards->UpdatePlayingCards(); },
        [&] { m_cards->UpdatePausingCards(); },
        [&] { m_cards->UpdateDestroyCardAthletes(); },
        [&] { m_cards->LoadAthlete(*data); },
    };
    for (std::size_t i = 0; i < operations.size(); ++i)
    {
        try
        {
            operations[i]();
            // Reached only when nothing was thrown. The loop goes on after the failure, and the
            // index tells which entry returned; an exception of another type leaves the loop and
            // ends the test.
            ADD_FAILURE() << "operation " << i << " returned";
        }
        catch (const NotImplementedException& error)
        {
            EXPECT_STREQ(error.what(), "Not implemented!!!") << "operation " << i;
        }
    }
}

TEST_F(LegacyCardManagerTest, TheTrackerKnowsOnlyTheIdsInItsList)
{
    auto* tracker = engine::SceneObject::Create("Tracker")->AddComponent<CardTracker>();
    EXPECT_FALSE(tracker->HasCard(17));
    tracker->m_cardIds = {3, 17};
    // HasCard searches m_cardIds alone, so this list has no part in the answers below.
    tracker->m_inventoryIds = {17};
    EXPECT_TRUE(tracker->HasCard(17));
    EXPECT_FALSE(tracker->HasCard(4));
    EXPECT_NE(engine::SceneObject::Create("Card")->AddComponent<Card>(), nullptr);
}

TEST_F(LegacyCardManagerTest, InventoryEntriesAreNumberedAsTheyAreMadeAndCardEntriesAreNot)
{
    const int start = DECK_UI_CARD::next_card_inventory_instance_id;
    const DECK_UI_CARD first(5, 34);
    const DECK_UI_CARD second(6, -1);
    EXPECT_EQ(first.inventory_id, 5);
    EXPECT_EQ(first.variable_xp_card_id, 34);
    // An entry takes the counter's value before it is raised, so the order of construction decides
    // the numbers.
    EXPECT_EQ(first.inventory_instance_id, start);
    EXPECT_EQ(second.inventory_instance_id, start + 1);
    EXPECT_EQ(first.card_instance, nullptr);

    const auto card = std::make_shared<CardInstance>(9, m_model.Database().GetCardDataByIndex(0), 1);
    const DECK_UI_CARD owned(card);
    EXPECT_EQ(owned.card_instance, card);
    EXPECT_EQ(owned.inventory_id, -1);
    EXPECT_EQ(owned.inventory_instance_id, -1);
    EXPECT_EQ(owned.variable_xp_card_id, -1);
    // Two inventory entries moved the counter by two; making the owned entry used no number.
    EXPECT_EQ(DECK_UI_CARD::next_card_inventory_instance_id, start + 2);
}

}  // namespace
