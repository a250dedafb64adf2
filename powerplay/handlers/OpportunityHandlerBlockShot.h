#pragma once

#include <string>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "powerplay/handlers/OpportunityHandlerDefensive.h"

/// The block: an opposing shooter rises with the ball at the player's hoop and a swipe close
/// enough to the ball knocks it away. A miss, no swipe in time or the shooter's release first
/// fails the play, and a short unplayable shot follows that goes in by the shooter's chance to
/// score from where it stands, through the ball's own flight. Main thread only.
class OpportunityHandlerBlockShot : public OpportunityHandlerDefensive
{
public:
    static constexpr float CUTSCENE_SHOT_DISTANCE = 3.5f;
    static constexpr float CUTSCENE_SHOT_HEIGHT_OFFSET = 1.0f;
    /// The cut-scene shot of a miss aims this far past the rim centre along z.
    static constexpr float CUTSCENE_MISS_OFFSET = 0.27f;
    static inline const engine::Vector3 CUTSCENE_GOAL_VELOCITY{0.0f, 2.67f, 4.625f};
    static inline const engine::Vector3 CUTSCENE_MISS_VELOCITY{0.0f, 2.67f, 4.375f};
    /// The least time an opponent's catch leaves in the resolved state.
    static constexpr float OPPONENT_CATCH_MIN_RESOLVED_TIME = 0.5f;

    OpportunityHandlerBlockShot();
    ~OpportunityHandlerBlockShot() override;

    void Activate(const std::string& currentOpportunityType, bool blendIn) override;
    /// Both throw NotImplementedException "Not implemented!!!".
    [[noreturn]] void GenerateMinimalLayout(const std::string& opportunityType, int difficulty, OpportunityLayout& newLayout) override;
    [[noreturn]] void GenerateRandomLayout(const std::string& opportunityType, int difficulty, OpportunityLayout& newLayout) override;
    void ChangeState(EOpportunityState newState) override;
    void HandleStateTimerExpiry() override;
    void HandleOpportunitySuccess(EOpportunitySuccessQuality quality, bool wentInGoal) override;
    void HandleOpportunityFailure(int opportunityParam) override;
    /// Places the ball in front of the player's rim and shoots it, to go in or to miss by the
    /// shooter's chance to score.
    void StartShotCutscene();

    void OnSwipeInput(const engine::Vector3& screenSwipeStart, const engine::Vector3& screenSwipeEnd,
                      const engine::Vector3& groundSwipeVector, const engine::Quaternion& throwDirectionMat, bool isSwipeShot);
    /// The shooter let go of the ball: the current state ends as if its timer had run out.
    void OnBallReleased();
    void OnBallWentInGoal(engine::Vector3 position);
    void OnBallHitRim(engine::Vector3 position);
    void OnBallHitBackboard(engine::Vector3 position);

    bool GetBallHitRim() const { return m_ballHitRim; }

protected:
    void OnOpponentCatch() override;

private:
    void Listen(bool listen) override;
    /// The shooter's chance from where it stands; 0 when its card or position row is missing.
    float ShooterChanceToScore(const engine::SceneObject& shooter) const;

    float m_postFailTransitionDelay = 0.7f;
    float m_postSuccessTransitionDelay = 1.0f;
    float m_goalCutsceneLength = 1.7f;
    bool m_ballHitRim = false;
    bool m_listening = false;
};
