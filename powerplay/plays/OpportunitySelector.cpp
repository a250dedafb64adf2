/*
 * Decides the next play in two stages. Forced outcomes come first, tested in the order failure,
 * transition event, goal, and each ends the call at once. Otherwise the plays table, which holds
 * the flags of each play, is joined by play id with the weights of the ball holder's position, and
 * one play is drawn from what passes the filters. The pass counter is the one thing kept between
 * calls, so whoever starts a new power play has to clear it.
 */
#include "powerplay/plays/OpportunitySelector.h"

#include <exception>
#include <vector>

#include "app/content/DWKDataController.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Console.h"
#include "gamedata/ZUNUtilities.h"
#include "gamedata/plays/OpportunitiesDataResource.h"
#include "gamedata/plays/PositionsOpportunityDataResource.h"

namespace {

using Zone = OpportunityDefines::ECourtZone;

struct WeightedPlay
{
    std::string m_id;
    float m_weight = 0.0f;
};

// Used when no play of the table qualifies.
const std::vector<WeightedPlay>& FallbackPlays()
{
    // Built once and returned by reference. The weights add up to 1.7 rather than 1, so they only
    // mean something relative to each other.
    static const std::vector<WeightedPlay> s_plays = {
        {std::string(OpportunityDefines::OPPORTUNITY_ID_PASS_OR_SHOT), 1.0f},
        {std::string(OpportunityDefines::OPPORTUNITY_ID_PASS), 0.5f},
        {std::string(OpportunityDefines::OPPORTUNITY_ID_DUNK), 0.2f},
    };
    return s_plays;
}

bool InAPaint(Zone zone) { return zone == Zone::CourtZoneDefensivePaint || zone == Zone::CourtZoneOffensivePaint; }

}  // namespace

bool OpportunitySelector::IsOpportunityTypeDisabled(const std::string& opportunityId)
{
    // Holds even for a row the table marks as offensive and gives a weight.
    return opportunityId == OpportunityDefines::OPPORTUNITY_ID_SHOT_CONCEDE;
}

void OpportunitySelector::SelectNextMatchOpportunityType(bool /*fromOffense*/, bool fromSuccess, bool fromGoal,
                                                         const std::string& previousOpportunityId,
                                                         PositionData::EAthletePosition nextBallHolderPosition,
                                                         engine::Vector3& ballPosition, std::string& opportunityTypeOut)
{
    // Done before the first return so that forced plays get the height too; the zone and weight
    // lookups below also see the raised position.
    ballPosition.y = BALL_HEIGHT;
    // Counted ahead of the outcome tests, so a failed pass uses up the allowance as well.
    if (previousOpportunityId == OpportunityDefines::OPPORTUNITY_ID_PASS)
        ++m_passOppsPlayed;
    if (!fromSuccess) {
        opportunityTypeOut = OpportunityDefines::OPPORTUNITY_ID_DUNK_CONCEDE;
        return;
    }
    if (previousOpportunityId == OpportunityDefines::OPPORTUNITY_ID_TRANSITION_EVENT) {
        opportunityTypeOut = OpportunityDefines::OPPORTUNITY_ID_TIP_OFF;
        return;
    }
    if (fromGoal) {
        opportunityTypeOut = OpportunityDefines::OPPORTUNITY_ID_SIDELINE_RESTART;
        return;
    }

    const DWKDataController* data = FindSingleton<DWKDataController>();
    // Local pointers keep the tables alive during the call and leave the scene settings unset, so
    // the controller is asked again next time.
    std::shared_ptr<OpportunitiesDataResource> plays = m_opportunitiesDataResource;
    std::shared_ptr<PositionsOpportunityDataResource> positions = m_positionsDataResource;
    if (!plays && data)
        plays = data->GetOpportunitiesDataResource();
    if (!positions && data)
        positions = data->GetPositionsOpportunityDataResource();
    const Zone zone = m_courtZones ? m_courtZones(ballPosition) : Zone::CourtZoneMidCourt;
    const bool restartOrTipOff = previousOpportunityId == OpportunityDefines::OPPORTUNITY_ID_TIP_OFF ||
                                 previousOpportunityId == OpportunityDefines::OPPORTUNITY_ID_SIDELINE_RESTART;

    std::vector<WeightedPlay> candidates;
    PositionsOpportunityData* row = positions ? positions->GetPositionOpportunityData(nextBallHolderPosition) : nullptr;
    if (plays && row) {
        try {
            StringFloatDictionary& weights = row->GetOpportunityWeights(ballPosition, zone, true);
            for (int i = 0; i < plays->GetOpportunityCount(); ++i) {
                const OpportunityData& play = plays->GetOpportunityData(i);
                if (IsOpportunityTypeDisabled(play.Id) || !play.Offensive || play.FreeThrowOnly)
                    continue;
                // With a limit of 1, "pass" stays in the draw at a count of 1 and leaves it at 2.
                if (play.Id == OpportunityDefines::OPPORTUNITY_ID_PASS && m_passOppsPlayed > MAX_PASS_OPPS)
                    continue;
                if (!InAPaint(zone) && restartOrTipOff && play.OpponentWillScoreOnFailure)
                    continue;
                // A play without an entry and a play weighted 0 are treated alike: neither can be
                // drawn.
                float weight = 0.0f;
                if (!weights.TryGetValue(play.Id, weight) || weight == 0.0f)
                    continue;
                candidates.push_back({play.Id, weight});
            }
        } catch (const std::exception&) {
            // Plays gathered before the exception are dropped too, so the fallback list is never
            // mixed with a partial one.
            engine::Console::Error("OpportunitySelector: the positions table has no weights for this spot; the fallback plays are used", this);
            candidates.clear();
        }
    }
    if (candidates.empty())
        candidates = FallbackPlays();
    std::vector<float> weights;
    for (const WeightedPlay& candidate : candidates)
        weights.push_back(candidate.m_weight);
    // The list holds at least one entry here, so index 0 is valid when the draw yields no index.
    const int chosen = ZUNUtilities::SelectRandomWeightedIndex(weights).value_or(0);
    opportunityTypeOut = candidates[static_cast<std::size_t>(chosen)].m_id;
}
