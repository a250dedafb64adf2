/*
 * Checks DeckManager's lookups against a real decks record supplied by the model fixture. The
 * tests go from the usual single team to unknown names, two decks under one name and a manager
 * without a record.
 */
#include "gamedata/decks/DeckManager.h"

#include <gtest/gtest.h>

#include "engine/testing/ConsoleCapture.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/testing/DeckModelFixture.h"
#include "gamedata/decks/DeckManagerSave.h"

namespace {

class DeckManagerTest : public ::testing::Test
{
protected:
    DeckManager& Manager() { return *m_fixture.m_deckManager; }

    engine::testing::ConsoleCapture m_console;
    DeckModelFixture m_fixture;
};

TEST_F(DeckManagerTest, TheDefaultDeckIsThePlayersTeamAfterAReset)
{
    m_fixture.ReadRecords("", "", "");
    ASSERT_EQ(Manager().GetNumDecks(), 1);
    DeckData* team = Manager().GetDeck(DeckManager::DEFAULT_DECK);
    ASSERT_NE(team, nullptr);
    // The same address is expected: the manager hands out the record's own deck, so edits through
    // it reach what is saved.
    EXPECT_EQ(team, m_fixture.m_deckSave->DeckMap.front().Data.get());
    EXPECT_EQ(Manager().EditDeck("default"), team);
    EXPECT_EQ(Manager().GetIdForDeck(team), "default");
}

TEST_F(DeckManagerTest, UnknownNamesAndDecksGiveNone)
{
    m_fixture.ReadRecords("", "", "");
    // Names are compared exactly, so a capital letter is enough to miss.
    EXPECT_EQ(Manager().GetDeck("Default"), nullptr);
    DeckData stranger;
    EXPECT_EQ(Manager().GetIdForDeck(&stranger), "");
    EXPECT_EQ(Manager().GetIdForDeck(nullptr), "");
    // An unknown name must be ignored quietly; the check below shows that the default deck did not
    // take the new name instead.
    Manager().SetTeamNameAndStrip("nobody", "Name", 3, 4);
    EXPECT_EQ(Manager().GetDeck("default")->GetTeamName(), "");
}

TEST_F(DeckManagerTest, TheFirstOfTwoDecksWithOneNameIsFound)
{
    DeckData& first = m_fixture.m_deckSave->CreateDeck("default");
    DeckData& second = m_fixture.m_deckSave->CreateDeck("default");
    EXPECT_EQ(Manager().GetDeck("default"), &first);
    // This lookup goes by address, so the second deck is found too, although its name alone would
    // lead to the first.
    EXPECT_EQ(Manager().GetIdForDeck(&second), "default");
    Manager().SetTeamNameAndStrip("default", "Comets", 1, 2);
    EXPECT_EQ(first.GetTeamName(), "Comets");
    EXPECT_EQ(first.GetTeamStrip(), "player_strip_1");
    EXPECT_EQ(first.GetStripColoursId(), 2);
    // The second deck keeps the name a newly created deck starts with, so the edit reached the
    // first one alone.
    EXPECT_EQ(second.GetTeamName(), "ALLEY CATS");
}

TEST_F(DeckManagerTest, WithoutARecordThereAreNoDecks)
{
    Manager().SetDeckManagerSave(nullptr);
    EXPECT_EQ(Manager().GetNumDecks(), 0);
    EXPECT_EQ(Manager().GetDeck("default"), nullptr);
}

}  // namespace
