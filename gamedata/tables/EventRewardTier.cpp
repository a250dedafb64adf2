/*
 * Builds a prize tier from a JSON object. The constructor reads the plain numbers and then lets
 * ParseRewards pull item texts out of the reward layouts it knows, passing each to the compact
 * reader or the old-form reader. Both readers write to the same lists and amounts, so a later text
 * can replace what an earlier one set. Parse errors derived from std::exception are caught and do
 * not leave the constructor.
 */
#include "gamedata/tables/EventRewardTier.h"

#include <exception>

#include "core/json/Json.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "store/SaveRecord.h"

namespace {

// An absent key is silent. When the parse throws, the assignment never happens, so the field keeps
// its earlier value.
void ReadNumber(const JsonDictionary& data, std::string_view key, std::int32_t& field)
{
    const JsonValue* value = data.Find(key);
    if (!value)
        return;
    try {
        field = SaveRecord::ParseInt(*value);
    } catch (const std::exception& error) {
        engine::Console::Warning("EventRewardTier: \"" + std::string(key) + "\" does not read (" + error.what() + ")");
    }
}

// The "data" texts of a reward object's items, in order; none for anything that is no such object.
std::vector<std::string> ItemTexts(const JsonValue& reward)
{
    std::vector<std::string> texts;
    const JsonValue* items = reward.IsDictionary() ? reward.AsDictionary().Find("items") : nullptr;
    if (!items || !items->IsList())
        return texts;
    for (const JsonValue& item : items->AsList()) {
        // Items without a usable "data" are passed over, so the result can be shorter than the
        // list: {"data": "a"}, 5, {"data": null} gives one text.
        const JsonValue* data = item.IsDictionary() ? item.AsDictionary().Find("data") : nullptr;
        if (data && !data->IsNull())
            texts.push_back(SaveRecord::ValueText(*data));
    }
    return texts;
}

// Unlike ReadNumber, an unreadable value becomes 0 without a log entry and so replaces the amount
// already held.
std::int32_t AmountOrZero(const JsonValue& value)
{
    try {
        return SaveRecord::ParseInt(value);
    } catch (const std::exception&) {
        return 0;
    }
}

}  // namespace

EventRewardTier::EventRewardTier(const JsonDictionary& data)
{
    // The numbers come before the rewards because the rewards write the same two amounts: a
    // "premium_currency" of 50 followed by an old-form "PremiumCurrency" of 20 ends as 20.
    ReadNumber(data, MIN_RANK_KEY, MinRank);
    ReadNumber(data, MAX_RANK_KEY, MaxRank);
    ReadNumber(data, PREMIUM_CURRENCY_KEY, PremiumCurrency);
    ReadNumber(data, FRIEND_POINTS_KEY, FriendPoints);
    ReadNumber(data, PARTITION_KEY, Partition);
    if (data.Find(REWARDS_KEY) || data.Find(MESSAGE_KEY))
        ParseRewards(data);
}

void EventRewardTier::ParseRewards(const JsonDictionary& data)
{
    // The tier object comes from the backend: a part of the wrong shape is logged and skipped.
    try {
        // Only the first element of the list is used.
        if (const JsonValue* rewards = data.Find(REWARDS_KEY); rewards && rewards->IsList() && !rewards->AsList().empty())
            for (const std::string& text : ItemTexts(rewards->AsList().front()))
                ParsePartitionedRewards(text);
        if (!data.Find(MESSAGE_KEY))
            return;
        const JsonValue* content = data.Find("content");
        if (!content || !content->IsDictionary())
            return;
        // With an empty "content", the reward sits beside it on the tier object and is in the
        // compact form.
        if (content->AsDictionary().Count() == 0) {
            if (const JsonValue* reward = data.Find("Reward"))
                for (const std::string& text : ItemTexts(*reward))
                    ParsePartitionedRewards(text);
            return;
        }
        if (const JsonValue* reward = content->AsDictionary().Find("Reward"))
            for (const std::string& text : ItemTexts(*reward)) {
                // The item's text is itself JSON, so it is parsed a second time.
                const JsonValue old = JSON::Deserialise(text);
                if (old.IsDictionary())
                    ParseOldStyleRewards(old.AsDictionary());
            }
    } catch (const std::exception& error) {
        engine::Console::Warning(std::string("EventRewardTier: the rewards do not read (") + error.what() + ")");
    }
}

void EventRewardTier::ParsePartitionedRewards(const std::string& rewards)
{
    const IEventRewardTierRewards* manager = FindSingleton<IEventRewardTierRewards>();
    if (!manager)
        return;
    manager->ReadPartitionedRewards(rewards, CardIds, InventoryIds, DraftTokenIds, PremiumCurrency, FriendPoints);
}

void EventRewardTier::ParseOldStyleRewards(const JsonDictionary& rewards)
{
    // A null or absent list leaves the current ids alone. A parse exception passes through to the
    // caller, skipping the keys after it.
    const auto ids = [&rewards](std::string_view key, std::vector<std::int32_t>& list) {
        if (const JsonValue* value = rewards.Find(key); value && !value->IsNull())
            list = SaveRecord::ParseCommaSeparatedInt(*value);
    };
    ids(CARDS_SERVER_KEY, CardIds);
    ids(INVENTORY_ITEMS_SERVER_KEY, InventoryIds);
    ids(DRAFT_TOKENS_SERVER_KEY, DraftTokenIds);
    if (const JsonValue* value = rewards.Find(PREMIUM_CURRENCY_SERVER_KEY))
        PremiumCurrency = AmountOrZero(*value);
    if (const JsonValue* value = rewards.Find(FRIEND_POINTS_SERVER_KEY))
        FriendPoints = AmountOrZero(*value);
}
