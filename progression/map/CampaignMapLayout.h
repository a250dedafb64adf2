#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Vector3.h"

class SinglePlayerMatchesDataResource;

/// The campaign map's artwork layout, the built-in text "CampaignMap/map_layout": the map's
/// vertical extent and each zone's position with its flag locators, block end and icon locator
/// (the last three relative to the zone), in world units.
struct CampaignMapLayout
{
    static constexpr std::string_view ASSET_NAME = "CampaignMap/map_layout";
    /// The zone models' path animator, a built-in animator controller.
    static constexpr std::string_view PATH_CONTROLLER = "CampaignMap/zone_path";

    struct Zone
    {
        engine::Vector3 m_position;
        engine::Vector3 m_blockEnd;
        engine::Vector3 m_iconLocator;
        std::vector<engine::Vector3> m_locators;
    };

    float m_yMin = 0.0f;
    float m_yMax = 0.0f;
    std::vector<Zone> m_zones;

    /// None, with the reason logged as an error, when the text is missing or malformed.
    static std::optional<CampaignMapLayout> Load();
    static std::optional<CampaignMapLayout> FromText(std::string_view text, std::string& error);
    /// What the campaign table needs of the layout that it lacks: a zone for every map block and
    /// a locator for every record's locator index.
    static std::vector<std::string> Check(const CampaignMapLayout& layout, const SinglePlayerMatchesDataResource& matches);
};
