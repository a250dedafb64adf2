#include "app/DWKUtils.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_set>

#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "gamedata/cards/CardCollection.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/tables/InventoryItemsDataResource.h"
#include "gamedata/tables/VIPPerksDataResource.h"
#include "storage/playerstate/UserState.h"

namespace {

// A float to int conversion that saturates instead of being undefined out of range; NaN gives 0.
std::int32_t SaturatingToInt(float value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 2147483648.0f)
        return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0f)
        return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// The engine's float power goes through double and back.
float PowF(float base, float exponent)
{
    return static_cast<float>(std::pow(static_cast<double>(base), static_cast<double>(exponent)));
}

// Cumulative fame curve, truncated toward zero.
std::int32_t TotalFameRequiredForLevel(std::int32_t level)
{
    const float ratio = static_cast<float>(level) / 149.0f;
    const float total = PowF(ratio, 2.5f) * 1700000.0f;
    return SaturatingToInt(total);
}

}  // namespace

std::int32_t DWKUtils::GetRequiredFameForNextLevel(std::int32_t nextLevel)
{
    if (nextLevel == 0)
        return 0;
    const std::int32_t previous = static_cast<std::int32_t>(static_cast<std::uint32_t>(nextLevel) - 1u);
    // Wraps like the original's unchecked arithmetic rather than overflowing.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(TotalFameRequiredForLevel(nextLevel)) -
                                     static_cast<std::uint32_t>(TotalFameRequiredForLevel(previous)));
}

std::int32_t DWKUtils::ComputeFibonacciForNthTerm(std::int32_t n)
{
    if (n == 0)
        return 0;
    const std::int32_t next = static_cast<std::int32_t>(static_cast<std::uint32_t>(n) + 1u);
    const float exponent = static_cast<float>(next);
    const float term = PowF(1.618034f, exponent) * 0.4472136f;
    // nearbyint rounds half to even in the default rounding mode.
    return SaturatingToInt(std::nearbyint(term));
}

const CardData* DWKUtils::GetAthleteMaxEvoData(const CardData& cardData)
{
    const CardData* card = &cardData;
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
        card = nextCard.get();
    }
    return card;
}

const VIPPerksData* DWKUtils::GetCurrentVIPPerks()
{
    const VIPPerksDataResource* table = CardModelServices::Current().m_vipPerksDataResource;
    if (table == nullptr)
        return nullptr;
    const engine::Ref<UserState> userState = SingletonsManager::p_instance()->GetSingleton<UserState>();
    const UserState* user = userState.Get();
    if (user == nullptr)
        return nullptr;
    return table->GetVIPPerksData(table->GetVIPLevelForPoints(user->GetNumVIPPoints()));
}

std::int32_t DWKUtils::GetDeckSize()
{
    std::uint32_t size = 0;
    if (const CardCollection* collection = SingletonsManager::p_instance()->GetSingleton<CardCollection>().Get())
        size += static_cast<std::uint32_t>(collection->GetCollectionSize());
    const UserState* user = SingletonsManager::p_instance()->GetSingleton<UserState>().Get();
    const InventoryItemsDataResource* items = CardModelServices::Current().m_inventoryItemsDataResource;
    if (user != nullptr && items != nullptr)
        for (int itemId = 0; itemId < items->GetNumInventoryItems(); ++itemId)
            size += static_cast<std::uint32_t>(user->GetNumInventoryItem(itemId));
    // Wraps like the game's integers rather than overflowing on a damaged count.
    return static_cast<std::int32_t>(size);
}

bool DWKUtils::CardLimitExceeded()
{
    const UserState* user = SingletonsManager::p_instance()->GetSingleton<UserState>().Get();
    if (user == nullptr)
        return false;
    return user->GetMaxDeckSize() < GetDeckSize();
}

bool DWKUtils::IsStripCombinationBanned(int selected_strip_id, const std::optional<std::vector<int>>& excludePatterns)
{
    if (!excludePatterns)
        return false;
    return std::find(excludePatterns->begin(), excludePatterns->end(), selected_strip_id) != excludePatterns->end();
}
