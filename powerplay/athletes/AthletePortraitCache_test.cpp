/*
 * Checks the portrait cache with real textures and a render callback that only records which
 * texture it was given. The tests cover the order and budget of rendering, the remaking of
 * released textures, eviction past capacity, and the wait until a later frame.
 */
#include "powerplay/athletes/AthletePortraitCache.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/RenderTexture.h"

namespace {

// Keys from here differ in the card id alone, so each id stands for one cache entry.
AthletePortraitCache::Key KeyOf(int cardId)
{
    AthletePortraitCache::Key key;
    key.m_cardId = cardId;
    key.m_width = 8;
    key.m_height = 8;
    return key;
}

std::shared_ptr<engine::RenderTexture> Make(int width, int height)
{
    auto texture = std::make_shared<engine::RenderTexture>(width, height);
    // The cache reuses only created textures; without this every request would be a miss.
    texture->Create();
    return texture;
}

TEST(AthletePortraitCacheTest, RendersWaitingPortraitsInOrderAtLeastOneAFrameAndForgetsTheOldestPastCapacity)
{
    AthletePortraitCache cache;
    std::vector<const engine::RenderTexture*> rendered;
    const auto render = [&rendered](const AthleteImageConfig& config) { rendered.push_back(config.Texture.get()); };
    const auto first = cache.Get(KeyOf(1), {}, Make);
    const auto second = cache.Get(KeyOf(2), {}, Make);
    EXPECT_EQ(cache.PendingCount(), 2u);
    EXPECT_EQ(first->GetPixel(0, 0), engine::Color32(0, 0, 0, 0)) << "clear until rendered";
    EXPECT_EQ(cache.RenderPending(render, 0.0), 1);
    EXPECT_EQ(cache.RenderPending(render, 10.0), 1);
    EXPECT_EQ(cache.RenderPending(render, 10.0), 0);
    EXPECT_EQ(rendered, (std::vector<const engine::RenderTexture*>{first.get(), second.get()}));

    // A texture released by its holder is made and rendered again.
    first->Release();
    const auto remade = cache.Get(KeyOf(1), {}, Make);
    // `first` is still held here, so the new texture cannot have reused its address.
    EXPECT_NE(remade, first);
    EXPECT_EQ(cache.PendingCount(), 1u);

    // Past capacity the least recently used goes, with its render if it still waits.
    cache.Clear();
    const auto kept = cache.Get(KeyOf(0), {}, Make);
    // With id 0 this asks for 257 keys, one over capacity. Using 0 again after 1 was added leaves
    // 1 the oldest, so adding 256 evicts 1 and its waiting render: 256 entries and 256 renders
    // remain.
    for (int id = 1; id <= static_cast<int>(AthletePortraitCache::CAPACITY); ++id) {
        cache.Get(KeyOf(id), {}, Make);
        if (id == 1)
            EXPECT_EQ(cache.Get(KeyOf(0), {}, Make), kept);
    }
    EXPECT_EQ(cache.Size(), AthletePortraitCache::CAPACITY);
    EXPECT_EQ(cache.PendingCount(), AthletePortraitCache::CAPACITY);
    EXPECT_EQ(cache.Get(KeyOf(0), {}, Make), kept) << "used recently, so kept";
    // Card 1 was evicted, so it is made anew and pushes out card 2, now the oldest; the size stays
    // the same.
    EXPECT_NE(cache.Get(KeyOf(1), {}, Make), nullptr);
    EXPECT_EQ(cache.Size(), AthletePortraitCache::CAPACITY);
}

TEST(AthletePortraitCacheTest, APortraitAskedForInAFrameRendersFromTheNextFrameOn)
{
    AthletePortraitCache cache;
    std::vector<const engine::RenderTexture*> rendered;
    const auto render = [&rendered](const AthleteImageConfig& config) { rendered.push_back(config.Texture.get()); };
    const auto earlier = cache.Get(KeyOf(1), {}, Make, 7);
    const auto now = cache.Get(KeyOf(2), {}, Make, 8);
    EXPECT_EQ(cache.RenderPending(render, 10.0, 8), 1) << "only the one of frame 7";
    EXPECT_EQ(rendered, (std::vector<const engine::RenderTexture*>{earlier.get()}));
    // Time is left, but the remaining portrait belongs to frame 8 itself.
    EXPECT_EQ(cache.RenderPending(render, 10.0, 8), 0);
    EXPECT_EQ(cache.RenderPending(render, 10.0, 9), 1);
    EXPECT_EQ(rendered.back(), now.get());
}

}  // namespace
