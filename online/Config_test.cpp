/*
 * Checks that the remote config service delivers the game's asset bundles as resource payloads and
 * that asking again keeps them. The test signs in, sets the app version, requests the config and
 * notes the payload object of each named resource. A second request must then lead to those same
 * objects.
 */
#include <gtest/gtest.h>

#include "backend/RemoteConfigResource.h"
#include "backend/RemoteConfigService.h"
#include "engine/content/BundleDownload.h"
#include "engine/content/ContentBundle.h"
#include "online/testing/OnlineRig.h"

namespace Tarnby::Online {
namespace {

using Orvane::Services::PayloadState;
using Orvane::Services::RemoteConfigService;

// Gives false both when no answer came and when the service reported failure. The value is read
// only after the wait has succeeded.
bool RequestConfig(Testing::OnlineRig& rig)
{
    std::optional<bool> done;
    rig.Service<RemoteConfigService>()->RequestLatestConfig(true, [&](bool success) { done = success; });
    return rig.PumpUntil([&] { return done.has_value(); }) && *done;
}

TEST(OnlineConfigTest, TheGamesBundlesComeAsRemoteConfigPayloadsAndDownloadOnce)
{
    Testing::OnlineRig rig;
    ASSERT_TRUE(rig.SignInAsNewGuest());
    auto* config = rig.Service<RemoteConfigService>();
    config->SetAppVersionForConfigs(100);
    ASSERT_TRUE(RequestConfig(rig));
    EXPECT_TRUE(config->ConfigLoadedFromServer());

    const std::pair<const char*, const char*> bundles[] = {
        {"DWKCoreData", "coredata_android.bundle"},
        {"DWKLanguages", "languages_android.bundle"},
        {"DWKAdCampaign", "adcampaign_android.bundle"},
    };
    // Holds addresses for comparison only. They are added in the order of the bundles table, so
    // entry i belongs to bundles[i].
    std::vector<const engine::content::BundleDownload*> downloads;
    for (const auto& [resourceName, bundleName] : bundles)
    {
        const auto resource = config->GetResource(resourceName);
        // The checks go from resource to state to payload to bundle, so a failure shows the step
        // that was reached, and no null pointer is followed.
        ASSERT_NE(resource, nullptr) << resourceName;
        ASSERT_EQ(resource->PayloadLoadedState(), PayloadState::Downloaded) << resourceName;
        ASSERT_NE(resource->Payload(), nullptr);
        ASSERT_NE(resource->Payload()->Bundle(), nullptr) << resource->Payload()->Error();
        EXPECT_EQ(resource->Payload()->Bundle()->Name(), bundleName);
        downloads.push_back(resource->Payload().get());
    }
    EXPECT_TRUE(config->GetResource("DWKCoreData")->Payload()->Bundle()->Contains("single_player_matches_data"));

    // Asked again, the same archives keep their downloads.
    ASSERT_TRUE(RequestConfig(rig));
    for (std::size_t i = 0; i < downloads.size(); ++i)
        EXPECT_EQ(config->GetResource(bundles[i].first)->Payload().get(), downloads[i]) << bundles[i].first;
}

}  // namespace
}  // namespace Tarnby::Online
