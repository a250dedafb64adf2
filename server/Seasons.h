#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/Storage.h"

namespace Tarnby::Server::Seasons {

/// The board of matchups played while no season runs; it never ends.
inline constexpr const char* ALL_TIME_BOARD = "DWK_MatchUps";

/// Seasons (tournaments) follow one another a week each, from Monday 00:00 UTC, numbered from 1;
/// each has a board of its own, "DWK_Season_<number>".
inline constexpr std::int64_t FIRST_START = 1'767'571'200;  // 2026-01-05 00:00 UTC
inline constexpr std::int64_t LENGTH = 7 * 24 * 3600;

struct Season
{
    std::int64_t m_number = 0;
    std::string m_board;
    std::int64_t m_start = 0;
    std::int64_t m_end = 0;

    bool IsRunning(std::int64_t now) const { return m_start <= now && now < m_end; }
};

Season Number(std::int64_t number);
/// The season running at `now`; none before the first.
std::optional<Season> At(std::int64_t now);
/// The season whose board this is, if it has begun by `now`.
std::optional<Season> ByBoard(const std::string& board, std::int64_t now);

/// What a signed-in player's call naming `board` brings up to date, in that call's transaction:
/// the prizes of every season that has ended (each season paid once), and, when the call names
/// the board of no season (the device has none), the running season's start message in the
/// player's inbox, once per season. A device still on an ended season's board gets it once it
/// has closed that season: the game starts a season only from the no-season board.
void CatchUp(StoreTransaction& store, std::int64_t account, std::int64_t now, const std::string& board);
/// Pays the prizes of every ended season not paid yet: each ranked player's tier, once.
void SettleEnded(StoreTransaction& store, std::int64_t now);

}  // namespace Tarnby::Server::Seasons
