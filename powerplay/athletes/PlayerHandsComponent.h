#pragma once

#include <string>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "powerplay/court/CourtLinks.h"

class DWKGameWorld;

/// The first-person hands: a model of the court that holds the ball in front of the camera in
/// passing and shooting plays and plays the pass or the shot when the ball is thrown. The court
/// world sets it up once with the ball and tears it down with it; each play shows or hides it.
/// It places itself and the visible ball late in the frame, after the ball and the athletes
/// have moved. Main thread only.
class PlayerHandsComponent : public engine::Behaviour, public ICourtPlayerHands
{
public:
    static constexpr const char* IDLE_STATE = "pass_idleSource";
    static constexpr const char* PASS_STATE = "pass_passSource";
    static constexpr const char* SHOT_STATE = "field_goal_shootSource";

    /// Listens to the play set-up, the pause changes and the throw; turns the hands about.
    void Initialise() override;
    void Destroy() override;

    void OnOpportunitySetup(const std::string& opportunityType, const std::string& layoutName, bool layoutMirrored,
                            int layoutDifficulty);
    void OnBallThrown(engine::Vector3 throwPos, bool isShot);
    void OnPauseChange();

    bool GetBallThrown() const { return m_ballThrown; }
    engine::Quaternion GetBallInitialRotation() const { return m_ballInitialRotation; }

    // Set up by the court's template.
    engine::Ref<engine::Animator> m_handsAnimation;
    engine::Ref<engine::Transform> m_ballLocator;
    engine::Ref<engine::SceneObject> m_handShadow;

protected:
    void LateUpdate() override;
    void OnDestroy() override { Destroy(); }

private:
    engine::SceneObject* VisibleBall() const;
    void SetHandsVisible(bool visible);

    bool m_ballThrown = false;
    engine::Quaternion m_ballInitialRotation = engine::Quaternion::Identity();
    bool m_handsShown = false;
    bool m_listening = false;
    /// The visible ball's own scale, which it gets back in the hands.
    engine::Vector3 m_ballModelScale = engine::Vector3::One();
    engine::Ref<ICourtHandsLighting> m_lighting;
    engine::Ref<ICourtMatchController> m_controller;
    engine::Ref<DWKGameWorld> m_world;
};
