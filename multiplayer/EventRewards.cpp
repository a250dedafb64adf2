/*
 * Converts the event's prize tiers to nested JSON text and back. Saving works from the inside out:
 * id lists become object texts, these go into a tier's text, and the tier texts go into an array
 * that is itself stored as text. Read and ReadOld share one list loop and differ in the function
 * that turns an element into a tier. A tier text that is no object throws, and the loop catches
 * that and drops only that tier. The partitioned views take no part in saving, reading, resetting
 * or printing.
 */
#include "multiplayer/EventRewards.h"

#include "core/json/Json.h"
#include "core/json/JsonObjectWriter.h"
#include "engine/Console.h"
#include "storage/records/RecordText.h"

namespace {

constexpr const char* RECORD_NAME = "EventRewards";
// These keys and the id prefixes below are part of the stored text. If one is renamed, records
// saved before no longer match it and their values are reported missing.
constexpr const char* REWARDS_KEY = "rewards";
constexpr const char* PREVIOUS_REWARDS_KEY = "prev_rewards";
constexpr const char* CARD_PREFIX = "card_";
constexpr const char* INVENTORY_PREFIX = "inventory_";
constexpr const char* DRAFT_TOKEN_PREFIX = "draft_token_";

// Throws instead of returning an empty dictionary, so that a text of the wrong kind is not taken
// for a tier full of defaults.
JsonDictionary TierMembers(std::string_view text)
{
    JsonValue root = JSON::Deserialise(text);
    if (!root.IsDictionary())
        throw SaveRecordValueError("The tier text is not a JSON object.");
    return std::move(root.AsDictionary());
}

// With the prefix "card_", the ids {10, 20} become {"card_0":10,"card_1":20}. An empty list
// becomes {}, which reads back as an empty list.
std::string NumberedIdsText(std::string_view prefix, const std::vector<std::int32_t>& ids)
{
    JsonDictionary members;
    for (std::size_t i = 0; i < ids.size(); ++i)
        members.Set(std::string(prefix) + std::to_string(i), ids[i]);
    return RecordText::Serialise(JsonValue(std::move(members)));
}

std::vector<std::int32_t> ReadNumberedIds(const JsonValue& value, std::string_view prefix)
{
    const JsonDictionary members = TierMembers(SaveRecord::ValueText(value));
    SaveRecord::MemberReader reader(members, RECORD_NAME);
    std::vector<std::int32_t> ids;
    // The member count bounds the numbers tried. {"card_0":20,"card_2":22} has two members, so
    // only card_0 and card_1 are looked up: card_1 is logged as missing, card_2 is never reached,
    // and the result is {20}.
    for (std::size_t k = 0; k < members.Count(); ++k)
    {
        std::int32_t id = 0;
        // The id is added only after a successful read, so the placeholder 0 never gets into the
        // list.
        if (reader.Read(std::string(prefix) + std::to_string(k), id))
            ids.push_back(id);
    }
    return ids;
}

// Both stored forms keep these numbers alike. The reader writes straight into the tier, so a
// number it cannot read keeps the tier's default.
void ReadTierNumbers(SaveRecord::MemberReader& reader, EventRewardTier& tier)
{
    reader.Read(EventRewards::MIN_RANK_KEY, tier.MinRank);
    reader.Read(EventRewards::MAX_RANK_KEY, tier.MaxRank);
    reader.Read(EventRewards::PREMIUM_CURRENCY_KEY, tier.PremiumCurrency);
    reader.Read(EventRewards::FRIEND_POINTS_KEY, tier.FriendPoints);
    reader.Read(EventRewards::PARTITION_KEY, tier.Partition);
}

// The earlier form's id list: an array of objects whose values are ids.
void ReadOldIdSection(const JsonDictionary& members, std::string_view key, std::vector<std::int32_t>& ids)
{
    const JsonValue* section = members.Find(key);
    if (section == nullptr)
        return;
    // The try block encloses the whole loop, so the first bad element ends the section.
    // [{"a":7},{"b":8},5,{"c":9}] yields 7 and 8, and 9 is not reached. The ids before the failure
    // stay because they went directly into the caller's list.
    try
    {
        for (const JsonValue& element : RecordText::ArrayElements(*section))
        {
            if (!element.IsDictionary())
                throw SaveRecordValueError("An element is not a JSON object.");
            // The names inside an object are ignored, and one object may hold several ids.
            for (const auto& [name, id] : element.AsDictionary())
                ids.push_back(SaveRecord::ParseInt(id));
        }
    }
    catch (const std::exception& error)
    {
        engine::Console::Warning(std::string(RECORD_NAME) + ": member \"" + std::string(key) + "\" ends early (" +
                                 error.what() + "); keeping the ids before it");
    }
}

// readTier takes the text of one element and returns a tier, or throws to have the element left
// out.
template <class ReadTier>
std::vector<EventRewardTier> ReadTierList(const JsonValue& value, std::string_view key, ReadTier readTier)
{
    std::vector<EventRewardTier> tiers;
    const JsonList elements = RecordText::ArrayElements(value);
    for (std::size_t i = 0; i < elements.size(); ++i)
    {
        // Here the try block is inside the loop, so a bad element costs only itself. The result
        // closes up: if element 1 of three is bad, element 2 ends up at index 1. The log names the
        // position in the stored array.
        try
        {
            tiers.push_back(readTier(SaveRecord::ValueText(elements[i])));
        }
        catch (const std::exception& error)
        {
            RecordText::LogSkippedElement(RECORD_NAME, key, i, error.what());
        }
    }
    return tiers;
}

// Each tier goes in as a JSON string, not as an object, so its quotes are escaped again when the
// array is serialised.
std::string TierListText(const std::vector<EventRewardTier>& tiers)
{
    JsonList texts;
    texts.reserve(tiers.size());
    for (const EventRewardTier& tier : tiers)
        texts.emplace_back(EventRewards::SaveEventTier(tier));
    return RecordText::Serialise(JsonValue(std::move(texts)));
}

}  // namespace

