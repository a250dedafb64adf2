/*
 * Sends backend requests as JSON POSTs and follows them until a reply, a failure or a time-out
 * completes them. SendRequest builds and signs the body, hands it to the HTTP client and appends
 * an entry to the active list. UpdateRequests, meant to run once per frame, polls the client,
 * walks that list and removes the entries that are finished. A retry goes back through
 * SendRequest, so it gets a new nonce, a new hash and a new entry. The HTTP headers are one list
 * shared by all transports, while the hasher and the active list belong to one transport.
 */
#include "backend/WWWRequestManager.h"

#include <algorithm>
#include <array>

#include "backend/ConnectionConfig.h"
#include "backend/CredentialMask.h"
#include "backend/IRequestErrorHandler.h"
#include "backend/LogID.h"
#include "backend/Request.h"
#include "backend/RequestStatus.h"
#include "core/json/Json.h"
#include "core/logging/Log.h"
#include "engine/Time.h"
#include "platform/device/Parameters.h"

namespace Tarnby::Orvane {

namespace {

using engine::net::HttpHeader;
using engine::net::HttpResult;

// The list lives in a function-local static, so it is built on first use and then kept for the
// whole run. A change made through one transport therefore shows in the later sends of the others,
// and it outlasts the transport that made it.
std::vector<HttpHeader>& SharedHeaders()
{
    static std::vector<HttpHeader> s_headers{{"content-type", "application/json"},
                                             {std::string(WWWRequestManager::c_acceptLanguageHeaderKey), "en,*;q=0.5"}};
    return s_headers;
}

// Writes two digits per byte, high half first, so 0x3F becomes "3f" and a leading zero is kept:
// 0x05 becomes "05".
std::string ToLowerHex(std::span<const std::uint8_t> bytes)
{
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t byte : bytes)
    {
        text += DIGITS[byte >> 4];
        text += DIGITS[byte & 0x0F];
    }
    return text;
}

}  // namespace

WWWRequestManager::WWWRequestManager(std::shared_ptr<ConnectionConfig> config, engine::crypto::HmacSha1Stream hashingAlgo,
                                     IRequestErrorHandler* errorHandler, engine::net::HttpClient& client)
    : m_connectionConfig(std::move(config)),
      m_hasher(std::move(hashingAlgo)),
      m_errorHandler(errorHandler),
      m_client(client),
      m_lastUpdateTime(engine::Time::RealtimeSinceStartup())
{
}

WWWRequestManager::~WWWRequestManager() = default;


void WWWRequestManager::SetLanguageAcceptHeader(std::string_view content)
{
    auto& headers = SharedHeaders();
    // The name is compared exactly, case included. That works because the entry is written with
    // the same constant both at start-up and in the branch below that adds it.
    const auto found = std::find_if(headers.begin(), headers.end(),
                                    [](const HttpHeader& header) { return header.m_name == c_acceptLanguageHeaderKey; });
    // Empty content removes the header instead of sending it blank. Removing it twice does
    // nothing, and a later non-empty value adds it again.
    if (content.empty())
    {
        if (found != headers.end())
            headers.erase(found);
        return;
    }
    if (found != headers.end())
        found->m_value = std::string(content);
    else
        headers.push_back({std::string(c_acceptLanguageHeaderKey), std::string(content)});
}

std::string WWWRequestManager::GetAppVersion()
{
    const std::string& version = Parameters::AppVersion();
    return version == Parameters::UnknownParamString ? std::string("1.0") : version;
}

std::string WWWRequestManager::CreateRandomNonce(std::size_t length)
{
    std::vector<std::uint8_t> bytes(length);
    engine::crypto::RandomBytes(bytes);
    return ToLowerHex(bytes);
}

std::string WWWRequestManager::CreateHash(const JsonDictionary& message)
{
    // These flags must match the ones SendRequest uses for the body, and the members must keep
    // their order. The hash then covers the very characters that appear as "msg" in the envelope;
    // any difference in spacing or order would make the receiver compute another hash.
    const std::vector<std::uint8_t> text = JSON::SerialiseToUtf8(JsonValue(message), false, true);
    m_hasher.Update(text);
    // One hasher serves all messages of this transport, so this relies on Finish leaving it ready
    // for the next one.
    const auto digest = m_hasher.Finish();
    return ToLowerHex(digest);
}

