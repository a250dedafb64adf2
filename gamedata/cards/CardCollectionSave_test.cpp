/*
 * Checks how the collection record reads, saves, resets, stashes and restores cards, and how the
 * inventory id counter follows. Most tests build a save text with CardText and CollectionText,
 * read it into the fixture's record and compare lists, counter and console output. The fixture's
 * collection component reacts to the seen-card events, so expected seen sets include earlier
 * evolutions of owned cards. The last tests cover the counter itself, with and without its record.
 */
#include "gamedata/cards/CardCollectionSave.h"

#include <gtest/gtest.h>

#include "core/json/Json.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/testing/DeckModelFixture.h"
#include "engine/SceneObject.h"
#include "storage/records/NextInventoryID.h"
#include "storage/records/NextInventoryIdSave.h"

namespace {

using engine::LogSeverity;

// Holds all five keys that StashCard demands, so the text serves as an owned or a stashed card.
// Experience is fixed at 5 and the level defaults to 2, which tells loaded values from those of a
// fresh level-1 card.
std::string CardText(int cardId, int inventoryId, int level = 2)
{
    return "{\"v\":1,\"inv\":" + std::to_string(inventoryId) + ",\"id\":" + std::to_string(cardId) +
           ",\"exp\":5,\"lvl\":" + std::to_string(level) + ",\"nmp\":0,\"tps\":0,\"oow\":0,\"ool\":0}";
}

// Card texts are stored as JSON strings, so their inner quotes must be escaped before they go into
// the list.
std::string Quoted(const std::string& text) { return JSON::Serialise(JsonValue(text), false, false); }

// Cards and stash entries are passed as plain card texts and quoted here, while the seen argument
// is inserted as it stands and must already be a JSON array.
std::string CollectionText(const std::vector<std::string>& cards, const std::vector<std::string>& stashed = {},
                           const std::string& seen = "[]")
{
    std::string list;
    for (std::size_t i = 0; i < cards.size(); ++i)
        list += (i ? "," : "") + Quoted(cards[i]);
    std::string stash;
    for (std::size_t i = 0; i < stashed.size(); ++i)
        stash += (i ? "," : "") + Quoted(stashed[i]);
    return "{\"cards\":[" + list + "],\"new\":[],\"stashed\":[" + stash + "],\"seen\":" + seen + ",\"clearedSeen\":false}";
}

class CardCollectionSaveTest : public ::testing::Test
{
protected:
    CardCollectionSave& Record() { return *m_fixture.m_collectionSave; }
    int Counter() { return m_fixture.m_nextInventoryId->GetNextInventoryIdSave(); }

    std::vector<int> Ids(const CardCollectionSave::CardList& cards)
    {
        std::vector<int> ids;
        for (const auto& card : cards)
            ids.push_back(card->GetID());
        return ids;
    }

