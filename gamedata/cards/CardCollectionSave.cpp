/*
 * Turns the saved card collection into card objects and back, and can put a kept state into the
 * same objects without parsing. Read, ReadOld and Reset first fetch the card database and empty
 * the lists, then fill them; the two reads build cards through MakeCard, which sets unknown ones
 * aside as text and lifts the inventory id counter. The stash is retried after the cards are read,
 * so a card the database knows again rejoins the collection. Seen marks for owned cards travel
 * through OnSetSeenCard, whose listener adds them to CardsSeen.
 */
#include "gamedata/cards/CardCollectionSave.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <exception>

#include "core/game/DWKConstants.h"
#include "core/json/Json.h"
#include "core/json/JsonObjectWriter.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/cards/CardModelServices.h"
#include "storage/records/NextInventoryID.h"
#include "storage/records/RecordText.h"

// The code here does not insert an owned card's id into CardsSeen itself. Without a listener, a
// read leaves just the ids stored under "seen", and a reset leaves the set empty.
engine::Event<const CardData&> CardCollectionSave::OnSetSeenCard;

namespace {

constexpr const char* RECORD_NAME = "CardCollectionSave";
// These spellings are part of the stored saves. Under a changed key the member of an existing save
// counts as missing, and its list stays empty.
constexpr const char* CARDS_KEY = "cards";
constexpr const char* NEW_KEY = "new";
constexpr const char* STASHED_KEY = "stashed";
constexpr const char* SEEN_KEY = "seen";
constexpr const char* CLEARED_SEEN_KEY = "clearedSeen";
// Differs from the current key in the case of one letter; ReadOld looks it up.
constexpr const char* OLD_CLEARED_SEEN_KEY = "clearedseen";

// The order here is the order of the starters in both lists and the order in which they draw
// inventory ids.
constexpr std::array<int, 5> STARTER_CARD_IDS = {DWKConstants::INITIAL_CARD_0, DWKConstants::INITIAL_CARD_1,
                                                 DWKConstants::INITIAL_CARD_2, DWKConstants::INITIAL_CARD_3,
                                                 DWKConstants::INITIAL_CARD_4};

// A member that is present but null is refused like an absent one. The result refers into the
// dictionary, so the dictionary must outlive its use.
const JsonValue& RequiredMember(const JsonDictionary& object, std::string_view key)
{
    const JsonValue* value = object.Find(key);
    if (value == nullptr || value->IsNull())
        throw SaveRecordValueError("The card text lacks \"" + std::string(key) + "\".");
    return *value;
}

// Valid JSON of another kind, such as "[]", is refused too, so callers can look up members without
// checking the type.
JsonDictionary ParseObject(std::string_view text)
{
    JsonValue parsed = JSON::Deserialise(text);
    if (!parsed.IsDictionary())
        throw SaveRecordValueError("The card text is not a JSON object.");
    return std::move(parsed.AsDictionary());
}

// Each card becomes one string element holding its own JSON text, not a nested object. The entries
// are dereferenced unchecked, so the list must not hold null.
JsonList CardTexts(const CardCollectionSave::CardList& cards)
{
    JsonList texts;
    texts.reserve(cards.size());
    for (const auto& card : cards)
        texts.emplace_back(card->Save());
    return texts;
}

std::string CardLines(const CardCollectionSave::CardList& cards)
{
    std::string out;
    for (const auto& card : cards)
        out += "CardId = " + std::to_string(card->GetID()) + ",Level = " + std::to_string(card->GetLevel()) + "\n";
    return out;
}

// An id source installed in CardModelServices takes precedence over the counter. The counter hands
// out its present value and then advances; with neither available the text is "0".
std::string NextInventoryIdText()
{
    if (const auto& next = CardModelServices::Current().m_getNextInventoryID)
        return next();
    if (NextInventoryID* counter = SingletonsManager::p_instance()->GetSingleton<NextInventoryID>().Get())
        return std::to_string(counter->GetAndIncreaseId());
    return "0";
}

}  // namespace

