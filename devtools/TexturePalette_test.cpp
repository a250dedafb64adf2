/*
 * Checks the palette's arithmetic, its layout and the textures handed to the materials. The
 * fixture supplies a two-pixel base image, black beside full red, which exercises both ends of the
 * lookup. A parameterised test covers sizes for several numbers of base colours, and a single test
 * follows two colours through list, texture and materials.
 */
#include "devtools/TexturePalette.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Material.h"
#include "engine/SceneObject.h"
#include "engine/Texture2D.h"

namespace {

using engine::Color;
using engine::Color32;

// The expected counts for one number of base colours; the palette size includes the ten trailing
// whites.
struct PaletteCase
{
    int m_baseColours;
    int m_transitions;
    int m_perTransition;
    std::size_t m_paletteSize;
};

class TexturePaletteTest : public ::testing::Test
{
protected:
    TexturePaletteTest()
    {
        m_palette = engine::SceneObject::Create("Palette")->AddComponent<TexturePalette>();
        m_palette->m_unifromBase = std::make_shared<engine::Texture2D>(2, 1);
        m_palette->m_unifromBase->SetPixel(0, 0, {0, 0, 0, 255});
        m_palette->m_unifromBase->SetPixel(1, 0, {255, 0, 0, 255});
        m_palette->m_final = std::make_shared<engine::Texture2D>(2, 1, engine::TextureFormat::RGBA32, true);
        m_palette->m_mat = std::make_shared<engine::Material>(nullptr);
        m_palette->m_mat2 = std::make_shared<engine::Material>(nullptr);
    }

    engine::Engine m_engine;
    TexturePalette* m_palette = nullptr;
};

// Adds the parameter through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class TexturePaletteSizeTest : public TexturePaletteTest, public ::testing::WithParamInterface<PaletteCase>
{
};

// With eight base colours 45 transitions of 5 leave a palette shorter than a full red reaches.
TEST_P(TexturePaletteSizeTest, BuildsTheTransitionsAndRecoloursAFullRedToWhite)
{
    const PaletteCase& c = GetParam();
    EXPECT_EQ(TexturePalette::TransitionCount(c.m_baseColours), c.m_transitions);
    EXPECT_EQ(TexturePalette::ColoursPerTransition(c.m_baseColours), c.m_perTransition);
    // The base colours are all blue, as their number alone decides the sizes. A red of 0 still
    // looks up black at index 0.
    m_palette->BuildPalette(std::vector<Color>(c.m_baseColours, Color::Blue()));
    EXPECT_EQ(m_palette->Palette().size(), c.m_paletteSize);
    EXPECT_EQ(m_palette->m_final->GetPixel(1, 0), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(m_palette->m_final->GetPixel(0, 0), (Color32{0, 0, 0, 255}));
}

// Size is transitions times colours plus 10: 1 × 256 + 10 = 266, 3 × 85 + 10 = 265, 6 × 42 + 10 =
// 262 and 45 × 5 + 10 = 235.
INSTANTIATE_TEST_SUITE_P(BaseColours, TexturePaletteSizeTest,
                         ::testing::Values(PaletteCase{0, 1, 256, 266}, PaletteCase{1, 3, 85, 265},
                                           PaletteCase{2, 6, 42, 262}, PaletteCase{8, 45, 5, 235}));

TEST_F(TexturePaletteTest, TwoColoursFillTheTextureAndTheMaterials)
{
    m_palette->m_primaryColor = Color::Red();
    m_palette->m_SecColorColor = Color::Blue();
    m_palette->CreateTexture();

    const std::vector<Color>& palette = m_palette->Palette();
    ASSERT_EQ(palette.size(), 262u);
    // Transitions take 42 entries each, in build order: black to white from 0, red to black from
    // 42, red to white from 84, red to blue from 126, and blue to black from 168.
    EXPECT_EQ(palette[41], Color::White()) << "black to white ends on white";
    EXPECT_EQ(palette[42], Color::Red());
    EXPECT_EQ(palette[42 + 21], (Color{0.5f, 0.0f, 0.0f, 1.0f})) << "half-way from red to black";
    EXPECT_EQ(palette[3 * 42 + 21], (Color{0.5f, 0.0f, 0.5f, 1.0f})) << "half-way from red to blue";
    EXPECT_EQ(palette[4 * 42], Color::Blue());
    for (std::size_t i = 252; i < palette.size(); ++i)
        EXPECT_EQ(palette[i], Color::White()) << i;

    const auto& texture = m_palette->PaletteTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->Width(), 256);
    EXPECT_EQ(texture->Height(), 10);
    EXPECT_EQ(texture->Format(), engine::TextureFormat::RGBA32);
    // Column 42 matches palette entry 42, and row 9 shows that the colour runs down to the last
    // row. Column 252 is past the 6 × 42 entries written.
    EXPECT_EQ(texture->GetPixel(42, 9), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(texture->GetPixel(252, 0), (Color32{0, 0, 0, 0})) << "the trailing whites are not in the texture";
    EXPECT_EQ(m_palette->m_mat->GetTexture(TexturePalette::PALETTE_TEXTURE), texture);
    EXPECT_EQ(m_palette->m_mat2->GetTexture(TexturePalette::BASE_MAP), m_palette->m_final);
}

}  // namespace
