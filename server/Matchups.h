#pragma once

#include <cstdint>
#include <string_view>

#include "server/OpponentTeams.h"
#include "server/Router.h"

namespace Tarnby::Server {

namespace ErrorCode {
inline constexpr std::int32_t MATCH_INVALID_MATCH = 80001;
inline constexpr std::int32_t MATCH_INVALID_LEADERBOARD = 80002;
inline constexpr std::int32_t MATCH_INVALID_OPPONENT = 80003;
inline constexpr std::int32_t MATCH_INVALID_RESULT = 80004;
}  // namespace ErrorCode

/// The player-versus-player matches the server hands out and the results it takes for them.
///
/// Kinds and keys:
/// - "game_match", AccountKey(player) + "/" + AccountKey(match id): a match handed out and not yet
///   played, {"opponent", "fame", "leaderboard", "partition", "grudge"}; at most MAX_OPEN_MATCHES
///   per player, the oldest going first.
/// - "game_result", the same key: the outcome of a played match, {"result", "points", "stolen",
///   "opponent", "leaderboard"}; a result sent again is answered from it.
/// - "game_points", leaderboard name + "/" + AccountKey(player): {"points"} on that leaderboard.
/// - sequence "game_match": the match ids.
namespace Matchups {

inline constexpr int MATCHUPS_TO_FIND = 4;
inline constexpr std::int64_t MAX_OPEN_MATCHES = 32;
inline constexpr std::int32_t MAX_LEVEL = 1000;
/// The fame level the client scales the opponent's fame by.
inline constexpr double FAME_SCALE = 149.0;
inline constexpr std::int32_t WIN_POINTS = 10;
inline constexpr std::int32_t FAME_BONUS_POINTS = 20;

/// A leaderboard or group name: 1 to 64 of [A-Za-z0-9_.-].
bool IsName(std::string_view name);
/// Points for a win over a team of that fame level; a loss gives none.
std::int32_t PointsForWin(std::int32_t opponentFame);
std::int64_t PointsOf(StoreTransaction& store, std::string_view leaderboard, std::int64_t account);

Reply FindMatches(const Call& call, StoreTransaction& store, const OpponentTeams& teams);
Reply FindGrudgeMatch(const Call& call, StoreTransaction& store);
Reply CancelMatches(const Call& call, StoreTransaction& store);
Reply ValidateMatches(const Call& call, StoreTransaction& store);
Reply PostResult(const Call& call, StoreTransaction& store, const OpponentTeams& teams);

}  // namespace Matchups

}  // namespace Tarnby::Server
