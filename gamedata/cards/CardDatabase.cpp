/*
 * Turns the card text into a list of shared definitions, answers queries over it and wraps
 * definitions in owned cards. A load parses the whole text into records, builds one definition
 * from each, and ends by indexing the list. The index maps an id to a list position, so it has to
 * be rebuilt whenever the list changes. Lookups by id and the ban exclusion go through the index,
 * while the filters scan the list and return cards in its order.
 */
#include "gamedata/cards/CardDatabase.h"

#include <algorithm>
#include <cctype>
#include <exception>
#include <unordered_set>

#include "core/json/Json.h"
#include "core/util/CollectionErrors.h"
#include "core/util/Exceptions.h"
#include "engine/Console.h"
#include "engine/Random.h"
#include "engine/TextAsset.h"
#include "gamedata/cards/CardItem.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/cards/DraftList.h"
#include "gamedata/cards/JsonHelper.h"
#include "gamedata/tables/DataNumberParser.h"
#include "gamedata/tables/DataTableSource.h"
#include "store/SaveRecord.h"

namespace {

std::string UpperAscii(std::string_view text)
{
    std::string upper(text);
    // The cast to unsigned char is needed because std::toupper is undefined for negative values,
    // which the bytes of non-ASCII names have where char is signed.
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

int ParseInventoryId(std::string_view text)
{
    const std::optional<int> id = DataNumberParser::TryParseInt(text);
    if (!id)
        throw FormatException();
    return *id;
}

}  // namespace

bool CardDatabase::Load()
{
    Clear();
    const std::shared_ptr<engine::TextAsset> asset = DataTableSource::GetDataTextAsset(TEXT_ASSET_NAME);
    if (!asset)
    {
        engine::Console::Error("Card definitions \"card_data\" not found in the core data bundle");
        return false;
    }
    return LoadFromText(asset->Text());
}

bool CardDatabase::LoadFromText(std::string_view json)
{
    Clear();
    std::vector<CardItem> records;
    try
    {
        records = JsonHelper::FromJson<CardItem>(json);
    }
    catch (const std::exception& error)
    {
        engine::Console::Error(std::string("Card definitions did not read: ") + error.what());
        return false;
    }
    bool clean = true;
    card_list.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
    {
        auto card = std::make_shared<CardData>();
        try
        {
            // Load throws partway through a bad record; the half-filled definition is dropped
            // because only a finished one is added below.
            card->Load(records[i]);
        }
        catch (const std::exception& error)
        {
            // One bad record costs only itself; the definitions after it still load.
            engine::Console::Error("Card record " + std::to_string(i) + " (card_id \"" + records[i].card_id + "\") skipped: " + error.what());
            clean = false;
            continue;
        }
        // A skipped record leaves no gap, so list positions can fall behind record numbers: with
        // only record 9 skipped, record 10 lands at index 9.
        card_list.push_back(std::move(card));
    }
    // Runs after the last push and before either return, so the index matches the list even when
    // it is empty.
    Index();
    if (card_list.empty())
    {
        // The save must never be read against no definitions: every owned card would look unknown.
        engine::Console::Error("Card definitions hold no cards");
        return false;
    }
    // False here still leaves the good cards loaded; it only tells that some record was skipped.
    return clean;
}

void CardDatabase::Clear()
{
    card_list.clear();
    m_firstIndexById.clear();
}

// The pointers must not be null, as Index reads the id of each.
void CardDatabase::Card_list(std::vector<CardDataPtr> cards)
{
    card_list = std::move(cards);
    Index();
}

void CardDatabase::Index()
{
    m_firstIndexById.clear();
    m_firstIndexById.reserve(card_list.size());
    for (std::size_t i = 0; i < card_list.size(); ++i)
        m_firstIndexById.emplace(card_list[i]->GetID(), i);  // the first of equal ids wins
}

CardDatabase::CardDataPtr CardDatabase::GetCardDataByCardID(int cardId) const
{
    const auto found = m_firstIndexById.find(cardId);
    if (found == m_firstIndexById.end())
    {
        engine::Console::Info(MISSING_CARD_WARNING);
        return nullptr;
    }
    return card_list[found->second];
}

std::vector<CardDatabase::CardDataPtr> CardDatabase::GetCardDataByBaseCardID(int baseCardId) const
{
    std::vector<CardDataPtr> cards;
    for (const CardDataPtr& card : card_list)
        if (card->GetBaseCardID() == baseCardId)
            cards.push_back(card);
    if (cards.empty())
        engine::Console::Info(MISSING_CARD_WARNING);
    return cards;
}

CardDatabase::CardDataPtr CardDatabase::GetCardDataByIndex(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= card_list.size())
        return nullptr;
    return card_list[static_cast<std::size_t>(index)];
}

CardDatabase::CardDataPtr CardDatabase::GetPreviousEvo(const CardData& cardData) const
{
    for (const CardDataPtr& card : card_list)
        if (card->GetNextEvoID() == cardData.GetID())
            return card;
    return nullptr;
}

// An evolution level outside the table gives NumCardRarities, so such a card matches none of the
// real rarities.
CardRarities CardDatabase::RarityOf(const CardData& cardData)
{
    const int level = cardData.GetEvoLevel();
    if (level < 0 || level >= static_cast<int>(DWKConstants::CARD_EVO_TO_RARITY.size()))
        return CardRarities::NumCardRarities;
    return static_cast<CardRarities>(DWKConstants::CARD_EVO_TO_RARITY[static_cast<std::size_t>(level)]);
}

