#include <gtest/gtest.h>

#include "backend/UserService.h"
#include "online/testing/OnlineRig.h"

namespace Tarnby::Online {
namespace {

TEST(OnlineAccountsTest, AGuestIsMadeAndLogsInThroughTheGamesOwnClient)
{
    Testing::OnlineRig rig;
    ASSERT_TRUE(rig.SignInAsNewGuest());
    EXPECT_GT(rig.CurrentUser()->OrvaneID(), 1000);
    EXPECT_FALSE(rig.CurrentUser()->SessionID().empty());
}

}  // namespace
}  // namespace Tarnby::Online
