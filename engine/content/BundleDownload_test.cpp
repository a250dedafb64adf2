/*
 * Runs BundleDownload against a test HTTP server and checks what it returns, logs and leaves in
 * its cache folder. The fixture builds a small zip bundle in memory and serves it at one address;
 * each test starts a download with its own options and then polls the client until the download
 * settles. The server's request count shows whether the network was used, and the files in the
 * temporary folder show what was cached.
 */
#include "engine/content/BundleDownload.h"

#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "engine/testing/TempFolder.h"

#include "engine/net/HttpClient.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/testing/TestBundle.h"
#include "engine/testing/TestHttpServer.h"

namespace engine::content {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

using engine::testing::TempFolder;

// The checksum that tests pass as the expected CRC. Starting from 0 gives the standard CRC-32 of
// the whole buffer, and one call is enough because the test archive is far below the range of
// uInt.
std::uint32_t Crc(const Bytes& bytes)
{
    return static_cast<std::uint32_t>(crc32(0L, bytes.data(), static_cast<uInt>(bytes.size())));
}

// GoogleTest makes a new fixture for each test, so request counts and the cache folder do not
// carry over. The constructor body reads m_zip, which the initialiser list has filled by then.
class BundleDownloadTest : public ::testing::Test
{
protected:
    BundleDownloadTest()
        : m_zip(engine::testing::BundleZipBytes({
            {"bundle.xml", engine::testing::MakeBundleManifest("campaign_android", "3",
                                                               {{"overrides", "text", "overrides.json"}})},
            {"overrides.json", R"({"swap":[]})"},
        }))
    {
        engine::testing::TestHttpResponse reply;
        reply.m_body.assign(m_zip.begin(), m_zip.end());
        reply.m_contentType = "application/zip";
        m_server.Respond("GET", "/DWK/Android/campaign_android.bundle", reply);
    }

    std::string Url() const { return m_server.Url("/DWK/Android/campaign_android.bundle"); }

