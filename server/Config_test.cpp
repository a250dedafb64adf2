/*
 * Runs the config and payload routes against a rig's storage and follows the client's path: ask
 * for the config, read the offered resources, then download their payloads. ConfigServer ties a
 * router to the rig's identity and clock and to the source tree's content folder, so the tests
 * exercise the real bundles. The tests cover the offered bundles, the paths that must not be
 * served and the cases in which no payload is offered.
 */
#include <gtest/gtest.h>

#include "core/json/Json.h"
#include "engine/content/ContentBundle.h"
#include "server/Payloads.h"
#include "server/Routes.h"
#include "server/testing/ServerRig.h"

namespace Tarnby::Server {
namespace {

using Testing::ServerRig;

/// The config routes of a server reached at a known address, over the rig's storage.
struct ConfigServer
{
    // The router's clock reads rig.m_now through a reference, so the rig must outlive this object,
    // and a later change of m_now reaches the routes.
    explicit ConfigServer(ServerRig& rig, std::string publicUrl = "https://dwk.test:4433")
        : m_rig(rig), m_router(rig.GetStorage(), rig.GetIdentity(), [&rig] { return rig.m_now; })
    {
        m_content.m_folder = std::filesystem::path(DWK_SOURCE_DIR) / "content";
        m_content.m_publicUrl = std::move(publicUrl);
        AddConfigRoutes(m_router, m_content);
    }

    // A reply that is not a dictionary becomes an empty one, so callers check for "resources"
    // before they use it.
    JsonDictionary Config(std::string_view platform = "android")
    {
        JsonDictionary message;
        message.Set("app_version_num", 100);
        message.Set("platform", platform);
        const RawResponse response = m_router.Post("/app_config/get", m_rig.Envelope(message));
        EXPECT_EQ(response.m_status, 200) << response.m_body;
        JsonValue value = JSON::Deserialise(std::string_view(response.m_body));
        return value.IsDictionary() ? value.AsDictionary() : JsonDictionary();
    }

    ServerRig& m_rig;
    // Declared before m_router, so it is destroyed after the router whose routes were set up with
    // it.
    ServerContent m_content;
    Router m_router;
};

TEST(ConfigTest, OffersEachContentBundleWithAPayloadThatDownloadsAsThatBundle)
{
    ServerRig rig;
    ConfigServer server(rig);
    const JsonDictionary reply = server.Config();
    const JsonList* resources = Field::List(reply, "resources");
    ASSERT_NE(resources, nullptr);
    ASSERT_EQ(resources->size(), 3u);
    std::vector<std::string> names;
    for (const JsonValue& element : *resources)
    {
        const JsonDictionary& resource = element.AsDictionary();
        names.push_back(Field::Text(resource, "resource_name"));
        EXPECT_EQ(Field::Text(resource, "resource_version"), "1");
        const JsonDictionary* payload = Field::Object(resource, "payload");
        ASSERT_NE(payload, nullptr);
        const std::string url = Field::Text(*payload, "url");
        const std::string alias = Field::Text(*payload, "alias");
        // The alias is both the last part of the URL and the name the bundle must report once
        // opened.
        EXPECT_EQ(url, "https://dwk.test:4433/payload/" + alias);
        EXPECT_FALSE(url.ends_with(".zip"));
        for (const char* member : {"guid", "hash"})
            EXPECT_EQ(Field::Text(*payload, member).size(), 32u) << member;
        // This checks presence alone: a crc of 0 would pass here and is compared with the bytes
        // further down.
        for (const char* member : {"id", "crc", "version"})
            EXPECT_TRUE(Field::Integer(*payload, member)) << member;

        // The path goes straight to the router, as the host in the URL is not contacted.
        const RawResponse download = server.m_router.Get("/payload/" + alias);
        ASSERT_EQ(download.m_status, 200) << alias;
        std::vector<std::uint8_t> bytes(download.m_body.begin(), download.m_body.end());
        // Comparing as 32 bits accepts a crc sent signed or unsigned: -1 and 4294967295 both
        // become 0xFFFFFFFF. It has to come before the bytes are moved into the loader.
        EXPECT_EQ(Payloads::Crc32(bytes), static_cast<std::uint32_t>(*Field::Integer(*payload, "crc")));
        engine::content::BundleOpenResult opened =
            engine::content::ContentBundle::LoadFromMemory(std::move(bytes), static_cast<std::uint32_t>(*Field::Integer(*payload, "crc")));
        ASSERT_NE(opened.m_bundle, nullptr) << alias;
        EXPECT_EQ(opened.m_bundle->Name(), alias);
    }
    // The order of the resources counts too, and index 1 below relies on it.
    EXPECT_EQ(names, (std::vector<std::string>{"DWKLanguages", "DWKCoreData", "DWKAdCampaign"}));
    // The same content gives the same archive, so a client keeps what it has.
    EXPECT_EQ(Field::Text(*Field::Object(Field::List(server.Config(), "resources")->at(1).AsDictionary(), "payload"), "hash"),
              Field::Text(*Field::Object(resources->at(1).AsDictionary(), "payload"), "hash"));
}

TEST(ConfigTest, DownloadsOnlyTheOfferedBundlesByName)
{
    ServerRig rig;
    ConfigServer server(rig);
    // Near misses of a served name: a path inside a bundle, steps out of the folder (plain and
    // percent-encoded), a missing or extra suffix, another letter case and another route.
    for (const char* path : {"/payload/", "/payload/coredata_android.bundle/bundle.xml", "/payload/../ServerContent.h",
                             "/payload/..%2Fsecret", "/payload/coredata_android", "/payload/coredata_android.bundle.zip",
                             "/payload/COREDATA_ANDROID.BUNDLE", "/payloads/coredata_android.bundle"})
        EXPECT_EQ(server.m_router.Get(path).m_status, 404) << path;
    // Shows that the refusals above come from the names, and that a download needs no config
    // request first.
    EXPECT_EQ(server.m_router.Get("/payload/coredata_android.bundle").m_status, 200);
}

TEST(ConfigTest, AnotherPlatformOrAnUnknownAddressGetsNoPayload)
{
    ServerRig rig;
    // The list must be present though empty, as the test reads through the pointer.
    EXPECT_TRUE(Field::List(ConfigServer(rig).Config("ios"), "resources")->empty());
    ConfigServer unaddressed(rig, "");
    const JsonDictionary reply = unaddressed.Config();
    const JsonList* resources = Field::List(reply, "resources");
    ASSERT_NE(resources, nullptr);
    // The resources are still listed here; what they lack is the payload member.
    ASSERT_EQ(resources->size(), 3u);
    for (const JsonValue& resource : *resources)
        EXPECT_FALSE(resource.AsDictionary().ContainsKey("payload"));
}

}  // namespace
}  // namespace Tarnby::Server
