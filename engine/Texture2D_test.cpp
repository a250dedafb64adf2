/*
 * Runs a small RGBA32 texture with a mip chain and a 2 × 2 RGB24 one through bulk writes, reading
 * back single pixels, mip bytes and the update count. Written pixels show in GetPixel at once,
 * while the count and the mip levels wait for Apply.
 */
#include "engine/Texture2D.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/ConsoleCapture.h"

namespace {

using engine::Color32;
using engine::Texture2D;

TEST(Texture2DTest, Rgba32KeepsAlphaAndApplyRebuildsTheMipChainAndCountsAnUpdate)
{
    Texture2D texture(4, 2, engine::TextureFormat::RGBA32, true);
    texture.SetName("PlayerTeamUniform");
    // 4 × 2 halves to 2 × 1 and then to 1 × 1: three levels with level 0.
    EXPECT_EQ(texture.MipmapCount(), 3);
    std::vector<Color32> pixels(8, Color32{200, 100, 0, 50});
    pixels[0] = {0, 0, 0, 255};
    ASSERT_TRUE(texture.SetPixels32(pixels));
    EXPECT_EQ(texture.GetPixel(1, 0), (Color32{200, 100, 0, 50}));
    EXPECT_EQ(texture.UpdateCount(), 0u);

    texture.Apply();
    EXPECT_EQ(texture.UpdateCount(), 1u);
    const auto& level1 = texture.MipLevelData(1);
    ASSERT_EQ(level1.size(), 2u * 1u * 4u);
    EXPECT_EQ(level1[0], 150) << "the 2 x 2 average of 0, 200, 200, 200";
    EXPECT_EQ(level1[3], 101) << "alpha averages too: (255 + 50 * 3) / 4";
    EXPECT_EQ(texture.MipLevelData(2).size(), 4u);
    EXPECT_EQ(texture.Name(), "PlayerTeamUniform");
}

TEST(Texture2DTest, BulkPixelsOfTheWrongCountAreRefusedAndLogged)
{
    Texture2D texture(2, 2);
    engine::testing::ConsoleCapture console;
    EXPECT_FALSE(texture.SetPixels32(std::vector<Color32>(3)));
    EXPECT_TRUE(console.Contains("3 pixels"));
    EXPECT_EQ(texture.GetPixel(0, 0), (Color32{0, 0, 0, 255}));
    // 0.5 × 255 is 127.5, which must round up to the 128 below; the 0.2 alpha is dropped.
    ASSERT_TRUE(texture.SetPixels(std::vector<engine::Color>(4, engine::Color{1.0f, 0.5f, 0.0f, 0.2f})));
    EXPECT_EQ(texture.GetPixel(1, 1), (Color32{255, 128, 0, 255})) << "RGB24 answers opaque";
}

}  // namespace
