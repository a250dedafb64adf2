#include "core/pools/StaticCompactGapArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

StaticCompactGapArray<std::string> Populated(const std::vector<int>& indices)
{
    StaticCompactGapArray<std::string> array;
    auto populator = array.GetPopulatorScope();
    for (const int index : indices)
        populator.AddItem(index, "v" + std::to_string(index));
    populator.Dispose();
    return array;
}

struct SpanCase
{
    std::vector<int> m_indices;
    std::vector<StaticCompactArraySpan> m_spans;
};

class CompactGapArraySpanTest : public ::testing::TestWithParam<SpanCase> {};

TEST_P(CompactGapArraySpanTest, RunsOfConsecutiveIndicesShareASpan)
{
    const StaticCompactGapArray<std::string> array = Populated(GetParam().m_indices);
    EXPECT_EQ(array.Spans(), GetParam().m_spans);
    for (const int index : GetParam().m_indices)
        EXPECT_EQ(array[index], "v" + std::to_string(index));
}

INSTANTIATE_TEST_SUITE_P(Indices, CompactGapArraySpanTest,
                         ::testing::Values(SpanCase{{3, 4, 5, 9, 10}, {{3, 3, 0}, {9, 2, 3}}},
                                           SpanCase{{0}, {{0, 1, 0}}}, SpanCase{{0, 1}, {{0, 2, 0}}},
                                           SpanCase{{1, 3, 5}, {{1, 1, 0}, {3, 1, 1}, {5, 1, 2}}},
                                           SpanCase{{-4, -3, 7}, {{-4, 2, 0}, {7, 1, 2}}}));

struct LookupCase
{
    int m_index;
    bool m_found;
};

class CompactGapArrayLookupTest : public ::testing::TestWithParam<LookupCase> {};

TEST_P(CompactGapArrayLookupTest, FindsOnlyIndicesInARun)
{
    const StaticCompactGapArray<std::string> array = Populated({3, 4, 5, 9, 10});
    std::string value = "stale";
    EXPECT_EQ(array.TryGetValue(GetParam().m_index, value), GetParam().m_found);
    if (GetParam().m_found) {
        EXPECT_EQ(value, "v" + std::to_string(GetParam().m_index));
    } else {
        EXPECT_EQ(value, "");
        EXPECT_THROW(array[GetParam().m_index], ArgumentOutOfRangeException);
    }
}

INSTANTIATE_TEST_SUITE_P(Indices, CompactGapArrayLookupTest,
                         ::testing::Values(LookupCase{2, false}, LookupCase{3, true}, LookupCase{5, true},
                                           LookupCase{6, false}, LookupCase{8, false}, LookupCase{9, true},
                                           LookupCase{10, true}, LookupCase{11, false}, LookupCase{-1, false}));

TEST(CompactGapArrayTest, NeverPopulatedOrPopulatedWithNothingFindsNothing)
{
    StaticCompactGapArray<int> never;
    int value = 5;
    EXPECT_FALSE(never.TryGetValue(0, value));
    EXPECT_EQ(value, 0);
    EXPECT_THROW(never[0], ArgumentOutOfRangeException);

    StaticCompactGapArray<int> empty;
    empty.GetPopulatorScope();
    EXPECT_FALSE(empty.TryGetValue(0, value));
}

TEST(CompactGapArrayTest, PopulatingAgainReplacesEverything)
{
    StaticCompactGapArray<int> array;
    {
        auto populator = array.GetPopulatorScope();
        populator.AddItem(1, 10);
    }
    {
        auto populator = array.GetPopulatorScope();
        populator.AddItem(7, 70);
    }
    int value = 0;
    EXPECT_FALSE(array.TryGetValue(1, value));
    EXPECT_TRUE(array.TryGetValue(7, value));
    EXPECT_EQ(value, 70);
}

}  // namespace