JsonDictionary WWWRequestManager::BuildRequestDataDict(const Request& request)
{
    JsonDictionary message = request.RequestData();
    // A missing user is logged but does not stop the send. The body then goes out without
    // "session_id", and the backend's answer decides the outcome.
    if (request.RequiresSession())
    {
        if (request.GetUser() != nullptr)
            message.Set("session_id", request.GetUser()->SessionID());
        else
            Log::Error(LogID::ORVANE, "A request has been created with no user, but requires session is set to True. "
                                      "This request will likely fail");
    }
    // An unsigned request ends here: its arguments and session id are the whole body, with no
    // version, nonce or hash.
    if (!request.VerifyMessage())
        return message;

    message.Set("app_version", GetAppVersion());
    // 32 random bytes give 64 hexadecimal characters.
    message.Set("nonce", CreateRandomNonce(32));
    // The hash comes after the last member is set, so it covers the version and nonce too, and
    // before the message is moved into the envelope, which would leave nothing to hash.
    std::string hash = CreateHash(message);
    JsonDictionary envelope;
    envelope.Set("msg", std::move(message));
    envelope.Set("key", m_connectionConfig ? m_connectionConfig->AppKey : std::string());
    envelope.Set("hash", std::move(hash));
    return envelope;
}

void WWWRequestManager::SendRequest(std::shared_ptr<Request> request)
{
    if (request == nullptr)
        return;
    // The body is built anew for each send, retries included. Resending the old bytes would repeat
    // their nonce, which a backend that refuses replays would reject.
    const JsonDictionary body = BuildRequestDataDict(*request);
    const std::vector<std::uint8_t> bytes = JSON::SerialiseToUtf8(JsonValue(body), false, true);
    std::string address = (m_connectionConfig ? m_connectionConfig->ServerURL() : std::string()) + request->URL();

    engine::net::HttpRequestOptions options;
    options.m_method = engine::net::HttpMethod::Post;
    options.m_url = address;
    options.m_headers = SharedHeaders();
    options.m_body = bytes;
    // Without a limit of its own the request keeps the default set in the options.
    if (request->MaxReplyBytes())
        options.m_maxBodyBytes = *request->MaxReplyBytes();
    // The body carries the session id and the signature: never in clear.
    options.m_requireHttps = true;
    // A redirect would resend the signed body, token and session id to wherever it points.
    options.m_followRedirects = false;
    // A server with a certificate of its own is trusted for its own address alone.
    if (m_connectionConfig)
        options.m_trustedCertificatesFile = m_connectionConfig->TrustedCertificateFor(address);
    // No time-out for the HTTP layer: the per-frame check owns time-outs and retries.
    std::unique_ptr<engine::net::HttpRequest> http = m_client.Send(std::move(options));

    // The entry shares ownership of the request, so the caller may drop its pointer while the
    // reply is pending. During UpdateRequests this can reallocate the list, which invalidates
    // references into it.
    m_activeRequests.push_back({request, std::move(http), address});
    request->Begin();

    if (m_logLevel == NetworkLogLevel::Info || m_logLevel == NetworkLogLevel::Full)
        Log::Info(LogID::ORVANE, "WWWRequestManager Sending Request: {0}", address);
    if (m_logLevel == NetworkLogLevel::Full)
    {
        const std::string text(bytes.begin(), bytes.end());
        Log::Info(LogID::ORVANE, "JSON Request: {0}", MaskCredentials(text));
    }
}

