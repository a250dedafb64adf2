/*
 * Hands out matches against other players' teams or the game's own, and settles the result of each
 * match once. FindMatches and FindGrudgeMatch store a match row through OpenMatch. CancelMatches
 * erases such rows, ValidateMatches tells which are still there, and PostResult turns one into a
 * result row and moves points. Match and result rows share one key, player then match id, so a
 * player reaches only matches handed to that player. All state lives in the caller's
 * StoreTransaction, and steps such as writing the result and erasing the match belong in the same
 * one.
 */
#include "server/Matchups.h"

#include "server/Rows.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/json/Json.h"
#include "server/GameTeams.h"
#include "server/Leaderboards.h"

namespace Tarnby::Server::Matchups {

namespace {

constexpr std::string_view MATCH_KIND = "game_match";
constexpr std::string_view RESULT_KIND = "game_result";
constexpr std::string_view POINTS_KIND = "game_points";
constexpr std::size_t MAX_LISTED_IDS = 100;

// The account comes first so that all matches of one player share a prefix, which OpenMatch counts
// and lists by.
std::string MatchKey(std::int64_t account, std::int64_t match) { return AccountKey(account) + "/" + AccountKey(match); }

std::string PointsKey(std::string_view leaderboard, std::int64_t account)
{
    return std::string(leaderboard) + "/" + AccountKey(account);
}

std::optional<JsonDictionary> ReadRow(StoreTransaction& store, std::string_view kind, const std::string& key)
{
    return ReadObject(store, kind, key);
}

void WriteRow(StoreTransaction& store, std::string_view kind, const std::string& key, const JsonDictionary& row)
{
    store.Put(kind, key, JSON::Serialise(JsonValue(row), false, true));
}

// Stores the new total, not a change, so callers add to or take from PointsOf first. The clamp
// keeps totals from going below zero: a player with 4 points who loses 10 ends at 0.
void SetPoints(StoreTransaction& store, std::string_view leaderboard, std::int64_t account, std::int64_t points)
{
    JsonDictionary row;
    row.Set("points", std::clamp<std::int64_t>(points, 0, std::numeric_limits<std::int32_t>::max()));
    WriteRow(store, POINTS_KIND, PointsKey(leaderboard, account), row);
}

/// A match id as the client lists it: decimal text or a whole number.
std::optional<std::int64_t> IdOf(const JsonValue& value)
{
    // Text must be a number from end to end: "42" gives 42, while "42x", "+42" and "" give
    // nothing.
    if (value.IsInteger())
        return value.AsInt64();
    if (!value.IsString())
        return std::nullopt;
    const std::string& text = value.AsString();
    std::int64_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return id;
}

/// The fame level a published team shows to its opponent's device.
std::int32_t FameOf(const PublishedTeam& team) { return GameTeams::LevelOf(team.m_state).value_or(team.m_level); }

/// The rank a rival holds on the board the players see and the season's prizes follow; a team
/// with no standing there (the game's own, or a player yet to post) comes after every one that
/// has one.
std::int64_t RankOf(const std::vector<Leaderboards::Entry>& standings, std::int64_t account)
{
    if (const std::optional<Leaderboards::Entry> entry = Leaderboards::Find(standings, account))
        return entry->m_rank;
    // On a board with three entries, a team without one gets rank 4, and so does every other such
    // team.
    return static_cast<std::int64_t>(standings.size()) + 1;
}

// Stores the match with the opponent's fame as it is now. PostResult later checks and scores
// against this row, so a device cannot choose its own opponent or fame. Returns the new match id.
std::int64_t OpenMatch(StoreTransaction& store, std::int64_t account, std::int64_t opponent, std::int32_t fame,
                       const std::string& leaderboard, std::int32_t partition, bool grudge)
{
    const std::int64_t id = store.NextId("game_match");
    JsonDictionary row;
    row.Set("opponent", opponent);
    row.Set("fame", fame);
    row.Set("leaderboard", leaderboard);
    row.Set("partition", partition);
    row.Set("grudge", grudge);
    WriteRow(store, MATCH_KIND, MatchKey(account, id), row);
    // Lists the client dropped without cancelling must not pile up.
    const std::string prefix = AccountKey(account) + "/";
    // The count comes after the write, so it includes the new match: with 32 already open it is
    // 33, and one row goes. The rows erased are the first that List returns, so dropping the
    // oldest depends on keys sorting in id order.
    const std::size_t open = store.Count(MATCH_KIND, prefix);
    if (open > static_cast<std::size_t>(MAX_OPEN_MATCHES))
        for (const auto& [key, text] : store.List(MATCH_KIND, prefix, open - static_cast<std::size_t>(MAX_OPEN_MATCHES)))
            store.Erase(MATCH_KIND, key);
    return id;
}

// Builds the reply from the result row alone. PostResult uses it for a fresh result and for a
// repeated one, so both get the same answer.
Reply Outcome(const JsonDictionary& result)
{
    JsonDictionary reply;
    reply.Set("status", "ok");
    reply.Set("points", Field::Integer(result, "points").value_or(0));
    reply.Set("stolen", Field::Integer(result, "stolen").value_or(0));
    return Reply::Ok(std::move(reply));
}

}  // namespace

// The slash is left out of the allowed characters because PointsKey joins the name and the account
// with one.
bool IsName(std::string_view name)
{
    if (name.empty() || name.size() > 64)
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
               c == '-';
    });
}

