/*
 * Builds a strip of colour transitions and uses it as a lookup table for recolouring an image by
 * its red channel. BuildPalette fills the colour list, copies it into a new texture, appends white
 * entries for the lookup, recolours and finally hands the textures to the materials. That order
 * matters, because Recolour reads the finished list.
 */
#include "devtools/TexturePalette.h"

#include <algorithm>
#include <cmath>

#include "engine/Console.h"
#include "engine/Material.h"
#include "engine/Texture2D.h"

namespace {

using engine::Color;

// Forces alpha to 1, since blending also mixes the alpha of the base colours.
Color Opaque(Color colour)
{
    colour.a = 1.0f;
    return colour;
}

/// k colours from start towards end, the end itself left out.
void AddTransition(std::vector<Color>& palette, const Color& start, const Color& end, int count)
{
    // Omitting the end keeps the step at 1/count: with 42 colours from red to black, entry 21 is
    // exactly half-way. A count of 0 adds nothing.
    for (int s = 0; s < count; ++s)
        palette.push_back(Opaque(start + static_cast<float>(s) * (end - start) / static_cast<float>(count)));
}

}  // namespace

int TexturePalette::TransitionCount(int baseColours)
{
    const int n = std::max(baseColours, 0);
    // Black to white is 1, each base colour to black and to white makes 2n, and each pair adds n(n
    // - 1)/2. Two colours give 4 + 1 + 1 = 6, so 256 / 6 = 42 colours per transition.
    return n <= 1 ? 2 * n + 1 : 2 * n + n * (n - 1) / 2 + 1;
}

void TexturePalette::BuildPalette(const std::vector<Color>& baseColours)
{
    const int n = static_cast<int>(baseColours.size());
    const int k = ColoursPerTransition(n);
    // With so many base colours that k is 1 or 0, the loop below does not run, so k - 1 never
    // divides by zero; the white added after it keeps the palette from being empty.
    m_palette.clear();
    // Black to white ends on white itself.
    for (int s = 0; s + 1 < k; ++s)
        m_palette.push_back(Opaque(Color::Black() + static_cast<float>(s) * (Color::White() - Color::Black()) /
                                                       static_cast<float>(k - 1)));
    m_palette.push_back(Color::White());
    for (int i = 0; i < n; ++i) {
        AddTransition(m_palette, baseColours[i], Color::Black(), k);
        AddTransition(m_palette, baseColours[i], Color::White(), k);
        for (int j = i + 1; j < n; ++j)
            AddTransition(m_palette, baseColours[i], baseColours[j], k);
    }

    m_paletteTexture = std::make_shared<engine::Texture2D>(PALETTE_WIDTH, PALETTE_HEIGHT, engine::TextureFormat::RGBA32);
    const int columns = std::min(static_cast<int>(m_palette.size()), PALETTE_WIDTH);
    for (int x = 0; x < columns; ++x)
        for (int y = 0; y < PALETTE_HEIGHT; ++y)
            m_paletteTexture->SetPixel(x, y, engine::Texture2D::Color32FromColor(m_palette[x]));
    // Added after the texture is written, so these whites exist for the lookup alone: full red
    // gives index 256, one past the texture's last column.
    m_palette.insert(m_palette.end(), TRAILING_WHITES, Color::White());
    m_paletteTexture->Apply();

    Recolour();
    if (m_mat2 && m_final)
        m_mat2->SetTexture(BASE_MAP, m_final);
    if (m_mat)
        m_mat->SetTexture(PALETTE_TEXTURE, m_paletteTexture);
    if (!m_mat || !m_mat2)
        engine::Console::Warning("TexturePalette: a material is missing; its texture is not set");
}

void TexturePalette::Recolour() const
{
    if (!m_unifromBase || !m_final) {
        engine::Console::Warning("TexturePalette: no base or final texture; nothing is recoloured");
        return;
    }
    const int last = static_cast<int>(m_palette.size()) - 1;
    for (int y = 0; y < m_unifromBase->Height(); ++y) {
        for (int x = 0; x < m_unifromBase->Width(); ++x) {
            const float red = static_cast<float>(m_unifromBase->GetPixel(x, y).r) / 255.0f;
            // With a power of 2.2, a red of 128 gives 0.502^2.2 ≈ 0.22 and index 56.
            const auto index = static_cast<int>(std::pow(red, m_power) * static_cast<float>(PALETTE_WIDTH));
            // Few transitions can leave the palette shorter than the red channel reaches.
            m_final->SetPixel(x, y, engine::Texture2D::Color32FromColor(m_palette[std::clamp(index, 0, last)]));
        }
    }
    m_final->Apply(true);
}
