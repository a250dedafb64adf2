/*
 * Downloads a small zip bundle from a local test server and checks caching, the https requirement
 * and the handling of a missing address. The fixture serves the same bytes at two addresses, one
 * with the bundle ending and one without, so that differences in behaviour come from the address
 * alone. Its Download helper runs frames until the callback has been called, and the tests then
 * examine the finished request.
 */
#include "backend/WWWDownloader.h"

#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <gtest/gtest.h>

#include "backend/CoreObjectManager.h"
#include "backend/testing/BackendTestRig.h"
#include "engine/content/BundleDownload.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/testing/TestBundle.h"
#include "engine/testing/TestHttpServer.h"

namespace Tarnby::Orvane {
namespace {

namespace fs = std::filesystem;

class DownloaderTest : public ::testing::Test
{
protected:
    DownloaderTest()
    {
        // The process id and this counter together give each fixture its own cache folder, so
        // tests running side by side or one after another don't find each other's files.
        static std::atomic<int> s_count{0};
        m_cache = fs::temp_directory_path() /
                  ("orvane_payloads_" + std::to_string(::getpid()) + "_" + std::to_string(s_count++));
        m_zip = engine::testing::BundleZipBytes({
            {"bundle.xml", engine::testing::MakeBundleManifest("payload", "3", {{"rules", "text", "rules.json"}})},
            {"rules.json", R"({"a":1})"},
        });
        // Computed over the finished zip bytes, which are what the server sends, so the CRC handed
        // to the downloader matches.
        m_crc = static_cast<std::uint32_t>(crc32(0L, m_zip.data(), static_cast<uInt>(m_zip.size())));
        engine::testing::TestHttpResponse response;
        response.m_body.assign(m_zip.begin(), m_zip.end());
        response.m_contentType = "application/zip";
        // The upper-case ending also exercises the comparison that ignores letter case.
        m_server.Respond("GET", "/payloads/Rules.ZIP", response);
        m_server.Respond("GET", "/payloads/rules", response);
        m_rig.Enable();
        // Looked up only after the rig is enabled, and not owned by the fixture.
        m_downloader = CoreObjectManager::Downloader();
        m_downloader->SetCacheFolder(m_cache);
    }
    ~DownloaderTest() override
    {
        // The overload with an error code does not throw, which matters in a destructor. A test
        // that cached nothing has no folder to remove.
        std::error_code error;
        fs::remove_all(m_cache, error);
    }

    /// Downloads and runs frames until the callback has run.
    engine::content::BundleDownload* Download(const std::string& url, std::int32_t version)
    {
        engine::content::BundleDownload* finished = nullptr;
        int calls = 0;
        // Storing the handle keeps the request alive after the callback. The raw pointer returned
        // below is therefore good only until the next Download call replaces it.
        m_request = m_downloader->DownloadPayload("rules", url, version, m_crc, std::string("ctx"),
                                                  [&](const std::any& context, engine::content::BundleDownload* r) {
                                                      EXPECT_EQ(std::any_cast<std::string>(context), "ctx");
                                                      finished = r;
                                                      ++calls;
                                                  });
        EXPECT_NE(m_request, nullptr);
        EXPECT_TRUE(m_rig.PumpUntil([&] { return calls > 0; }));
        // Exactly one call is expected, for failed downloads too.
        EXPECT_EQ(calls, 1);
        return finished;
    }

    // Members are destroyed in reverse order, so the request and the rig are gone before the
    // server they talk to.
    engine::testing::TestHttpServer m_server;
    Testing::BackendTestRig m_rig;
    WWWDownloader* m_downloader = nullptr;
    fs::path m_cache;
    std::vector<std::uint8_t> m_zip;
    std::uint32_t m_crc = 0;
    std::shared_ptr<engine::content::BundleDownload> m_request;
};

TEST_F(DownloaderTest, BundleAddressIsCachedByVersionAndChecked)
{
    ASSERT_NE(m_downloader, nullptr);
    engine::content::BundleDownload* first = Download(m_server.Url("/payloads/Rules.ZIP"), 3);
    // The callback receives the same object that the call returned.
    ASSERT_EQ(first, m_request.get());
    ASSERT_NE(first->Bundle(), nullptr) << first->Error();
    EXPECT_FALSE(first->FromCache());
    EXPECT_FALSE(first->CachePath().empty());

    // The same address and version a second time is answered from the cache. From here on the
    // first pointer must not be used.
    engine::content::BundleDownload* again = Download(m_server.Url("/payloads/Rules.ZIP"), 3);
    ASSERT_NE(again->Bundle(), nullptr);
    EXPECT_TRUE(again->FromCache());
    // The entry leaves the queue before its callback runs, so nothing is pending here.
    EXPECT_EQ(m_downloader->PendingDownloads(), 0u);
}

TEST_F(DownloaderTest, OtherAddressesAreFetchedAsTheyAre)
{
    // The content still opens as a bundle, but without the ending no cache path is set, whatever
    // version was passed.
    engine::content::BundleDownload* download = Download(m_server.Url("/payloads/rules"), 3);
    ASSERT_NE(download->Bundle(), nullptr) << download->Error();
    EXPECT_TRUE(download->CachePath().empty());
}

TEST_F(DownloaderTest, APayloadAddressThatIsNotHttpsFailsWithALoggedError)
{
    engine::testing::ConsoleCapture capture;
    // One address has the bundle ending and one does not, because the https rule applies to both.
    for (const char* url : {"http://payloads.example/Rules.ZIP", "http://payloads.example/rules"})
    {
        engine::content::BundleDownload* download = Download(url, 3);
        // A download that fails still hands its request to the callback; only a missing address
        // gives null. The reason is read from Error().
        ASSERT_NE(download, nullptr) << url;
        EXPECT_EQ(download->Bundle(), nullptr) << url;
        EXPECT_EQ(download->Error(), "the address must be https") << url;
        EXPECT_TRUE(capture.Contains(engine::LogSeverity::Error, std::string(url) + " failed: the address must be https"));
    }
    // The refused downloads must not even create the cache folder.
    EXPECT_FALSE(fs::exists(m_cache));
}

TEST_F(DownloaderTest, PayloadWithoutAddressCallsBackWithNone)
{
    engine::testing::ConsoleCapture capture;
    int calls = 0;
    auto request = m_downloader->DownloadPayload("missing", "", 1, 0, {}, [&](const std::any&, engine::content::BundleDownload* r) {
        EXPECT_EQ(r, nullptr);
        ++calls;
    });
    EXPECT_EQ(request, nullptr);
    // No frame has been run, so the callback must have been called inside DownloadPayload.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(capture.Contains(engine::LogSeverity::Warning, "[DownloadPayload]: No URL found in payloadDescription for missing"));
}

}  // namespace
}  // namespace Tarnby::Orvane
