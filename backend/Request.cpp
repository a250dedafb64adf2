/*
 * Carries one backend call from construction to its final status and response. Begin stamps the
 * start time; the first Complete stamps the end, fixes the outcome and then runs the completion
 * callback. RunTime and IsSuccessful are worked out from those fields whenever they are asked for.
 */
#include "backend/Request.h"

#include <algorithm>
#include <cmath>

#include "backend/LogID.h"
#include "core/logging/Log.h"
#include "engine/Time.h"
#include "core/util/StringUtils.h"

namespace Tarnby::Orvane {

Request::Request(std::string url) : m_url(std::move(url)) {}

Request::Request(std::string url, std::shared_ptr<User> user) : m_url(std::move(url)), m_user(std::move(user)) {}

Request::Request(std::string url, CompleteCallback onCompleteCallback)
    : m_onCompleteCallback(std::move(onCompleteCallback)), m_url(std::move(url))
{
}

Request::Request(std::string url, std::shared_ptr<User> user, CompleteCallback onCompleteCallback)
    : m_onCompleteCallback(std::move(onCompleteCallback)), m_url(std::move(url)), m_user(std::move(user))
{
}

void Request::SetRetryAttemptsMade(std::int32_t attempts)
{
    m_retryAttemptsMade = attempts;
    if (attempts > 1)
        m_retryTimer = -1.0f;
    else
        m_retryTimer = std::min(std::pow(2.0f, static_cast<float>(attempts)), MAX_BACKOFF);
}

// A completed request without a status counts as successful; before completion the answer is false
// whatever the status.
bool Request::IsSuccessful() const
{
    return m_isComplete && (!m_status || m_status->OrvaneError() == Error::None);
}

// A finished request gives a fixed span, so 10 to 12.5 yields 2.5, while a running one is measured
// against the current clock. A negative start time gives 0.
float Request::RunTime() const
{
    if (m_endTime > m_startTime)
        return m_endTime - m_startTime;
    // A send at time 0 counts too: the engine's clock starts there, and such a request must
    // still time out.
    if (m_startTime >= 0.0f)
        return engine::Time::RealtimeSinceStartup() - m_startTime;
    return 0.0f;
}

void Request::Begin() { m_startTime = engine::Time::RealtimeSinceStartup(); }

void Request::Complete(std::optional<RequestStatus> status, std::optional<JsonDictionary> response, bool logStatus)
{
    // The first completion wins, so a late second one can neither change the outcome nor run the
    // callback again.
    if (m_isComplete)
        return;
    m_endTime = engine::Time::RealtimeSinceStartup();
    m_status = std::move(status);
    m_responseData = std::move(response);
    // Set before logging and the callback, since both may ask IsSuccessful, which is false until
    // then.
    m_isComplete = true;
    if (logStatus)
        Log::Info(LogID::ORVANE, "Final request: {0}", ToString());
    if (m_onCompleteCallback)
    {
        // The callback may replace itself on this request; call a copy.
        const CompleteCallback callback = m_onCompleteCallback;
        callback(*this);
    }
}

std::string Request::ToString() const
{
    // A request without a user is logged with -1.
    const std::int64_t user = m_user ? m_user->OrvaneID() : -1;
    const std::string status = m_status ? m_status->ToString() : std::string();
    return StringUtils::Format(
        "[Request: VerifyMessage={0}, RequiresSession={1}, URL={2}, Status={3}, IsComplete={4}, IsSuccessful={5}, "
        "User={6}, StartTime={7}, EndTime={8}, RunTime={9}]",
        m_verifyMessage, m_requiresSession, m_url, status, m_isComplete, IsSuccessful(), user, m_startTime, m_endTime,
        RunTime());
}

}  // namespace Tarnby::Orvane
