#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/JsonValue.h"
#include "engine/testing/TestHttpServer.h"

namespace Tarnby::Orvane {
class ConnectionConfig;
}

namespace Tarnby::Orvane::Testing {

/// One call the fake received and accepted, as its handler sees it.
struct FakeBackendCall
{
    std::string m_path;
    std::string m_body;
    bool m_signed = false;
    /// The signed envelope's "msg" object, or the whole body of an unsigned call.
    JsonDictionary m_message;
    /// The exact text of "msg" as it stood in the body (signed calls only).
    std::string m_rawMessage;
    std::optional<std::string> m_sessionId;
    std::vector<std::pair<std::string, std::string>> m_headers;

    std::optional<std::string> Header(std::string_view name) const;
};

/// What the fake answers.
struct FakeBackendReply
{
    int m_status = 200;
    std::string m_body;
    std::chrono::milliseconds m_delay{0};
    /// Holds the connection open without an answer until the fake stops.
    bool m_neverAnswer = false;
    std::vector<std::pair<std::string, std::string>> m_headers;

    static FakeBackendReply Json(const JsonDictionary& reply, int status = 200);
    /// {"error": {"code": code, "message": message}}
    static FakeBackendReply Error(std::int32_t code, std::string message, int status = 200);
    static FakeBackendReply Raw(std::string body, int status = 200);
    static FakeBackendReply Stall();
    /// An answer that sends the caller on to `location`, another host's address for instance.
    static FakeBackendReply Redirect(std::string location, int status = 307);
};

struct FakeEndpointOptions
{
    /// Signed calls only; an unsigned body is rejected.
    bool m_signed = true;
    /// "session_id" must be a session the fake issued.
    bool m_requiresSession = false;
};

/// Runs on the fake's server threads: it must only touch what it captures and guards.
using FakeBackendHandler = std::function<FakeBackendReply(const FakeBackendCall&)>;

/// An in-process stand-in for the backend on 127.0.0.1 and a free port. It answers "/handshake",
/// verifies every signed call's "key" and "hash" (HMAC-SHA1 of the exact "msg" text under the key
/// derived from the test secret), refuses a nonce it has seen before, checks "session_id" where a
/// path requires a session, and hands accepted calls to the handlers a test registers.
///
/// A bad signature, a replayed nonce or an unsigned body on a signed path is answered with HTTP
/// 401 and an error object; an unknown session with code 1100 and HTTP 200; an unknown path with
/// HTTP 404.
class FakeOrvaneBackend
{
public:
    static constexpr std::int32_t INVALID_SESSION_CODE = 1100;

    FakeOrvaneBackend();
    ~FakeOrvaneBackend();
    FakeOrvaneBackend(const FakeOrvaneBackend&) = delete;
    FakeOrvaneBackend& operator=(const FakeOrvaneBackend&) = delete;

    /// Settings that reach this fake with the test key, secret and control bytes.
    std::shared_ptr<ConnectionConfig> MakeConnectionConfig() const;
    std::string BaseUrl() const;
    engine::testing::TestHttpServer& Server() { return m_server; }

    /// Registers or replaces the handler of a path.
    void Handle(const std::string& path, FakeBackendHandler handler, FakeEndpointOptions options = {});
    void Respond(const std::string& path, FakeBackendReply reply, FakeEndpointOptions options = {});
    /// Accepted from now on wherever a session is required.
    void AddSession(std::string sessionId);

    /// Accepted calls, in arrival order.
    std::vector<FakeBackendCall> Calls() const;
    std::size_t CallCount(std::string_view path) const;
    /// Calls refused for their signature, nonce or form.
    std::size_t RejectedCount() const;
    /// Every HTTP request that arrived, accepted or not.
    std::size_t RequestCount() const { return m_server.RequestCount(); }

    /// The lowercase HMAC-SHA1 the real service expects over `message` for these secrets.
    static std::string Sign(const ConnectionConfig& config, std::string_view message);
    /// The raw text of a member of a JSON object's text, exactly as it stands.
    static std::optional<std::string_view> RawMemberText(std::string_view objectText, std::string_view key);

private:
    struct Endpoint
    {
        FakeBackendHandler m_handler;
        FakeEndpointOptions m_options;
    };
    struct State;

    engine::testing::TestHttpResponse Serve(const std::string& path, const engine::testing::TestHttpRequest& request);

    std::shared_ptr<ConnectionConfig> m_config;
    std::shared_ptr<State> m_state;
    engine::testing::TestHttpServer m_server;
};

}  // namespace Tarnby::Orvane::Testing
