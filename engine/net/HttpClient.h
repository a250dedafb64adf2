#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Routine.h"

namespace engine::net {

enum class HttpMethod { Get, Post };

enum class HttpResult {
    InProgress,
    Success,
    ConnectionError,   // nothing usable came back: refused, reset, DNS or TLS failure, time-out, aborted
    ProtocolError,     // the server answered with status 400 or above; the body is still kept
};

struct HttpHeader
{
    std::string m_name;
    std::string m_value;
};

/// Largest reply body a request takes unless it says otherwise.
inline constexpr std::size_t DEFAULT_MAX_BODY_BYTES = 32u * 1024u * 1024u;

struct HttpRequestOptions
{
    HttpMethod m_method = HttpMethod::Get;
    std::string m_url;
    std::vector<HttpHeader> m_headers;          // sent in this order
    std::vector<std::uint8_t> m_body;           // POST body, sent as is
    std::optional<float> m_timeoutSeconds;      // none: no limit
    /// A longer reply body fails the request as a connection error.
    std::size_t m_maxBodyBytes = DEFAULT_MAX_BODY_BYTES;
    /// Only https addresses (see IsSecureAddress) are fetched, and redirects only to https.
    bool m_requireHttps = false;
    /// False: a redirect is not followed and its 3xx answer ends the request as a protocol error,
    /// so the body and headers never go to the address it names.
    bool m_followRedirects = true;
    /// PEM file of the certificates to trust instead of the system's; empty: the system's.
    std::string m_trustedCertificatesFile;
};

/// Whether the address is https, or plain http to a loopback host while a LoopbackHttpScope lives.
bool IsSecureAddress(std::string_view url);

/// While one lives, plain http to 127.0.0.1, localhost or [::1] counts as secure: the in-process
/// test servers speak plain http. Main thread only; scopes may nest.
class LoopbackHttpScope
{
public:
    LoopbackHttpScope();
    ~LoopbackHttpScope();
    LoopbackHttpScope(const LoopbackHttpScope&) = delete;
    LoopbackHttpScope& operator=(const LoopbackHttpScope&) = delete;
};

class HttpClient;

/// One HTTP exchange. It advances only inside its client's Poll, on the thread that polls.
/// Destroying a request that is still running aborts it. A routine waits for it with
/// `co_yield *request;` (borrowed: the request must outlive the wait).
class HttpRequest final : public CustomYieldInstruction
{
public:
    ~HttpRequest() override;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    const std::string& Url() const { return m_url; }
    HttpMethod Method() const { return m_method; }

    bool IsDone() const { return m_result != HttpResult::InProgress; }
    HttpResult Result() const { return m_result; }
    /// Empty while running and on success; otherwise what went wrong, for logs.
    const std::string& Error() const { return m_error; }
    /// The status of the last response, 0 when none came.
    long ResponseCode() const { return m_responseCode; }
    /// The value of the last header of that name, compared ignoring case.
    std::optional<std::string> GetResponseHeader(std::string_view name) const;
    const std::vector<std::uint8_t>& ResponseBody() const { return m_responseBody; }
    std::string ResponseText() const { return std::string(m_responseBody.begin(), m_responseBody.end()); }

    /// Ends a running request as a connection error "Request aborted". Does nothing once done.
    void Abort();

    bool KeepWaiting() override { return !IsDone(); }

private:
    friend class HttpClient;
    struct Transfer;

    HttpRequest(HttpClient* client, HttpRequestOptions options);
    void Complete(HttpResult result, std::string error);
    void Release();

    HttpClient* m_client = nullptr;
    std::string m_url;
    HttpMethod m_method;
    std::unique_ptr<Transfer> m_transfer;

    HttpResult m_result = HttpResult::InProgress;
    std::string m_error;
    long m_responseCode = 0;
    std::string m_statusLine;
    std::vector<HttpHeader> m_responseHeaders;
    std::vector<std::uint8_t> m_responseBody;
};

/// Runs HTTP requests without threads of its own: each Poll moves every request along as far as it
/// can without waiting and completes those that finished. TLS peers are verified; only http and
/// https addresses are fetched, and an https request never follows a redirect to plain http.
class HttpClient
{
public:
    HttpClient();
    /// Aborts every request still running; their objects stay valid.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// The request is started by the next Poll. A request that cannot be set up is done at once.
    std::unique_ptr<HttpRequest> Send(HttpRequestOptions options);
    std::unique_ptr<HttpRequest> Get(std::string url, std::vector<HttpHeader> headers = {},
                                     std::optional<float> timeoutSeconds = std::nullopt);
    std::unique_ptr<HttpRequest> Post(std::string url, std::vector<HttpHeader> headers, std::string_view body,
                                      std::optional<float> timeoutSeconds = std::nullopt);

    /// Never waits for the network.
    void Poll();
    std::size_t ActiveCount() const { return m_active.size(); }

    /// The client that the frame loop polls once per frame; it lives for the whole run.
    static HttpClient& Shared();

private:
    friend class HttpRequest;
    struct Multi;

    void Detach(HttpRequest* request);

    std::unique_ptr<Multi> m_multi;
    std::vector<HttpRequest*> m_active;
};

}  // namespace engine::net
