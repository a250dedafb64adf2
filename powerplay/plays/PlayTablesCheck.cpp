/*
 * Checks loaded play tables for values that parse but do not fit together, and collects one text
 * per finding instead of stopping at the first. Each table has its own function, which appends to
 * a shared list, and a null table adds a single entry without holding up the others. The constant
 * lists below are the reference: play ids with their base types, zone ids in zone order and
 * position ids in position order. The tables are only read.
 */
#include "powerplay/plays/PlayTablesCheck.h"

#include <array>
#include <string_view>
#include <utility>

#include "core/util/StringUtils.h"
#include "gamedata/plays/CourtAreasDataResource.h"
#include "gamedata/plays/OpportunitiesDataResource.h"
#include "gamedata/plays/PositionsOpportunityDataResource.h"

namespace {

using D = OpportunityDefines;
using BaseType = D::EBaseType;

// Serves both ways: every id here needs a row, and every row needs an id from here with the
// matching base type. Keep the array size equal to the number of entries; a size too large would
// add an entry with an empty id, and the check would then ask for a row of that name.
constexpr std::array<std::pair<std::string_view, BaseType>, 13> PLAY_BASE_TYPES = {{
    {D::OPPORTUNITY_ID_PASS, BaseType::BaseTypeGeneric},
    {D::OPPORTUNITY_ID_SHOT, BaseType::BaseTypeGeneric},
    {D::OPPORTUNITY_ID_PASS_OR_SHOT, BaseType::BaseTypeGeneric},
    {D::OPPORTUNITY_ID_STEAL, BaseType::BaseTypeSteal},
    {D::OPPORTUNITY_ID_INTERCEPT, BaseType::BaseTypeIntercept},
    {D::OPPORTUNITY_ID_DUNK, BaseType::BaseTypeDunk},
    {D::OPPORTUNITY_ID_DUNK_CONCEDE, BaseType::BaseTypeDunkConcede},
    {D::OPPORTUNITY_ID_TIP_OFF, BaseType::BaseTypeTipOff},
    {D::OPPORTUNITY_ID_BLOCK_SHOT, BaseType::BaseTypeBlockShot},
    {D::OPPORTUNITY_ID_SIDELINE_RESTART, BaseType::BaseTypeSidelineRestart},
    {D::OPPORTUNITY_ID_BUZZER_SHOT, BaseType::BaseTypeGeneric},
    {D::OPPORTUNITY_ID_SHOT_CONCEDE, BaseType::BaseTypeShotConcede},
    {D::OPPORTUNITY_ID_TRANSITION_EVENT, BaseType::BaseTypeTransitionEvent},
}};

// The index is the zone number, so the order matters: row i of the court table is compared with
// entry i.
constexpr std::array<std::string_view, 5> COURT_ZONE_IDS = {"defensive_paint", "defensive_circle", "mid_court", "offensive_circle",
                                                            "offensive_paint"};
// Indexed by position number, so it needs an entry for each of the NUM_POSITIONS positions, in the
// order of the enum.
constexpr std::array<std::string_view, 3> POSITION_IDS = {"CENTER", "GUARD", "FORWARD"};

// Both ends are allowed. A NaN fails both comparisons and is therefore reported.
bool IsChance(float value) { return value >= 0.0f && value <= 1.0f; }

// Goes through the data twice: from the known ids to the rows, to find plays that are absent, then
// from the rows to the known ids, to find rows that are unknown or hold bad values.
void CheckPlays(const OpportunitiesDataResource& table, std::vector<std::string>& problems)
{
    const std::string_view name = OpportunitiesDataResource::TABLE_NAME;
    for (const auto& [id, baseType] : PLAY_BASE_TYPES)
    {
        bool found = false;
        for (const OpportunityData& row : table.m_opportunitiesData)
            found = found || row.Id == id;
        if (!found)
            problems.push_back(StringUtils::Format("{0}: no row for the play \"{1}\"", name, id));
    }
    for (int i = 0; i < table.GetOpportunityCount(); ++i)
    {
        const OpportunityData& row = table.GetOpportunityData(i);
        // Captures the current row and its index by reference, so each finding names the row by
        // number and id.
        const auto field = [&](std::string_view column, std::string_view what) {
            problems.push_back(StringUtils::Format("{0}: row {1} (\"{2}\"), \"{3}\": {4}", name, i, row.Id, column, what));
        };
        bool known = false;
        for (const auto& [id, baseType] : PLAY_BASE_TYPES)
        {
            if (row.Id != id)
                continue;
            // Set before the base type is compared, so a row with a known id and a wrong type gets
            // one finding, not two.
            known = true;
            if (row.BaseType != baseType)
                field("base_type", "not the base type of this play's handler");
        }
        if (!known)
            field("id", "not a play id");
        // Written as a negated comparison so that a NaN minimum is caught as well. Equal speeds
        // pass; a minimum of 0.5 with a maximum of 0.3 does not.
        if (!(row.InputWindowPlaySpeedMin > 0.0f) || row.InputWindowPlaySpeedMax < row.InputWindowPlaySpeedMin)
            field("input_window_play_speed_min", "the play speeds must be positive with the minimum not above the maximum");
        // Only timed plays are held to this, since the length of an untimed window is not used:
        // the lookup returns -1 for it.
        if (row.EnableStealTimer && !(row.InputWindowLength > 0.0f))
            field("input_window_length", "a timed window must be longer than 0");
        if (row.IntroLength < 0.0f)
            field("intro_length", "negative");
        // Zero is accepted, as a play without variants still gets a popup key ending in 00. One
        // finding covers the four counts.
        if (row.SuccessOkPopups < 0 || row.SuccessGreatPopups < 0 || row.SuccessPoorPopups < 0 || row.FailurePopups < 0)
            field("failure_popups", "a popup count is negative");
        // The prefix may be empty only if both the success and the failure popups are the generic
        // ones; a single generic flag still leaves keys that are built from the prefix.
        if (row.PopupPrefix.empty() && !(row.UseGenericSuccessPopups && row.UseGenericFailurePopups))
            field("popup_prefix", "empty");
    }
}

// Walks the positions rather than the stored rows, so an empty slot is reported under the name of
// the position it belongs to.
void CheckPositions(const PositionsOpportunityDataResource& table, std::vector<std::string>& problems)
{
    const std::string_view name = PositionsOpportunityDataResource::TABLE_NAME;
    for (int position = 0; position < PositionsOpportunityDataResource::NUM_POSITIONS; ++position)
    {
        const PositionsOpportunityData* row = table.GetPositionOpportunityData(static_cast<PositionData::EAthletePosition>(position));
        const std::string_view id = POSITION_IDS[static_cast<std::size_t>(position)];
        if (row == nullptr)
        {
            problems.push_back(StringUtils::Format("{0}: no row for the position \"{1}\"", name, id));
            continue;
        }
        if (!IsChance(row->ChanceToDunk))
            problems.push_back(StringUtils::Format("{0}: \"{1}\", \"dunk_concede_score_chance\": outside 0..1", name, id));
        // The number of score chances drives the loop, and the same index is used for the zone
        // class names and the weight dictionaries, so those two must be at least as long.
        for (std::size_t zone = 0; zone < row->ChanceToScore.size(); ++zone)
        {
            const std::string zoneClass(PositionsOpportunityData::ZONE_CLASSES[zone]);
            if (!IsChance(row->ChanceToScore[zone]))
                problems.push_back(StringUtils::Format("{0}: \"{1}\", \"{2}_score_chance\": outside 0..1", name, id, zoneClass));
            // A local copy that lives as long as the loop over its dictionary.
            auto weights = row->SelectionZoneWeighting[zone];
            for (const auto& [playId, weight] : weights.GetDictionary())
            {
                // Zero is a legal weight and means that the selector never draws the play in this
                // zone class.
                if (weight < 0.0f)
                    problems.push_back(
                        StringUtils::Format("{0}: \"{1}\", the {2} weight of \"{3}\": negative", name, id, zoneClass, playId));
            }
        }
    }
}

void CheckCourtAreas(const CourtAreasDataResource& table, std::vector<std::string>& problems)
{
    const std::string_view name = CourtAreasDataResource::TABLE_NAME;
    // A wrong row count does not end the check; the rows that do have a zone are still compared
    // below.
    if (table.m_courtAreasData.size() != COURT_ZONE_IDS.size())
        problems.push_back(StringUtils::Format("{0}: {1} rows where the court has {2} zones", name,
                                               static_cast<long long>(table.m_courtAreasData.size()),
                                               static_cast<long long>(COURT_ZONE_IDS.size())));
    // Bounded by both sizes: with 4 rows it stops after row 3, with 6 it leaves the last row out,
    // and the count finding above covers the difference.
    for (std::size_t i = 0; i < table.m_courtAreasData.size() && i < COURT_ZONE_IDS.size(); ++i)
    {
        const CourtAreaData& row = table.m_courtAreasData[i];
        // Compared by place, not searched for, so two swapped rows give two findings.
        if (row.Id != COURT_ZONE_IDS[i])
            problems.push_back(StringUtils::Format("{0}: row {1}, \"id\": \"{2}\" where zone {1} is \"{3}\"", name,
                                                   static_cast<long long>(i), row.Id, COURT_ZONE_IDS[i]));
        // Adds one finding per negative weight, so the same row can appear several times.
        for (float weight : row.PositionWeights)
        {
            if (weight < 0.0f)
                problems.push_back(StringUtils::Format("{0}: row {1} (\"{2}\"): a position weight is negative", name,
                                                       static_cast<long long>(i), row.Id));
        }
    }
}

}  // namespace

std::vector<std::string> CheckPlayTables(const OpportunitiesDataResource* opportunities, const PositionsOpportunityDataResource* positions,
                                         const CourtAreasDataResource* courtAreas)
{
    // Findings come out in the order plays, positions, court areas, and by row or position within
    // a table.
    std::vector<std::string> problems;
    if (opportunities)
        CheckPlays(*opportunities, problems);
    else
        problems.push_back(StringUtils::Format("{0}: the table is missing", OpportunitiesDataResource::TABLE_NAME));
    if (positions)
        CheckPositions(*positions, problems);
    else
        problems.push_back(StringUtils::Format("{0}: the table is missing", PositionsOpportunityDataResource::TABLE_NAME));
    if (courtAreas)
        CheckCourtAreas(*courtAreas, problems);
    else
        problems.push_back(StringUtils::Format("{0}: the table is missing", CourtAreasDataResource::TABLE_NAME));
    return problems;
}
