/*
 * Forwards the map's questions and commands to the live MatchSetupManager, which is looked up
 * again on each call, so the link keeps no state and no pointer of its own. Queries test the
 * pointer before the getter and commands skip the call, so the map can use the link before match
 * setup exists.
 */
#include "progression/map/CampaignMatchSetupLink.h"

#include "core/singletons/SingletonsManager.h"
#include "match/MatchSetupManager.h"

// Not cached: a manager created after this link is picked up by the next call.
MatchSetupManager* CampaignMatchSetupLink::Setup() { return FindSingleton<MatchSetupManager>(); }

bool CampaignMatchSetupLink::MatchComplete() const
{
    const MatchSetupManager* setup = Setup();
    return setup && setup->GetShowMatchComplete();
}

bool CampaignMatchSetupLink::EliteMatchComplete() const
{
    const MatchSetupManager* setup = Setup();
    return setup && setup->GetEliteShowMatchComplete();
}

bool CampaignMatchSetupLink::ShowCupComplete() const
{
    const MatchSetupManager* setup = Setup();
    return setup && setup->GetShowCupComplete();
}

bool CampaignMatchSetupLink::EliteShowCupComplete() const
{
    const MatchSetupManager* setup = Setup();
    return setup && setup->GetEliteShowCupComplete();
}

bool CampaignMatchSetupLink::ShowCupCompleteStory() const
{
    const MatchSetupManager* setup = Setup();
    return setup && setup->GetShowCupCompleteStory();
}

void CampaignMatchSetupLink::ResetShowCupCompleteStory()
{
    if (MatchSetupManager* setup = Setup())
        setup->ResetShowCupCompleteStory();
}

void CampaignMatchSetupLink::ResetMatchComplete()
{
    if (MatchSetupManager* setup = Setup())
        setup->ResetMatchComplete();
}

bool CampaignMatchSetupLink::EliteMode() const
{
    const MatchSetupManager* setup = Setup();
    return setup && setup->GetEliteMode();
}

int CampaignMatchSetupLink::CurrentMatchIndex() const
{
    const MatchSetupManager* setup = Setup();
    // -1 and not 0, because 0 is a real index, the first match of the first cup.
    return setup ? setup->GetCurrentMatchIndex() : -1;
}

const MapState* CampaignMatchSetupLink::PreMatchState() const
{
    const MatchSetupManager* setup = Setup();
    // Borrowed: match setup keeps the state. The result is also null while a manager is live but
    // CreatePreviousMapState has not run yet.
    return setup ? setup->GetPreMatchMapState() : nullptr;
}

void CampaignMatchSetupLink::CreatePreviousMapState(bool elite)
{
    if (MatchSetupManager* setup = Setup())
        setup->CreatePreviousMapState(elite);
}

bool CampaignMatchSetupLink::IsPlayingMatch() const
{
    const MatchSetupManager* setup = Setup();
    return setup && setup->IsPlayingMatch();
}

void CampaignMatchSetupLink::ExitingResultsMenu()
{
    if (MatchSetupManager* setup = Setup())
        setup->ExitingResultsMenu();
}
