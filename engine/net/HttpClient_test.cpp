/*
 * Exercises HttpClient against live servers on the loopback interface, over plain HTTP and over
 * TLS with self-signed certificates. A typical test registers an answer, sends a request, polls
 * until it is done, then checks both the request and what the server recorded. Polling happens on
 * the test's own thread, either directly or through engine frames, and nothing moves without it.
 * The httplib servers started here each listen on a thread that must be stopped and then joined
 * before the server goes away.
 */
#include "engine/net/HttpClient.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/RoutineRunner.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/testing/SelfSignedCertificate.h"
#include "engine/testing/TestHttpServer.h"

namespace engine::net {
namespace {

using namespace std::chrono_literals;
using engine::testing::TestHttpResponse;
using Clock = std::chrono::steady_clock;

// The number of polls shows that a wait was spread over many calls, the longest one that no single
// call blocked.
struct PollStats
{
    int m_polls = 0;
    Clock::duration m_longestPoll{};
};

// Polls like a frame loop would, one poll per "frame".
PollStats PollUntilDone(HttpClient& client, const HttpRequest& request, Clock::duration limit = 10s)
{
    PollStats stats;
    Clock::time_point end = Clock::now() + limit;
    // Reaching the limit ends the loop without failing the test, so callers check IsDone or the
    // result themselves. The request is tested before each poll, so one that is already done costs
    // none.
    while (!request.IsDone() && Clock::now() < end) {
        Clock::time_point start = Clock::now();
        client.Poll();
        stats.m_longestPoll = std::max(stats.m_longestPoll, Clock::now() - start);
        ++stats.m_polls;
        // Gives the server time to work and keeps the loop from spinning.
        std::this_thread::sleep_for(2ms);
    }
    return stats;
}

TestHttpResponse PlainText(std::string body)
{
    TestHttpResponse response;
    response.m_body = std::move(body);
    response.m_contentType = "text/plain";
    return response;
}

class HttpClientTest : public ::testing::Test
{
protected:
    // Declared before the client, so it is destroyed after it and still exists while the client
    // aborts what is left.
    engine::testing::TestHttpServer m_server;
    HttpClient m_client;
};

TEST_F(HttpClientTest, PostWithHeadersAndJsonBodyReturnsStatusBodyAndHeaders)
{
    TestHttpResponse reply;
    reply.m_body = R"({"address":"here"})";
    reply.m_headers = {{"X-Reply", "yes"}};
    m_server.Respond("POST", "/handshake", reply);

    const std::string body = R"({"msg":{"nonce":"ab"},"key":"k","hash":"00"})";
    // The lower-case name replaces the form content type that libcurl would put on a POST by
    // itself. The server is asked for "Content-Type" below, so the lookup there has to ignore
    // case.
    auto request = m_client.Post(m_server.Url("/handshake"),
                                 {{"content-type", "application/json"}, {"Accept-Language", "en,*;q=0.5"}}, body, 5.0f);
    PollUntilDone(m_client, *request);

    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result(), HttpResult::Success);
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->ResponseText(), R"({"address":"here"})");
    // The reply was given "X-Reply"; the different case here checks the case-blind lookup.
    EXPECT_EQ(request->GetResponseHeader("x-reply"), "yes");
    EXPECT_EQ(request->GetResponseHeader("Content-Type"), "application/json");
    // Completion removes the request from the client even though the test still holds it.
    EXPECT_EQ(m_client.ActiveCount(), 0u);