// Runs before members are read, so a list whose member is missing or unreadable ends up empty
// instead of keeping cards from the previous state.
void CardCollectionSave::Clear()
{
    CardCollection.clear();
    CardsSeen.clear();
    NewCards.clear();
    StashedCards.clear();
}

// Keeps the counter above the given id, so a card created later cannot receive an id already in
// use. With the counter at 10, id 41 moves it to 42; with the counter at 50, nothing changes. An
// id equal to the counter moves it too, since the counter is the next id to hand out.
void CardCollectionSave::RaiseCounter(int inventoryId)
{
    NextInventoryID* counter = SingletonsManager::p_instance()->GetSingleton<NextInventoryID>().Get();
    if (counter == nullptr || inventoryId < counter->GetNextInventoryIdSave())
        return;
    // The addition is unsigned because adding 1 to the largest int would be undefined as signed
    // arithmetic.
    counter->SetNextInventoryIdSave(static_cast<std::int32_t>(static_cast<std::uint32_t>(inventoryId) + 1u));
}

// Throws when the id, level or inventory id is missing, null or unreadable; callers treat that as
// a bad element, not as an unknown card. Returns null when the database is absent or cannot make
// the card, and then stashes the text if asked to.
std::shared_ptr<CardInstance> CardCollectionSave::MakeCard(const JsonDictionary& card, const std::string& text, bool stashUnknown)
{
    const int cardId = ParseInt(RequiredMember(card, CardInstance::s_cardIdKey));
    const int level = ParseInt(RequiredMember(card, CardInstance::s_levelKey));
    const std::string inventoryId = ValueText(RequiredMember(card, CardInstance::s_inventoryIdKey));
    const CardDatabase* database = m_cardDb.Get();
    std::unique_ptr<CardInstance> made = database ? database->InstantiateCard(cardId, inventoryId, level) : nullptr;
    if (!made)
    {
        // Kept aside instead of dropped, so the next save writes it back unchanged.
        if (stashUnknown)
            StashedCards.push_back(text);
        engine::Console::Warning(std::string(RECORD_NAME) + ": card " + std::to_string(cardId) +
                                 (stashUnknown ? " is not in the card database; kept in the stash"
                                               : " is not in the card database; its new mark is dropped"));
        return nullptr;
    }
    // InstantiateCard sets only what it is given: id, inventory id and level. Load then applies
    // the full saved text, which also brings back values such as the experience. The counter is
    // raised afterwards, from the id the card finally holds.
    made->Load(text);
    RaiseCounter(made->GetInstanceID());
    return std::shared_ptr<CardInstance>(std::move(made));
}

// Stashed texts go out exactly as held, which lets an unknown card survive many saves. Seen ids
// come from a std::set and so are written in ascending numeric order: 904 stands before 2464,
// although as text it would sort after it.
std::string CardCollectionSave::Save()
{
    JsonList stashed;
    for (const std::string& text : StashedCards)
        stashed.emplace_back(text);
    JsonList seen;
    for (const int id : CardsSeen)
        seen.emplace_back(std::to_string(id));
    JsonObjectWriter members;
    members.Member(CARDS_KEY, JsonValue(CardTexts(CardCollection)));
    members.Member(NEW_KEY, JsonValue(CardTexts(NewCards)));
    members.Member(STASHED_KEY, JsonValue(std::move(stashed)));
    members.Member(SEEN_KEY, JsonValue(std::move(seen)));
    members.Member(CLEARED_SEEN_KEY, HasClearedSeen);
    return members.Text();
}

