#include "backend/testing/FakeOrvaneBackend.h"

#include "engine/AsciiText.h"

#include <map>
#include <mutex>

#include "backend/ConnectionConfig.h"
#include "engine/crypto/Crypto.h"
#include "core/json/Json.h"
#include "core/json/JsonRawMember.h"

namespace Tarnby::Orvane::Testing {

namespace {

engine::testing::TestHttpResponse ToResponse(const FakeBackendReply& reply)
{
    engine::testing::TestHttpResponse response;
    response.m_status = reply.m_status;
    response.m_body = reply.m_body;
    response.m_delay = reply.m_delay;
    response.m_neverAnswer = reply.m_neverAnswer;
    response.m_headers = reply.m_headers;
    return response;
}

// Test values only: no deployment ever uses them.
const std::vector<std::uint8_t> TEST_SECRET{0x5a, 0x13, 0xc7, 0x88, 0x02, 0xfe, 0x41, 0x9d, 0x6b, 0x30,
                                            0xe4, 0x27, 0x90, 0x1f, 0xb2, 0x55, 0x0c, 0xd9, 0x73, 0xa6};
const std::vector<std::uint8_t> TEST_CONTROL{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88,
                                             0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xf0, 0x0f};

}  // namespace

struct FakeOrvaneBackend::State
{
    mutable std::mutex m_mutex;
    std::map<std::string, Endpoint> m_endpoints;
    std::set<std::string> m_sessions;
    std::set<std::string> m_nonces;
    std::vector<FakeBackendCall> m_calls;
    std::size_t m_rejected = 0;
};

std::optional<std::string> FakeBackendCall::Header(std::string_view name) const
{
    for (const auto& [key, value] : m_headers)
        if (engine::EqualsIgnoringAsciiCase(key, name))
            return value;
    return std::nullopt;
}

FakeBackendReply FakeBackendReply::Json(const JsonDictionary& reply, int status)
{
    return Raw(JSON::Serialise(JsonValue(reply), false, true), status);
}

FakeBackendReply FakeBackendReply::Error(std::int32_t code, std::string message, int status)
{
    JsonDictionary error;
    error.Set("code", code);
    error.Set("message", std::move(message));
    JsonDictionary reply;
    reply.Set("error", std::move(error));
    return Json(reply, status);
}

FakeBackendReply FakeBackendReply::Raw(std::string body, int status)
{
    FakeBackendReply reply;
    reply.m_status = status;
    reply.m_body = std::move(body);
    return reply;
}

FakeBackendReply FakeBackendReply::Stall()
{
    FakeBackendReply reply;
    reply.m_neverAnswer = true;
    return reply;
}

FakeBackendReply FakeBackendReply::Redirect(std::string location, int status)
{
    FakeBackendReply reply;
    reply.m_status = status;
    reply.m_headers.emplace_back("Location", std::move(location));
    return reply;
}

FakeOrvaneBackend::FakeOrvaneBackend() : m_state(std::make_shared<State>())
{
    m_config = std::make_shared<ConnectionConfig>();
    m_config->SetName("FakeOrvaneBackend");
    m_config->AppKey = "fake-app-key";
    m_config->AppSecretBytes.Bytes = TEST_SECRET;
    m_config->ControlBytes = TEST_CONTROL;
    m_config->SubURL = m_server.BaseUrl();

    const std::string address = m_server.BaseUrl();
    FakeEndpointOptions handshake;
    handshake.m_signed = true;
    Handle("/handshake", [address](const FakeBackendCall&) {
        JsonDictionary reply;
        reply.Set("address", address);
        return FakeBackendReply::Json(reply);
    }, handshake);
}

FakeOrvaneBackend::~FakeOrvaneBackend() { m_server.Stop(); }

std::shared_ptr<ConnectionConfig> FakeOrvaneBackend::MakeConnectionConfig() const
{
    return m_config->Clone();
}

std::string FakeOrvaneBackend::BaseUrl() const { return m_server.BaseUrl(); }

void FakeOrvaneBackend::Handle(const std::string& path, FakeBackendHandler handler, FakeEndpointOptions options)
{
    {
        std::lock_guard lock(m_state->m_mutex);
        m_state->m_endpoints[path] = Endpoint{std::move(handler), options};
    }
    m_server.Handle("POST", path, [this, path](const engine::testing::TestHttpRequest& request) {
        return Serve(path, request);
    });
}

void FakeOrvaneBackend::Respond(const std::string& path, FakeBackendReply reply, FakeEndpointOptions options)
{
    Handle(path, [reply](const FakeBackendCall&) { return reply; }, options);
}

void FakeOrvaneBackend::AddSession(std::string sessionId)
{
    std::lock_guard lock(m_state->m_mutex);
    m_state->m_sessions.insert(std::move(sessionId));
}

std::vector<FakeBackendCall> FakeOrvaneBackend::Calls() const
{
    std::lock_guard lock(m_state->m_mutex);
    return m_state->m_calls;
}

std::size_t FakeOrvaneBackend::CallCount(std::string_view path) const
{
    std::lock_guard lock(m_state->m_mutex);
    std::size_t count = 0;
    for (const auto& call : m_state->m_calls)
        if (call.m_path == path)
            ++count;
    return count;
}

std::size_t FakeOrvaneBackend::RejectedCount() const
{
    std::lock_guard lock(m_state->m_mutex);
    return m_state->m_rejected;
}

std::string FakeOrvaneBackend::Sign(const ConnectionConfig& config, std::string_view message)
{
    // Derived here on its own, so the fake checks the client's derivation instead of sharing it.
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string keyText;
    const auto& secret = config.AppSecretBytes.Bytes;
    for (std::size_t i = 0; i < secret.size(); ++i)
    {
        const std::uint8_t byte = i < config.ControlBytes.size() ? secret[i] ^ config.ControlBytes[i] : 0;
        keyText += DIGITS[byte >> 4];
        keyText += DIGITS[byte & 0x0F];
    }
    const auto digest = engine::crypto::HmacSha1(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(keyText.data()), keyText.size()),
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(message.data()), message.size()));
    std::string text;
    for (std::uint8_t byte : digest)
    {
        text += DIGITS[byte >> 4];
        text += DIGITS[byte & 0x0F];
    }
    return text;
}

