/*
 * Pins down which prizes a finished cup puts on show, using match rows built in memory, so no
 * table or scene is needed. The campaign chooser takes one row and returns one prize. The elite
 * chooser takes a match index, three new-star flags and the cup's first row, and returns the cup,
 * its prizes and the title key together.
 */
#include "menus/results/CupCompletePrizes.h"

#include <gtest/gtest.h>

#include "engine/testing/ConsoleCapture.h"
#include "gamedata/tables/SinglePlayerMatchesDataResource.h"

namespace {

using Prize = CupCompletePrizes::CampaignPrize;

// The tests pass -1 for a card, item or token that is not given. The elite items are fixed at 31,
// 32 and 33, so an expected number shows which star its prize came from.
SinglePlayerMatch Rewards(int card, int inventory, int token, int currency)
{
    SinglePlayerMatch match;
    match.CardReward = card;
    match.InventoryReward = inventory;
    match.DraftTokenReward = token;
    match.PremiumCurrencyReward = currency;
    match.EliteBronzeInventoryReward = 31;
    match.EliteSilverInventoryReward = 32;
    match.EliteGoldInventoryReward = 33;
    return match;
}

TEST(CupCompletePrizesTest, TheFirstPrizeThatAppliesIsShownAndACardBeatsCurrency)
{
    // Each row takes away the winner of the row before, which fixes the order card, item, token,
    // currency.
    EXPECT_EQ(CupCompletePrizes::ChooseCampaignPrize(Rewards(8, -1, -1, 20)), Prize::Card);
    EXPECT_EQ(CupCompletePrizes::ChooseCampaignPrize(Rewards(-1, 5, 2, 20)), Prize::InventoryItem);
    EXPECT_EQ(CupCompletePrizes::ChooseCampaignPrize(Rewards(-1, -1, 2, 20)), Prize::DraftToken);
    EXPECT_EQ(CupCompletePrizes::ChooseCampaignPrize(Rewards(-1, -1, -1, 20)), Prize::PremiumCurrency);
}

TEST(CupCompletePrizesTest, StraightToGoldShowsThreePrizesAndSilverToGoldOne)
{
    const SinglePlayerMatch first = Rewards(-1, -1, -1, 0);
    // The index is 136, which is 11 past 125. In groups of four that is cup 2, match 3, and the
    // expected first match 8 is likewise counted from 125.
    const auto gold = CupCompletePrizes::ChooseElitePrizes(125 + 4 * 2 + 3, true, true, true, &first);
    EXPECT_EQ(gold.m_cup, 2);
    EXPECT_EQ(gold.m_firstMatchIndex, 8);
    ASSERT_EQ(gold.m_prizes.size(), 3u);
    EXPECT_EQ(gold.m_prizes[0].m_inventoryItem, 31);
    EXPECT_EQ(gold.m_prizes[2].m_inventoryItem, 33);
    EXPECT_EQ(gold.m_topStar, 3) << "every star image takes the gold sprite";
    EXPECT_EQ(gold.m_clearedKey, "ELITE_GOLD_CUP_CLEARED");

    // With just the last flag set, the one prize has star level 3 and the gold item 33.
    const auto upgrade = CupCompletePrizes::ChooseElitePrizes(125, false, false, true, &first);
    ASSERT_EQ(upgrade.m_prizes.size(), 1u);
    EXPECT_EQ(upgrade.m_prizes[0].m_starLevel, 3);
    EXPECT_EQ(upgrade.m_prizes[0].m_inventoryItem, 33);
}

TEST(CupCompletePrizesTest, WithoutANewStarNothingIsShownAndItIsLogged)
{
    // The capture has to exist before the call, or the logged error would be missed.
    engine::testing::ConsoleCapture console;
    const auto none = CupCompletePrizes::ChooseElitePrizes(129, false, false, false, nullptr);
    EXPECT_TRUE(none.m_prizes.empty());
    EXPECT_EQ(none.m_topStar, std::nullopt);
    EXPECT_EQ(none.m_clearedKey, "");
    EXPECT_TRUE(console.Contains(engine::LogSeverity::Error, "without a new star level"));
}

}  // namespace
