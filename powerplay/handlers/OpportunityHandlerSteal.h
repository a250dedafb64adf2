#pragma once

#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "powerplay/handlers/OpportunityHandlerDefensive.h"

/// The steal: an opposing attacker dribbles the ball and a swipe close enough to it strips the
/// ball and knocks it away, to the crowd's defence chant. Once the play is resolved nothing fails
/// it any more, so a stolen ball that an opponent takes back leaves the success standing.
/// Main thread only.
class OpportunityHandlerSteal : public OpportunityHandlerDefensive
{
public:
    OpportunityHandlerSteal();
    ~OpportunityHandlerSteal() override;

    void Activate(const std::string& currentOpportunityType, bool blendIn) override;
    /// Both throw NotImplementedException "Not implemented!!!".
    [[noreturn]] void GenerateMinimalLayout(const std::string& opportunityType, int difficulty, OpportunityLayout& newLayout) override;
    [[noreturn]] void GenerateRandomLayout(const std::string& opportunityType, int difficulty, OpportunityLayout& newLayout) override;
    void ChangeState(EOpportunityState newState) override;
    void HandleStateTimerExpiry() override;
    void HandleOpportunitySuccess(EOpportunitySuccessQuality quality, bool wentInGoal) override;
    /// Nothing once the play is resolved.
    void HandleOpportunityFailure(int opportunityParam) override;

    void OnSwipeInput(const engine::Vector3& screenSwipeStart, const engine::Vector3& screenSwipeEnd,
                      const engine::Vector3& groundSwipeVector, const engine::Quaternion& throwDirectionMat, bool isSwipeShot);

protected:
    /// The attacker lets the ball go before the deflection throws it.
    void BeforeDefensiveThrow() override;
    void OnFriendlyCatch(engine::SceneObject* athlete) override;

private:
    void Listen(bool listen) override;

    float m_postFailTransitionDelay = 1.2f;
    float m_postSuccessTransitionDelay = 1.3f;
    bool m_listening = false;
};
