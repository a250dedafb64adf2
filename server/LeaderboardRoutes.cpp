/*
 * Turns each leaderboard or event request into a board, then posts a score to it or reads rows
 * from it, and builds the JSON reply. The three ways to post meet in Submit, which checks the
 * score before LB::Post stores it; both board reads take LB::Standings, cut it down with Select
 * and dress the result with Rows and Meta. Handlers on the session routes run the season upkeep in
 * Seasons before they look at a board. They take the player from the call's account, so an account
 * named in the message has no effect. AddLeaderboardRoutes ties the paths to the handlers.
 */
#include <algorithm>
#include <ctime>
#include <limits>
#include <map>
#include <variant>

#include "server/Accounts.h"
#include "server/Events.h"
#include "server/Leaderboards.h"
#include "server/Router.h"
#include "server/Routes.h"
#include "server/Seasons.h"
#include "server/ServerContent.h"

// Leaderboards, seasons and limited-time events. The rows they keep:
//   "lb_score", "lb_order"          a board's scores and their rank order (server/Leaderboards.cpp)
//   "season_entry", "season_state"  season start messages delivered, seasons paid (server/Seasons.cpp)
//   "reward"                        season prizes waiting to be claimed (server/TournamentPrizes.cpp)
//   "inbox"                         season start and prize messages (through Inbox::Deliver)
// Boards: "DWK_MatchUps" (matchups outside seasons, never ends), "DWK_Season_<n>" (one a week,
// matchup results summed) and "DWK_Event_<id>" (an event's best scores). Every other name is no
// board. Seasons and events come from the server's own schedule; content has no table of them.

