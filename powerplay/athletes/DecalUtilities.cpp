/*
 * Turns colour and tattoo numbers into texture offsets by splitting each into a column and a row
 * of its atlas, and writes a colour's offset into a material.
 */
#include "powerplay/athletes/DecalUtilities.h"

#include "engine/Material.h"
#include "engine/math/Vector4.h"

namespace {

constexpr float COLOUR_CELL = 1.0f / DecalUtilities::NUM_ACCESSORY_COLOURS_PER_ROW;
constexpr float TATTOO_CELL_X = 1.0f / DecalUtilities::NUM_TATTOO_TEXTURES_PER_ROW;
constexpr float TATTOO_CELL_Y = 1.0f / DecalUtilities::NUM_TATTOO_TEXTURE_ROWS;

}  // namespace

// Colour 35 is column 3, row 2, which gives (3/16, −2/16) = (0.1875, −0.125).
engine::Vector2 DecalUtilities::GetUVOffsetForAccessoryColour(int colour_index)
{
    // C++ division truncates toward zero, as the atlas indexing expects.
    return {static_cast<float>(colour_index % NUM_ACCESSORY_COLOURS_PER_ROW) * COLOUR_CELL,
            -static_cast<float>(colour_index / NUM_ACCESSORY_COLOURS_PER_ROW) * COLOUR_CELL};
}

engine::Vector2 DecalUtilities::GetUVOffsetForTattoo(int tattoo)
{
    if (tattoo == -1)
        return {-1.0f, -1.0f};
    // The upper row has the larger v: tattoo 2 gives (0.5, 0.5), tattoo 5 gives (0.25, 0).
    return {static_cast<float>(tattoo % NUM_TATTOO_TEXTURES_PER_ROW) * TATTOO_CELL_X,
            static_cast<float>(1 - tattoo / NUM_TATTOO_TEXTURES_PER_ROW) * TATTOO_CELL_Y};
}

void DecalUtilities::AccessoryColour(engine::Material& material, int ColorIdx)
{
    const engine::Vector2 offset = GetUVOffsetForAccessoryColour(ColorIdx);
    material.SetVector("_TilePos", engine::Vector4(offset.x, offset.y, 0.0f, 0.0f));
}
