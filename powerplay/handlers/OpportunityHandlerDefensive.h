#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "powerplay/court/CameraManager.h"
#include "powerplay/court/CourtLinks.h"
#include "powerplay/handlers/OpportunityHandlerBase.h"

class AudioManager;
class BallPhysicsComponent;
class DWKGameWorld;
class UIAnimSequence;

namespace engine {
class SceneObject;
}

/// What the defensive handlers (intercept, steal, block shot, shot concede) share: the court
/// lookups, the swipe test against the ball, and the catch of a deflected ball, which hands the
/// ball to whoever touched it and marks a team-mate's or an opponent's catch. An opponent's catch
/// fails the play a second later unless a handler says otherwise. Main thread only.
class OpportunityHandlerDefensive : public OpportunityHandlerBase
{
public:
    /// The wait an opponent's catch leaves before the play fails, and the least state time it keeps.
    static constexpr float OPPONENT_CATCH_FAIL_DELAY = 1.0f;
    static constexpr float OPPONENT_CATCH_MIN_STATE_TIME = 2.0f;

    ~OpportunityHandlerDefensive() override;

    void Activate(const std::string& currentOpportunityType, bool blendIn) override;
    void Deactivate() override;

    /// Any contact with an athlete counts (the caught flag is not read); the first one in a play
    /// that is not the opposition attacker takes the ball.
    void OnBallHitAthlete(engine::SceneObject* athlete, engine::Vector3 contactPoint, bool caught);

    bool GetFriendlyCaughtBall() const { return m_friendlyCaughtBall; }
    bool GetOpponentCaughtBall() const { return m_opponentCaughtBall; }

protected:
    /// Adds or removes the handler's listeners; each handler lists its own.
    virtual void Listen(bool listen) = 0;
    /// Adds or removes OnBallHitAthlete on the ball's athlete contacts.
    void ListenToCatches(bool listen);
    virtual void OnFriendlyCatch(engine::SceneObject* athlete);
    /// By default: the state keeps at least 2 s and the play fails with -1 a second later.
    virtual void OnOpponentCatch();

    /// Transition with its timer when blending in, else set-up.
    void EnterFirstState(bool blendIn);

    // The steps the defensive plays share.
    /// The set-up state: the instruction popup, a one-frame timer and the ball held.
    void EnterSetupState();
    /// The resolved state: the delay by the outcome, input off, the defence chant stopped.
    void EnterResolvedState(float postSuccessDelay, float postFailDelay);
    /// Resolved as a success without a goal (the ball taking the player's trail when asked),
    /// OpportunitySuccess, then the resolved state.
    void ResolveSuccess(EOpportunitySuccessQuality quality, bool playerTrail);
    /// Resolved as a failure, OpportunityFailure, the failure banner, then the next state.
    void ResolveFailure(int opportunityParam, bool resultedInGoal, EOpportunityState nextState);
    void SwitchCamera(CameraManager::EActiveCamera camera, bool updateOnce) const;
    /// The shared defensive swipe test through the court's camera, the player athlete's facing
    /// deciding the reflection; nothing without a ball or a camera.
    void DefensiveSwipe(const DefensiveSwipeRule& rule, const engine::Vector3& screenSwipeStart, const engine::Vector3& screenSwipeEnd,
                        const engine::Vector3& groundSwipeVector);
    void CancelPendingFailure();
    void ShowLetterbox(bool show) const;
    /// None while the court has no such part.
    DWKGameWorld* World() const { return m_world.Get(); }
    BallPhysicsComponent* Ball() const;
    ICourtBallEffects* BallEffects() const;
    CameraManager* Cameras() const;
    ICourtGeometry* Geometry() const { return m_geometry.Get(); }
    engine::SceneObject* OppositionAttacker() const;
    engine::SceneObject* PlayerAthlete() const;
    static AudioManager* Audio();

    bool m_friendlyCaughtBall = false;
    bool m_opponentCaughtBall = false;

private:
    engine::Ref<DWKGameWorld> m_world;
    engine::Ref<ICourtGeometry> m_geometry;
    /// The opponent's catch that fails the play a moment later.
    std::shared_ptr<UIAnimSequence> m_pendingFailure;
};