void CardCollectionSave::Read(std::string_view text)
{
    m_cardDb = SingletonsManager::p_instance()->GetSingleton<CardDatabase>();
    Clear();
    const JsonDictionary members = ParseMembers(text);
    MemberReader reader(members, RECORD_NAME);

    // Failures are caught per element, so one bad card is logged with its index and the others
    // still load. A null from MakeCard is no failure: that card was already reported and, for
    // "cards", stashed.
    const auto readCards = [this](const JsonValue& value, const char* key, bool stashUnknown) {
        CardList cards;
        const JsonList elements = RecordText::ArrayElements(value);
        for (std::size_t i = 0; i < elements.size(); ++i)
        {
            try
            {
                const std::string cardText = ValueText(elements[i]);
                if (auto card = MakeCard(ParseObject(cardText), cardText, stashUnknown))
                    cards.push_back(std::move(card));
            }
            catch (const std::exception& error)
            {
                RecordText::LogSkippedElement(RECORD_NAME, key, i, error.what());
            }
        }
        return cards;
    };
    reader.Read(CARDS_KEY, CardCollection, [&](const JsonValue& v) { return readCards(v, CARDS_KEY, true); });
    // Unknown cards are not stashed here. A new card normally stands in "cards" as well, so
    // stashing it again would bring it back twice once the database knows it. The new cards are
    // built as objects of their own, separate from those in CardCollection.
    reader.Read(NEW_KEY, NewCards, [&](const JsonValue& v) { return readCards(v, NEW_KEY, false); });

    // The stash is optional in every sense: whatever goes wrong here, reading goes on.
    try
    {
        if (const JsonValue* stashed = reader.Find(STASHED_KEY))
        {
            for (const JsonValue& element : RecordText::ArrayElements(*stashed))
            {
                // Null and empty entries are passed over. Any other entry that StashCard refuses
                // throws and ends the loop; the texts stashed before it stay.
                if (element.IsNull())
                    continue;
                const std::string stashedText = ValueText(element);
                if (!stashedText.empty())
                    StashCard(stashedText);
            }
        }
    }
    catch (const std::exception&)
    {
    }
    // Also covers unknown cards that MakeCard has just stashed from "cards". These are tried once
    // more and stay stashed while the database cannot make them.
    if (!StashedCards.empty())
        RestoreStashedCards();

    reader.Read(SEEN_KEY, CardsSeen, [](const JsonValue& value) {
        std::set<int> seen;
        for (const JsonValue& element : RecordText::ArrayElements(value))
            seen.insert(ParseInt(JsonValue(ValueText(element))));
        return seen;
    });
    bool clearedSeen = false;
    reader.Read(CLEARED_SEEN_KEY, clearedSeen);

    // Comes after "seen" is read, so that the marks add to the stored ids. With 77 stored and card
    // 2735 owned, whose earlier evolution is 2734, the set becomes 77, 2734 and 2735. Cards
    // restored from the stash are already in the list and are marked here too.
    for (const auto& card : CardCollection)
        OnSetSeenCard.Raise(card->GetCardData());
    HasClearedSeen = true;
}

