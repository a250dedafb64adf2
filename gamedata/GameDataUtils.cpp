/*
 * Answers questions about evolutions, VIP perks, deck size and excluded strips from the singletons
 * and tables present at the time of the call, and caches nothing. A missing manager or table gives
 * a fallback result (the card itself, null, zero or false) instead of a failure. The deck limit
 * check builds on the deck size and the current player's perks on the perks of a given user, so a
 * change to either inner look-up reaches both.
 */
#include "gamedata/GameDataUtils.h"

#include <algorithm>
#include <unordered_set>

#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/tables/InventoryItemsDataResource.h"
#include "gamedata/tables/VIPPerksDataResource.h"
#include "storage/playerstate/UserState.h"

// For a chain 10, 11, 12 where 12 has no next id, the result is 12; if the database lacks 12, it
// is 11.
const CardData* GameDataUtils::GetAthleteMaxEvoData(const CardData& cardData)
{
    const CardData* card = &cardData;
    // A card that is already final is answered before the database is fetched, so it needs none
    // and logs nothing.
    if (card->GetNextEvoID() == -1)
        return card;
    const engine::Ref<CardDatabase> database = SingletonsManager::p_instance()->GetSingleton<CardDatabase>();
    CardDatabase* cards = database.Get();
    if (cards == nullptr)
    {
        engine::Console::Error("No card database to follow the evolutions of card " + std::to_string(cardData.GetID()));
        return card;
    }
    // Guards against evolution chains in the data that loop back on themselves.
    std::unordered_set<int> visited{card->GetID()};
    while (card->GetNextEvoID() != -1)
    {
        const int next = card->GetNextEvoID();
        // The starting card is in the set from the outset, so the chain 10, 11, 10 stops at 11
        // when id 10 turns up again.
        if (!visited.insert(next).second)
        {
            engine::Console::Error("The evolutions of card " + std::to_string(cardData.GetID()) + " loop back to card " + std::to_string(next));
            break;
        }
        const CardDatabase::CardDataPtr nextCard = cards->GetCardDataByCardID(next);
        if (!nextCard)
        {
            engine::Console::Error("The evolutions of card " + std::to_string(cardData.GetID()) + " lead to the missing card " + std::to_string(next));
            break;
        }
        // Only the raw pointer outlives this turn of the loop, so the database must go on holding
        // the definition.
        card = nextCard.get();
    }
    return card;
}

const VIPPerksData* GameDataUtils::GetCurrentVIPPerks() { return GetVIPPerksFor(FindSingleton<UserState>()); }

const VIPPerksData* GameDataUtils::GetVIPPerksFor(const UserState* user)
{
    const VIPPerksDataResource* table = CardModelServices::Current().m_vipPerksDataResource;
    if (table == nullptr || user == nullptr)
        return nullptr;
    // Takes two look-ups: the points give a level, and the level gives its row.
    return table->GetVIPPerksData(table->GetVIPLevelForPoints(user->GetNumVIPPoints()));
}

std::int32_t GameDataUtils::GetDeckSize()
{
    // Summed unsigned because signed overflow is undefined. A negative count still subtracts: 5
    // plus -2 cast to 4294967294 wraps to 3.
    std::uint32_t size = 0;
    if (const CardCollection* collection = SingletonsManager::p_instance()->GetSingleton<CardCollection>().Get())
        size += static_cast<std::uint32_t>(collection->GetCollectionSize());
    const UserState* user = SingletonsManager::p_instance()->GetSingleton<UserState>().Get();
    const InventoryItemsDataResource* items = CardModelServices::Current().m_inventoryItemsDataResource;
    // Item ids are taken to run from 0 to the table's count less one, so an item with an id beyond
    // that would not be counted.
    if (user != nullptr && items != nullptr)
        for (int itemId = 0; itemId < items->GetNumInventoryItems(); ++itemId)
            size += static_cast<std::uint32_t>(user->GetNumInventoryItem(itemId));
    // Wraps like the game's integers rather than overflowing on a damaged count.
    return static_cast<std::int32_t>(size);
}

bool GameDataUtils::CardLimitExceeded()
{
    const UserState* user = SingletonsManager::p_instance()->GetSingleton<UserState>().Get();
    if (user == nullptr)
        return false;
    // A full deck is still within the limit: with a maximum of 100, 100 cards give false and 101
    // give true.
    return user->GetMaxDeckSize() < GetDeckSize();
}

bool GameDataUtils::IsStripCombinationBanned(int selected_strip_id, const std::optional<std::vector<int>>& excludePatterns)
{
    if (!excludePatterns)
        return false;
    return std::find(excludePatterns->begin(), excludePatterns->end(), selected_strip_id) != excludePatterns->end();
}
