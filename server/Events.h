#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/json/JsonValue.h"

namespace Tarnby::Server::Events {

/// The limited-time events: one a week, from Wednesday 00:00 UTC for three days, numbered with
/// the seasons' weeks. Event n has the id 1000 + n and one best-score board, "DWK_Event_<id>".
struct Event
{
    std::int32_t m_id = 0;
    std::int64_t m_start = 0;
    std::int64_t m_end = 0;
    std::string m_board;

    bool IsRunning(std::int64_t now) const { return m_start <= now && now < m_end; }
};

/// The event of that id, if it has one and has begun or is among the next upcoming at `now`.
std::optional<Event> ById(std::int64_t id, std::int64_t now);
/// The event whose board this is, on the same terms.
std::optional<Event> ByBoard(const std::string& board, std::int64_t now);
std::vector<Event> Running(std::int64_t now);
/// The next events to begin, soonest first.
std::vector<Event> Upcoming(std::int64_t now);
/// Events that have begun by `now`, begin at or after `from` (when given) and end at or before
/// `to` (when given): the latest `limit` of them, in id order.
std::vector<Event> Between(std::optional<std::int64_t> from, std::optional<std::int64_t> to, std::int64_t now,
                           std::size_t limit);

/// The event as the client reads it, with its hash: "id", "hash", "data", "type", "start_time",
/// "end_time", "leaderboards", "rewards".
JsonDictionary Describe(const Event& event);
std::string Hash(const Event& event);
/// The event's reward for a final rank, as the client reads a reward.
JsonDictionary RewardForRank(const Event& event, std::int64_t rank);

}  // namespace Tarnby::Server::Events