std::int32_t PointsForWin(std::int32_t opponentFame)
{
    const std::int32_t fame = std::clamp(opponentFame, 0, static_cast<std::int32_t>(FAME_SCALE));
    // The multiplication must come before the integer division, or any fame below 149 would earn
    // no bonus. Fame 0 gives 10, fame 75 gives 10 + 1500 / 149 = 20, and fame 149 or more gives
    // 30.
    return WIN_POINTS + FAME_BONUS_POINTS * fame / static_cast<std::int32_t>(FAME_SCALE);
}

// A player without a row on this leaderboard counts as having 0 points.
std::int64_t PointsOf(StoreTransaction& store, std::string_view leaderboard, std::int64_t account)
{
    const std::optional<JsonDictionary> row = ReadRow(store, POINTS_KIND, PointsKey(leaderboard, account));
    return row ? Field::Integer(*row, "points").value_or(0) : 0;
}

// Picks up to four published players at random, fills the rest with the game's own teams and opens
// a match against each. The call must carry an account. Each call adds to the player's open
// matches: eight full lists reach the limit of 32, and a ninth pushes out the four matches of the
// first.
Reply FindMatches(const Call& call, StoreTransaction& store, const OpponentTeams& teams)
{
    const std::int64_t account = *call.m_account;
    const std::string leaderboard = Field::Text(call.m_message, "leaderboard_name");
    if (!IsName(leaderboard))
        return Reply::Error(ErrorCode::MATCH_INVALID_LEADERBOARD, "Unknown leaderboard");
    const JsonValue* levelValue = call.m_message.Find("level");
    const std::optional<std::int64_t> sentLevel = Field::Integer(call.m_message, "level");
    // A level that is present but unusable is refused, while an absent one is fine; that is why
    // the raw value is looked up beside the parsed one.
    if (levelValue != nullptr && (!sentLevel || *sentLevel < 0 || *sentLevel > MAX_LEVEL))
        return Reply::Error(ErrorCode::UNKNOWN, "Bad level");
    const JsonValue* popup = call.m_message.Find("show_tournament_popup");

    // A level is sent only in a partitioned season: the player plays within their league.
    const std::optional<PublishedTeam> own = GameTeams::Find(store, account);
    // Without a sent level, the fame of the player's own published team is used, or 1 if there is
    // none. Partition 0 then means that no league filter applies, here or in Near.
    const std::int32_t level = sentLevel ? static_cast<std::int32_t>(*sentLevel) : own ? FameOf(*own) : 1;
    const std::int32_t partition = sentLevel ? teams.PartitionOf(level) : 0;

    std::vector<PublishedTeam> players;
    for (PublishedTeam& team : GameTeams::All(store))
        if (team.m_account != account && team.m_account >= OpponentTeams::FIRST_ACCOUNT_ID &&
            (partition <= 0 || teams.PartitionOf(FameOf(team)) == partition))
            players.push_back(std::move(team));
    std::mt19937_64 random = RandomPicks();
    // Shuffling before the cut gives every eligible player the same chance of being among the
    // four.
    std::shuffle(players.begin(), players.end(), random);
    if (players.size() > MATCHUPS_TO_FIND)
        players.resize(MATCHUPS_TO_FIND);

    // Read once for the whole list, since each call reads the entire board.
    const std::vector<Leaderboards::Entry> standings = Leaderboards::Standings(store, leaderboard);
    JsonList matchIds;
    JsonList opponentIds;
    JsonList ranks;
    // Appends to the three lists together, so the same index in each describes the same opponent.
    // The client can match them up only while they stay in step.
    const auto add = [&](std::int64_t opponent, std::int32_t fame) {
        matchIds.emplace_back(OpenMatch(store, account, opponent, fame, leaderboard, partition, false));
        opponentIds.emplace_back(std::to_string(opponent));
        ranks.emplace_back(RankOf(standings, opponent));
    };
    for (const PublishedTeam& team : players)
        add(team.m_account, FameOf(team));
    // Too few players: the game's own teams make up the list.
    for (const OpponentTeam* team : teams.Near(level, MATCHUPS_TO_FIND - players.size(), partition))
        add(team->m_id, team->m_level);

    JsonDictionary reply;
    reply.Set("status", "ok");
    reply.Set("match_ids", std::move(matchIds));
    reply.Set("opponent_ids", std::move(opponentIds));
    reply.Set("ranks", std::move(ranks));
    reply.Set("partition", partition);
    reply.Set("show_tournament_popup", popup != nullptr && popup->IsBool() && popup->AsBool());
    return Reply::Ok(std::move(reply));
}

