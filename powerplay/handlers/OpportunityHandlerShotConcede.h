#pragma once

#include <string>

#include "engine/math/Vector3.h"
#include "powerplay/handlers/OpportunityHandlerDefensive.h"

/// An opponent's shot without player input. Its update runs no timer and nothing calls its miss,
/// so it never ends a play by itself; the play selector never offers it. Main thread only.
class OpportunityHandlerShotConcede : public OpportunityHandlerDefensive
{
public:
    OpportunityHandlerShotConcede();
    ~OpportunityHandlerShotConcede() override;

    void Activate(const std::string& currentOpportunityType, bool blendIn) override;
    /// Does nothing: the state timer never runs.
    void UpdateHandler() override;
    /// Both throw NotImplementedException "Not implemented!!!".
    [[noreturn]] void GenerateMinimalLayout(const std::string& opportunityType, int difficulty, OpportunityLayout& newLayout) override;
    [[noreturn]] void GenerateRandomLayout(const std::string& opportunityType, int difficulty, OpportunityLayout& newLayout) override;
    void ChangeState(EOpportunityState newState) override;
    void HandleStateTimerExpiry() override;

    void OnBallReleased();
    void OnBallWentInGoal(engine::Vector3 position);
    void OnShotMiss();

private:
    void Listen(bool listen) override;

    float m_postFailTransitionDelay = 1.3f;
    float m_postSuccessTransitionDelay = 1.3f;
    bool m_hasShotMissed = false;
    bool m_listening = false;
};
