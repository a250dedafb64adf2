#pragma once

#include <string>
#include <string_view>

#include "engine/Ref.h"
#include "engine/math/Vector3.h"
#include "powerplay/court/CameraManager.h"
#include "powerplay/court/CourtLinks.h"
#include "powerplay/handlers/OpportunityHandlerBase.h"

class AthleteAnimationComponent;
class AudioManager;
class BallPhysicsComponent;
class CameraBase;
class DWKGameWorld;

namespace engine {
class SceneObject;
}

/// What the dunk, tip-off and sideline-restart handlers share of the court: the world found at
/// each activation with its ball, effects, cameras and athletes, the input switch, the sounds,
/// and the cut-scene athlete that the dunks and the tip-off play with. Every member answers none,
/// and every step that needs it is skipped, while its owner is absent. Main thread only.
class OpportunityHandlerCourt : public OpportunityHandlerBase
{
public:
    static constexpr int NO_ATHLETE = -1;

    /// The card instance id of the athlete's card; -1 without one.
    static int CardInstanceIdOf(const engine::SceneObject* athlete);
    /// The rotation about the vertical axis that faces from `from` toward `to`.
    static float YawToward(const engine::Vector3& from, const engine::Vector3& to);

    engine::SceneObject* GetCutsceneAthlete() const { return m_cutsceneAthlete.Get(); }

protected:
    /// Finds the court world again; each activation calls it right after the base's resets.
    void FindCourt();

    /// A swipe finger is down.
    bool IsSwipeTouchActive() const;
    void PlaySound(std::string_view path) const;
    void PlaySoundAtBall(std::string_view path) const;
    void PlayCrowdReaction(std::string_view path) const;
    void ShakeActiveCamera(float magnitude) const;
    /// Switches the court's cameras to `camera` (not keeping the position) and updates them once.
    void ActivateCamera(CameraManager::EActiveCamera camera) const;

    DWKGameWorld* World() const { return m_world.Get(); }
    BallPhysicsComponent* Ball() const;
    engine::Vector3 BallPosition() const;
    CameraManager* Cameras() const;
    ICourtBallEffects* BallEffects() const;
    ICourtAthleteFactory* Athletes() const;
    IOpportunityMatchFlow* MatchFlow() const;
    engine::SceneObject* PlayerAthlete() const;
    /// The card id of the next ball holder; -1 without the match flow.
    int NextBallHolderId() const;

    /// The factory's cut-scene athlete, kept with its animation driver. With `unitScale` its scale
    /// is saved and set to one, for RestoreCutsceneAthleteScale.
    engine::SceneObject* AddCutsceneAthlete(int athleteId, bool friendly, const engine::Vector3& position, const std::string& animName,
                                            bool attachBall, bool unitScale);
    /// The first state of a play: the blend-in transition for its standard length, else the set-up.
    void EnterFirstState(bool blendIn);
    /// The follow-node camera from `cameraPosition` on the athlete's look-at node, made active.
    void FollowWithCamera(engine::SceneObject* athlete, const engine::Vector3& cameraPosition) const;
    /// Gives the cut-scene athlete back the scale it had before the play, when it exists.
    void RestoreCutsceneAthleteScale();
    /// The cut-scene athlete's animation has ended; also without an athlete or a driver, so that
    /// a play waiting on it moves on.
    bool IsCutsceneAnimationFinished() const;
    AthleteAnimationComponent* CutsceneAnimation() const { return m_cutsceneAthleteAnimation.Get(); }

    engine::Ref<DWKGameWorld> m_world;
    engine::Ref<engine::SceneObject> m_cutsceneAthlete;
    engine::Ref<AthleteAnimationComponent> m_cutsceneAthleteAnimation;
    engine::Vector3 m_cutsceneAthleteOriginalScale = engine::Vector3::Zero();
};
