/*
 * Drives the remote config service against a fake backend and its HTTP server, covering refreshes,
 * the offline copy, payload downloads and how often and when results are reported. The fixture
 * serves one real bundle, connects the rig and takes the service from its manager. Tests script a
 * reply with Serve, run it with Refresh and count fetches with Downloads. Replies and downloads
 * advance only as frames are pumped, which Refresh does until the callback has reported. Tests of
 * a new start build a second service over the same manager and the same key-value store.
 */
#include "backend/RemoteConfigService.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "backend/CoreObjectManager.h"
#include "backend/testing/BackendTestRig.h"
#include "core/json/Json.h"
#include "engine/content/BundleDownload.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/testing/TestBundle.h"
#include "store/KeyValueStorage.h"

namespace Tarnby::Orvane::Services {
namespace {

using Core::Storage::KeyValueStorage;
using Testing::BackendTestRig;
using Testing::FakeBackendReply;

constexpr const char* PATH = "/app_config/get";

class RemoteConfigServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::testing::TestHttpResponse bundle;
        const std::vector<std::uint8_t> zip = engine::testing::BundleZipBytes({
            {"bundle.xml", engine::testing::MakeBundleManifest("rules", "1", {{"rules", "text", "rules.json"}})},
            {"rules.json", R"({"a":1})"},
        });
        bundle.m_body.assign(zip.begin(), zip.end());
        bundle.m_contentType = "application/octet-stream";
        // The path has no ".zip" ending although the body is a zip: an address with that ending
        // would make the resource drop its payload description.
        m_rig.Backend().Server().Respond("GET", "/payloads/rules", bundle);
        // A fatal failure in SetUp skips the test body, so the tests can use m_service without
        // checking it for null.
        ASSERT_TRUE(m_rig.Connect());
        m_service = m_rig.Manager().GetService<RemoteConfigService>();
        ASSERT_NE(m_service, nullptr);
        m_service->SetAppVersionForConfigs(100);
    }

    // Builds one payload description as JSON text. Hash and CRC decide whether a held payload
    // counts as unchanged, so they vary by argument while the other fields stay fixed.
    static std::string Payload(const std::string& url, const std::string& hash, std::uint32_t crc = 11)
    {
        return R"({"guid":"p","id":1,"url":")" + url + R"(","hash":")" + hash + R"(","alias":"rules","crc":)" +
               std::to_string(crc) + R"(,"version":2})";
    }

