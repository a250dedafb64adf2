/*
 * Turns the loose card, item and token ids of a prize into one list with the most valuable reward
 * first. Both public entry points end in Order, which on each pass picks the best remaining card
 * and token, places one reward and removes its id from the caller's list. Inventory items get
 * their turn only when neither a card nor a token can be placed. All knowledge of ids comes
 * through RewardLookups, so the ordering itself touches no game data; Game() supplies the lookups
 * backed by the singletons.
 */
#include "multiplayer/screens/RewardItemList.h"

#include <cstddef>
#include <optional>

#include "app/content/DWKDataController.h"
#include "core/singletons/SingletonsManager.h"
#include "gamedata/cards/CardDatabase.h"
#include "gamedata/tables/DraftTokensDataResource.h"
#include "gamedata/tables/InventoryItemsDataResource.h"

namespace {

constexpr int CHAMPION = static_cast<int>(DraftType::DraftTypeChampion);
constexpr int PREMIUM = static_cast<int>(DraftType::DraftTypePremium);
constexpr int SUPER = static_cast<int>(DraftType::DraftTypeSuper);
constexpr int FRIEND = static_cast<int>(DraftType::DraftTypeFriend);

/// Index of the highest value, the first on ties; none when no element has a value above `floor`.
template <typename Value>
std::optional<std::size_t> BestIndex(const std::vector<int>& ids, Value value, int floor)
{
    // The comparison is strict, so of equal values the earlier index stays, and a value equal to
    // the floor is not chosen. An empty list gives none.
    std::optional<std::size_t> best;
    int bestValue = floor;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const int v = value(ids[i]);
        if (v > bestValue) {
            bestValue = v;
            best = i;
        }
    }
    return best;
}

// Tries three groups in turn: evolution items by rarity, XP items by XP, then the rest by sell
// value. An item with both an evolution cost and XP therefore counts as an evolution item.
// Non-qualifying and unknown items get -2, which equals the floor and so can't win.
std::optional<std::size_t> BestInventoryItem(const std::vector<int>& items, const RewardLookups& lookups)
{
    const auto by = [&](auto qualifies, auto value) {
        return BestIndex(
            items,
            [&](int id) {
                RewardLookups::Item item;
                return lookups.m_item(id, item) && qualifies(item) ? value(item) : -2;
            },
            -2);
    };
    if (auto evo = by([](const auto& i) { return i.EvoCost > 0; }, [](const auto& i) { return i.Rarity; }))
        return evo;
    if (auto xp = by([](const auto& i) { return i.XpValue > 0; }, [](const auto& i) { return i.XpValue; }))
        return xp;
    // A sell value of 0 still qualifies; only negative ones are left out.
    return by([](const auto& i) { return i.SellValue > -1; }, [](const auto& i) { return i.SellValue; });
}

// Each pass either moves one id into the result or ends the loop, so it terminates even when some
// ids can't be placed. With cards of level 10 and 5 and a champion token, the passes give the
// level 10 card, the token, then the level 5 card.
std::vector<RewardItem> Order(std::vector<int>& cards, std::vector<int>& items, std::vector<int>& tokens,
                              const RewardLookups& lookups)
{
    std::vector<RewardItem> rewards;
    // Erasing shifts the later indices, so every call is followed by `continue` and the best index
    // is searched afresh.
    const auto takeCard = [&](std::size_t i) {
        rewards.push_back(RewardItem{.CardId = cards[i]});
        cards.erase(cards.begin() + static_cast<std::ptrdiff_t>(i));
    };
    while (!cards.empty() || !items.empty() || !tokens.empty()) {
        // A card without a definition ranks below every known one and is never placed.
        const std::optional<std::size_t> card = BestIndex(cards, lookups.m_maxEvoLevel, -1);
        const int level = card ? lookups.m_maxEvoLevel(cards[*card]) : -1;
        if (level > 9) {
            takeCard(*card);
            continue;
        }
        if (!tokens.empty()) {
            const std::optional<std::size_t> token = BestIndex(tokens, lookups.m_draftType, -1);
            // The type is -1 when no token is known, which matches none of the branches that call
            // takeToken, so an empty `token` is not dereferenced.
            const int type = token ? lookups.m_draftType(tokens[*token]) : -1;
            const auto takeToken = [&] {
                rewards.push_back(RewardItem{.DraftTokenType = type, .DraftTokenId = tokens[*token]});
                tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(*token));
            };
            if (type == CHAMPION) {
                takeToken();
                continue;
            }
            if (level >= 3) {
                takeCard(*card);
                continue;
            }
            if (type == PREMIUM || type == SUPER) {
                takeToken();
                continue;
            }
            if (level >= 0) {
                takeCard(*card);
                continue;
            }
            if (type == FRIEND) {
                takeToken();
                continue;
            }
        } else if (level >= 0) {
            // With no tokens left to compare against, any card with a known level goes next.
            takeCard(*card);
            continue;
        }
        // Reached when this pass found no card or token to place. If no item qualifies either, the
        // remaining ids stay in the caller's lists.
        const std::optional<std::size_t> item = items.empty() ? std::nullopt : BestInventoryItem(items, lookups);
        if (!item)
            break;
        rewards.push_back(RewardItem{.InventoryId = items[*item]});
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(*item));
    }
    return rewards;
}

}  // namespace

