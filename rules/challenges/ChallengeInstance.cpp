/*
 * Turns challenge instances and their rewards into JSON text and back, and pays a reward out.
 * Reading goes from text to a member dictionary and then into a copy of the object, which is
 * assigned back only once every key has been read. An instance carries its reward as JSON text
 * inside its own JSON, so reading an instance runs the reward's reader as well. Payment goes
 * through a grants interface, with an adapter here that forwards to the server manager.
 */
#include "rules/challenges/ChallengeInstance.h"

#include <algorithm>
#include <utility>

#include "core/json/Json.h"
#include "core/json/JsonObjectWriter.h"
#include "core/singletons/SingletonsManager.h"
#include "core/pools/Pair.h"
#include "services/DWKServerManager.h"
#include "store/SaveRecord.h"
#include "storage/records/RecordText.h"

namespace {

// Shared entry for the text forms of reward and instance. The dictionary is moved out of the
// parsed value and returned by value, so it outlives the local it came from.
JsonDictionary MembersOf(std::string_view text)
{
    JsonValue value = JSON::Deserialise(text);
    if (!value.IsDictionary())
        throw SaveRecordValueError("A challenge text is not a JSON object.");
    return std::move(value.AsDictionary());
}

std::string IntArrayJson(const std::vector<std::int32_t>& values) { return JsonIntListText(values); }

// Adapts the server manager to the grants interface. It keeps only a reference, so the manager
// must outlive it; AddRewards creates one on the stack for a single payout.
class ServerManagerGrants final : public IChallengeRewardGrants
{
public:
    explicit ServerManagerGrants(DWKServerManager& server) : m_server(server) {}
    void AddDraftToken(int tokenId, int increment) override { m_server.AddDraftToken(tokenId, increment); }
    void AddInventoryItems(const std::vector<std::pair<int, int>>& increments) override
    {
        // The manager takes its own Pair type, so the standard pairs are copied across one by one.
        std::vector<Pair<int, int>> pairs;
        for (const auto& [id, count] : increments)
            pairs.push_back(Pair<int, int>(id, count));
        // One empty list serves both remaining pointer arguments; it lives until the call returns.
        const std::vector<int> none;
        m_server.ModifyInventoryItemCounts(pairs, &none, &none);
    }
    // Silver goes in as the second argument and gold as the sixth; the other four amounts are 0.
    void AddReward(int silver, int gold) override { m_server.AddReward(0, silver, 0, 0, 0, gold); }

private:
    DWKServerManager& m_server;
};

/// Counts per id, in the order each id first appears.
std::vector<std::pair<int, int>> Grouped(const std::vector<std::int32_t>& ids)
{
    // A linear search keeps first-appearance order without a second container: ids 7, 3, 7 give
    // (7, 2), (3, 1).
    std::vector<std::pair<int, int>> groups;
    for (const std::int32_t id : ids) {
        auto found = std::find_if(groups.begin(), groups.end(), [id](const auto& group) { return group.first == id; });
        if (found == groups.end())
            groups.emplace_back(id, 1);
        else
            ++found->second;
    }
    return groups;
}

}  // namespace

std::string ChallengeReward::Serialize() const
{
    JsonObjectWriter members;
    members.Member("silver_reward", SilverReward);
    members.Member("gold_reward", GoldReward);
    // The list goes in as text, which ReadMembers takes back through ParseCommaSeparatedInt.
    members.Member("inv_items_reward", IntArrayJson(InvItemsReward));
    members.Member("draft_tokens_reward", IntArrayJson(DraftTokensReward));
    return members.Text();
}

void ChallengeReward::ReadMembers(const JsonDictionary& members)
{
    // All parsing works on a copy, so a value that throws halfway leaves this reward as it was.
    ChallengeReward read = *this;
    // An absent list key therefore means an empty list, while an absent silver or gold key keeps
    // the current amount.
    read.InvItemsReward.clear();
    read.DraftTokensReward.clear();
    if (const JsonValue* value = members.Find("silver_reward"))
        read.SilverReward = SaveRecord::ParseInt(*value);
    if (const JsonValue* value = members.Find("gold_reward"))
        read.GoldReward = SaveRecord::ParseInt(*value);
    if (const JsonValue* value = members.Find("inv_items_reward"))
        read.InvItemsReward = SaveRecord::ParseCommaSeparatedInt(*value);
    if (const JsonValue* value = members.Find("draft_tokens_reward"))
        read.DraftTokensReward = SaveRecord::ParseCommaSeparatedInt(*value);
    *this = std::move(read);
}

