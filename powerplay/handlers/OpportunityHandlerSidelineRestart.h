#pragma once

#include <string>

#include "engine/math/Vector3.h"
#include "powerplay/handlers/OpportunityHandlerCourt.h"

/// The inbound pass from the sideline: no input, and it always succeeds a moment after the pass
/// is released, with the ball put at the centre of the court. Main thread only.
class OpportunityHandlerSidelineRestart : public OpportunityHandlerCourt
{
public:
    OpportunityHandlerSidelineRestart();
    ~OpportunityHandlerSidelineRestart() override;

    void Activate(const std::string& currentOpportunityType, bool blendIn) override;
    void Deactivate() override;
    /// Both throw NotImplementedException "Not implemented!!!".
    [[noreturn]] void GenerateMinimalLayout(const std::string& opportunityType, int difficulty, OpportunityLayout& newLayout) override;
    [[noreturn]] void GenerateRandomLayout(const std::string& opportunityType, int difficulty, OpportunityLayout& newLayout) override;
    void ChangeState(EOpportunityState newState) override;
    void HandleStateTimerExpiry() override;
    /// Marks the success and places the ball; the state is the expiry's to change.
    void HandleOpportunitySuccess(EOpportunitySuccessQuality quality, bool wentInGoal) override;

    /// As if the current state's timer had run out.
    void OnBallReleased();

    float GetSidelineRestartLength() const { return m_sidelineRestartLength; }

private:
    void Listen(bool listen);

    float m_sidelineRestartLength = 0.5f;
    engine::Vector3 m_ballEndPos = engine::Vector3::Zero();

    bool m_listening = false;
};
