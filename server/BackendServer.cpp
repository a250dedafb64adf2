#include "server/BackendServer.h"

#include <httplib.h>

#include <stdexcept>

#include "server/Identity.h"
#include "server/Router.h"

namespace Tarnby::Server {

struct BackendServer::Impl
{
    Impl(Router& router, const Identity& identity)
        : m_router(router),
          m_owned(std::make_unique<httplib::SSLServer>(identity.m_certificateFile.c_str(),
                                                       identity.m_privateKeyFile.c_str())),
          m_server(*m_owned)
    {
        if (!m_server.is_valid())
            throw std::runtime_error("the server's certificate or key in " +
                                     identity.m_certificateFile.parent_path().string() + " cannot be used");
        Install();
    }
    explicit Impl(Router& router) : m_router(router), m_owned(std::make_unique<httplib::Server>()), m_server(*m_owned)
    {
        Install();
    }

    void Install()
    {
        m_server.new_task_queue = [] { return new httplib::ThreadPool(THREADS); };
        // A reply leaves in more than one write: without this each waits for the client's delayed ACK.
        m_server.set_tcp_nodelay(true);
        m_server.set_payload_max_length(MAX_BODY_BYTES);
        m_server.set_read_timeout(10, 0);
        m_server.set_write_timeout(10, 0);
        m_server.set_keep_alive_timeout(KEEP_ALIVE_SECONDS);
        // A busy game keeps its connection instead of paying for a new handshake every few calls.
        m_server.set_keep_alive_max_count(KEEP_ALIVE_CALLS);
        m_server.Post(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            Send(response, m_router.Post(request.path, request.body));
        });
        m_server.Get(R"(/.*)", [this](const httplib::Request& request, httplib::Response& response) {
            Send(response, m_router.Get(request.path));
        });
    }

    static void Send(httplib::Response& response, const RawResponse& raw)
    {
        response.status = raw.m_status;
        response.set_content(raw.m_body, raw.m_contentType);
    }

    Router& m_router;
    std::unique_ptr<httplib::Server> m_owned;
    httplib::Server& m_server;
    bool m_bound = false;
};

BackendServer::BackendServer(Router& router, const Identity& identity)
    : m_impl(std::make_unique<Impl>(router, identity))
{
}

BackendServer::BackendServer(Router& router, PlainForTests) : m_impl(std::make_unique<Impl>(router)) {}

BackendServer::~BackendServer() { Stop(); }

int BackendServer::Bind(int port)
{
    const int bound = port == 0 ? m_impl->m_server.bind_to_any_port("127.0.0.1")
                                : (m_impl->m_server.bind_to_port("127.0.0.1", port) ? port : -1);
    m_impl->m_bound = bound > 0;
    return bound > 0 ? bound : -1;
}

void BackendServer::Run()
{
    if (m_impl->m_bound)
        m_impl->m_server.listen_after_bind();
}

void BackendServer::Stop() { m_impl->m_server.stop(); }

bool BackendServer::IsRunning() const { return m_impl->m_server.is_running(); }

}  // namespace Tarnby::Server
