#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend/Reward.h"
#include "core/json/JsonValue.h"
#include "core/util/DateTime.h"

namespace Tarnby::Orvane::Services {

/// One time-boxed event as the backend describes it. Its "data" is the event's own content, held
/// as received and never interpreted here. Events are shared between the service's cache and its
/// callers, so they are held by std::shared_ptr.
class LimitedTimeEvent
{
public:
    enum class LTEType : std::int32_t
    {
        Unknown = 0,
        AllianceEvent = 257,
        UserEvent = 258,
    };

    struct LTELeaderboard
    {
        std::int32_t ID = 0;
        std::string Name;

        bool operator==(const LTELeaderboard&) const = default;
        std::string ToString() const;
    };

    /// None without a tree or when "id", "hash", "data" (an object) or "type" is missing or of the
    /// wrong kind. A type number outside LTEType reads as Unknown; list elements that do not read
    /// are skipped.
    static std::shared_ptr<LimitedTimeEvent> CreateFromDataTree(const JsonDictionary* dataTree);
    /// "id", "hash", "data", "type", "start_time", "end_time", then "leaderboards" and "rewards"
    /// when they hold something. Rewards are written without their guid.
    JsonDictionary GenerateDataTree() const;

    std::int32_t ID() const { return m_id; }
    LTEType Type() const { return m_type; }
    /// Seconds since 1970-01-01 00:00 UTC; 0 when the backend gave none.
    std::int64_t StartTimeRaw() const { return m_startTimeRaw; }
    std::int64_t EndTimeRaw() const { return m_endTimeRaw; }
    /// UTC.
    DateTime StartTime() const;
    DateTime EndTime() const;
    const JsonDictionary& Data() const { return m_data; }
    const std::string& Hash() const { return m_hash; }
    /// None when the backend sent no list.
    const std::optional<std::vector<LTELeaderboard>>& Leaderboards() const { return m_leaderboards; }
    const std::optional<std::vector<std::shared_ptr<Reward>>>& Rewards() const { return m_rewards; }

    std::string ToString() const;

private:
    std::int32_t m_id = 0;
    LTEType m_type = LTEType::Unknown;
    std::int64_t m_startTimeRaw = 0;
    std::int64_t m_endTimeRaw = 0;
    JsonDictionary m_data;
    std::string m_hash;
    std::optional<std::vector<LTELeaderboard>> m_leaderboards;
    std::optional<std::vector<std::shared_ptr<Reward>>> m_rewards;
};

/// The member's name.
const char* ToString(LimitedTimeEvent::LTEType type);

}  // namespace Tarnby::Orvane::Services
