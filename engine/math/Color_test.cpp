/*
 * Checks Color's conversions to bytes and HSV, its constants and its arithmetic. Two parameterised
 * tests run over tables of cases, one for the byte conversion and one that takes each colour to
 * HSV and back. Most colour comparisons use the approximate ==, so exact values are checked
 * through Equals or single channels.
 */
#include "engine/math/Color.h"

#include "engine/math/testing/MathPrinters.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct ByteCase
{
    float m_channel;
    // Kept as int so that a failure prints a number rather than a character.
    int m_expected;
};

class ColorToColor32Test : public ::testing::TestWithParam<ByteCase> {};

TEST_P(ColorToColor32Test, ClampsScalesAndTruncates)
{
    // The assignment goes through Color's implicit conversion operator, which is what this test
    // covers.
    const Color32 c = Color{GetParam().m_channel, 0.0f, 0.0f, 1.0f};
    EXPECT_EQ(c.r, GetParam().m_expected);
    EXPECT_EQ(c.a, 255);
}

INSTANTIATE_TEST_SUITE_P(Cases, ColorToColor32Test,
                         ::testing::Values(ByteCase{0.0f, 0}, ByteCase{1.0f, 255}, ByteCase{0.5f, 127},
                                           ByteCase{0.999f, 254}, ByteCase{-1.0f, 0}, ByteCase{2.0f, 255},
                                           ByteCase{0.6902f, 176}));

// Because the conversion truncates, n / 255 * 255 must not land even slightly below n in float, or
// the byte would come back as n - 1. Trying each of the 256 values rules that out.
TEST(ColorTest, BytesSurviveARoundTripThroughFloat)
{
    for (int n = 0; n < 256; ++n)
    {
        const auto byte = static_cast<std::uint8_t>(n);
        const Color32 back = Color{Color32{byte, byte, byte, byte}};
        ASSERT_EQ(back.r, n);
    }
    EXPECT_EQ(Color{Color32(255, 128, 0, 255)}, (Color{1.0f, 128.0f / 255.0f, 0.0f, 1.0f}));
}

TEST(ColorTest, ConstantsAndArithmetic)
{
    // Equals is needed here, since == would also accept a slightly different constant.
    EXPECT_TRUE(Color::Yellow().Equals(Color{1.0f, 0.921568632f, 0.0156862754f, 1.0f}));
    EXPECT_EQ(Color::Clear().a, 0.0f);
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f).a, 1.0f);
    EXPECT_EQ(Color::White() * 0.5f, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(Color::Red() * Color::Yellow(), (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    // The same t of 2 stops at the end colour in Lerp but runs past grey to white in
    // LerpUnclamped.
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 2.0f), Color::White());
    EXPECT_EQ(Color::LerpUnclamped(Color::Black(), Color::Gray(), 2.0f), Color::White());
    EXPECT_FLOAT_EQ(Color::White().Grayscale(), 1.0f);
    // The midpoint of 0 and 255 is 127.5, which truncates to 127.
    EXPECT_EQ(Color32::Lerp(Color32{0, 0, 0, 0}, Color32{255, 100, 10, 255}, 0.5f), (Color32{127, 50, 5, 127}));
}

struct HsvCase
{
    Color m_rgb;
    float m_h;
    float m_s;
    float m_v;
};

class ColorHsvTest : public ::testing::TestWithParam<HsvCase> {};

TEST_P(ColorHsvTest, ConvertsBothWays)
{
    const HsvCase& c = GetParam();
    // No case expects -1, so an output that RGBToHSV fails to set is caught.
    float h = -1, s = -1, v = -1;
    Color::RGBToHSV(c.m_rgb, h, s, v);
    EXPECT_NEAR(h, c.m_h, 1e-6f);
    EXPECT_NEAR(s, c.m_s, 1e-6f);
    EXPECT_NEAR(v, c.m_v, 1e-6f);
    EXPECT_EQ(Color::HSVToRGB(c.m_h, c.m_s, c.m_v), c.m_rgb);
}

// The 11/12 case covers a negative hue that wraps, and the grey and black cases cover colours
// without a hue. For (0.4, 0.2, 0.1) the spread is 0.3, so s = 0.3 / 0.4 = 0.75 and h = (0.1 /
// 0.3) / 6 = 1/18.
INSTANTIATE_TEST_SUITE_P(Cases, ColorHsvTest,
                         ::testing::Values(HsvCase{Color::Red(), 0.0f, 1.0f, 1.0f},
                                           HsvCase{Color::Green(), 1.0f / 3.0f, 1.0f, 1.0f},
                                           HsvCase{Color::Blue(), 2.0f / 3.0f, 1.0f, 1.0f},
                                           HsvCase{Color{1.0f, 1.0f, 0.0f}, 1.0f / 6.0f, 1.0f, 1.0f},
                                           HsvCase{Color{1.0f, 0.0f, 0.5f}, 11.0f / 12.0f, 1.0f, 1.0f},
                                           HsvCase{Color{0.25f, 0.25f, 0.25f}, 0.0f, 0.0f, 0.25f},
                                           HsvCase{Color{0.4f, 0.2f, 0.1f}, 1.0f / 18.0f, 0.75f, 0.4f},
                                           HsvCase{Color::Black(), 0.0f, 0.0f, 0.0f}));

TEST(ColorTest, HsvClampsOnlyWithoutHdr)
{
    // Full saturation at hue 0 leaves green and blue at 0, so v = 2 shows up in red alone.
    EXPECT_EQ(Color::HSVToRGB(0.0f, 1.0f, 2.0f), (Color{2.0f, 0.0f, 0.0f}));
    EXPECT_EQ(Color::HSVToRGB(0.0f, 1.0f, 2.0f, false), Color::Red());
}

}  // namespace
}  // namespace engine
