#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/game/StringFloatDictionary.h"
#include "engine/Asset.h"
#include "engine/math/Vector3.h"
#include "gamedata/athletes/PositionData.h"
#include "gamedata/plays/OpportunityDefines.h"

/// One athlete position's row of "positions_data": how likely an opposing attacker of that
/// position scores, and the weights of the next plays, per zone class.
class PositionsOpportunityData
{
public:
    /// The zone classes in table order; each weight map is named after its class.
    static constexpr std::array<std::string_view, 4> ZONE_CLASSES = {"backcourt", "midcourt", "circle", "paint"};
    static constexpr int ZONE_CLASS_BACKCOURT = 0;
    static constexpr int ZONE_CLASS_MIDCOURT = 1;
    static constexpr int ZONE_CLASS_CIRCLE = 2;
    static constexpr int ZONE_CLASS_PAINT = 3;

    std::string Id;
    float ChanceToDunk = 0.0f;
    /// By zone class.
    std::vector<float> ChanceToScore;
    /// By zone class: play id → weight.
    std::vector<StringFloatDictionary> SelectionZoneWeighting;
    /// Play id → speed bonus of a defensive play.
    StringFloatDictionary DefensiveOpportunitySpeedBonus;

    /// The zone class of a court spot: the backcourt when the spot is in the back half for that
    /// side (z < 0 attacking, z > 0 defending; z = 0 never), else by its zone (either circle,
    /// the mid-court, anything else the paint).
    static int GetZoneClass(const engine::Vector3& position, OpportunityDefines::ECourtZone courtZone, bool offensive);

    float GetChanceToScore(const engine::Vector3& position, OpportunityDefines::ECourtZone courtZone, bool offensive) const;
    /// Valid while this record lives.
    StringFloatDictionary& GetOpportunityWeights(const engine::Vector3& position, OpportunityDefines::ECourtZone courtZone, bool offensive);
};

/// "positions_data" of the core data bundle: one slot per athlete position (centre 0, guard 1,
/// forward 2), empty until a row for it was read. Records returned stay valid until the next
/// AllocateFromXml. Main thread only.
class PositionsOpportunityDataResource : public engine::Asset
{
public:
    static constexpr std::string_view TABLE_NAME = "positions_data";
    static constexpr std::string_view PATH = "positions/position";
    static constexpr int NUM_POSITIONS = static_cast<int>(PositionData::EAthletePosition::NumEAthletePositions);

    explicit PositionsOpportunityDataResource(std::string name = "PositionsOpportunityData") : engine::Asset(std::move(name)) {}

    /// Reloads the slots. A text without rows leaves them as they were. A value that is missing
    /// or unreadable is logged and reads 0; a row without attributes ends the load; a row whose
    /// id names no position ("CENTER", "GUARD", "FORWARD", exact case) is logged and left out; a
    /// later row of a position replaces the earlier one. True only when every value was read.
    bool AllocateFromXml();

    /// None for an empty slot or a value outside the positions.
    const PositionsOpportunityData* GetPositionOpportunityData(PositionData::EAthletePosition position) const;
    PositionsOpportunityData* GetPositionOpportunityData(PositionData::EAthletePosition position);

    std::vector<std::optional<PositionsOpportunityData>> m_positionsData;
};
