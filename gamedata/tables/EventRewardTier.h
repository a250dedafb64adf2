#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/JsonValue.h"

/// The event reward manager's reading of a compact reward text for a tier. The manager implements
/// it and is found through the singleton registry by interface; while none is live a tier's text
/// is not read.
class IEventRewardTierRewards
{
public:
    virtual ~IEventRewardTierRewards() = default;
    /// Every output is written; false for a text that is not well formed.
    virtual bool ReadPartitionedRewards(std::string_view rewards, std::vector<std::int32_t>& cardIds,
                                        std::vector<std::int32_t>& inventoryIds, std::vector<std::int32_t>& draftTokenIds,
                                        std::int32_t& premiumCurrency, std::int32_t& friendPoints) const = 0;
};

/// One prize tier of a competition event: the inclusive rank range it pays, the league
/// partition it belongs to, and what it awards. A new tier has empty lists and zero amounts.
class EventRewardTier
{
public:
    static constexpr const char* MIN_RANK_KEY = "min_rank";
    static constexpr const char* MAX_RANK_KEY = "max_rank";
    static constexpr const char* CARDS_KEY = "cards";
    static constexpr const char* PREMIUM_CURRENCY_KEY = "premium_currency";
    static constexpr const char* FRIEND_POINTS_KEY = "friend_points";
    static constexpr const char* MESSAGE_KEY = "message";
    static constexpr const char* INVENTORY_ITEMS_KEY = "inventory_items";
    static constexpr const char* DRAFT_TOKENS_KEY = "draft_tokens";
    static constexpr const char* PARTITION_KEY = "partition";
    static constexpr const char* REWARDS_KEY = "rewards";
    static constexpr const char* PREMIUM_CURRENCY_SERVER_KEY = "PremiumCurrency";
    static constexpr const char* FRIEND_POINTS_SERVER_KEY = "FriendPoints";
    static constexpr const char* CARDS_SERVER_KEY = "Cards";
    static constexpr const char* INVENTORY_ITEMS_SERVER_KEY = "InventoryItems";
    static constexpr const char* DRAFT_TOKENS_SERVER_KEY = "DraftTokens";

    EventRewardTier() = default;
    /// A tier from the backend's tier object; every key is optional. A value that cannot be read
    /// is logged and leaves what it would have set at its default.
    explicit EventRewardTier(const JsonDictionary& data);

    /// The rewards of a tier object: "rewards" in the compact form, and with "message" either
    /// "Reward" (compact, when "content" is empty) or "content"."Reward" (the old form).
    void ParseRewards(const JsonDictionary& data);
    /// A compact reward text, read by the data controller's event reward manager; nothing
    /// without one.
    void ParsePartitionedRewards(const std::string& rewards);
    /// The old form's object: each key present replaces its list or amount.
    void ParseOldStyleRewards(const JsonDictionary& rewards);

    std::int32_t GetMinRank() const { return MinRank; }
    std::int32_t GetMaxRank() const { return MaxRank; }
    std::int32_t GetPartition() const { return Partition; }
    std::int32_t GetPremiumCurrencyAmount() const { return PremiumCurrency; }
    std::int32_t GetFriendPointsAmount() const { return FriendPoints; }
    const std::vector<std::int32_t>& GetCardIds() const { return CardIds; }
    const std::vector<std::int32_t>& GetInventoryIds() const { return InventoryIds; }
    const std::vector<std::int32_t>& GetDraftTokens() const { return DraftTokenIds; }
    std::int32_t GetNumCards() const { return static_cast<std::int32_t>(CardIds.size()); }
    std::int32_t GetNumInventoryItems() const { return static_cast<std::int32_t>(InventoryIds.size()); }
    std::int32_t GetNumDraftTokens() const { return static_cast<std::int32_t>(DraftTokenIds.size()); }
    /// Cards, inventory items and draft tokens together.
    std::int32_t GetNumRewards() const { return GetNumCards() + GetNumInventoryItems() + GetNumDraftTokens(); }
    /// The last card id, or -1 without cards.
    std::int32_t GetBestCardId() const { return CardIds.empty() ? -1 : CardIds.back(); }
    /// The last inventory item id, or -1 without items.
    std::int32_t GetBestInventoryItemId() const { return InventoryIds.empty() ? -1 : InventoryIds.back(); }

    std::int32_t MinRank = 0;
    std::int32_t MaxRank = 0;
    /// Card definition ids awarded.
    std::vector<std::int32_t> CardIds;
    /// Inventory item ids awarded.
    std::vector<std::int32_t> InventoryIds;
    /// Draft token ids awarded.
    std::vector<std::int32_t> DraftTokenIds;
    std::int32_t PremiumCurrency = 0;
    std::int32_t FriendPoints = 0;
    /// The league partition; 0 when not given.
    std::int32_t Partition = 0;
};
