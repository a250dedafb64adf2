/*
 * Checks the list helpers on small lists whose results can be worked out by hand. Where a helper
 * leaves the order open, the test first asserts the size and then asks only for a permutation.
 * Random draws run under a seed whose effect ends with its scope. Edge cases such as empty lists,
 * counts past the start and null entries expect a default value, no effect or an exception.
 */
#include "core/util/ListUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"

namespace {

// Restores the shared generator, so a seeded test leaves no trace.
class SeededRandom
{
public:
    // The state is saved in the initializer list, which runs before the body reseeds the
    // generator; the other way round, the destructor would restore the seeded state.
    explicit SeededRandom(int seed) : m_saved(engine::Random::GetState()) { engine::Random::InitState(seed); }
    ~SeededRandom() { engine::Random::SetState(m_saved); }

private:
    engine::Random::State m_saved;
};

// Its default value is 7 rather than 0, so the resize test can tell properly constructed elements
// from zeroed ones.
struct Counted
{
    int m_value = 7;
    friend bool operator==(const Counted&, const Counted&) = default;
};

TEST(ListUtilsTest, EmptyAndEmptyOrNull)
{
    const std::vector<int> empty;
    const std::vector<int> one{1};
    const std::list<int> linked{1, 2};
    EXPECT_TRUE(ListUtils::Empty(empty));
    EXPECT_FALSE(ListUtils::Empty(one));
    EXPECT_FALSE(ListUtils::Empty(linked));
    // The template argument is spelled out because it cannot be deduced from nullptr.
    EXPECT_TRUE(ListUtils::EmptyOrNull<std::vector<int>>(nullptr));
    EXPECT_TRUE(ListUtils::EmptyOrNull(&empty));
    EXPECT_FALSE(ListUtils::EmptyOrNull(&linked));
}

TEST(ListUtilsTest, AddRepeatsAndAddIfNotExistSkipsEqualElements)
{
    std::vector<int> list;
    ListUtils::Add(list, 4, 3);
    ListUtils::Add(list, 5, 0);
    ListUtils::Add(list, 5, -2);
    EXPECT_EQ(list, (std::vector<int>{4, 4, 4}));
    ListUtils::AddIfNotExist(list, 4);
    ListUtils::AddIfNotExist(list, 6);
    EXPECT_EQ(list, (std::vector<int>{4, 4, 4, 6}));
}

struct LastCase
{
    int m_countBack;
    int m_expected;
};

class ListUtilsLastTest : public ::testing::TestWithParam<LastCase> {};

TEST_P(ListUtilsLastTest, CountsBackFromTheLastElement)
{
    const std::vector<int> list{10, 20, 30};
    EXPECT_EQ(ListUtils::Last(list, GetParam().m_countBack), GetParam().m_expected);
}

// For three elements the index is 2 - countBack: 2 gives index 0 and the value 10, while 3 gives
// -1 and so the default 0.
INSTANTIATE_TEST_SUITE_P(CountBack, ListUtilsLastTest,
                         ::testing::Values(LastCase{0, 30}, LastCase{1, 20}, LastCase{2, 10}, LastCase{3, 0},
                                           LastCase{7, 0}));

TEST(ListUtilsTest, FirstLastAndRandomItemOfAnEmptyListAreDefault)
{
    const std::vector<std::string> empty;
    EXPECT_EQ(ListUtils::First(empty), "");
    EXPECT_EQ(ListUtils::Last(empty), "");
    // An empty list returns before anything is drawn, so this needs no seed.
    EXPECT_EQ(ListUtils::RandomItem(empty), "");
    const std::vector<int*> pointers;
    EXPECT_EQ(ListUtils::First(pointers), nullptr);
}

TEST(ListUtilsTest, PopLastRemovesTheLastAndFailsOnAnEmptyList)
{
    std::vector<int> list{1, 2};
    EXPECT_EQ(ListUtils::PopLast(list), 2);
    EXPECT_EQ(list, (std::vector<int>{1}));
    list.clear();
    EXPECT_THROW(ListUtils::PopLast(list), ArgumentOutOfRangeException);
}

TEST(ListUtilsTest, RandomItemOfAnArrayDrawsFromTheStartIndex)
{
    SeededRandom seed(11);
    const std::vector<int> values{1, 2, 3, 4, 5};
    // Starting at 3 in five elements leaves indexes 3 and 4, so a draw can give only 4 or 5.
    for (int i = 0; i < 50; ++i)
        EXPECT_GE(ListUtils::RandomItem(std::span<const int>(values), 3), 4);
    // A start equal to the length leaves nothing to draw from and gives the default.
    EXPECT_EQ(ListUtils::RandomItem(std::span<const int>(values), 5), 0);
    const std::vector<std::any> untyped{std::any(1), std::any(std::string("b"))};
    // Index 1 is the only one in range here, so the result does not depend on the seed.
    EXPECT_EQ(std::any_cast<std::string>(ListUtils::RandomItem(std::span<const std::any>(untyped), 1)), "b");
    EXPECT_FALSE(ListUtils::RandomItem(std::span<const std::any>(untyped), 2).has_value());
}

TEST(ListUtilsTest, ShuffleIsAPermutationAndReplaysForASeed)
{
    std::vector<int> original(20);
    for (int i = 0; i < 20; ++i)
        original[static_cast<std::size_t>(i)] = i;
    std::vector<int> first = original;
    std::vector<int> second = original;
    {
        // Each shuffle has its own block, so the generator is restored and then seeded afresh
        // before the second one.
        SeededRandom seed(3);
        ListUtils::Shuffle(first);
    }
    {
        SeededRandom seed(3);
        ListUtils::Shuffle(second);
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first, original);
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), original.begin()));
    std::vector<int> one{9};
    // The loop runs only while more than one element is left, so a single element is never
    // touched.
    ListUtils::Shuffle(one);
    EXPECT_EQ(one, (std::vector<int>{9}));
}

