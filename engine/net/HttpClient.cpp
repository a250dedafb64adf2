/*
 * Runs HTTP exchanges through libcurl's multi interface on the caller's thread. Send builds a
 * request whose Transfer holds the easy handle and its buffers, adds that handle to the multi
 * handle and lists the request in m_active. Poll drives the transfers, during which OnHeader and
 * OnBody fill the request's response fields, then completes the finished ones. Client and requests
 * refer to each other by raw pointer, and Detach unties both sides. It must come before Complete,
 * which frees the easy handle.
 */
#include "engine/net/HttpClient.h"

#include "engine/AsciiText.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/Console.h"

namespace engine::net {
namespace {

// Ends a loop of redirects between addresses with an error.
constexpr long MAX_REDIRECTS = 32;

void InitCurlOnce()
{
    // The function-local static makes curl_global_init run once per process, however many clients
    // are made. Its result is kept, so a failure is logged again for each new client.
    static const bool s_initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!s_initialised)
        Console::Error("HttpClient: libcurl failed to initialise");
}

// The result is a view into the caller's text and must not outlive it. Line ends are cut at the
// back because libcurl passes header lines with them: " yes\r\n" becomes "yes".
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' || text.back() == '\n'))
        text.remove_suffix(1);
    return text;
}

// A name or value holding a line break would let the text write headers of its own.
bool IsSafeHeader(const HttpHeader& header)
{
    auto clean = [](const std::string& s) { return s.find_first_of("\r\n") == std::string::npos; };
    // A colon in the name would shift the split between name and value: "A:B" with value "1" would
    // arrive as header A with value "B: 1".
    return !header.m_name.empty() && clean(header.m_name) && clean(header.m_value)
        && header.m_name.find(':') == std::string::npos;
}

// Borrowed pointers to fields of the HttpRequest that owns the Transfer. They hold because a
// request can be neither copied nor moved.
struct HeaderSink
{
    std::string* m_statusLine;
    std::vector<HttpHeader>* m_headers;
};

struct BodySink
{
    std::vector<std::uint8_t>* m_body = nullptr;
    std::size_t m_limit = DEFAULT_MAX_BODY_BYTES;
    // Tells Poll that OnBody stopped the transfer over its size; libcurl reports any refused write
    // with the same error code.
    bool m_tooLarge = false;
};

// Number of living LoopbackHttpScope objects. A count, unlike a flag, keeps the outer scope in
// force when a nested one ends.
int s_loopbackScopes = 0;

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && engine::EqualsIgnoringAsciiCase(text.substr(0, prefix.size()), prefix);
}

bool IsLoopbackHttp(std::string_view url)
{
    constexpr std::string_view SCHEME = "http://";
    if (!StartsWithIgnoringCase(url, SCHEME))
        return false;
    std::string_view authority = url.substr(SCHEME.size());
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // User information could make the host part read as something else.
    if (authority.find('@') != std::string_view::npos)
        return false;
    std::string_view host = authority;
    if (host.starts_with("[")) {
        // An IPv6 literal has colons of its own, so the port is cut off after the bracket and not
        // at the first colon: "[::1]:80" gives "[::1]".
        const std::size_t close = host.find(']');
        if (close == std::string_view::npos)
            return false;
        host = host.substr(0, close + 1);
    } else {
        host = host.substr(0, host.find(':'));
    }
    return host == "127.0.0.1" || engine::EqualsIgnoringAsciiCase(host, "localhost") || host == "[::1]";
}

}  // namespace

bool IsSecureAddress(std::string_view url)
{
    return StartsWithIgnoringCase(url, "https://") || (s_loopbackScopes > 0 && IsLoopbackHttp(url));
}

LoopbackHttpScope::LoopbackHttpScope() { ++s_loopbackScopes; }

LoopbackHttpScope::~LoopbackHttpScope() { --s_loopbackScopes; }

// What libcurl points into while a request runs. It keeps the addresses of the sinks, the error
// buffer, the header list and the POST body, so these must stay in place until the easy handle is
// gone. A finished request has no Transfer.
struct HttpRequest::Transfer
{
    HeaderSink m_sink{};
    BodySink m_bodySink{};
    CURL* m_easy = nullptr;
    curl_slist* m_headers = nullptr;
    std::vector<std::uint8_t> m_body;
    char m_errorBuffer[CURL_ERROR_SIZE] = {};
    bool m_followRedirects = true;

