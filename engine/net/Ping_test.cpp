/*
 * Polls one echo before and after the network becomes reachable, then shows that a verdict of
 * false refuses a new echo on that same network.
 */
#include "engine/net/Ping.h"

#include <gtest/gtest.h>

#include "engine/App.h"

namespace engine::net {
namespace {

class PingTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Verdict and reachability are static state that outlives the fixture, so without this
        // reset they would carry over into the next test.
        Ping::SetStandInVerdict(std::nullopt);
        App::SetInternetReachability(NetworkReachability::ReachableViaLocalAreaNetwork);
    }
};

TEST_F(PingTest, FollowsReachabilityUntilATestSetsAVerdict)
{
    App::SetInternetReachability(NetworkReachability::NotReachable);
    Ping unreachable("8.8.8.8");
    EXPECT_FALSE(unreachable.IsDone());
    EXPECT_EQ(unreachable.Time(), -1);

    App::SetInternetReachability(NetworkReachability::ReachableViaCarrierDataNetwork);
    // The earlier no was not stored, so polling the same object again picks up the new
    // reachability.
    EXPECT_TRUE(unreachable.IsDone());
    EXPECT_EQ(unreachable.Time(), 0);

    Ping::SetStandInVerdict(false);
    Ping refused("8.8.8.8");
    EXPECT_FALSE(refused.IsDone());
    // An answered echo stays answered whatever the verdict does next.
    EXPECT_TRUE(unreachable.IsDone());
}

}  // namespace
}  // namespace engine::net
