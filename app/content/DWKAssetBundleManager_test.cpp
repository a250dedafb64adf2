/*
 * Tests which source the manager takes a bundle from, what its cache keeps and which completions
 * it raises. The fixture writes a built-in core data bundle whose "origin" text is "built-in" and
 * zips one that says "payload", so the text read back tells which copy was loaded. ListCoreData
 * makes the remote config offer a payload, LoadCoreData runs a load to its completion, and the
 * raised results land in m_completions.
 */
#include "app/content/DWKAssetBundleManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/content/ContentLoadLinks.h"
#include "backend/RemoteConfigService.h"
#include "backend/testing/BackendTestRig.h"
#include "backend/testing/FakeOrvaneBackend.h"
#include "engine/App.h"
#include "engine/SceneObject.h"
#include "engine/TextAsset.h"
#include "engine/content/ContentBundle.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/testing/TempFolder.h"
#include "engine/testing/TestBundle.h"
#include "engine/testing/TestHttpServer.h"

namespace {

using engine::LogSeverity;
using Tarnby::Orvane::Services::RemoteConfigService;
using Tarnby::Orvane::Testing::BackendTestRig;
using Tarnby::Orvane::Testing::FakeBackendReply;

// Gives the manager's IsOnline lookup a live IContentServerManager whose answer a test can switch
// through m_online. The other overrides are empty, as the bundle manager calls only IsOnline.
class FakeServer : public engine::Behaviour, public IContentServerManager
{
public:
    bool IsOnline() const override { return m_online; }
    void PopulateCardLists() override {}
    void LoadDraftLists() override {}
    bool m_online = true;
};

/// The files of a core data bundle whose "origin" text says where it came from.
engine::testing::BundleFiles CoreDataFiles(const std::string& origin, const std::string& version = "3")
{
    return {{"bundle.xml", engine::testing::MakeBundleManifest(DWKAssetBundleManager::CORE_DATA_FILE, version, {{"origin", "text", "origin.txt"}})},
            {"origin.txt", origin}};
}

// The cache and the completion event are static and outlive a fixture, so they are emptied before
// and after each test; a bundle left from one test would be kept by the next and hide its source.
class BundleManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Comes before the handler is added below, because it clears the handler list too.
        DWKAssetBundleManager::ResetForNewRun();
        engine::App::SetContentPath(m_content.Path());
        engine::testing::WriteBundleFolder(m_content.Path() / "DWK/Android" / DWKAssetBundleManager::CORE_DATA_FILE,
                                           CoreDataFiles("built-in"));
        const std::vector<std::uint8_t> zip = engine::testing::BundleZipBytes(CoreDataFiles("payload"));
        m_zip.m_body.assign(zip.begin(), zip.end());
        m_zip.m_contentType = "application/octet-stream";
        DWKAssetBundleManager::onDownloadComplete().Add([this](bool loaded) { m_completions.push_back(loaded); });
        ASSERT_TRUE(m_rig.Connect());
        m_server = engine::SceneObject::Create("Server")->AddComponent<FakeServer>();
        m_manager = engine::SceneObject::Create("Data")->AddComponent<DWKAssetBundleManager>();
    }

    void TearDown() override
    {
        // Drops the handler that captured `this` before the fixture is gone.
        DWKAssetBundleManager::ResetForNewRun();
        engine::App::SetContentPath({});
    }

    /// The remote config lists the core data bundle with a payload at that path.
    void ListCoreData(const std::string& payloadPath)
    {
        const std::string reply = R"({"resources":[{"resource_name":")" + std::string(DWKAssetBundleManager::CORE_DATA_RESOURCE) +
                                  R"(","resource_version":"2","payload":{"guid":"p","id":1,"url":")" +
                                  m_rig.Backend().Server().Url(payloadPath) + R"(","hash":"h","alias":"core","crc":11,"version":2}}]})";
        Tarnby::Orvane::Testing::FakeEndpointOptions options;
        options.m_requiresSession = false;
        m_rig.Backend().Respond("/app_config/get", FakeBackendReply::Raw(reply), options);
        bool settled = false;
        // The callback ignores its result, so `settled` means only that the request has ended,
        // well or not.
        m_rig.Manager().GetService<RemoteConfigService>()->RequestLatestConfig(true, [&](bool) { settled = true; });
        ASSERT_TRUE(m_rig.PumpUntil([&] { return settled; }));
    }

    /// Loads the core data bundle and runs frames until its completion; the text it serves.
    std::string LoadCoreData()
    {
        // Tests may load more than once, so the wait is for growth: with one completion recorded,
        // it ends at the second.
        const std::size_t before = m_completions.size();
        m_manager->DownloadAsset(DWKAssetBundleManager::CORE_DATA_RESOURCE);
        EXPECT_TRUE(m_rig.PumpUntil([&] { return m_completions.size() > before; }));
        // Three further frames give a repeated completion time to reach m_completions, where the
        // exact comparisons would show it.
        for (int i = 0; i < 3; ++i)
            m_rig.Frame(0.0f);
        const auto text = m_manager->GetDataTextAsset("origin");
        return text ? text->Text() : std::string("none");
    }

    engine::testing::ConsoleCapture m_console;
    engine::testing::TempFolder m_content;
    BackendTestRig m_rig;
    engine::testing::TestHttpResponse m_zip;
    FakeServer* m_server = nullptr;
    DWKAssetBundleManager* m_manager = nullptr;
    std::vector<bool> m_completions;
};