    // Declared before the fixture, so it is constructed first and destroyed last and can capture
    // what the fixture logs in between.
    engine::testing::ConsoleCapture m_console;
    DeckModelFixture m_fixture;
};

TEST_F(CardCollectionSaveTest, ReadingRaisesTheInventoryIdCounterPastEveryCard)
{
    m_fixture.m_inventoryIdSave->Read("10");
    Record().Read(CollectionText({CardText(224, 41)}));
    // 41 is not below 10, so the counter becomes 41 + 1. In the second half 41 is below 50 and the
    // counter stays.
    EXPECT_EQ(Counter(), 42);
    m_fixture.m_inventoryIdSave->Read("50");
    Record().Read(CollectionText({CardText(224, 41)}));
    EXPECT_EQ(Counter(), 50);
}

TEST_F(CardCollectionSaveTest, ReadingTheCounterAfterTheCollectionWouldUndoTheRaise)
{
    // Why the save tree reads the inventory id first.
    m_fixture.ReadRecords("10", CollectionText({CardText(224, 41)}), "");
    EXPECT_EQ(Counter(), 42);
    // Reading the counter's record sets it outright and does not look at the cards, so id 41 would
    // be free to be handed out again.
    m_fixture.m_inventoryIdSave->Read("10");
    EXPECT_EQ(Counter(), 10);
}

TEST_F(CardCollectionSaveTest, ReadRestoresEveryCardValue)
{
    Record().Read(CollectionText({CardText(224, 3, 4), CardText(904, 8)}));
    ASSERT_EQ(Ids(Record().CardCollection), (std::vector<int>{224, 904}));
    const CardInstance& card = *Record().CardCollection[0];
    EXPECT_EQ(card.GetInstanceID(), 3);
    EXPECT_EQ(card.GetLevel(), 4);
    EXPECT_EQ(card.GetExp(), 5);
    // The text says false; a completed Read sets the flag to true regardless.
    EXPECT_TRUE(Record().HasClearedSeen);
}

TEST_F(CardCollectionSaveTest, ARestoreWritesTheReadValuesIntoTheSameCardsAndFailsForOtherCards)
{
    const std::string text = CollectionText({CardText(224, 3, 4), CardText(904, 8)}, {}, "[\"224\"]");
    m_fixture.m_inventoryIdSave->Read("9");
    Record().Read(text);
    const std::unique_ptr<SaveRecord::KeptState> kept = Record().KeepState();
    ASSERT_TRUE(kept);
    const std::string read = Record().Save();
    // Copies the pointers, not the cards: the setters below change the record's own objects, and
    // the later comparison proves that those same objects are still in place.
    const CardCollectionSave::CardList cards = Record().CardCollection;

    cards[0]->SetExp(60);
    cards[1]->SetLevel(9);
    Record().CardsSeen.insert(2736);
    // Set below both card ids to show the raise: id 3 lifts the counter from 2 to 4, then id 8
    // lifts it to 9.
    m_fixture.m_inventoryIdSave->Read("2");
    ASSERT_TRUE(Record().RestoreState(*kept));
    EXPECT_EQ(Record().CardCollection, cards);
    EXPECT_EQ(Record().Save(), read);
    EXPECT_EQ(Counter(), 9) << "raised past the cards, as a read raises it";

    // One more card makes the lists differ from the kept ones. The restore must then fail without
    // changing anything, which the unchanged save text confirms.
    m_fixture.m_collection->AddCardInstance("12", 2736);
    const std::string withNewCard = Record().Save();
    EXPECT_FALSE(Record().RestoreState(*kept));
    EXPECT_EQ(Record().Save(), withNewCard);
}

TEST_F(CardCollectionSaveTest, ResetCreatesTheStartersWithIds0To4InBothLists)
{
    m_fixture.ReadRecords("", "", "");
    ASSERT_EQ(Ids(Record().CardCollection), (std::vector<int>{2736, 2656, 2464, 2896, 904}));
    for (int i = 0; i < 5; ++i)
    {
        EXPECT_EQ(Record().CardCollection[static_cast<std::size_t>(i)]->GetInstanceID(), i);
        // Compares pointers: after a reset, both lists hold the same object.
        EXPECT_EQ(Record().CardCollection[static_cast<std::size_t>(i)], Record().NewCards[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(Counter(), 5);
    // Five starters give seven seen ids, because 2736 also marks its earlier evolutions 2734 and
    // 2735.
    EXPECT_EQ(Record().CardsSeen, (std::set<int>{904, 2464, 2656, 2734, 2735, 2736, 2896}));
    EXPECT_FALSE(Record().HasClearedSeen);
}

TEST_F(CardCollectionSaveTest, SavingAfterAResetGivesTheStartersAndReadsBackAsCleared)
{
    m_fixture.ReadRecords("", "", "");
    const std::string text = Record().Save();
    const JsonValue saved = JSON::Deserialise(text);
    const JsonDictionary& members = saved.AsDictionary();
    std::vector<std::string> keys;
    for (const auto& [key, value] : members)
        keys.push_back(key);
    // Pins the order in which the members are written as well as their names.
    EXPECT_EQ(keys, (std::vector<std::string>{"cards", "new", "stashed", "seen", "clearedSeen"}));
    ASSERT_EQ(members.At("cards").AsList().size(), 5u);
    EXPECT_TRUE(members.At("cards").AsList()[0].IsString());
    EXPECT_EQ(members.At("new"), members.At("cards"));
    EXPECT_TRUE(members.At("stashed").AsList().empty());
    // The ids are strings but sorted as numbers, so 904 comes first.
    EXPECT_EQ(JSON::Serialise(members.At("seen"), false, false), R"(["904","2464","2656","2734","2735","2736","2896"])");
    EXPECT_EQ(members.At("clearedSeen"), JsonValue(false));

    Record().Read(text);
    EXPECT_NE(Record().Save().find("\"clearedSeen\":true"), std::string::npos);
    EXPECT_EQ(Ids(Record().NewCards), (std::vector<int>{2736, 2656, 2464, 2896, 904}));
    // After a read the new cards have the same ids but are separate objects, unlike after a reset.
    EXPECT_NE(Record().NewCards[0], Record().CardCollection[0]);
}

// 77 belongs to no owned card and still stays. Owning 2735 adds that id and its earlier evolution
// 2734.
TEST_F(CardCollectionSaveTest, SeenKeepsUnexplainedIdsAndAddsOwnedOnes)
{
    Record().Read(CollectionText({CardText(2735, 1)}, {}, R"(["77"])"));
    EXPECT_EQ(Record().CardsSeen, (std::set<int>{77, 2734, 2735}));
}

TEST_F(CardCollectionSaveTest, ACardTheDatabaseNoLongerKnowsSurvivesInTheStash)
{
    const std::string unknown = CardText(9999, 6, 9);
    Record().Read(CollectionText({CardText(224, 1), unknown, CardText(904, 2)}));
    EXPECT_EQ(Ids(Record().CardCollection), (std::vector<int>{224, 904}));
    EXPECT_EQ(Record().StashedCards, (std::vector<std::string>{unknown}));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "card 9999 is not in the card database; kept in the stash"));

    // The first read finds the unknown card under "cards", the second under "stashed". An equal
    // second save shows that the text no longer changes, so level 9 and the rest are kept.
    const std::string saved = Record().Save();
    Record().Read(saved);
    EXPECT_EQ(Ids(Record().CardCollection), (std::vector<int>{224, 904}));
    EXPECT_EQ(Record().StashedCards, (std::vector<std::string>{unknown}));
    EXPECT_EQ(Record().Save(), saved);
}

TEST_F(CardCollectionSaveTest, StashedCardsComeBackWhereTheDatabaseKnowsThemWithWhatTheyHeld)
{
    const std::string lost = CardText(9999, 6);
    // Three cases in one stash: a known card returns behind the owned one, an unknown card stays,
    // and the empty text is dropped.
    Record().Read(CollectionText({CardText(224, 1)}, {CardText(2656, 12, 7), lost, ""}));
    ASSERT_EQ(Ids(Record().CardCollection), (std::vector<int>{224, 2656}));
    EXPECT_EQ(Record().CardCollection[1]->GetLevel(), 7);
    EXPECT_EQ(Record().CardCollection[1]->GetExp(), 5);
    EXPECT_EQ(Record().CardCollection[1]->GetInstanceID(), 12);
    EXPECT_EQ(Record().StashedCards, (std::vector<std::string>{lost}));
    EXPECT_TRUE(Record().CardsSeen.contains(2656));
}

TEST_F(CardCollectionSaveTest, ABrokenStashEndsOnlyTheStashStep)
{
    // The stashed card lacks "inv", "exp" and "lvl", so StashCard throws. Read swallows that and
    // still goes on to "seen".
    Record().Read(R"({"cards":[],"new":[],"stashed":["{\"v\":1,\"id\":224}"],"seen":["5"],"clearedSeen":false})");
    EXPECT_TRUE(Record().StashedCards.empty());
    EXPECT_EQ(Record().CardsSeen, (std::set<int>{5}));
    // Called directly, the same check reaches the caller as an exception.
    EXPECT_THROW(Record().StashCard("[]"), SaveRecordValueError);
}

TEST_F(CardCollectionSaveTest, MissingKeysAreLoggedAndTheRestIsRead)
{
    // The second card omits the "nmp", "tps", "oow" and "ool" values and still loads. The escaped
    // quotes keep it a string inside the list.
    Record().Read(R"({"cards":["not json", ")" + std::string("{\\\"v\\\":1,\\\"inv\\\":3,\\\"id\\\":224,\\\"exp\\\":0,\\\"lvl\\\":1}") +
                  R"("],"seen":["x"]})");
    EXPECT_EQ(Ids(Record().CardCollection), (std::vector<int>{224}));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "element 0 of \"cards\" cannot be read"));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "member \"new\" is missing"));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "member \"seen\" cannot be read"));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Warning, "member \"clearedSeen\" is missing"));
    // One bad id makes the whole "seen" member unreadable; 224 is there because the card is owned,
    // not because it was stored.
    EXPECT_EQ(Record().CardsSeen, (std::set<int>{224}));
}

