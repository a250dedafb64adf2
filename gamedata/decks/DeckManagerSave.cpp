/*
 * Turns the player's decks into one JSON text and back, and builds a starter team on reset.
 * Reading fills fresh DeckData objects, each through its own record, and puts them in DeckMap in
 * place of the old ones. KeepState and RestoreState do the same job in memory, copying plain
 * values and card inventory ids without any text. Both readers, the reset and the restore end in
 * UpdateTeamData, so the team services hear of the team once DeckMap has been rebuilt.
 */
#include "gamedata/decks/DeckManagerSave.h"

#include <array>
#include <cstdint>
#include <exception>

#include "core/game/DWKConstants.h"
#include "core/json/JsonObjectWriter.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Random.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckManager.h"
#include "storage/records/RecordText.h"
#include "storage/records/TeamDataServices.h"

namespace {

constexpr const char* RECORD_NAME = "DeckManagerSave";
constexpr const char* DECKS_KEY = "decks";

// The order matters: Reset fills the slots from 0 upwards in this order.
constexpr std::array<int, 5> STARTER_CARD_IDS = {DWKConstants::INITIAL_CARD_0, DWKConstants::INITIAL_CARD_1,
                                                 DWKConstants::INITIAL_CARD_2, DWKConstants::INITIAL_CARD_3,
                                                 DWKConstants::INITIAL_CARD_4};

// Pads with one zero, so 3 gives "03" and 12 stays "12".
std::string TwoDigits(int value)
{
    std::string digits = std::to_string(value);
    return digits.size() < 2 ? "0" + digits : digits;
}

}  // namespace

std::string DeckManagerSave::Save()
{
    JsonList decks;
    decks.reserve(DeckMap.size());
    // A deck's own record text goes in as a JSON string, not as a nested object, which is why Read
    // hands each element on as text. The pair's Data must not be null here.
    for (DeckNameDataPair& pair : DeckMap)
        decks.emplace_back(pair.Data->DeckDataSave.Save());
    JsonObjectWriter members;
    members.Member(DECKS_KEY, JsonValue(std::move(decks)));
    return members.Text();
}

void DeckManagerSave::Read(std::string_view text)
{
    // Cleared before parsing, so the earlier decks are gone whatever the new text holds.
    DeckMap.clear();
    const JsonDictionary members = ParseMembers(text);
    MemberReader reader(members, RECORD_NAME);
    reader.Read(DECKS_KEY, DeckMap, [](const JsonValue& value) {
        std::vector<DeckNameDataPair> decks;
        const JsonList elements = RecordText::ArrayElements(value);
        for (std::size_t i = 0; i < elements.size(); ++i)
        {
            // The try sits inside the loop so that one bad deck costs only itself. Of three
            // elements where the last fails, the first two are still returned, and the log names
            // index 2, the position in the saved array.
            try
            {
                auto deck = std::make_shared<DeckData>();
                // The deck joins the list only after its read has finished, so one that throws
                // halfway is dropped whole.
                deck->DeckDataSave.Read(ValueText(elements[i]));
                decks.push_back({std::string(DeckManager::DEFAULT_DECK), std::move(deck)});
            }
            catch (const std::exception& error)
            {
                RecordText::LogSkippedElement(RECORD_NAME, DECKS_KEY, i, error.what());
            }
        }
        return decks;
    });
    UpdateTeamData();
}

void DeckManagerSave::ReadOld(std::string_view text)
{
    DeckMap.clear();
    const JsonDictionary members = ParseMembers(text);
    MemberReader reader(members, RECORD_NAME);
    reader.Read(DECKS_KEY, DeckMap, [](const JsonValue& value) {
        if (!value.IsDictionary())
            throw SaveRecordValueError("The decks are not a JSON object.");
        std::vector<DeckNameDataPair> decks;
        std::size_t i = 0;
        // The key is not carried over: a deck stored under "main" comes back as "default", like
        // those of the newer form.
        for (const auto& [name, deckValue] : value.AsDictionary())
        {
            try
            {
                auto deck = std::make_shared<DeckData>();
                // Here the deck is a nested object, so it is written back to text first, the form
                // the deck's record reads.
                deck->DeckDataSave.ReadOld(RecordText::Serialise(deckValue));
                decks.push_back({std::string(DeckManager::DEFAULT_DECK), std::move(deck)});
            }
            catch (const std::exception& error)
            {
                RecordText::LogSkippedElement(RECORD_NAME, DECKS_KEY, i, error.what());
            }
            // Counted outside the try, so a skipped deck still moves the index on and later log
            // lines name the right position.
            ++i;
        }
        return decks;
    });
    UpdateTeamData();
}

