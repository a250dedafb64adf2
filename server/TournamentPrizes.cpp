#include "server/TournamentPrizes.h"

#include "core/json/Json.h"
#include "server/Accounts.h"
#include "server/Inbox.h"
#include "server/Router.h"

namespace Tarnby::Server::TournamentPrizes {

// A prize is a row "reward" "<guid>" {"account", "source": "tournament", "board", "rank",
// "reward": the reward as the client reads it (guid, lb_min_rank, lb_max_rank, lb_partition,
// items)}: what the reward claim path pays once to that account.

namespace {

// A prize message stays a month, time enough to come back and collect it.
constexpr std::int64_t PRIZE_LIFETIME = 30 * 24 * 3600;

JsonDictionary RewardObject(const Tier& tier, const std::string& guid)
{
    JsonDictionary item;
    item.Set("type", 0);
    item.Set("amount", 1);
    item.Set("data", RewardText(tier));
    JsonDictionary reward;
    if (!guid.empty())
        reward.Set("guid", guid);
    reward.Set("lb_min_rank", tier.m_minRank);
    reward.Set("lb_max_rank", tier.m_maxRank);
    reward.Set("lb_partition", 0);
    reward.Set("items", JsonList{JsonValue(std::move(item))});
    return reward;
}

}  // namespace

const std::vector<Tier>& Tiers()
{
    static const std::vector<Tier> s_tiers{
        {1, 1, 500, 100}, {2, 3, 300, 60}, {4, 10, 150, 40}, {11, 50, 75, 25}, {51, 500, 30, 10},
        {501, 1'000'000, 10, 5},
    };
    return s_tiers;
}

std::size_t TierForRank(std::int64_t rank)
{
    const std::vector<Tier>& tiers = Tiers();
    for (std::size_t i = 0; i < tiers.size(); ++i)
        if (tiers[i].m_minRank <= rank && rank <= tiers[i].m_maxRank)
            return i;
    return tiers.size() - 1;
}

std::string RewardText(const Tier& tier)
{
    // Read by position: each of C, P, I and D ends two characters before the next tag, F at the
    // closing quote and brace.
    const std::string compact = "C:,,P:" + std::to_string(tier.m_premiumCurrency) + ",,I:,,D:,,F:" +
                                std::to_string(tier.m_friendPoints);
    JsonDictionary text;
    text.Set("prize", compact);
    return JSON::Serialise(JsonValue(text), false, true);
}

JsonList TierList()
{
    JsonList list;
    for (const Tier& tier : Tiers())
    {
        JsonDictionary entry;
        entry.Set("min_rank", tier.m_minRank);
        entry.Set("max_rank", tier.m_maxRank);
        entry.Set("partition", 0);
        entry.Set("premium_currency", tier.m_premiumCurrency);
        entry.Set("friend_points", tier.m_friendPoints);
        entry.Set("rewards", JsonList{JsonValue(RewardObject(tier, {}))});
        list.emplace_back(std::move(entry));
    }
    return list;
}

std::string Pay(StoreTransaction& store, std::int64_t account, const std::string& board, std::int64_t rank,
                std::int64_t now)
{
    const std::size_t index = TierForRank(rank);
    const Tier& tier = Tiers()[index];
    const std::string guid = Accounts::NewSecret();

    JsonDictionary row;
    row.Set("account", account);
    row.Set("source", "tournament");
    row.Set("board", board);
    row.Set("rank", rank);
    row.Set("reward", RewardObject(tier, guid));
    store.Put("reward", guid, JSON::Serialise(JsonValue(row), false, true));

    JsonDictionary data;
    data.Set("version", 1);
    data.Set("title", "[ID_MULTIPLAYER_REWARD_MESSAGE_HEADER]");
    data.Set("text", "[ID_MULTIPLAYER_REWARD_MESSAGE_TIER_" + std::to_string(index + 1) + "]");
    data.Set("Rank", rank);
    data.Set("Reward", guid);
    JsonDictionary message;
    message.Set("type", 1);
    message.Set("expires", now + PRIZE_LIFETIME);
    // The client reads a message only with its localisation member; none means the data's own texts.
    message.Set("localisation", JsonValue());
    message.Set("data", std::move(data));
    Inbox::Deliver(store, account, std::move(message), now);
    return guid;
}

}  // namespace Tarnby::Server::TournamentPrizes
