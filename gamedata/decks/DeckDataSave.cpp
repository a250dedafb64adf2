/*
 * Writes one deck as JSON text and reads it back from the current or the earlier form. Both
 * readers empty the slots, look up the card database, parse the text into members, fill the slots
 * in their own way and then share one routine for the team members. A slot is not rebuilt from its
 * saved card: the inventory id leads to the object held by CardCollection, so the collection has
 * to be filled before a deck is read. Nothing here raises the change counter kept in DeckData.
 */
#include "gamedata/decks/DeckDataSave.h"

#include "core/game/DWKConstants.h"
#include "core/json/Json.h"
#include "core/json/JsonObjectWriter.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "storage/records/RecordText.h"

namespace {

constexpr const char* RECORD_NAME = "DeckDataSave";
// These keys are part of the saved text. Changing one makes decks already saved read as if the
// member were missing.
constexpr const char* CARD_SLOTS_KEY = "card_slots";
constexpr const char* TEAM_COLOURS_ID_KEY = "team_colours_id";
constexpr const char* TEAM_NAME_KEY = "team_name";
constexpr const char* TEAM_STRIP_KEY = "team_strip";
constexpr const char* FAME_KEY = "fame";
constexpr const char* CHAMP_KEY = "champ";

// The position in this list is the slot the card goes to, so the first one becomes captain.
constexpr std::array<int, 5> STARTER_CARD_IDS = {DWKConstants::INITIAL_CARD_0, DWKConstants::INITIAL_CARD_1,
                                                 DWKConstants::INITIAL_CARD_2, DWKConstants::INITIAL_CARD_3,
                                                 DWKConstants::INITIAL_CARD_4};

// May be null; callers check before use.
CardCollection* FindCollection() { return SingletonsManager::p_instance()->GetSingleton<CardCollection>().Get(); }

// The collection's own card for a slot's saved card; the slot's "id" and "lvl" must be present.
std::shared_ptr<CardInstance> CollectionCard(const JsonDictionary& slot, bool inventoryIdAsText)
{
    // Both keys are required but their values are not used: id and level come from the
    // collection's own card, which may have changed since the deck was saved.
    if (slot.Find(CardInstance::s_cardIdKey) == nullptr || slot.Find(CardInstance::s_levelKey) == nullptr)
        throw SaveRecordValueError("a deck slot lacks \"id\" or \"lvl\"");
    const JsonValue* inventory = slot.Find(CardInstance::s_inventoryIdKey);
    if (inventory == nullptr)
        throw SaveRecordValueError("a deck slot lacks \"inv\"");
    // The earlier form stores the id as text, such as "4", so there it is parsed from the value's
    // text. The current form parses the value directly.
    const int inventoryId = inventoryIdAsText ? SaveRecord::ParseInt(JsonValue(SaveRecord::ValueText(*inventory)))
                                              : SaveRecord::ParseInt(*inventory);
    // Without a collection the result is null, which leaves the slot empty and raises no error.
    CardCollection* collection = FindCollection();
    return collection ? collection->GetCardByInstanceID(inventoryId) : nullptr;
}

// Accepts a slot either as a JSON object, as in the earlier form, or as a string that itself
// contains JSON, as Save writes it. Anything else throws.
JsonDictionary ObjectOf(const JsonValue& value)
{
    if (value.IsDictionary())
        return value.AsDictionary();
    JsonValue parsed = JSON::Deserialise(SaveRecord::ValueText(value));
    if (!parsed.IsDictionary())
        throw SaveRecordValueError("The text is not a JSON object.");
    return std::move(parsed.AsDictionary());
}

}  // namespace

std::string DeckDataSave::Save()
{
    JsonList slots;
    slots.reserve(NUM_SLOTS);
    // Empty slots are written as null, so an element's index stays its slot number on reading. The
    // card's own text goes in as a string, which nests JSON inside JSON.
    for (const std::shared_ptr<CardInstance>& card : m_cardSlots)
        slots.emplace_back(card ? JsonValue(card->Save()) : JsonValue());
    JsonObjectWriter members;
    members.Member(CARD_SLOTS_KEY, JsonValue(std::move(slots)));
    members.Member(TEAM_COLOURS_ID_KEY, TeamColoursId);
    members.Member(TEAM_NAME_KEY, TeamName);
    members.Member(TEAM_STRIP_KEY, TeamStrip);
    members.Member(FAME_KEY, fame_level);
    members.Member(CHAMP_KEY, champion_rings);
    return members.Text();
}