void CardCollectionSave::ReadOld(std::string_view text)
{
    m_cardDb = SingletonsManager::p_instance()->GetSingleton<CardDatabase>();
    Clear();
    const JsonDictionary members = ParseMembers(text);
    MemberReader reader(members, RECORD_NAME);

    reader.Read(CARDS_KEY, CardCollection, [this](const JsonValue& value) {
        CardList cards;
        const JsonList elements = RecordText::ArrayElements(value);
        for (std::size_t i = 0; i < elements.size(); ++i)
        {
            try
            {
                JsonDictionary object;
                // Two shapes can occur in one list: a card as a JSON object, or a string holding
                // the object's text. Anything else, null included, is logged as unknown and
                // skipped by the catch below.
                if (elements[i].IsDictionary())
                {
                    engine::Console::Info("!!! CardData Format 1");
                    object = elements[i].AsDictionary();
                }
                else
                {
                    JsonValue parsed = elements[i].IsNull() ? JsonValue() : JSON::Deserialise(ValueText(elements[i]));
                    if (!parsed.IsDictionary())
                    {
                        engine::Console::Info("!!! CardData Unknown Format");
                        throw SaveRecordValueError("The card is neither a JSON object nor its text.");
                    }
                    engine::Console::Info("!!! CardData Format 2");
                    object = std::move(parsed.AsDictionary());
                }
                // Both shapes are brought to one text, because MakeCard loads the card from text
                // and the stash holds text.
                const std::string cardText = RecordText::Serialise(JsonValue(object));
                if (auto card = MakeCard(object, cardText, true))
                    cards.push_back(std::move(card));
            }
            catch (const std::exception& error)
            {
                RecordText::LogSkippedElement(RECORD_NAME, CARDS_KEY, i, error.what());
            }
        }
        return cards;
    });

    // The earlier form's new marks are optional: a failure ends this step only.
    try
    {
        const JsonValue* newCards = reader.Find(NEW_KEY);
        if (newCards != nullptr && !newCards->IsNull())
        {
            for (const JsonValue& element : RecordText::ArrayElements(*newCards))
            {
                // Unlike in "cards", only objects are accepted, and the first bad element ends the
                // step. New cards added before it remain.
                if (!element.IsDictionary())
                    throw SaveRecordValueError("A new card is not a JSON object.");
                const std::string cardText = RecordText::Serialise(element);
                if (auto card = MakeCard(element.AsDictionary(), cardText, false))
                    NewCards.push_back(std::move(card));
            }
        }
    }
    catch (const std::exception&)
    {
    }

    // Read into a local list and then appended, because StashedCards may already hold unknown
    // cards from "cards" that must not be overwritten.
    std::vector<std::string> stashed;
    if (reader.Read(STASHED_KEY, stashed, [](const JsonValue& value) {
            std::vector<std::string> texts;
            for (const JsonValue& element : RecordText::ArrayElements(value))
                if (!element.IsNull())
                    texts.push_back(ValueText(element));
            return texts;
        }))
        StashedCards.insert(StashedCards.end(), stashed.begin(), stashed.end());
    if (!StashedCards.empty())
        RestoreStashedCards();

    reader.Read(SEEN_KEY, CardsSeen, [](const JsonValue& value) {
        std::set<int> seen;
        for (const JsonValue& element : RecordText::ArrayElements(value))
            seen.insert(ParseInt(JsonValue(ValueText(element))));
        return seen;
    });
    bool clearedSeen = false;
    reader.Read(OLD_CLEARED_SEEN_KEY, clearedSeen);
}

// Without a card database the record is left with empty lists.
void CardCollectionSave::Reset()
{
    m_cardDb = SingletonsManager::p_instance()->GetSingleton<CardDatabase>();
    Clear();
    const CardDatabase* database = m_cardDb.Get();
    if (database == nullptr)
        return;
    for (const int cardId : STARTER_CARD_IDS)
    {
        // Checked before an inventory id is drawn, so a starter the database lacks leaves no gap
        // in the numbering.
        if (!database->GetCardDataByCardID(cardId))
            continue;
        std::shared_ptr<CardInstance> card = database->InstantiateCard(cardId, NextInventoryIdText(), 1);
        // Both lists share one object, so a change to a starter shows in both until the record is
        // next read from text.
        CardCollection.push_back(card);
        NewCards.push_back(card);
        OnSetSeenCard.Raise(card->GetCardData());
    }
}

// All keys are checked before the text is added, so a refused text leaves the stash as it was.
void CardCollectionSave::StashCard(std::string_view text)
{
    const JsonDictionary card = ParseObject(text);
    for (const std::string_view key : {CardInstance::s_versionKey, CardInstance::s_cardIdKey, CardInstance::s_inventoryIdKey,
                                       CardInstance::s_experienceKey, CardInstance::s_levelKey})
        RequiredMember(card, key);
    StashedCards.emplace_back(text);
    MarkChanged();
}

