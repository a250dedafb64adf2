/*
 * Turns a team into one comma-separated line for other players, rebuilds a team from such a line,
 * and edits the five card slots in between. Publishing walks the slots in order and appends name,
 * colours, strip, fame and rings; loading splits the line, checks each number and then fills the
 * same positions. All state sits in the DeckDataSave member, and the methods that alter it also
 * raise a counter shared by all decks. Slot lookups come in two kinds: by object identity and by
 * inventory id.
 */
#include "gamedata/decks/DeckData.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>

#include "core/singletons/SingletonsManager.h"
#include "core/util/Utf16.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardInstance.h"
#include "gamedata/decks/DeckManager.h"
#include "storage/playerstate/UserState.h"

namespace {

// The version, five pairs of card id and level, then name, colours, strip, fame and rings: 1 + 10
// + 5 = 16. Version 3 ends at fame, hence 15.
constexpr std::size_t VERSION_4_FIELDS = 16;
constexpr std::size_t VERSION_3_FIELDS = 15;
constexpr int MAX_FIELD_VALUE = std::numeric_limits<std::uint16_t>::max();
// A name of exactly 16 units stays whole, but a longer one is cut to 15, so 17 units lose two.
constexpr std::size_t PUBLISHED_NAME_LIMIT = 16;
constexpr std::size_t SHORTENED_NAME_LENGTH = 15;
constexpr int STRIP_WITHOUT_NAME = 4;

// The views point into the given text, which must outlive them. At least one field comes back,
// even for empty text, so callers may read the first one unchecked.
std::vector<std::string_view> SplitAtCommas(std::string_view text)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos)
        {
            fields.push_back(text.substr(start));
            return fields;
        }
        fields.push_back(text.substr(start, comma - start));
        // After a trailing comma this equals the text's length; the next search finds nothing and
        // an empty last field is added.
        start = comma + 1;
    }
}

// Digits only, with an optional minus sign where allowed; nothing around them.
std::optional<std::int64_t> ParseField(std::string_view field, std::int64_t low, std::int64_t high)
{
    if (field.empty())
        return std::nullopt;
    std::int64_t value = 0;
    // from_chars skips no blanks and takes no plus sign, so " 1" fails here. The 64-bit value lets
    // 99999999999 parse and then fail the range test; larger numbers come back as an error.
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The end must be reached, or "1x" would pass as 1.
    if (error != std::errc() || end != field.data() + field.size() || value < low || value > high)
        return std::nullopt;
    return value;
}

