/*
 * Runs a cpp-httplib server on a loopback port in its own thread and answers from a table keyed by
 * method and path. Each request is copied into a TestHttpRequest, recorded, matched to a handler
 * and answered, possibly after a delay. One mutex guards the table, the record and the stop flag,
 * which the test thread and the server's threads share. A second class holds a bound port that
 * does not listen, for tests of failed connections.
 */
#include "engine/testing/TestHttpServer.h"

#include "engine/AsciiText.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <httplib.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace engine::testing {
namespace {

const char* LOOPBACK = "127.0.0.1";

}  // namespace

std::optional<std::string> TestHttpRequest::Header(std::string_view name) const
{
    for (const auto& [key, value] : m_headers) {
        if (engine::EqualsIgnoringAsciiCase(key, name))
            return value;
    }
    return std::nullopt;
}

std::optional<std::string> TestHttpRequest::Query(const std::string& name) const
{
    // For a repeated parameter this gives just one of its values; m_query holds them all.
    auto it = m_query.find(name);
    if (it == m_query.end())
        return std::nullopt;
    return it->second;
}

struct TestHttpServer::Impl
{
    httplib::Server m_server;
    std::thread m_thread;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::map<std::pair<std::string, std::string>, TestHttpHandler> m_handlers;
    std::vector<TestHttpRequest> m_requests;
    bool m_stopping = false;

    // Runs on a server thread, possibly several at once, so shared state is touched only under
    // m_mutex.
    void Serve(const httplib::Request& in, httplib::Response& out)
    {
        TestHttpRequest request;
        request.m_method = in.method;
        request.m_path = in.path;
        request.m_target = in.target;
        request.m_body = in.body;
        for (const auto& [name, value] : in.headers)
            request.m_headers.emplace_back(name, value);
        for (const auto& [name, value] : in.params)
            request.m_query.emplace(name, value);

        TestHttpHandler handler;
        {
            std::lock_guard lock(m_mutex);
            // Recorded before the lookup, so a request that ends in 404 counts too, and a test can
            // see a request whose answer is still held back.
            m_requests.push_back(request);
            auto it = m_handlers.find({in.method, in.path});
            if (it != m_handlers.end())
                handler = it->second;
        }
        m_changed.notify_all();

        // The handler was copied out and runs without the lock, so it may be slow, call Requests()
        // or replace itself through Handle without a deadlock.
        if (!handler) {
            out.status = 404;
            out.set_content("no handler", "text/plain");
            return;
        }
        TestHttpResponse response = handler(request);
        if (response.m_neverAnswer || response.m_delay.count() > 0) {
            std::unique_lock lock(m_mutex);
            // Both waits release the mutex while sleeping and end early when Stop sets the flag. A
            // delayed answer is then sent at once; one that was never to come becomes a 503.
            if (response.m_neverAnswer)
                m_changed.wait(lock, [this] { return m_stopping; });
            else
                m_changed.wait_for(lock, response.m_delay, [this] { return m_stopping; });
            if (m_stopping && response.m_neverAnswer) {
                out.status = 503;
                return;
            }
        }
        out.status = response.m_status;
        for (const auto& [name, value] : response.m_headers)
            out.set_header(name, value);
        out.set_content(response.m_body, response.m_contentType.c_str());
    }
};

TestHttpServer::TestHttpServer() : m_impl(std::make_unique<Impl>())
{
    // Impl lives on the heap, so the reference the lambdas capture stays valid for as long as the
    // server runs.
    Impl& impl = *m_impl;
    auto serve = [&impl](const httplib::Request& in, httplib::Response& out) { impl.Serve(in, out); };
    impl.m_server.Get(".*", serve);
    impl.m_server.Post(".*", serve);
    impl.m_server.Put(".*", serve);
    impl.m_server.Delete(".*", serve);
    impl.m_server.set_keep_alive_timeout(1);

    // Binding before the thread starts makes the port known to BaseUrl as soon as the constructor
    // returns.
    m_port = impl.m_server.bind_to_any_port(LOOPBACK);
    if (m_port <= 0)
        throw std::runtime_error("TestHttpServer: no free loopback port");
    impl.m_thread = std::thread([&impl] { impl.m_server.listen_after_bind(); });
    // Stop before the listener runs would be lost, so wait until it does.
    while (!impl.m_server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

TestHttpServer::~TestHttpServer()
{
    Stop();
}

std::string TestHttpServer::BaseUrl() const
{
    return std::string("http://") + LOOPBACK + ":" + std::to_string(m_port);
}

void TestHttpServer::Handle(std::string method, std::string path, TestHttpHandler handler)
{
    std::lock_guard lock(m_impl->m_mutex);
    m_impl->m_handlers[{std::move(method), std::move(path)}] = std::move(handler);
}

void TestHttpServer::Respond(std::string method, std::string path, TestHttpResponse response)
{
    // The response is captured by value, so every matching request gets the same answer.
    Handle(std::move(method), std::move(path), [response](const TestHttpRequest&) { return response; });
}

std::vector<TestHttpRequest> TestHttpServer::Requests() const
{
    std::lock_guard lock(m_impl->m_mutex);
    return m_impl->m_requests;
}

std::size_t TestHttpServer::RequestCount() const
{
    std::lock_guard lock(m_impl->m_mutex);
    return m_impl->m_requests.size();
}

void TestHttpServer::Stop()
{
    Impl& impl = *m_impl;
    {
        std::lock_guard lock(impl.m_mutex);
        // A repeated call, such as the destructor's after an explicit Stop, ends here.
        if (impl.m_stopping)
            return;
        impl.m_stopping = true;
    }
    // The flag is set under the lock so no waiter can miss it, and held requests are woken before
    // the join, which would otherwise wait for them. The lock is already released, since they need
    // it to wake.
    impl.m_changed.notify_all();
    impl.m_server.stop();
    if (impl.m_thread.joinable())
        impl.m_thread.join();
}

RefusingPort::RefusingPort()
{
    m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Port 0 lets the system choose a free one; getsockname then reads back which it was.
    address.sin_port = 0;
    ::inet_pton(AF_INET, LOOPBACK, &address.sin_addr);
    socklen_t length = sizeof(address);
    if (m_socket < 0 || ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
        || ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // A constructor that throws gets no destructor call, so the socket is closed here.
        if (m_socket >= 0)
            ::close(m_socket);
        throw std::runtime_error("RefusingPort: no free loopback port");
    }
    m_port = ntohs(address.sin_port);
}

RefusingPort::~RefusingPort()
{
    ::close(m_socket);
}

std::string RefusingPort::Url(std::string_view path) const
{
    return std::string("http://") + LOOPBACK + ":" + std::to_string(m_port) + std::string(path);
}

}  // namespace engine::testing
