#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "powerplay/athletes/AthleteComponent.h"
#include "powerplay/athletes/AthleteLinks.h"

class BallPhysicsComponent;

/// Makes its athlete carry the ball: places it in the model's hand node every frame (gliding it
/// in over a catch), and throws it at the release marker of the athlete's animation with the
/// velocity listed for that clip. Removed when the athlete lets go. Main thread only.
class AthleteHoldingBallComponent : public AthleteComponent, public IAthleteBallHolding
{
public:
    static constexpr float BLEND_PERIOD = 0.12f;
    static constexpr float MOVING_HOLD_HEIGHT = 1.1f;

    /// An athlete let go of the ball.
    static inline engine::Event<> BallReleased;

    /// Starts holding; the ball is the court's unless `m_ball` was set. `ballPos` and
    /// `blendTime` are kept for callers and change nothing.
    void Initialise(const engine::Vector3& ballPos, float blendTime);
    void Destroy() override;

    void AddAnimReleaseVelocity(const std::string& clipName, const engine::Vector3& velocity);
    /// The first listed velocity of the clip; the shot-concession velocity for the two
    /// concession clips; else zero, which drops the ball.
    engine::Vector3 GetAnimReleaseVelocity(const std::string& clipName) const;
    void SetShotConcedeReleaseVelocity(const engine::Vector3& velocity) { m_shotConcedeReleaseVelocity = velocity; }
    /// Throws the ball with the velocity in the athlete's frame, raises BallReleased and removes
    /// this component.
    void ReleaseBall(const engine::Vector3& releaseVelocity) override;
    void OnAnimationEventFired(engine::Behaviour* anim, int eventType);

    bool m_ballAttached = false;
    float m_blendTimer = BLEND_PERIOD;
    float m_blendPeriod = BLEND_PERIOD;
    std::vector<std::pair<std::string, engine::Vector3>> m_animReleaseVelocities;
    engine::Vector3 m_shotConcedeReleaseVelocity = engine::Vector3::Zero();
    engine::Ref<BallPhysicsComponent> m_ball;

protected:
    void LateUpdate() override;
    void OnDestroy() override { RemoveListener(); }

private:
    void RemoveListener();
    bool m_listening = false;
};
