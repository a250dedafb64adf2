#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/Storage.h"

namespace Tarnby::Server::Leaderboards {

/// How a board keeps what a player posts.
enum class Keep
{
    /// The best score posted stays (event and static boards).
    Best,
    /// Each post is a match result added to the player's total (the matchup boards).
    Sum,
};

/// One player's standing on a board. Ranks count from 1 over every player of the board; equal
/// scores share a rank (1, 2, 2, 4), and among them the one who reached the score first is listed
/// first.
struct Entry
{
    std::int64_t m_account = 0;
    std::int64_t m_score = 0;
    std::int64_t m_rank = 0;
};

struct Posted
{
    std::int64_t m_score = 0;
    std::int64_t m_rank = 0;
    /// The post raised the player's best.
    bool m_highScore = false;
};

/// Records a post of `account` on `board` (a name the caller has checked). Part of the caller's
/// transaction.
Posted Post(StoreTransaction& store, const std::string& board, std::int64_t account, std::int64_t score, Keep keep,
            const std::string& meta);

/// Every player of the board in rank order. Each call reads the whole board.
std::vector<Entry> Standings(StoreTransaction& store, const std::string& board);

/// The metadata text the player's kept score was posted with; empty when none.
std::string Meta(StoreTransaction& store, const std::string& board, std::int64_t account);

/// The player's entry, if the player has posted to the board.
std::optional<Entry> Find(const std::vector<Entry>& standings, std::int64_t account);
/// At most `count` entries from the top.
std::vector<Entry> Top(const std::vector<Entry>& standings, std::size_t count);
/// At most `count` entries in a window that holds the player (as near the middle as the board
/// allows); the top entries when the player has no entry.
std::vector<Entry> Around(const std::vector<Entry>& standings, std::int64_t account, std::size_t count);
/// The entries whose rank is one of `ranks`, in rank order, at most `limit`.
std::vector<Entry> AtRanks(const std::vector<Entry>& standings, const std::vector<std::int64_t>& ranks,
                           std::size_t limit);

}  // namespace Tarnby::Server::Leaderboards