// The order of these calls is the order of the members in the text, which the tests compare
// character by character.
std::string EventRewards::SaveEventTier(const EventRewardTier& tier)
{
    JsonObjectWriter members;
    members.Member(MIN_RANK_KEY, tier.MinRank);
    members.Member(MAX_RANK_KEY, tier.MaxRank);
    members.Member(PREMIUM_CURRENCY_KEY, tier.PremiumCurrency);
    members.Member(FRIEND_POINTS_KEY, tier.FriendPoints);
    members.Member(PARTITION_KEY, tier.Partition);
    members.Member(CARDS_KEY, NumberedIdsText(CARD_PREFIX, tier.CardIds));
    members.Member(INVENTORY_ITEMS_KEY, NumberedIdsText(INVENTORY_PREFIX, tier.InventoryIds));
    members.Member(DRAFT_TOKENS_KEY, NumberedIdsText(DRAFT_TOKEN_PREFIX, tier.DraftTokenIds));
    return members.Text();
}

EventRewardTier EventRewards::ReadEventTier(std::string_view text)
{
    const JsonDictionary members = TierMembers(text);
    MemberReader reader(members, RECORD_NAME);
    EventRewardTier tier;
    ReadTierNumbers(reader, tier);
    // Each prefix must be the one SaveEventTier wrote for that list; with another, no id would be
    // found.
    reader.Read(CARDS_KEY, tier.CardIds, [](const JsonValue& v) { return ReadNumberedIds(v, CARD_PREFIX); });
    reader.Read(INVENTORY_ITEMS_KEY, tier.InventoryIds, [](const JsonValue& v) { return ReadNumberedIds(v, INVENTORY_PREFIX); });
    reader.Read(DRAFT_TOKENS_KEY, tier.DraftTokenIds, [](const JsonValue& v) { return ReadNumberedIds(v, DRAFT_TOKEN_PREFIX); });
    return tier;
}

