#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <random>

#include "server/ServerContent.h"

namespace Tarnby::Server {

/// One of the game's own teams, as another player's published team reads.
struct OpponentTeam
{
    /// Below FIRST_ACCOUNT_ID, so it never names a player.
    std::int64_t m_id = 0;
    std::string m_name;
    std::int32_t m_level = 1;
    /// The public user state string of the team.
    std::string m_state;
};

/// The game's built-in opponent teams and leagues, read once from the content folder (read only):
/// the opponents table gives the teams (ids 1, 2, ... in file order), the partitions table the
/// league of a fame level. A table that is missing or does not read leaves its part empty.
/// A generator seeded from the system's random source, for the picks of one call.
std::mt19937_64 RandomPicks();

class OpponentTeams
{
public:
    /// Ids from here on are players' accounts.
    static constexpr std::int64_t FIRST_ACCOUNT_ID = 1000;

    static std::shared_ptr<const OpponentTeams> Load(const ServerContent& content);

    const std::vector<OpponentTeam>& Teams() const { return m_teams; }
    const OpponentTeam* Find(std::int64_t id) const;
    /// The league holding the level (its max is exclusive); the first league when none does, 1
    /// without a table.
    std::int32_t PartitionOf(std::int32_t level) const;
    /// `count` teams near the level, picked at random among the twice as many nearest; only teams
    /// of that league when `partition` is above 0 and it has enough of them.
    std::vector<const OpponentTeam*> Near(std::int32_t level, std::size_t count, std::int32_t partition = 0) const;

private:
    struct League
    {
        std::int32_t m_partition = 0;
        std::int32_t m_min = 0;
        std::int32_t m_max = 0;
    };

    std::vector<OpponentTeam> m_teams;
    std::vector<League> m_leagues;
};

}  // namespace Tarnby::Server