    auto received = m_server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].m_method, "POST");
    EXPECT_EQ(received[0].m_path, "/handshake");
    EXPECT_EQ(received[0].m_body, body);
    EXPECT_EQ(received[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(received[0].Header("accept-language"), "en,*;q=0.5");
    // Shows that the valueless "Expect:" entry in the header list removes the header and does not
    // send an empty one.
    EXPECT_FALSE(received[0].Header("Expect"));
}

// A coroutine copies its parameters into its frame, so the url survives the temporary passed in,
// while client and body are pointers that must outlive the routine. The request lives in that
// frame too, which keeps it alive across the co_yield that only borrows it.
Routine FetchPage(HttpClient* client, std::string url, std::string* body)
{
    std::unique_ptr<HttpRequest> request = client->Get(url, {}, 5.0f);
    co_yield *request;
    *body = request->ResponseText();
}

TEST_F(HttpClientTest, RoutineWaitsForARequestAcrossFrames)
{
    TestHttpResponse page;
    page.m_body = "promo";
    m_server.Respond("GET", "/promo", page);

    RoutineRunner runner;
    const int key = 0;
    std::string body;
    runner.Start(FetchPage(&m_client, m_server.Url("/promo"), &body), &key, &key);
    // Poll runs ahead of the resume calls, so a request that completes in this frame is already
    // done when the routine is looked at. The cap on frames turns a routine that never wakes into
    // a failed expectation.
    for (int frame = 0; frame < 5000 && runner.Count() > 0; ++frame) {
        m_client.Poll();
        runner.ResumeAfterUpdate(frame / 60.0f, frame / 60.0f);
        runner.ResumeEndOfFrame();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(body, "promo");
}

TEST_F(HttpClientTest, EngineFramesPollTheSharedClient)
{
    m_server.Respond("GET", "/page", {});
    Engine engine;
    auto request = HttpClient::Shared().Get(m_server.Url("/page"), {}, 5.0f);
    for (int frame = 0; frame < 5000 && !request->IsDone(); ++frame) {
        // The test never calls Poll, so the request can finish only if the engine's step polls the
        // shared client.
        engine.Step(1.0f / 60.0f);
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(request->Result(), HttpResult::Success);
}

TEST_F(HttpClientTest, RequestAdvancesOnlyWhenPolled)
{
    m_server.Respond("GET", "/page", {});
    auto request = m_client.Get(m_server.Url("/page"));

    // Far longer than a loopback exchange takes, so any progress made without polling would show
    // up in the checks below.
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(request->Result(), HttpResult::InProgress);
    EXPECT_EQ(m_server.RequestCount(), 0u);

    PollUntilDone(m_client, *request);
    EXPECT_EQ(request->Result(), HttpResult::Success);
    // Exactly one: the idle time before the first poll neither lost nor repeated the request.
    EXPECT_EQ(m_server.RequestCount(), 1u);
}

TEST_F(HttpClientTest, ServerThatNeverAnswersTimesOutWithoutBlockingAPoll)
{
    TestHttpResponse hang;
    hang.m_neverAnswer = true;
    m_server.Respond("POST", "/slow", hang);

    Clock::time_point start = Clock::now();
    // 0.5 s becomes a libcurl time-out of 500 ms.
    auto request = m_client.Post(m_server.Url("/slow"), {{"content-type", "application/json"}}, "{}", 0.5f);
    PollStats stats = PollUntilDone(m_client, *request);

    ASSERT_TRUE(request->IsDone());
    // The lower bound sits 50 ms under the time-out to leave room for timer rounding.
    EXPECT_GE(Clock::now() - start, 450ms);
    // At 2 ms of sleep per round, half a second allows some 250 polls; 10 is low enough for a slow
    // machine and still rules out one long blocking call.
    EXPECT_GT(stats.m_polls, 10);
    EXPECT_LT(stats.m_longestPoll, 100ms);
    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
    // This text is libcurl's own, passed on by Poll, so only a part of it is compared.
    EXPECT_NE(request->Error().find("timed out"), std::string::npos) << request->Error();
    // No status line arrived, although the server did receive the request, as the count below
    // shows.
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_EQ(m_server.RequestCount(), 1u);
}

TEST_F(HttpClientTest, SlowAnswerWithinTheTimeOutSucceeds)
{
    TestHttpResponse slow;
    slow.m_body = "late";
    // Well inside the 5 s limit, yet long enough for many polls to pass while the answer is
    // pending.
    slow.m_delay = 200ms;
    m_server.Respond("POST", "/slow", slow);

    auto request = m_client.Post(m_server.Url("/slow"), {}, "{}", 5.0f);
    PollStats stats = PollUntilDone(m_client, *request);

    EXPECT_EQ(request->Result(), HttpResult::Success);
    EXPECT_EQ(request->ResponseText(), "late");
    EXPECT_GT(stats.m_polls, 10);
}

TEST_F(HttpClientTest, RefusedConnectionIsANetworkError)
{
    engine::testing::RefusingPort closed;
    auto request = m_client.Post(closed.Url("/handshake"), {}, "{}", 5.0f);
    PollUntilDone(m_client, *request);

    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
    // Asks only for some text, as the wording comes from libcurl.
    EXPECT_FALSE(request->Error().empty());
    EXPECT_EQ(request->ResponseCode(), 0);
}

TEST_F(HttpClientTest, StatusesFromFourHundredUpAreProtocolErrorsThatKeepTheBody)
{
    // m_error is the entire status line: Poll uses the line stored by OnHeader, with its line end
    // trimmed, as the error.
    struct Case { std::string m_path; int m_status; const char* m_error; };
    const Case cases[] = {
        {"/boom", 500, "HTTP/1.1 500 Internal Server Error"},
        {"/denied", 401, "HTTP/1.1 401 Unauthorized"},
        {"/missing", 404, "HTTP/1.1 404 Not Found"},
    };
    TestHttpResponse boom;
    boom.m_status = 500;
    boom.m_body = R"({"error":"down"})";
    m_server.Respond("POST", "/boom", boom);
    TestHttpResponse denied;
    denied.m_status = 401;
    denied.m_body = "no";
    m_server.Respond("POST", "/denied", denied);

    // No answer is registered for /missing, so its 404 is what the server gives for an unknown
    // path. No time-out is passed either, and the limit in PollUntilDone bounds the wait.
    for (const Case& c : cases) {
        auto request = m_client.Post(m_server.Url(c.m_path), {}, "{}");
        PollUntilDone(m_client, *request);
        ASSERT_TRUE(request->IsDone()) << c.m_path;
        EXPECT_EQ(request->Result(), HttpResult::ProtocolError) << c.m_path;
        EXPECT_EQ(request->ResponseCode(), c.m_status) << c.m_path;
        EXPECT_EQ(request->Error(), c.m_error) << c.m_path;
    }
    // The requests of the loop are gone by now, so the kept body is checked on a new one.
    auto again = m_client.Post(m_server.Url("/boom"), {}, "{}");
    PollUntilDone(m_client, *again);
    EXPECT_EQ(again->ResponseText(), R"({"error":"down"})");
}

TEST_F(HttpClientTest, GetFetchesAPageWithItsQueryIntoMemory)
{
    TestHttpResponse page;
    // Larger than the pieces libcurl hands to OnBody, 16 KB by default, so the body has to be put
    // together over several calls.
    page.m_body = std::string(200000, 'x');
    page.m_contentType = "text/html";
    m_server.Respond("GET", "/services/xpromo/xpromo/", page);

    auto request = m_client.Get(m_server.Url("/services/xpromo/xpromo/?games%5b%5d=dwk&sessions=3"));
    PollUntilDone(m_client, *request);

    EXPECT_EQ(request->Result(), HttpResult::Success);
    EXPECT_EQ(request->ResponseBody().size(), 200000u);
    auto received = m_server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].m_method, "GET");
    // %5b%5d is the encoded form of [], so finding the key this way shows that the query went out
    // intact.
    EXPECT_EQ(received[0].Query("games[]"), "dwk");
    EXPECT_EQ(received[0].Query("sessions"), "3");
}

TEST_F(HttpClientTest, AbortAndDestroyEndRunningRequests)
{
    TestHttpResponse hang;
    hang.m_neverAnswer = true;
    m_server.Respond("GET", "/hang", hang);

    auto aborted = m_client.Get(m_server.Url("/hang"));
    auto dropped = m_client.Get(m_server.Url("/hang"));
    // Both requests get time to connect and be left hanging, so what follows ends transfers that
    // are really under way.
    for (int i = 0; i < 20; ++i) {
        m_client.Poll();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(m_client.ActiveCount(), 2u);

    aborted->Abort();
    EXPECT_TRUE(aborted->IsDone());
    EXPECT_EQ(aborted->Result(), HttpResult::ConnectionError);
    EXPECT_EQ(aborted->Error(), "Request aborted");
    // A second Abort must return early and leave result and error as they were.
    aborted->Abort();
    EXPECT_EQ(aborted->Error(), "Request aborted");

    // Destroying a running request has to take it out of the client's list and multi handle.
    dropped.reset();
    EXPECT_EQ(m_client.ActiveCount(), 0u);
    // Would reach into the freed request if anything of it were still attached.
    m_client.Poll();
}

TEST(HttpClientLifetimeTest, DestroyingTheClientAbortsWhatIsStillRunning)
{
    engine::testing::TestHttpServer server;
    TestHttpResponse hang;
    hang.m_neverAnswer = true;
    server.Respond("GET", "/hang", hang);

    // Declared outside the block so that it outlives the client. When it is destroyed later, its
    // link to the client must already be cut.
    std::unique_ptr<HttpRequest> request;
    {
        HttpClient client;
        request = client.Get(server.Url("/hang"));
        // One poll gets the transfer going, so the destructor meets a connection in progress and
        // not just a queued request.
        client.Poll();
    }
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
}

TEST_F(HttpClientTest, HeaderWithALineBreakIsNotSent)
{
    m_server.Respond("GET", "/page", {});
    engine::testing::ConsoleCapture console;
    // Sent as it stands, the value would end its line and start a second header, X-Injected. The
    // client drops the whole entry and still sends the request with the remaining header.
    auto request = m_client.Get(m_server.Url("/page"), {{"X-Lang", "en\r\nX-Injected: 1"}, {"X-Ok", "1"}});
    PollUntilDone(m_client, *request);

    EXPECT_EQ(request->Result(), HttpResult::Success);
    auto received = m_server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_FALSE(received[0].Header("X-Injected"));
    EXPECT_FALSE(received[0].Header("X-Lang"));
    EXPECT_EQ(received[0].Header("X-Ok"), "1");
    // The caller learns of the dropped header only from this warning, since the request itself
    // succeeds.
    EXPECT_TRUE(console.Contains(LogSeverity::Warning, "header"));
}

TEST_F(HttpClientTest, AddressesOtherThanHttpAreRefused)
{
    // m_requireHttps is off here, so the constructor lets these through and it is libcurl that
    // rejects them during polling.
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "not a url"}) {
        auto request = m_client.Get(url);
        PollUntilDone(m_client, *request);
        ASSERT_TRUE(request->IsDone()) << url;
        EXPECT_EQ(request->Result(), HttpResult::ConnectionError) << url;
        EXPECT_TRUE(request->ResponseBody().empty()) << url;
    }
}

