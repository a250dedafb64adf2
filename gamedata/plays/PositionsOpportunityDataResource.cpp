/*
 * Loads an XML table into one slot per athlete position and answers scoring chances and play
 * weights from it. AllocateFromXml selects the rows, ReadRow turns each into a record, and
 * PositionOfId picks the slot it goes to. Within a record, chances and weight maps are stored by
 * zone class, and GetZoneClass computes the same index from a court spot when they are looked up.
 * The order of ZONE_CLASSES must therefore agree with the ZONE_CLASS constants.
 */
#include "gamedata/plays/PositionsOpportunityDataResource.h"

#include <utility>

#include "core/util/StringUtils.h"
#include "gamedata/tables/DataTableLoader.h"
#include "gamedata/tables/RapidXmlHelpers.h"

namespace {

using Zone = OpportunityDefines::ECourtZone;
using Position = PositionData::EAthletePosition;

struct WeightColumn
{
    std::string_view m_column;
    std::string_view m_playId;
};

// Each entry is combined with a zone class into an attribute name, such as
// "paint_dunk_concede_weight". Nine entries and four classes make 36 weights per row.
constexpr WeightColumn WEIGHT_COLUMNS[] = {
    {"pass", OpportunityDefines::OPPORTUNITY_ID_PASS},
    {"shot", OpportunityDefines::OPPORTUNITY_ID_SHOT},
    {"pass_or_shot", OpportunityDefines::OPPORTUNITY_ID_PASS_OR_SHOT},
    {"dunk", OpportunityDefines::OPPORTUNITY_ID_DUNK},
    {"steal", OpportunityDefines::OPPORTUNITY_ID_STEAL},
    {"block_shot", OpportunityDefines::OPPORTUNITY_ID_BLOCK_SHOT},
    {"intercept", OpportunityDefines::OPPORTUNITY_ID_INTERCEPT},
    {"dunk_concede", OpportunityDefines::OPPORTUNITY_ID_DUNK_CONCEDE},
    {"shot_concede", OpportunityDefines::OPPORTUNITY_ID_SHOT_CONCEDE},
};

// Reads one value; a missing or unreadable one has been logged and reads 0.
float ReadFloat(const pugi::xml_node& row, const std::string& name, bool& allRead)
{
    float value = 0.0f;
    // The read stands on the left of && so that it still happens after an earlier value has
    // failed; otherwise the rest of the row would stay 0.
    allRead = RapidXmlHelpers::GetFloatValueFromAttributes(name, row, value) && allRead;
    return value;
}

PositionsOpportunityData ReadRow(const pugi::xml_node& row, bool& allRead)
{
    PositionsOpportunityData data;
    allRead = RapidXmlHelpers::GetStringValueFromAttributes("id", row, data.Id) && allRead;
    data.ChanceToDunk = ReadFloat(row, "dunk_concede_score_chance", allRead);
    // The push_back order makes the position in both lists equal to the zone class index, so
    // neither push may be skipped for a class.
    for (std::string_view zoneClass : PositionsOpportunityData::ZONE_CLASSES)
    {
        const std::string prefix(zoneClass);
        data.ChanceToScore.push_back(ReadFloat(row, prefix + "_score_chance", allRead));
        StringFloatDictionary weights;
        weights.dictionaryName = prefix;
        for (const WeightColumn& column : WEIGHT_COLUMNS)
            weights.Add(std::string(column.m_playId), ReadFloat(row, prefix + "_" + std::string(column.m_column) + "_weight", allRead));
        data.SelectionZoneWeighting.push_back(std::move(weights));
    }
    StringFloatDictionary& bonus = data.DefensiveOpportunitySpeedBonus;
    bonus.Add(std::string(OpportunityDefines::OPPORTUNITY_ID_STEAL), ReadFloat(row, "defensive_speed_bonus_steal", allRead));
    bonus.Add(std::string(OpportunityDefines::OPPORTUNITY_ID_INTERCEPT), ReadFloat(row, "defensive_speed_bonus_intercept", allRead));
    bonus.Add(std::string(OpportunityDefines::OPPORTUNITY_ID_BLOCK_SHOT), ReadFloat(row, "defensive_speed_bonus_block_shot", allRead));
    // These plays have no bonus column in the row; the explicit 0 gives the map a key for them
    // too.
    for (std::string_view playId : {OpportunityDefines::OPPORTUNITY_ID_DUNK_CONCEDE, OpportunityDefines::OPPORTUNITY_ID_TIP_OFF,
                                    OpportunityDefines::OPPORTUNITY_ID_SIDELINE_RESTART, OpportunityDefines::OPPORTUNITY_ID_SHOT_CONCEDE})
        bonus.Add(std::string(playId), 0.0f);
    return data;
}

Position PositionOfId(std::string_view id)
{
    if (id == "CENTER")
        return Position::AthletePositionCenter;
    if (id == "GUARD")
        return Position::AthletePositionGuard;
    if (id == "FORWARD")
        return Position::AthletePositionForward;
    return Position::AthletePositionNotSet;
}

using Slots = std::vector<std::optional<PositionsOpportunityData>>;

}  // namespace

