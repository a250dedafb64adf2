/*
 * Builds the real server on a fresh folder and runs it on its own thread for as long as the object
 * lives. The constructor goes from identity and storage to router and routes, then binds a port
 * and starts the thread; the destructor undoes this in reverse. Clients reach it through the
 * settings from MakeConnectionConfig.
 */
#include "online/testing/LiveServer.h"

#include <unistd.h>

#include <chrono>
#include <stdexcept>

#include "backend/ConnectionConfig.h"
#include "server/Routes.h"
#include "server/testing/TestStorage.h"

namespace Tarnby::Online::Testing {

namespace {

std::filesystem::path NewFolder()
{
    // Process id, clock reading and counter together keep names apart, both between test processes
    // and between servers made in one process.
    static int count = 0;
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                   ("dwk_live_server_" + std::to_string(::getpid()) + "_" + std::to_string(stamp) +
                                    "_" + std::to_string(count++));
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace

LiveServer::LiveServer() : m_folder(NewFolder())
{
    m_identity = Server::LoadOrCreateIdentity(m_folder);
    m_content.m_folder = std::filesystem::path(DWK_SOURCE_DIR) / "content";
    m_storage = Server::Testing::OpenTestStorage(m_folder);
    m_router = std::make_unique<Server::Router>(*m_storage, m_identity);
    Server::AddAllRoutes(*m_router, m_content);
    m_server = std::make_unique<Server::BackendServer>(*m_router, Server::BackendServer::PlainForTests{});
    // Port 0 lets the system pick a free one. BaseUrl is meaningful only after this, so the public
    // address is filled in below, before the thread starts serving.
    m_port = m_server->Bind(0);
    if (m_port <= 0)
        throw std::runtime_error("the live server cannot bind a loopback port");
    m_content.m_publicUrl = BaseUrl();
    m_thread = std::thread([this] { m_server->Run(); });
    // Returns only once the server is running, so a client may connect straight after
    // construction.
    while (!m_server->IsRunning())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LiveServer::~LiveServer()
{
    // Run has to end before the join can return, and the thread must be gone before the server,
    // router and storage it uses are released.
    m_server->Stop();
    if (m_thread.joinable())
        m_thread.join();
    m_server.reset();
    m_router.reset();
    m_storage.reset();
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

std::shared_ptr<Orvane::ConnectionConfig> LiveServer::MakeConnectionConfig() const
{
    auto config = std::make_shared<Orvane::ConnectionConfig>();
    config->SetName("LiveServer");
    config->AppKey = m_identity.m_appKey;
    config->AppSecretBytes.Bytes = m_identity.m_secret;
    config->ControlBytes = m_identity.m_control;
    config->SubURL = BaseUrl();
    return config;
}

}  // namespace Tarnby::Online::Testing