    /// A reply of a plain resource, one with a downloadable payload, one with a packed bundle and
    /// two elements that name no resource.
    std::string StandardReply(const std::string& rulesHash)
    {
        // The number under "n" is there to be left out, since only string key values are kept. The
        // ".zip" address exercises the dropped description, and the last two elements lack a
        // string name.
        return R"({"resources":[
            {"resource_name":"plain","resource_version":"1","key_values":{"a":"x","n":5}},
            {"resource_name":"rules","resource_version":"2","payload":)" +
               Payload(m_rig.Backend().Server().Url("/payloads/rules"), rulesHash) + R"(},
            {"resource_name":"bundle","resource_version":"3","payload":)" +
               Payload(m_rig.Backend().Server().Url("/payloads/bundle.zip"), "z") + R"(},
            {"resource_version":"4"},
            {"resource_name":5,"resource_version":"5"}]})";
    }

    void Serve(const std::string& reply)
    {
        Testing::FakeEndpointOptions options;
        // The config request is sent without a session, so the fake endpoint must not insist on
        // one.
        options.m_requiresSession = false;
        m_rig.Backend().Respond(PATH, FakeBackendReply::Raw(reply), options);
    }

    // Counts GETs for exactly this path since the server started, so a test compares running
    // totals: 1 after the first fetch, still 1 when a download was reused, 2 after a new one.
    std::size_t Downloads(const std::string& path)
    {
        const auto requests = m_rig.Backend().Server().Requests();
        return static_cast<std::size_t>(std::count_if(requests.begin(), requests.end(), [&](const auto& request) {
            return request.m_method == "GET" && request.m_path == path;
        }));
    }

    // What one callback saw at the moment it ran. The handle's state is recorded there, not
    // afterwards, to prove that the handle completes before the callback is called.
    struct Report
    {
        bool m_value;
        bool m_handleComplete;
        bool m_handleData;
    };

    /// Refreshes and runs frames until reported, then a few more to catch a second report.
    std::vector<Report> Refresh(bool forceGetAll, RemoteConfigService* service = nullptr)
    {
        service = service != nullptr ? service : m_service;
        auto reports = std::make_shared<std::vector<Report>>();
        // The callback needs a handle that RequestLatestConfig has yet to return, so both share a
        // box that is filled on return. A request that fails inside the call finds the box empty,
        // and both handle fields are then false.
        auto handle = std::make_shared<std::shared_ptr<RemoteConfigService::Operation>>();
        *handle = service->RequestLatestConfig(forceGetAll, [reports, handle](bool value) {
            reports->push_back({value, *handle && (*handle)->IsComplete(), *handle && (*handle)->Data()});
        });
        // If nothing is reported the list stays empty, which is why callers assert its size before
        // reading reports[0].
        m_rig.PumpUntil([&] { return !reports->empty(); });
        for (int i = 0; i < 5; ++i)
            m_rig.Frame(0.0f);
        EXPECT_TRUE((*handle)->IsComplete());
        // Emptying the box breaks a cycle: the callback holds the box, the box holds the
        // operation, and the operation holds the request that stores the callback.
        handle->reset();
        return *reports;
    }

    static std::vector<std::string> Names(const RemoteConfigService& service)
    {
        std::vector<std::string> names;
        for (const auto& resource : service.Resources())
            names.push_back(resource->Name());
        return names;
    }

    // Declared before the rig, so it is constructed first and destroyed last and spans the rig's
    // whole life.
    engine::testing::ConsoleCapture m_console;
    BackendTestRig m_rig;
    // Not owned here; the rig's manager holds the service.
    RemoteConfigService* m_service = nullptr;
};

