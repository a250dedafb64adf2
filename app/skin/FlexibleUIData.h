#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/math/Color.h"

/// The team-colour skin every skinned part and team screen shares: the player's, the stadium's
/// and the opponent's colours, a palette built from two of them, and the uniform and arena
/// textures recoloured from greyscale index textures through that palette.
class FlexibleUIData : public engine::Asset
{
public:
    static constexpr const char* RESOURCE_NAME = "FlexibleUIData";
    static constexpr const char* INDEX_TEXTURE_FOLDER = "IndexTextures/";
    static constexpr int PALETTE_SIZE = 257;

    using engine::Asset::Asset;

    /// The skin data every holder shares: the resource of that name, made with its content's
    /// textures and names when missing.
    static std::shared_ptr<FlexibleUIData> Shared();
    /// The index texture name of a strip id as the content ships it ("strip_07").
    static std::string DefaultStripTextureName(int stripId);
    /// Names of the arena index textures below INDEX_TEXTURE_FOLDER, in the field order of the
    /// six banner sources (light, advertising, side, tables, backboard, back banner).
    static const std::vector<std::string>& BannerTextureNames();
    static const std::vector<std::string>& CourtFloorTextureNames();

    void SetPlayerColors(const engine::Color& primaryColor, const engine::Color& secondaryColor);
    void SetOponentColors(const engine::Color& primary, const engine::Color& secondary);
    void LoadPlayerStrip(int idx) { CurPlayerStripIdx = idx; }
    void LoadOponentStrip(int idx) { CurOponentStripIdx = idx; }

    /// Palette from the player's colours, the player's uniform, the banners and the court floor.
    void UpdatePlayerUniform();
    /// Palette from the opponent's colours and the opponent's uniform only.
    void UpdateOpponentUniform();
    void UpdateBannerTextures();
    /// The first build after this always runs.
    void ResetTexturesIdx();
    void SelectCourtFloorTextureIdx();

    /// Rebuilds PaletteColors from BaseColors.
    void CreateFromColours();
    /// Writes the palette entry of each source pixel's red channel (raised to `power`) into
    /// `target` over the target's size, then applies it with mipmaps.
    void Recolour(const engine::Texture2D& source, engine::Texture2D& target, float power) const;
    /// The truncated 0..255 channels are each at least 150 and differ pairwise by at most 19.
    static bool IsNearWhite(const engine::Color& colour);

    engine::Color PlayerPrimaryColour{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color PlayerSecondaryColour{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color StadiumPrimaryColour{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color StadiumSecondaryColour{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color OpponentPrimaryColour{1.0f, 1.0f, 1.0f, 1.0f};
    engine::Color OpponentSecondaryColour{0.0f, 0.0f, 0.0f, 1.0f};
    engine::Color ButtonColour{1.0f, 1.0f, 1.0f, 1.0f};
    std::shared_ptr<engine::Sprite> StoreSprite;

    std::shared_ptr<engine::Texture2D> PlayerStrip;
    std::shared_ptr<engine::Texture2D> OpponentStrip;
    int CurPlayerStripIdx = -1;
    int LastPlayerStripIdx = -2;
    int CurOponentStripIdx = -1;
    int LastOponentStripIdx = -2;
    bool m_bForceReloadPlayer = false;
    bool m_bForceReloadOponet = false;
    std::vector<std::string> StripTextureNames;

    std::shared_ptr<engine::Texture2D> BannerLighthingTexture, BannerAddTexture, SideBannerTexture, TablesTexture,
        BackBoardTexture, BannerBackTexture;
    std::shared_ptr<engine::Texture2D> ResultLighthingTexture, ResultAddTexture, ResultSideBannerTexture,
        ResultTablesTexture, ResultBackBoardTexture, ResultBannerBackTexture;

    std::vector<engine::Color> PaletteColors;
    std::vector<engine::Color> BaseColors;
    std::shared_ptr<engine::Texture2D> PlayerTeamUniform;
    std::shared_ptr<engine::Texture2D> OpponentTeamUniform;

    int UniformTextureSize = 512;
    float PowerScale = 2.2f;
    float BannerLighthingPowerScale = 2.3f;
    float BannerAddPowerScale = 2.2f;
    float BannerSideAddPowerScale = 2.2f;
    float BackboardPowerScale = 2.2f;
    float BackBannerPowerScale = 2.2f;
    bool InvertTeamColors = false;
    float FloorColorProbability = 0.9f;
    int CourtPointsColorIdx = 0;

    /// Uniform builds that ran (a test and the benchmark count them).
    int m_playerUniformBuilds = 0;
    int m_opponentUniformBuilds = 0;

private:
    struct UniformSlot
    {
        int& m_current;
        int& m_last;
        bool& m_force;
        std::shared_ptr<engine::Texture2D>& m_strip;
        std::shared_ptr<engine::Texture2D>& m_uniform;
        int& m_builds;
        const char* m_name;
    };
    void CreatePlayerTexture();
    void CreateOpponentTexture();
    void CreateUniform(UniformSlot slot);
    void SetBaseColours(const engine::Color& first, const engine::Color& second);
    void RecolourInto(const std::shared_ptr<engine::Texture2D>& source, std::shared_ptr<engine::Texture2D>& result,
                      const char* name, float power) const;
};
