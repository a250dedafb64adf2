#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "gamedata/tables/DataTableLoader.h"

/// Where the camera, the lights and the athlete model go when a card's 3D portrait is drawn.
struct CardCameraDefaults
{
    int CardRarity = 0;
    int Position = 0;
    /// The model's turn about the vertical axis in degrees; the row's "position" read as a float.
    float Rotation = 0.0f;
    std::string CardSize;
    float Fov = 0.0f;
    engine::Vector3 CamPos;
    engine::Vector3 CamLookat;
    engine::Vector3 IndexLightDir;
    engine::Vector3 RimLightDir;
    engine::Color RimLightColour;
    std::string AnimClip;
    bool HasBall = false;
    float FrameScrubTime = 0.0f;
    bool IsAnimated = false;
    bool IsAnimatedLarge = false;
};

/// "card_camera_defaults_data" (built-in resource first, then the core data bundle): rows by
/// card rarity, athlete position (centre 0, guard 1, forward 2) and card size name. Rows returned
/// by the getter stay valid until the next Allocate, FreeAllocated or destruction.
class CardCameraDefaultsDataResource
{
public:
    static constexpr std::string_view TABLE_NAME = "card_camera_defaults_data";
    static constexpr std::string_view PATH = "card_camera_defaults/card_camera_default";
    static constexpr int NUM_CARD_RARITIES = 6;
    static constexpr int ATHLETE_POSITION_COUNT = 3;
    static constexpr std::array<int, 21> CARD_EVO_TO_RARITY = {0, 1, 1, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 5, 5, 5, 5, 5, 5};

    CardCameraDefaultsDataResource();

    /// Rebuilds the table. A row with a rarity or position outside the table is dropped; a row
    /// with a missing or malformed value is left out (logged). False without a document, or
    /// when a row was left out.
    bool Allocate();
    void FreeAllocated();

    /// None for an evolution level outside 0 to 20, a position outside 0 to 2 or a size without a row.
    const CardCameraDefaults* GetCardCameraDefaultsData(int evoLevel, int position, std::string_view cardSize) const;

    std::string m_fileName = "PayloadData/card_camera_defaults_data";

private:
    using BySize = std::map<std::string, CardCameraDefaults, std::less<>>;

    std::vector<std::vector<BySize>> m_CardCameraDefaults;
};