TEST_F(RemoteConfigServiceTest, RefreshStoresKeepsUnchangedPayloadsDropsBundlesAndReportsOnce)
{
    Serve(StandardReply("h1"));
    std::vector<Report> reports = Refresh(true);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].m_value);
    EXPECT_TRUE(reports[0].m_handleComplete);
    EXPECT_TRUE(reports[0].m_handleData);
    EXPECT_TRUE(m_service->ConfigLoadedFromServer());
    EXPECT_TRUE(m_service->ConfigPayloadsLoaded());

    EXPECT_EQ(Names(*m_service), (std::vector<std::string>{"plain", "rules", "bundle"}));
    const auto plain = m_service->GetResource("plain");
    EXPECT_EQ(plain->State(), ResourceState::LoadedOnline);
    EXPECT_EQ(plain->GetResourceValue("a", "d"), "x");
    // "n" was the number 5 in the reply, so it was never stored and the default comes back.
    EXPECT_EQ(plain->GetResourceValue("n", "d"), "d");
    EXPECT_EQ(plain->PayloadLoadedState(), PayloadState::None);
    EXPECT_FALSE(m_service->GetResource("bundle")->PayloadDescription().has_value());
    const auto rules = m_service->GetResource("rules");
    EXPECT_EQ(rules->PayloadLoadedState(), PayloadState::Downloaded);
    ASSERT_NE(rules->Payload(), nullptr);
    EXPECT_NE(rules->Payload()->Bundle(), nullptr);
    // Holding this pointer keeps the first download alive, so its address can't be reused and the
    // later identity comparisons are meaningful.
    const auto firstDownload = rules->Payload();
    EXPECT_EQ(Downloads("/payloads/rules"), 1u);
    EXPECT_EQ(Downloads("/payloads/bundle.zip"), 0u);

    // The key is spelled out instead of taken from the service's constant, so changing the
    // constant, which would orphan copies already stored on devices, fails here.
    const std::optional<std::string> stored = KeyValueStorage::TryGetValue<std::string>("orvn:rc:r");
    ASSERT_TRUE(stored.has_value());
    const JsonValue storedList = JSON::Deserialise(*stored);
    ASSERT_TRUE(storedList.IsList());
    // Five elements came in; the two without a string name are neither held nor stored.
    ASSERT_EQ(storedList.AsList().size(), 3u);
    EXPECT_EQ(storedList.AsList()[0].AsDictionary().At("resource_name").AsString(), "plain");
    EXPECT_EQ(JSON::Serialise(storedList.AsList()[0].AsDictionary().At("key_values"), false, true), R"({"a":"x"})");

    // Same hash and CRC: the download is kept, nothing is fetched again; the versions go along.
    reports = Refresh(false);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].m_value);
    EXPECT_EQ(m_service->GetResource("rules")->Payload(), firstDownload);
    EXPECT_EQ(Downloads("/payloads/rules"), 1u);
    const JsonDictionary body = m_rig.Backend().Calls().back().m_message;
    EXPECT_EQ(JSON::Serialise(body.At("app_version_num"), false, true), "100");
    EXPECT_EQ(body.At("platform").AsString(), "android");
    // The versions follow the order of the held list, which is the order of the reply.
    EXPECT_EQ(JSON::Serialise(body.At("resource_versions"), false, true),
              R"({"plain":"1","rules":"2","bundle":"3"})");
    EXPECT_FALSE(body.ContainsKey("session_id"));

    // A changed hash fetches the payload again from the server.
    Serve(StandardReply("h2"));
    reports = Refresh(true);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].m_value);
    EXPECT_EQ(Downloads("/payloads/rules"), 2u);
    EXPECT_NE(m_service->GetResource("rules")->Payload(), firstDownload);
    // A forced refresh leaves the versions out altogether instead of sending an empty dictionary.
    EXPECT_FALSE(m_rig.Backend().Calls().back().m_message.ContainsKey("resource_versions"));

    // The next start, offline, serves the stored copy.
    KeyValueStorage::Dispose();
    m_rig.Manager().ForceDisconnect();
    auto nextStart = std::make_shared<RemoteConfigService>();
    nextStart->Start(m_rig.Manager(), m_rig.Manager());
    EXPECT_EQ(Names(*nextStart), (std::vector<std::string>{"plain", "rules", "bundle"}));
    const auto offline = nextStart->GetResource("rules");
    EXPECT_EQ(offline->State(), ResourceState::LoadedOffline);
    EXPECT_EQ(offline->PayloadDescription()->Hash(), "h2");
    // Start only reads the stored list: the description is back, but no download exists until one
    // is asked for.
    EXPECT_EQ(offline->Payload(), nullptr);
    EXPECT_EQ(nextStart->GetResource("plain")->GetResourceValue("a", "d"), "x");

    // The manager is disconnected, so this refresh fails and must leave the resources loaded from
    // the store untouched.
    reports = Refresh(true, nextStart.get());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].m_value);
    EXPECT_EQ(Names(*nextStart), (std::vector<std::string>{"plain", "rules", "bundle"}));
    EXPECT_FALSE(nextStart->ConfigPayloadsLoaded());
}

// A start with the list stored by an earlier one, whose server has moved: the same content now
// comes from another address, and is fetched from there rather than from the one stored.
TEST_F(RemoteConfigServiceTest, PayloadThatMovedIsFetchedFromItsNewAddress)
{
    // Hash and CRC are the same in the stored list and in the reply; only the address differs, so
    // the test isolates the choice of address.
    const auto reply = [](const std::string& url) {
        return R"({"resources":[{"resource_name":"rules","resource_version":"2","payload":)" + Payload(url, "h") + "}]}";
    };
    const std::string gone = m_rig.Backend().Server().Url("/gone/rules");
    KeyValueStorage::SetValue("orvn:rc:r", R"([{"resource_name":"rules","resource_version":"2","payload":)" + Payload(gone, "h") + "}]");
    auto service = std::make_shared<RemoteConfigService>();
    service->Start(m_rig.Manager(), m_rig.Manager());
    // Confirms the old address really was loaded; otherwise the zero count for it at the end would
    // prove nothing.
    ASSERT_EQ(service->GetResource("rules")->PayloadDescription()->URL(), gone);
    Serve(reply(m_rig.Backend().Server().Url("/payloads/rules")));
    const std::vector<Report> reports = Refresh(true, service.get());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports[0].m_value);
    EXPECT_EQ(service->GetResource("rules")->PayloadLoadedState(), PayloadState::Downloaded);
    EXPECT_EQ(service->GetResource("rules")->PayloadDescription()->URL(), m_rig.Backend().Server().Url("/payloads/rules"));
    EXPECT_EQ(Downloads("/payloads/rules"), 1u);
    EXPECT_EQ(Downloads("/gone/rules"), 0u);
}