// A self-signed certificate for 127.0.0.1, written to PEM files for the TLS server.
class SelfSignedCertificate
{
public:
    // The folder must exist already. The files are left in place for the owner of the folder to
    // remove.
    explicit SelfSignedCertificate(const std::filesystem::path& folder)
        : m_certPath(folder / "cert.pem"), m_keyPath(folder / "key.pem")
    {
        engine::testing::WriteSelfSignedCertificate(m_certPath, m_keyPath);
    }

    std::string CertPath() const { return m_certPath.string(); }
    std::string KeyPath() const { return m_keyPath.string(); }

private:
    std::filesystem::path m_certPath;
    std::filesystem::path m_keyPath;
};

// A TLS server on 127.0.0.1 with its own certificate, in a folder of its own.
class TlsServerTest : public ::testing::Test
{
protected:
    // Process id and clock value go into the folder name so that tests running side by side do not
    // share files. The order in the body matters: folder, then certificate files, then the server
    // that loads them.
    TlsServerTest()
        : m_folder(std::filesystem::temp_directory_path() /
                   ("dwk_tls_" + std::to_string(::getpid()) + "_" + std::to_string(Clock::now().time_since_epoch().count())))
    {
        std::filesystem::create_directories(m_folder);
        m_certificate = std::make_unique<SelfSignedCertificate>(m_folder);
        m_server = std::make_unique<httplib::SSLServer>(m_certificate->CertPath().c_str(), m_certificate->KeyPath().c_str());
    }
    ~TlsServerTest() override
    {
        // The thread exists only if Listen was called. stop() makes listen_after_bind return, and
        // without it the join would wait for ever.
        if (m_thread.joinable()) {
            m_server->stop();
            m_thread.join();
        }
        // The server goes before the folder with its certificate files.
        m_server.reset();
        std::filesystem::remove_all(m_folder);
    }
    // Called once, after the handlers are registered. Binding happens before the thread starts, so
    // the port is known for the address; the wait then makes sure that requests, and a later
    // stop(), meet a running server.
    std::string Listen()
    {
        const int port = m_server->bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
        while (!m_server->is_running())
            std::this_thread::sleep_for(1ms);
        return "https://127.0.0.1:" + std::to_string(port);
    }
    // Trusts this fixture's certificate in place of the system's, so verification stays on and
    // still succeeds.
    HttpRequestOptions Trusting(std::string url) const
    {
        HttpRequestOptions options;
        options.m_url = std::move(url);
        options.m_timeoutSeconds = 5.0f;
        options.m_trustedCertificatesFile = m_certificate->CertPath();
        return options;
    }

