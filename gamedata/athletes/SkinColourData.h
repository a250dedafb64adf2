#pragma once

#include <array>
#include <string_view>

#include "engine/math/Color.h"

/// The built-in skin colours with which the athlete models are tinted. Each athlete renderer
/// builds one when it is created.
class SkinColourData
{
public:
    enum class ESkinColour : int
    {
        SKIN_COLOUR_LIGHTER = 0,
        SKIN_COLOUR_LIGHT = 1,
        SKIN_COLOUR_REGULAR = 2,
        SKIN_COLOUR_DARK = 3,
        SKIN_COLOUR_DARKER = 4,
        SKIN_COLOUR_COUNT = 5,
    };

    struct SKIN_COLOUR_DATA
    {
        ESkinColour skin_colour = ESkinColour::SKIN_COLOUR_LIGHTER;
        /// The skin blend factor.
        float index_light_brightness = 0.0f;
        engine::Color colour;
    };

    static constexpr int NUM_SKIN_COLOUR_SETS = 3;
    static constexpr int NUM_SKIN_COLOURS = static_cast<int>(ESkinColour::SKIN_COLOUR_COUNT);

    /// Fills SKIN_COLOUR_LUT and the colour sets.
    SkinColourData();

    /// The head families' sets: 0 for "black", 1 for "white", 2 for "asian"; by set, then by colour.
    void CreateSkinColourMap();

    std::array<std::string_view, 6> SKIN_COLOUR_LUT{};
    std::array<std::array<SKIN_COLOUR_DATA, 5>, 3> SKIN_COLOUR_DATA_VALUES{};
};
