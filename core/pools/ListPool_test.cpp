/*
 * Checks that pooled lists and stacks come back as the same objects but empty, and that
 * ListPoolScope borrows lazily and returns its list once. The pool's counters show whether an
 * element was made, taken or given back.
 */
#include "core/pools/ListPool.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Each test uses its own element type, so the process-wide pools start empty for it.
template <int N>
struct Tagged
{
    int m_value = N;
};

TEST(ListPoolTest, AReleasedListComesBackEmptyWithItsCapacity)
{
    std::vector<Tagged<1>>* list = ListPool<Tagged<1>>::Get();
    list->resize(10);
    const std::size_t capacity = list->capacity();
    ListPool<Tagged<1>>::Release(list);
    std::vector<Tagged<1>>* again = ListPool<Tagged<1>>::Get();
    EXPECT_EQ(again, list);
    EXPECT_TRUE(again->empty());
    // Equal capacity shows that the release cleared the list without freeing its buffer, which is
    // what makes reuse worthwhile.
    EXPECT_EQ(again->capacity(), capacity);
    EXPECT_EQ(ListPool<Tagged<1>>::s_ListPool().countAll(), 1);
    ListPool<Tagged<1>>::Release(again);
}

TEST(ListPoolTest, StackPoolEmptiesReleasedStacks)
{
    std::stack<Tagged<2>>* first = StackPool<Tagged<2>>::Get();
    first->push({});
    first->push({});
    StackPool<Tagged<2>>::Release(first);
    std::stack<Tagged<2>>* again = StackPool<Tagged<2>>::Get();
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->empty());
    StackPool<Tagged<2>>::Release(again);
}

TEST(ListPoolScopeTest, AScopeWhoseListWasNeverReadReturnsNothing)
{
    {
        ListPoolScope<Tagged<3>> scope;
    }
    // Only List() takes from the pool, so neither making nor destroying an unused scope creates an
    // element.
    EXPECT_EQ(ListPool<Tagged<3>>::s_ListPool().countAll(), 0);
    EXPECT_EQ(ListPool<Tagged<3>>::s_ListPool().countInactive(), 0);
}

TEST(ListPoolScopeTest, TheListGoesBackAlsoWhenAnErrorPassesThrough)
{
    std::vector<Tagged<4>>* borrowed = nullptr;
    try {
        ListPoolScope<Tagged<4>> scope;
        scope.List().push_back({});
        // The second call returns the list already held, so the active count stays at 1.
        borrowed = &scope.List();
        EXPECT_EQ(ListPool<Tagged<4>>::s_ListPool().countActive(), 1);
        throw std::runtime_error("boom");
    } catch (const std::runtime_error&) {
    }
    // Unwinding destroyed the scope before the handler ran, so the list is idle by now. The
    // borrowed pointer is still valid because the pool owns the element.
    EXPECT_EQ(ListPool<Tagged<4>>::s_ListPool().countInactive(), 1);
    EXPECT_EQ(ListPool<Tagged<4>>::Get(), borrowed);
    EXPECT_TRUE(borrowed->empty());
    ListPool<Tagged<4>>::Release(borrowed);
}

TEST(ListPoolScopeTest, DisposeTwiceReturnsTheListOnce)
{
    ListPoolScope<Tagged<5>> scope;
    scope.List();
    scope.Dispose();
    // The first call cleared the scope's pointer, so this one and the later destructor find
    // nothing to release.
    scope.Dispose();
    EXPECT_EQ(ListPool<Tagged<5>>::s_ListPool().countInactive(), 1);
    EXPECT_EQ(ListPool<Tagged<5>>::s_ListPool().countAll(), 1);
}

}  // namespace