// Opens a match against one named player instead of a random pick. The player's own account, an id
// of a game team and a player without a published team all end in the same error. No league is
// applied, so the row gets partition 0, and it counts towards the same limit of open matches.
Reply FindGrudgeMatch(const Call& call, StoreTransaction& store)
{
    const std::int64_t account = *call.m_account;
    const std::string leaderboard = Field::Text(call.m_message, "leaderboard_name");
    if (!IsName(leaderboard))
        return Reply::Error(ErrorCode::MATCH_INVALID_LEADERBOARD, "Unknown leaderboard");
    const std::optional<std::int64_t> opponent = Field::Integer(call.m_message, "opponent_id");
    const std::optional<PublishedTeam> team =
        opponent && *opponent != account && *opponent >= OpponentTeams::FIRST_ACCOUNT_ID ? GameTeams::Find(store, *opponent)
                                                                                       : std::nullopt;
    if (!team)
        return Reply::Error(ErrorCode::MATCH_INVALID_OPPONENT, "No such opponent");
    JsonDictionary reply;
    reply.Set("status", "ok");
    reply.Set("match_id", OpenMatch(store, account, *opponent, FameOf(*team), leaderboard, 0, true));
    reply.Set("opponent_id", *opponent);
    return Reply::Ok(std::move(reply));
}

// Entries that do not read as an id are skipped, and the reply is ok however many rows were
// erased.
Reply CancelMatches(const Call& call, StoreTransaction& store)
{
    const JsonList* ids = Field::List(call.m_message, "match_id");
    if (ids == nullptr || ids->size() > MAX_LISTED_IDS)
        return Reply::Error(ErrorCode::MATCH_INVALID_MATCH, "Bad match list");
    // Only the player's own open matches can go; anything else is passed over.
    for (const JsonValue& value : *ids)
        if (const std::optional<std::int64_t> id = IdOf(value))
            store.Erase(MATCH_KIND, MatchKey(*call.m_account, *id));
    JsonDictionary reply;
    reply.Set("status", "ok");
    return Reply::Ok(std::move(reply));
}

// Sorts each listed id into valid or invalid, keeping the order sent and any duplicates. A match
// already played is invalid, since PostResult erases its row. Ids come back as plain decimal text,
// so "007" returns as "7", and an entry that is no id returns as empty text among the invalid
// ones.
Reply ValidateMatches(const Call& call, StoreTransaction& store)
{
    const JsonList* ids = Field::List(call.m_message, "match_ids");
    if (ids == nullptr || ids->size() > MAX_LISTED_IDS)
        return Reply::Error(ErrorCode::MATCH_INVALID_MATCH, "Bad match list");
    JsonList valid;
    JsonList invalid;
    for (const JsonValue& value : *ids)
    {
        const std::optional<std::int64_t> id = IdOf(value);
        const bool open = id && store.Get(MATCH_KIND, MatchKey(*call.m_account, *id)).has_value();
        (open ? valid : invalid).emplace_back(id ? std::to_string(*id) : std::string());
    }
    JsonDictionary reply;
    reply.Set("status", "ok");
    reply.Set("valid_ids", std::move(valid));
    reply.Set("invalid_ids", std::move(invalid));
    return Reply::Ok(std::move(reply));
}

