#pragma once

#include "engine/Behaviour.h"
#include "model/CampaignMapLinks.h"

class MatchSetupManager;

/// Answers the map's questions about the campaign match from match setup's flags and its
/// pre-match map state. With no match setup live every flag reads false, there is no pre-match
/// state and nothing is reset. Sits with the app's kept managers. Main thread only.
class CampaignMatchSetupLink : public engine::Behaviour, public ICampaignMatchSetup
{
public:
    bool MatchComplete() const override;
    bool EliteMatchComplete() const override;
    bool ShowCupComplete() const override;
    bool EliteShowCupComplete() const override;
    bool ShowCupCompleteStory() const override;
    void ResetShowCupCompleteStory() override;
    void ResetMatchComplete() override;
    bool EliteMode() const override;
    int CurrentMatchIndex() const override;
    const MapState* PreMatchState() const override;
    void CreatePreviousMapState(bool elite) override;
    bool IsPlayingMatch() const override;
    void ExitingResultsMenu() override;

private:
    static MatchSetupManager* Setup();
};
