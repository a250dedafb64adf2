/*
 * Exercises the stack order and counts of ObjectPool and its refusal of bad releases. Each test
 * builds its own pool and drives it through Get and Release, telling elements apart by address.
 * Item's counters show how often the actions ran, and a ConsoleCapture made just before a bad
 * release sees only what follows it.
 */
#include "core/pools/ObjectPool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing/ConsoleCapture.h"

namespace {

using engine::LogSeverity;
using engine::testing::ConsoleCapture;

const char* const DOUBLE_RELEASE = "Internal error. Trying to destroy object that is already released to pool.";

struct Item
{
    int m_gets = 0;
    int m_releases = 0;
};


TEST(ObjectPoolTest, GetReusesTheLastReleasedElementAndRunsTheActions)
{
    ObjectPool<Item> pool([](Item& item) { ++item.m_gets; }, [](Item& item) { ++item.m_releases; });
    Item* first = pool.Get();
    Item* second = pool.Get();
    EXPECT_NE(first, second);
    EXPECT_EQ(pool.countAll(), 2);
    EXPECT_EQ(pool.countActive(), 2);
    pool.Release(first);
    pool.Release(second);
    EXPECT_EQ(pool.countInactive(), 2);
    // The second element went in last, so it comes out first; both are reused, so countAll stays
    // at 2.
    EXPECT_EQ(pool.Get(), second);
    EXPECT_EQ(pool.Get(), first);
    EXPECT_EQ(pool.countAll(), 2);
    EXPECT_EQ(first->m_gets, 2);
    EXPECT_EQ(first->m_releases, 1);
}

TEST(ObjectPoolTest, ReleasingTheLastReleasedElementAgainLogsTheInternalError)
{
    ObjectPool<Item> pool({}, [](Item& item) { ++item.m_releases; });
    Item* item = pool.Get();
    pool.Release(item);
    ConsoleCapture capture;
    pool.Release(item);
    EXPECT_TRUE(capture.Contains(LogSeverity::Error, "[Core]"));
    EXPECT_TRUE(capture.Contains(LogSeverity::Error, DOUBLE_RELEASE));
    // Still 1: the refused release runs no action.
    EXPECT_EQ(item->m_releases, 1);
    EXPECT_EQ(pool.countInactive(), 1);
}

TEST(ObjectPoolTest, AnElementIdleDeeperInTheStackIsNeverHandedOutTwice)
{
    ObjectPool<Item> pool;
    Item* a = pool.Get();
    Item* b = pool.Get();
    pool.Release(a);
    pool.Release(b);
    ConsoleCapture capture;
    // Here a lies under b, so comparing with the top of the stack alone would miss it.
    pool.Release(a);
    EXPECT_TRUE(capture.Contains(LogSeverity::Error, DOUBLE_RELEASE));
    EXPECT_EQ(pool.Get(), b);
    EXPECT_EQ(pool.Get(), a);
    // Both idle elements are out again, so this one must be new.
    EXPECT_NE(pool.Get(), a);
}

TEST(ObjectPoolTest, ReleasingAnElementFromElsewhereIsRefused)
{
    ObjectPool<Item> pool;
    Item stranger;
    EXPECT_THROW(pool.Release(&stranger), ArgumentException);
    pool.Release(nullptr);
    EXPECT_EQ(pool.countInactive(), 0);
}

}  // namespace
