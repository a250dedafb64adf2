/*
 * Checks the naming of platform bit sets and the tests made on them. The naming cases run from
 * zero through mixed bits to -1, which has every bit set. The remaining tests cover the boundary
 * of the nine known bits and the comparison with the active platform.
 */
#include "platform/device/PlatformUtility.h"

#include <gtest/gtest.h>

namespace {

using Platform = PlatformUtility::Platform;

struct NamesCase
{
    int m_bits;
    const char* m_expected;
};

class PlatformUtilityNamesTest : public ::testing::TestWithParam<NamesCase>
{
};

TEST_P(PlatformUtilityNamesTest, NamesTheSetBitsLowestFirst)
{
    EXPECT_EQ(PlatformUtility::ToString(static_cast<Platform>(GetParam().m_bits)), GetParam().m_expected);
}

INSTANTIATE_TEST_SUITE_P(
    Bits, PlatformUtilityNamesTest,
    ::testing::Values(NamesCase{0, "Unknown"}, NamesCase{3, "Android, iOS"}, NamesCase{256, "XboxSeries"},
                      NamesCase{16 | 128, "PC, PS5"},
                      NamesCase{-1, "Android, iOS, XBoxOne, PS4, PC, Switch, tvOS, PS5, XboxSeries"}));

TEST(PlatformUtilityTest, AllAndNoPlatformLookAtTheNineBits)
{
    EXPECT_TRUE(PlatformUtility::IsAllPlatform(static_cast<Platform>(511)));
    // 255 lacks only the ninth bit, 256, which is enough to fail.
    EXPECT_FALSE(PlatformUtility::IsAllPlatform(static_cast<Platform>(255)));
    EXPECT_TRUE(PlatformUtility::IsAllPlatform(Platform::Everything));
    EXPECT_TRUE(PlatformUtility::IsNoPlatform(Platform::Unknown));
    // 512 is the first bit above the known nine; the mask drops it, so a nonzero value still
    // counts as no platform.
    EXPECT_TRUE(PlatformUtility::IsNoPlatform(static_cast<Platform>(512)));
    EXPECT_FALSE(PlatformUtility::IsNoPlatform(Platform::PS4));
    EXPECT_EQ(PlatformUtility::TotalPlatformCount, 9);
}

TEST(PlatformUtilityTest, TheActivePlatformIsAndroid)
{
    EXPECT_EQ(PlatformUtility::GetActivePlatform(), Platform::Android);
    EXPECT_TRUE(PlatformUtility::IsValidForActivePlatform(Platform::Android | Platform::iOS));
    EXPECT_TRUE(PlatformUtility::IsValidForActivePlatform(Platform::Everything));
    EXPECT_FALSE(PlatformUtility::IsValidForActivePlatform(Platform::iOS | Platform::PC));
}

}  // namespace
