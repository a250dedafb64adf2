/*
 * Reads the heap figures before and after a known amount of memory is allocated, and checks the
 * growth and how the figures relate.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/HeapStats.h"

namespace engine {
namespace {

TEST(HeapStatsTest, WhatIsHandedOutShowsInUseAndWithinTheTotal)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's own allocator is not the one counted";
#endif
    constexpr std::size_t BLOCK = 4096;
    constexpr std::size_t BLOCKS = 1024;
    const HeapStats before = ReadHeapStats();
    std::vector<std::unique_ptr<char[]>> held;
    for (std::size_t i = 0; i < BLOCKS; ++i) {
        held.push_back(std::make_unique<char[]>(BLOCK));
        held.back()[0] = 1;
    }
    const HeapStats during = ReadHeapStats();
    // 4096 * 1024 is 4,194,304 bytes, all still owned by held here; the vector's own storage may
    // add more, hence at least.
    EXPECT_GE(during.m_inUse, before.m_inUse + BLOCK * BLOCKS);
    EXPECT_GE(during.m_total, during.m_inUse);
    EXPECT_GE(during.m_total, during.m_free);
}

}  // namespace
}  // namespace engine