void ChallengeReward::Deserialize(std::string_view text) { ReadMembers(MembersOf(text)); }

void ChallengeReward::DeserializeOld(const JsonValue& value)
{
    if (!value.IsDictionary())
        throw SaveRecordValueError("A challenge reward is not a JSON object.");
    ReadMembers(value.AsDictionary());
}

std::string ChallengeInstance::Serialize() const
{
    JsonObjectWriter members;
    // Type and slot are stored as their enum numbers, so renumbering the enumerators would change
    // the meaning of text already saved.
    members.Member("type", static_cast<std::int32_t>(Type));
    members.Member("group", Group);
    members.Member("x", X);
    members.Member("y", Y);
    members.Member("progress", Progress);
    // Nested as a string rather than an object; DeserializeObject accepts both.
    members.Member("rewards", Reward.Serialize());
    members.Member("claimed", Claimed ? 1 : 0);
    members.Member("expiry", Expiry);
    members.Member("slot", static_cast<std::int32_t>(Slot));
    members.Member("exact_y", ExactY);
    return members.Text();
}

void ChallengeInstance::Deserialize(std::string_view text) { DeserializeObject(MembersOf(text)); }

void ChallengeInstance::DeserializeObject(const JsonDictionary& members)
{
    // The nested reward is also read into this copy, so a failure in any key, the reward's
    // included, leaves the whole instance unchanged.
    ChallengeInstance read = *this;
    const auto readInt = [&](std::string_view key, std::int32_t& field) {
        if (const JsonValue* value = members.Find(key))
            field = SaveRecord::ParseInt(*value);
    };
    // readInt needs an int32 reference, which an enum field cannot bind to. Starting from the
    // current values keeps type and slot when their keys are absent.
    std::int32_t type = static_cast<std::int32_t>(read.Type);
    std::int32_t slot = static_cast<std::int32_t>(read.Slot);
    readInt("type", type);
    readInt("group", read.Group);
    readInt("x", read.X);
    readInt("y", read.Y);
    readInt("progress", read.Progress);
    readInt("slot", slot);
    readInt("exact_y", read.ExactY);
    if (const JsonValue* value = members.Find("claimed"))
        read.Claimed = SaveRecord::ParseBool(*value);
    if (const JsonValue* value = members.Find("expiry"))
        read.Expiry = SaveRecord::ParseLong(*value);
    // Without this key the old reward stays, lists included. With it, the reward's own reader
    // empties both lists first.
    if (const JsonValue* value = members.Find("rewards")) {
        if (value->IsDictionary())
            read.Reward.DeserializeOld(*value);
        else
            read.Reward.Deserialize(SaveRecord::ValueText(*value));
    }
    read.Type = static_cast<ChallengeType>(type);
    read.Slot = static_cast<ChallengeSlot>(slot);
    *this = std::move(read);
}

void ChallengeInstance::AddRewards() const
{
    // The manager is looked up on each call. Without one the method returns silently, and the
    // caller gets no sign that nothing was paid.
    DWKServerManager* server = FindSingleton<DWKServerManager>();
    if (server == nullptr)
        return;
    ServerManagerGrants grants(*server);
    AddRewards(grants);
}

// Claimed is neither read nor changed, so each call pays the full reward; paying only once is up
// to the caller.
void ChallengeInstance::AddRewards(IChallengeRewardGrants& grants) const
{
    // Token entries 7, 3, 7 become two calls, AddDraftToken(7, 2) and AddDraftToken(3, 1).
    for (const auto& [tokenId, count] : Grouped(Reward.DraftTokensReward))
        grants.AddDraftToken(tokenId, count);
    // Items are not grouped: entries 4, 4 go out as (4, 1), (4, 1) in a single call. An empty list
    // makes no call at all.
    if (!Reward.InvItemsReward.empty()) {
        std::vector<std::pair<int, int>> increments;
        for (const std::int32_t id : Reward.InvItemsReward)
            increments.emplace_back(id, 1);
        grants.AddInventoryItems(increments);
    }
    grants.AddReward(Reward.SilverReward, Reward.GoldReward);
}
