/*
 * Exercises the list parsers, the countdown timer and the weighted draw, partly through value
 * tables that feed one parameterised body and partly through single cases. The random cases share
 * the engine's generator, so those that draw seed it first and do not depend on what ran before.
 * Table rows hold input and expected result together, so a new case is one more row.
 */
#include "gamedata/ZUNUtilities.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Random.h"

namespace {

struct ListCase
{
    std::string m_text;
    bool m_parses;
    std::vector<int> m_list;
};

class ParseCommaSeperatedListTest : public ::testing::TestWithParam<ListCase> {};

TEST_P(ParseCommaSeperatedListTest, CutsAtEveryCommaAndReadsEachPiece)
{
    // The 99 must vanish in every case, even for the empty text, which shows that the parser
    // replaces the list.
    std::vector<int> list{99};
    EXPECT_EQ(ZUNUtilities::ParseCommaSeperatedList(GetParam().m_text, list), GetParam().m_parses);
    EXPECT_EQ(list, GetParam().m_list);
}

// The failing rows show where reading stops: "1,,2" keeps {1} because the empty second piece is no
// integer, while ",1" fails at once and keeps nothing. The tests are named case0 to case9 by
// place, so a row put in the middle renames those behind it.
INSTANTIATE_TEST_SUITE_P(Texts, ParseCommaSeperatedListTest,
                         ::testing::Values(ListCase{"", true, {}}, ListCase{"7", true, {7}}, ListCase{"3,3,7", true, {3, 3, 7}},
                                           ListCase{" 1 , -2 ,3 ", true, {1, -2, 3}}, ListCase{"1,,2", false, {1}},
                                           ListCase{"1,", false, {1}}, ListCase{",1", false, {}}, ListCase{"1;2", false, {}},
                                           ListCase{"[1,2]", false, {}}, ListCase{"1,2.5", false, {1}}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

}  // namespace

namespace {

TEST(ZUNUtilitiesWeightedPickTest, NeverReturnsAZeroWeightIndex)
{
    engine::Random::InitState(1234);
    // Three leading zeros keep the running sum at 0, which can't exceed a draw of 0 or more, so
    // index 3 alone can win.
    const std::vector<float> weights = {0.0f, 0.0f, 0.0f, 5.0f};
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(ZUNUtilities::SelectRandomWeightedIndex(weights), 3);
}

TEST(ZUNUtilitiesWeightedPickTest, NoneForEmptyOrAllZeroWeights)
{
    EXPECT_EQ(ZUNUtilities::SelectRandomWeightedIndex(std::vector<float>{}), std::nullopt);
    EXPECT_EQ(ZUNUtilities::SelectRandomWeightedIndex(std::vector<float>{0.0f, 0.0f}), std::nullopt);
}

TEST(ZUNUtilitiesWeightedPickTest, DrawsFollowTheWeights)
{
    engine::Random::InitState(99);
    const std::vector<float> weights = {1.0f, 0.0f, 3.0f};
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 8000; ++i)
        ++counts[*ZUNUtilities::SelectRandomWeightedIndex(weights)];
    EXPECT_EQ(counts[1], 0);
    // 1 of 4 is 0.25; over 8000 draws the standard deviation is about 0.005, so 0.03 leaves wide
    // room.
    EXPECT_NEAR(counts[0] / 8000.0, 0.25, 0.03);
    EXPECT_NEAR(counts[2] / 8000.0, 0.75, 0.03);
}

TEST(ZUNUtilitiesWeightedPickTest, SeededDrawsReplay)
{
    const std::vector<float> weights = {2.0f, 1.0f, 4.0f, 0.5f};
    engine::Random::InitState(7);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(*ZUNUtilities::SelectRandomWeightedIndex(weights));
    // The same seed must bring back the same 20 indices, so a pick may not depend on anything left
    // over from earlier draws.
    engine::Random::InitState(7);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(*ZUNUtilities::SelectRandomWeightedIndex(weights), first[static_cast<std::size_t>(i)]);
}

TEST(ZUNUtilitiesTimerTest, UpdateTimerStopsAtZero)
{
    float timer = 1.0f;
    EXPECT_FALSE(ZUNUtilities::UpdateTimer(timer, 0.5f));
    EXPECT_FLOAT_EQ(timer, 0.5f);
    EXPECT_TRUE(ZUNUtilities::UpdateTimer(timer, 0.5f));
    EXPECT_EQ(timer, -1.0f);
    EXPECT_FALSE(ZUNUtilities::UpdateTimer(timer, 0.5f));
    EXPECT_EQ(timer, -1.0f);
}

// m_steps and m_expired run in parallel and must be equally long, as the loop indexes both by the
// step.
struct TimerCase
{
    float m_start;
    std::vector<float> m_steps;
    std::vector<bool> m_expired;
    float m_end;
};

class ZUNUtilitiesTimerTableTest : public ::testing::TestWithParam<TimerCase> {};

TEST_P(ZUNUtilitiesTimerTableTest, ReportsExpiryOnceThenReadsStopped)
{
    float timer = GetParam().m_start;
    for (std::size_t i = 0; i < GetParam().m_steps.size(); ++i)
        EXPECT_EQ(ZUNUtilities::UpdateTimer(timer, GetParam().m_steps[i]), GetParam().m_expired[i]) << "step " << i;
    EXPECT_NEAR(timer, GetParam().m_end, 1e-6f);
}

// From 0.5, two steps of 0.2 leave about 0.1 and the third passes 0, giving true and -1. A timer
// at 0 expires even on a step of 0, and one at -0.5 still runs, so it expires once and then reads
// stopped.
INSTANTIATE_TEST_SUITE_P(Timers, ZUNUtilitiesTimerTableTest,
                         ::testing::Values(TimerCase{0.5f, {0.2f, 0.2f, 0.2f}, {false, false, true}, -1.0f},
                                           TimerCase{-1.0f, {0.2f}, {false}, -1.0f},
                                           TimerCase{0.0f, {0.016f}, {true}, -1.0f},
                                           TimerCase{0.0f, {0.0f}, {true}, -1.0f},
                                           TimerCase{-0.5f, {0.1f, 0.1f}, {true, false}, -1.0f},
                                           TimerCase{2.0f, {0.5f}, {false}, 1.5f}));

TEST(ZUNUtilitiesTimerTest, OnlyMinusOneReadsStopped)
{
    EXPECT_TRUE(ZUNUtilities::IsTimerRunning(0.0f));
    EXPECT_TRUE(ZUNUtilities::IsTimerRunning(-0.5f));
    EXPECT_TRUE(ZUNUtilities::IsTimerRunning(-2.0f));
    EXPECT_FALSE(ZUNUtilities::IsTimerRunning(-1.0f));
}

struct PieceCase
{
    std::string m_text;
    std::vector<std::string> m_appended;
};

class ZUNUtilitiesPiecesTest : public ::testing::TestWithParam<PieceCase> {};

TEST_P(ZUNUtilitiesPiecesTest, AppendsEveryPieceAfterWhatTheListHolds)
{
    // The entry already present shows that this overload appends, where the integer one clears.
    std::vector<std::string> container{"kept"};
    ZUNUtilities::ParseCommaSeperatedList(GetParam().m_text, container);
    std::vector<std::string> expected{"kept"};
    expected.insert(expected.end(), GetParam().m_appended.begin(), GetParam().m_appended.end());
    EXPECT_EQ(container, expected);
}

// n commas give n + 1 pieces, so ",," appends three empty texts and "" appends one.
INSTANTIATE_TEST_SUITE_P(Texts, ZUNUtilitiesPiecesTest,
                         ::testing::Values(PieceCase{"", {""}}, PieceCase{"a,b,", {"a", "b", ""}},
                                           PieceCase{" a , b", {" a ", " b"}}, PieceCase{",,", {"", "", ""}},
                                           PieceCase{"one", {"one"}}, PieceCase{"x;y,z", {"x;y", "z"}}));

TEST(ZUNUtilitiesWeightedPickTest, AZeroWeightBesideAPositiveOneIsNeverDrawn)
{
    engine::Random::InitState(5);
    // A draw of exactly 0 has to pass over the leading zero weight, and no draw may run on to the
    // trailing one.
    const std::vector<float> weights = {0.0f, 5.0f, 0.0f};
    for (int i = 0; i < 2000; ++i)
        ASSERT_EQ(ZUNUtilities::SelectRandomWeightedIndex(weights), 1);
    EXPECT_EQ(ZUNUtilities::SelectRandomWeightedIndex(std::vector<float>{2.0f}), 0);
}

}  // namespace