std::vector<int> CardDatabase::GetCardIdsForRarity(CardRarities rarity) const
{
    std::vector<int> ids;
    for (const CardDataPtr& card : card_list)
        if (RarityOf(*card) == rarity)
            ids.push_back(card->GetID());
    return ids;
}

// Collects the excluded ids first, then filters the list. A ban on a loaded card counts only when
// that card itself has the asked rarity; from there the walk follows the next-evolution ids, even
// into other rarities, and the final filter checks rarity again. With 40 Platinum and evolving to
// 41 and the Diamond 42, asking for Platinum drops 40 and 41, while asking for Diamond keeps 42.
std::vector<int> CardDatabase::GetCardIdsForRarityExcluding(CardRarities rarity, const DraftList& draftList) const
{
    std::unordered_set<int> excluded;
    for (const int bannedId : draftList.GetBannedAthleteIDs())
    {
        const auto found = m_firstIndexById.find(bannedId);
        if (found == m_firstIndexById.end())
        {
            excluded.insert(bannedId);
            continue;
        }
        const CardData* card = card_list[found->second].get();
        if (RarityOf(*card) != rarity)
            continue;
        // The visited set stops a chain that loops back on itself.
        std::unordered_set<int> visited;
        while (card != nullptr && visited.insert(card->GetID()).second)
        {
            excluded.insert(card->GetID());
            const int next = card->GetNextEvoID();
            if (next < 0)
                break;
            const auto nextFound = m_firstIndexById.find(next);
            // A next id without a loaded definition, for example that of a skipped record, ends
            // the walk as well.
            card = nextFound == m_firstIndexById.end() ? nullptr : card_list[nextFound->second].get();
        }
    }
    std::vector<int> ids;
    for (const CardDataPtr& card : card_list)
        if (RarityOf(*card) == rarity && !excluded.contains(card->GetID()))
            ids.push_back(card->GetID());
    return ids;
}

std::vector<int> CardDatabase::GetFirstEvoCardIdsForRarityExcluding(CardRarities rarity, const DraftList& draftList) const
{
    std::vector<int> ids = GetCardIdsForRarityExcluding(rarity, draftList);
    // Keeps ids that are multiples of 8: 56 - (56 % 8) is 56 and stays, while 57 gives 56 and
    // goes.
    std::erase_if(ids, [](int id) { return id != id - (id % 8); });
    return ids;
}

int CardDatabase::NextInventoryID()
{
    // Without a provider the id is 0. With one, each call asks it for an id, so call this only for
    // a card that is really made.
    const auto& next = CardModelServices::Current().m_getNextInventoryID;
    return next ? ParseInventoryId(next()) : 0;
}

std::vector<std::unique_ptr<CardInstance>> CardDatabase::GetCardIdsWhithText(std::string_view partialText) const
{
    std::vector<std::unique_ptr<CardInstance>> cards;
    // An empty text would be found in every name and would take an inventory id for each card.
    if (partialText.empty())
        return cards;
    const std::string wanted = UpperAscii(partialText);
    for (const CardDataPtr& card : card_list)
        if (UpperAscii(card->GetName()).find(wanted) != std::string::npos)
            cards.push_back(std::make_unique<CardInstance>(NextInventoryID(), card, 1));
    return cards;
}

std::vector<std::unique_ptr<CardInstance>> CardDatabase::GetCardWithAccColors() const
{
    std::vector<std::unique_ptr<CardInstance>> cards;
    for (const CardDataPtr& card : card_list)
    {
        if (card->GetBodyAccessoryColour() == -1)
            continue;
        // Only the last card taken is compared, so a repeated name is dropped when no other name
        // was taken in between.
        if (!cards.empty() && cards.back()->GetCardData().GetName() == card->GetName())
            continue;
        cards.push_back(std::make_unique<CardInstance>(0, card, 1));
    }
    return cards;
}

std::unique_ptr<CardInstance> CardDatabase::InstantiateCard(int cardId, int level) const
{
    CardDataPtr card = GetCardDataByCardID(cardId);
    return card ? std::make_unique<CardInstance>(0, std::move(card), level) : nullptr;
}

std::unique_ptr<CardInstance> CardDatabase::InstantiateCard(int cardId, std::string_view inventoryId, int level) const
{
    // The card is looked up first, so an unknown card id gives null without the inventory id being
    // parsed.
    CardDataPtr card = GetCardDataByCardID(cardId);
    if (!card)
        return nullptr;
    return std::make_unique<CardInstance>(ParseInventoryId(inventoryId), std::move(card), level);
}

std::unique_ptr<CardInstance> CardDatabase::InstantiateCard(std::string_view cardJson) const
{
    const JsonValue root = JSON::Deserialise(cardJson);
    if (!root.IsDictionary())
        throw SaveRecordValueError("an owned card's text is not a JSON object");
    const JsonValue* id = root.AsDictionary().Find(CardInstance::s_cardIdKey);
    if (id == nullptr)
        throw Tarnby::Core::Collections::KeyNotFoundException();
    // Any inventory id, level or experience in the text is not read; the card starts with
    // inventory id 0 at level 1.
    return InstantiateCard(SaveRecord::ParseInt(*id), "0", 1);
}

std::unique_ptr<CardInstance> CardDatabase::InstatiateRandomCard(bool isfix)
{
    if (card_list.empty())
        Load();
    // The list is checked, not the result of Load, which is also false when just one record was
    // skipped.
    if (card_list.empty())
        return nullptr;
    const int index = engine::Random::Range(0, GetNumCards());
    const int inventoryId = isfix ? 0 : NextInventoryID();
    return std::make_unique<CardInstance>(inventoryId, card_list[static_cast<std::size_t>(index)], 1);
}
