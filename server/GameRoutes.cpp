// The game's own calls: matchups and their results, grudge matches, the daily cup's teams.
//
// Kinds and keys (details beside each owner):
// - "game_team", AccountKey(player): the team the player offered the daily cup; with the public
//   user state ("public_state", read here, kept by the user-state routes) the player's published
//   team (server/GameTeams.h). The game's own teams are written under "public_state" at start.
// - "game_match", "game_result", "game_points" and the sequence "game_match": matches handed out,
//   their outcomes and the points on each leaderboard (server/Matchups.h).
// The game's own teams and leagues come from the content folder (server/OpponentTeams.h); their
// ids lie below every account's.

#include "server/DailyCups.h"
#include "server/GameTeams.h"
#include "server/Matchups.h"
#include "server/OpponentTeams.h"
#include "server/Router.h"
#include "server/Routes.h"
#include "server/ServerContent.h"

namespace Tarnby::Server {

namespace {

Reply Ok(const Call&, StoreTransaction&)
{
    JsonDictionary reply;
    reply.Set("status", "ok");
    return Reply::Ok(std::move(reply));
}

}  // namespace

void AddGameRoutes(Router& router, const ServerContent& content)
{
    const std::shared_ptr<const OpponentTeams> teams = OpponentTeams::Load(content);
    router.GetStorage().Transact([&](StoreTransaction& store) { GameTeams::PublishOpponentTeams(store, *teams); });
    const RouteOptions session;
    router.Add("/DWK/init", session, Ok);
    router.Add("/DWK/save_achievements", session, Ok);
    router.Add("/DWK/save_daily_cup", session, Ok);
    router.Add("/DWK/find_matches", session,
               [teams](const Call& call, StoreTransaction& store) { return Matchups::FindMatches(call, store, *teams); });
    router.Add("/DWK/find_match", session, Matchups::FindGrudgeMatch);
    router.Add("/DWK/cancel_match", session, Matchups::CancelMatches);
    router.Add("/DWK/validate_matches", session, Matchups::ValidateMatches);
    router.Add("/DWK/post_match_result", session,
               [teams](const Call& call, StoreTransaction& store) { return Matchups::PostResult(call, store, *teams); });
    router.Add("/daily_cups/post_state", session, DailyCups::PostState);
    router.Add("/daily_cups/get_opponents", session, [teams](const Call& call, StoreTransaction& store) {
        return DailyCups::GetOpponents(call, store, *teams);
    });
}

}  // namespace Tarnby::Server