void DeckDataSave::Read(std::string_view text)
{
    // Emptied first, so cards of an earlier state do not survive when the text or its slot list
    // cannot be read.
    for (auto& slot : m_cardSlots)
        slot.reset();
    m_cardDb = SingletonsManager::p_instance()->GetSingleton<CardDatabase>();
    const JsonDictionary members = ParseMembers(text);
    MemberReader reader(members, RECORD_NAME);
    reader.Read(CARD_SLOTS_KEY, m_cardSlots, [this](const JsonValue& value) {
        std::array<std::shared_ptr<CardInstance>, NUM_SLOTS> slots;
        const JsonList elements = RecordText::ArrayElements(value);
        // Elements past the fifth are ignored, and a shorter list leaves the remaining slots
        // empty.
        for (std::size_t i = 0; i < elements.size() && i < slots.size(); ++i)
        {
            // Null is the normal mark of an empty slot, so it is passed over without a log entry.
            if (elements[i].IsNull())
                continue;
            // Errors are caught per element: one bad card costs its own slot and a log line, while
            // the others are still read.
            try
            {
                slots[i] = CollectionCard(ObjectOf(elements[i]), false);
            }
            catch (const std::exception& error)
            {
                RecordText::LogSkippedElement(RECORD_NAME, CARD_SLOTS_KEY, i, error.what());
            }
        }
        return slots;
    });
    ReadTeamMembers(reader);
}

void DeckDataSave::ReadOld(std::string_view text)
{
    for (auto& slot : m_cardSlots)
        slot.reset();
    m_cardDb = SingletonsManager::p_instance()->GetSingleton<CardDatabase>();
    const JsonDictionary members = ParseMembers(text);
    MemberReader reader(members, RECORD_NAME);
    // Here the slots are separate members named "0" to "4", not one list.
    for (int i = 0; i < NUM_SLOTS; ++i)
    {
        const std::string key = std::to_string(i);
        // Read as optional because a deck with an empty slot has no such key.
        reader.ReadOptional(key, m_cardSlots[static_cast<std::size_t>(i)],
                            [](const JsonValue& value) { return CollectionCard(ObjectOf(value), true); });
    }
    ReadTeamMembers(reader);
}

// Both forms use the same keys for these members, so one routine serves Read and ReadOld. A member
// that cannot be read keeps the value it had before the call.
void DeckDataSave::ReadTeamMembers(MemberReader& reader)
{
    reader.Read(TEAM_COLOURS_ID_KEY, TeamColoursId);
    reader.Read(TEAM_NAME_KEY, TeamName);
    reader.Read(TEAM_STRIP_KEY, TeamStrip);
    reader.Read(FAME_KEY, fame_level);
    reader.Read(CHAMP_KEY, champion_rings);
}

void DeckDataSave::Reset()
{
    m_cardDb = SingletonsManager::p_instance()->GetSingleton<CardDatabase>();
    for (auto& slot : m_cardSlots)
        slot.reset();
    const CardDatabase* database = m_cardDb.Get();
    CardCollection* collection = FindCollection();
    for (std::size_t i = 0; i < STARTER_CARD_IDS.size(); ++i)
    {
        // With no database or no collection all five slots stay empty, but the name, strip and
        // numbers below are still set.
        if (database == nullptr || collection == nullptr)
            break;
        // The slot gets the collection's own object, as after Read, so a later level change of
        // that card shows in the deck.
        if (database->GetCardDataByCardID(STARTER_CARD_IDS[i]))
            m_cardSlots[i] = collection->GetCardByID(STARTER_CARD_IDS[i]);
    }
    // The same values as the member initialisers in the class. Change both together, or a new deck
    // and a reset one will differ.
    TeamColoursId = 26;
    TeamName = "ALLEY CATS";
    TeamStrip = "player_strip_2";
    fame_level = 0;
    champion_rings = 0;
}
