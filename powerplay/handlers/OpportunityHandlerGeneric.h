#pragma once

#include <memory>
#include <string>

#include "engine/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "powerplay/court/CourtLinks.h"
#include "powerplay/handlers/OpportunityHandlerBase.h"

class CameraManager;
class DWKGameWorld;
class UIAnimSequence;

namespace engine {
class Camera;
class SceneObject;
}  // namespace engine

/// The offensive plays in which the player holds the ball and swipes to throw it: pass, shot,
/// pass-or-shot and the buzzer shot. The swipe becomes a shot or a pass to the best aligned
/// team-mate; the ball's events (a catch, a basket, a hoop touch, leaving the court) decide the
/// play. Points go by where the ball was thrown from. Main thread only.
class OpportunityHandlerGeneric : public OpportunityHandlerBase
{
public:
    static inline const engine::Vector3 CATCH_EFFECT_OFFSET{0.0f, 1.4f, 0.5f};
    static constexpr float CATCH_BALL_BLEND_PERIOD = 0.1f;
    static constexpr float MAX_AUTO_SHOT_ANGLE = 20.0f;
    static constexpr float MIN_BANK_ANGLE_DIFF = 0.3f;
    /// Where a pass arrives, metres above the floor; also the receivers' aim point.
    static constexpr float PASS_ARRIVAL_HEIGHT = 1.2f;
    static constexpr float PASS_DISTANCE_WITHOUT_RECEIVER = 10.0f;
    static constexpr float BANK_SHOT_TIME_SCALE = 1.1f;
    /// Added to the horizontal distance of a shot: about the rim's radius past its centre.
    static constexpr float SHOT_DISTANCE_EXTRA = 0.13f;
    /// The wait an opponent's catch leaves before the play fails, and the least state time it keeps.
    static constexpr float OPPONENT_CATCH_FAIL_DELAY = 1.0f;
    static constexpr float OPPONENT_CATCH_MIN_STATE_TIME = 2.0f;
    static constexpr float DIFFICULTY_5_WINDOW_CUT = 0.5f;

    OpportunityHandlerGeneric();
    ~OpportunityHandlerGeneric() override;

    void Activate(const std::string& currentOpportunityType, bool blendIn) override;
    void Deactivate() override;
    void UpdateHandler() override;
    /// Both throw NotImplementedException "Not yet implemented!!!".
    [[noreturn]] void GenerateMinimalLayout(const std::string& opportunityType, int difficulty, OpportunityLayout& newLayout) override;
    [[noreturn]] void GenerateRandomLayout(const std::string& opportunityType, int difficulty, OpportunityLayout& newLayout) override;
    void ChangeState(EOpportunityState newState) override;
    void HandleStateTimerExpiry() override;
    void HandleOpportunitySuccess(EOpportunitySuccessQuality quality, bool wentInGoal) override;
    void HandleOpportunityFailure(int opportunityParam) override;

    /// Holds until the next activation.
    void SetPassFlightLengthMultiplier(float multiplier) { m_passFlightLength *= multiplier; }
    /// The team-mate with a receiver behaviour best aligned on screen with the swipe (ends in
    /// normalised screen units), or none; `bestReceiverDpOut` is its score (the lowest float
    /// when none qualified).
    engine::SceneObject* GetBestReceiverForSwipe(const engine::Vector3& screenSwipeStart, const engine::Vector3& screenSwipeEnd,
                                                 float& bestReceiverDpOut) const;
    /// How well the swipe points at the attacked rim on screen, 0..1; the lowest float when the
    /// rim is behind the camera.
    float GetHoopAngleForSwipe(const engine::Vector3& screenSwipeStart, const engine::Vector3& screenSwipeEnd) const;
    engine::Vector3 CalculateShotPowerVector(const engine::Quaternion& throwDirectionMat) const;
    engine::Vector3 CalculatePassPowerVector(const engine::Quaternion& throwDirectionMat, engine::SceneObject* receiver) const;

    void OnSwipeStarted();
    void OnSwipeEnded();
    void OnSwipeInput(const engine::Vector3& screenSwipeStart, const engine::Vector3& screenSwipeEnd,
                      const engine::Vector3& groundSwipeVector, const engine::Quaternion& throwDirectionMat, bool isSwipeShot);
    void OnBallHitAthlete(engine::SceneObject* athlete, engine::Vector3 contactPoint, bool caught);
    void OnBallWentInGoal(engine::Vector3 position);
    void OnBallWentOutOfBounds(engine::Vector3 position);
    void OnBallHitRim(engine::Vector3 position);
    void OnBallHitBackboard(engine::Vector3 position);
    /// Throws NotImplementedException "Not yet implemented!!!"; never listened to.
    [[noreturn]] void OnBallPassedAthlete(engine::SceneObject* athlete, engine::Vector3 intersectPoint, float distance);

    bool GetPlayerShot() const { return m_playerShot; }
    bool GetFriendlyCaughtBall() const { return m_friendlyCaughtBall; }
    bool GetOpponentCaughtBall() const { return m_opponentCaughtBall; }
    engine::Vector3 GetThrowPos() const { return m_throwPos; }
    float GetPassFlightLength() const { return m_passFlightLength; }

private:
    void Listen(bool listen);
    void CancelPendingFailure();
    void PlaySound(std::string_view path) const;
    void PlayCrowdReaction(std::string_view path) const;
    engine::Vector3 BallPosition() const;
    const engine::Camera* GameCameraView() const;
    CameraManager* Cameras() const;
    ICourtBallEffects* BallEffects() const;
    IOpportunityMatchFlow* MatchFlow() const;
    engine::SceneObject* PlayerAthlete() const;

    engine::Vector3 m_throwPos = engine::Vector3::Zero();
    bool m_friendlyCaughtBall = false;
    bool m_opponentCaughtBall = false;
    bool m_playerShot = false;
    float m_maxShotTimeDistance = 12.5f;
    float m_minShotTimeDistance = 2.5f;
    float m_maxShotTime = 1.6f;
    float m_minShotTime = 0.85f;
    float m_passMaxWaitTime = 1.85f;
    float m_shotMaxWaitTime = 1.9f;
    float m_postFailTransitionDelay = 1.0f;
    float m_postShotSuccessTransitionDelay = 1.8f;
    float m_postPassSuccessTransitionDelay = 0.8f;
    float m_defaultPassFlightLength = 0.63f;
    float m_passFlightLength = 0.63f;

    bool m_listening = false;
    engine::Ref<DWKGameWorld> m_world;
    engine::Ref<ICourtGeometry> m_geometry;
    /// The opponent's catch that fails the play a moment later.
    std::shared_ptr<UIAnimSequence> m_pendingFailure;
};
