/*
 * Works out weekly seasons from the clock alone and brings the stored state up to date when a
 * player calls. CatchUp is the entry point: it first settles the seasons that have ended, then may
 * deliver the running season's start message. Two kinds of row record what is done, and they are
 * written in the same transaction as the messages and prizes they stand for, so a call that is
 * undone leaves the work to be done by a later one.
 */
#include "server/Seasons.h"

#include <cstdio>

#include "core/json/Json.h"
#include "server/Inbox.h"
#include "server/Leaderboards.h"
#include "server/Router.h"
#include "server/TournamentPrizes.h"

namespace Tarnby::Server::Seasons {

// Rows:
//   "season_entry" "<season>/<account>"  the time the season's start message was delivered
//   "season_state" "settled_through"     the last season whose prizes are paid
// <season> is the number zero-padded to 8 digits.

namespace {

constexpr const char* BOARD_PREFIX = "DWK_Season_";
// Beyond this a board name is no season: keeps the arithmetic far from overflowing.
constexpr std::int64_t MAX_NUMBER = 10'000'000;

// Padding makes text order match number order: 12 gives "00000012", which sorts before "00000100".
std::string SeasonKey(std::int64_t number)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08lld", static_cast<long long>(number));
    return text;
}

void DeliverStart(StoreTransaction& store, std::int64_t account, const Season& season, std::int64_t now)
{
    // The row under this key is the mark that the message went out; while it exists, further calls
    // do nothing.
    const std::string key = SeasonKey(season.m_number) + "/" + AccountKey(account);
    if (store.Get("season_entry", key))
        return;
    JsonDictionary data;
    data.Set("LeaderboardName", season.m_board);
    data.Set("RewardTiers", TournamentPrizes::TierList());
    data.Set("Partitioned", false);
    JsonDictionary message;
    message.Set("type", 0);
    message.Set("expires", season.m_end);
    // The client reads a message only with its localisation member; none means the data's own texts.
    message.Set("localisation", JsonValue());
    message.Set("data", std::move(data));
    Inbox::Deliver(store, account, std::move(message), now);
    store.Put("season_entry", key, std::to_string(now));
}

}  // namespace

Season Number(std::int64_t number)
{
    Season season;
    season.m_number = number;
    season.m_board = BOARD_PREFIX + std::to_string(number);
    // Season 2 starts 604,800 seconds after FIRST_START, at 1,768,176,000, which is also the end
    // of season 1.
    season.m_start = FIRST_START + (number - 1) * LENGTH;
    season.m_end = season.m_start + LENGTH;
    return season;
}

std::optional<Season> At(std::int64_t now)
{
    // Needed before the division, which rounds toward zero: one second before the first start
    // would otherwise come out as season 1.
    if (now < FIRST_START)
        return std::nullopt;
    const std::int64_t number = (now - FIRST_START) / LENGTH + 1;
    if (number > MAX_NUMBER)
        return std::nullopt;
    return Number(number);
}

std::optional<Season> ByBoard(const std::string& board, std::int64_t now)
{
    const std::string_view prefix = BOARD_PREFIX;
    if (!board.starts_with(prefix))
        return std::nullopt;
    const std::string_view digits = std::string_view(board).substr(prefix.size());
    // At most 8 digits keeps stoll within range, and refusing a leading zero leaves one spelling
    // per season: "DWK_Season_07" is no board.
    if (digits.empty() || digits.size() > 8 || digits.front() == '0' ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const std::int64_t number = std::stoll(std::string(digits));
    const std::optional<Season> current = At(now);
    if (!current || number > current->m_number)
        return std::nullopt;
    return Number(number);
}

void SettleEnded(StoreTransaction& store, std::int64_t now)
{
    const std::optional<Season> current = At(now);
    if (!current)
        return;
    const std::optional<std::string> text = store.Get("season_state", "settled_through");
    std::int64_t settled = text ? std::stoll(*text) : 0;
    if (settled >= current->m_number - 1)
        return;
    // Catches up over weeks without calls: with season 4 running and 1 settled, it pays 2 and 3
    // and stores "3". The running season is left out.
    while (settled < current->m_number - 1)
    {
        const Season season = Number(++settled);
        for (const Leaderboards::Entry& entry : Leaderboards::Standings(store, season.m_board))
            TournamentPrizes::Pay(store, entry.m_account, season.m_board, entry.m_rank, now);
    }
    store.Put("season_state", "settled_through", std::to_string(settled));
}

void CatchUp(StoreTransaction& store, std::int64_t account, std::int64_t now, const std::string& board)
{
    // Runs whichever board is named, so any player's call can pay everyone's prizes.
    SettleEnded(store, now);
    if (board != ALL_TIME_BOARD)
        return;
    if (const std::optional<Season> season = At(now))
        DeliverStart(store, account, *season, now);
}

}  // namespace Tarnby::Server::Seasons
