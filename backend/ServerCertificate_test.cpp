// A backend server with a self-signed certificate of its own, named in the connection settings.

#include <httplib.h>

#include <atomic>
#include <fstream>
#include <gtest/gtest.h>
#include <thread>

#include "backend/ConnectionConfig.h"
#include "backend/CoreObjectManager.h"
#include "backend/WWWDownloader.h"
#include "backend/testing/BackendTestRig.h"
#include "engine/content/BundleDownload.h"
#include "engine/testing/SelfSignedCertificate.h"
#include "engine/testing/TempFolder.h"
#include "engine/testing/TestBundle.h"

namespace Tarnby::Orvane {
namespace {

/// A TLS server on 127.0.0.1 that answers the handshake and serves one payload, counting hits.
class TlsBackend
{
public:
    // The handlers count hits only once a request has arrived over TLS, so a client that refuses
    // the certificate leaves the count unchanged.
    TlsBackend(const std::filesystem::path& certPath, const std::filesystem::path& keyPath)
        : m_server(certPath.c_str(), keyPath.c_str())
    {
        m_server.Post("/handshake", [this](const httplib::Request&, httplib::Response& out) {
            ++m_hits;
            out.set_content(R"({"address":"127.0.0.1"})", "application/json");
        });
        const std::vector<std::uint8_t> zip = engine::testing::BundleZipBytes({
            {"bundle.xml", engine::testing::MakeBundleManifest("payload", "1", {{"rules", "text", "rules.json"}})},
            {"rules.json", R"({"a":1})"},
        });
        // The handler owns its copy of the archive, because zip ends with the constructor while
        // requests come later.
        m_server.Get("/payloads/rules", [this, body = std::string(zip.begin(), zip.end())](const httplib::Request&,
                                                                                          httplib::Response& out) {
            ++m_hits;
            out.set_content(body, "application/zip");
        });
        // Binding comes before the thread starts, so the port is known to BaseUrl as soon as the
        // constructor returns. Letting the system choose it allows two servers to run side by
        // side.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // Returns only once the server runs, so a test's first request finds it listening and the
        // destructor has a running loop to stop.
        while (!m_server.is_running())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~TlsBackend()
    {
        // listen_after_bind returns only after the stop, so the join must come second. Destroying
        // a thread that was not joined would end the process.
        m_server.stop();
        m_thread.join();
    }

    std::string BaseUrl() const { return "https://127.0.0.1:" + std::to_string(m_port); }
    int Hits() const { return m_hits.load(); }

private:
    httplib::SSLServer m_server;
    std::thread m_thread;
    int m_port = 0;
    // Atomic because the server's threads count while the test's thread reads.
    std::atomic<int> m_hits{0};
};

class ServerCertificateTest : public ::testing::Test
{
protected:
    ServerCertificateTest()
    {
        // Both files must exist before the servers are made, since SSLServer loads them in its
        // constructor.
        engine::testing::WriteSelfSignedCertificate(m_folder / "cert.pem", m_folder / "key.pem");
        m_own = std::make_unique<TlsBackend>(m_folder / "cert.pem", m_folder / "key.pem");
        // The same certificate on another port: another address, which it must not vouch for.
        m_other = std::make_unique<TlsBackend>(m_folder / "cert.pem", m_folder / "key.pem");
    }

    /// Connection settings for the own server as its first start writes them, the certificate
    /// named beside them.
    std::shared_ptr<ConnectionConfig> Settings(bool namingTheCertificate)
    {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete when LoadFromFile reads it. The address holds the port chosen at run time, so
        // m_own must already exist.
        std::ofstream(m_folder / "connection.json")
            << R"({"AppKey":"key","AppSecretBytes":"00112233445566778899aabbccddeeff",)"
            << R"("ControlBytes":"ffeeddccbbaa99887766554433221100","SubURL":")" << m_own->BaseUrl() << R"(")"
            << (namingTheCertificate ? R"(,"Certificate":"cert.pem")" : "") << "}";
        return ConnectionConfig::LoadFromFile(m_folder / "connection.json");
    }

    // Pumps the rig until the completion callback has run, whether the download worked or not. The
    // pointer is kept alive by m_download, which the next call replaces, so read one result before
    // asking for another.
    engine::content::BundleDownload* Download(const std::string& url)
    {
        int calls = 0;
        m_download = CoreObjectManager::Downloader()->DownloadPayload(
            "rules", url, 1, 0, {}, [&](const std::any&, engine::content::BundleDownload*) { ++calls; });
        EXPECT_TRUE(m_rig.PumpUntil([&] { return calls > 0; }));
        return m_download.get();
    }

    // Members are destroyed in reverse order: the download and the rig go before the servers, and
    // the folder with the certificate files goes last.
    engine::testing::TempFolder m_folder;
    std::unique_ptr<TlsBackend> m_own;
    std::unique_ptr<TlsBackend> m_other;
    Testing::BackendTestRig m_rig;
    std::shared_ptr<engine::content::BundleDownload> m_download;
};

TEST_F(ServerCertificateTest, TheNamedServerIsTrustedWithItsCertificateAndNoOtherAddressIs)
{
    const auto settings = Settings(true);
    ASSERT_NE(settings, nullptr);
    m_rig.Manager().SetConnectionConfig(settings);
    ASSERT_TRUE(m_rig.Connect());
    EXPECT_EQ(m_own->Hits(), 1);

    engine::content::BundleDownload* own = Download(m_own->BaseUrl() + "/payloads/rules");
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own->Bundle(), nullptr) << own->Error();
    // One hit from the handshake and one from the payload.
    EXPECT_EQ(m_own->Hits(), 2);

    engine::content::BundleDownload* other = Download(m_other->BaseUrl() + "/payloads/rules");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->Bundle(), nullptr);
    EXPECT_NE(other->Error().find("certificate"), std::string::npos) << other->Error();
    // The refusal comes during the TLS handshake, before any handler runs, hence no hit.
    EXPECT_EQ(m_other->Hits(), 0);
}

// The settings differ from the other test's only in the missing certificate name. The self-signed
// certificate is then refused for the connection and for the download alike, and the server counts
// nothing.
TEST_F(ServerCertificateTest, WithoutACertificateNamedTheSystemsTrustApplies)
{
    const auto settings = Settings(false);
    ASSERT_NE(settings, nullptr);
    m_rig.Manager().SetConnectionConfig(settings);
    m_rig.Enable();
    m_rig.Frame(0.5f);
    ASSERT_TRUE(m_rig.WaitForHttp());
    m_rig.Frame(0.0f);
    EXPECT_FALSE(m_rig.Manager().IsReady());
    EXPECT_EQ(m_own->Hits(), 0);

    engine::content::BundleDownload* own = Download(m_own->BaseUrl() + "/payloads/rules");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->Bundle(), nullptr);
    EXPECT_EQ(m_own->Hits(), 0);
}

}  // namespace
}  // namespace Tarnby::Orvane
