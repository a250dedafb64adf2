/*
 * Fills a draft list from a JSON object and makes weighted random draws from it. Load wraps
 * LoadSteps, which returns false for a missing key and throws for a malformed value, and turns the
 * throw into a warning and false. The item ids come from the inventory items table of the current
 * CardModelServices, so that table has to be in place before Load for items to get weights. Draws
 * go through Pick, which yields an index into a weight vector; the item draws then use PickItem to
 * turn that index into an id.
 */
#include "gamedata/cards/DraftList.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/json/JsonValue.h"
#include "engine/Console.h"
#include "gamedata/ZUNUtilities.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/tables/InventoryItemsDataResource.h"
#include "store/SaveRecord.h"

namespace {

// Derives from std::exception, so the single handler in Load catches it together with the other
// errors of a step.
class DraftListError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The key serves only the error message. The returned reference points into value and lives no
// longer than it.
const JsonDictionary& WeightObject(const JsonValue& value, std::string_view key)
{
    if (!value.IsDictionary())
        throw DraftListError("\"" + std::string(key) + "\" is not an object");
    return value.AsDictionary();
}

// An absent member throws and is not read as 0, so a forgotten entry in the data shows up as a
// failed load.
float Weight(const JsonDictionary& weights, std::string_view objectKey, std::string_view member)
{
    const JsonValue* value = weights.Find(member);
    if (value == nullptr)
        throw DraftListError("\"" + std::string(objectKey) + "\" has no weight \"" + std::string(member) + "\"");
    return SaveRecord::ParseFloat(*value);
}

// Only the values count as ids; the member names are ignored.
void AppendMemberValues(const JsonValue& value, std::string_view key, std::vector<int>& ids)
{
    for (const auto& [name, member] : WeightObject(value, key))
        ids.push_back(SaveRecord::ParseInt(member));
}

// Used when the services hold no inventory items table: no item member is then asked for, though
// the three item weight keys are still required.
const std::vector<int> NO_IDS;

}  // namespace

bool DraftList::Load(const JsonDictionary& data)
{
    try
    {
        return LoadSteps(data);
    }
    catch (const std::exception& error)
    {
        // LoadSteps stores the name before it reads any weight, so the message names the list
        // whose weight failed.
        engine::Console::Warning("Draft list \"" + m_name + "\" not loaded: " + error.what());
        return false;
    }
}

// The order matters: the name comes first for the warning in Load, and the item ids have to be
// fetched before the item weights, which are looked up by id.
bool DraftList::LoadSteps(const JsonDictionary& data)
{
    const JsonValue* name = data.Find("name");
    if (name == nullptr)
        return false;
    m_name = SaveRecord::ValueText(*name);

    const JsonValue* typeWeights = data.Find("type_weights");
    if (typeWeights == nullptr)
        return false;
    m_cardTypeWeights.clear();
    // Pushed in the order of CardType, so that GetWeightedType can cast a drawn index: "xp" is
    // index 3, CardTypeExp.
    for (const std::string_view key : TYPE_WEIGHT_KEYS)
        m_cardTypeWeights.push_back(Weight(WeightObject(*typeWeights, "type_weights"), "type_weights", key));

    const JsonValue* evoWeights = data.Find("evo_weights");
    if (evoWeights == nullptr)
        return false;
    m_evoWeights.clear();
    // The same match with CardEvoLevel: "Platinum_0" is index 6, EvoPlatinum0.
    for (const std::string_view key : EVO_WEIGHT_KEYS)
        m_evoWeights.push_back(Weight(WeightObject(*evoWeights, "evo_weights"), "evo_weights", key));

    const InventoryItemsDataResource* items = CardModelServices::Current().m_inventoryItemsDataResource;
    m_cashIds = items ? items->GetCashCardIDs() : NO_IDS;
    m_evoCardIds = items ? items->GetEvoCardIDs() : NO_IDS;
    m_xpCardIds = items ? items->GetXPCardIDs() : NO_IDS;

    // Reads the weights in the order of ids, because PickItem pairs the two vectors by index. A
    // missing key gives false, a missing member throws.
    const auto itemWeights = [&data](std::string_view key, const std::vector<int>& ids, std::vector<float>& weights, bool wholeNumbers) {
        const JsonValue* object = data.Find(key);
        if (object == nullptr)
            return false;
        weights.clear();
        for (const int id : ids)
        {
            // The variable card is passed over while its id stays in m_xpCardIds. Indexes match
            // for the ids before it: with ids 2, 3, 34 the two weights belong to 2 and 3.
            if (wholeNumbers && id == VARIABLE_XP_CARD_ID)
                continue;
            const float weight = Weight(WeightObject(*object, key), key, std::to_string(id));
            // Cuts toward zero: 2.7 becomes 2, and 0.9 becomes 0, which takes the item out of the
            // draw.
            weights.push_back(wholeNumbers ? std::trunc(weight) : weight);
        }
        return true;
    };
    if (!itemWeights("cash_weights", m_cashIds, m_cashWeights, false))
        return false;
    if (!itemWeights("evo_card_weights", m_evoCardIds, m_evoCardWeights, false))
        return false;
    if (!itemWeights("xp_card_weights", m_xpCardIds, m_xpCardWeights, true))
        return false;

    const JsonValue* banned = data.Find("banned_athlete_cards");
    if (banned == nullptr)
        return false;
    AppendMemberValues(*banned, "banned_athlete_cards", m_bannedAthleteCardIds);

    // The one optional key: a list without it still loads.
    if (const JsonValue* undraftable = data.Find("undraftable_athlete_cards"))
        AppendMemberValues(*undraftable, "undraftable_athlete_cards", m_undraftableAthleteCardIds);

    const JsonValue* favoured = data.Find("select_from_athlete_ids");
    if (favoured == nullptr)
        return false;
    AppendMemberValues(*favoured, "select_from_athlete_ids", m_selectFromAthleteIds);

    const JsonValue* chance = data.Find("select_from_chance");
    if (chance == nullptr)
        return false;
    m_selectFromListChance = SaveRecord::ParseFloat(*chance);
    return true;
}

