/*
 * Stores each board as two linked sets of rows, one holding a player's score and one whose keys
 * sort into rank order. Post changes both together, and Standings lists the second to work out the
 * ranks. Find, Top, Around and AtRanks pick from that list in memory and do not touch the store.
 */
#include "server/Leaderboards.h"

#include "server/Rows.h"

#include <algorithm>
#include <cstdio>

#include "core/json/Json.h"
#include "server/Router.h"

namespace Tarnby::Server::Leaderboards {

// Rows:
//   "lb_score" "<board>/<account>"                    {"score", "best", "order", "meta"}
//   "lb_order" "<board>/<descending score>/<seq>/<account>"  empty; its key order is the rank order
// The descending score is 16 hexadecimal digits, so a bytewise key order is the best score first;
// <seq> is the order the scores were reached in, so a tie lists the first to reach it first.

namespace {

constexpr std::size_t SCORE_DIGITS = 16;
// OrderKey pads to this width and Standings cuts keys by it, so this and the format text there
// must change together.
constexpr std::size_t SEQ_DIGITS = 12;

// Flipping the sign bit makes negative scores sort below positive ones as unsigned numbers, and
// the complement then reverses the order. Score 1 ends in ...fffe and 0 in ...ffff, both starting
// with 7, while -1 gives 8 followed by zeros, so they sort as 1, 0, -1.
std::string DescendingScore(std::int64_t score)
{
    const std::uint64_t ascending = static_cast<std::uint64_t>(score) ^ 0x8000'0000'0000'0000ULL;
    char text[SCORE_DIGITS + 1];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(~ascending));
    return text;
}

// Undoes DescendingScore. A wrong length or a character other than a lowercase hexadecimal digit
// gives an empty result.
std::optional<std::int64_t> ScoreOf(std::string_view descending)
{
    if (descending.size() != SCORE_DIGITS)
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : descending)
    {
        const int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
        if (digit < 0)
            return std::nullopt;
        value = value << 4 | static_cast<std::uint64_t>(digit);
    }
    return static_cast<std::int64_t>(~value ^ 0x8000'0000'0000'0000ULL);
}

std::string OrderKey(const std::string& board, std::int64_t score, std::int64_t seq, std::int64_t account)
{
    char number[SEQ_DIGITS + 8];
    std::snprintf(number, sizeof number, "%012lld", static_cast<long long>(seq));
    return board + "/" + DescendingScore(score) + "/" + number + "/" + AccountKey(account);
}

std::string ScoreKey(const std::string& board, std::int64_t account) { return board + "/" + AccountKey(account); }

std::optional<JsonDictionary> ReadRow(StoreTransaction& store, const std::string& board, std::int64_t account)
{
    return ReadObject(store, "lb_score", ScoreKey(board, account));
}

}  // namespace

// Joins a score to the one held and answers the standing that results. The rows are rewritten only
// when the kept score changes.
Posted Post(StoreTransaction& store, const std::string& board, std::int64_t account, std::int64_t score, Keep keep,
            const std::string& meta)
{
    const std::optional<JsonDictionary> row = ReadRow(store, board, account);
    const std::optional<std::int64_t> heldScore = row ? Field::Integer(*row, "score") : std::nullopt;
    const bool held = heldScore.has_value();
    const std::int64_t previous = heldScore.value_or(0);
    const std::int64_t bestSoFar = row ? Field::Integer(*row, "best").value_or(previous) : 0;

    std::int64_t kept = score;
    // With 2 held, a result of -1 keeps 1 on a summed board; on a best board 300 held against 100
    // stays 300.
    if (held)
        kept = keep == Keep::Sum ? previous + score : std::max(previous, score);
    // Measured against the best total ever held, not the last one: going from 3 to 2 and back to 3
    // is no new high score.
    const bool highScore = !held || kept > bestSoFar;
    // An equal score writes nothing, so the player keeps the earlier place within a tie.
    const bool moved = !held || kept != previous;

    Posted posted;
    posted.m_score = kept;
    posted.m_highScore = highScore;
    if (moved)
    {
        // The old key is found through the score row. Left in place, it would list the player
        // twice.
        if (row)
            store.Erase("lb_order", Field::Text(*row, "order"));
        // A fresh number on each move puts the player behind those who already hold the same
        // score.
        const std::string order = OrderKey(board, kept, store.NextId("lb_order"), account);
        store.Put("lb_order", order, "");
        JsonDictionary next;
        next.Set("score", kept);
        next.Set("best", highScore ? kept : bestSoFar);
        next.Set("order", order);
        next.Set("meta", keep == Keep::Best && !highScore && row ? Field::Text(*row, "meta") : meta);
        store.Put("lb_score", ScoreKey(board, account), JSON::Serialise(JsonValue(next), false, true));
    }
    // Read after the writes, so the rank includes this post.
    if (const std::optional<Entry> entry = Find(Standings(store, board), account))
        posted.m_rank = entry->m_rank;
    return posted;
}

