/*
 * Checks NetworkState against a desktop device and a real engine. The component asks the device
 * when it is created, so a test sets the reachability or the failure it needs first; the first
 * use, often Listen, then creates the component. From there the tests send reports through the
 * device and compare the current status with the changes collected in m_seen.
 */
#include "platform/device/NetworkState.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/App.h"
#include "engine/Engine.h"
#include "engine/SceneManager.h"
#include "engine/testing/ConsoleCapture.h"
#include "platform/device/NetworkConnectivity.h"
#include "platform/testing/DesktopDeviceScope.h"

namespace {

using Status = NetworkState::Status;

class NetworkStateTest : public ::testing::Test
{
protected:
    ~NetworkStateTest() override
    {
        // The reachability is set through a static call and not on a member of the fixture, so it
        // is put back here for the tests that follow.
        engine::App::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    void Listen()
    {
        // NetworkStateChanged creates the component before the handler is added, so a change
        // raised during Awake never reaches m_seen.
        NetworkState::NetworkStateChanged().Add([this](Status status) { m_seen.push_back(status); });
    }

    platform::testing::DesktopDeviceScope m_device;
    engine::testing::ConsoleCapture m_console;
    std::vector<Status> m_seen;
    // Declared last and so destroyed first: the device, the console capture and m_seen still exist
    // while the engine goes down.
    engine::Engine m_engine;
};

TEST_F(NetworkStateTest, CreatedOfflineStaysUnknownUntilTheFirstReport)
{
    engine::App::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Listen();
    EXPECT_EQ(NetworkState::CurrentState(), Status::Unknown);
    EXPECT_TRUE(m_seen.empty());

    EXPECT_TRUE(m_device->ReportConnectivity("false"));
    // The repeated report equals the current status and is dropped in SetState, so m_seen holds a
    // single Offline.
    EXPECT_TRUE(m_device->ReportConnectivity("false"));
    EXPECT_EQ(NetworkState::CurrentState(), Status::Offline);
    EXPECT_EQ(m_seen, std::vector<Status>{Status::Offline});

    EXPECT_TRUE(m_device->SetConnected(true));
    EXPECT_EQ(NetworkState::CurrentState(), Status::Online);
    EXPECT_EQ(m_seen, (std::vector<Status>{Status::Offline, Status::Online}));
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Info, "Core: Network State Changed - Offline"));
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Info, "[NetworkState]"));
}

TEST_F(NetworkStateTest, CreatedOnlineIsOnlineAtOnce)
{
    EXPECT_EQ(NetworkState::CurrentState(), Status::Online);
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Info, "Core: Network State Changed - Online"));
}

TEST_F(NetworkStateTest, ReportsAreReadAsBooleansInAnyCase)
{
    Listen();
    struct Report
    {
        const char* m_text;
        Status m_expected;
    };
    // The component starts Online and the reports alternate: Offline, Online, Offline, Online,
    // Offline. Each one is a change, which gives the five entries counted below.
    for (const Report& report : {Report{"yes", Status::Offline}, Report{"TRUE", Status::Online},
                                 Report{"", Status::Offline}, Report{"True", Status::Online},
                                 Report{"False", Status::Offline}}) {
        m_device->ReportConnectivity(report.m_text);
        EXPECT_EQ(NetworkState::CurrentState(), report.m_expected) << report.m_text;
    }
    EXPECT_EQ(m_seen.size(), 5u);
}

TEST_F(NetworkStateTest, AddingAHandlerCreatesTheComponentAndStartsTheReceiver)
{
    // Exists only looks and creates nothing, unlike Listen on the next line.
    EXPECT_FALSE(NetworkState::Exists());
    Listen();
    ASSERT_TRUE(NetworkState::Exists());
    EXPECT_EQ(m_device->ReceiverName(), "NetworkState");
    EXPECT_EQ(NetworkState::Instance()->GetSceneObject()->Name(), "NetworkState");

    // Kept across scene loads, still reporting to the same object.
    engine::SceneManager::RegisterScene("Next", [](engine::Scene) {});
    engine::SceneManager::LoadScene("Next");
    m_engine.Step(1.0f / 60.0f);
    // The handler was added before the scene load, so its getting this report shows that the same
    // component is still alive.
    EXPECT_TRUE(m_device->SetConnected(false));
    EXPECT_EQ(m_seen, std::vector<Status>{Status::Offline});
}

TEST_F(NetworkStateTest, AFailingDeviceCountsAsNotConnected)
{
    // Set before the first use, because Awake makes the call. The caught failure counts as Offline
    // there, which leaves the status Unknown.
    m_device->FailCall("IsConnected");
    EXPECT_EQ(NetworkState::CurrentState(), Status::Unknown);
    EXPECT_TRUE(m_console.Contains(engine::LogSeverity::Warning, "IsConnected failed"));
}

TEST(NetworkStateWithoutEngineTest, IsUnknown) { EXPECT_EQ(NetworkState::CurrentState(), Status::Unknown); }

TEST(NetworkConnectivityStubTest, IsAlwaysOnline)
{
    NetworkConnectivity_Stub stub;
    stub.Start("NetworkState");
    EXPECT_EQ(stub.GetNetworkState(), Status::Online);
}

}  // namespace
