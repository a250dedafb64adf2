#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "backend/RequestStatus.h"
#include "backend/User.h"
#include "core/json/JsonValue.h"

namespace Tarnby::Orvane {

/// One backend call: its path, the named arguments of its body, the user whose session it carries,
/// the envelope flags, the retry state and, once finished, the outcome and the reply.
/// Shared by the caller, the transport and any operation handle, so it is held by std::shared_ptr.
/// It completes exactly once; a completed request is never sent again.
class Request
{
public:
    using CompleteCallback = std::function<void(Request&)>;

    static constexpr float MAX_BACKOFF = 8.0f;
    static constexpr std::int32_t MAX_RETRY_ATTEMPTS = 3;
    static constexpr float LOWEST_TIME = std::numeric_limits<float>::lowest();

    explicit Request(std::string url);
    Request(std::string url, std::shared_ptr<User> user);
    Request(std::string url, CompleteCallback onCompleteCallback);
    Request(std::string url, std::shared_ptr<User> user, CompleteCallback onCompleteCallback);

    void SetCompleteCallback(CompleteCallback callback) { m_onCompleteCallback = std::move(callback); }
    /// Sets or replaces a named argument of the body, keeping the order of first setting.
    void SetArgument(std::string_view key, JsonValue value) { m_requestData.Set(key, std::move(value)); }

    /// Signed envelope with "app_version" and "nonce".
    bool VerifyMessage() const { return m_verifyMessage; }
    void SetVerifyMessage(bool verify) { m_verifyMessage = verify; }
    /// Adds the user's session id as "session_id".
    bool RequiresSession() const { return m_requiresSession; }
    void SetRequiresSession(bool required) { m_requiresSession = required; }
    std::int32_t RetryAttemptsMade() const { return m_retryAttemptsMade; }
    /// Also resets RetryTimer: 2^n seconds (at most MAX_BACKOFF) up to one re-send, then -1.
    void SetRetryAttemptsMade(std::int32_t attempts);

    /// The longest reply body taken; a longer one fails the request before it is parsed. None:
    /// the transport's own limit.
    const std::optional<std::size_t>& MaxReplyBytes() const { return m_maxReplyBytes; }
    void SetMaxReplyBytes(std::optional<std::size_t> bytes) { m_maxReplyBytes = bytes; }

    const JsonDictionary& RequestData() const { return m_requestData; }
    /// The reply object; none when the request failed before a reply was read.
    const std::optional<JsonDictionary>& ResponseData() const { return m_responseData; }

    /// Seconds to wait after a time-out before the next send; negative means no further send.
    float RetryTimer() const { return m_retryTimer; }
    void SetRetryTimer(float seconds) { m_retryTimer = seconds; }
    const std::string& URL() const { return m_url; }
    void SetURL(std::string url) { m_url = std::move(url); }
    const std::optional<RequestStatus>& Status() const { return m_status; }
    void SetStatus(std::optional<RequestStatus> status) { m_status = std::move(status); }
    bool IsComplete() const { return m_isComplete; }
    const std::shared_ptr<User>& GetUser() const { return m_user; }
    void SetUser(std::shared_ptr<User> user) { m_user = std::move(user); }
    float StartTime() const { return m_startTime; }
    float EndTime() const { return m_endTime; }

    /// Complete with no status or with status None.
    bool IsSuccessful() const;
    /// Real seconds from the latest send to completion, or to now while running; 0 if never sent.
    float RunTime() const;
    /// Marks a send now.
    void Begin();
    /// The first call stores the outcome and calls the completion callback; later calls do nothing.
    void Complete(std::optional<RequestStatus> status, std::optional<JsonDictionary> response, bool logStatus);

    std::string ToString() const;

private:
    bool m_verifyMessage = true;
    bool m_requiresSession = true;
    std::int32_t m_retryAttemptsMade = 0;
    CompleteCallback m_onCompleteCallback;
    JsonDictionary m_requestData;
    std::optional<JsonDictionary> m_responseData;
    std::optional<std::size_t> m_maxReplyBytes;
    float m_retryTimer = 1.0f;
    std::string m_url;
    std::optional<RequestStatus> m_status;
    bool m_isComplete = false;
    std::shared_ptr<User> m_user;
    float m_startTime = LOWEST_TIME;
    float m_endTime = LOWEST_TIME;
};

}  // namespace Tarnby::Orvane