std::optional<std::string_view> FakeOrvaneBackend::RawMemberText(std::string_view text, std::string_view key)
{
    return JsonRawMemberText(text, key);
}

engine::testing::TestHttpResponse FakeOrvaneBackend::Serve(const std::string& path,
                                                           const engine::testing::TestHttpRequest& request)
{
    Endpoint endpoint;
    {
        std::lock_guard lock(m_state->m_mutex);
        const auto found = m_state->m_endpoints.find(path);
        if (found == m_state->m_endpoints.end())
            return ToResponse(FakeBackendReply::Raw("no handler", 404));
        endpoint = found->second;
    }
    auto reject = [this](std::string message) {
        std::lock_guard lock(m_state->m_mutex);
        ++m_state->m_rejected;
        return ToResponse(FakeBackendReply::Error(1000, std::move(message), 401));
    };

    FakeBackendCall call;
    call.m_path = path;
    call.m_body = request.m_body;
    call.m_headers = request.m_headers;

    JsonValue body;
    try
    {
        body = JSON::Deserialise(std::string_view(request.m_body));
    }
    catch (const std::exception&)
    {
    }
    if (!body.IsDictionary())
        return reject("Body is not a JSON object");
    const JsonDictionary& envelope = body.AsDictionary();
    const JsonValue* msg = envelope.Find("msg");
    const JsonValue* key = envelope.Find("key");
    const JsonValue* hash = envelope.Find("hash");
    call.m_signed = msg != nullptr && msg->IsDictionary() && key != nullptr && key->IsString() && hash != nullptr &&
                    hash->IsString() && envelope.Count() == 3;

    if (call.m_signed)
    {
        const std::optional<std::string_view> raw = RawMemberText(request.m_body, "msg");
        if (!raw || key->AsString() != m_config->AppKey || hash->AsString() != Sign(*m_config, *raw))
            return reject("Bad signature");
        call.m_rawMessage = std::string(*raw);
        call.m_message = msg->AsDictionary();
        const JsonValue* nonce = call.m_message.Find("nonce");
        const JsonValue* appVersion = call.m_message.Find("app_version");
        if (nonce == nullptr || !nonce->IsString() || appVersion == nullptr || !appVersion->IsString())
            return reject("Signed message without nonce or app version");
        std::lock_guard lock(m_state->m_mutex);
        if (!m_state->m_nonces.insert(nonce->AsString()).second)
        {
            ++m_state->m_rejected;
            return ToResponse(FakeBackendReply::Error(1000, "Nonce used before", 401));
        }
    }
    else
    {
        if (endpoint.m_options.m_signed)
            return reject("Unsigned call on a signed path");
        call.m_message = envelope;
    }

    if (const JsonValue* session = call.m_message.Find("session_id"); session != nullptr && session->IsString())
        call.m_sessionId = session->AsString();
    if (endpoint.m_options.m_requiresSession)
    {
        std::lock_guard lock(m_state->m_mutex);
        if (!call.m_sessionId || m_state->m_sessions.count(*call.m_sessionId) == 0)
            return ToResponse(FakeBackendReply::Error(INVALID_SESSION_CODE, "Invalid session"));
    }

    {
        std::lock_guard lock(m_state->m_mutex);
        m_state->m_calls.push_back(call);
    }
    return ToResponse(endpoint.m_handler ? endpoint.m_handler(call) : FakeBackendReply::Raw("{}"));
}

}  // namespace Tarnby::Orvane::Testing
