/*
 * Answers the event endpoints of a fake backend from events, id lists and rewards that a test sets
 * beforehand. Each handler first looks for a one-off reply queued for its path and otherwise
 * computes one from the stored state. That state sits behind one mutex and is shared by the
 * handlers and the setters, so a test can change it between calls.
 */
#include "backend/testing/FakeEventEndpoints.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>

#include "backend/testing/FakeOrvaneBackend.h"
#include "core/json/Json.h"

namespace Tarnby::Orvane::Testing {

namespace {

// A missing or non-integer value reads as 0, so callers cannot tell it from a real zero.
std::int64_t Number(const JsonDictionary& tree, std::string_view key)
{
    const JsonValue* value = tree.Find(key);
    return value != nullptr && value->IsInteger() ? value->AsInt64() : 0;
}

std::string Text(const JsonDictionary& tree, std::string_view key)
{
    const JsonValue* value = tree.Find(key);
    return value != nullptr && value->IsString() ? value->AsString() : std::string();
}

FakeBackendReply Events(JsonList events)
{
    JsonDictionary reply;
    reply.Set("events", std::move(events));
    return FakeBackendReply::Json(reply);
}

}  // namespace

struct FakeEventEndpoints::State
{
    std::mutex m_mutex;
    std::map<std::int32_t, JsonDictionary> m_events;
    std::vector<std::int32_t> m_current;
    std::vector<std::int32_t> m_upcoming;
    std::map<std::int32_t, std::string> m_rankedRewards;
    // Holds at most one pending reply per path; queuing another before the call replaces the
    // first.
    std::map<std::string, FakeBackendReply> m_next;

    // Removes the reply it returns, so the following call to that path gets the computed answer
    // again.
    std::optional<FakeBackendReply> TakeNext(const std::string& path)
    {
        const auto found = m_next.find(path);
        if (found == m_next.end())
            return std::nullopt;
        FakeBackendReply reply = std::move(found->second);
        m_next.erase(found);
        return reply;
    }

    // Follows the order of the ids given. Unknown ids are skipped without an error, and an id
    // listed twice yields its event twice.
    JsonList Listed(const std::vector<std::int32_t>& ids) const
    {
        JsonList events;
        for (std::int32_t id : ids)
            if (const auto found = m_events.find(id); found != m_events.end())
                events.emplace_back(found->second);
        return events;
    }