// Logs the failed draw itself, so callers hand on the empty result without a second warning.
std::optional<int> DraftList::Pick(const std::vector<float>& weights, std::string_view what) const
{
    const std::optional<int> index = ZUNUtilities::SelectRandomWeightedIndex(weights);
    if (!index)
        engine::Console::Warning("Draft list \"" + m_name + "\" has no positive " + std::string(what) + " weight to draw from");
    return index;
}

std::optional<int> DraftList::PickItem(const std::vector<float>& weights, const std::vector<int>& ids, std::string_view what) const
{
    const std::optional<int> index = Pick(weights, what);
    if (!index)
        return std::nullopt;
    // Weights and ids are filled in separate steps, so the index is checked against the ids before
    // it is used.
    if (static_cast<std::size_t>(*index) >= ids.size())
    {
        engine::Console::Warning("Draft list \"" + m_name + "\" drew a " + std::string(what) + " weight without an item");
        return std::nullopt;
    }
    return ids[static_cast<std::size_t>(*index)];
}

std::optional<DraftList::CardType> DraftList::GetWeightedType() const
{
    const std::optional<int> index = Pick(m_cardTypeWeights, "card type");
    return index ? std::optional<CardType>(static_cast<CardType>(*index)) : std::nullopt;
}

std::optional<DraftList::CardEvoLevel> DraftList::GetWeightedEvoLevel() const
{
    const std::optional<int> index = Pick(m_evoWeights, "evolution level");
    return index ? std::optional<CardEvoLevel>(static_cast<CardEvoLevel>(*index)) : std::nullopt;
}

std::optional<int> DraftList::GetWeightedCashCard() const { return PickItem(m_cashWeights, m_cashIds, "cash card"); }

std::optional<int> DraftList::GetWeightedEvoCard() const { return PickItem(m_evoCardWeights, m_evoCardIds, "evolution card"); }

std::optional<int> DraftList::GetWeightedXPCard() const { return PickItem(m_xpCardWeights, m_xpCardIds, "experience card"); }

// The size check makes a list that has not been loaded answer false, and likewise NumEvoLevel,
// which is one past the last weight.
bool DraftList::CanDraftEvoLevel(CardEvoLevel level) const
{
    const auto index = static_cast<std::size_t>(level);
    return index < m_evoWeights.size() && m_evoWeights[index] > 0.0f;
}

// Compares exact ids: a ban on 40 says nothing about 41.
bool DraftList::IsAtheleteCardBanned(int cardId) const
{
    return std::find(m_bannedAthleteCardIds.begin(), m_bannedAthleteCardIds.end(), cardId) != m_bannedAthleteCardIds.end() ||
           std::find(m_undraftableAthleteCardIds.begin(), m_undraftableAthleteCardIds.end(), cardId) != m_undraftableAthleteCardIds.end();
}
