#pragma once

#include "server/OpponentTeams.h"
#include "server/Router.h"

namespace Tarnby::Server::DailyCups {

/// The only cup group the game plays.
inline constexpr std::string_view GROUP_KEY = "Daily_Cups";
inline constexpr std::size_t OPPONENTS = 4;

/// Publishes the caller's team (GameTeams) for other players' cups and matchups.
Reply PostState(const Call& call, StoreTransaction& store);
/// Four opponents near the caller's level: other players' published teams first, the game's own
/// teams when there are too few, never the caller.
Reply GetOpponents(const Call& call, StoreTransaction& store, const OpponentTeams& teams);

}  // namespace Tarnby::Server::DailyCups