std::vector<RewardItem> RewardItemOrdering::ForAthletes(std::vector<int>& athletes, std::vector<int>& inventoryItems,
                                                        std::vector<int>& draftTokens, const RewardLookups& lookups)
{
    // Overwrites the athlete numbers in place, so any entry left over afterwards is a card id, not
    // an athlete number.
    for (int& athlete : athletes)
        athlete = lookups.m_finalEvolution(athlete);
    return Order(athletes, inventoryItems, draftTokens, lookups);
}

std::vector<RewardItem> RewardItemOrdering::ForCardIds(std::vector<int>& cards, std::vector<int>& inventoryItems,
                                                       std::vector<int>& draftTokens, const RewardLookups& lookups)
{
    return Order(cards, inventoryItems, draftTokens, lookups);
}

// The lambdas look up their singletons on each call and keep no pointers. A missing singleton,
// table or row gives the same answer as an unknown id.
RewardLookups RewardLookups::Game()
{
    RewardLookups lookups;
    lookups.m_maxEvoLevel = [](int cardId) {
        const CardDatabase* cards = FindSingleton<CardDatabase>();
        const CardDatabase::CardDataPtr data = cards ? cards->GetCardDataByCardID(cardId) : nullptr;
        return data ? data->GetMaxEvoLevel() : -1;
    };
    lookups.m_draftType = [](int tokenId) {
        const DWKDataController* data = FindSingleton<DWKDataController>();
        const DraftTokensDataResource* table = data ? data->GetDraftTokensDataResource() : nullptr;
        const DraftTokensDataResource::DraftToken* token = table ? table->GetDraftTokenData(tokenId) : nullptr;
        return token ? static_cast<int>(token->DraftType) : -1;
    };
    lookups.m_item = [](int itemId, Item& item) {
        const DWKDataController* data = FindSingleton<DWKDataController>();
        const InventoryItemsDataResource* table = data ? data->GetInventoryItemsDataResource() : nullptr;
        const InventoryItemsDataResource::InventoryItem* row = table ? table->GetInventoryItemData(itemId) : nullptr;
        if (!row)
            return false;
        // Positional initialisation: the order must follow the fields of Item, and as all four are
        // ints a swap would still compile.
        item = Item{row->EvoCost, row->XpValue, row->SellValue, row->Rarity};
        return true;
    };
    // Starts from the base card id, for example 37 * 8 = 296, and replaces it with the card that
    // has no next evolution. Without a database or such a card the base id is returned; if several
    // match, the last one wins.
    lookups.m_finalEvolution = [](int athlete) {
        int id = athlete * 8;
        if (const CardDatabase* cards = FindSingleton<CardDatabase>())
            for (const CardDatabase::CardDataPtr& data : cards->GetCardDataByBaseCardID(athlete * 8))
                if (data && data->GetNextEvoID() == -1)
                    id = data->GetID();
        return id;
    };
    return lookups;
}
