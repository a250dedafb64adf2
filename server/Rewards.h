#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/json/JsonValue.h"
#include "server/Storage.h"

namespace Tarnby::Server::Rewards {

/// A reward the server grants one account, released once through "/reward/award". `items` are
/// the reward's items as the client reads them ([{"type", "amount", "data"}], "data" a text);
/// `extra` may add "lb_min_rank", "lb_max_rank" and "lb_partition". Part of the caller's
/// transaction; returns the guid to put in the account's inbox message under "Reward".
std::string Create(StoreTransaction& store, std::int64_t account, JsonList items, JsonDictionary extra = {});

enum class Claim
{
    Released,
    NotValid,
};

struct ClaimResult
{
    Claim m_outcome = Claim::NotValid;
    /// The reward as the client reads it ({"guid", "items", ...}) when released.
    JsonDictionary m_reward;
};

/// Releases the account's own reward, marked claimed once: a claim sent again (its answer lost) is
/// answered with the same reward. Another account's guid, or one never made, is not valid.
ClaimResult ClaimOnce(StoreTransaction& store, std::int64_t account, const std::string& guid, std::int64_t now);

}  // namespace Tarnby::Server::Rewards
