/*
 * Turns index textures into team-coloured uniforms and arena pieces. SetBaseColours expands two
 * colours into a palette, and Recolour uses the red byte of each source pixel to pick an entry
 * from it. The palette is shared state that each build overwrites, so the right colours must be
 * set just before recolouring. Uniforms are rebuilt when the strip index changes or new colours
 * force it; the arena pieces are redone on every player update.
 */
#include "app/skin/FlexibleUIData.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "engine/Console.h"
#include "engine/Random.h"
#include "engine/Resources.h"

namespace {

constexpr engine::Color BLACK{0.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
// Fills the palette to the end of the index range. Two base colours give 6 transitions of 256 / 6
// = 42 entries, 252 in all; five more make 257, so index 256, reached by a red of 255, exists.
constexpr int TRAILING_WHITES = 5;
constexpr int NAMED_STRIPS = 12;

// `steps` entries from start towards end, accumulated by repeated addition; one that ends on
// its end colour spends its last entry on the end colour itself.
void AppendTransition(std::vector<engine::Color>& palette, const engine::Color& start, const engine::Color& end,
                      int steps, bool endsOnEnd)
{
    // Without endsOnEnd the end colour itself is left out: the last entry stops one increment
    // short of it. With 42 steps ending on white there are 41 blended entries and then pure white.
    const int count = endsOnEnd ? steps - 1 : steps;
    if (count <= 0)
        return;
    const float dr = (end.r - start.r) / static_cast<float>(count);
    const float dg = (end.g - start.g) / static_cast<float>(count);
    const float db = (end.b - start.b) / static_cast<float>(count);
    engine::Color c{start.r, start.g, start.b, 1.0f};
    for (int i = 0; i < count; ++i) {
        palette.push_back(c);
        c.r += dr;
        c.g += dg;
        c.b += db;
    }
    if (endsOnEnd)
        palette.push_back({end.r, end.g, end.b, 1.0f});
}

int Truncated255(float channel)
{
    // Truncates instead of rounding: 0.588 gives 149 and 0.59 gives 150, which matters at the
    // limits in IsNearWhite.
    const float v = std::clamp(channel, 0.0f, 1.0f) * 255.0f;
    return static_cast<int>(v);
}

std::shared_ptr<engine::Texture2D> LoadIndexTexture(const std::string& name)
{
    return engine::Resources::Load<engine::Texture2D>(FlexibleUIData::INDEX_TEXTURE_FOLDER + name);
}

}  // namespace

std::shared_ptr<FlexibleUIData> FlexibleUIData::Shared()
{
    // An object already registered under this name wins, and the defaults below are not applied to
    // it.
    if (auto existing = engine::Resources::Load<FlexibleUIData>(RESOURCE_NAME))
        return existing;
    auto data = std::make_shared<FlexibleUIData>(RESOURCE_NAME);
    for (int id = 0; id < NAMED_STRIPS; ++id)
        data->StripTextureNames.push_back(DefaultStripTextureName(id));
    const auto& banners = BannerTextureNames();
    // Paired by position with BannerTextureNames(), so both lists must keep the same order and
    // length. A texture that fails to load stays null and is skipped when recolouring.
    std::array<std::shared_ptr<engine::Texture2D>*, 6> sources{&data->BannerLighthingTexture, &data->BannerAddTexture,
                                                                 &data->SideBannerTexture,      &data->TablesTexture,
                                                                 &data->BackBoardTexture,       &data->BannerBackTexture};
    for (std::size_t i = 0; i < sources.size(); ++i)
        *sources[i] = LoadIndexTexture(banners[i]);
    engine::Resources::Add(RESOURCE_NAME, data);
    return data;
}

std::string FlexibleUIData::DefaultStripTextureName(int stripId)
{
    char name[32];
    std::snprintf(name, sizeof name, "strip_%02d", stripId);
    return name;
}

const std::vector<std::string>& FlexibleUIData::BannerTextureNames()
{
    static const std::vector<std::string> names{"banner_lighting", "banner_add",  "banner_side",
                                                "tables",          "backboard",   "banner_back"};
    return names;
}

const std::vector<std::string>& FlexibleUIData::CourtFloorTextureNames()
{
    static const std::vector<std::string> names{"court_points_0", "court_points_1"};
    return names;
}

void FlexibleUIData::SetPlayerColors(const engine::Color& primaryColor, const engine::Color& secondaryColor)
{
    PlayerPrimaryColour = primaryColor;
    PlayerSecondaryColour = secondaryColor;
    // Nothing is redrawn here. The flag makes the next CreatePlayerTexture rebuild even though the
    // strip index is unchanged.
    m_bForceReloadPlayer = true;
}

void FlexibleUIData::SetOponentColors(const engine::Color& primary, const engine::Color& secondary)
{
    OpponentPrimaryColour = primary;
    OpponentSecondaryColour = secondary;
    m_bForceReloadOponet = true;
}

// The arguments must not refer to elements of BaseColors, which is cleared before they are read.
void FlexibleUIData::SetBaseColours(const engine::Color& first, const engine::Color& second)
{
    PaletteColors.clear();
    BaseColors.clear();
    BaseColors.push_back(first);
    BaseColors.push_back(second);
    CreateFromColours();
}

void FlexibleUIData::CreateFromColours()
{
    PaletteColors.clear();
    const int n = static_cast<int>(BaseColors.size());
    // Black to white, each colour to black and to white, and one blend for each pair of colours:
    // for two colours 2 * 2 + 1 + 1 = 6.
    const int transitions = n >= 2 ? 2 * n + 1 + n * (n - 1) / 2 : 2 * n + 1;
    const int steps = 256 / transitions;
    AppendTransition(PaletteColors, BLACK, WHITE, steps, true);
    // The order fixes what each index means. For colours A and B: 0-41 black to white, 42-83 A to
    // black, 84-125 A to white, 126-167 A to B, 168-209 B to black, 210-251 B to white, then the
    // trailing whites. Reordering these calls would recolour every index texture wrongly.
    for (int i = 0; i < n; ++i) {
        const engine::Color& c = BaseColors[static_cast<std::size_t>(i)];
        AppendTransition(PaletteColors, c, BLACK, steps, false);
        AppendTransition(PaletteColors, c, WHITE, steps, false);
        for (int j = i + 1; j < n; ++j)
            AppendTransition(PaletteColors, c, BaseColors[static_cast<std::size_t>(j)], steps, false);
    }
    PaletteColors.insert(PaletteColors.end(), TRAILING_WHITES, WHITE);
}

void FlexibleUIData::Recolour(const engine::Texture2D& source, engine::Texture2D& target, float power) const
{
    if (PaletteColors.empty() || source.Width() <= 0 || source.Height() <= 0)
        return;
    // The index depends on the red byte only, so 256 look-ups cover every pixel.
    std::array<engine::Color32, 256> lookUp{};
    const int last = static_cast<int>(PaletteColors.size()) - 1;
    for (int red = 0; red < 256; ++red) {
        const float v = static_cast<float>(red) / 255.0f;
        // Power bends the index curve: red 128 gives index 128 at power 1 and 64 at power 2. Red
        // 255 gives 256 at any power, hence the cap for shorter palettes.
        const int index = std::min(static_cast<int>(std::pow(v, power) * 256.0f), last);
        lookUp[static_cast<std::size_t>(red)] = engine::Texture2D::Color32FromColor(PaletteColors[static_cast<std::size_t>(index)]);
    }
    const int width = target.Width();
    const int height = target.Height();
    const int srcW = source.Width();
    const int srcH = source.Height();
    const std::size_t srcBpp = static_cast<std::size_t>(source.BytesPerPixel());
    const std::size_t dstBpp = static_cast<std::size_t>(target.BytesPerPixel());
    const std::vector<std::uint8_t>& in = source.PixelData();
    std::vector<std::uint8_t>& out = target.PixelData();
    // A source of another size is sampled at the nearest pixel rather than read past its edge.
    for (int y = 0; y < height; ++y) {
        // The 64-bit product cannot overflow, and the result stays below srcH: with 256 source
        // rows and 512 target rows, row 511 reads row 255.
        const int sy = srcH == height ? y : static_cast<int>(static_cast<long long>(y) * srcH / height);
        for (int x = 0; x < width; ++x) {
            const int sx = srcW == width ? x : static_cast<int>(static_cast<long long>(x) * srcW / width);
            const std::uint8_t red = in[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(srcW) + static_cast<std::size_t>(sx)) * srcBpp];
            const engine::Color32& c = lookUp[red];
            std::uint8_t* px = &out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * dstBpp];
            px[0] = c.r;
            px[1] = c.g;
            px[2] = c.b;
            if (dstBpp == 4)
                px[3] = c.a;
        }
    }
    target.Apply(true);
}

