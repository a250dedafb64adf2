/*
 * Fills a SkinColourData on construction: the names first, then three sets of five colours copied
 * from a constant table, with an opaque alpha added. The object can be read as soon as it exists.
 */
#include "gamedata/athletes/SkinColourData.h"

namespace {

struct Entry
{
    float m_brightness;
    float m_red;
    float m_green;
    float m_blue;
};

// The outer index is the set and the inner one the colour's number, so each row must keep the
// order of ESkinColour.
constexpr Entry VALUES[3][5] = {
    {{1.0f, 1.0f, 1.0f, 1.0f}, {0.9f, 0.65f, 0.5f, 0.59f}, {0.8f, 0.49f, 0.294f, 0.352f}, {0.7f, 0.3f, 0.12f, 0.215f}, {0.6f, 0.15f, 0.15f, 0.15f}},
    {{1.0f, 1.0f, 1.0f, 1.0f}, {0.9f, 0.66f, 0.49f, 0.48f}, {0.8f, 0.5f, 0.39f, 0.18f}, {0.7f, 0.58f, 0.35f, 0.1f}, {0.45f, 0.64f, 0.38f, 0.11f}},
    {{0.3f, 1.0f, 1.0f, 0.7f}, {0.3f, 0.92f, 0.87f, 0.61f}, {0.3f, 0.83f, 0.75f, 0.47f}, {0.3f, 0.75f, 0.62f, 0.43f}, {0.3f, 0.66f, 0.49f, 0.29f}},
};

}  // namespace

SkinColourData::SkinColourData()
{
    SKIN_COLOUR_LUT = {"LIGHTER", "LIGHT", "REGULAR", "DARK", "DARKER", "COUNT"};
    CreateSkinColourMap();
}

void SkinColourData::CreateSkinColourMap()
{
    for (std::size_t set = 0; set < 3; ++set)
    {
        for (std::size_t colour = 0; colour < 5; ++colour)
        {
            const Entry& entry = VALUES[set][colour];
            // The inner index itself becomes the enumerator: colour 4 is stored as
            // SKIN_COLOUR_DARKER.
            SKIN_COLOUR_DATA_VALUES[set][colour] = {static_cast<ESkinColour>(colour), entry.m_brightness,
                                                    engine::Color(entry.m_red, entry.m_green, entry.m_blue, 1.0f)};
        }
    }
}