// Settles one match. Every check comes before the first write, so a refused result changes nothing
// and the match stays open for another try.
Reply PostResult(const Call& call, StoreTransaction& store, const OpponentTeams& teams)
{
    const std::int64_t account = *call.m_account;
    const std::optional<std::int64_t> id = Field::Integer(call.m_message, "match_id");
    if (!id)
        return Reply::Error(ErrorCode::MATCH_INVALID_MATCH, "No such match");
    // The result row must be looked up before the match row: the match is erased once settled, so
    // a repeat would otherwise be told that there is no such match.
    const std::string key = MatchKey(account, *id);
    // A result sent again after a lost reply gets the first answer and changes nothing.
    if (const std::optional<JsonDictionary> done = ReadRow(store, RESULT_KIND, key))
        return Outcome(*done);
    const std::optional<JsonDictionary> match = ReadRow(store, MATCH_KIND, key);
    if (!match)
        return Reply::Error(ErrorCode::MATCH_INVALID_MATCH, "No such match");
    const std::string leaderboard = Field::Text(*match, "leaderboard");
    if (Field::Text(call.m_message, "leaderboard_name") != leaderboard)
        return Reply::Error(ErrorCode::MATCH_INVALID_LEADERBOARD, "The match is for another leaderboard");
    const std::optional<std::int64_t> result = Field::Integer(call.m_message, "result");
    // Only 1, a win, and -1, a loss, are accepted.
    if (!result || (*result != 1 && *result != -1))
        return Reply::Error(ErrorCode::MATCH_INVALID_RESULT, "Impossible result");

    // The device scales the fame level of the team it played: it must be the team handed out
    // (or that player's team as republished since).
    const std::int64_t opponent = Field::Integer(*match, "opponent").value_or(0);
    const std::int32_t fame = static_cast<std::int32_t>(Field::Integer(*match, "fame").value_or(0));
    const JsonValue* sent = call.m_message.Find("fame");
    // Missing or non-numeric fame becomes -1 and fails the range check below. That check also
    // keeps the scaled value within 32 bits, as 1000 * 149 is 149000.
    const double sentFame = sent == nullptr ? -1.0 : sent->IsInteger() ? static_cast<double>(sent->AsInt64())
                                                   : sent->IsDouble()  ? sent->AsDouble()
                                                                       : -1.0;
    if (!std::isfinite(sentFame) || sentFame < 0.0 || sentFame > MAX_LEVEL)
        return Reply::Error(ErrorCode::MATCH_INVALID_OPPONENT, "Not the opponent of that match");
    // The device sends the level divided by 149. For level 75 that is about 0.503, which scales
    // and rounds back to 75.
    const auto played = static_cast<std::int32_t>(std::lround(sentFame * FAME_SCALE));
    // Starts with the fame stored when the match was opened, then adds the opponent's present
    // level, so a team republished in between passes under either value.
    std::vector<std::int32_t> known{fame};
    if (opponent >= OpponentTeams::FIRST_ACCOUNT_ID)
    {
        if (const std::optional<PublishedTeam> now = GameTeams::Find(store, opponent))
            known.push_back(FameOf(*now));
    }
    else if (const OpponentTeam* team = teams.Find(opponent))
        known.push_back(team->m_level);
    // One level of difference allows for rounding on the device: for a known level of 75, the
    // values 74, 75 and 76 pass.
    if (std::none_of(known.begin(), known.end(), [played](std::int32_t level) { return std::abs(level - played) <= 1; }))
        return Reply::Error(ErrorCode::MATCH_INVALID_OPPONENT, "Not the opponent of that match");

    // The points come from the server's record of the match, never from the device.
    const std::int32_t points = *result == 1 ? PointsForWin(fame) : 0;
    // Half the winner's points, rounded down, come off a beaten player. Fame 149 gives the winner
    // 30 and takes 15. The winner's gain is not reduced when the opponent has fewer points than
    // that.
    const std::int32_t stolen = points / 2;
    // Runs for a loss too, adding 0, so the player then has a points row.
    SetPoints(store, leaderboard, account, PointsOf(store, leaderboard, account) + points);
    // The game's own teams hold no points, and a loss steals nothing, so both cases skip this
    // write.
    if (opponent >= OpponentTeams::FIRST_ACCOUNT_ID && stolen > 0)
        SetPoints(store, leaderboard, opponent, PointsOf(store, leaderboard, opponent) - stolen);

    JsonDictionary outcome;
    outcome.Set("result", *result);
    outcome.Set("points", points);
    outcome.Set("stolen", stolen);
    outcome.Set("opponent", opponent);
    outcome.Set("leaderboard", leaderboard);
    WriteRow(store, RESULT_KIND, key, outcome);
    // Erased only once the result row is written under the same key; from then on a repeat is
    // answered from that row.
    store.Erase(MATCH_KIND, key);
    return Outcome(outcome);
}

}  // namespace Tarnby::Server::Matchups