    std::filesystem::path m_folder;
    std::unique_ptr<SelfSignedCertificate> m_certificate;
    std::unique_ptr<httplib::SSLServer> m_server;
    std::thread m_thread;
};

TEST_F(TlsServerTest, AnHttpsRequestFollowsRedirectsToHttpsButNeverToHttp)
{
    engine::testing::TestHttpServer plain;
    plain.Respond("GET", "/leak", PlainText("in clear"));
    const std::string plainUrl = plain.Url("/leak");
    // plainUrl is captured by reference and has to live as long as requests can arrive.
    m_server->Get("/down", [&](const httplib::Request&, httplib::Response& out) { out.set_redirect(plainUrl); });
    // A relative target resolves against the https address of the request, so this redirect stays
    // on https.
    m_server->Get("/across", [](const httplib::Request&, httplib::Response& out) { out.set_redirect("/page"); });
    m_server->Get("/page", [](const httplib::Request&, httplib::Response& out) { out.set_content("secure", "text/plain"); });
    const std::string base = Listen();
    HttpClient client;

    auto across = client.Send(Trusting(base + "/across"));
    PollUntilDone(client, *across);
    EXPECT_EQ(across->Result(), HttpResult::Success) << across->Error();
    EXPECT_EQ(across->ResponseText(), "secure");

    auto down = client.Send(Trusting(base + "/down"));
    PollUntilDone(client, *down);
    // libcurl refuses the scheme of the redirect target, which makes this a transport failure and
    // not a protocol error.
    EXPECT_EQ(down->Result(), HttpResult::ConnectionError);
    EXPECT_TRUE(down->ResponseBody().empty());
    // The decisive check: the plain server was never contacted, so nothing was sent in clear.
    EXPECT_EQ(plain.RequestCount(), 0u);
}

