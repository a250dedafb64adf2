/*
 * Checks that a banner stores milliseconds as whole seconds and survives a save and load.
 */
#include "economy/AdCampaignBanner.h"

#include <gtest/gtest.h>

namespace {

TEST(AdCampaignBannerTest, SavesExpiryThenLinkAndLoadsBothBack)
{
    AdCampaignBanner banner;
    // The trailing 999 milliseconds are dropped by the division, not rounded up.
    banner.Initialise(4102444800999, "com.tarnby.dwk/draft");
    EXPECT_EQ(banner.Expiry_time, 4102444800);
    EXPECT_EQ(banner.Save(), R"({"expiry":4102444800,"deeplink":"com.tarnby.dwk/draft"})");

    AdCampaignBanner read;
    read.Load(banner.Save());
    EXPECT_EQ(read.Expiry_time, 4102444800);
    EXPECT_EQ(read.Deeplink, "com.tarnby.dwk/draft");
}

}  // namespace
