/*
 * Checks the deck through its public string, its slot operations and its saved JSON. The string
 * tests write a deck, compare the exact text and read it into a second deck, while the rejection
 * tests feed malformed strings to a deck that already has content. The record tests need the
 * fixture's collection filled first, because slots are read back as the collection's own cards.
 * Warnings are checked through a captured console.
 */
#include "gamedata/decks/DeckData.h"

#include <gtest/gtest.h>

#include "engine/testing/ConsoleCapture.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckManager.h"
#include "gamedata/testing/DeckModelFixture.h"
#include "core/singletons/SingletonsManager.h"
#include "gamedata/decks/PublicTeamDecks.h"
#include "storage/playerstate/UserState.h"
#include "gamedata/cards/CardCollectionSave.h"
#include "gamedata/decks/DeckManagerSave.h"

namespace {

class DeckDataTest : public ::testing::Test
{
protected:
    // Creates a card apart from any deck. The inventory id is passed as text and matters just to
    // tests that look cards up by it.
    std::shared_ptr<CardInstance> Card(int cardId, int level, int inventoryId = 0)
    {
        return std::shared_ptr<CardInstance>(m_fixture.m_model.Database().InstantiateCard(cardId, std::to_string(inventoryId), level));
    }

    // Lists card ids in slot order with 0 for an empty slot, the same number the public string
    // uses.
    std::vector<int> SlotIds(const DeckData& deck)
    {
        std::vector<int> ids;
        for (int i = 0; i < DeckData::NUM_SLOTS; ++i)
            ids.push_back(deck.GetCardSlot(i) ? deck.GetCardSlot(i)->GetID() : 0);
        return ids;
    }

