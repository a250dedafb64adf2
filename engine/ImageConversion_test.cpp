/*
 * Sends generated textures through the encoders and back, and compares pixels exactly for PNG and
 * within a tolerance for JPEG. Cut-off, random and empty input must fail, leave a log message and
 * keep the target's width.
 */
#include "engine/ImageConversion.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/testing/ConsoleCapture.h"

namespace {

using engine::Color32;
using engine::ImageConversion;
using engine::Texture2D;

// The odd width makes an RGB24 row 39 bytes long, which shows up mistakes in row padding. Each
// channel varies differently, so swapped channels or flipped rows change the result. No value
// overflows a byte: the largest red is 12 * 19 = 228 and the largest green 6 * 36 = 216.
std::shared_ptr<Texture2D> Pattern(engine::TextureFormat format)
{
    auto pattern = std::make_shared<Texture2D>(13, 7, format);
    Texture2D& texture = *pattern;
    for (int y = 0; y < texture.Height(); ++y)
        for (int x = 0; x < texture.Width(); ++x)
            texture.SetPixel(x, y, {static_cast<std::uint8_t>(x * 19), static_cast<std::uint8_t>(y * 36),
                                    static_cast<std::uint8_t>((x + y) * 7), static_cast<std::uint8_t>(255 - x * 3)});
    return pattern;
}

TEST(ImageConversionTest, PngKeepsSizeAndEveryPixelInBothFormats)
{
    for (const auto format : {engine::TextureFormat::RGBA32, engine::TextureFormat::RGB24}) {
        const auto pattern = Pattern(format);
        const Texture2D& source = *pattern;
        const auto png = ImageConversion::EncodeToPNG(source);
        ASSERT_FALSE(png.empty());
        const auto decoded = ImageConversion::Decode(png, "pattern");
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(decoded->Format(), format);
        EXPECT_EQ(decoded->GetPixels32(), source.GetPixels32());
    }
}

TEST(ImageConversionTest, JpegKeepsSizeAndRoughColour)
{
    Texture2D source(32, 16, engine::TextureFormat::RGB24);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            source.SetPixel(x, y, y < 8 ? Color32{200, 40, 40, 255} : Color32{40, 40, 200, 255});
    const auto jpg = ImageConversion::EncodeToJPG(source, 90);
    ASSERT_GT(jpg.size(), 2u);
    // 0xFF 0xD8 is the marker that opens every JPEG file.
    EXPECT_EQ(jpg[0], 0xFF);
    EXPECT_EQ(jpg[1], 0xD8);
    Texture2D decoded(1, 1);
    ASSERT_TRUE(ImageConversion::LoadImage(decoded, jpg));
    EXPECT_EQ(decoded.Width(), 32);
    EXPECT_EQ(decoded.Height(), 16);
    // Flipped rows would give a red near 40 here, 160 away from the expected 200. Both sampled
    // points lie well clear of the colour border at y = 8, where compression blurs most.
    EXPECT_LT(std::abs(decoded.GetPixel(4, 2).r - 200), 12) << "the bottom rows stay the bottom rows";
    EXPECT_LT(std::abs(decoded.GetPixel(4, 13).b - 200), 12);
}

TEST(ImageConversionTest, DamagedDataGivesNoneAndIsLogged)
{
    auto png = ImageConversion::EncodeToPNG(*Pattern(engine::TextureFormat::RGBA32));
    png.resize(png.size() / 2);
    auto jpg = ImageConversion::EncodeToJPG(*Pattern(engine::TextureFormat::RGB24));
    jpg.resize(jpg.size() / 3);
    const std::vector<std::uint8_t> noise{1, 2, 3, 4, 5, 6, 7, 8};
    for (const auto& bytes : {png, jpg, noise, std::vector<std::uint8_t>{}}) {
        // A fresh capture for each input, so a message logged for one cannot satisfy the check for
        // the next.
        engine::testing::ConsoleCapture console;
        Texture2D kept(3, 3);
        EXPECT_FALSE(ImageConversion::LoadImage(kept, bytes));
        EXPECT_EQ(kept.Width(), 3) << "a failed load leaves the texture as it was";
        EXPECT_TRUE(console.Contains("decoded") || console.Contains("empty"));
    }
    engine::testing::ConsoleCapture console;
    EXPECT_EQ(ImageConversion::Decode(noise, "junk"), nullptr);
    EXPECT_TRUE(console.Contains("junk"));
}

}  // namespace