TEST_F(BundleManagerTest, OnlinePayloadBeatsTheBuiltInFile)
{
    m_rig.Backend().Server().Respond("GET", "/payloads/core", m_zip);
    ListCoreData("/payloads/core");
    EXPECT_EQ(LoadCoreData(), "payload");
    EXPECT_EQ(m_completions, std::vector<bool>{true});
    EXPECT_EQ(m_manager->CurrentBundleName(), DWKAssetBundleManager::CORE_DATA_FILE);
    ASSERT_EQ(DWKAssetBundleManager::s_dictAssetBundleRefs().size(), 1u);
    // The 3 is from the bundle's own manifest; the remote config lists the payload with version 2.
    EXPECT_EQ(DWKAssetBundleManager::s_dictAssetBundleRefs().begin()->second.version, 3);
}

// A later login loads the bundles again: the payload was taken by the first load, and the bundle
// it gave is kept without a word.
TEST_F(BundleManagerTest, ALaterLoadOfADownloadedBundleKeepsItQuietly)
{
    m_rig.Backend().Server().Respond("GET", "/payloads/core", m_zip);
    ListCoreData("/payloads/core");
    EXPECT_EQ(LoadCoreData(), "payload");
    EXPECT_EQ(LoadCoreData(), "payload");
    EXPECT_EQ(m_completions, (std::vector<bool>{true, true}));
    // A second try at the used payload would end in the fallback warning of DownloadAssetBundle; a
    // count of 0 shows that path was not taken.
    EXPECT_EQ(m_console.Count(LogSeverity::Warning), 0);
}

TEST_F(BundleManagerTest, ADownloadedBundleCanGiveWayToTheBuiltInCopyButABuiltInOneStays)
{
    m_rig.Backend().Server().Respond("GET", "/payloads/core", m_zip);
    ListCoreData("/payloads/core");
    ASSERT_EQ(LoadCoreData(), "payload");
    EXPECT_TRUE(DWKAssetBundleManager::s_dictAssetBundleRefs().begin()->second.downloaded);

    EXPECT_TRUE(DWKAssetBundleManager::ReplaceDownloadedWithBuiltIn(DWKAssetBundleManager::CORE_DATA_FILE));
    const auto text = m_manager->GetDataTextAsset("origin");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text(), "built-in");
    EXPECT_FALSE(DWKAssetBundleManager::s_dictAssetBundleRefs().begin()->second.downloaded);
    // The first refusal is because the entry is now marked built-in, the second because nothing is
    // cached under the ad-campaign name.
    EXPECT_FALSE(DWKAssetBundleManager::ReplaceDownloadedWithBuiltIn(DWKAssetBundleManager::CORE_DATA_FILE));
    EXPECT_FALSE(DWKAssetBundleManager::ReplaceDownloadedWithBuiltIn(DWKAssetBundleManager::AD_CAMPAIGN_FILE));
}