    // Declared before the fixture, so the capture exists while the fixture is built and is
    // destroyed after it.
    engine::testing::ConsoleCapture m_console;
    DeckModelFixture m_fixture;
};

TEST_F(DeckDataTest, TheFallbackStringReadsAsTheBuiltInTeam)
{
    DeckData deck;
    ASSERT_TRUE(deck.LoadFromPublicUserState(std::nullopt));
    EXPECT_EQ(deck.GetTeamName(), "VORLINS");
    EXPECT_EQ(SlotIds(deck), (std::vector<int>{2728, 2856, 224, 2680, 2712}));
    EXPECT_EQ(deck.GetCardSlot(0)->GetLevel(), 3);
    EXPECT_EQ(deck.GetCardSlot(2)->GetLevel(), 6);
    // The loader numbers the cards by slot, so the last one has instance id 4.
    EXPECT_EQ(deck.GetCardSlot(4)->GetInstanceID(), 4);
    EXPECT_EQ(deck.GetStripColoursId(), 6);
    EXPECT_EQ(deck.GetTeamStrip(), "player_strip_0");
    EXPECT_EQ(deck.GetFameLevel(), 2);
    EXPECT_EQ(deck.GetChampionRings(), 1);
    // The text survives unchanged because its name is upper-case, short and free of commas, and
    // the database knows its five cards.
    EXPECT_EQ(deck.SavePublicUserStateDeck(), DeckData::FALLBACK_PUBLIC_USER_STATE);
}

struct NameCase
{
    // The name as the player typed it, and below it the form expected in the string, before the
    // reader turns it to upper case.
    std::string m_name;
    std::string m_published;
};

class DeckDataNameTest : public DeckDataTest, public ::testing::WithParamInterface<NameCase>
{
};

TEST_P(DeckDataNameTest, TheNameIsPublishedAndReadBackUpperCased)
{
    DeckData deck;
    deck.SetTeamName(GetParam().m_name);
    const std::string text = deck.SavePublicUserStateDeck();
    // A new deck gives ten zeros for five empty slots, then its default colours 26 and strip 2, so
    // just the name varies.
    EXPECT_EQ(text, "4,0,0,0,0,0,0,0,0,0,0," + GetParam().m_published + ",26,2,0,0");
    DeckData read;
    ASSERT_TRUE(read.LoadFromPublicUserState(text));
    // Upper-cased byte by byte like the loader does, so accented letters are expected to stay
    // lower-case.
    std::string upper = GetParam().m_published;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(read.GetTeamName(), upper);
}

// The first two cases sit on either side of the limit: 16 units stay, 17 become 15. The last name
// has 16 units but 18 bytes, so it would be cut if bytes were counted.
INSTANTIATE_TEST_SUITE_P(Names, DeckDataNameTest,
                         ::testing::Values(NameCase{"Sixteen chars ok", "Sixteen chars ok"},
                                           NameCase{"Seventeen chars!!", "Seventeen chars"},
                                           NameCase{"Hoops, Inc", "Hoops Inc"}, NameCase{"", ""},
                                           NameCase{"\xC3\xA9quipe bien s\xC3\xBBre", "\xC3\xA9quipe bien s\xC3\xBBre"}));

TEST_F(DeckDataTest, CardsStripAndRingsRoundTrip)
{
    DeckData deck;
    // The temporary card lives until the end of the statement, which is enough because the slot
    // keeps a clone.
    deck.SetCardSlot(Card(2736, 4).get(), 0);
    deck.SetCardSlot(Card(904, 2).get(), 3);
    deck.SetTeamNameAndStrip("Rim Runners", 7, 43);
    deck.DeckDataSave.fame_level = 9;
    // Above 65535 on purpose: rings have a wider range than the other numbers.
    deck.DeckDataSave.champion_rings = 70000;
    const std::string text = deck.SavePublicUserStateDeck();
    // Slots 0 and 3 fill the first and fourth pairs; the zeros between them hold the places of the
    // empty slots.
    EXPECT_EQ(text, "4,2736,4,0,0,0,0,904,2,0,0,Rim Runners,43,7,9,70000");

    DeckData read;
    ASSERT_TRUE(read.LoadFromPublicUserState(text));
    // An empty slot is published as card 0, which no database knows: it comes back as card 2728.
    EXPECT_EQ(SlotIds(read), (std::vector<int>{2736, 2728, 2728, 904, 2728}));
    EXPECT_EQ(read.GetCardSlot(0)->GetLevel(), 4);
    EXPECT_EQ(read.GetTeamStripId(), 7);
    EXPECT_EQ(read.GetStripColoursId(), 43);
    EXPECT_EQ(read.GetFameLevel(), 9);
    EXPECT_EQ(read.GetChampionRings(), 70000);
}

TEST_F(DeckDataTest, AnUnknownCardIsReadAsTheDefaultCardAtItsLevel)
{
    DeckData deck;
    // Card 9999 is the unknown one. The level after it, 2, must pass to the card that replaces it.
    ASSERT_TRUE(deck.LoadFromPublicUserState(std::string("4,9999,2,224,1,224,1,224,1,224,1,X,1,1,1,1")));
    EXPECT_EQ(deck.GetCardSlot(0)->GetID(), DeckData::DEFAULT_CARD_ID);
    EXPECT_EQ(deck.GetCardSlot(0)->GetLevel(), 2);
}

TEST_F(DeckDataTest, AVersion3StringHasNoRings)
{
    DeckData deck;
    // Set beforehand so that the 0 expected below proves the load overwrites rings and does not
    // merely leave them alone.
    deck.DeckDataSave.champion_rings = 5;
    ASSERT_TRUE(deck.LoadFromPublicUserState(std::string("3,2728,3,2856,5,224,6,2680,5,2712,1,old team,6,3,2")));
    EXPECT_EQ(deck.GetTeamName(), "OLD TEAM");
    EXPECT_EQ(deck.GetTeamStrip(), "player_strip_3");
    EXPECT_EQ(deck.GetFameLevel(), 2);
    EXPECT_EQ(deck.GetChampionRings(), 0);
}

TEST_F(DeckDataTest, ADeckWithoutAStripNamePublishesStrip4)
{
    DeckData deck;
    // The explicit std::string selects the overload that stores the text as given. An empty strip
    // publishes 4, not the default 2.
    deck.SetTeamStrip(std::string());
    EXPECT_EQ(deck.SavePublicUserStateDeck(), "4,0,0,0,0,0,0,0,0,0,0,ALLEY CATS,26,4,0,0");
}

TEST_F(DeckDataTest, ThePlayersOwnTeamPublishesTheUserStatesFameAndRings)
{
    UserState* user = SingletonsManager::p_instance()->GetSingleton<UserState>().Get();
    ASSERT_NE(user, nullptr);
    user->SetFameLevel(12);
    user->SetChampionshipRings(3);
    DeckData& own = m_fixture.m_deckSave->CreateDeck("default");
    // The deck's own values differ from the user's, so the published text shows which source was
    // used.
    own.DeckDataSave.fame_level = 1;
    own.DeckDataSave.champion_rings = 1;
    // The level read back need not be the 12 that was set, so the test uses what the getter
    // returns. If that were 1, both sources would look alike and the check below would prove
    // nothing.
    ASSERT_NE(user->GetFameLevel(), 1);
    EXPECT_EQ(own.SavePublicUserStateDeck(), "4,0,0,0,0,0,0,0,0,0,0,ALLEY CATS,26,2," + std::to_string(user->GetFameLevel()) + ",3");
    // A deck the manager does not hold publishes its own zeros, although UserState has other
    // values.
    DeckData other;
    EXPECT_EQ(other.SavePublicUserStateDeck(), "4,0,0,0,0,0,0,0,0,0,0,ALLEY CATS,26,2,0,0");
}

class DeckDataRejectTest : public DeckDataTest, public ::testing::WithParamInterface<std::string>
{
};

TEST_P(DeckDataRejectTest, AMalformedStringIsRejectedWithEmptySlots)
{
    DeckData deck;
    // The slot and the name are filled first, since a new deck could not show that slots are
    // emptied while the name is kept.
    deck.SetCardSlot(Card(224, 1).get(), 0);
    deck.SetTeamName("Keep");
    EXPECT_FALSE(deck.LoadFromPublicUserState(GetParam()));
    EXPECT_EQ(SlotIds(deck), (std::vector<int>{0, 0, 0, 0, 0}));
    EXPECT_EQ(deck.GetTeamName(), "Keep");
}

// Covers an unknown version, field counts that do not fit the version (15 and 17 for version 4, 14
// for version 3), text in number fields, and values out of range. 65536 is the first strip number
// refused, and the last field tests the 32-bit limit of rings. Blanks before a number also count
// as malformed, even before the version.
INSTANTIATE_TEST_SUITE_P(
    Strings, DeckDataRejectTest,
    ::testing::Values("", "5,2728,3,2856,5,224,6,2680,5,2712,1,X,6,0,2,1", "4", "4,2728,3,2856,5,224,6,2680,5,2712,1,X,6,0,2",
                      "3,2728,3,2856,5,224,6,2680,5,2712,1,X,6,0", "4,2728,3,2856,5,224,6,2680,5,2712,1,X,6,0,2,1,9",
                      "4,abc,3,2856,5,224,6,2680,5,2712,1,X,6,0,2,1", "4,2728,3,2856,5,224,6,2680,5,2712,1,X,six,0,2,1",
                      "4,2728,3,2856,5,224,6,2680,5,2712,1,X,6,0,2,1x", "4,2728,3,2856,5,224,6,2680,5,2712,1,X,6,99999999999,2,1",
                      "4,2728,3,2856,5,224,6,2680,5,2712,1,X,6,65536,2,1", "4,2728,-3,2856,5,224,6,2680,5,2712,1,X,6,0,2,1",
                      "4,2728,3,2856,5,224,6,2680,5,2712,1,X,6, 1,2,1", "4,2728,3,2856,5,224,6,2680,5,2712,1,X,6,0,2,99999999999",
                      "4,,,,,,,,,,,,,,,", " 4,2728,3,2856,5,224,6,2680,5,2712,1,X,6,0,2,1", ",,,"));

TEST_F(DeckDataTest, TheLoaderHandsOutNoDeckForARejectedString)
{
    // The cases below go through this loader, so the test stops here when none is set.
    ASSERT_EQ(PublicTeamDecks::Loader() != nullptr, true);
    const std::shared_ptr<DeckData> good = PublicTeamDecks::Load(std::string(DeckData::FALLBACK_PUBLIC_USER_STATE));
    ASSERT_TRUE(good);
    EXPECT_EQ(good->GetTeamName(), "VORLINS");
    // A missing string still yields a deck, read from the fallback, whereas a refused one yields
    // none and a warning that quotes it.
    EXPECT_TRUE(PublicTeamDecks::Load(std::nullopt));
    EXPECT_FALSE(PublicTeamDecks::Load(std::string("4,1,2")));
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Warning, "A public team string was rejected: \"4,1,2\""));
}

