/*
 * Sets and then clears the override, which is process-wide: left set, it would answer for later
 * tests in the same program too.
 */
#include "engine/TimeZone.h"

#include <gtest/gtest.h>

namespace {

TEST(TimeZoneTest, TheSystemNamesItsZoneUnlessANameIsSetInstead)
{
    EXPECT_FALSE(engine::TimeZone::LocalStandardName().empty());

    engine::TimeZone::SetLocalStandardNameOverride("Test Standard Time");
    EXPECT_EQ(engine::TimeZone::LocalStandardName(), "Test Standard Time");
    engine::TimeZone::SetLocalStandardNameOverride(std::nullopt);
    EXPECT_NE(engine::TimeZone::LocalStandardName(), "Test Standard Time");
}

}  // namespace