    // Stands in for the frame loop: one poll per frame until the download settles.
    bool Run(const BundleDownload& download)
    {
        // The frame limit makes a stuck download fail the test after at least five seconds of
        // sleeping instead of hanging it.
        for (int frame = 0; frame < 5000 && !download.IsDone(); ++frame) {
            m_client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The loop also ends at the frame limit, so the state is asked once more rather than
        // assumed.
        return download.IsDone();
    }

    engine::testing::ConsoleCapture m_console;
    Bytes m_zip;
    engine::testing::TestHttpServer m_server;
    net::HttpClient m_client;
    TempFolder m_cache;
};

TEST_F(BundleDownloadTest, DownloadedArchiveOpensAsABundle)
{
    // With neither a version nor a cache folder, nothing is stored, which is why CachePath() is
    // expected to be empty.
    BundleDownload download(m_client, {Url(), std::nullopt, Crc(m_zip), 10.0f});
    ASSERT_TRUE(Run(download));
    ASSERT_NE(download.Bundle(), nullptr) << download.Error();
    EXPECT_EQ(download.Error(), "");
    EXPECT_FALSE(download.FromCache());
    EXPECT_EQ(download.CachePath(), fs::path());

    std::unique_ptr<ContentBundle> bundle = download.TakeBundle();
    EXPECT_EQ(bundle->Name(), "campaign_android");
    EXPECT_EQ(bundle->LoadText("overrides"), R"({"swap":[]})");
}

TEST_F(BundleDownloadTest, SameAddressAndVersionComesFromTheCacheWithoutTheNetwork)
{
    {
        // The inner scope destroys the first download and its bundle before the second one asks
        // for the same version.
        BundleDownload first(m_client, {Url(), 3, Crc(m_zip), 10.0f}, m_cache.Path());
        ASSERT_TRUE(Run(first));
        ASSERT_NE(first.Bundle(), nullptr) << first.Error();
        EXPECT_FALSE(first.FromCache());
        EXPECT_TRUE(fs::exists(first.CachePath()));
    }
    EXPECT_EQ(m_server.RequestCount(), 1u);

    BundleDownload again(m_client, {Url(), 3, Crc(m_zip), 10.0f}, m_cache.Path());
    ASSERT_TRUE(Run(again));
    ASSERT_NE(again.Bundle(), nullptr) << again.Error();
    EXPECT_TRUE(again.FromCache());
    EXPECT_EQ(again.Bundle()->LoadText("overrides"), R"({"swap":[]})");
    EXPECT_EQ(m_server.RequestCount(), 1u);

    // The bytes are the same as before; only the version differs, so the second request shows that
    // the version is part of what identifies a cached copy.
    BundleDownload newer(m_client, {Url(), 4, Crc(m_zip), 10.0f}, m_cache.Path());
    ASSERT_TRUE(Run(newer));
    EXPECT_FALSE(newer.FromCache());
    EXPECT_EQ(m_server.RequestCount(), 2u);
}

TEST_F(BundleDownloadTest, TheCacheKeepsOnlyTheNewVersionAndTheOneInUse)
{
    // Carries the same kind of name with another address part. It must survive the pruning below,
    // which concerns one address only.
    const fs::path otherAddress = m_cache.Path() / "00112233445566778899aabbccddeeff_1.bundle";
    std::ofstream(otherAddress, std::ios::binary) << "another address";
    std::vector<fs::path> paths;
    // After version 2 the folder holds 1 and 2; storing 3 then drops 1 and keeps 2, the copy used
    // just before.
    for (const std::int32_t version : {1, 2, 3}) {
        BundleDownload download(m_client, {Url(), version, Crc(m_zip), 10.0f}, m_cache.Path());
        ASSERT_TRUE(Run(download));
        ASSERT_NE(download.Bundle(), nullptr) << download.Error();
        paths.push_back(download.CachePath());
    }
    EXPECT_FALSE(fs::exists(paths[0]));
    EXPECT_TRUE(fs::exists(paths[1]));
    EXPECT_TRUE(fs::exists(paths[2]));
    EXPECT_TRUE(fs::exists(otherAddress));

    // Going back to an older version keeps the one in use until the next download.
    BundleDownload back(m_client, {Url(), 1, Crc(m_zip), 10.0f}, m_cache.Path());
    ASSERT_TRUE(Run(back));
    EXPECT_TRUE(fs::exists(paths[0]));
    EXPECT_FALSE(fs::exists(paths[1]));
    EXPECT_TRUE(fs::exists(paths[2]));
}

TEST_F(BundleDownloadTest, DamagedCachedCopyIsFetchedAgain)
{
    // No CRC is given, so a checksum mismatch cannot be what reveals the damaged copy.
    BundleDownload first(m_client, {Url(), 3, std::nullopt, 10.0f}, m_cache.Path());
    ASSERT_TRUE(Run(first));
    // The temporary stream closes at the end of this statement, so the damage is on disk before
    // the next download looks.
    std::ofstream(first.CachePath(), std::ios::binary | std::ios::trunc) << "not a zip";

    BundleDownload again(m_client, {Url(), 3, std::nullopt, 10.0f}, m_cache.Path());
    ASSERT_TRUE(Run(again));
    ASSERT_NE(again.Bundle(), nullptr) << again.Error();
    EXPECT_FALSE(again.FromCache());
    EXPECT_EQ(m_server.RequestCount(), 2u);
    // The full archive size shows that the fresh download replaced the nine damaged bytes on disk.
    EXPECT_EQ(fs::file_size(again.CachePath()), m_zip.size());
}

TEST_F(BundleDownloadTest, FailuresGiveAnErrorAndNoBundleAndCacheNothing)
{
    engine::testing::TestHttpResponse notZip;
    notZip.m_body = "<html>maintenance</html>";
    m_server.Respond("GET", "/notzip", notZip);

    struct Case { std::string m_label; BundleDownloadOptions m_options; std::string m_error; };
    // Flipping the low eight bits of the right CRC guarantees a mismatch. Each m_error is a
    // fragment looked for in the message, not the whole text.
    const Case cases[] = {
        {"crc", {Url(), 3, Crc(m_zip) ^ 0xffu, 10.0f}, "CRC"},
        {"missing", {m_server.Url("/missing"), 3, std::nullopt, 10.0f}, "404"},
        {"not a zip", {m_server.Url("/notzip"), 3, std::nullopt, 10.0f}, "zip"},
    };
    for (const Case& c : cases) {
        // Without this, an error logged by an earlier case could satisfy the check for a later
        // one.
        m_console.Clear();
        BundleDownload download(m_client, c.m_options, m_cache.Path());
        ASSERT_TRUE(Run(download)) << c.m_label;
        EXPECT_EQ(download.Bundle(), nullptr) << c.m_label;
        EXPECT_NE(download.Error().find(c.m_error), std::string::npos) << c.m_label << ": " << download.Error();
        EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "BundleDownload")) << c.m_label;
        EXPECT_FALSE(fs::exists(download.CachePath())) << c.m_label;
    }
    // Looks at the whole folder, so a leftover under some other name would fail the test too.
    EXPECT_TRUE(fs::is_empty(m_cache.Path()));
}

}  // namespace
}  // namespace engine::content