    // The easy handle goes first because it still points to the header list. Freeing a null list
    // does nothing.
    ~Transfer()
    {
        if (m_easy)
            curl_easy_cleanup(m_easy);
        curl_slist_free_all(m_headers);
    }
};

struct HttpClient::Multi
{
    CURLM* m_handle = nullptr;
    // Runs after the client's destructor has aborted its requests, so no easy handle is still
    // attached.
    ~Multi()
    {
        if (m_handle)
            curl_multi_cleanup(m_handle);
    }
};

namespace {

size_t OnBody(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<BodySink*>(user);
    const std::size_t bytes = size * count;
    // Compares with the room left, since adding the two sizes could overflow; the min stops the
    // subtraction from wrapping. With a limit of 1000 and 800 bytes stored, a piece of 400 exceeds
    // the 200 left and is refused whole.
    if (bytes > sink->m_limit - std::min(sink->m_limit, sink->m_body->size())) {
        // Fewer bytes taken than given makes libcurl end the transfer.
        sink->m_tooLarge = true;
        return 0;
    }
    sink->m_body->insert(sink->m_body->end(), data, data + bytes);
    return bytes;
}

// Called by libcurl for each header line. A line with neither a status nor a colon, such as the
// blank one that ends the headers, is passed over. The full size is returned in every case, as
// another count would fail the transfer.
size_t OnHeader(char* data, size_t size, size_t count, void* user)
{
    auto* sink = static_cast<HeaderSink*>(user);
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        // Each response (a redirect, a 100 Continue) starts afresh; the last one is kept.
        *sink->m_statusLine = std::string(Trim(line));
        sink->m_headers->clear();
    } else if (std::size_t colon = line.find(':'); colon != std::string_view::npos) {
        // Splits at the first colon only, so a value such as an address keeps its own colons.
        sink->m_headers->push_back({std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
    }
    return size * count;
}

}  // namespace

// Sets up the easy handle without touching the network; Send starts it. An early return leaves the
// request already completed, which Send detects through IsDone.
HttpRequest::HttpRequest(HttpClient* client, HttpRequestOptions options)
    : m_client(client), m_url(std::move(options.m_url)), m_method(options.m_method),
      m_transfer(std::make_unique<Transfer>())
{
    Transfer& t = *m_transfer;
    // libcurl copies the string options set below but keeps only a pointer to the POST data, so
    // the body moves to where it lives as long as the handle.
    t.m_body = std::move(options.m_body);
    // The loopback scope counts at this moment only; one that ends later does not stop the
    // request.
    if (options.m_requireHttps && !IsSecureAddress(m_url)) {
        Console::Error("HttpClient: refused " + m_url + ": the address must be https");
        Complete(HttpResult::ConnectionError, "Refused an address that is not https");
        return;
    }
    t.m_easy = curl_easy_init();
    if (!t.m_easy) {
        Complete(HttpResult::ConnectionError, "Request could not be created");
        return;
    }

    for (const HttpHeader& header : options.m_headers) {
        if (!IsSafeHeader(header)) {
            Console::Warning("HttpClient: a header with a line break, a colon in its name or no name was left out");
            continue;
        }
        // "Name;" is libcurl's way of sending a header with an empty value.
        std::string line = header.m_value.empty() ? header.m_name + ";" : header.m_name + ": " + header.m_value;
        // curl_slist_append copies the text, so line may die with this iteration.
        t.m_headers = curl_slist_append(t.m_headers, line.c_str());
    }
    bool hasExpect = std::any_of(options.m_headers.begin(), options.m_headers.end(),
                                 [](const HttpHeader& h) { return engine::EqualsIgnoringAsciiCase(h.m_name, "Expect"); });
    // "Expect:" without a value stops libcurl from adding "Expect: 100-continue" to larger POSTs
    // and then waiting for the server's go-ahead. A caller who names the header keeps control of
    // it.
    if (!hasExpect)
        t.m_headers = curl_slist_append(t.m_headers, "Expect:");

    CURL* e = t.m_easy;
    curl_easy_setopt(e, CURLOPT_URL, m_url.c_str());
    // Poll finds its way from a finished easy handle back to the request through this pointer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, reinterpret_cast<char*>(this));
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.m_errorBuffer);
    // Keeps libcurl from using signals, which would affect the whole process.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    // Following an https request to plain http would resend its body and headers in clear.
    const bool httpsOnly = options.m_requireHttps || StartsWithIgnoringCase(m_url, "https://");
    // A loopback http address let through under m_requireHttps may still be redirected to https
    // only.
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, httpsOnly ? "https" : "http,https");
    t.m_followRedirects = options.m_followRedirects;
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, options.m_followRedirects ? 1L : 0L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, MAX_REDIRECTS);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // 2 demands that the certificate names the host; the peer check above covers only who signed
    // it.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.m_headers);
    if (!options.m_trustedCertificatesFile.empty())
        curl_easy_setopt(e, CURLOPT_CAINFO, options.m_trustedCertificatesFile.c_str());
    t.m_bodySink = {&m_responseBody, options.m_maxBodyBytes, false};
    // Lets libcurl fail early when the server declares a length over the limit; OnBody counts what
    // arrives when none is declared. libcurl takes 0 as no limit, and then OnBody alone enforces
    // it. The clamp keeps a huge size_t from turning negative in the signed type.
    curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(
        std::min<std::size_t>(options.m_maxBodyBytes, static_cast<std::size_t>(INT64_MAX))));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t.m_bodySink);
    t.m_sink = {&m_statusLine, &m_responseHeaders};
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t.m_sink);
    if (options.m_timeoutSeconds && *options.m_timeoutSeconds > 0.0f && std::isfinite(*options.m_timeoutSeconds)) {
        // Rounding up keeps a tiny time-out from becoming 0, which libcurl reads as no limit:
        // 0.0001 s gives 1 ms. The cap of 1e9 ms, about 11 days, fits a 32-bit long.
        double ms = std::ceil(static_cast<double>(*options.m_timeoutSeconds) * 1000.0);
        curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(std::min(ms, 1.0e9)));
    }
    if (m_method == HttpMethod::Post) {
        curl_easy_setopt(e, CURLOPT_POST, 1L);
        // The explicit size lets the body contain zero bytes; libcurl would otherwise measure it
        // as a C string.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(t.m_body.size()));
        // An empty vector may return a null pointer, which libcurl would take as an order to fetch
        // the body through its read callback.
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, t.m_body.empty() ? "" : reinterpret_cast<const char*>(t.m_body.data()));
    } else {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    }
}