void CardCollectionSave::RestoreStashedCards()
{
    MarkChanged();
    // The loop walks a copy because restored texts are erased from StashedCards on the way.
    const std::vector<std::string> stashed = StashedCards;
    const CardDatabase* database = m_cardDb.Get();
    const auto removeFromStash = [this](const std::string& text) {
        // Erases one match per call. If the same text is stashed twice, each pass restores one
        // card and removes one copy.
        if (const auto found = std::find(StashedCards.begin(), StashedCards.end(), text); found != StashedCards.end())
            StashedCards.erase(found);
    };
    for (const std::string& text : stashed)
    {
        if (text.empty())
        {
            removeFromStash(text);
            continue;
        }
        std::unique_ptr<CardInstance> card;
        try
        {
            card = database ? database->InstantiateCard(text) : nullptr;
        }
        catch (const std::exception& error)
        {
            engine::Console::Warning(std::string(RECORD_NAME) + ": a stashed card cannot be read (" + error.what() + "); it stays stashed");
        }
        // Reached with no card when the database is absent, does not know the id, or could not
        // read the text. The text then stays for a later attempt.
        if (!card)
            continue;
        // The stash kept the whole card: it comes back with its level, experience and inventory id.
        card->Load(text);
        RaiseCounter(card->GetInstanceID());
        std::shared_ptr<CardInstance> restored(std::move(card));
        CardCollection.push_back(restored);
        OnSetSeenCard.Raise(restored->GetCardData());
        removeFromStash(text);
    }
}

namespace {

// Holding shared pointers keeps the card objects alive, so no new card can take the address of an
// old one and pass the comparison in RestoreState.
struct KeptCollection : SaveRecord::KeptState
{
    CardCollectionSave::CardList m_cards;
    CardCollectionSave::CardList m_newCards;
    // Per card of m_cards, then of m_newCards.
    std::vector<CardInstance::SavedValues> m_values;
    std::set<int> m_seen;
    std::vector<std::string> m_stashed;
    bool m_clearedSeen = false;
};

}  // namespace

// Returns null if a list holds an empty entry, which tells the caller that no state was kept. A
// card present in both lists has its values recorded twice.
std::unique_ptr<SaveRecord::KeptState> CardCollectionSave::KeepState()
{
    auto kept = std::make_unique<KeptCollection>();
    kept->m_cards = CardCollection;
    kept->m_newCards = NewCards;
    for (const CardList* list : {&CardCollection, &NewCards})
        for (const auto& card : *list) {
            // Every list entry is a card after a read; a collection holding none is read from its text.
            if (!card)
                return nullptr;
            kept->m_values.push_back(card->GetSavedValues());
        }
    kept->m_seen = CardsSeen;
    kept->m_stashed = StashedCards;
    kept->m_clearedSeen = HasClearedSeen;
    return kept;
}

bool CardCollectionSave::RestoreState(const KeptState& kept)
{
    const auto* collection = dynamic_cast<const KeptCollection*>(&kept);
    // Shared pointers compare by address, so the lists must hold the same objects in the same
    // order. The test precedes all writes, so a refusal changes nothing.
    if (collection == nullptr || CardCollection != collection->m_cards || NewCards != collection->m_newCards)
        return false;
    m_cardDb = SingletonsManager::p_instance()->GetSingleton<CardDatabase>();
    std::size_t index = 0;
    for (const CardList* list : {&CardCollection, &NewCards})
        for (const auto& card : *list) {
            // The index runs through the collection and then the new cards, the order in which
            // KeepState recorded the values; the two loops must stay in step.
            card->RestoreSavedValues(collection->m_values[index++]);
            // The counter's own record may have been put back to a lower number in the meantime,
            // so it is lifted again as after a read.
            RaiseCounter(card->GetInstanceID());
        }
    CardsSeen = collection->m_seen;
    StashedCards = collection->m_stashed;
    HasClearedSeen = collection->m_clearedSeen;
    return true;
}

std::string CardCollectionSave::PrintState()
{
    std::string out = RecordText::DebugBanner("CARD COLLECTION") + "CardCollection\n" + CardLines(CardCollection);
    out += "CardsSeen," + PrintList(CardsSeen) + "\n";
    out += "NewCards\n" + CardLines(NewCards);
    out += "StashedCards," + PrintList(StashedCards) + "\n";
    return out;
}

// The collection hands out its cards, which report their own changes.
std::uint64_t CardCollectionSave::OutsideChanges() const noexcept { return CardInstance::SavedValueChanges(); }
