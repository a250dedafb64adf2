#pragma once

#include <memory>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/math/Color.h"

namespace engine {
class Material;
class Texture2D;
}  // namespace engine

/// A test scene's palette builder: from base colours it builds a palette of colour transitions
/// as a 256 × 10 texture, recolours `m_unifromBase` into `m_final` by looking each pixel's red
/// channel up in it, and hands both textures to the materials.
class TexturePalette : public engine::Behaviour
{
public:
    static constexpr int PALETTE_WIDTH = 256;
    static constexpr int PALETTE_HEIGHT = 10;
    static constexpr int TRAILING_WHITES = 10;
    static constexpr const char* BASE_MAP = "_BaseMap";
    static constexpr const char* PALETTE_TEXTURE = "palette_tex";

    /// T: the transitions that n base colours make.
    static int TransitionCount(int baseColours);
    /// k: the colours of one transition.
    static int ColoursPerTransition(int baseColours) { return PALETTE_WIDTH / TransitionCount(baseColours); }

    /// Builds the palette from the primary and secondary colours.
    void CreateTexture() { BuildPalette({m_primaryColor, m_SecColorColor}); }
    /// Palette, palette texture, recolouring and materials from these base colours. Missing
    /// textures or materials are skipped with a warning.
    void BuildPalette(const std::vector<engine::Color>& baseColours);

    /// The palette colours of the last build, the ten trailing whites included.
    const std::vector<engine::Color>& Palette() const { return m_palette; }
    const std::shared_ptr<engine::Texture2D>& PaletteTexture() const { return m_paletteTexture; }

    engine::Color m_primaryColor = engine::Color::White();
    engine::Color m_SecColorColor = engine::Color::White();
    std::shared_ptr<engine::Texture2D> m_unifromBase;
    std::shared_ptr<engine::Texture2D> m_final;
    std::shared_ptr<engine::Material> m_mat;
    std::shared_ptr<engine::Material> m_mat2;
    float m_power = 2.2f;

private:
    void Recolour() const;

    std::vector<engine::Color> m_palette;
    std::shared_ptr<engine::Texture2D> m_paletteTexture;
};