TEST_F(CardCollectionSaveTest, TheEarlierFormReadsObjectsAndTextsAndRaisesNoSeenEvents)
{
    m_fixture.m_inventoryIdSave->Read("3");
    // Three elements for three paths: an object with its numbers as strings, a card text, and the
    // number 7, which is neither and is skipped.
    const std::string text = R"({"cards":[{"v":1,"inv":"4","id":"224","exp":"0","lvl":"2"},")" +
                             std::string(R"({\"v\":1,\"inv\":9,\"id\":904,\"exp\":0,\"lvl\":1})") +
                             R"(",7],"new":[{"v":1,"inv":"4","id":"224","exp":"0","lvl":"2"}],"stashed":[],"seen":["224"],"clearedseen":0})";
    Record().ReadOld(text);
    EXPECT_EQ(Ids(Record().CardCollection), (std::vector<int>{224, 904}));
    EXPECT_EQ(Ids(Record().NewCards), (std::vector<int>{224}));
    // From 3, id 4 raises the counter to 5 and id 9 raises it to 10. The new card's id 4 is below
    // that and changes nothing.
    EXPECT_EQ(Counter(), 10);
    // 904 is owned but not marked, since this read takes the seen ids from the text alone.
    EXPECT_EQ(Record().CardsSeen, (std::set<int>{224}));
    EXPECT_FALSE(Record().HasClearedSeen);
    EXPECT_TRUE(m_console.Contains(LogSeverity::Info, "!!! CardData Format 1"));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Info, "!!! CardData Format 2"));
    EXPECT_TRUE(m_console.Contains(LogSeverity::Info, "!!! CardData Unknown Format"));
}