HttpRequest::~HttpRequest()
{
    // m_client is null once the request has ended or was never started, so a client that is
    // already gone is not touched.
    if (m_client)
        m_client->Detach(this);
}

std::optional<std::string> HttpRequest::GetResponseHeader(std::string_view name) const
{
    for (auto it = m_responseHeaders.rbegin(); it != m_responseHeaders.rend(); ++it) {
        if (engine::EqualsIgnoringAsciiCase(it->m_name, name))
            return it->m_value;
    }
    return std::nullopt;
}

void HttpRequest::Abort()
{
    if (IsDone())
        return;
    // Has to precede Complete, which frees an easy handle the multi handle would still be using.
    if (m_client)
        m_client->Detach(this);
    Complete(HttpResult::ConnectionError, "Request aborted");
}

// The end of every request, whatever the outcome. m_transfer is null afterwards, so anything
// needed from it must be read before.
void HttpRequest::Complete(HttpResult result, std::string error)
{
    m_result = result;
    m_error = std::move(error);
    Release();
}

void HttpRequest::Release()
{
    // Sockets stay in the client's connection cache; the handle itself is no longer needed.
    m_transfer.reset();
}

HttpClient::HttpClient() : m_multi(std::make_unique<Multi>())
{
    InitCurlOnce();
    m_multi->m_handle = curl_multi_init();
    if (!m_multi->m_handle)
        Console::Error("HttpClient: could not create the transfer set");
}

HttpClient::~HttpClient()
{
    // Works on a copy because each Abort erases its entry from m_active through Detach.
    std::vector<HttpRequest*> active = m_active;
    for (HttpRequest* request : active)
        request->Abort();
}

HttpClient& HttpClient::Shared()
{
    // Never destroyed, so requests held by other statics can still detach at exit.
    static HttpClient* s_shared = new HttpClient();
    return *s_shared;
}

