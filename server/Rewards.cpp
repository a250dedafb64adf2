#include "server/Rewards.h"

#include "core/json/Json.h"
#include "server/Accounts.h"
#include "server/Router.h"

// Rows: kind "reward", key the reward's guid, value {"account", "reward": what the client reads,
// "claimed": seconds or absent}.

namespace Tarnby::Server::Rewards {

std::string Create(StoreTransaction& store, std::int64_t account, JsonList items, JsonDictionary extra)
{
    const std::string guid = Accounts::NewSecret();
    JsonDictionary reward = std::move(extra);
    reward.Set("guid", guid);
    reward.Set("items", std::move(items));
    JsonDictionary row;
    row.Set("account", account);
    row.Set("reward", std::move(reward));
    store.Put("reward", guid, JSON::Serialise(JsonValue(row), false, true));
    return guid;
}

ClaimResult ClaimOnce(StoreTransaction& store, std::int64_t account, const std::string& guid, std::int64_t now)
{
    ClaimResult result;
    if (guid.empty() || guid.size() > 128)
        return result;
    const std::optional<std::string> text = store.Get("reward", guid);
    if (!text)
        return result;
    JsonValue value = JSON::Deserialise(std::string_view(*text));
    if (!value.IsDictionary())
        return result;
    JsonDictionary& row = value.AsDictionary();
    const JsonDictionary* reward = Field::Object(row, "reward");
    // Someone else's guid is answered as if it did not exist, so guids cannot be probed.
    if (reward == nullptr || Field::Integer(row, "account") != account)
        return result;
    result.m_outcome = Claim::Released;
    result.m_reward = *reward;
    // Claimed before: the answer to that claim was lost on the way (the client collects a message
    // once, on the first answer it reads), so the same reward is answered again, never a second one.
    if (row.ContainsKey("claimed"))
        return result;
    row.Set("claimed", now);
    store.Put("reward", guid, JSON::Serialise(value, false, true));
    return result;
}

}  // namespace Tarnby::Server::Rewards
