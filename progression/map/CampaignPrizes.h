#pragma once

#include <optional>

#include "gamedata/tables/DraftTokensDataResource.h"
#include "gamedata/tables/InventoryItemsDataResource.h"

/// Lookups of a campaign cup's prizes shared by the map's flags and the cup's match list; each
/// answers none for -1, a missing table or a missing row.
namespace CampaignPrizes {

const InventoryItemsDataResource::InventoryItem* InventoryItem(int inventoryId);
const DraftTokensDataResource::DraftToken* DraftToken(int draftTokenId);
/// 0, 1 or 2 for a bronze, silver or gold prize card by the card's rarity; none above gold.
std::optional<int> CardTier(int cardId);

}  // namespace CampaignPrizes