void DeckManagerSave::Reset()
{
    DeckMap.clear();
    SingletonsManager* registry = SingletonsManager::p_instance();
    m_cardDb = registry->GetSingleton<CardDatabase>();
    // The reference is to the deck itself, which the pair holds through a shared pointer, so it
    // does not depend on where the vector keeps its pairs.
    DeckData& deck = CreateDeck(std::string(DeckManager::DEFAULT_DECK));

    std::vector<std::shared_ptr<CardInstance>> starters;
    const CardDatabase* database = m_cardDb.Get();
    const CardCollection* collection = registry->GetSingleton<CardCollection>().Get();
    if (database != nullptr && collection != nullptr)
    {
        for (const int cardId : STARTER_CARD_IDS)
        {
            // Starters the database does not know are passed over and the later ones move up. If
            // only the second and the fifth are known, they land in slots 0 and 1.
            if (!database->GetCardDataByCardID(cardId))
                continue;
            if (auto card = collection->GetCardByID(cardId))
                starters.push_back(std::move(card));
        }
    }
    // With fewer starters than slots only the first slots are filled; the rest stay empty.
    for (std::size_t i = 0; i < starters.size() && i < static_cast<std::size_t>(DeckData::NUM_SLOTS); ++i)
        deck.SetCardSlot(starters[i].get(), static_cast<int>(i));

    // The upper bound has to be exclusive: with eleven colour sets the index may run from 0 to 10,
    // and 11 would be past the end. The colours are drawn before the strip; swapping the two draws
    // would change the team a given seed produces.
    const int coloursId = STARTER_COLOURS_IDS[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(STARTER_COLOURS_IDS.size())))];
    const int stripId = engine::Random::Range(0, NUM_STARTER_STRIPS);
    // A new deck starts with a name of its own. Blanking it makes UpdateTeamData below stop after
    // the reload instead of sending that name out as the player's choice.
    deck.SetTeamName("");
    deck.SetTeamStrip(stripId);
    deck.SetTeamNameAndStrip("", stripId, coloursId);
    UpdateTeamData();
}

namespace {

// The values of one deck as KeepState copies them. A slot is held as the card's inventory id, so
// the card's level is not kept and comes from whatever the collection holds at restore time.
struct KeptDeck
{
    std::array<int, DeckDataSave::NUM_SLOTS> m_inventoryIds{};
    std::string m_teamName;
    int m_teamColoursId = 0;
    std::string m_teamStrip;
    int m_fameLevel = 0;
    int m_championRings = 0;
};

struct KeptDecks : SaveRecord::KeptState
{
    std::vector<KeptDeck> m_decks;
};

}  // namespace

// Gives up with null as soon as one deck could not be rebuilt exactly: a null deck, a name other
// than "default", which RestoreState would lose, or an empty slot. A record without decks is still
// kept, as an empty list.
std::unique_ptr<SaveRecord::KeptState> DeckManagerSave::KeepState()
{
    auto kept = std::make_unique<KeptDecks>();
    for (const DeckNameDataPair& pair : DeckMap) {
        // A read names every deck "default" and never leaves one out as null.
        if (!pair.Data || pair.Name != DeckManager::DEFAULT_DECK)
            return nullptr;
        const ::DeckDataSave& deck = pair.Data->DeckDataSave;
        KeptDeck& each = kept->m_decks.emplace_back();
        for (std::size_t slot = 0; slot < deck.m_cardSlots.size(); ++slot) {
            if (!deck.m_cardSlots[slot])
                return nullptr;
            each.m_inventoryIds[slot] = deck.m_cardSlots[slot]->GetInstanceID();
        }
        each.m_teamName = deck.TeamName;
        each.m_teamColoursId = deck.TeamColoursId;
        each.m_teamStrip = deck.TeamStrip;
        each.m_fameLevel = deck.fame_level;
        each.m_championRings = deck.champion_rings;
    }
    return kept;
}

