/*
 * Checks the decks record through a model fixture that ties it to a card collection, an inventory
 * id counter and a DeckManager. The tests cover the random starter team, saving and reading, the
 * kept state, the earlier text form and the debug print. The main fixture replaces the team
 * services with hooks that write each call into a list, so a test can check what was pushed and in
 * which order.
 */
#include "gamedata/decks/DeckManagerSave.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "core/json/Json.h"
#include "engine/Random.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckManager.h"
#include "gamedata/testing/DeckModelFixture.h"
#include "gamedata/cards/CardCollectionSave.h"
#include "storage/records/NextInventoryID.h"
#include "storage/records/NextInventoryIdSave.h"
#include "storage/records/TeamDataServices.h"

namespace {

// Base of most tests here: Record() is the decks record under test and Team() its first deck,
// fetched anew at each call because reads, resets and restores replace the deck objects.
class DeckManagerSaveTest : public ::testing::Test
{
protected:
    void SetUp() override { InstallHooks(); }

    void InstallHooks()
    {
        // The hooks capture this test object and append to m_calls, so the list holds reloads and
        // names in the order they were sent.
        TeamDataServices services;
        services.m_reloadTeams = [this](bool playerOnly) { m_calls.push_back(playerOnly ? "reload player" : "reload all"); };
        services.m_setPlayersTeamName = [this](const std::string& name) { m_calls.push_back("team name " + name); };
        services.m_setProfileTeamName = [this](const std::string& name) { m_calls.push_back("profile " + name); };
        TeamDataServices::Install(std::move(services));
    }

    DeckManagerSave& Record() { return *m_fixture.m_deckSave; }
    DeckData& Team() { return *Record().DeckMap.at(0).Data; }