bool FlexibleUIData::IsNearWhite(const engine::Color& colour)
{
    const int r = Truncated255(colour.r);
    const int g = Truncated255(colour.g);
    const int b = Truncated255(colour.b);
    // Bright and nearly grey, so light greys count too. Channels 204, 191, 198 pass, while 255,
    // 229, 204 fail because red and blue differ by 51.
    return r >= 150 && g >= 150 && b >= 150 && std::abs(r - g) <= 19 && std::abs(r - b) <= 19 && std::abs(g - b) <= 19;
}

void FlexibleUIData::CreatePlayerTexture()
{
    CreateUniform({CurPlayerStripIdx, LastPlayerStripIdx, m_bForceReloadPlayer, PlayerStrip, PlayerTeamUniform,
                   m_playerUniformBuilds, "PlayerTeamUniform"});
}

void FlexibleUIData::CreateOpponentTexture()
{
    CreateUniform({CurOponentStripIdx, LastOponentStripIdx, m_bForceReloadOponet, OpponentStrip, OpponentTeamUniform,
                   m_opponentUniformBuilds, "OpponentTeamUniform"});
}

void FlexibleUIData::CreateUniform(UniformSlot slot)
{
    // A negative index means no strip is chosen. A pending force flag survives this return and
    // takes effect once an index is set.
    if (slot.m_current < 0 || (slot.m_current == slot.m_last && !slot.m_force))
        return;
    // Strip ids come from the strips table; one without a texture keeps the uniform it has.
    if (slot.m_current >= static_cast<int>(StripTextureNames.size())) {
        engine::Console::Error(std::string("FlexibleUIData: no index texture name for strip ") +
                               std::to_string(slot.m_current));
        return;
    }
    // The flag and the last index are updated before the texture is checked, so a missing one is
    // reported once and not retried until the index changes or new colours arrive.
    slot.m_force = false;
    slot.m_strip = LoadIndexTexture(StripTextureNames[static_cast<std::size_t>(slot.m_current)]);
    slot.m_last = slot.m_current;
    if (!slot.m_strip) {
        engine::Console::Warning("FlexibleUIData: the index texture \"" + std::string(INDEX_TEXTURE_FOLDER) +
                               StripTextureNames[static_cast<std::size_t>(slot.m_current)] + "\" is missing");
        return;
    }
    const int size = std::max(UniformTextureSize, 1);
    // Each build makes a new texture, so anything still holding the previous uniform keeps the old
    // picture until it fetches the new one.
    auto uniform = std::make_shared<engine::Texture2D>(size, size, engine::TextureFormat::RGBA32, true);
    uniform->SetName(slot.m_name);
    Recolour(*slot.m_strip, *uniform, PowerScale);
    slot.m_uniform = std::move(uniform);
    ++slot.m_builds;
    // Released before the unload call, since an index texture still referenced here would count as
    // in use.
    slot.m_strip.reset();
    engine::Resources::UnloadUnusedAssets();
}