std::vector<Entry> Standings(StoreTransaction& store, const std::string& board)
{
    const std::string prefix = board + "/";
    std::vector<Entry> standings;
    std::int64_t previous = 0;
    for (const auto& [key, value] : store.List("lb_order", prefix))
    {
        // <score>/<seq>/<account> after the prefix.
        const std::string_view rest = std::string_view(key).substr(prefix.size());
        // The shortest valid rest has both fixed-width parts, two slashes and one account digit;
        // anything shorter is skipped.
        if (rest.size() < SCORE_DIGITS + SEQ_DIGITS + 3)
            continue;
        const std::optional<std::int64_t> score = ScoreOf(rest.substr(0, SCORE_DIGITS));
        const std::string account(rest.substr(SCORE_DIGITS + SEQ_DIGITS + 2));
        if (!score || account.empty() || account.find_first_not_of("0123456789") != std::string::npos)
            continue;
        Entry entry;
        entry.m_account = std::stoll(account);
        entry.m_score = *score;
        // A tie takes the rank of the row before it, and any other row its position: totals 2, 2,
        // 0 rank 1, 1, 3.
        entry.m_rank = !standings.empty() && previous == *score ? standings.back().m_rank
                                                                : static_cast<std::int64_t>(standings.size()) + 1;
        previous = *score;
        standings.push_back(entry);
    }
    return standings;
}

std::string Meta(StoreTransaction& store, const std::string& board, std::int64_t account)
{
    const std::optional<JsonDictionary> row = ReadRow(store, board, account);
    return row ? Field::Text(*row, "meta") : std::string();
}

std::optional<Entry> Find(const std::vector<Entry>& standings, std::int64_t account)
{
    const auto found = std::find_if(standings.begin(), standings.end(),
                                    [account](const Entry& entry) { return entry.m_account == account; });
    if (found == standings.end())
        return std::nullopt;
    return *found;
}

std::vector<Entry> Top(const std::vector<Entry>& standings, std::size_t count)
{
    return std::vector<Entry>(standings.begin(), standings.begin() + std::min(count, standings.size()));
}

std::vector<Entry> Around(const std::vector<Entry>& standings, std::int64_t account, std::size_t count)
{
    const auto found = std::find_if(standings.begin(), standings.end(),
                                    [account](const Entry& entry) { return entry.m_account == account; });
    // A player who is not on the board is shown the top instead.
    if (found == standings.end() || count == 0)
        return Top(standings, count);
    const std::size_t at = static_cast<std::size_t>(found - standings.begin());
    const std::size_t size = std::min(count, standings.size());
    std::size_t first = at >= size / 2 ? at - size / 2 : 0;
    // Slides the window back so it stays full at the bottom: the last of seven asking for 3 starts
    // at index 4, not 5.
    first = std::min(first, standings.size() - size);
    return std::vector<Entry>(standings.begin() + first, standings.begin() + first + size);
}

// Walks the standings, not the ranks, so rows come out in board order, a repeated rank adds
// nothing and a tie brings all its players up to the limit.
std::vector<Entry> AtRanks(const std::vector<Entry>& standings, const std::vector<std::int64_t>& ranks,
                           std::size_t limit)
{
    std::vector<Entry> rows;
    for (const Entry& entry : standings)
    {
        if (rows.size() >= limit)
            break;
        if (std::find(ranks.begin(), ranks.end(), entry.m_rank) != ranks.end())
            rows.push_back(entry);
    }
    return rows;
}

}  // namespace Tarnby::Server::Leaderboards