TEST_F(TlsServerTest, ARequestThatFollowsNoRedirectNeverReachesTheHostARedirectNames)
{
    // Uses the same certificate as the first server, so the client would accept it; a failed
    // verification cannot be why it is not reached.
    httplib::SSLServer other(m_certificate->CertPath().c_str(), m_certificate->KeyPath().c_str());
    // Atomic because the handlers count on the server's threads while the test reads here.
    std::atomic<int> otherHits{0};
    other.Post("/collect", [&](const httplib::Request&, httplib::Response& out) { ++otherHits; out.set_content("{}", "application/json"); });
    other.Get("/collect", [&](const httplib::Request&, httplib::Response& out) { ++otherHits; out.set_content("file", "text/plain"); });
    const int otherPort = other.bind_to_any_port("127.0.0.1");
    std::thread otherThread([&] { other.listen_after_bind(); });
    while (!other.is_running())
        std::this_thread::sleep_for(1ms);
    const std::string elsewhere = "https://127.0.0.1:" + std::to_string(otherPort) + "/collect";
    // 307 keeps method and body, so a followed redirect would send the POST again, body included,
    // to the other server.
    const auto redirect = [&](const httplib::Request&, httplib::Response& out) { out.set_redirect(elsewhere, 307); };
    m_server->Post("/signed", redirect);
    m_server->Get("/download", redirect);
    const std::string base = Listen();
    HttpClient client;

    HttpRequestOptions signedCall = Trusting(base + "/signed");
    signedCall.m_method = HttpMethod::Post;
    signedCall.m_body = {'{', '}'};
    // The only setting that separates this call from the download below, apart from method and
    // body.
    signedCall.m_followRedirects = false;
    auto refused = client.Send(std::move(signedCall));
    PollUntilDone(client, *refused);
    EXPECT_EQ(refused->Result(), HttpResult::ProtocolError);
    EXPECT_EQ(refused->ResponseCode(), 307);
    EXPECT_EQ(otherHits.load(), 0);

    // Downloads still follow a redirect to another https host.
    auto download = client.Send(Trusting(base + "/download"));
    PollUntilDone(client, *download);
    EXPECT_EQ(download->Result(), HttpResult::Success) << download->Error();
    EXPECT_EQ(download->ResponseText(), "file");
    // Still just one hit, the download's; the POST added none.
    EXPECT_EQ(otherHits.load(), 1);

    // Destroying a thread that was not joined would end the program, and joining without stop()
    // would hang.
    other.stop();
    otherThread.join();
}

