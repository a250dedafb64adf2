/*
 * Sends analytics events before, during and after the life of a backend registry and checks that
 * an id is attached only while a user is signed in.
 */
#include "backend/BackendAnalyticsUser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "backend/testing/UserServiceRegistry.h"
#include "platform/analytics/Analytics.h"
#include "platform/analytics/AnalyticsIDs.h"
#include "platform/analytics/testing/AnalyticsTestRig.h"

namespace {

using platform::testing::AttributeOf;
using Tarnby::Orvane::Testing::UserServiceRegistry;

class BackendAnalyticsUserTest : public ::testing::Test
{
protected:
    platform::testing::AnalyticsTestRig m_rig;
};

TEST_F(BackendAnalyticsUserTest, EventsCarryTheCurrentBackendUsersIdOnlyWhileTheBackendHasOne)
{
    auto orvaneIdOfNextEvent = [&] {
        m_rig.m_first->m_sent.clear();
        Analytics::Event("Login", true).Send();
        return AttributeOf<std::string>(m_rig.m_first->m_sent.at(0), ParameterIDs::ORVANE_ID);
    };

    EXPECT_EQ(orvaneIdOfNextEvent(), std::nullopt);
    {
        UserServiceRegistry backend;
        EXPECT_EQ(orvaneIdOfNextEvent(), std::nullopt);
        // This id is 2^53 + 1, which a double would round to 9007199254740992, so the text below
        // shows that it stays an integer throughout.
        backend.SignIn(9007199254740993);
        EXPECT_EQ(orvaneIdOfNextEvent(), "9007199254740993");
    }
    EXPECT_EQ(orvaneIdOfNextEvent(), std::nullopt);
}

}  // namespace