    // Declared before the model fixture, so the capture is running while the fixture is built and
    // still there when it is torn down.
    engine::testing::ConsoleCapture m_console;
    std::unique_ptr<DeckModelFixture> m_owned = std::make_unique<DeckModelFixture>();
    DeckModelFixture& m_fixture = *m_owned;  // until m_owned is reset
    std::vector<std::string> m_calls;
};

TEST_F(DeckManagerSaveTest, TheStarterTeamGetsTheStartersAStripAndAColourSet)
{
    // Seeding before each round makes the random strip and colours repeatable, so a failing seed
    // fails again on the next run.
    for (int seed = 0; seed < 40; ++seed)
    {
        engine::Random::InitState(seed);
        m_fixture.ReadRecords("", "", "");
        ASSERT_EQ(Record().DeckMap.size(), 1u);
        EXPECT_EQ(Record().DeckMap[0].Name, "default");
        EXPECT_EQ(Team().GetTeamName(), "");
        EXPECT_GE(Team().GetTeamStripId(), 0);
        EXPECT_LE(Team().GetTeamStripId(), 7);
        const auto& colours = DeckManagerSave::STARTER_COLOURS_IDS;
        EXPECT_NE(std::find(colours.begin(), colours.end(), Team().GetStripColoursId()), colours.end());
    }
    // The starter ids in slot order. The collection numbered its cards in the same order, so slot
    // 0 holds instance 0 and slot 4 holds instance 4.
    const std::vector<int> expected{2736, 2656, 2464, 2896, 904};
    for (int slot = 0; slot < 5; ++slot)
    {
        const auto card = Team().GetCardSlot(slot);
        ASSERT_TRUE(card);
        EXPECT_EQ(card->GetID(), expected[static_cast<std::size_t>(slot)]);
        EXPECT_EQ(card->GetInstanceID(), slot);
    }
    // No name yet: the teams reload, and no empty name goes out as the player's.
    EXPECT_EQ(m_calls.back(), "reload all");
    // Covers the calls of all forty rounds, not just the last one.
    EXPECT_EQ(std::count_if(m_calls.begin(), m_calls.end(), [](const std::string& call) { return call != "reload all"; }), 0);
}

TEST_F(DeckManagerSaveTest, ResetDrawsEveryStripAndColourSetOverManySeeds)
{
    std::set<int> strips;
    std::set<int> colours;
    // With eleven colour sets, 400 seeds leave next to no chance of missing one, and the fixed
    // seeds give the same draws on each run.
    for (int seed = 0; seed < 400; ++seed)
    {
        engine::Random::InitState(seed);
        Record().Reset();
        strips.insert(Team().GetTeamStripId());
        colours.insert(Team().GetStripColoursId());
    }
    // The exact set shows both ends of the range: strip 7 is reached and 8 is not.
    EXPECT_EQ(strips, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(colours.size(), 11u);
}

TEST(DeckManagerSaveStartersTest, WithFewerKnownStartersOnlyTheirSlotsAreFilled)
{
    engine::testing::ConsoleCapture console;
    // Of these three cards 2656 and 904 are starters and 224 is not. The two starters close up
    // into slots 0 and 1, the remaining slots stay empty, and the collection ends with two cards.
    DeckModelFixture fixture({{2656, 0, -1}, {904, 0, -1}, {224, 0, -1}});
    fixture.ReadRecords("", "", "");
    DeckData& team = *fixture.m_deckSave->DeckMap.at(0).Data;
    ASSERT_TRUE(team.GetCardSlot(0));
    EXPECT_EQ(team.GetCardSlot(0)->GetID(), 2656);
    EXPECT_EQ(team.GetCardSlot(1)->GetID(), 904);
    EXPECT_FALSE(team.GetCardSlot(2));
    EXPECT_FALSE(team.GetCardSlot(4));
    EXPECT_EQ(fixture.m_collection->GetCollectionSize(), 2);
}

TEST_F(DeckManagerSaveTest, ReadingInTheSaveTreesOrderRebuildsTheTeamFromTheCollection)
{
    m_fixture.ReadRecords("", "", "");
    Team().SetTeamName("Night Owls");
    const std::string inventory = m_fixture.m_inventoryIdSave->Save();
    const std::string collection = m_fixture.m_collectionSave->Save();
    const std::string decks = Record().Save();
    // The escaped quotes show that a deck is stored as a text inside the array and not as a nested
    // object.
    EXPECT_EQ(decks.rfind("{\"decks\":[\"{\\\"card_slots\\\":[", 0), 0u) << decks;

    // All three texts were taken beforehand, since m_fixture, Record() and Team() refer to a
    // destroyed object from here on.
    m_owned.reset();  // one engine at a time
    DeckModelFixture other;
    InstallHooks();
    other.ReadRecords(inventory, collection, decks);
    DeckData* team = other.m_deckManager->GetDeck("default");
    ASSERT_NE(team, nullptr);
    EXPECT_EQ(team->GetTeamName(), "Night Owls");
    // Compared with the second model's own collection: the slots must hold its cards, found by
    // inventory id.
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_EQ(team->GetCardSlot(slot), other.m_collection->GetCardByInstanceID(slot));
    // The five starters took ids 0 to 4, so the next one to hand out is 5.
    EXPECT_EQ(other.m_nextInventoryId->GetNextInventoryIdSave(), 5);
    EXPECT_EQ(m_calls.back(), "profile Night Owls");
    // m_calls still holds the first model's calls, so the check counts from the end: a read with a
    // name adds the reload, the team name and the profile name, which puts the reload third from
    // last.
    EXPECT_EQ(m_calls[m_calls.size() - 3], "reload all");
}

TEST_F(DeckManagerSaveTest, ARestoreBuildsTheDecksTheirTextReadsAndNeedsEverySlotFilled)
{
    m_fixture.ReadRecords("", "", "");
    Team().SetTeamName("Night Owls");
    Team().SetTeamStrip(3);
    // Passes the record through its own text first, so the kept state is taken from decks that a
    // read has built.
    Record().Read(Record().Save());
    const std::unique_ptr<SaveRecord::KeptState> kept = Record().KeepState();
    ASSERT_TRUE(kept);
    const std::string read = Record().Save();

    // The name, a slot and the number of decks are all changed after the state was kept, so the
    // restore has to undo each of them.
    Team().SetTeamName("Changed");
    Team().SetCardSlot(m_fixture.m_collection->GetCardByInstanceID(0).get(), 1);
    Record().CreateDeck("extra");
    m_calls.clear();
    ASSERT_TRUE(Record().RestoreState(*kept));
    EXPECT_EQ(Record().Save(), read);
    ASSERT_EQ(Record().DeckMap.size(), 1u);
    EXPECT_EQ(Record().DeckMap[0].Name, "default");
    for (int slot = 0; slot < 5; ++slot)
        EXPECT_EQ(Team().GetCardSlot(slot), m_fixture.m_collection->GetCardByInstanceID(slot));
    // The list was emptied just before the restore, so this is all that it sent: the reload first,
    // then the name to both receivers.
    EXPECT_EQ(m_calls, (std::vector<std::string>{"reload all", "team name Night Owls", "profile Night Owls"}));

    // An empty slot is looked up again by a read, so only the text puts such a deck back.
    Team().ClearCardSlot(CardDeckPos::DeckSlot3);
    EXPECT_FALSE(Record().KeepState());
}

TEST_F(DeckManagerSaveTest, TwoDeckTextsReadAsTwoDefaultDecks)
{
    DeckData first;
    first.SetTeamName("One");
    DeckData second;
    second.SetTeamName("Two");
    // The third element is a number and not a deck text. It has to be logged as element 2 and left
    // out without harming the two decks before it.
    JsonList texts{JsonValue(first.DeckDataSave.Save()), JsonValue(second.DeckDataSave.Save()), JsonValue(7)};
    JsonDictionary members;
    members.Set("decks", std::move(texts));
    Record().Read(JSON::Serialise(JsonValue(std::move(members)), false, false));
    ASSERT_EQ(Record().DeckMap.size(), 2u);
    EXPECT_EQ(Record().DeckMap[1].Name, "default");
    // Both decks bear the same name, so the lookup gives the one that came first in the array.
    EXPECT_EQ(m_fixture.m_deckManager->GetDeck("default")->GetTeamName(), "One");
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Warning, "element 2 of \"decks\" cannot be read"));
}

