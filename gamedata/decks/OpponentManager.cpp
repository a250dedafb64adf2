/*
 * Builds the opponents' decks from the opponents JSON, once. Load fetches the text asset and
 * passes its text to LoadFromText, which walks the list of teams, checks that the needed members
 * are there, creates the five players' cards and appends each finished deck to m_deckMap. Problems
 * inside a team are logged and make the load return false. Decks are then fetched by their
 * position in that list.
 */
#include "gamedata/decks/OpponentManager.h"

#include <array>
#include <exception>

#include "core/json/Json.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "engine/TextAsset.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/decks/DeckData.h"
#include "gamedata/tables/DataTableSource.h"

namespace {

constexpr const char* ROOT_MEMBER = "DWKOpponents";

// A key that must be present, paired with the message logged when it is not.
struct RequiredMember
{
    const char* m_key;
    const char* m_error;
};

// Checked from top to bottom, and the first one missing decides the message. The keys "0" to "4"
// hold the team's players, one for each deck slot.
constexpr std::array<RequiredMember, 8> TEAM_MEMBERS = {{
    {"team_strip", "Expected team_strip in opponents.json"},
    {"team_colours_id", "Expected team_colours_id in opponents.json"},
    {"team_name", "Expected team_name in opponents.json"},
    {"0", "Expected first opponent data in opponents.json"},
    {"1", "Expected second opponent data in opponents.json"},
    {"2", "Expected third opponent data in opponents.json"},
    {"3", "Expected fourth opponent data in opponents.json"},
    {"4", "Expected fifth opponent data in opponents.json"},
}};

constexpr std::array<RequiredMember, 4> PLAYER_MEMBERS = {{
    {"inv", "Expected inv in opponents.json"},
    {"id", "Expected id in opponents.json"},
    {"exp", "Expected exp in opponents.json"},
    {"lvl", "Expected lvl in opponents.json"},
}};

// The file writes every value as a JSON string, numbers included.
const std::string& StringMember(const JsonDictionary& object, const char* key)
{
    // A missing key and a value of another type end the same way, in an exception that
    // LoadFromText catches and logs.
    const JsonValue* value = object.Find(key);
    if (value == nullptr || !value->IsString())
        throw SaveRecordValueError(std::string("\"") + key + "\" in opponents.json is not a string");
    return value->AsString();
}

int IntMember(const JsonDictionary& object, const char* key)
{
    // The text "12" gives 12, while a bare 12 in the JSON is refused by StringMember before any
    // parsing.
    return SaveRecord::ParseInt(JsonValue(StringMember(object, key)));
}

// Tests presence only; the type of a value is checked later, when it is read. N is deduced from
// the table, so the team and player tables share this code.
template <std::size_t N>
bool HasMembers(const JsonDictionary& object, const std::array<RequiredMember, N>& members)
{
    for (const RequiredMember& member : members)
    {
        if (object.Find(member.m_key) == nullptr)
        {
            engine::Console::Error(member.m_error);
            return false;
        }
    }
    return true;
}

}  // namespace

bool OpponentManager::Load()
{
    if (m_isLoaded)
        return true;
    const std::shared_ptr<engine::TextAsset> asset = DataTableSource::GetDataTextAsset(TEXT_ASSET_NAME);
    // A missing asset gives false without a log line from here.
    if (!asset)
        return false;
    return LoadFromText(asset->Text());
}

bool OpponentManager::LoadFromText(std::string_view json)
{
    if (m_isLoaded)
        return true;
    // Parsing and the member readers report trouble by throwing. Catching it here turns that into
    // one logged error and a false result for the caller.
    try
    {
        const JsonValue root = JSON::Deserialise(json);
        if (!root.IsDictionary())
            return false;
        const JsonValue* teams = root.AsDictionary().Find(ROOT_MEMBER);
        if (teams == nullptr || !teams->IsList())
            return false;
        for (const JsonValue& teamValue : teams->AsList())
        {
            if (!teamValue.IsDictionary())
                throw SaveRecordValueError("a team in opponents.json is not an object");
            const JsonDictionary& team = teamValue.AsDictionary();
            auto deck = std::make_shared<DeckData>();
            // Has to come before the player loop, which looks up "0" to "4" with At and relies on
            // their being there.
            if (!HasMembers(team, TEAM_MEMBERS))
                return false;
            for (int player = 0; player < DeckData::NUM_SLOTS; ++player)
            {
                const JsonValue& playerValue = team.At(std::to_string(player));
                if (!playerValue.IsDictionary())
                    throw SaveRecordValueError("a player in opponents.json is not an object");
                if (!LoadOpponentPlayer(player, playerValue.AsDictionary(), *deck))
                    return false;
            }
            deck->SetTeamStrip(StringMember(team, "team_strip"));
            deck->SetTeamStripColoursId(IntMember(team, "team_colours_id"));
            const std::string& name = StringMember(team, "team_name");
            deck->SetTeamName(name);
            // The name refers into the parsed JSON, so the pair takes its own copy, which outlives
            // the parsed text.
            m_deckMap.push_back({name, std::move(deck)});
        }
    }
    catch (const std::exception& error)
    {
        engine::Console::Error(std::string("The opponents did not read: ") + error.what());
        return false;
    }
    // Reached only after the last team has been added; from then on both load methods return true
    // at once and add nothing twice.
    m_isLoaded = true;
    return true;
}

bool OpponentManager::LoadOpponentPlayer(int whichPlayer, const JsonDictionary& playerData, DeckData& newDeck)
{
    (void)whichPlayer;
    if (!HasMembers(playerData, PLAYER_MEMBERS))
        return false;
    const int cardId = IntMember(playerData, "id");
    const int level = IntMember(playerData, "lvl");
    // The slot comes from the player's "inv" value and not from its key in the team: a player
    // under "0" with "inv" of "3" goes to slot 3.
    const int slot = IntMember(playerData, "inv");
    std::unique_ptr<CardInstance> card;
    // Without a card database the card stays null, the slot is set with null and the player still
    // counts as read.
    if (const CardDatabase* database = SingletonsManager::p_instance()->GetSingleton<CardDatabase>().Get())
        card = database->InstantiateCard(cardId, "0", level);
    newDeck.SetCardSlot(card.get(), slot);
    return true;
}

std::shared_ptr<DeckData> OpponentManager::GetOpponentByIndex(int index) const
{
    // The sign is tested first, because a negative index cast to an unsigned type would turn into
    // a huge number. An index outside the list gives null, as does any index before teams are
    // loaded.
    if (index < 0 || static_cast<std::size_t>(index) >= m_deckMap.size())
        return nullptr;
    return m_deckMap[static_cast<std::size_t>(index)].Data;
}
