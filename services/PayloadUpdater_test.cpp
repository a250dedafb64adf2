/*
 * Drives the updater against a fake backend and counts the config requests that arrive. The tests
 * work through its public flags: they set up a reason to send, make the request online or offline,
 * and check which flags survive.
 */
#include "services/PayloadUpdater.h"

#include <gtest/gtest.h>

#include "engine/SceneObject.h"
#include "platform/testing/NetworkStateControl.h"
#include "services/testing/ServerManagerRig.h"

namespace {

using services::testing::ServerManagerRig;
using Tarnby::Orvane::Testing::FakeBackendReply;

constexpr const char* CONFIG_PATH = "/app_config/get";

class PayloadUpdaterTest : public ::testing::Test
{
protected:
    PayloadUpdaterTest()
    {
        // An empty object is enough of a reply, since the tests look at the request and the flags
        // rather than at any config content.
        m_rig.Backend().Backend().Respond(CONFIG_PATH, FakeBackendReply::Json(JsonDictionary()));
        m_updater = engine::SceneObject::Create("Payloads")->AddComponent<PayloadUpdater>();
    }

    void LogIn()
    {
        ASSERT_TRUE(m_rig.ConnectBackend());
        ASSERT_TRUE(m_rig.PumpUntil([&] { return m_rig.Logins() == 1; }));
        ASSERT_TRUE(m_rig.Settle());
    }

    std::size_t ConfigRequests() { return m_rig.Backend().Backend().CallCount(CONFIG_PATH); }

    ServerManagerRig m_rig;
    PayloadUpdater* m_updater = nullptr;
};

// The gate returns before any flag is cleared, so the update request stays pending.
TEST_F(PayloadUpdaterTest, AForcedUpdateAloneSendsNothingSinceNoSaveIsEverRecorded)
{
    LogIn();
    m_updater->ForcePayloadUpdate();
    m_updater->RequestLatestConfig();
    ASSERT_TRUE(m_rig.Settle());

    EXPECT_EQ(ConfigRequests(), 0u);
    EXPECT_TRUE(m_updater->do_update);
    EXPECT_FALSE(m_updater->download_in_progress);
}

// Three requests are made but one is sent. The first is offline and keeps the retry, the second
// sends and clears it, and the third finds no reason left to send.
TEST_F(PayloadUpdaterTest, ACancelledUpdateRetriesWithOneForcedRequestWhileOnline)
{
    m_updater->CancelUpdate();
    m_updater->RequestLatestConfig();
    EXPECT_TRUE(m_updater->retry) << "offline: nothing is sent and the retry stays asked for";

    LogIn();
    m_updater->RequestLatestConfig();
    EXPECT_TRUE(m_updater->download_in_progress);
    EXPECT_FALSE(m_updater->retry);
    m_updater->RequestLatestConfig();
    ASSERT_TRUE(m_rig.PumpUntil([&] { return ConfigRequests() == 1; }));
    ASSERT_TRUE(m_rig.Settle());

    EXPECT_EQ(ConfigRequests(), 1u);
    for (const auto& call : m_rig.Backend().Backend().Calls()) {
        if (call.m_path == CONFIG_PATH) {
            // The forced request must not list resource versions.
            EXPECT_EQ(call.m_message.Find("resource_versions"), nullptr);
        }
    }
    // Nothing ends the download but a cancel or going offline.
    EXPECT_TRUE(m_updater->download_in_progress);
}

TEST_F(PayloadUpdaterTest, GoingOfflineDuringADownloadEndsItAndAsksForARetry)
{
    LogIn();
    m_updater->CancelUpdate();
    m_updater->RequestLatestConfig();
    ASSERT_TRUE(m_updater->download_in_progress);

    // An online notice must neither end the download nor drop the subscription, or the loss on the
    // next step would go unseen.
    platform::testing::SetNetworkState(NetworkState::Status::Online);
    EXPECT_TRUE(m_updater->download_in_progress);
    platform::testing::SetNetworkState(NetworkState::Status::Offline);
    EXPECT_FALSE(m_updater->download_in_progress);
    EXPECT_TRUE(m_updater->retry);

    // Unsubscribed: a second loss changes nothing.
    m_updater->retry = false;
    // Going online first makes the following loss a real change, which a listener still subscribed
    // would turn into a retry.
    platform::testing::SetNetworkState(NetworkState::Status::Online);
    platform::testing::SetNetworkState(NetworkState::Status::Offline);
    EXPECT_FALSE(m_updater->retry);
}

}  // namespace
