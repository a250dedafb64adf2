#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace Tarnby::Server {

class Router;
struct Identity;

/// HTTPS in front of a router, on a pool of threads: POST bodies go to the router's paths, GET to
/// its downloads. Bodies over MAX_BODY_BYTES are refused with HTTP 413 before any handler runs.
class BackendServer
{
public:
    static constexpr std::size_t MAX_BODY_BYTES = 8u * 1024u * 1024u;
    /// An open connection holds a thread, so there are as many as the players a process serves at
    /// once; the storage bounds how many of them reach the database together.
    static constexpr std::size_t THREADS = 256;
    /// An idle client's connection holds a thread this long: short, so idle games cannot hold all.
    static constexpr int KEEP_ALIVE_SECONDS = 2;
    /// Calls one connection may carry before the server closes it.
    static constexpr std::size_t KEEP_ALIVE_CALLS = 10000;

    BackendServer(Router& router, const Identity& identity);
    /// Plain HTTP on the loopback address, for in-process tests only: the game's client takes
    /// plain HTTP to loopback only while a test holds its LoopbackHttpScope.
    struct PlainForTests {};
    BackendServer(Router& router, PlainForTests);
    ~BackendServer();
    BackendServer(const BackendServer&) = delete;
    BackendServer& operator=(const BackendServer&) = delete;

    /// Binds 127.0.0.1 on `port` (0: any free one) and returns the port, or -1 when it cannot.
    int Bind(int port);
    /// Serves until Stop; returns at once when not bound.
    void Run();
    /// From any thread; Run returns once the calls being answered are done.
    void Stop();
    bool IsRunning() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace Tarnby::Server
