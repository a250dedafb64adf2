#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/OpponentTeams.h"
#include "server/Storage.h"

namespace Tarnby::Server {

/// A player's published team: the public user state string of their default deck and their fame
/// level, as other players' matchups and daily cups read it.
struct PublishedTeam
{
    std::int64_t m_account = 0;
    std::string m_state;
    std::int32_t m_level = 1;
};

/// A player's team is the public user state they publish for everyone (kind "public_state", key
/// AccountKey(account), the text itself: the user-state routes keep it), else the team they
/// offered the daily cup (kind "game_team", key AccountKey(account), value {"state", "level",
/// "updated"}). Only the account's own calls publish; anyone's matchups may read them. The game's
/// own teams are kept under "public_state" too, at their ids, so that a device fetching its rivals'
/// states gets theirs.
namespace GameTeams {

/// A public user state string the client reads: version 4 with 16 fields (or 3 with 15), card ids
/// and levels, colours, strip and fame as small whole numbers, a name without control characters.
bool IsPublicState(std::string_view state);
/// The fame level the state carries, or none.
std::optional<std::int32_t> LevelOf(std::string_view state);

void Publish(StoreTransaction& store, std::int64_t account, const std::string& state, std::int32_t level,
             std::int64_t now);
/// Keeps the game's own teams where the public user states are fetched from.
void PublishOpponentTeams(StoreTransaction& store, const OpponentTeams& teams);
std::optional<PublishedTeam> Find(StoreTransaction& store, std::int64_t account);
/// Every published team, in account order.
std::vector<PublishedTeam> All(StoreTransaction& store);

/// The public state of an id as the client would fetch it: a player's published team, or one of
/// the game's own teams for their ids; none for anything else.
std::optional<std::string> PublicState(StoreTransaction& store, const OpponentTeams& teams, std::int64_t id);

}  // namespace GameTeams

}  // namespace Tarnby::Server
