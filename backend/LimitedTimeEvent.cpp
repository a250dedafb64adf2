/*
 * Turns a backend JSON tree into a LimitedTimeEvent and back, and gives readable text for it.
 * CreateFromDataTree builds the whole object, and the methods after it only read its fields.
 * GenerateDataTree writes the same keys, so its output can be read again by CreateFromDataTree, as
 * the service does with its stored copies. Times stay raw epoch numbers in the object and become
 * DateTime values only when asked for.
 */
#include "backend/LimitedTimeEvent.h"

#include "backend/Helpers.h"
#include "core/json/Json.h"
#include "core/util/CultureInfo.h"
#include "core/util/DateTimeFormatting.h"
#include "core/util/StringUtils.h"

namespace Tarnby::Orvane::Services {

namespace {

// The invariant culture keeps month names and separators the same whatever the device's locale.
std::string TimeText(const DateTime& time)
{
    std::string text;
    DateTimeFormatting::Append(text, time, "MMMM dd, yyyy H:mm:ss zzz", CultureInfo::InvariantCulture());
    return text;
}

}  // namespace

const char* ToString(LimitedTimeEvent::LTEType type)
{
    switch (type)
    {
    case LimitedTimeEvent::LTEType::AllianceEvent: return "AllianceEvent";
    case LimitedTimeEvent::LTEType::UserEvent: return "UserEvent";
    default: return "Unknown";
    }
}

std::string LimitedTimeEvent::LTELeaderboard::ToString() const
{
    return StringUtils::Format("[LTELeaderboard: ID={0}, Name={1}]", ID, Name);
}

std::shared_ptr<LimitedTimeEvent> LimitedTimeEvent::CreateFromDataTree(const JsonDictionary* dataTree)
{
    if (dataTree == nullptr)
        return nullptr;
    std::int32_t id = 0;
    std::string hash;
    JsonDictionary data;
    std::int32_t type = 0;
    // All four required values go into locals first, so a missing one returns before any event is
    // allocated.
    if (!Helpers::TryGetTypedValue(*dataTree, "id", id) || !Helpers::TryGetTypedValue(*dataTree, "hash", hash) ||
        !Helpers::TryGetTypedValue(*dataTree, "data", data) || !Helpers::TryGetTypedValue(*dataTree, "type", type))
        return nullptr;

    auto event = std::make_shared<LimitedTimeEvent>();
    event->m_id = id;
    event->m_hash = std::move(hash);
    event->m_data = std::move(data);
    Helpers::TryGetTypedValue(*dataTree, "start_time", event->m_startTimeRaw);
    Helpers::TryGetTypedValue(*dataTree, "end_time", event->m_endTimeRaw);
    const auto known = static_cast<LTEType>(type);
    // The cast alone would let any number through as an LTEType. A type of 300 becomes Unknown
    // here, and GenerateDataTree then writes 0, so the received number is not kept.
    event->m_type = known == LTEType::AllianceEvent || known == LTEType::UserEvent ? known : LTEType::Unknown;

    JsonList leaderboards;
    if (Helpers::TryGetTypedValue(*dataTree, "leaderboards", leaderboards))
    {
        // Creating the vector before the loop keeps a sent list apart from an absent one: if no
        // element reads, m_leaderboards is empty but not nullopt.
        event->m_leaderboards.emplace();
        for (const JsonValue& element : leaderboards)
        {
            if (!element.IsDictionary())
                continue;
            LTELeaderboard leaderboard;
            if (Helpers::TryGetTypedValue(element.AsDictionary(), "id", leaderboard.ID) &&
                Helpers::TryGetTypedValue(element.AsDictionary(), "name", leaderboard.Name))
                event->m_leaderboards->push_back(std::move(leaderboard));
        }
    }

    JsonList rewards;
    if (Helpers::TryGetTypedValue(*dataTree, "rewards", rewards))
    {
        event->m_rewards.emplace();
        for (const JsonValue& element : rewards)
            if (element.IsDictionary())
                event->m_rewards->push_back(Reward::CreateFromDataTree(&element.AsDictionary()));
    }
    return event;
}

JsonDictionary LimitedTimeEvent::GenerateDataTree() const
{
    JsonDictionary tree;
    tree.Set("id", m_id);
    tree.Set("hash", m_hash);
    tree.Set("data", m_data);
    tree.Set("type", static_cast<std::int32_t>(m_type));
    tree.Set("start_time", m_startTimeRaw);
    tree.Set("end_time", m_endTimeRaw);
    // Absent and empty lists are both left out, so an empty list comes back as nullopt after a
    // round trip through CreateFromDataTree.
    if (m_leaderboards && !m_leaderboards->empty())
    {
        JsonList list;
        for (const LTELeaderboard& leaderboard : *m_leaderboards)
        {
            JsonDictionary entry;
            entry.Set("id", leaderboard.ID);
            entry.Set("name", leaderboard.Name);
            list.emplace_back(std::move(entry));
        }
        tree.Set("leaderboards", std::move(list));
    }
    if (m_rewards && !m_rewards->empty())
    {
        JsonList list;
        for (const auto& reward : *m_rewards)
            list.emplace_back(reward->ToDataTree());
        tree.Set("rewards", std::move(list));
    }
    return tree;
}

DateTime LimitedTimeEvent::StartTime() const { return Helpers::EpochTimeToUTCTime(m_startTimeRaw); }
DateTime LimitedTimeEvent::EndTime() const { return Helpers::EpochTimeToUTCTime(m_endTimeRaw); }

std::string LimitedTimeEvent::ToString() const
{
    // The Services:: qualifier is needed because inside the class the member ToString hides the
    // free function of that name.
    return StringUtils::Format("[LimitedTimeEvent: ID={0}, Type={1}, StartTime={2}, EndTime={3}, Data={4}, Hash={5}]",
                               m_id, Services::ToString(m_type), TimeText(StartTime()), TimeText(EndTime()),
                               JSON::Serialise(JsonValue(m_data), false, true), m_hash);
}

}  // namespace Tarnby::Orvane::Services