TEST_F(CardCollectionSaveTest, PrintStateListsCardsSeenAndStash)
{
    // Card 9999 is unknown and remains stashed, so the stash line has an entry to print.
    Record().Read(CollectionText({CardText(224, 1, 3)}, {CardText(9999, 2)}));
    const std::string state = Record().PrintState();
    EXPECT_NE(state.find("x,CARD COLLECTION,x"), std::string::npos);
    EXPECT_NE(state.find("CardCollection\nCardId = 224,Level = 3\nCardsSeen,000= 224,\nNewCards\nStashedCards,000= "),
              std::string::npos)
        << state;
}

// Uses the record on its own, without the deck fixture, since parsing and printing need no other
// record.
TEST(NextInventoryIdSaveTest, TheCounterIsPlainDecimalText)
{
    engine::testing::ConsoleCapture console;
    NextInventoryIdSave record;
    record.Read("12");
    EXPECT_EQ(record.NextInventoryID, 12);
    EXPECT_EQ(record.Save(), "12");
    // The counter was 12, so the 0 expected next shows that ReadOld resets it and does not take
    // over 57.
    record.ReadOld("57");
    EXPECT_EQ(record.NextInventoryID, 0);
    record.Read("twelve");
    EXPECT_EQ(record.NextInventoryID, 0);
    EXPECT_TRUE(console.Contains(LogSeverity::Warning, "NextInventoryIdSave: the counter \"twelve\" cannot be read"));
    record.NextInventoryID = 7;
    EXPECT_EQ(record.PrintState(), "\nx,x,x,x,x,x,x,x,x,x,Next Inventory ID,x,x,x,x,x,x,x,x,x,x\n\nNextInventoryID,7");
}

TEST_F(CardCollectionSaveTest, GetAndIncreaseIdHandsOutTheCounterThenAdvances)
{
    m_fixture.m_inventoryIdSave->Reset();
    // The value before the increase is returned, so two calls give 0 and 1 and leave 2 as the next
    // id.
    EXPECT_EQ(m_fixture.m_nextInventoryId->GetAndIncreaseId(), 0);
    EXPECT_EQ(m_fixture.m_nextInventoryId->GetAndIncreaseId(), 1);
    EXPECT_EQ(m_fixture.m_inventoryIdSave->NextInventoryID, 2);
}

TEST_F(CardCollectionSaveTest, TheCounterWithoutItsRecordReadsZeroAndTakesNothing)
{
    // This component has no record bound to it. Setting 5 is ignored and drawing an id gives 0, so
    // the number lives in the record and not in the component.
    auto* counter = engine::SceneObject::Create("Unbound")->AddComponent<NextInventoryID>();
    counter->SetNextInventoryIdSave(5);
    EXPECT_EQ(counter->GetNextInventoryIdSave(), 0);
    EXPECT_EQ(counter->GetAndIncreaseId(), 0);
}

}  // namespace