TEST(HttpClientTlsTest, UntrustedCertificateFailsVerification)
{
    std::filesystem::path folder = std::filesystem::temp_directory_path()
        / ("dwk_tls_" + std::to_string(::getpid()) + "_" + std::to_string(Clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(folder);
    {
        // The inner block ends server and client before their folder is removed.
        SelfSignedCertificate certificate(folder);
        httplib::SSLServer server(certificate.CertPath().c_str(), certificate.KeyPath().c_str());
        // Fails here if the certificate could not be loaded; otherwise the refused connection
        // below could pass for the wrong reason.
        ASSERT_TRUE(server.is_valid());
        server.Get("/", [](const httplib::Request&, httplib::Response& out) { out.set_content("secret", "text/plain"); });
        int port = server.bind_to_any_port("127.0.0.1");
        std::thread thread([&] { server.listen_after_bind(); });
        while (!server.is_running())
            std::this_thread::sleep_for(1ms);

        HttpClient client;
        // Get leaves the trusted file unset, so the system's certificates apply, and this one is
        // not among them.
        auto request = client.Get("https://127.0.0.1:" + std::to_string(port) + "/", {}, 5.0f);
        PollUntilDone(client, *request);

        EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
        EXPECT_NE(request->Error().find("certificate"), std::string::npos) << request->Error();
        // Verification fails during the handshake, before any request is sent, so no part of the
        // page comes back.
        EXPECT_TRUE(request->ResponseBody().empty());
        server.stop();
        thread.join();
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace engine::net

namespace engine::net {
namespace {

TEST_F(HttpClientTest, AReplyBodyOverTheLimitFailsWithItsError)
{
    // Pins the default, so that a change to it is noticed.
    EXPECT_EQ(HttpRequestOptions{}.m_maxBodyBytes, 32u * 1024u * 1024u);
    m_server.Respond("GET", "/big", PlainText(std::string(1000, 'x')));
    // The two limits bracket the body of 1000 bytes. A body exactly as long as the limit is
    // accepted; one byte less of room fails it.
    for (const std::size_t limit : {std::size_t{999}, std::size_t{1000}}) {
        HttpRequestOptions options;
        options.m_url = m_server.Url("/big");
        options.m_maxBodyBytes = limit;
        auto request = m_client.Send(std::move(options));
        PollUntilDone(m_client, *request);
        if (limit < 1000) {
            EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
            EXPECT_EQ(request->Error(), "Response body larger than 999 bytes");
            // What arrived before the refusal must not be left for the caller to take as a whole
            // reply.
            EXPECT_TRUE(request->ResponseBody().empty());
        } else {
            EXPECT_EQ(request->Result(), HttpResult::Success) << request->Error();
            EXPECT_EQ(request->ResponseBody().size(), 1000u);
        }
    }
}

TEST(HttpClientBodyLimitTest, AStreamedBodyWithoutALengthStopsAtTheLimit)
{
    httplib::Server server;
    server.Get("/stream", [](const httplib::Request&, httplib::Response& out) {
        // A chunked reply declares no length, so libcurl cannot refuse it up front and the count
        // kept by OnBody has to stop it. Three pieces of 400 make 1200 bytes: 800 fit, and the
        // rest passes the limit of 1000.
        out.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
            const std::string piece(400, 'x');
            for (int i = 0; i < 3; ++i)
                sink.write(piece.data(), piece.size());
            sink.done();
            return true;
        });
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running())
        std::this_thread::sleep_for(1ms);

    HttpClient client;
    HttpRequestOptions options;
    options.m_url = "http://127.0.0.1:" + std::to_string(port) + "/stream";
    options.m_maxBodyBytes = 1000;
    options.m_timeoutSeconds = 5.0f;
    auto request = client.Send(std::move(options));
    PollUntilDone(client, *request);
    EXPECT_EQ(request->Result(), HttpResult::ConnectionError);
    EXPECT_EQ(request->Error(), "Response body larger than 1000 bytes");
    EXPECT_TRUE(request->ResponseBody().empty());
    server.stop();
    thread.join();
}

TEST(HttpClientSecureAddressTest, OnlyHttpsPassesAndLoopbackHttpOnlyWithinAScope)
{
    const struct
    {
        const char* m_url;
        bool m_secure;
        bool m_secureInScope;
    } cases[] = {
        {"https://backend.example/api", true, true},
        {"HTTPS://backend.example/api", true, true},
        {"http://backend.example/api", false, false},
        {"http://127.0.0.1:8080/api", false, true},
        {"http://localhost/api", false, true},
        {"http://[::1]:80/", false, true},
        {"http://127.0.0.1@evil.example/", false, false},
        {"http://127.0.0.1.evil.example/", false, false},
        {"ftp://127.0.0.1/", false, false},
        {"", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSecureAddress(c.m_url), c.m_secure) << c.m_url;
        // Created after the first check and destroyed with each round, so the next address starts
        // without a scope again.
        LoopbackHttpScope scope;
        EXPECT_EQ(IsSecureAddress(c.m_url), c.m_secureInScope) << c.m_url;
    }

    engine::testing::ConsoleCapture console;
    HttpClient client;
    HttpRequestOptions options;
    options.m_url = "http://backend.example/api";
    options.m_requireHttps = true;
    auto refused = client.Send(std::move(options));
    // No poll is needed: the constructor refuses the address, and Send returns a finished request.
    ASSERT_TRUE(refused->IsDone());
    EXPECT_EQ(refused->Result(), HttpResult::ConnectionError);
    EXPECT_EQ(refused->Error(), "Refused an address that is not https");
    EXPECT_TRUE(console.Contains(LogSeverity::Error, "http://backend.example/api: the address must be https"));
}

}  // namespace
}  // namespace engine::net