TEST_F(BundleManagerTest, MissingFailedOrOfflinePayloadFallsBackToTheBuiltInFile)
{
    struct Case
    {
        const char* m_label;
        const char* m_payloadPath;   // none: the remote config does not list the bundle
        bool m_online;
    };
    // Keeps the content type and changes only the body, so what fails is opening the bundle, not
    // finding the payload.
    engine::testing::TestHttpResponse corrupt = m_zip;
    corrupt.m_body = "not a zip archive";
    m_rig.Backend().Server().Respond("GET", "/payloads/corrupt", corrupt);
    m_rig.Backend().Server().Respond("GET", "/payloads/core", m_zip);
    // "not listed" runs first because the cases share one rig and none takes back the listing of
    // an earlier one. The offline case offers a good payload, so only m_online can send it to the
    // built-in copy.
    for (const Case& c : {Case{"not listed", nullptr, true}, Case{"payload missing on the server", "/payloads/gone", true},
                          Case{"payload not a bundle", "/payloads/corrupt", true}, Case{"offline", "/payloads/core", false}})
    {
        SCOPED_TRACE(c.m_label);
        // Without this the second case would be served the bundle kept from the first. The
        // handlers go with the cache, hence the new Add below.
        DWKAssetBundleManager::ResetForNewRun();
        m_completions.clear();
        DWKAssetBundleManager::onDownloadComplete().Add([this](bool loaded) { m_completions.push_back(loaded); });
        m_server->m_online = c.m_online;
        if (c.m_payloadPath)
            ListCoreData(c.m_payloadPath);
        EXPECT_EQ(LoadCoreData(), "built-in");
        // A fallback still counts as loaded, and it raises once even where a failed payload made
        // two routines run.
        EXPECT_EQ(m_completions, std::vector<bool>{true});
    }
}

TEST_F(BundleManagerTest, AReloadKeepsTheFirstCachedBundleAndStillCompletes)
{
    LoadCoreData();
    const auto first = DWKAssetBundleManager::GetAssetBundle(DWKAssetBundleManager::CORE_DATA_FILE);
    // Changes both text and version on disk, so a second read of the folder would show as version
    // 9 instead of 3.
    engine::testing::WriteBundleFolder(m_content.Path() / "DWK/Android" / DWKAssetBundleManager::CORE_DATA_FILE,
                                       CoreDataFiles("rewritten", "9"));
    LoadCoreData();
    EXPECT_EQ(DWKAssetBundleManager::GetAssetBundle(DWKAssetBundleManager::CORE_DATA_FILE), first);
    EXPECT_EQ(DWKAssetBundleManager::s_dictAssetBundleRefs().begin()->second.version, 3);
    EXPECT_EQ(m_completions, (std::vector<bool>{true, true}));
}

TEST_F(BundleManagerTest, ABundleThatLoadsFromNowhereCompletesWithAFailure)
{
    // SetUp writes only the core data bundle, so the ad campaign has neither a payload nor a
    // built-in copy.
    m_manager->DownloadAsset(DWKAssetBundleManager::AD_CAMPAIGN_RESOURCE);
    ASSERT_TRUE(m_rig.PumpUntil([&] { return !m_completions.empty(); }));
    EXPECT_EQ(m_completions, std::vector<bool>{false});
    EXPECT_TRUE(DWKAssetBundleManager::s_dictAssetBundleRefs().empty());
    EXPECT_TRUE(m_console.Contains(LogSeverity::Error, "Built-in bundle \"adcampaign_android.bundle\" could not be loaded"));
    EXPECT_EQ(m_manager->GetSprite("banner"), nullptr);
}

TEST_F(BundleManagerTest, TextAssetsComeOnlyFromTheCachedCoreDataBundle)
{
    // Null has two causes in this test: no bundle is cached yet here, and further down the cached
    // one has no "card_data".
    EXPECT_EQ(m_manager->GetDataTextAsset("origin"), nullptr);
    LoadCoreData();
    EXPECT_NE(m_manager->GetDataTextAsset("origin"), nullptr);
    EXPECT_EQ(m_manager->GetDataTextAsset("card_data"), nullptr);
    EXPECT_EQ(DWKAssetBundleManager::GetURL("https://cdn.example.invalid"), "https://cdn.example.invalid/DWK/Android/");
    EXPECT_EQ(DWKAssetBundleManager::FileNameForResource("Unknown"), "");
}

}  // namespace