std::string UpperCase(std::string_view text)
{
    std::string upper(text);
    // toupper is undefined for negative values, hence the cast to unsigned char. In the default C
    // locale just ASCII letters change, and the bytes of multi-byte UTF-8 letters stay as they
    // are.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

std::string PublishedName(std::string name)
{
    // Commas go before the length is measured, so a 17-unit name with one comma ends at 16 and is
    // not cut.
    std::erase(name, ',');
    if (Utf16::Length(name) > PUBLISHED_NAME_LIMIT)
        return Utf16::Substring(name, 0, SHORTENED_NAME_LENGTH);
    return name;
}

int StripNumber(const std::string& strip)
{
    if (strip.empty())
        return STRIP_WITHOUT_NAME;
    // The number starts after the last underscore: "player_strip_7" gives 7, and a name without an
    // underscore is read from its start. Text after the digits is ignored, and without leading
    // digits the value stays 0.
    const std::size_t underscore = strip.rfind('_');
    const std::string_view digits = underscore == std::string::npos ? std::string_view(strip) : std::string_view(strip).substr(underscore + 1);
    int value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

}  // namespace

bool DeckData::ValidSlot(CardDeckPos deckpos)
{
    // The int overloads cast any number to CardDeckPos, so values that are no slot do arrive here.
    // DeckNotInDeck (-1) and DeckNumTotalSlots (5) are refused too.
    const int slot = static_cast<int>(deckpos);
    return slot >= 0 && slot < NUM_SLOTS;
}

std::string DeckData::SavePublicUserStateDeck()
{
    const std::string name = PublishedName(DeckDataSave.TeamName);
    int fame = DeckDataSave.fame_level;
    int rings = DeckDataSave.champion_rings;
    SingletonsManager* registry = SingletonsManager::p_instance();
    // Just the manager's default deck, compared by address, takes fame and rings from UserState.
    // Other decks, or this one when no UserState exists, publish the values in their own record.
    if (DeckManager* manager = registry->GetSingleton<DeckManager>().Get();
        manager != nullptr && manager->GetDeck(DeckManager::DEFAULT_DECK) == this)
    {
        if (const UserState* user = registry->GetSingleton<UserState>().Get())
        {
            fame = user->GetFameLevel();
            rings = user->GetChampionshipRings();
        }
    }

    std::string out = std::to_string(PUBLIC_USER_STATE_VERSION_NUMBER);
    // An empty slot still writes "0,0"; the reader finds fields by position, so leaving a slot out
    // would shift all that follow.
    for (const std::shared_ptr<CardInstance>& card : DeckDataSave.m_cardSlots)
    {
        out += ',';
        out += std::to_string(card ? card->GetCardData().GetID() : 0);
        out += ',';
        out += std::to_string(card ? card->GetLevel() : 0);
    }
    out += ',' + name;
    out += ',' + std::to_string(DeckDataSave.TeamColoursId);
    out += ',' + std::to_string(StripNumber(DeckDataSave.TeamStrip));
    out += ',' + std::to_string(fame);
    out += ',' + std::to_string(rings);
    return out;
}

bool DeckData::LoadFromPublicUserState(const std::optional<std::string>& publicUserState)
{
    if (!DeckDataSave.m_cardDb)
        DeckDataSave.m_cardDb = SingletonsManager::p_instance()->GetSingleton<CardDatabase>();
    // Counted before parsing, because the slots are emptied even when the string is then refused.
    NoteSavedChange();
    for (auto& slot : DeckDataSave.m_cardSlots)
        slot.reset();

    // Just an absent string selects the fallback. An empty one is parsed and refused, since its
    // version field is empty.
    const std::string_view text = publicUserState ? std::string_view(*publicUserState) : FALLBACK_PUBLIC_USER_STATE;
    const std::vector<std::string_view> fields = SplitAtCommas(text);
    const std::optional<std::int64_t> version = ParseField(fields[0], 0, MAX_FIELD_VALUE);
    if (!version || (*version != PUBLIC_USER_STATE_VERSION_NUMBER && *version != PUBLIC_USER_STATE_PREVIOUS_VERSION_NUMBER))
        return false;
    const bool current = *version == PUBLIC_USER_STATE_VERSION_NUMBER;
    if (fields.size() != (current ? VERSION_4_FIELDS : VERSION_3_FIELDS))
        return false;

    // Every number is checked before anything is used: the text comes from another device.
    std::array<int, 16> numbers{};
    // Numbers keep the index of their field, so the code below can address them by position in the
    // string.
    for (std::size_t i = 1; i < fields.size(); ++i)
    {
        // Field 11 is the team name, the one field that is not a number.
        if (i == 11)
            continue;
        // Rings may pass 65535 or be negative, so they get the full 32-bit range. Index 15 is
        // reached in version 4 strings alone.
        const bool isRings = i == 15;
        const std::optional<std::int64_t> value =
            ParseField(fields[i], isRings ? std::numeric_limits<std::int32_t>::min() : 0,
                       isRings ? std::numeric_limits<std::int32_t>::max() : MAX_FIELD_VALUE);
        if (!value)
            return false;
        numbers[i] = static_cast<int>(*value);
    }

    const CardDatabase* database = DeckDataSave.m_cardDb.Get();
    if (database == nullptr)
        return false;
    // Slot i has its card id at 2i + 1 and its level at 2i + 2, so slot 3 uses fields 7 and 8. The
    // slot index also becomes the new card's instance id.
    for (int i = 0; i < NUM_SLOTS; ++i)
    {
        const int cardId = numbers[static_cast<std::size_t>(2 * i + 1)];
        const int level = numbers[static_cast<std::size_t>(2 * i + 2)];
        CardDatabase::CardDataPtr definition = database->GetCardDataByCardID(cardId);
        // This also catches id 0, written for an empty slot: such a slot does not come back empty
        // if the database knows the default card. Should that be unknown as well, the slot stays
        // empty and loading still succeeds.
        if (!definition)
            definition = database->GetCardDataByCardID(DEFAULT_CARD_ID);
        if (definition)
            DeckDataSave.m_cardSlots[static_cast<std::size_t>(i)] = std::make_shared<CardInstance>(i, std::move(definition), level);
    }
    // Nothing can be refused from here on, which is why a rejected string leaves name, colours,
    // strip, fame and rings as they were.
    DeckDataSave.TeamName = UpperCase(fields[11]);
    DeckDataSave.TeamColoursId = numbers[12];
    DeckDataSave.TeamStrip = std::string(STRIP_RESOURCE_PREFIX) + std::to_string(numbers[13]);
    DeckDataSave.fame_level = numbers[14];
    DeckDataSave.champion_rings = current ? numbers[15] : 0;
    return true;
}

int DeckData::GetTeamStripId() const
{
    std::string digits = DeckDataSave.TeamStrip;
    // Each pass removes one occurrence of the prefix, wherever it stands, so the text shrinks and
    // the loop ends.
    for (std::size_t at = digits.find(STRIP_RESOURCE_PREFIX); at != std::string::npos; at = digits.find(STRIP_RESOURCE_PREFIX))
        digits.erase(at, STRIP_RESOURCE_PREFIX.size());
    // Stricter than StripNumber: the whole remainder must be a number, so "player_strip_7b" gives
    // 0 here but 7 there.
    const std::optional<std::int64_t> value =
        ParseField(digits, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    return value ? static_cast<int>(*value) : 0;
}

void DeckData::SetTeamStrip(int id)
{
    DeckDataSave.TeamStrip = std::string(STRIP_RESOURCE_PREFIX) + std::to_string(id);
    NoteSavedChange();
}

void DeckData::SetTeamNameAndStrip(const std::string& teamName, int stripId, int stripColourId)
{
    if (!teamName.empty())
        SetTeamName(teamName);
    if (stripId != -1)
        SetTeamStrip(stripId);
    if (stripColourId != -1)
        SetTeamStripColoursId(stripColourId);
}

std::shared_ptr<CardInstance> DeckData::GetCardSlot(CardDeckPos deckpos) const
{
    // Must come before the index cast, which would turn -1 into a huge unsigned index.
    if (!ValidSlot(deckpos))
        return nullptr;
    return DeckDataSave.m_cardSlots[static_cast<std::size_t>(deckpos)];
}

bool DeckData::SetCardSlot(const CardInstance* card, CardDeckPos deckpos)
{
    if (!ValidSlot(deckpos))
        return false;
    auto& slot = DeckDataSave.m_cardSlots[static_cast<std::size_t>(deckpos)];
    slot.reset();
    if (card != nullptr)
        slot = card->Clone();
    NoteSavedChange();
    return true;
}

void DeckData::ClearCardSlot(CardDeckPos deckpos)
{
    if (ValidSlot(deckpos))
    {
        DeckDataSave.m_cardSlots[static_cast<std::size_t>(deckpos)].reset();
        NoteSavedChange();
    }
}

// Compares addresses, so an equal card in another object does not match. Take the pointer from
// GetCardSlot: SetCardSlot stores a clone, and the card passed to it is not found here.
bool DeckData::RemoveCard(const CardInstance* card)
{
    // Without this a null pointer would match the first empty slot and report a removal.
    if (card == nullptr)
        return false;
    for (auto& slot : DeckDataSave.m_cardSlots)
    {
        if (slot.get() == card)
        {
            slot.reset();
            NoteSavedChange();
            return true;
        }
    }
    return false;
}

CardDeckPos DeckData::GetCardDeckPos(const CardInstance* card) const
{
    // A null card must not reach the loop, where it would equal an empty slot and yield that
    // slot's position.
    if (card != nullptr)
    {
        for (int i = 0; i < NUM_SLOTS; ++i)
            if (DeckDataSave.m_cardSlots[static_cast<std::size_t>(i)].get() == card)
                return static_cast<CardDeckPos>(i);
    }
    return CardDeckPos::DeckNotInDeck;
}

std::shared_ptr<CardInstance> DeckData::GetMatchingCard(const CardInstance& card) const
{
    // Compares inventory ids, so it finds a slot's clone from the original card, which
    // GetCardDeckPos cannot do. With duplicate ids the lowest slot wins.
    for (const auto& slot : DeckDataSave.m_cardSlots)
        if (slot && slot->GetInstanceID() == card.GetInstanceID())
            return slot;
    return nullptr;
}

void DeckData::GetAllCardInstancesInTeam(std::vector<std::shared_ptr<CardInstance>>& list) const
{
    list.clear();
    for (const auto& slot : DeckDataSave.m_cardSlots)
        if (slot)
            list.push_back(slot);
}

int DeckData::GetTeamMetaDifficulty() const
{
    int sum = 0;
    for (const auto& slot : DeckDataSave.m_cardSlots)
    {
        // One empty slot settles the result, whatever was summed so far.
        if (!slot)
            return 1;
        sum += slot->GetCardData().GetEvoLevel() + 1;
    }
    // Five cards at evolution level 0 give 5 - 4 = 1; raising one of them to level 4 gives 9 - 4 =
    // 5.
    return sum - 4;
}

int DeckData::ClampCardLevels()
{
    int clamped = 0;
    for (const auto& slot : DeckDataSave.m_cardSlots)
        if (slot && slot->ClampLevel())
            ++clamped;
    return clamped;
}
