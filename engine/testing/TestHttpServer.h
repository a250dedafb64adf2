#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/HttpClient.h"

namespace engine::testing {

struct TestHttpRequest
{
    std::string m_method;
    std::string m_path;                                          // without the query
    std::string m_target;                                        // path and query as sent
    std::vector<std::pair<std::string, std::string>> m_headers;  // names as sent
    std::multimap<std::string, std::string> m_query;             // decoded query parameters
    std::string m_body;

    /// First header of that name, compared ignoring case.
    std::optional<std::string> Header(std::string_view name) const;
    std::optional<std::string> Query(const std::string& name) const;
};

struct TestHttpResponse
{
    int m_status = 200;
    std::string m_body;
    std::string m_contentType = "application/json";
    std::vector<std::pair<std::string, std::string>> m_headers;
    /// The answer is held back this long (on the server's thread, never the test's).
    std::chrono::milliseconds m_delay{0};
    /// The connection is held open without an answer until the server stops.
    bool m_neverAnswer = false;
};

using TestHttpHandler = std::function<TestHttpResponse(const TestHttpRequest&)>;

/// An HTTP server inside the test process on 127.0.0.1 and a free port, started by the constructor.
/// Handlers run on the server's threads: they must only touch what they capture and guard.
/// A path with no handler answers 404. Every request is recorded, handled or not. While it lives,
/// plain http to loopback passes where https is required (LoopbackHttpScope).
class TestHttpServer
{
public:
    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    /// "http://127.0.0.1:<port>"
    std::string BaseUrl() const;
    std::string Url(std::string_view path) const { return BaseUrl() + std::string(path); }

    /// Exact method ("GET", "POST", ...) and path; a later handler for the same pair replaces the earlier.
    void Handle(std::string method, std::string path, TestHttpHandler handler);
    void Respond(std::string method, std::string path, TestHttpResponse response);

    std::vector<TestHttpRequest> Requests() const;
    std::size_t RequestCount() const;

    /// Releases held answers and stops listening. The destructor calls it.
    void Stop();

private:
    struct Impl;

    net::LoopbackHttpScope m_loopbackAllowed;
    std::unique_ptr<Impl> m_impl;
    int m_port = 0;
};

/// A loopback port that is bound but never listens, so connecting to it is refused. The port is
/// reserved for as long as this object lives, so no other test can take it meanwhile. Plain http
/// to it passes where https is required, as to a TestHttpServer.
class RefusingPort
{
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    std::string Url(std::string_view path) const;

private:
    net::LoopbackHttpScope m_loopbackAllowed;
    int m_socket = -1;
    int m_port = 0;
};

}  // namespace engine::testing
