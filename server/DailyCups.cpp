/*
 * Lets players offer a team to the daily cups and picks opponents for a cup. PostState publishes
 * the caller's team through GameTeams; GetOpponents reads the published teams back, prefers those
 * close in level and fills the free places from OpponentTeams. Both pass through CheckRequest
 * first, so a bad group or level is refused before the store is touched.
 */
#include "server/DailyCups.h"

#include <algorithm>

#include "server/GameTeams.h"
#include "server/Matchups.h"

namespace Tarnby::Server::DailyCups {

namespace {

// Returns the refusal to send, or nothing when the request is good. The level is written just in
// that second case; 0 and MAX_LEVEL are both accepted.
std::optional<Reply> CheckRequest(const Call& call, std::int64_t& level)
{
    if (Field::Text(call.m_message, "group_key") != GROUP_KEY)
        return Reply::Error(ErrorCode::UNKNOWN, "Unknown cup group");
    const std::optional<std::int64_t> sent = Field::Integer(call.m_message, "user_level");
    if (!sent || *sent < 0 || *sent > Matchups::MAX_LEVEL)
        return Reply::Error(ErrorCode::UNKNOWN, "Bad level");
    level = *sent;
    return std::nullopt;
}

JsonDictionary Opponent(std::int64_t id, std::int64_t level, const std::string& state)
{
    JsonDictionary entry;
    entry.Set("opponent_id", std::to_string(id));
    // The client refuses a cup with a level 0 opponent.
    entry.Set("user_level", std::max<std::int64_t>(1, level));
    entry.Set("user_state", state);
    return entry;
}

}  // namespace

Reply PostState(const Call& call, StoreTransaction& store)
{
    std::int64_t level = 0;
    if (std::optional<Reply> refused = CheckRequest(call, level))
        return *refused;
    const std::string state = Field::Text(call.m_message, "user_state");
    // Checked before publishing, because other players are handed this text as it is.
    if (!GameTeams::IsPublicState(state))
        return Reply::Error(ErrorCode::UNKNOWN, "Not a team");
    GameTeams::Publish(store, *call.m_account, state, static_cast<std::int32_t>(level), call.m_now);
    JsonDictionary reply;
    reply.Set("status", "ok");
    return Reply::Ok(std::move(reply));
}

Reply GetOpponents(const Call& call, StoreTransaction& store, const OpponentTeams& teams)
{
    std::int64_t level = 0;
    if (std::optional<Reply> refused = CheckRequest(call, level))
        return *refused;
    std::vector<PublishedTeam> players;
    // The game's own teams are published in the same store under ids below FIRST_ACCOUNT_ID.
    // Without the second test they would be taken for players and could be picked again from
    // `teams`.
    for (PublishedTeam& team : GameTeams::All(store))
        if (team.m_account != *call.m_account && team.m_account >= OpponentTeams::FIRST_ACCOUNT_ID)
            players.push_back(std::move(team));
    // Shuffling first and then sorting stably leaves teams at the same distance in random order.
    // For level 10, teams of level 8 and 12 (distance 2) come in either order, and one of level 15
    // follows them.
    std::mt19937_64 random = RandomPicks();
    std::shuffle(players.begin(), players.end(), random);
    std::stable_sort(players.begin(), players.end(), [level](const PublishedTeam& a, const PublishedTeam& b) {
        return std::abs(a.m_level - level) < std::abs(b.m_level - level);
    });
    // Besides limiting the reply, this keeps the unsigned subtraction below from wrapping around.
    if (players.size() > OPPONENTS)
        players.resize(OPPONENTS);

    JsonList opponents;
    for (const PublishedTeam& team : players)
        opponents.emplace_back(Opponent(team.m_account, team.m_level, team.m_state));
    // With one player found this asks for three of the game's own teams, with four for none.
    for (const OpponentTeam* team : teams.Near(static_cast<std::int32_t>(level), OPPONENTS - players.size()))
        opponents.emplace_back(Opponent(team->m_id, team->m_level, team->m_state));
    JsonDictionary reply;
    reply.Set("status", "ok");
    reply.Set("opponents", std::move(opponents));
    return Reply::Ok(std::move(reply));
}

}  // namespace Tarnby::Server::DailyCups