TEST_F(RemoteConfigServiceTest, RefreshWithoutPayloadsReportsWithinTheRequestsCompletion)
{
    Serve(R"({"resources":[{"resource_name":"plain","resource_version":"1"}]})");
    bool reportedInsideCompletion = false;
    std::shared_ptr<RemoteConfigService::Operation> handle;
    // Capturing the handle by reference works because the connected rig answers only while frames
    // are pumped, after the assignment has been made.
    handle = m_service->RequestLatestConfig(true, [&](bool value) {
        // With no payload to wait for, the check at the end of DownloadConfigPayloads reports at
        // once, while the request's own completion callback is still running.
        reportedInsideCompletion = value && handle->IsComplete() && handle->Data() &&
                                   handle->GetRequest() != nullptr && handle->GetRequest()->IsComplete();
    });
    ASSERT_TRUE(m_rig.PumpUntil([&] { return handle->IsComplete(); }));
    EXPECT_TRUE(reportedInsideCompletion);
    EXPECT_TRUE(handle->IsSuccessful());
}

// An empty address means the download can't start. That has to count as Error, because a state
// left at Pending would keep the refresh from ever reporting.
TEST_F(RemoteConfigServiceTest, PayloadWithoutAddressStillSettles)
{
    Serve(R"({"resources":[{"resource_name":"r","resource_version":"1","payload":)" + Payload("", "h") + "}]}");
    const std::vector<Report> reports = Refresh(true);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].m_value);
    EXPECT_TRUE(m_service->ConfigPayloadsLoaded());
    EXPECT_EQ(m_service->GetResource("r")->PayloadLoadedState(), PayloadState::Error);
    // The message names the payload by its alias, "rules", not by the resource name "r".
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Warning, "No URL found in payloadDescription for rules"));
}

TEST_F(RemoteConfigServiceTest, FailedDownloadReportsFalseAndIsFetchedAgainNextTime)
{
    // No response is set up for this path, so the download fails although the config request
    // itself succeeds.
    const std::string reply = R"({"resources":[{"resource_name":"r","resource_version":"1","payload":)" +
                              Payload(m_rig.Backend().Server().Url("/payloads/missing"), "h") + "}]}";
    Serve(reply);
    std::vector<Report> reports = Refresh(true);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_FALSE(reports[0].m_value);
    EXPECT_EQ(m_service->GetResource("r")->PayloadLoadedState(), PayloadState::Error);
    // The reply is unchanged, so hash and CRC match the held payload, yet the failed download must
    // be tried again: the total goes from 1 to 2.
    reports = Refresh(true);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(Downloads("/payloads/missing"), 2u);
}

TEST_F(RemoteConfigServiceTest, FailedRequestKeepsTheHeldResources)
{
    Serve(R"({"resources":[{"resource_name":"plain","resource_version":"1"}]})");
    ASSERT_EQ(Refresh(true).size(), 1u);
    // Two ways to fail: an error from the backend, and a reply that succeeds but has no
    // "resources" list. Both must give the same report and keep "plain".
    for (const FakeBackendReply& reply : {FakeBackendReply::Error(1001, "boom"), FakeBackendReply::Raw(R"({"x":1})")})
    {
        Testing::FakeEndpointOptions options;
        options.m_requiresSession = false;
        m_rig.Backend().Respond(PATH, reply, options);
        const std::vector<Report> reports = Refresh(true);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_FALSE(reports[0].m_value);
        EXPECT_FALSE(reports[0].m_handleData);
        EXPECT_EQ(Names(*m_service), (std::vector<std::string>{"plain"}));
        // Both flags were true after the first refresh, so this shows that a failed one clears
        // them.
        EXPECT_FALSE(m_service->ConfigPayloadsLoaded());
        EXPECT_FALSE(m_service->ConfigLoadedFromServer());
    }
}

