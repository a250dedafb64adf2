/*
 * Checks the skin by building tiny one-row index textures, running a palette or texture update and
 * comparing single pixels, palette entries and build counters with values worked out by hand. The
 * fixture registers two mirrored strips with the resources and gives each test its own skin in red
 * and blue. Uniform tests set colours and a strip id first and then call the update, since the
 * update decides from those whether a build runs.
 */
#include "app/skin/FlexibleUIData.h"

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/testing/ConsoleCapture.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Texture2D;

constexpr Color RED{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color BLUE{0.0f, 0.0f, 1.0f, 1.0f};

// Channels given as 0..255 integers sit mid-step so truncation gives them back exactly.
Color Bytes(int r, int g, int b) { return {(r + 0.5f) / 255.0f, (g + 0.5f) / 255.0f, (b + 0.5f) / 255.0f, 1.0f}; }

// Makes a texture one pixel high with one column per listed value. The values go into red, the
// channel that recolouring looks up.
std::shared_ptr<Texture2D> IndexTexture(std::initializer_list<std::uint8_t> reds)
{
    auto texture = std::make_shared<Texture2D>(static_cast<int>(reds.size()), 1);
    int x = 0;
    for (const std::uint8_t red : reds)
        texture->SetPixel(x++, 0, {red, 0, 0, 255});
    return texture;
}

class FlexibleUIDataTest : public ::testing::Test
{
protected:
    FlexibleUIDataTest()
    {
        // A strip id is an index into this list, and the texture is found under the folder name
        // plus the listed name. The two strips mirror each other, so pixel 0 tells which was used:
        // black for strip 0, white for strip 1.
        m_data.StripTextureNames = {"test_strip_0", "test_strip_1"};
        engine::Resources::Add("IndexTextures/test_strip_0", IndexTexture({0, 255}));
        engine::Resources::Add("IndexTextures/test_strip_1", IndexTexture({255, 0}));
        // As wide as the test strips, so columns 0 and 1 of a uniform show the strip's two red
        // values.
        m_data.UniformTextureSize = 2;
        m_data.SetPlayerColors(RED, BLUE);
        m_data.StadiumPrimaryColour = RED;
        m_data.StadiumSecondaryColour = BLUE;
    }

    // Declared before the skin, so the engine exists before the skin is made and outlives it.
    engine::Engine m_engine;
    FlexibleUIData m_data{"Skin"};
};

TEST_F(FlexibleUIDataTest, TwoColoursGiveTheSevenBandsOf257Entries)
{
    m_data.BaseColors = {RED, BLUE};
    m_data.CreateFromColours();
    const auto& p = m_data.PaletteColors;
    ASSERT_EQ(p.size(), 257u);
    struct Band { std::size_t m_index; Color m_colour; };
    // Bands start at multiples of 42: for example 84 to 125 runs from the first colour to white
    // and 126 to 167 from the first to the second. Entries 252 to 256 are the white tail that
    // brings the total to 257.
    for (const Band& band : {Band{0, {0, 0, 0, 1}}, Band{41, {1, 1, 1, 1}}, Band{42, RED}, Band{84, RED}, Band{126, RED},
                             Band{168, BLUE}, Band{210, BLUE}, Band{252, {1, 1, 1, 1}}, Band{256, {1, 1, 1, 1}}})
        EXPECT_EQ(p[band.m_index], band.m_colour) << band.m_index;
    // Each ramp walks towards its end without reaching it.
    EXPECT_NEAR(p[83].r, 1.0f / 42.0f, 1e-5f);
    // Entry 125 is step 41 of 42 from red towards white, so green is 41/42; entry 126 starts again
    // at pure red.
    EXPECT_NEAR(p[125].g, 41.0f / 42.0f, 1e-5f);
    EXPECT_NEAR(p[167].b, 41.0f / 42.0f, 1e-5f);
    for (const Color& c : p)
        EXPECT_EQ(c.a, 1.0f);
}

TEST_F(FlexibleUIDataTest, RecolouringLooksTheRedChannelUpThroughThePowerCurve)
{
    m_data.BaseColors = {RED, BLUE};
    m_data.CreateFromColours();
    // Red bytes 0, 255 and 186: entries 0 (black), 256 (white) and int((186/255)^2.2 * 256) = 127.
    const auto source = IndexTexture({0, 255, 186});
    Texture2D target(3, 1, engine::TextureFormat::RGBA32, true);
    const std::uint32_t updates = target.UpdateCount();
    m_data.Recolour(*source, target, 2.2f);
    EXPECT_EQ(target.GetPixel(0, 0), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(target.GetPixel(1, 0), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(target.GetPixel(2, 0), Texture2D::Color32FromColor(m_data.PaletteColors[127]));
    // One update covers the whole recolour, however many pixels it writes.
    EXPECT_EQ(target.UpdateCount(), updates + 1);
    EXPECT_EQ(target.MipLevelData(1).size(), 4u) << "the 1 x 1 level is rebuilt";
}

struct NearWhiteCase { int m_r, m_g, m_b; bool m_nearWhite; };
class NearWhiteTest : public FlexibleUIDataTest, public ::testing::WithParamInterface<NearWhiteCase> {};

TEST_P(NearWhiteTest, ANearWhitePrimaryInvertsTheArenaPalette)
{
    const NearWhiteCase c = GetParam();
    EXPECT_EQ(FlexibleUIData::IsNearWhite(Bytes(c.m_r, c.m_g, c.m_b)), c.m_nearWhite);
    // Only two of the six banner sources are set; the update has to accept the others being null.
    m_data.SideBannerTexture = IndexTexture({240});
    m_data.TablesTexture = IndexTexture({240});
    m_data.SetPlayerColors(Bytes(c.m_r, c.m_g, c.m_b), BLUE);
    // Starts at the opposite of the expected value, so the check passes only if the update writes
    // the flag in both directions.
    m_data.InvertTeamColors = !c.m_nearWhite;
    m_data.UpdateBannerTextures();
    EXPECT_EQ(m_data.InvertTeamColors, c.m_nearWhite);
    // Red byte 240 lands in the second colour's ramp towards white: the secondary, unless inverted.
    m_data.BaseColors = {m_data.PlayerPrimaryColour, BLUE};
    m_data.CreateFromColours();
    // A copy, not a reference: the next CreateFromColours rebuilds PaletteColors.
    const auto straight = m_data.PaletteColors;
    // (240/255)^2.2 * 256 is about 224.04, so entry 224 is used, 14 of 42 steps into the last
    // ramp, which starts at 210.
    const int index = static_cast<int>(std::pow(240.0f / 255.0f, 2.2f) * 256.0f);
    ASSERT_GE(index, 210);
    m_data.BaseColors = {BLUE, m_data.PlayerPrimaryColour};
    m_data.CreateFromColours();
    const auto inverted = m_data.PaletteColors;
    EXPECT_EQ(m_data.ResultSideBannerTexture->GetPixel(0, 0),
              Texture2D::Color32FromColor((c.m_nearWhite ? inverted : straight)[static_cast<std::size_t>(index)]));
    // The tables always lead with the primary.
    EXPECT_EQ(m_data.ResultTablesTexture->GetPixel(0, 0), Texture2D::Color32FromColor(straight[static_cast<std::size_t>(index)]));
}

// The cases sit at the limits: 200 to 220 is a spread of 20, one more than allowed, and 149 is one
// below the lowest allowed channel.
INSTANTIATE_TEST_SUITE_P(Primaries, NearWhiteTest,
                         ::testing::Values(NearWhiteCase{200, 200, 210, true}, NearWhiteCase{200, 200, 220, false},
                                           NearWhiteCase{149, 150, 150, false}, NearWhiteCase{255, 255, 255, true}));

TEST_F(FlexibleUIDataTest, TheUniformIsRebuiltForANewStripOrNewColoursOnly)
{
    // The current id is -1 and the last is -2, so they differ, yet without a chosen strip nothing
    // may be built.
    m_data.UpdatePlayerUniform();
    EXPECT_EQ(m_data.m_playerUniformBuilds, 0) << "no strip chosen";

    m_data.LoadPlayerStrip(0);
    m_data.UpdatePlayerUniform();
    ASSERT_EQ(m_data.m_playerUniformBuilds, 1);
    const auto first = m_data.PlayerTeamUniform;
    EXPECT_EQ(first->Name(), "PlayerTeamUniform");
    EXPECT_EQ(first->Width(), 2);
    EXPECT_EQ(first->Format(), engine::TextureFormat::RGBA32);
    EXPECT_TRUE(first->MipChain());
    EXPECT_EQ(first->GetPixel(0, 0), (Color32{0, 0, 0, 255}));
    EXPECT_EQ(first->GetPixel(1, 0), (Color32{255, 255, 255, 255}));
    EXPECT_EQ(m_data.PlayerStrip, nullptr) << "the index texture is let go";

    m_data.LoadPlayerStrip(0);
    m_data.UpdatePlayerUniform();
    EXPECT_EQ(m_data.m_playerUniformBuilds, 1) << "same strip, same colours";
    EXPECT_EQ(m_data.PlayerTeamUniform, first);

    m_data.SetPlayerColors(BLUE, RED);
    m_data.UpdatePlayerUniform();
    EXPECT_EQ(m_data.m_playerUniformBuilds, 2) << "new colours force a build";
    // `first` still holds the old texture, so the new one cannot reuse its address and the
    // comparison is reliable.
    EXPECT_NE(m_data.PlayerTeamUniform, first);

    m_data.LoadPlayerStrip(1);
    m_data.UpdatePlayerUniform();
    EXPECT_EQ(m_data.m_playerUniformBuilds, 3);
    EXPECT_EQ(m_data.PlayerTeamUniform->GetPixel(0, 0), (Color32{255, 255, 255, 255}));

    // Puts the last id back to -2, so loading strip 1 again counts as a change although it was the
    // strip built before.
    m_data.ResetTexturesIdx();
    EXPECT_EQ(m_data.LastPlayerStripIdx, -2);
    m_data.LoadPlayerStrip(1);
    m_data.UpdatePlayerUniform();
    EXPECT_EQ(m_data.m_playerUniformBuilds, 4) << "after a reset the first build runs";
}

TEST_F(FlexibleUIDataTest, TheOpponentUniformUsesTheOpponentColoursAndLeavesTheArenaAlone)
{
    // With a source present, a null result below proves that the opponent's update skips the
    // arena, not that it had nothing to recolour.
    m_data.TablesTexture = IndexTexture({200});
    m_data.SetOponentColors(BLUE, RED);
    m_data.LoadOponentStrip(0);
    m_data.UpdateOpponentUniform();
    EXPECT_EQ(m_data.m_opponentUniformBuilds, 1);
    EXPECT_EQ(m_data.m_playerUniformBuilds, 0);
    EXPECT_EQ(m_data.OpponentTeamUniform->Name(), "OpponentTeamUniform");
    EXPECT_EQ(m_data.BaseColors, (std::vector<Color>{BLUE, RED}));
    EXPECT_EQ(m_data.ResultTablesTexture, nullptr);
    m_data.UpdateOpponentUniform();
    EXPECT_EQ(m_data.m_opponentUniformBuilds, 1);
}

TEST_F(FlexibleUIDataTest, BannerResultsAreMadeOnceAndTheStadiumPaletteIsLeftBehind)
{
    m_data.BannerAddTexture = IndexTexture({255, 0, 0, 0});
    // The reverse of the player's red and blue, so the base colours checked at the end can only be
    // the stadium's.
    m_data.StadiumPrimaryColour = BLUE;
    m_data.StadiumSecondaryColour = RED;
    m_data.UpdateBannerTextures();
    const auto add = m_data.ResultAddTexture;
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->Name(), "ResultAddTexture");
    EXPECT_EQ(add->Width(), 4);
    m_data.UpdateBannerTextures();
    EXPECT_EQ(m_data.ResultAddTexture, add) << "rewritten in place";
    EXPECT_EQ(m_data.BaseColors, (std::vector<Color>{BLUE, RED}));
}

TEST_F(FlexibleUIDataTest, AStripWithoutATextureKeepsTheUniformAndSaysSo)
{
    engine::testing::ConsoleCapture console;
    // Only ids 0 and 1 have names here, so 5 lies past the end of the list.
    m_data.LoadPlayerStrip(5);
    m_data.UpdatePlayerUniform();
    EXPECT_EQ(m_data.PlayerTeamUniform, nullptr);
    EXPECT_TRUE(console.Contains(engine::LogSeverity::Error, "no index texture name for strip 5"));
}

TEST_F(FlexibleUIDataTest, TheCourtFloorIsTheFirstWithProbabilityPointNine)
{
    // The fixed seed makes the count repeatable. About 900 of 1000 draws should give 0; the
    // standard deviation is about 9.5, so the bounds lie roughly four deviations away.
    engine::Random::InitState(7);
    int first = 0;
    for (int i = 0; i < 1000; ++i) {
        m_data.SelectCourtFloorTextureIdx();
        first += m_data.CourtPointsColorIdx == 0 ? 1 : 0;
    }
    EXPECT_GT(first, 860);
    EXPECT_LT(first, 940);
    // With probability zero the first floor can no longer be drawn, so a single call is enough.
    m_data.FloorColorProbability = 0.0f;
    m_data.SelectCourtFloorTextureIdx();
    EXPECT_EQ(m_data.CourtPointsColorIdx, 1);
}

TEST_F(FlexibleUIDataTest, TheSharedSkinIsOneObjectNamingTheContentStrips)
{
    const auto shared = FlexibleUIData::Shared();
    EXPECT_EQ(FlexibleUIData::Shared(), shared);
    ASSERT_GE(shared->StripTextureNames.size(), 12u);
    EXPECT_EQ(shared->StripTextureNames[7], "strip_07");
    EXPECT_EQ(shared->CurPlayerStripIdx, -1);
    EXPECT_EQ(shared->LastPlayerStripIdx, -2);
    EXPECT_EQ(shared->UniformTextureSize, 512);
}

}  // namespace
