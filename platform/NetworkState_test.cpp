/*
 * Checks that a repeated status is silent and that real changes reach listeners in order.
 */
#include "platform/NetworkState.h"

#include <gtest/gtest.h>

#include "engine/testing/ConsoleCapture.h"

namespace {

TEST(NetworkStateTest, ChangesAreLoggedAndAnnouncedOnce)
{
    // The status is shared by the process, so a known start is set before the listener is added
    // and could record it.
    NetworkState::SetState(NetworkState::Status::Online);
    std::vector<NetworkState::Status> seen;
    const auto id = NetworkState::NetworkStateChanged().Add([&](NetworkState::Status status) { seen.push_back(status); });
    engine::testing::ConsoleCapture capture;

    NetworkState::SetState(NetworkState::Status::Offline);
    NetworkState::SetState(NetworkState::Status::Offline);
    NetworkState::SetState(NetworkState::Status::Online);
    EXPECT_EQ(seen, (std::vector<NetworkState::Status>{NetworkState::Status::Offline, NetworkState::Status::Online}));
    EXPECT_EQ(NetworkState::CurrentState(), NetworkState::Status::Online);
    EXPECT_TRUE(capture.Contains("Core: Network State Changed - Offline"));
    // The listener refers to the local `seen`, while the event outlives this test.
    NetworkState::NetworkStateChanged().Remove(id);
}

}  // namespace