bool DeckManagerSave::RestoreState(const KeptState& kept)
{
    // State of another kind is refused before DeckMap is touched, so a false result leaves the
    // decks as they were.
    const auto* decks = dynamic_cast<const KeptDecks*>(&kept);
    if (decks == nullptr)
        return false;
    SingletonsManager* registry = SingletonsManager::p_instance();
    const engine::Ref<CardDatabase> database = registry->GetSingleton<CardDatabase>();
    const CardCollection* collection = registry->GetSingleton<CardCollection>().Get();
    DeckMap.clear();
    for (const KeptDeck& each : decks->m_decks) {
        auto deck = std::make_shared<DeckData>();
        ::DeckDataSave& save = deck->DeckDataSave;
        // The deck's record is filled field by field here, without its own Read, so it is given
        // the card database directly.
        save.m_cardDb = database;
        // Without a collection the slots become null and the restore still succeeds with the other
        // values.
        for (std::size_t slot = 0; slot < save.m_cardSlots.size(); ++slot)
            save.m_cardSlots[slot] = collection ? collection->GetCardByInstanceID(each.m_inventoryIds[slot]) : nullptr;
        save.TeamName = each.m_teamName;
        save.TeamColoursId = each.m_teamColoursId;
        save.TeamStrip = each.m_teamStrip;
        save.fame_level = each.m_fameLevel;
        save.champion_rings = each.m_championRings;
        DeckMap.push_back({std::string(DeckManager::DEFAULT_DECK), std::move(deck)});
    }
    UpdateTeamData();
    return true;
}

// A name already in use is not refused; the new pair goes to the end, so lookups by name keep
// finding the earlier one.
DeckData& DeckManagerSave::CreateDeck(std::string name)
{
    DeckMap.push_back({std::move(name), std::make_shared<DeckData>()});
    MarkChanged();
    return *DeckMap.back().Data;
}

// The decks hand out their cards and are handed out themselves; both report their changes.
std::uint64_t DeckManagerSave::OutsideChanges() const noexcept
{
    // The counts are asked of the two types, not of the decks in DeckMap, so the sum says that
    // something changed but not which deck or card.
    return CardInstance::SavedValueChanges() + DeckData::SavedChanges();
}

void DeckManagerSave::UpdateTeamData()
{
    const TeamDataServices& services = TeamDataServices::Current();
    // The reload comes first, even when there is no name to push afterwards. Each hook is tested
    // before its call because it may not be set.
    if (services.m_reloadTeams)
        services.m_reloadTeams(false);
    std::string name;
    for (const DeckNameDataPair& pair : DeckMap)
    {
        if (pair.Name == DeckManager::DEFAULT_DECK)
        {
            name = pair.Data->GetTeamName();
            // Stops at the first "default" pair, the same deck that DeckManager::GetDeck returns
            // for that name.
            break;
        }
    }
    // A reset deck has no name yet; pushing the empty one would queue it as the player's alias.
    if (name.empty())
        return;
    if (services.m_setPlayersTeamName)
        services.m_setPlayersTeamName(name);
    if (services.m_setProfileTeamName)
        services.m_setProfileTeamName(name);
}

std::string DeckManagerSave::PrintState()
{
    std::string out = RecordText::DebugBanner(RECORD_NAME) + "Decks";
    for (const DeckNameDataPair& pair : DeckMap)
    {
        const DeckDataSave& deck = pair.Data->DeckDataSave;
        out += "\n," + pair.Name + "\n,,Cards";
        for (int i = 0; i < DeckDataSave::NUM_SLOTS; ++i)
        {
            const auto& card = deck.m_cardSlots[static_cast<std::size_t>(i)];
            // An empty slot still gets its line, with nothing after "CardId = " and "Level = ", so
            // a deck lists the same number of lines however many cards it has.
            out += "\n,,," + TwoDigits(i) + ",CardId = " + (card ? std::to_string(card->GetID()) : std::string()) +
                   ",Level = " + (card ? std::to_string(card->GetLevel()) : std::string());
        }
        out += "\n,,TeamColoursId," + std::to_string(deck.TeamColoursId);
        out += "\n,,TeamName," + deck.TeamName;
        out += "\n,,TeamStrip," + deck.TeamStrip;
        out += "\n,,FameLevel," + std::to_string(deck.fame_level);
        out += "\n,,ChampionRings," + std::to_string(deck.champion_rings);
    }
    out += '\n';
    return out;
}
