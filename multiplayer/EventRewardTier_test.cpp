/*
 * Checks what a tier reports when it is new and when its id lists are filled by hand.
 */
#include "gamedata/tables/EventRewardTier.h"

#include <gtest/gtest.h>

namespace {

TEST(EventRewardTierTest, NewTierPaysNothing)
{
    const EventRewardTier tier;
    EXPECT_EQ(tier.GetNumRewards(), 0);
    EXPECT_EQ(tier.GetBestCardId(), -1);
    EXPECT_EQ(tier.GetBestInventoryItemId(), -1);
    EXPECT_EQ(tier.GetPartition(), 0);
}

TEST(EventRewardTierTest, BestRewardsAreTheLastOfTheirListsAndTheCountsAddUp)
{
    EventRewardTier tier;
    tier.CardIds = {2736, 2743};
    tier.InventoryIds = {4};
    // Repeated ids count one by one: 2 cards, 1 item and 3 tokens make 6 rewards.
    tier.DraftTokenIds = {1, 1, 2};
    EXPECT_EQ(tier.GetBestCardId(), 2743);
    EXPECT_EQ(tier.GetBestInventoryItemId(), 4);
    EXPECT_EQ(tier.GetNumDraftTokens(), 3);
    EXPECT_EQ(tier.GetNumRewards(), 6);
}

}  // namespace
