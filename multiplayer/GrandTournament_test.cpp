// The grand tournament helpers of the app shell over the event reward tiers.

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "app/DWKUtils.h"
#include "engine/Engine.h"
#include "engine/testing/ConsoleCapture.h"
#include "gamedata/testing/DeckModelFixture.h"
#include "gamedata/tables/EventRewardTier.h"

namespace {

// The second tier pays nothing, so a positive answer can only come from the first.
std::vector<EventRewardTier> TiersPaying(std::int32_t premium, std::vector<std::int32_t> cards)
{
    EventRewardTier tier;
    tier.PremiumCurrency = premium;
    tier.CardIds = std::move(cards);
    return {tier, EventRewardTier{}};
}

TEST(GrandTournamentTest, RunsWhenTheFirstTierPaysGold)
{
    const std::vector<EventRewardTier> none;
    EXPECT_FALSE(DWKUtils::IsGrandTournamentRunning(&none));
    const auto free = TiersPaying(0, {});
    EXPECT_FALSE(DWKUtils::IsGrandTournamentRunning(&free));
    const auto paying = TiersPaying(50, {});
    EXPECT_TRUE(DWKUtils::IsGrandTournamentRunning(&paying));
}

TEST(GrandTournamentTest, PrizeIsAKnownCardOrTheFinalEvolutionOfAnAthlete)
{
    engine::testing::ConsoleCapture console;
    {
        // The inner block ends this engine before the deck fixture is built. Without deck data
        // even card 2734, which is found further down, gives -1.
        engine::Engine bare;
        const auto tiers = TiersPaying(10, {2734});
        EXPECT_EQ(DWKUtils::GetGrandTournamentCardPrize(&tiers), -1);
    }
    DeckModelFixture decks({{2734, 0, 2735}, {2735, 1, -1}, {2656, 0, -1}});
    // The last card of the list decides: {2656, 2734} gives 2734. The id 341 is no card in the
    // fixture but still leads to 2735, the end of the chain from 2734. The id 999 matches nothing
    // and gives -1, as an empty list does.
    const std::vector<std::pair<std::vector<std::int32_t>, std::int32_t>> cases = {
        {{}, -1}, {{2656, 2734}, 2734}, {{341}, 2735}, {{999}, -1},
    };
    for (const auto& [cards, prize] : cases) {
        const auto tiers = TiersPaying(10, cards);
        EXPECT_EQ(DWKUtils::GetGrandTournamentCardPrize(&tiers), prize) << (cards.empty() ? -1 : cards.back());
    }
}

}  // namespace
