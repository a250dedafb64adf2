#include "economy/advertising/AdUnits.h"

#include <gtest/gtest.h>

namespace {

using Tarnby::Advertising::Banner;
using Tarnby::Advertising::Interstitial;
using Tarnby::Advertising::Video;

TEST(VideoTest, TheOutcomeIsRaisedEitherWayAndClearedWhenTheVideoIsReadyAgain)
{
    Video video;
    EXPECT_EQ(video.State(), Video::AdState::Invalid);
    EXPECT_EQ(video.RewardUserState, Video::RewardState::Undetermined);
    int raised = 0;
    video.Rewarded.Add([&](Video*) { ++raised; });

    video.Skipped(true);
    EXPECT_FALSE(video.AwardUser());
    video.Skipped(false);
    EXPECT_TRUE(video.AwardUser());
    EXPECT_EQ(raised, 2);

    video.SetState(Video::AdState::Shown);
    EXPECT_TRUE(video.AwardUser()) << "above Showing the outcome stays";
    video.SetState(Video::AdState::Ready);
    EXPECT_EQ(video.RewardUserState, Video::RewardState::Undetermined);
    EXPECT_FALSE(video.Show());
    EXPECT_EQ(video.State(), Video::AdState::Ready);
}

TEST(InterstitialTest, EverySetToFinishedRaisesFinishedOnce)
{
    Interstitial interstitial;
    int finished = 0;
    interstitial.Finished.Add([&](Interstitial*) { ++finished; });
    for (const auto state : {Interstitial::AdState::Ready, Interstitial::AdState::Showing, Interstitial::AdState::Shown})
        interstitial.SetState(state);
    EXPECT_EQ(finished, 0);
    interstitial.SetState(Interstitial::AdState::Finished);
    interstitial.SetState(Interstitial::AdState::Finished);
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(Interstitial().Show());
}

TEST(AdBannerTest, StartsInvalidAndAClickIsNoted)
{
    Banner banner(Banner::AdPosition::Bottom, Banner::AdSize::Size_300x250);
    EXPECT_EQ(banner.State, Banner::AdState::Invalid);
    EXPECT_EQ(banner.Position, Banner::AdPosition::Bottom);
    banner.OnClicked();
    EXPECT_TRUE(banner.Clicked);
}

}  // namespace