// The side test comes first and overrides the zone. At z = -3 an attacker is in the backcourt even
// if the zone is the mid-court, while a defender there gets the midcourt class.
int PositionsOpportunityData::GetZoneClass(const engine::Vector3& position, Zone courtZone, bool offensive)
{
    if (offensive ? position.z < 0.0f : position.z > 0.0f)
        return ZONE_CLASS_BACKCOURT;
    switch (courtZone)
    {
    case Zone::CourtZoneDefensiveCircle:
    case Zone::CourtZoneOffensiveCircle:
        return ZONE_CLASS_CIRCLE;
    case Zone::CourtZoneMidCourt:
        return ZONE_CLASS_MIDCOURT;
    default:
        return ZONE_CLASS_PAINT;
    }
}

// ReadRow fills four entries, one per class; on a record that was never filled, at() throws
// std::out_of_range.
float PositionsOpportunityData::GetChanceToScore(const engine::Vector3& position, Zone courtZone, bool offensive) const
{
    return ChanceToScore.at(static_cast<std::size_t>(GetZoneClass(position, courtZone, offensive)));
}

// Returns a reference into the record itself, so a caller's change to the weights persists in the
// table.
StringFloatDictionary& PositionsOpportunityData::GetOpportunityWeights(const engine::Vector3& position, Zone courtZone, bool offensive)
{
    return SelectionZoneWeighting.at(static_cast<std::size_t>(GetZoneClass(position, courtZone, offensive)));
}

bool PositionsOpportunityDataResource::AllocateFromXml()
{
    return DataTableLoader::Load(TABLE_NAME, DataTableSourceKind::Bundle, m_positionsData, [](const pugi::xml_document& document, Slots& slots) {
        const auto nodes = DataTableLoader::SelectRows(document, PATH);
        if (nodes.empty())
            return false;
        // Emptying the slots keeps a position that the new text omits from retaining its old row.
        // It comes after the check for no rows, which must leave the slots alone.
        slots.assign(NUM_POSITIONS, std::nullopt);
        bool allRead = true;
        for (std::size_t i = 0; i < nodes.size(); ++i)
        {
            if (!nodes[i].first_attribute())
            {
                DataTableLoader::LogSkippedRow(TABLE_NAME, i, "the row has no values; the rows after it are not read");
                return false;
            }
            // Runs before the id is checked, so unreadable values are logged for a row that is
            // then left out as well.
            PositionsOpportunityData data = ReadRow(nodes[i], allRead);
            const Position position = PositionOfId(data.Id);
            if (position == Position::AthletePositionNotSet)
            {
                DataTableLoader::LogSkippedRow(TABLE_NAME, i, StringUtils::Format("\"{0}\" names no position", data.Id));
                allRead = false;
                continue;
            }
            slots[static_cast<std::size_t>(position)] = std::move(data);
        }
        return allRead;
    });
}

const PositionsOpportunityData* PositionsOpportunityDataResource::GetPositionOpportunityData(Position position) const
{
    const int index = static_cast<int>(position);
    // The size test also covers the time before the first load, when the vector is empty and each
    // position gives null.
    if (index < 0 || index >= static_cast<int>(m_positionsData.size()) || !m_positionsData[static_cast<std::size_t>(index)])
        return nullptr;
    return &*m_positionsData[static_cast<std::size_t>(index)];
}

PositionsOpportunityData* PositionsOpportunityDataResource::GetPositionOpportunityData(Position position)
{
    return const_cast<PositionsOpportunityData*>(std::as_const(*this).GetPositionOpportunityData(position));
}
