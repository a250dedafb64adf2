#include "backend/testing/FakeTimeEndpoints.h"

#include <mutex>

#include "backend/testing/FakeOrvaneBackend.h"

namespace Tarnby::Orvane::Testing {

struct FakeTimeEndpoints::State
{
    std::mutex m_mutex;
    std::int64_t m_utc = 0;
    std::optional<std::int32_t> m_failure;
    std::optional<std::string> m_raw;
};

FakeTimeEndpoints::FakeTimeEndpoints(FakeOrvaneBackend& backend) : m_state(std::make_shared<State>())
{
    backend.Handle(
        "/time",
        [state = m_state](const FakeBackendCall&) {
            std::lock_guard lock(state->m_mutex);
            if (const std::optional<std::int32_t> code = std::exchange(state->m_failure, std::nullopt))
                return FakeBackendReply::Error(*code, "Time failure");
            if (std::optional<std::string> raw = std::exchange(state->m_raw, std::nullopt))
                return FakeBackendReply::Raw(std::move(*raw));
            JsonDictionary reply;
            reply.Set("utc", state->m_utc);
            return FakeBackendReply::Json(reply);
        },
        {true, false});
}

void FakeTimeEndpoints::SetServerTime(std::int64_t utcSeconds)
{
    std::lock_guard lock(m_state->m_mutex);
    m_state->m_utc = utcSeconds;
}

void FakeTimeEndpoints::FailNext(std::int32_t code)
{
    std::lock_guard lock(m_state->m_mutex);
    m_state->m_failure = code;
}

void FakeTimeEndpoints::ReplyNextRaw(std::string body)
{
    std::lock_guard lock(m_state->m_mutex);
    m_state->m_raw = std::move(body);
}

}  // namespace Tarnby::Orvane::Testing
