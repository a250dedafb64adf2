#pragma once

#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "powerplay/handlers/OpportunityHandlerDefensive.h"

/// The interception: an opposing passer throws to a team-mate; once the pass is released and the
/// play's intro has run, the input window opens and a swipe close enough to the flying ball
/// knocks it away. Whoever then takes the ball decides: a team-mate keeps the success, another
/// opponent fails the play a second later, even one already resolved as a success. Main thread
/// only.
class OpportunityHandlerIntercept : public OpportunityHandlerDefensive
{
public:
    OpportunityHandlerIntercept();
    ~OpportunityHandlerIntercept() override;

    void Activate(const std::string& currentOpportunityType, bool blendIn) override;
    /// Both throw NotImplementedException "Not yet implemented!!!".
    [[noreturn]] void GenerateMinimalLayout(const std::string& opportunityType, int difficulty, OpportunityLayout& newLayout) override;
    [[noreturn]] void GenerateRandomLayout(const std::string& opportunityType, int difficulty, OpportunityLayout& newLayout) override;
    void ChangeState(EOpportunityState newState) override;
    void HandleStateTimerExpiry() override;
    void HandleOpportunitySuccess(EOpportunitySuccessQuality quality, bool wentInGoal) override;
    void HandleOpportunityFailure(int opportunityParam) override;

    void OnSwipeInput(const engine::Vector3& screenSwipeStart, const engine::Vector3& screenSwipeEnd,
                      const engine::Vector3& groundSwipeVector, const engine::Quaternion& throwDirectionMat, bool isSwipeShot);
    /// Any holder let go of the ball: the state's timer restarts at the play's intro, whatever
    /// the state.
    void OnBallReleased();
    /// The guided step gives the input back: the window's timer starts.
    void OnNUFInputReEnabled();

private:
    void Listen(bool listen) override;
    /// The opposition passer still has the ball, so its release will start the intro.
    bool PasserHoldsBall() const;

    float m_postFailTransitionDelay = 1.3f;
    float m_postSuccessTransitionDelay = 1.3f;
    bool m_listening = false;
    bool m_ballReleased = false;
};