TEST_F(DeckDataTest, SlotsHoldCopiesAndAreFoundByIdentity)
{
    DeckData deck;
    // Inventory id 17 is what later links this card to its clone in the slot.
    const auto card = Card(224, 3, 17);
    // 5 and -1 are the nearest positions outside the valid range on each side.
    EXPECT_FALSE(deck.SetCardSlot(card.get(), 5));
    EXPECT_FALSE(deck.SetCardSlot(card.get(), -1));
    EXPECT_TRUE(deck.SetCardSlot(card.get(), CardDeckPos::DeckSlot3));
    const auto copy = deck.GetCardSlot(CardDeckPos::DeckSlot3);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy.get(), card.get());
    // The original is not in the deck by identity, yet GetMatchingCard below finds its clone by
    // the inventory id.
    EXPECT_EQ(deck.GetCardDeckPos(card.get()), CardDeckPos::DeckNotInDeck);
    EXPECT_EQ(deck.GetCardDeckPos(copy.get()), CardDeckPos::DeckSlot3);
    EXPECT_EQ(deck.GetMatchingCard(*card), copy);
    EXPECT_FALSE(deck.RemoveCard(card.get()));
    EXPECT_FALSE(deck.RemoveCard(nullptr));
    EXPECT_FALSE(deck.GetCardSlot(7));
    // Starts with the original card in the list, so the comparison fails unless the call clears it
    // first.
    std::vector<std::shared_ptr<CardInstance>> team{card};
    deck.GetAllCardInstancesInTeam(team);
    EXPECT_EQ(team, (std::vector<std::shared_ptr<CardInstance>>{copy}));
    EXPECT_TRUE(deck.RemoveCard(copy.get()));
    EXPECT_FALSE(deck.GetCardSlot(2));
}

