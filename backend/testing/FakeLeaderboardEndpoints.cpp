#include "backend/testing/FakeLeaderboardEndpoints.h"

#include <map>
#include <mutex>

#include "backend/testing/FakeOrvaneBackend.h"

namespace Tarnby::Orvane::Testing {

namespace {

JsonDictionary Accepted(JsonValue name, JsonValue score)
{
    JsonDictionary submission;
    submission.Set("name", std::move(name));
    submission.Set("rank", 1);
    submission.Set("highscore", true);
    submission.Set("score", std::move(score));
    return submission;
}

JsonValue MemberOr(const JsonDictionary& tree, std::string_view key, JsonValue fallback)
{
    const JsonValue* value = tree.Find(key);
    return value != nullptr ? *value : fallback;
}

FakeBackendReply BuiltIn(const std::string& path, const JsonDictionary& message)
{
    JsonDictionary reply;
    if (path == FakeLeaderboardEndpoints::V1_POST)
    {
        const JsonValue* argument = message.Find("leaderboards");
        const JsonDictionary board = argument != nullptr && argument->IsDictionary() ? argument->AsDictionary()
                                                                                      : JsonDictionary();
        reply.Set("submissions", JsonList{JsonValue(Accepted(MemberOr(board, "name", ""), MemberOr(board, "score", 0)))});
    }
    else if (path == FakeLeaderboardEndpoints::SUBMIT || path == FakeLeaderboardEndpoints::STATIC_SUBMIT)
    {
        JsonDictionary submission = Accepted(MemberOr(message, "lb_name", ""), MemberOr(message, "score", 0));
        submission.Set("partition", MemberOr(message, "partition", 0));
        reply.Set("submissions", JsonList{JsonValue(std::move(submission))});
    }
    else if (path == FakeLeaderboardEndpoints::V1_GET)
    {
        reply.Set("leaderboard", JsonList{});
        reply.Set("meta", JsonDictionary());
    }
    else
    {
        reply.Set("scores", JsonList{});
        reply.Set("meta", JsonDictionary());
    }
    return FakeBackendReply::Json(reply);
}

}  // namespace

struct FakeLeaderboardEndpoints::State
{
    std::mutex m_mutex;
    std::map<std::string, FakeBackendReply> m_replies;
};

FakeLeaderboardEndpoints::FakeLeaderboardEndpoints(FakeOrvaneBackend& backend) : m_state(std::make_shared<State>())
{
    FakeEndpointOptions options;
    options.m_signed = true;
    options.m_requiresSession = true;
    for (const char* path : {V1_POST, V1_GET, SUBMIT, STATIC_SUBMIT, GET, STATIC_GET})
        backend.Handle(
            path,
            [state = m_state, path = std::string(path)](const FakeBackendCall& call) {
                {
                    std::lock_guard lock(state->m_mutex);
                    if (const auto found = state->m_replies.find(path); found != state->m_replies.end())
                        return found->second;
                }
                return BuiltIn(path, call.m_message);
            },
            options);
}

void FakeLeaderboardEndpoints::SetReply(const std::string& path, std::string body)
{
    std::lock_guard lock(m_state->m_mutex);
    m_state->m_replies[path] = FakeBackendReply::Raw(std::move(body));
}

void FakeLeaderboardEndpoints::SetError(const std::string& path, std::int32_t code, std::string message)
{
    std::lock_guard lock(m_state->m_mutex);
    m_state->m_replies[path] = FakeBackendReply::Error(code, std::move(message));
}

}  // namespace Tarnby::Orvane::Testing