void FlexibleUIData::UpdatePlayerUniform()
{
    // CreatePlayerTexture reads the palette but does not set it, so this must come first.
    // UpdateBannerTextures then leaves the stadium colours in the palette.
    SetBaseColours(PlayerPrimaryColour, PlayerSecondaryColour);
    CreatePlayerTexture();
    UpdateBannerTextures();
    SelectCourtFloorTextureIdx();
}

void FlexibleUIData::UpdateOpponentUniform()
{
    SetBaseColours(OpponentPrimaryColour, OpponentSecondaryColour);
    CreateOpponentTexture();
}

void FlexibleUIData::RecolourInto(const std::shared_ptr<engine::Texture2D>& source,
                                  std::shared_ptr<engine::Texture2D>& result, const char* name, float power) const
{
    if (!source)
        return;
    // The result is created once and then redrawn in place, so its holders see the new colours. It
    // keeps the size of its first source.
    if (!result) {
        result = std::make_shared<engine::Texture2D>(source->Width(), source->Height(), engine::TextureFormat::RGBA32, true);
        result->SetName(name);
    }
    Recolour(*source, *result, power);
}

void FlexibleUIData::UpdateBannerTextures()
{
    SetBaseColours(PlayerPrimaryColour, PlayerSecondaryColour);
    // Done before the near-white test, so the tables keep the primary colour first even when the
    // other pieces swap.
    RecolourInto(TablesTexture, ResultTablesTexture, "ResultTablesTexture", BannerSideAddPowerScale);

    InvertTeamColors = false;
    // A near-white primary would wash out the arena, so its pieces lead with the secondary.
    if (IsNearWhite(PlayerPrimaryColour)) {
        SetBaseColours(PlayerSecondaryColour, PlayerPrimaryColour);
        InvertTeamColors = true;
    }
    RecolourInto(SideBannerTexture, ResultSideBannerTexture, "ResultSideBannerTexture", BannerSideAddPowerScale);
    RecolourInto(BackBoardTexture, ResultBackBoardTexture, "ResultBackBoardTexture", BackboardPowerScale);
    RecolourInto(BannerBackTexture, ResultBannerBackTexture, "ResultBannerBackTexture", BackBannerPowerScale);

    SetBaseColours(StadiumPrimaryColour, StadiumSecondaryColour);
    RecolourInto(BannerLighthingTexture, ResultLighthingTexture, "ResultLighthingTexture", BannerLighthingPowerScale);
    RecolourInto(BannerAddTexture, ResultAddTexture, "ResultAddTexture", BannerAddPowerScale);
}

void FlexibleUIData::ResetTexturesIdx()
{
    CurPlayerStripIdx = -1;
    CurOponentStripIdx = -1;
    // Differs from -1 and from any real strip id, so the next id that is set triggers a build
    // without the force flag.
    LastPlayerStripIdx = -2;
    LastOponentStripIdx = -2;
}

void FlexibleUIData::SelectCourtFloorTextureIdx()
{
    const float r = engine::Random::Value();
    // Drawn afresh on each player update. With a probability of 0.3 and an even draw between 0 and
    // 1, index 0 comes up about three times in ten.
    CourtPointsColorIdx = r < FloorColorProbability ? 0 : 1;
}