    // Takes no lock itself: the caller must hold m_mutex.
    FakeBackendReply Answer(const std::string& path, const JsonDictionary& message);
};

FakeBackendReply FakeEventEndpoints::State::Answer(const std::string& path, const JsonDictionary& message)
{
    State& state = *this;
    if (path == FakeEventEndpoints::HASHES)
    {
        JsonList changed;
        if (const JsonValue* hashes = message.Find("hashes"); hashes != nullptr && hashes->IsDictionary())
            for (const auto& [key, hash] : hashes->AsDictionary())
            {
                // JSON keys are text, so the id is parsed back from it; a key that does not begin
                // with a number becomes 0.
                const auto id = static_cast<std::int32_t>(std::strtol(key.c_str(), nullptr, 10));
                const auto found = state.m_events.find(id);
                // Reports only events stored here whose hash differs or was not sent as a string.
                // If event 7 has hash "b", then "a" lists 7 as changed while "b" does not.
                if (found != state.m_events.end() && (!hash.IsString() || Text(found->second, "hash") != hash.AsString()))
                    changed.emplace_back(id);
            }
        JsonDictionary reply;
        reply.Set("changed_hashes", std::move(changed));
        return FakeBackendReply::Json(reply);
    }
    if (path == FakeEventEndpoints::FETCH)
    {
        std::vector<std::int32_t> ids;
        if (const JsonValue* asked = message.Find("ids"); asked != nullptr && asked->IsList())
            for (const JsonValue& id : asked->AsList())
                if (id.IsInteger())
                    ids.push_back(static_cast<std::int32_t>(id.AsInt64()));
        return Events(state.Listed(ids));
    }
    if (path == FakeEventEndpoints::CURRENT)
        return Events(state.Listed(state.m_current));
    if (path == FakeEventEndpoints::UPCOMING)
        return Events(state.Listed(state.m_upcoming));
    if (path == FakeEventEndpoints::BETWEEN)
    {
        // Either bound may be left out, which leaves that side open. An event must lie wholly
        // inside the window, ends included: for 100 to 200, an event from 100 to 200 is returned
        // and one from 150 to 250 is not. Results come in ascending id order, as the map keeps
        // them.
        const JsonValue* start = message.Find("start_time");
        const JsonValue* end = message.Find("end_time");
        JsonList events;
        for (const auto& [id, event] : state.m_events)
            if ((start == nullptr || Number(event, "start_time") >= start->AsInt64()) &&
                (end == nullptr || Number(event, "end_time") <= end->AsInt64()))
                events.emplace_back(event);
        return Events(std::move(events));
    }
    if (path == FakeEventEndpoints::SUBMIT)
    {
        // The event is not looked up, so a submission for an unknown id succeeds too. Event 7 with
        // score 50 gives "event_7" and 50, at rank 1 and as a high score.
        JsonDictionary submission;
        submission.Set("name", "event_" + std::to_string(Number(message, "event_id")));
        submission.Set("rank", 1);
        submission.Set("highscore", true);
        submission.Set("score", Number(message, "score"));
        JsonDictionary reply;
        reply.Set("submissions", JsonList{JsonValue(std::move(submission))});
        return FakeBackendReply::Json(reply);
    }
    // The ranked reward.
    const auto found = state.m_rankedRewards.find(static_cast<std::int32_t>(Number(message, "event_id")));
    if (found == state.m_rankedRewards.end())
        return FakeBackendReply::Error(FakeEventEndpoints::EVENT_NOT_FOUND, "Event not found");
    // The stored body goes out as the test wrote it, which allows replies that are not well
    // formed.
    return FakeBackendReply::Raw(found->second);
}

FakeEventEndpoints::FakeEventEndpoints(FakeOrvaneBackend& backend) : m_state(std::make_shared<State>())
{
    FakeEndpointOptions session;
    session.m_signed = true;
    session.m_requiresSession = true;
    FakeEndpointOptions open;
    open.m_signed = false;
    open.m_requiresSession = false;
    for (const char* path : {HASHES, FETCH, SUBMIT, RANKED_REWARD, CURRENT, UPCOMING, BETWEEN})
    {
        // Comparing through string_view compares the text; two plain char pointers would compare
        // addresses.
        const bool listing = path == std::string_view(CURRENT) || path == std::string_view(UPCOMING) ||
                             path == std::string_view(BETWEEN);
        backend.Handle(
            path,
            [state = m_state, path = std::string(path)](const FakeBackendCall& call) {
                // Held across both steps, so a setter on another thread cannot change the state
                // halfway through an answer.
                std::lock_guard lock(state->m_mutex);
                if (std::optional<FakeBackendReply> next = state->TakeNext(path))
                    return std::move(*next);
                return state->Answer(path, call.m_message);
            },
            listing ? open : session);
    }
}

void FakeEventEndpoints::SetEvent(const JsonDictionary& event)
{
    std::lock_guard lock(m_state->m_mutex);
    // The event's own "id" is the key, so setting the same id again replaces the event, and one
    // without an integer id is stored under 0.
    m_state->m_events[static_cast<std::int32_t>(Number(event, "id"))] = event;
}

void FakeEventEndpoints::SetEvent(std::string_view eventText) { SetEvent(JSON::Deserialise(eventText).AsDictionary()); }

void FakeEventEndpoints::SetCurrent(std::vector<std::int32_t> ids)
{
    std::lock_guard lock(m_state->m_mutex);
    m_state->m_current = std::move(ids);
}

void FakeEventEndpoints::SetUpcoming(std::vector<std::int32_t> ids)
{
    std::lock_guard lock(m_state->m_mutex);
    m_state->m_upcoming = std::move(ids);
}

void FakeEventEndpoints::SetRankedReward(std::int32_t eventId, std::string body)
{
    std::lock_guard lock(m_state->m_mutex);
    m_state->m_rankedRewards[eventId] = std::move(body);
}

void FakeEventEndpoints::ReplyNextRaw(const std::string& path, std::string body)
{
    std::lock_guard lock(m_state->m_mutex);
    m_state->m_next[path] = FakeBackendReply::Raw(std::move(body));
}

void FakeEventEndpoints::FailNext(const std::string& path, std::int32_t code)
{
    std::lock_guard lock(m_state->m_mutex);
    // Shares its slot with ReplyNextRaw, so whichever was called last for a path decides the next
    // reply.
    m_state->m_next[path] = FakeBackendReply::Error(code, "Event failure");
}

}  // namespace Tarnby::Orvane::Testing
