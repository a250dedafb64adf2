#pragma once

#include <functional>
#include <optional>
#include <string>

class CardMetaDataResource;
class SkillsDataResource;
class InventoryItemsDataResource;
class VIPPerksDataResource;
class MergeDataResource;
class LoadStrips;
class SinglePlayerMatchesDataResource;
class DraftTokensDataResource;

/// What the card model reads from the rest of the game: the data controller's tables, the
/// server manager's next inventory id and the daily boost. The app shell installs the live ones
/// during its load order; tests install their own. Pointers are not owned and must outlive
/// their use; any of them may be none. Main thread only.
struct CardModelServices
{
    const CardMetaDataResource* m_cardMetaDataResource = nullptr;
    const SkillsDataResource* m_skillDataResource = nullptr;
    const InventoryItemsDataResource* m_inventoryItemsDataResource = nullptr;
    const VIPPerksDataResource* m_vipPerksDataResource = nullptr;
    const MergeDataResource* m_mergeDataResource = nullptr;
    /// The strips with their prices.
    const LoadStrips* m_loadStripsData = nullptr;
    /// The campaign's matches and the draft tokens they reward (a draft tells the first zone's
    /// reward pack by them).
    const SinglePlayerMatchesDataResource* m_singlePlayerMatchesDataResource = nullptr;
    const DraftTokensDataResource* m_draftTokensDataResource = nullptr;
    /// A new inventory id as decimal text; without it new cards take 0.
    std::function<std::string()> m_getNextInventoryID;
    /// The daily boost's factor while its active effect is the experience boost; none otherwise
    /// or without a boost manager.
    std::function<std::optional<float>()> m_getActiveXPBoost;

    static const CardModelServices& Current();
    static void Install(CardModelServices services);
    static void Reset() { Install({}); }
};
