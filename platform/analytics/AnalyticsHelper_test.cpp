/*
 * Checks the ready-made attribute sets by the literal names and value kinds that end up in the
 * event. Only the user info test needs the rig, for its device facts and its recording provider.
 */
#include "platform/analytics/AnalyticsHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/TimeZone.h"
#include "platform/analytics/testing/AnalyticsTestRig.h"

namespace {

using platform::testing::AttributeOf;

TEST(AnalyticsHelperTest, UserInfoDescribesTheDeviceAndTheUserWhenOneIsGiven)
{
    platform::testing::AnalyticsTestRig rig;
    rig.m_device->GetFacts().m_device = "Phone X";
    rig.m_device->GetFacts().m_tablet = true;
    engine::TimeZone::SetLocalStandardNameOverride("Test Standard Time");

    const AnalyticEvent withUser = AnalyticsHelper::UserInfoEvent("42");
    const AnalyticEvent anonymous = AnalyticsHelper::UserInfoEvent("");
    // Cleared before the checks so that it does not leak into other tests; both events already
    // hold their own copy of the name.
    engine::TimeZone::SetLocalStandardNameOverride(std::nullopt);

    EXPECT_EQ(withUser.Name(), "User Info");
    EXPECT_FALSE(withUser.IncludeCommonSegmentation());
    EXPECT_EQ(AttributeOf<std::string>(withUser, "Timezone"), "Test Standard Time");
    EXPECT_EQ(AttributeOf<std::string>(withUser, "Device"), "Phone X");
    EXPECT_EQ(AttributeOf<std::string>(withUser, "FormFactor"), "tablet");
    EXPECT_EQ(AttributeOf<std::string>(withUser, "AdvertizingID"), "ad-test");
    EXPECT_EQ(AttributeOf<std::string>(withUser, "OrvaneID"), "42");
    EXPECT_FALSE(anonymous.Attributes().ContainsKey("OrvaneID"));
    // Building the events must not send them.
    EXPECT_TRUE(rig.m_first->m_sent.empty());
}

TEST(AnalyticsHelperTest, AppSegmentationKeepsTheKindsOfTheProgressValues)
{
    // Built directly, since no hub is needed to fill in attributes.
    AnalyticEvent e("Level End", false);
    AnalyticsHelper::SetAppSegmentationParams(e, 4, 5, 6, 0.5f, std::string("3-2"), 7);

    std::vector<std::string> names;
    for (const auto& [name, value] : e.Attributes())
        names.push_back(name);
    // Attributes are enumerated in the order they went in, so this also fixes the order of the Add
    // calls.
    EXPECT_EQ(names, (std::vector<std::string>{"ov:LevelEnds", "ov:LevelStarts", "ov:PlayerProgress",
                                               "ov:WorldProgress", "ov:LevelProgress", "ov:IVIsCompleted"}));
    EXPECT_EQ(AttributeOf<float>(e, "ov:WorldProgress"), 0.5f);
    EXPECT_EQ(AttributeOf<std::string>(e, "ov:LevelProgress"), "3-2");
    EXPECT_EQ(AttributeOf<std::int32_t>(e, "ov:IVIsCompleted"), 7);
}

}  // namespace