TEST_F(RemoteConfigServiceTest, OfflineCopyIsReadElementByElement)
{
    struct Case
    {
        const char* m_stored;
        std::vector<std::string> m_names;
    };
    // A dictionary instead of a list and text that isn't JSON both give no resources. In the list,
    // the number 3 and "b", which has no version, are skipped one by one, and the second "a"
    // replaces the first, leaving one name at version 2.
    const Case cases[] = {
        {R"({"resource_name":"a","resource_version":"1"})", {}},
        {"not json at all", {}},
        {R"([{"resource_name":"a","resource_version":"1","key_values":{"k":"1"}},3,{"resource_name":"b"},
             {"resource_name":"a","resource_version":"2"}])",
         {"a"}},
    };
    for (const Case& c : cases)
    {
        KeyValueStorage::SetValue("orvn:rc:r", std::string(c.m_stored));
        // A service on the stack has no shared owner; that is enough here, since Start sends no
        // request.
        RemoteConfigService service;
        service.Start(m_rig.Manager(), m_rig.Manager());
        EXPECT_EQ(Names(service), c.m_names) << c.m_stored;
        if (!c.m_names.empty())
        {
            EXPECT_EQ(service.GetResource("a")->Version(), "2");
        }
    }
}

TEST_F(RemoteConfigServiceTest, HeldPayloadsDownloadWithoutARefresh)
{
    KeyValueStorage::SetValue(
        "orvn:rc:r",
        R"([{"resource_name":"rules","resource_version":"1","payload":)" +
            Payload(m_rig.Backend().Server().Url("/payloads/rules"), "h") + "}]");
    auto service = std::make_shared<RemoteConfigService>();
    service->Start(m_rig.Manager(), m_rig.Manager());
    // Pending also covers a download that hasn't been started, which is the state right after an
    // offline load.
    EXPECT_EQ(service->GetResource("rules")->PayloadLoadedState(), PayloadState::Pending);
    int reports = 0;
    const auto handle = service->DownloadConfigPayloads([&](bool value) {
        EXPECT_TRUE(value);
        ++reports;
    });
    ASSERT_TRUE(m_rig.PumpUntil([&] { return handle->IsComplete(); }));
    EXPECT_TRUE(handle->Data());
    EXPECT_EQ(reports, 1);
    EXPECT_TRUE(service->ConfigPayloadsLoaded());
    // Payloads fetched for the offline list don't count as configuration from the server, so only
    // the payload flag is set.
    EXPECT_FALSE(service->ConfigLoadedFromServer());
    EXPECT_EQ(service->GetResource("rules")->PayloadLoadedState(), PayloadState::Downloaded);
}

TEST(RemoteConfigResourceTest, DescribesItselfAndRoundTrips)
{
    RemoteConfigResource resource;
    const JsonDictionary tree =
        JSON::Deserialise(R"({"resource_name":"n","resource_version":"v","key_values":{"k":"v"}})").AsDictionary();
    ASSERT_TRUE(resource.LoadFromDataTree(tree, false));
    EXPECT_EQ(resource.ToString(),
              R"([RemoteConfigResource: Name=n, Version=v, State=LoadedOffline, ResourceData={"k":"v"}, PayloadDescription=])");
    // With no payload held, the tree has no payload entry at all.
    EXPECT_EQ(JSON::Serialise(JsonValue(resource.ToDataTree()), false, true),
              R"({"resource_name":"n","resource_version":"v","key_values":{"k":"v"}})");
    // Without key values the held ones stay; without a name nothing changes.
    ASSERT_TRUE(resource.LoadFromDataTree(
        JSON::Deserialise(R"({"resource_name":"n","resource_version":"w"})").AsDictionary(), true));
    EXPECT_EQ(resource.GetResourceValue("k", ""), "v");
    // The rejected load passes true and version "x", yet the version stays "w": the checks come
    // before any field is changed.
    EXPECT_FALSE(resource.LoadFromDataTree(JSON::Deserialise(R"({"resource_version":"x"})").AsDictionary(), true));
    EXPECT_EQ(resource.Version(), "w");
    EXPECT_EQ(resource.State(), ResourceState::LoadedOnline);
}

}  // namespace
}  // namespace Tarnby::Orvane::Services