TEST_F(DeckDataTest, MetaDifficultyCountsEvolutionLevels)
{
    DeckData deck;
    for (int slot = 0; slot < 4; ++slot)
        deck.SetCardSlot(Card(224, 1).get(), slot);
    // Four cards leave a slot empty, which gives 1 outright. The 1 after the fifth card is
    // computed: five cards at evolution level 0 make 5 - 4.
    EXPECT_EQ(deck.GetTeamMetaDifficulty(), 1);
    deck.SetCardSlot(Card(224, 1).get(), 4);
    EXPECT_EQ(deck.GetTeamMetaDifficulty(), 1);
    deck.SetCardSlot(Card(2856, 1).get(), 4);  // evolution 4
    // Four cards count 1 each and the evolved one 5, so 9 - 4 = 5.
    EXPECT_EQ(deck.GetTeamMetaDifficulty(), 5);
}

TEST_F(DeckDataTest, SetTeamNameAndStripSkipsTheUnsetParts)
{
    DeckData deck;
    // An empty name and two -1 values change nothing, so the defaults must still be there.
    deck.SetTeamNameAndStrip("", -1, -1);
    EXPECT_EQ(deck.GetTeamName(), "ALLEY CATS");
    EXPECT_EQ(deck.GetTeamStrip(), "player_strip_2");
    EXPECT_EQ(deck.GetStripColoursId(), 26);
    deck.SetTeamNameAndStrip("Hawks", 5, -1);
    EXPECT_EQ(deck.GetTeamName(), "Hawks");
    EXPECT_EQ(deck.GetTeamStripId(), 5);
    EXPECT_EQ(deck.GetStripColoursId(), 26);
}