EventRewardTier EventRewards::ReadOldEventTier(std::string_view text)
{
    const JsonDictionary members = TierMembers(text);
    MemberReader reader(members, RECORD_NAME);
    EventRewardTier tier;
    ReadTierNumbers(reader, tier);
    // The sections are read independently: an error in one is caught inside the call, so the next
    // still gets its turn.
    ReadOldIdSection(members, CARDS_KEY, tier.CardIds);
    ReadOldIdSection(members, INVENTORY_ITEMS_KEY, tier.InventoryIds);
    ReadOldIdSection(members, DRAFT_TOKENS_KEY, tier.DraftTokenIds);
    return tier;
}

std::string EventRewards::Save()
{
    JsonObjectWriter members;
    members.Member(REWARDS_KEY, TierListText(Rewards));
    members.Member(PREVIOUS_REWARDS_KEY, TierListText(Previous_tounament_rewards));
    return members.Text();
}

void EventRewards::Read(std::string_view text)
{
    // A member that cannot be read leaves its list untouched, so without this reset the tiers of
    // an earlier read would remain.
    Reset();
    const JsonDictionary members = ParseMembers(text);
    MemberReader reader(members, RECORD_NAME);
    // The key is passed twice, first to find the member and then to name the list in warnings
    // about skipped tiers.
    reader.Read(REWARDS_KEY, Rewards, [](const JsonValue& v) { return ReadTierList(v, REWARDS_KEY, &ReadEventTier); });
    reader.Read(PREVIOUS_REWARDS_KEY, Previous_tounament_rewards,
                [](const JsonValue& v) { return ReadTierList(v, PREVIOUS_REWARDS_KEY, &ReadEventTier); });
}

void EventRewards::ReadOld(std::string_view text)
{
    Reset();
    const JsonDictionary members = ParseMembers(text);
    MemberReader reader(members, RECORD_NAME);
    // Only the tier function differs from Read; the outer members have the same names in both
    // forms.
    reader.Read(REWARDS_KEY, Rewards, [](const JsonValue& v) { return ReadTierList(v, REWARDS_KEY, &ReadOldEventTier); });
    reader.Read(PREVIOUS_REWARDS_KEY, Previous_tounament_rewards,
                [](const JsonValue& v) { return ReadTierList(v, PREVIOUS_REWARDS_KEY, &ReadOldEventTier); });
}

void EventRewards::Reset()
{
    Rewards.clear();
    Previous_tounament_rewards.clear();
}

std::string EventRewards::PrintRewards(const std::vector<EventRewardTier>& list)
{
    std::string out;
    for (std::size_t i = 0; i < list.size(); ++i)
    {
        const EventRewardTier& tier = list[i];
        // The line break comes before each entry, so an empty list adds nothing after its heading.
        out += "\n,";
        out += RecordText::IndexLabel(i);
        RecordText::Line(out, ",,Min_rank", ElementText(tier.MinRank));
        RecordText::Line(out, ",,Max_rank", ElementText(tier.MaxRank));
        RecordText::Line(out, ",,Card_ids", PrintList(tier.CardIds));
        RecordText::Line(out, ",,Inventory_ids", PrintList(tier.InventoryIds));
        RecordText::Line(out, ",,Draft_token_ids", PrintList(tier.DraftTokenIds));
        RecordText::Line(out, ",,Premium_currency", ElementText(tier.PremiumCurrency));
        RecordText::Line(out, ",,Friend_points", ElementText(tier.FriendPoints));
        RecordText::Line(out, ",,Partition", ElementText(tier.Partition));
    }
    return out;
}

std::string EventRewards::PrintState()
{
    std::string out = RecordText::DebugBanner("EVENT REWARDS") + "Rewards,";
    out += PrintRewards(Rewards);
    out += "\nPrevious_tounament_rewards,";
    out += PrintRewards(Previous_tounament_rewards);
    out += '\n';
    return out;
}
