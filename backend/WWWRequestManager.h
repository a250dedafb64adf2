#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/IRequestManager.h"
#include "backend/NetworkLogLevel.h"
#include "core/json/JsonValue.h"
#include "engine/crypto/Crypto.h"
#include "engine/net/HttpClient.h"

namespace Tarnby::Orvane {

class ConnectionConfig;
class IRequestErrorHandler;
class Request;

/// The backend's HTTP transport: turns a request into a signed or plain JSON POST to the
/// connection's base address, and once per frame finishes the requests whose reply came or whose
/// time ran out. A timed-out request is sent again twice, after waits of 1 s and 2 s of real time;
/// a reply that has arrived is always taken, however long the frame took.
class WWWRequestManager final : public IRequestManager
{
public:
    static constexpr std::string_view c_statusHeaderKey = "STATUS";
    static constexpr std::string_view c_acceptLanguageHeaderKey = "Accept-Language";

    /// Built by the manager only. The error handler and the HTTP client must outlive the transport.
    WWWRequestManager(std::shared_ptr<ConnectionConfig> config, engine::crypto::HmacSha1Stream hashingAlgo,
                      IRequestErrorHandler* errorHandler,
                      engine::net::HttpClient& client = engine::net::HttpClient::Shared());
    /// Aborts the HTTP requests still in flight; their requests are not completed.
    ~WWWRequestManager() override;
    WWWRequestManager(const WWWRequestManager&) = delete;
    WWWRequestManager& operator=(const WWWRequestManager&) = delete;

    bool IsReady() const override { return true; }
    float RequestTimeout() const override { return m_requestTimeout; }
    void SetRequestTimeout(float seconds) override { m_requestTimeout = seconds; }
    /// Sends at once, ready or not.
    void SendRequest(std::shared_ptr<Request> request) override;
    void UpdateRequests() override;
    /// Shared by every transport for the whole run.
    void SetLanguageAcceptHeader(std::string_view content) override;

    NetworkLogLevel LogLevel() const { return m_logLevel; }
    void SetLogLevel(NetworkLogLevel level) { m_logLevel = level; }
    std::size_t NoOfActiveRequests() const { return m_activeRequests.size(); }

    /// The body object: the arguments with "session_id", and for a signed request the envelope
    /// {"msg", "key", "hash"} with a fresh nonce.
    JsonDictionary BuildRequestDataDict(const Request& request);
    static std::string GetAppVersion();
    /// `length` secure random bytes as lowercase hexadecimal.
    static std::string CreateRandomNonce(std::size_t length);
    /// Lowercase hexadecimal HMAC-SHA1 of the message's compact UTF-8 JSON text.
    std::string CreateHash(const JsonDictionary& message);


private:
    struct ActiveRequest
    {
        std::shared_ptr<Request> m_request;
        std::unique_ptr<engine::net::HttpRequest> m_http;
        std::string m_address;
    };

    /// True when the pair leaves the list. It may send (and so grow the list) and run callbacks.
    bool ProcessPossiblyCompletedResponse(const std::shared_ptr<Request>& request, engine::net::HttpRequest& http,
                                          const std::string& address, float elapsed);
    std::optional<JsonDictionary> DecodeReply(const engine::net::HttpRequest& http, std::string& failure) const;

    std::shared_ptr<ConnectionConfig> m_connectionConfig;
    engine::crypto::HmacSha1Stream m_hasher;
    IRequestErrorHandler* m_errorHandler;
    engine::net::HttpClient& m_client;
    std::vector<ActiveRequest> m_activeRequests;
    NetworkLogLevel m_logLevel = NetworkLogLevel::Off;
    float m_requestTimeout = 15.0f;
    float m_lastUpdateTime;
    bool m_updating = false;
};

}  // namespace Tarnby::Orvane
