/*
 * Checks the array helpers with expected results that do not depend on the generator's actual
 * sequence. Tests that draw numbers hold a guard that seeds the engine's shared generator and puts
 * its former state back, so no seed leaks into another test. Outcomes are either forced by the
 * input, compared between two runs of one seed, or measured over many draws. The remaining tests
 * cover absent, empty and duplicate input.
 */
#include "core/util/ArrayExtensions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Random.h"

namespace {

// Scope guard around the shared generator. The state is saved in the initializer list, before the
// constructor body reseeds; saving later would capture the seeded state instead.
class SeededRandom
{
public:
    explicit SeededRandom(int seed) : m_saved(engine::Random::GetState()) { engine::Random::InitState(seed); }
    ~SeededRandom() { engine::Random::SetState(m_saved); }

private:
    engine::Random::State m_saved;
};

struct WeightedCase
{
    std::vector<float> m_weights;
    int m_expected;
};

class WeightedRandomTest : public ::testing::TestWithParam<WeightedCase> {};

TEST_P(WeightedRandomTest, AlwaysPicksTheOnlyPositiveWeightOrTheFallback)
{
    // Each seed gets its own guard, so a failure can be replayed from the seed number in the
    // message.
    for (int seed = 0; seed < 200; ++seed) {
        SeededRandom random(seed);
        EXPECT_EQ(ArrayExtensions::GetWeightedRandom(GetParam().m_weights), GetParam().m_expected) << "seed " << seed;
    }
}

// With {0, 1, 0} a draw of 0.4 stays 0.4 after the first weight and drops to -0.6 after the
// second, giving index 1. With {0, 0, 0} the draw is 0 and never falls below zero, so the loop
// ends and the last index, 2, is returned.
INSTANTIATE_TEST_SUITE_P(Weights, WeightedRandomTest,
                         ::testing::Values(WeightedCase{{0, 1, 0}, 1}, WeightedCase{{}, 0}, WeightedCase{{5}, 0},
                                           WeightedCase{{0, 0, 2}, 2}, WeightedCase{{0, 0, 0}, 2}));

TEST(ArrayExtensionsTest, WeightedRandomOfAnAbsentListIsZero)
{
    EXPECT_EQ(ArrayExtensions::GetWeightedRandom(static_cast<const std::vector<float>*>(nullptr)), 0);
}

TEST(ArrayExtensionsTest, WeightedRandomFollowsTheWeights)
{
    // One guard spans the whole loop; reseeding on each pass would repeat a single draw 4000
    // times.
    SeededRandom random(5);
    std::map<int, int> counts;
    const std::vector<float> weights{1, 3};
    for (int i = 0; i < 4000; ++i)
        ++counts[ArrayExtensions::GetWeightedRandom(weights)];
    // Weight 3 out of a total of 4 gives 0.75, and the tolerance accepts 2800 to 3200 picks.
    EXPECT_NEAR(counts[1] / 4000.0, 0.75, 0.05);
}

TEST(ArrayExtensionsTest, ShuffleIsAPermutationAndReplaysForASeed)
{
    const std::vector<std::string> original{"a", "b", "c", "d", "e", "f", "g", "h"};
    std::vector<std::string> first = original;
    std::vector<std::string> second = original;
    {
        SeededRandom random(9);
        ArrayExtensions::Shuffle(first);
    }
    {
        SeededRandom random(9);
        ArrayExtensions::Shuffle(second);
    }
    EXPECT_EQ(first, second);
    // Equal results only prove repeatability; this catches a shuffle that loses or duplicates an
    // element the same way both times.
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), original.begin()));
}

TEST(ArrayExtensionsTest, ContainsNeverMatchesAnAbsentElement)
{
    int a = 1;
    int b = 2;
    const std::vector<int*> pointers{&a, nullptr};
    EXPECT_TRUE(ArrayExtensions::Contains(pointers, &a));
    EXPECT_FALSE(ArrayExtensions::Contains(pointers, &b));
    EXPECT_FALSE(ArrayExtensions::Contains(pointers, static_cast<int*>(nullptr)));
    const std::vector<std::shared_ptr<int>> shared{nullptr};
    EXPECT_FALSE(ArrayExtensions::Contains(shared, std::shared_ptr<int>()));
    // Zero is a present value for arithmetic types, unlike a null pointer or an empty handle.
    const std::vector<int> numbers{0, 3};
    EXPECT_TRUE(ArrayExtensions::Contains(numbers, 0));
}

TEST(ArrayExtensionsTest, CastConvertsEachElementOrFails)
{
    const std::vector<std::any> untyped{std::any(1), std::any(2)};
    EXPECT_EQ(ArrayExtensions::Cast<int>(untyped), (std::vector<int>{1, 2}));
    // The first element converts, then the string throws, so no partial result reaches the caller.
    const std::vector<std::any> mixed{std::any(1), std::any(std::string("x"))};
    EXPECT_THROW(ArrayExtensions::Cast<int>(mixed), std::bad_any_cast);
}

TEST(ArrayExtensionsTest, SetFillsEveryElement)
{
    std::vector<int> values(3, 1);
    ArrayExtensions::Set(values, 8);
    EXPECT_EQ(values, (std::vector<int>{8, 8, 8}));
}

// Needs no seed, because these calls return before drawing. The casts select the pointer
// overloads, since a bare nullptr would leave the element type undeduced.
TEST(ArrayExtensionsTest, RandomPicksOfAbsentOrEmptyListsAreDefault)
{
    std::vector<int> empty;
    EXPECT_EQ(ArrayExtensions::GetRandom(static_cast<const std::vector<int>*>(nullptr)), 0);
    EXPECT_EQ(ArrayExtensions::GetRandom(empty), 0);
    EXPECT_EQ(ArrayExtensions::RemoveRandom(static_cast<std::vector<int>*>(nullptr)), 0);
    EXPECT_EQ(ArrayExtensions::RemoveRandom(empty), 0);
}

TEST(ArrayExtensionsTest, RemoveRandomTakesOneElementOut)
{
    SeededRandom random(2);
    std::vector<int> values{1, 2, 3};
    const int taken = ArrayExtensions::RemoveRandom(values);
    EXPECT_EQ(values.size(), 2u);
    // A count of zero holds only because the three values are distinct.
    EXPECT_EQ(std::count(values.begin(), values.end(), taken), 0);
    ArrayExtensions::RemoveLast(values);
    EXPECT_EQ(values.size(), 1u);
    values.clear();
    // Popping an empty vector is undefined behaviour, so the helper has to do nothing here.
    ArrayExtensions::RemoveLast(values);
    EXPECT_TRUE(values.empty());
}

TEST(ArrayExtensionsTest, RemoveRangeAndRemoveIfTakeFirstOccurrences)
{
    std::vector<int> values{1, 2, 1, 3, 2};
    // Removing 1 leaves {2, 1, 3, 2}, removing 2 leaves {1, 3, 2}, and 9 is not found and skipped.
    ArrayExtensions::RemoveRange(values, {1, 2, 9});
    EXPECT_EQ(values, (std::vector<int>{1, 3, 2}));
    std::vector<int> more{4, 5, 6, 7};
    const std::vector<int> odd = ArrayExtensions::RemoveIf(more, [](int v) { return v % 2 == 1; });
    EXPECT_EQ(odd, (std::vector<int>{5, 7}));
    EXPECT_EQ(more, (std::vector<int>{4, 6}));
}

}  // namespace
