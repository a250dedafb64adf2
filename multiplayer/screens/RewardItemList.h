#pragma once

#include <functional>
#include <vector>

/// One reward of a prize, most valuable first in a list: exactly one of a card, an inventory item
/// or a draft token (type and id) is set, the rest are -1.
struct RewardItem
{
    int CardId = -1;
    int InventoryId = -1;
    int DraftTokenType = -1;
    int DraftTokenId = -1;

    bool operator==(const RewardItem&) const = default;
};

/// What the reward ordering reads of the data tables; each lookup answers for an unknown id too.
struct RewardLookups
{
    struct Item
    {
        int EvoCost = 0;
        int XpValue = 0;
        int SellValue = 0;
        int Rarity = 0;
    };

    /// The card's maximum evolution level; -1 for a card without a definition.
    std::function<int(int cardId)> m_maxEvoLevel;
    /// The token's draft type; -1 for a token without a row.
    std::function<int(int tokenId)> m_draftType;
    /// False for an item without a row.
    std::function<bool(int itemId, Item& item)> m_item;
    /// The last evolution of an athlete number's cards (athlete x 8 when none ends the chain).
    std::function<int(int athlete)> m_finalEvolution;

    /// The game's card database and data controller tables.
    static RewardLookups Game();
};

/// Orders a prize's rewards: cards of evolution level above 9, champion tokens, cards of level 3
/// and up, premium or super tokens, other cards, friend tokens, then evolution, XP and cash items.
/// Consumes the three lists (what it could not place stays in them).
class RewardItemOrdering
{
public:
    /// Cards are athlete numbers, each listed as its final evolution first.
    static std::vector<RewardItem> ForAthletes(std::vector<int>& athletes, std::vector<int>& inventoryItems,
                                               std::vector<int>& draftTokens, const RewardLookups& lookups);
    /// Cards are card ids used as given.
    static std::vector<RewardItem> ForCardIds(std::vector<int>& cards, std::vector<int>& inventoryItems,
                                              std::vector<int>& draftTokens, const RewardLookups& lookups);
};
