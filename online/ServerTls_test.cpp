/*
 * Runs the backend server on a local port and posts to it over HTTPS to check which certificate
 * the client accepts and how unsigned and oversized calls are answered. The server runs on its own
 * thread while the test thread polls the client. The identity made in a temporary folder supplies
 * both the server's certificate and the file the client is told to trust. A second test checks
 * that this identity persists in its folder and that its files are closed to other users.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/net/HttpClient.h"
#include "engine/testing/TempFolder.h"
#include "server/BackendServer.h"
#include "server/Identity.h"
#include "server/Router.h"
#include "server/Routes.h"
#include "server/ServerContent.h"
#include "server/Storage.h"

namespace Tarnby::Online {
namespace {

using namespace std::chrono_literals;

// Takes the options by value, so a caller can change one field and send them again. Requests
// advance through Poll on this thread. If the 10 seconds run out, the unfinished request is
// returned; the 5 second timeout set in the test is meant to end it sooner.
std::unique_ptr<engine::net::HttpRequest> PostAndWait(engine::net::HttpClient& client, engine::net::HttpRequestOptions options)
{
    auto request = client.Send(std::move(options));
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!request->IsDone() && std::chrono::steady_clock::now() < deadline)
    {
        client.Poll();
        std::this_thread::sleep_for(1ms);
    }
    return request;
}

TEST(ServerTlsTest, TheServerSpeaksHttpsWithTheCertificateItMadeAndOnlyThatCertificateIsTrusted)
{
    engine::testing::TempFolder folder;
    const Server::Identity identity = Server::LoadOrCreateIdentity(folder.Path());
    const std::unique_ptr<Server::Storage> storage = Server::OpenSqliteStorage(folder.Path() / "dwk-server.sqlite");
    Server::Router router(*storage, identity);
    Server::AddAllRoutes(router, Server::ServerContent{});
    Server::BackendServer server(router, identity);
    // Port 0 lets the system choose a free port, and Bind returns the one it got. The fatal check
    // comes before the thread starts, because leaving the test with an unjoined thread would
    // terminate the process.
    const int port = server.Bind(0);
    ASSERT_GT(port, 0);
    std::thread serving([&] { server.Run(); });
    while (!server.IsRunning())
        std::this_thread::sleep_for(1ms);

    engine::net::HttpClient client;
    engine::net::HttpRequestOptions options;
    options.m_method = engine::net::HttpMethod::Post;
    options.m_url = "https://127.0.0.1:" + std::to_string(port) + "/time";
    options.m_timeoutSeconds = 5.0f;
    options.m_requireHttps = true;
    options.m_followRedirects = false;
    const std::string body = "{}";
    options.m_body.assign(body.begin(), body.end());

    // The system's trust does not know this certificate.
    EXPECT_EQ(PostAndWait(client, options)->Result(), engine::net::HttpResult::ConnectionError);

    // Only the trusted file changes between the two posts. The 401 is an HTTP answer, so it also
    // proves that the TLS handshake succeeded.
    options.m_trustedCertificatesFile = identity.m_certificateFile.string();
    const auto trusted = PostAndWait(client, options);
    EXPECT_EQ(trusted->ResponseCode(), 401);
    EXPECT_NE(trusted->ResponseText().find("Unsigned call"), std::string::npos);

    // A body over the server's limit is refused before any handler reads it.
    engine::net::HttpRequestOptions oversized = options;
    // One byte over the limit. The copy already carries the trusted certificate, so the refusal
    // comes from the server and not from the connection.
    oversized.m_body.assign(Server::BackendServer::MAX_BODY_BYTES + 1, '{');
    EXPECT_EQ(PostAndWait(client, oversized)->ResponseCode(), 413);

    // The same certificate made again elsewhere is another one: the first server is not trusted with it.
    engine::testing::TempFolder other;
    options.m_trustedCertificatesFile = Server::LoadOrCreateIdentity(other.Path()).m_certificateFile.string();
    EXPECT_EQ(PostAndWait(client, options)->Result(), engine::net::HttpResult::ConnectionError);

    // Run has to return before join can. The checks since the thread started are all non-fatal, so
    // a failed one still reaches these two lines.
    server.Stop();
    serving.join();
}

TEST(ServerTlsTest, TheIdentityIsKeptAcrossStartsAndItsFilesAreTheOwnersAlone)
{
    engine::testing::TempFolder folder;
    const Server::Identity first = Server::LoadOrCreateIdentity(folder.Path());
    // The second call finds the first one's files in the folder, so equal keys and signatures show
    // that they were loaded and not made anew.
    const Server::Identity again = Server::LoadOrCreateIdentity(folder.Path());
    EXPECT_EQ(first.m_appKey, again.m_appKey);
    EXPECT_EQ(first.m_secret, again.m_secret);
    EXPECT_EQ(first.Sign("{}"), again.Sign("{}"));
    for (const char* name : {"server-secrets.json", "server-key.pem", "server-cert.pem"})
    {
        const auto permissions = std::filesystem::status(folder.Path() / name).permissions();
        // Masks out the owner's bits: mode 0600 leaves nothing, while 0640 would leave the group's
        // read bit and fail.
        EXPECT_EQ(permissions & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
                  std::filesystem::perms::none)
            << name;
    }
    Server::WriteConnectionFile(first, folder.Path(), "https://127.0.0.1:1");
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "connection.json"));
}

}  // namespace
}  // namespace Tarnby::Online
