#pragma once

#include <string>

#include "powerplay/handlers/OpportunityHandlerBase.h"

/// The placeholder play that stands before the first play of a match: it only switches the
/// input off and never ends; no play selection yields it. Main thread only.
class OpportunityHandlerTransitionEvent : public OpportunityHandlerBase
{
public:
    void Activate(const std::string& currentOpportunityType, bool blendIn) override;
    void Deactivate() override;
    void UpdateHandler() override;
    /// Both throw NotImplementedException "Not implemented!!!".
    [[noreturn]] void GenerateMinimalLayout(const std::string& opportunityType, int difficulty, OpportunityLayout& newLayout) override;
    [[noreturn]] void GenerateRandomLayout(const std::string& opportunityType, int difficulty, OpportunityLayout& newLayout) override;
    void ChangeState(EOpportunityState newState) override;
    void HandleStateTimerExpiry() override;
    /// Both only mark the state resolved: no timer, no event.
    void HandleOpportunitySuccess(EOpportunitySuccessQuality quality, bool wentInGoal) override;
    void HandleOpportunityFailure(int opportunityParam) override;
};