TEST(ListUtilsTest, InsertionSortKeepsEqualElementsInInputOrder)
{
    // The letters record the input order; the comparison sees only the numbers, so a pair of equal
    // numbers out of letter order would show an unstable sort.
    std::vector<std::pair<int, char>> pairs{{2, 'a'}, {1, 'b'}, {2, 'c'}, {1, 'd'}, {0, 'e'}};
    ListUtils::InsertionSort(pairs, [](const auto& a, const auto& b) { return a.first - b.first; });
    EXPECT_EQ(pairs, (std::vector<std::pair<int, char>>{{0, 'e'}, {1, 'b'}, {1, 'd'}, {2, 'a'}, {2, 'c'}}));
}

TEST(ListUtilsTest, FastEraseMovesTheLastElementIntoTheHole)
{
    std::vector<int> list{1, 2, 3, 4};
    ListUtils::FastErase(list, 0);
    EXPECT_EQ(list, (std::vector<int>{4, 2, 3}));
    // Index 2 is now the last element, so it is popped with nothing moved.
    ListUtils::FastErase(list, 2);
    EXPECT_EQ(list, (std::vector<int>{4, 2}));
    EXPECT_THROW(ListUtils::FastErase(list, 2), ArgumentOutOfRangeException);
    EXPECT_THROW(ListUtils::FastErase(list, -1), ArgumentOutOfRangeException);

    std::vector<std::string> names{"a", "b", "c", "b"};
    // A string argument selects the overload that searches by value. It finds index 1, and the
    // other "b" moves from the end into that slot, so one "b" remains.
    ListUtils::FastErase(names, std::string("b"));
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
    ListUtils::FastErase(names, std::string("z"));
    EXPECT_EQ(names.size(), 3u);
}

TEST(ListUtilsTest, FastRemoveAllAsksEachElementOnceFromTheEnd)
{
    std::vector<int> list{1, 2, 3, 4};
    std::vector<int> asked;
    // Removing 4 at the end moves nothing; removing 2 at index 1 pulls in 3 from index 2, leaving
    // {1, 3}.
    ListUtils::FastRemoveAll(list, [&](int value) {
        asked.push_back(value);
        return value % 2 == 0;
    });
    EXPECT_EQ(asked, (std::vector<int>{4, 3, 2, 1}));
    // A fatal assertion, because the permutation check below takes no end for the expected values
    // and would read past them if the list were longer.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(std::is_permutation(list.begin(), list.end(), std::vector<int>{1, 3}.begin()));
}

TEST(ListUtilsTest, ExcludeKeepsOrderAndFastExcludeTestsMovedElements)
{
    std::vector<int> ordered{1, 2, 3, 2, 4};
    ListUtils::Exclude(ordered, {2, 4});
    EXPECT_EQ(ordered, (std::vector<int>{1, 3}));

    // Erasing the first 5 moves the last 5 into its slot, which must be tested again.
    std::vector<int> fast{5, 1, 5};
    ListUtils::FastExclude(fast, {5});
    EXPECT_EQ(fast, (std::vector<int>{1}));
}

TEST(ListUtilsTest, ResizeCutsFromTheEndOrAppendsNewObjects)
{
    std::vector<int> numbers{1, 2, 3, 4, 5};
    ListUtils::Resize(numbers, 2);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2}));
    ListUtils::Resize(numbers, 4);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 0, 0}));
    std::vector<Counted> objects;
    ListUtils::Resize(objects, 3);
    EXPECT_EQ(objects, (std::vector<Counted>(3)));
}

