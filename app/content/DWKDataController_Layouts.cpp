/*
 * Loads the play layouts on the first request and hands out the same shared object from then on.
 * The ids to load come from the play table when it has rows, otherwise from a fixed list of known
 * plays.
 */
#include <string>
#include <vector>

#include "app/content/DWKDataController.h"
#include "engine/Engine.h"
#include "gamedata/plays/OpportunitiesDataResource.h"
#include "gamedata/plays/OpportunityDefines.h"
#include "gamedata/plays/OpportunityLayoutData.h"

namespace {

// The plays the game knows, for a run before the play table is in.
std::vector<std::string> KnownPlays()
{
    using D = OpportunityDefines;
    std::vector<std::string> plays;
    for (const std::string_view id :
         {D::OPPORTUNITY_ID_PASS, D::OPPORTUNITY_ID_SHOT, D::OPPORTUNITY_ID_PASS_OR_SHOT, D::OPPORTUNITY_ID_STEAL,
          D::OPPORTUNITY_ID_INTERCEPT, D::OPPORTUNITY_ID_DUNK, D::OPPORTUNITY_ID_DUNK_CONCEDE, D::OPPORTUNITY_ID_TIP_OFF,
          D::OPPORTUNITY_ID_BLOCK_SHOT, D::OPPORTUNITY_ID_SIDELINE_RESTART, D::OPPORTUNITY_ID_BUZZER_SHOT,
          D::OPPORTUNITY_ID_SHOT_CONCEDE, D::OPPORTUNITY_ID_TRANSITION_EVENT})
        plays.emplace_back(id);
    return plays;
}

}  // namespace

const std::shared_ptr<OpportunityLayoutData>& DWKDataController::GetOpportunityLayoutData() const
{
    // With no engine running this returns the still empty pointer and stores nothing, so callers
    // must allow for null and a later call can still load.
    if (m_opportunityLayoutData || engine::Engine::Current() == nullptr)
        return m_opportunityLayoutData;
    std::vector<std::string> plays;
    if (m_opportunitiesDataResource)
        for (int i = 0; i < m_opportunitiesDataResource->GetOpportunityCount(); ++i)
            plays.push_back(m_opportunitiesDataResource->GetOpportunityData(i).Id);
    if (plays.empty())
        plays = KnownPlays();
    // The ids are taken once: a play table filled after this point does not change the layouts
    // already kept.
    m_opportunityLayoutData = std::make_shared<OpportunityLayoutData>();
    m_opportunityLayoutData->LoadBuiltIn(plays);
    return m_opportunityLayoutData;
}
