/*
 * Turns the prize ids of a match record into table rows or a card tier, going through whichever
 * data managers are live at the time of the call. The returned row pointers belong to their
 * tables, so callers use them at once and do not free them.
 */
#include "progression/map/CampaignPrizes.h"

#include "app/content/DWKDataController.h"
#include "core/game/DWKConstants.h"
#include "core/singletons/SingletonsManager.h"
#include "gamedata/cards/CardData.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/cards/CardModelServices.h"

namespace CampaignPrizes {

const InventoryItemsDataResource::InventoryItem* InventoryItem(int inventoryId)
{
    const InventoryItemsDataResource* items = CardModelServices::Current().m_inventoryItemsDataResource;
    return inventoryId != -1 && items ? items->GetInventoryItemData(inventoryId) : nullptr;
}

const DraftTokensDataResource::DraftToken* DraftToken(int draftTokenId)
{
    if (draftTokenId == -1)
        return nullptr;
    const DWKDataController* data = FindSingleton<DWKDataController>();
    const DraftTokensDataResource* tokens = data ? data->GetDraftTokensDataResource() : nullptr;
    return tokens ? tokens->GetDraftTokenData(draftTokenId) : nullptr;
}

std::optional<int> CardTier(int cardId)
{
    if (cardId == -1)
        return std::nullopt;
    const CardDatabase* cards = FindSingleton<CardDatabase>();
    const auto card = cards ? cards->GetCardDataByCardID(cardId) : nullptr;
    const int level = card ? card->GetEvoLevel() : -1;
    // A missing card was given level -1 above, so this one range test covers it and also keeps the
    // table index below within bounds.
    if (level < 0 || level >= static_cast<int>(DWKConstants::CARD_EVO_TO_RARITY.size()))
        return std::nullopt;
    const int rarity = DWKConstants::CARD_EVO_TO_RARITY[static_cast<std::size_t>(level)];
    // Callers use the tier as an array index, so a rarity of 3 or more must not get through.
    return rarity <= 2 ? std::optional<int>(rarity) : std::nullopt;
}

}  // namespace CampaignPrizes
