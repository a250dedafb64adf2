#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "powerplay/handlers/OpportunityHandlerCourt.h"

namespace engine {
class SceneObject;
}

/// The jump ball: the ball is tossed up at centre court against the opponents' tallest athlete,
/// and in the input window the player swipes across it to tip it back to the own half. A miss
/// or a window run out knocks the ball toward the opponents' half. Main thread only.
class OpportunityHandlerTipOff : public OpportunityHandlerCourt
{
public:
    static inline const engine::Vector3 TIP_OFF_ATHLETE_POS{0.0f, 0.0f, 0.55f};
    static inline const engine::Vector3 TIP_OFF_BALL_POS{0.0f, 1.6f, 0.0f};
    static constexpr float TIP_OFF_SPEED = 6.5f;
    static constexpr std::array<std::string_view, 2> JUMP_ANIMS = {"jump_ball01Source", "jump_ball02Source"};
    /// The ball knocked away after a lost jump ball.
    static inline const engine::Vector3 LOST_TIP_VELOCITY{-3.0f, 2.0f, 1.0f};

    /// The card instance id of the tallest athlete of positive height, a later one only when
    /// strictly taller; -1 when none has a positive height.
    static int GetTallestAthleteId(const std::vector<engine::SceneObject*>& athletes);

    OpportunityHandlerTipOff();
    ~OpportunityHandlerTipOff() override;

    void Activate(const std::string& currentOpportunityType, bool blendIn) override;
    void Deactivate() override;
    /// Both throw NotImplementedException "Not implemented!!!".
    [[noreturn]] void GenerateMinimalLayout(const std::string& opportunityType, int difficulty, OpportunityLayout& newLayout) override;
    [[noreturn]] void GenerateRandomLayout(const std::string& opportunityType, int difficulty, OpportunityLayout& newLayout) override;
    void ChangeState(EOpportunityState newState) override;
    void HandleStateTimerExpiry() override;
    void HandleOpportunitySuccess(EOpportunitySuccessQuality quality, bool wentInGoal) override;
    void HandleOpportunityFailure(int opportunityParam) override;

    void OnSwipeInput(const engine::Vector3& screenSwipeStart, const engine::Vector3& screenSwipeEnd,
                      const engine::Vector3& groundSwipeVector, const engine::Quaternion& throwDirectionMat, bool isSwipeShot);

    /// The card instance id the jumper was asked for.
    int GetJumperId() const { return m_jumperId; }

private:
    void Listen(bool listen);

    float m_postFailTransitionDelay = 1.0f;
    float m_postSuccessTransitionDelay = 1.0f;

    bool m_listening = false;
    int m_jumperId = NO_ATHLETE;
};
