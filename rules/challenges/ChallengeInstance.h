#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/json/JsonValue.h"
#include "rules/challenges/ChallengeTypes.h"

/// What a challenge pays when its inbox message is collected.
class ChallengeReward
{
public:
    /// {"silver_reward", "gold_reward", "inv_items_reward", "draft_tokens_reward"}, each list
    /// as the JSON text of an integer array.
    std::string Serialize() const;
    /// Empties both lists, then reads each key that is present; absent keys keep their values.
    /// Throws for a text that is no object or a value that does not read.
    void Deserialize(std::string_view text);
    /// The earlier form: the same keys in an inline object.
    void DeserializeOld(const JsonValue& value);

    bool operator==(const ChallengeReward&) const = default;

    std::int32_t SilverReward = 0;
    std::int32_t GoldReward = 0;
    std::vector<std::int32_t> InvItemsReward;
    std::vector<std::int32_t> DraftTokensReward;

private:
    void ReadMembers(const JsonDictionary& members);
};

/// Where collected challenge rewards go; the server manager's transactions in the game.
class IChallengeRewardGrants
{
public:
    virtual ~IChallengeRewardGrants() = default;
    virtual void AddDraftToken(int tokenId, int increment) = 0;
    /// (inventory item id, count) pairs.
    virtual void AddInventoryItems(const std::vector<std::pair<int, int>>& increments) = 0;
    virtual void AddReward(int silver, int gold) = 0;
};

/// One issued challenge.
class ChallengeInstance
{
public:
    /// The instance JSON: "type", "group", "x", "y", "progress", "rewards" (the reward's JSON
    /// text), "claimed" (0 or 1), "expiry", "slot", "exact_y". The same text is the effect
    /// parameter of the reward's inbox message.
    std::string Serialize() const;
    /// Reads the keys that are present ("rewards" as a text or an inline object); absent keys
    /// keep their values. Throws for a text that is no object or a value that does not read.
    void Deserialize(std::string_view text);
    /// An instance object of the earlier form.
    void DeserializeObject(const JsonDictionary& members);

    /// Grants the reward through the server manager; nothing without one.
    void AddRewards() const;
    /// One draft token per token entry, grouped by id; one (id, +1) inventory change per item
    /// entry; then the silver and gold (also when both are 0).
    void AddRewards(IChallengeRewardGrants& grants) const;

    bool operator==(const ChallengeInstance&) const = default;

    ChallengeType Type = ChallengeType::noChallenge;
    std::int32_t Group = -1;
    std::int32_t X = 0;
    std::int32_t Y = 0;
    std::int32_t Progress = 0;
    /// A copy of the template's reward, so the table may be reloaded or freed.
    ChallengeReward Reward;
    bool Claimed = false;
    std::int64_t Expiry = 0;
    ChallengeSlot Slot = ChallengeSlot::NumChallengeSlots;
    std::int32_t ExactY = 0;
};
