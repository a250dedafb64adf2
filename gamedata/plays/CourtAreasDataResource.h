#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "gamedata/plays/OpportunityDefines.h"

/// One court zone's row of "court_areas_data": how likely each athlete position is to get the ball.
struct CourtAreaData
{
    std::string Id;
    /// By athlete position: centre 0, guard 1, forward 2.
    std::array<float, 3> PositionWeights{};
};

/// "court_areas_data" of the core data bundle; the row index is the court zone, so the table lists
/// the zones in ECourtZone order. Records returned stay valid until the next AllocateFromXml.
class CourtAreasDataResource : public engine::Asset
{
public:
    static constexpr std::string_view TABLE_NAME = "court_areas_data";
    static constexpr std::string_view PATH = "court_areas/court_area";

    explicit CourtAreasDataResource(std::string name = "CourtAreasData") : engine::Asset(std::move(name)) {}

    /// Reloads the rows. A text without rows leaves them as they were; the first row without
    /// attributes or with a value missing or unreadable ends the load, the rows before it stay.
    /// True only when every row was read.
    bool AllocateFromXml();

    /// None outside the rows read.
    const CourtAreaData* GetCourtAreaData(OpportunityDefines::ECourtZone courtZone) const;

    std::vector<CourtAreaData> m_courtAreasData;
};