std::unique_ptr<HttpRequest> HttpClient::Send(HttpRequestOptions options)
{
    std::unique_ptr<HttpRequest> request(new HttpRequest(this, std::move(options)));
    if (request->IsDone()) {
        // Never joined the active list, so its destructor has nothing to detach.
        request->m_client = nullptr;
        return request;
    }
    if (!m_multi->m_handle || curl_multi_add_handle(m_multi->m_handle, request->m_transfer->m_easy) != CURLM_OK) {
        request->m_client = nullptr;
        request->Complete(HttpResult::ConnectionError, "Request could not be started");
        return request;
    }
    // The caller owns the request; this raw pointer stays valid because the request's destructor
    // removes it.
    m_active.push_back(request.get());
    return request;
}

std::unique_ptr<HttpRequest> HttpClient::Get(std::string url, std::vector<HttpHeader> headers,
                                             std::optional<float> timeoutSeconds)
{
    HttpRequestOptions options;
    options.m_url = std::move(url);
    options.m_headers = std::move(headers);
    options.m_timeoutSeconds = timeoutSeconds;
    return Send(std::move(options));
}

std::unique_ptr<HttpRequest> HttpClient::Post(std::string url, std::vector<HttpHeader> headers, std::string_view body,
                                              std::optional<float> timeoutSeconds)
{
    HttpRequestOptions options;
    options.m_method = HttpMethod::Post;
    options.m_url = std::move(url);
    options.m_headers = std::move(headers);
    options.m_body.assign(body.begin(), body.end());
    options.m_timeoutSeconds = timeoutSeconds;
    return Send(std::move(options));
}

// Takes the request out of the list and the multi handle and cuts its link back. A request that is
// not listed is left alone.
void HttpClient::Detach(HttpRequest* request)
{
    auto it = std::find(m_active.begin(), m_active.end(), request);
    if (it == m_active.end())
        return;
    m_active.erase(it);
    if (request->m_transfer && request->m_transfer->m_easy)
        curl_multi_remove_handle(m_multi->m_handle, request->m_transfer->m_easy);
    request->m_client = nullptr;
}

void HttpClient::Poll()
{
    // Most frames nothing is in flight; then the multi handle is not touched.
    if (m_active.empty() || !m_multi->m_handle)
        return;
    int running = 0;
    // OnHeader and OnBody run inside this call.
    curl_multi_perform(m_multi->m_handle, &running);

    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(m_multi->m_handle, &left)) {
        if (message->msg != CURLMSG_DONE)
            continue;
        // The message does not survive the removal of its handle, so handle and result are copied
        // out before Detach.
        CURL* easy = message->easy_handle;
        CURLcode code = message->data.result;
        char* owner = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
        auto* request = reinterpret_cast<HttpRequest*>(owner);
        if (!request)
            continue;

        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        request->m_responseCode = status;
        std::string errorText;
        // A declared length over the limit gives the first code, a count stopped by OnBody the
        // second. Either way the part already stored is dropped.
        if (code == CURLE_FILESIZE_EXCEEDED || (code == CURLE_WRITE_ERROR && request->m_transfer->m_bodySink.m_tooLarge)) {
            errorText = "Response body larger than " + std::to_string(request->m_transfer->m_bodySink.m_limit) + " bytes";
            request->m_responseBody.clear();
        } else if (code != CURLE_OK) {
            // The buffer has the more specific text when libcurl wrote one; otherwise the general
            // text for the code is used.
            errorText = request->m_transfer->m_errorBuffer[0] ? request->m_transfer->m_errorBuffer : curl_easy_strerror(code);
        }
        // Read now because Complete destroys m_transfer.
        const bool refusedRedirect = !request->m_transfer->m_followRedirects && status >= 300 && status < 400;
        Detach(request);

        // Transport failures come first, since a status may have arrived before the connection
        // broke. With redirects followed, a 3xx that ends the transfer, such as 304, counts as
        // success.
        if (code != CURLE_OK)
            request->Complete(HttpResult::ConnectionError, std::move(errorText));
        else if (refusedRedirect)
            request->Complete(HttpResult::ProtocolError, "Redirect not followed (HTTP " + std::to_string(status) + ")");
        else if (status >= 400)
            request->Complete(HttpResult::ProtocolError,
                              request->m_statusLine.empty() ? "HTTP error " + std::to_string(status) : request->m_statusLine);
        else
            request->Complete(HttpResult::Success, {});
    }
}

}  // namespace engine::net