TEST_F(DeckManagerSaveTest, TheEarlierFormReadsEveryValueOfTheDecksObject)
{
    m_fixture.ReadRecords("", "", "");
    // In this form the decks are an object keyed by name, a card sits under its slot number and
    // the numbers are written as strings. The deck is called "main" here to show that the key is
    // not kept.
    Record().ReadOld(R"({"decks":{"main":{"0":{"id":"2736","lvl":"1","inv":"0"},"team_colours_id":"3","team_name":"Old",)"
                     R"("team_strip":"player_strip_1","fame":"1","champ":"0"}}})");
    ASSERT_EQ(Record().DeckMap.size(), 1u);
    EXPECT_EQ(Record().DeckMap[0].Name, "default");
    EXPECT_EQ(Team().GetTeamName(), "Old");
    // The card's "inv" of 0 leads to the collection's card with instance id 0.
    EXPECT_EQ(Team().GetCardSlot(0), m_fixture.m_collection->GetCardByInstanceID(0));
}

TEST_F(DeckManagerSaveTest, PrintStateListsEveryDeck)
{
    m_fixture.ReadRecords("", "", "");
    Team().SetTeamName("Owls");
    const std::string state = Record().PrintState();
    // Matches from the heading to the end of the first slot's line, which fixes the indenting
    // commas and the two-digit slot number.
    EXPECT_NE(state.find("Decks\n,default\n,,Cards\n,,,00,CardId = 2736,Level = 1\n"), std::string::npos) << state;
    EXPECT_NE(state.find("\n,,TeamName,Owls\n"), std::string::npos) << state;
}

}  // namespace
