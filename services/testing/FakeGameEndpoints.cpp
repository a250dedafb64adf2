/*
 * Answers the game's paths on a fake backend from a table of replies that can be changed between
 * calls. The constructor registers one handler for each path, and the handler looks its reply up
 * at call time, so SetReply takes effect without registering again. Counts and messages are not
 * kept here but read back from the backend's own call record.
 */
#include "services/testing/FakeGameEndpoints.h"

#include <map>
#include <mutex>

namespace services::testing {

using Tarnby::Orvane::Testing::FakeBackendCall;
using Tarnby::Orvane::Testing::FakeBackendReply;
using Tarnby::Orvane::Testing::FakeEndpointOptions;

struct FakeGameEndpoints::State
{
    std::mutex m_mutex;
    std::map<std::string, FakeBackendReply> m_replies;
};

JsonDictionary OkReply(JsonDictionary extra)
{
    JsonDictionary reply;
    reply.Set("status", std::string("ok"));
    for (const auto& [key, value] : extra)
        reply.Set(key, value);
    return reply;
}

FakeGameEndpoints::FakeGameEndpoints(Tarnby::Orvane::Testing::FakeOrvaneBackend& backend)
    : m_backend(backend), m_state(std::make_shared<State>())
{
    FakeEndpointOptions session;
    session.m_requiresSession = true;
    for (const char* path : PATHS) {
        // The handler holds its own reference to the state and its own copy of the path, so it
        // does not depend on this object's lifetime. The lock keeps a lookup apart from a SetReply
        // on another thread.
        m_backend.Handle(path, [state = m_state, path = std::string(path)](const FakeBackendCall&) {
            std::lock_guard lock(state->m_mutex);
            const auto it = state->m_replies.find(path);
            return it != state->m_replies.end() ? it->second : FakeBackendReply::Json(OkReply());
        }, session);
    }
}

void FakeGameEndpoints::SetReply(const std::string& path, FakeBackendReply reply)
{
    std::lock_guard lock(m_state->m_mutex);
    m_state->m_replies[path] = std::move(reply);
}

void FakeGameEndpoints::SetReply(const std::string& path, const JsonDictionary& reply)
{
    SetReply(path, FakeBackendReply::Json(reply));
}

std::vector<JsonDictionary> FakeGameEndpoints::Messages(const std::string& path) const
{
    std::vector<JsonDictionary> messages;
    for (const auto& call : m_backend.Calls())
        if (call.m_path == path)
            messages.push_back(call.m_message);
    return messages;
}

std::size_t FakeGameEndpoints::GameCallCount() const
{
    std::size_t count = 0;
    // Adds up only the listed paths, so logins and other backend traffic do not change the count.
    for (const char* path : PATHS)
        count += m_backend.CallCount(path);
    return count;
}

}  // namespace services::testing
