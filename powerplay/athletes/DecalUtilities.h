#pragma once

#include "engine/math/Vector2.h"

namespace engine {
class Material;
}

/// Texture offsets in the athletes' atlases: the 16 × 16 colour atlas of hair, beards and
/// accessories (rows going down) and the 4 × 2 tattoo sheets (tattoos 0 to 3 in the upper row).
class DecalUtilities
{
public:
    static constexpr int NUM_ACCESSORY_COLOURS = 256;
    static constexpr int NUM_ACCESSORY_COLOURS_PER_ROW = 16;
    static constexpr int NUM_STRIP_TEXTURE_ROWS = 6;
    static constexpr int NUM_TATTOO_TEXTURES_PER_ROW = 4;
    static constexpr int NUM_TATTOO_TEXTURE_ROWS = 2;

    static engine::Vector2 GetUVOffsetForAccessoryColour(int colour_index);
    /// (−1, −1) for no tattoo (−1).
    static engine::Vector2 GetUVOffsetForTattoo(int tattoo);
    /// The material's "_TilePos" = (the colour's offset, 0, 0).
    static void AccessoryColour(engine::Material& material, int ColorIdx);
};