void WWWRequestManager::UpdateRequests()
{
    // Completion callbacks run inside the walk and may call back into this method. A nested walk
    // could erase entries and shift the index the outer one is using, so it returns at once.
    if (m_updating)
        return;
    m_updating = true;
    // Polling comes first so that replies which have just arrived count as done in this same pass,
    // before time-outs are judged.
    m_client.Poll();

    // Retry waits count real time, so a request completes even while the time scale is 0.
    const float now = engine::Time::RealtimeSinceStartup();
    const float elapsed = std::max(0.0f, now - m_lastUpdateTime);
    m_lastUpdateTime = now;

    // By index: sends made during the walk join the end of the list and are examined too.
    for (std::size_t i = 0; i < m_activeRequests.size();)
    {
        // The request and address are copied because processing may send and reallocate the list.
        // The raw HTTP pointer stays valid, since a reallocation moves the owning pointer and not
        // the object it points to. Index i also still names this entry, as new ones go to the end.
        const std::shared_ptr<Request> request = m_activeRequests[i].m_request;
        engine::net::HttpRequest* http = m_activeRequests[i].m_http.get();
        const std::string address = m_activeRequests[i].m_address;
        if (ProcessPossiblyCompletedResponse(request, *http, address, elapsed))
            m_activeRequests.erase(m_activeRequests.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    m_updating = false;
}

std::optional<JsonDictionary> WWWRequestManager::DecodeReply(const engine::net::HttpRequest& http,
                                                             std::string& failure) const
{
    JsonValue decoded;
    try
    {
        decoded = JSON::Deserialise(std::span<const std::uint8_t>(http.ResponseBody()));
    }
    catch (const std::exception&)
    {
        failure = "Reply is not valid JSON";
        return std::nullopt;
    }
    // Arrays, numbers and other valid JSON are refused here, because the caller looks up members
    // by name.
    if (!decoded.IsDictionary())
    {
        failure = "Reply is not a JSON object";
        return std::nullopt;
    }
    return std::move(decoded.AsDictionary());
}

bool WWWRequestManager::ProcessPossiblyCompletedResponse(const std::shared_ptr<Request>& request,
                                                         engine::net::HttpRequest& http, const std::string& address,
                                                         float elapsed)
{
    const bool done = http.IsDone();
    const bool failed = http.Result() == HttpResult::ConnectionError || http.Result() == HttpResult::ProtocolError;
    // The limit itself is still in time: with 15 s, a run time of exactly 15.0 keeps waiting and
    // 15.1 has timed out.
    const bool timedOut = request->RunTime() > m_requestTimeout;

    // A reply that has arrived is taken even after a long frame: sending again would repeat a
    // call the backend has already carried out.
    if (!done && !timedOut)
        return false;

    std::optional<RequestStatus> status;
    std::optional<JsonDictionary> reply;
    std::string replyText;
    if (!done)
    {
        // The retry wait starts once the time-out has passed and shrinks by the real time between
        // updates. With 0.5 s frames, a 15 s limit and a 1 s wait, it is 0.5 at 15.5 s and 0 at 16
        // s, when the request is resent. A negative timer means no retry, and the final attempt
        // goes straight to the time-out status.
        if (request->RetryTimer() >= 0.0f && request->RetryAttemptsMade() < Request::MAX_RETRY_ATTEMPTS - 1)
        {
            const float timer = std::max(0.0f, request->RetryTimer() - elapsed);
            request->SetRetryTimer(timer);
            if (timer > 0.0f)
                return false;
            request->SetRetryAttemptsMade(request->RetryAttemptsMade() + 1);
            Log::Warning(LogID::ORVANE, "WWWRequestManager timed out. Retrying attempt {0}...\n{1}",
                         request->RetryAttemptsMade(), address);
            // The old exchange is aborted before the new one starts. SendRequest appends a fresh
            // entry for the same request, and returning true removes the old one, so the request
            // is listed once after this step.
            http.Abort();
            SendRequest(request);
            return true;
        }
        status = RequestStatus(Error::OrvaneTimeOut, "Timed out Orvane side", -1);
    }
    else if (failed)
    {
        // The body of a failed exchange is not decoded, so an error code inside it is ignored and
        // the request completes without reply data.
        status = RequestStatus(http.Error(), http.ResponseCode());
    }
    else
    {
        std::string failure;
        reply = DecodeReply(http, failure);
        if (!reply)
            status = RequestStatus(failure, http.ResponseCode());
        else if (const JsonValue* error = reply->Find("error"))
        {
            // An error reply keeps its decoded dictionary, so the request still receives the data
            // next to the error status.
            if (error->IsDictionary())
                status = RequestStatus(error->AsDictionary(), http.ResponseCode());
            else
                status = RequestStatus("Reply has an error that is not an object", http.ResponseCode());
        }
        else
            status = RequestStatus(Error::None, std::string(), http.ResponseCode());
        if (m_logLevel == NetworkLogLevel::Full)
            replyText = http.ResponseText();
    }

    const bool logging = m_logLevel == NetworkLogLevel::Info || m_logLevel == NetworkLogLevel::Full;
    if (logging)
    {
        Log::Info(LogID::ORVANE, "WWWRequestManager Response Received: {0}, Time: {1}", address, request->RunTime());
        if (done && failed)
            Log::Info(LogID::ORVANE, "Error: {0}", http.Error());
        if (done && !failed && m_logLevel == NetworkLogLevel::Full)
            Log::Info(LogID::ORVANE, "JSON Response: {0}", MaskCredentials(replyText));
    }

    // The request is completed before the error handler runs, because the handler reads the status
    // from it. The entry is still in the active list during both calls and leaves it when true is
    // returned.
    request->Complete(std::move(status), std::move(reply), logging);
    if (m_errorHandler != nullptr)
        m_errorHandler->HandleErrors(*request);
    return true;
}

}  // namespace Tarnby::Orvane
