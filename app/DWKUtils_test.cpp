#include "app/DWKUtils.h"

#include <gtest/gtest.h>

#include "engine/testing/ConsoleCapture.h"
#include "gamedata/cards/CardModelServices.h"
#include "gamedata/tables/VIPPerksDataResource.h"
#include "gamedata/testing/CardModelFixture.h"

#include <cstdint>
#include <limits>
#include <utility>

namespace {

class RequiredFameTest : public ::testing::TestWithParam<std::pair<std::int32_t, std::int32_t>> {};

TEST_P(RequiredFameTest, FollowsTheSinglePrecisionCurve)
{
    EXPECT_EQ(DWKUtils::GetRequiredFameForNextLevel(GetParam().first), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Levels, RequiredFameTest,
                         ::testing::Values(std::pair{0, 0}, std::pair{1, 6}, std::pair{2, 29}, std::pair{3, 62},
                                           std::pair{10, 459}, std::pair{100, 15'565}, std::pair{149, 28'381}));

TEST(RequiredFameTest, LevelsToTheTopAddUpToTheWholeCurve)
{
    std::int64_t total = 0;
    for (std::int32_t level = 1; level <= 149; ++level)
        total += DWKUtils::GetRequiredFameForNextLevel(level);
    EXPECT_EQ(total, 1'700'000);
}

TEST(RequiredFameTest, OutOfRangeLevelsGiveAValueInsteadOfUndefinedBehaviour)
{
    (void)DWKUtils::GetRequiredFameForNextLevel(std::numeric_limits<std::int32_t>::max());
    (void)DWKUtils::GetRequiredFameForNextLevel(std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(DWKUtils::GetRequiredFameForNextLevel(-1), 0);
}

class FibonacciTest : public ::testing::TestWithParam<std::pair<std::int32_t, std::int32_t>> {};

TEST_P(FibonacciTest, GivesTheNextFibonacciNumber)
{
    EXPECT_EQ(DWKUtils::ComputeFibonacciForNthTerm(GetParam().first), GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Terms, FibonacciTest,
                         ::testing::Values(std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 2}, std::pair{3, 3},
                                           std::pair{4, 5}, std::pair{5, 8}, std::pair{6, 13}, std::pair{12, 233},
                                           std::pair{20, 10'946}));

TEST(FibonacciTest, HugeTermsSaturate)
{
    EXPECT_EQ(DWKUtils::ComputeFibonacciForNthTerm(1000), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(DWKUtils::ComputeFibonacciForNthTerm(std::numeric_limits<std::int32_t>::max()), 0);
}

}  // namespace

namespace {

TEST(DWKUtilsVipTest, CurrentPerksFollowTheVipPoints)
{
    engine::testing::ConsoleCapture console;
    CardModelFixture model;
    ASSERT_NE(DWKUtils::GetCurrentVIPPerks(), nullptr);
    EXPECT_EQ(DWKUtils::GetCurrentVIPPerks()->Level, 0);
    model.SetVIPPoints(15);
    EXPECT_EQ(DWKUtils::GetCurrentVIPPerks()->LevelUpCostBonus, 15);
    model.SetVIPPoints(500);
    EXPECT_EQ(DWKUtils::GetCurrentVIPPerks()->EvolveCostBonus, 50);
}

TEST(DWKUtilsVipTest, NoPerksWithoutAVipTable)
{
    CardModelFixture model;
    CardModelServices::Reset();
    EXPECT_EQ(DWKUtils::GetCurrentVIPPerks(), nullptr);
}

}  // namespace