TEST(ListUtilsTest, EnsureCapacityGrowsToTheLargestOfDoubleFourAndTheMinimum)
{
    std::vector<int> list;
    // The requests are max(0, 4, 1) = 4, then max(8, 4, 5) = 8, then max(16, 4, 30) = 30; the last
    // call finds enough room and returns. The exact matches rely on reserve allocating just what
    // it is asked for.
    ListUtils::EnsureCapacity(list, 1);
    EXPECT_EQ(list.capacity(), 4u);
    ListUtils::EnsureCapacity(list, 5);
    EXPECT_EQ(list.capacity(), 8u);
    ListUtils::EnsureCapacity(list, 30);
    EXPECT_EQ(list.capacity(), 30u);
    ListUtils::EnsureCapacity(list, 10);
    EXPECT_EQ(list.capacity(), 30u);
}

TEST(ListUtilsTest, FastResizeAndBackingArray)
{
    std::vector<int> list{1, 2};
    ListUtils::FastResize(list, 5);
    EXPECT_EQ(list.size(), 5u);
    EXPECT_GE(list.capacity(), 5u);
    // The span is taken after the resize, since a later change of size could leave it pointing at
    // freed storage.
    std::span<int> storage = ListUtils::GetBackingArray(list);
    storage[0] = 42;
    EXPECT_EQ(list[0], 42);
    EXPECT_EQ(storage.data(), list.data());
}

// The virtual destructor makes the type polymorphic, which CastDownToArray requires and its
// dynamic_cast depends on.
struct Base
{
    virtual ~Base() = default;
};
struct Derived : Base
{
};

TEST(ListUtilsTest, CastDownToArrayFailsOnAnElementOfAnotherType)
{
    Derived a, b;
    Base other;
    const std::vector<Base*> good{&a, nullptr, &b};
    EXPECT_EQ(ListUtils::CastDownToArray<Derived>(good), (std::vector<Derived*>{&a, nullptr, &b}));
    const std::vector<Base*> bad{&a, &other};
    EXPECT_THROW(ListUtils::CastDownToArray<Derived>(bad), std::bad_cast);
}

TEST(ListUtilsTest, SetActiveSkipsAbsentEntries)
{
    engine::Engine engine;
    engine::SceneObject* first = engine::SceneObject::Create("first");
    engine::SceneObject* second = engine::SceneObject::Create("second");
    ListUtils::SetActive(std::vector<engine::SceneObject*>{first, nullptr}, false);
    EXPECT_FALSE(first->ActiveSelf());
    // A component is switched through the scene object it belongs to, so the check below looks at
    // the object and not at the transform.
    ListUtils::SetActive(std::vector<engine::Transform*>{second->GetTransform(), nullptr}, false);
    EXPECT_FALSE(second->ActiveSelf());
    // The first object was switched off above, so finding it active again proves that the call
    // went through the Ref.
    ListUtils::SetActive(std::vector<engine::Ref<engine::SceneObject>>{first, nullptr}, true);
    EXPECT_TRUE(first->ActiveSelf());
}

TEST(ListUtilsTest, FastRemoveScopeVisitsEveryElementOnceAndCutsOnDispose)
{
    std::vector<int> list{1, 2, 3, 4, 5};
    std::vector<int> visited;
    {
        // Removing 5 moves nothing. Removing 3 copies 4 into index 2, and removing 1 copies that 4
        // into index 0, so the kept part is {4, 2} when the block ends and the destructor cuts the
        // rest.
        ListUtils::FastRemoveScope<int> scope(list);
        int item = 0;
        while (scope.GetNext(item)) {
            visited.push_back(item);
            if (item % 2 == 1)
                scope.RemoveCurrent();
        }
        EXPECT_EQ(item, 0);
        // Removal only lowers the final count; the list keeps its full size until the scope is
        // disposed.
        EXPECT_EQ(list.size(), 5u);
    }
    EXPECT_EQ(visited, (std::vector<int>{5, 4, 3, 2, 1}));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_TRUE(std::is_permutation(list.begin(), list.end(), std::vector<int>{2, 4}.begin()));
}

TEST(ListUtilsTest, FastRemoveScopeOverAnEmptyListChangesNothing)
{
    std::vector<int> list;
    ListUtils::FastRemoveScope<int> scope(list);
    // Starts at a value other than 0, so the reset to the default is visible.
    int item = 3;
    EXPECT_FALSE(scope.GetNext(item));
    EXPECT_EQ(item, 0);
    scope.Dispose();
    // The first call clears the list pointer, so this one, like the destructor later, returns at
    // once.
    scope.Dispose();
    EXPECT_TRUE(list.empty());
}

}  // namespace
