#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "server/BackendServer.h"
#include "server/Identity.h"
#include "server/Router.h"
#include "server/ServerContent.h"
#include "server/Storage.h"

namespace Tarnby::Orvane {
class ConnectionConfig;
}

namespace Tarnby::Online::Testing {

/// The real backend server with every route, in this process on a free loopback port, keeping
/// its data in a fresh folder and reading the repository's content. It speaks plain HTTP, so the
/// client needs an engine::net::LoopbackHttpScope while it talks to it.
class LiveServer
{
public:
    LiveServer();
    ~LiveServer();
    LiveServer(const LiveServer&) = delete;
    LiveServer& operator=(const LiveServer&) = delete;

    std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    /// Settings with this server's address, key and secrets, as its connection file holds them.
    std::shared_ptr<Orvane::ConnectionConfig> MakeConnectionConfig() const;
    Server::Storage& Storage() { return *m_storage; }
    Server::Router& Router() { return *m_router; }
    const std::filesystem::path& Folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
    Server::Identity m_identity;
    Server::ServerContent m_content;
    std::unique_ptr<Server::Storage> m_storage;
    std::unique_ptr<Server::Router> m_router;
    std::unique_ptr<Server::BackendServer> m_server;
    std::thread m_thread;
    int m_port = 0;
};

}  // namespace Tarnby::Online::Testing