TEST_F(DeckDataTest, TheRecordTextKeepsNullSlotsAndTakesTheCollectionsOwnCards)
{
    // Fills the collection from empty record texts; without owned cards the lookups below would
    // have nothing to find.
    m_fixture.ReadRecords("", "", "");
    const auto owned = m_fixture.m_collection->GetCardByID(2656);
    ASSERT_TRUE(owned);
    DeckData deck;
    // The slot holds a clone, but it is saved under the owned card's inventory id, and that id
    // leads Read back to the original.
    deck.SetCardSlot(owned.get(), 1);
    deck.SetTeamNameAndStrip("Saved", 6, 10);
    deck.DeckDataSave.fame_level = 4;
    deck.DeckDataSave.champion_rings = 2;
    const std::string text = deck.DeckDataSave.Save();
    // Slot 0 is null and slot 1 opens with an escaped quote, which shows the card is stored as a
    // string and not as a nested object.
    EXPECT_EQ(text.rfind("{\"card_slots\":[null,\"{", 0), 0u) << text;
    EXPECT_NE(text.find("],\"team_colours_id\":10,\"team_name\":\"Saved\",\"team_strip\":\"player_strip_6\",\"fame\":4,\"champ\":2}"),
              std::string::npos)
        << text;

    DeckData read;
    read.DeckDataSave.Read(text);
    EXPECT_EQ(read.GetCardSlot(1), owned);  // the very owned card, not a copy
    EXPECT_FALSE(read.GetCardSlot(0));
    EXPECT_FALSE(read.GetCardSlot(4));
    EXPECT_EQ(read.GetTeamName(), "Saved");
    EXPECT_EQ(read.GetChampionRings(), 2);
}

TEST_F(DeckDataTest, AMissingKeyKeepsItsDefaultAndIsLogged)
{
    DeckData deck;
    // Colours are missing and fame is not a number. Both must keep their defaults, while the
    // readable name is still taken.
    deck.DeckDataSave.Read(R"({"card_slots":[null,null,null,null,null],"team_name":"Half","fame":"x"})");
    EXPECT_EQ(deck.GetTeamName(), "Half");
    EXPECT_EQ(deck.GetStripColoursId(), 26);
    EXPECT_EQ(deck.GetFameLevel(), 0);
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Warning, "member \"team_colours_id\" is missing"));
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Warning, "member \"fame\" cannot be read"));
}

TEST_F(DeckDataTest, TheEarlierFormFindsCardsByTheirInventoryIdText)
{
    m_fixture.ReadRecords("", "", "");
    DeckData deck;
    // Numbers are quoted throughout, as the earlier form wrote them. Slots 1, 2 and 4 have no key
    // and stay empty.
    deck.DeckDataSave.ReadOld(R"({"0":{"id":"2736","lvl":"1","inv":"0"},"3":{"id":"904","lvl":"1","inv":"4"},)"
                              R"("team_colours_id":"3","team_name":"Old","team_strip":"player_strip_1","fame":"1","champ":"0"})");
    EXPECT_EQ(deck.GetCardSlot(0), m_fixture.m_collection->GetCardByInstanceID(0));
    EXPECT_EQ(deck.GetCardSlot(3), m_fixture.m_collection->GetCardByInstanceID(4));
    EXPECT_FALSE(deck.GetCardSlot(1));
    EXPECT_EQ(deck.GetStripColoursId(), 3);
}

}  // namespace