namespace Tarnby::Server {

namespace {

namespace LB = Leaderboards;

// Also the answer for a whole number the board does not take, such as 5 on a summed board.
constexpr std::int32_t SCORE_NOT_A_NUMBER = 100001;
// Covers both a name that is no board and a board that no longer takes scores.
constexpr std::int32_t INVALID_LEADERBOARD = 100002;
// Also the answer when "event_id" is absent or is not an integer, such as the text "1219".
constexpr std::int32_t EVENT_NOT_FOUND = 130001;
// The most rows one read answers, and the most ids or ranks one call may ask about.
constexpr std::size_t MAX_ROWS = 500;
// Counted in bytes of the string: 2048 is accepted, 2049 is refused.
constexpr std::size_t MAX_METADATA = 2048;

// What a name or an event resolves to: where scores are stored, how a new one joins the old, and
// until when. It is built afresh for each call from the schedule and the call's time.
struct Board
{
    // Used as the key prefix of the board's rows, so it must be the exact name.
    std::string m_name;
    LB::Keep m_keep = LB::Keep::Best;
    // Empty for a board that never ends; Meta then leaves out the reset fields.
    std::optional<std::int64_t> m_end;
    // Only Submit looks at this, so a closed board can still be read.
    bool m_open = true;
};

// Resolves a name by trying the all-time board, then the seasons, then the events. An empty result
// means the name is no board, which callers answer with UnknownBoard.
std::optional<Board> FindBoard(const std::string& name, std::int64_t now)
{
    if (name == Seasons::ALL_TIME_BOARD)
        return Board{name, LB::Keep::Sum, std::nullopt, true};
    // A season that has ended still resolves, with m_open false. That keeps its final standings
    // readable while posts to it are refused.
    if (const std::optional<Seasons::Season> season = Seasons::ByBoard(name, now))
        return Board{name, LB::Keep::Sum, season->m_end, season->IsRunning(now)};
    // Events keep the best score, where seasons add results up. The end and the open flag work as
    // for a season.
    if (const std::optional<Events::Event> event = Events::ByBoard(name, now))
        return Board{name, LB::Keep::Best, event->m_end, event->IsRunning(now)};
    return std::nullopt;
}

// Gives the same board FindBoard gives for an event's name, for callers that already found the
// event by id.
Board EventBoard(const Events::Event& event, std::int64_t now)
{
    return Board{event.m_board, LB::Keep::Best, event.m_end, event.IsRunning(now)};
}

// One reply for all unknown names, so the old and the current paths refuse them alike.
Reply UnknownBoard() { return Reply::Error(INVALID_LEADERBOARD, "No such leaderboard"); }

/// The score a post may add: a match result on the summed boards, a whole 32-bit score of at
/// least 0 on the others.
std::optional<std::int64_t> CheckedScore(const JsonDictionary& message, const Board& board)
{
    const JsonValue* value = message.Find("score");
    // The unsigned test comes before AsInt64 because a value above INT64_MAX has no signed 64-bit
    // form. Text and fractions such as 1.5 stop here too.
    if (value == nullptr || !value->IsInteger() || (value->IsUnsigned() && value->AsUInt64() > INT64_MAX))
        return std::nullopt;
    const std::int64_t score = value->AsInt64();
    // One post moves a summed total by exactly one step, up for 1 and down for -1. A zero is
    // refused like any other number.
    if (board.m_keep == LB::Keep::Sum)
        return score == 1 || score == -1 ? std::optional<std::int64_t>(score) : std::nullopt;
    // 2147483647 is the highest score taken; 1099511627776 fits in 64 bits but is refused here.
    if (score < 0 || score > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return score;
}

// An empty result means the metadata may be stored; otherwise it holds the reply to send back.
std::optional<Reply> CheckMetadata(const std::string& meta)
{
    if (meta.size() > MAX_METADATA)
        return Reply::Error(ErrorCode::UNKNOWN, "Score metadata too long");
    return std::nullopt;
}

/// Posts the session's own score and answers {"submissions": [one]}.
Reply Submit(const Call& call, StoreTransaction& store, const Board& board, const JsonDictionary& args,
             bool withPartition)
{
    // The score is checked before the closing time, so a bad score on a closed board is answered
    // as a bad score. Nothing is written until all the checks have passed.
    const std::optional<std::int64_t> score = CheckedScore(args, board);
    if (!score)
        return Reply::Error(SCORE_NOT_A_NUMBER, "Score not accepted");
    // The board was resolved with the call's own time, so a post after the end is refused even
    // though the name is still known.
    if (!board.m_open)
        return Reply::Error(INVALID_LEADERBOARD, "That leaderboard has closed");
    const std::string meta = Field::Text(args, "score_metadata");
    if (std::optional<Reply> refused = CheckMetadata(meta))
        return *refused;
    // The account is dereferenced without a test, so the route must be one that supplies it.
    const LB::Posted posted = LB::Post(store, board.m_name, *call.m_account, *score, board.m_keep, meta);
    JsonDictionary submission;
    submission.Set("name", board.m_name);
    submission.Set("rank", posted.m_rank);
    // These are the values the board now holds, not the ones posted: 100 sent after a best of 300
    // answers score 300 and highscore false.
    submission.Set("highscore", posted.m_highScore);
    submission.Set("score", posted.m_score);
    // The version-1 post leaves this out; the current paths and the event post include it. It is 0
    // because Meta reports a single partition.
    if (withPartition)
        submission.Set("partition", 0);
    JsonDictionary reply;
    reply.Set("submissions", JsonList{JsonValue(std::move(submission))});
    return Reply::Ok(std::move(reply));
}

// Formats a time as UTC with no zone suffix, so 0 becomes 1970-01-01T00:00:00.
std::string UtcText(std::int64_t seconds)
{
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    // gmtime_r fills the caller's own struct, where gmtime would share one buffer between threads.
    gmtime_r(&time, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
    return text;
}

// Describes when the board resets. Both reset fields come from the same end time: a board ending
// at 1000 and read at 940 has 60 reset_seconds.
JsonDictionary Meta(const Board& board, std::int64_t now)
{
    JsonDictionary meta;
    if (board.m_end)
    {
        meta.Set("reset_time", UtcText(*board.m_end));
        meta.Set("reset_seconds", *board.m_end - now);
    }
    // Agrees with the partition 0 that rows and submissions carry; a change to one needs the
    // other.
    meta.Set("num_partition", 1);
    return meta;
}

// The optional parts of a row. Version-1 reads leave m_withPartition off, while ScoreGet always
// turns it on.
struct ReadOptions
{
    bool m_withMeta = false;
    bool m_withPartition = false;
};

// Turns entries into reply rows in the order given. Each row costs an account load, and a metadata
// read when that is asked for, which is why callers cut the standings down first.
JsonList Rows(StoreTransaction& store, const Board& board, const std::vector<LB::Entry>& entries,
              const ReadOptions& options)
{
    std::map<std::int64_t, std::string> aliases;
    JsonList rows;
    for (const LB::Entry& entry : entries)
    {
        JsonDictionary row;
        row.Set("user_id", entry.m_account);
        std::string alias;
        // The account's name stands in for a missing alias. An account that cannot be loaded keeps
        // its row, with an empty alias, so the ranks show no gap.
        if (const std::optional<JsonDictionary> user = Accounts::Load(store, entry.m_account))
            alias = Field::Text(*user, "alias", Field::Text(*user, "name"));
        row.Set("alias", alias);
        row.Set("score", entry.m_score);
        row.Set("rank", entry.m_rank);
        if (options.m_withPartition)
            row.Set("partition", 0);
        // Empty metadata leaves the key out instead of sending an empty text.
        if (options.m_withMeta)
            if (std::string meta = LB::Meta(store, board.m_name, entry.m_account); !meta.empty())
                row.Set("score_metadata", std::move(meta));
        rows.emplace_back(std::move(row));
    }
    return rows;
}

/// The rows a read type asks for, or none for a type the server does not know.
std::optional<std::vector<LB::Entry>> Select(const std::vector<LB::Entry>& standings, const std::string& type,
                                             std::int64_t account, std::size_t count, const JsonList* ranks)
{
    // A window centred on the caller. On a board of seven, the player ranked 5 who asks for 3 gets
    // ranks 4, 5 and 6.
    if (type == "all")
        return LB::Around(standings, account, count);
    if (type == "all_top")
        return LB::Top(standings, count);
    // Both types answer the caller's own row alone, and no row when the count is 0 or the caller
    // has no score.
    if (type == "user" || type == "user_and_friends")
    {
        std::vector<LB::Entry> own;
        if (const std::optional<LB::Entry> entry = LB::Find(standings, account); entry && count > 0)
            own.push_back(*entry);
        return own;
    }
    // The count matters here only when no rank list came with the request.
    if (type == "ranks")
    {
        if (ranks == nullptr)
            return LB::Top(standings, count);
        std::vector<std::int64_t> asked;
        // Entries that are not integers are skipped and do not use up the limit.
        for (const JsonValue& rank : *ranks)
            if (rank.IsInteger() && asked.size() < MAX_ROWS)
                asked.push_back(rank.AsInt64());
        // The row limit is needed besides the limit on ranks, because tied players share a rank
        // and one rank can bring many rows.
        return LB::AtRanks(standings, asked, MAX_ROWS);
    }
    // Unlike an empty list, which is a normal answer, this makes the caller refuse the request.
    return std::nullopt;
}

// Limits the asked count to 0 through MAX_ROWS: absent or -5 gives 0, and 1000000000 gives 500.
// The clamp works on the signed value, since a negative number cast to size_t first would turn
// into a huge count.
std::size_t RowCount(std::optional<std::int64_t> asked)
{
    return static_cast<std::size_t>(std::clamp<std::int64_t>(asked.value_or(0), 0, static_cast<std::int64_t>(MAX_ROWS)));
}

Reply BadRequest(std::string message) { return Reply::Error(ErrorCode::UNKNOWN, std::move(message)); }

// The version-1 paths carry their arguments in {"leaderboards": {...}}.

Reply V1Post(const Call& call, StoreTransaction& store)
{
    // Null when "leaderboards" is absent or is not an object, such as the number 7.
    const JsonDictionary* args = Field::Object(call.m_message, "leaderboards");
    if (args == nullptr)
        return BadRequest("No leaderboard given");
    // Runs before the post, so it works on the boards as they stood without this score. It runs
    // even if the name turns out to be no board.
    Seasons::CatchUp(store, *call.m_account, call.m_now, Field::Text(*args, "name"));
    const std::optional<Board> board = FindBoard(Field::Text(*args, "name"), call.m_now);
    if (!board)
        return UnknownBoard();
    return Submit(call, store, *board, *args, false);
}

Reply V1Get(const Call& call, StoreTransaction& store)
{
    const JsonDictionary* args = Field::Object(call.m_message, "leaderboards");
    if (args == nullptr)
        return BadRequest("No leaderboard given");
    Seasons::CatchUp(store, *call.m_account, call.m_now, Field::Text(*args, "name"));
    const std::optional<Board> board = FindBoard(Field::Text(*args, "name"), call.m_now);
    if (!board)
        return UnknownBoard();
    // Only a JSON true asks for metadata; an absent field or another type counts as no.
    const JsonValue* wantsMeta = args->Find("score_metadata");
    ReadOptions options;
    options.m_withMeta = wantsMeta != nullptr && wantsMeta->IsBool() && wantsMeta->AsBool();
    // The whole board is read first, because a rank depends on every row above it. Select then
    // cuts it to the rows asked for.
    const std::vector<LB::Entry> standings = LB::Standings(store, board->m_name);
    const std::optional<std::vector<LB::Entry>> rows =
        Select(standings, Field::Text(*args, "type"), *call.m_account, RowCount(Field::Integer(*args, "max_results")),
               Field::List(*args, "ranks"));
    if (!rows)
        return BadRequest("Unknown leaderboard type");
    JsonDictionary reply;
    reply.Set("leaderboard", Rows(store, *board, *rows, options));
    reply.Set("meta", Meta(*board, call.m_now));
    return Reply::Ok(std::move(reply));
}

// The current paths carry theirs at the top of the message.

/// The board named by "event_id" (when given) or "lb_name"; the reply that refuses otherwise.
std::variant<Board, Reply> BoardOf(const Call& call, bool byEvent)
{
    // When "event_id" is present it alone decides: a malformed or unknown id is refused, with no
    // falling back to "lb_name". The static paths pass false and ignore the field.
    if (byEvent && call.m_message.ContainsKey("event_id"))
    {
        const std::optional<std::int64_t> id = Field::Integer(call.m_message, "event_id");
        const std::optional<Events::Event> event = id ? Events::ById(*id, call.m_now) : std::nullopt;
        if (!event)
            return Reply::Error(EVENT_NOT_FOUND, "Event not found");
        return EventBoard(*event, call.m_now);
    }
    if (std::optional<Board> board = FindBoard(Field::Text(call.m_message, "lb_name"), call.m_now))
        return *board;
    return UnknownBoard();
}

// Serves two paths that differ only in whether "event_id" may name the board.
Reply ScoreSubmit(const Call& call, StoreTransaction& store, bool byEvent)
{
    Seasons::CatchUp(store, *call.m_account, call.m_now, Field::Text(call.m_message, "lb_name"));
    std::variant<Board, Reply> board = BoardOf(call, byEvent);
    if (Reply* refused = std::get_if<Reply>(&board))
        return *refused;
    return Submit(call, store, std::get<Board>(board), call.m_message, true);
}

// The reading twin of ScoreSubmit, with the same choice of board. It differs from V1Get in its
// field names, in the partition on each row and in taking no list of ranks.
Reply ScoreGet(const Call& call, StoreTransaction& store, bool byEvent)
{
    Seasons::CatchUp(store, *call.m_account, call.m_now, Field::Text(call.m_message, "lb_name"));
    std::variant<Board, Reply> found = BoardOf(call, byEvent);
    if (Reply* refused = std::get_if<Reply>(&found))
        return *refused;
    const Board& board = std::get<Board>(found);
    const JsonValue* wantsMeta = call.m_message.Find("score_metadata");
    ReadOptions options;
    options.m_withMeta = wantsMeta != nullptr && wantsMeta->IsBool() && wantsMeta->AsBool();
    options.m_withPartition = true;
    const std::string type = Field::Text(call.m_message, "lb_type");
    const std::vector<LB::Entry> standings = LB::Standings(store, board.m_name);
    // With no rank list to pass on, "ranks" is read as the top of the board.
    const std::optional<std::vector<LB::Entry>> rows =
        Select(standings, type == "ranks" ? "all_top" : type, *call.m_account,
               RowCount(Field::Integer(call.m_message, "limit_results")), nullptr);
    if (!rows)
        return BadRequest("Unknown leaderboard type");
    JsonDictionary reply;
    reply.Set("scores", Rows(store, board, *rows, options));
    reply.Set("meta", Meta(board, call.m_now));
    return Reply::Ok(std::move(reply));
}

// Limited-time events.

JsonDictionary EventList(const std::vector<Events::Event>& events)
{
    JsonList list;
    for (const Events::Event& event : events)
        list.emplace_back(Events::Describe(event));
    JsonDictionary reply;
    reply.Set("events", std::move(list));
    return reply;
}

// Tells a client which of its stored events are out of date. The message maps event ids, as text,
// to the hashes held, and the reply lists the ids whose hash differs.
Reply EventHashes(const Call& call, StoreTransaction& store)
{
    Seasons::SettleEnded(store, call.m_now);
    const JsonDictionary* hashes = Field::Object(call.m_message, "hashes");
    if (hashes == nullptr)
        return BadRequest("No hashes given");
    JsonList changed;
    std::size_t looked = 0;
    for (const auto& [key, hash] : *hashes)
    {
        // Counts skipped keys as well, so a message full of bad keys cannot lengthen the loop.
        if (++looked > MAX_ROWS)
            break;
        // At most ten digits and nothing else, so std::stoll can neither throw nor overflow: the
        // largest value is 9999999999.
        if (key.empty() || key.size() > 10 || key.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::optional<Events::Event> event = Events::ById(std::stoll(key), call.m_now);
        // A hash that is not text counts as changed. An id with no event is left out of the reply.
        if (event && (!hash.IsString() || hash.AsString() != Events::Hash(*event)))
            changed.emplace_back(event->m_id);
    }
    JsonDictionary reply;
    reply.Set("changed_hashes", std::move(changed));
    return Reply::Ok(std::move(reply));
}

Reply EventFetch(const Call& call, StoreTransaction& store)
{
    Seasons::SettleEnded(store, call.m_now);
    const JsonList* ids = Field::List(call.m_message, "ids");
    if (ids == nullptr)
        return BadRequest("No ids given");
    std::vector<Events::Event> events;
    // The limit applies to positions in the list, not to events found. Ids that are not integers
    // or have no event are passed over, and an id given twice is answered twice.
    for (std::size_t i = 0; i < ids->size() && i < MAX_ROWS; ++i)
        if ((*ids)[i].IsInteger())
            if (const std::optional<Events::Event> event = Events::ById((*ids)[i].AsInt64(), call.m_now))
                events.push_back(*event);
    return Reply::Ok(EventList(events));
}

// Finds the event by id only. An unknown id answers EVENT_NOT_FOUND, while an ended event is still
// found and is refused by Submit as a closed board.
Reply EventSubmit(const Call& call, StoreTransaction& store)
{
    Seasons::SettleEnded(store, call.m_now);
    const std::optional<std::int64_t> id = Field::Integer(call.m_message, "event_id");
    const std::optional<Events::Event> event = id ? Events::ById(*id, call.m_now) : std::nullopt;
    if (!event)
        return Reply::Error(EVENT_NOT_FOUND, "Event not found");
    return Submit(call, store, EventBoard(*event, call.m_now), call.m_message, true);
}

// Reports the caller's standing in an event and the reward that goes with that rank. There is no
// test that the event is running, so it also answers after the end.
Reply EventRankedReward(const Call& call, StoreTransaction& store)
{
    Seasons::SettleEnded(store, call.m_now);
    const std::optional<std::int64_t> id = Field::Integer(call.m_message, "event_id");
    const std::optional<Events::Event> event = id ? Events::ById(*id, call.m_now) : std::nullopt;
    if (!event)
        return Reply::Error(EVENT_NOT_FOUND, "Event not found");
    JsonDictionary reply;
    const std::optional<LB::Entry> entry = LB::Find(LB::Standings(store, event->m_board), *call.m_account);
    // A player with no score gets a successful, empty reply, not an error.
    if (!entry)
        return Reply::Ok(std::move(reply));
    reply.Set("score", entry->m_score);
    reply.Set("rank", entry->m_rank);
    reply.Set("reward", Events::RewardForRank(*event, entry->m_rank));
    reply.Set("partition", 0);
    if (std::string meta = LB::Meta(store, event->m_board, *call.m_account); !meta.empty())
        reply.Set("meta", std::move(meta));
    return Reply::Ok(std::move(reply));
}

// Either bound may be absent; it then goes to Events::Between as an empty optional.
Reply EventsBetween(const Call& call, StoreTransaction&)
{
    const std::optional<std::int64_t> from = Field::Integer(call.m_message, "start_time");
    const std::optional<std::int64_t> to = Field::Integer(call.m_message, "end_time");
    return Reply::Ok(EventList(Events::Between(from, to, call.m_now, 50)));
}

}  // namespace

// Registers the paths. The handlers keep no state of their own: what they need comes from the call
// and the store.
void AddLeaderboardRoutes(Router& router, const ServerContent&)
{
    // Most of these handlers dereference the call's account unchecked, so a path moved to the open
    // options must not need one.
    const RouteOptions session{true, true};
    // The handlers on these routes use only the time and the message, never the account or the
    // store.
    const RouteOptions open{false, false};
    router.Add("/leaderboards/post", session, V1Post);
    router.Add("/leaderboards/get", session, V1Get);
    router.Add("/leaderboard/v1/score/submit", session,
               [](const Call& call, StoreTransaction& store) { return ScoreSubmit(call, store, true); });
    // The static paths differ from the two beside them only in passing false, which makes
    // "lb_name" the sole way to name a board.
    router.Add("/leaderboard/v1/static/score/submit", session,
               [](const Call& call, StoreTransaction& store) { return ScoreSubmit(call, store, false); });
    router.Add("/leaderboard/v1/score/get", session,
               [](const Call& call, StoreTransaction& store) { return ScoreGet(call, store, true); });
    router.Add("/leaderboard/v1/static/score/get", session,
               [](const Call& call, StoreTransaction& store) { return ScoreGet(call, store, false); });

    router.Add("/event/v1/hashes/valid", session, EventHashes);
    router.Add("/event/v1/ids/get", session, EventFetch);
    router.Add("/event/v1/submit_score", session, EventSubmit);
    router.Add("/event/v1/get_ranked_reward", session, EventRankedReward);
    router.Add("/event/v1/current", open,
               [](const Call& call, StoreTransaction&) { return Reply::Ok(EventList(Events::Running(call.m_now))); });
    router.Add("/event/v1/upcoming", open,
               [](const Call& call, StoreTransaction&) { return Reply::Ok(EventList(Events::Upcoming(call.m_now))); });
    router.Add("/event/v1/between", open, EventsBetween);
}

}  // namespace Tarnby::Server
