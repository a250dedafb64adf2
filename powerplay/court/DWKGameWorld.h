#pragma once

#include <string>
#include <vector>

#include "engine/Animator.h"
#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "powerplay/MatchLinks.h"
#include "powerplay/court/CourtLinks.h"

class BallPhysicsComponent;
class HoopPhysicsComponent;

/// The 3D court of the match scene: arena, both hoops, the ball, the first-person hands, the rim
/// markers, the camera manager and the court's one-shot effects. The court's template wires the
/// scene objects; the match scene controller calls Initialise once when the scene is built, shows
/// the court for a power play and hides it for the card game. It holds no rules of play. An
/// effect is an animated object that plays from its start whenever it is switched on; playing
/// one switches it off and on again. Main thread only.
class DWKGameWorld : public engine::Behaviour, public IMatchCourtWorld
{
public:
    /// Index into m_effectsArray.
    enum class EEffectType
    {
        RingDunk = 0,
        FxPlayerCatch = 1,
        FxOponentCatch = 2,
        Ring2Pointer = 3,
        Ring3Pointer = 4,
        Ring2PointerOpponent = 5,
        Ring3PointerOpponent = 6,
        CameraFlash = 7,
        BackBoardOpponent = 8,
        BackBoard = 9,
        BackboardDunk = 10,
        BackboardDunkOpponent = 11,
    };
    static constexpr int NUM_EFFECT_TYPES = 12;

    /// A team-mate's catch effect shows at most once in this many seconds.
    static constexpr float CATCH_EFFECT_SECONDS = 2.0f;
    static constexpr float CATCH_EFFECT_MIN_HEIGHT = 0.2f;
    static constexpr float CATCH_EFFECT_RAISED_HEIGHT = 1.5f;
    static constexpr const char* HOOP_STATE_NONE = "None";
    static constexpr const char* HOOP_STATE_SHOTCLOCK_OFF = "shotclock_offSource";
    static constexpr const char* ARENA_GOAL_STATE = "goalSource";
    static constexpr const char* NEEDS_REVISION = "Needs revision!!!";
    static constexpr const char* NOT_IMPLEMENTED = "Not implemented!!!";

    /// Finds the athlete factory and the camera manager, sets them up, creates both teams'
    /// athletes, listens to the controller's play set-up, and sets up the ball and the hands.
    void Initialise() override;
    /// Skips objects that are missing.
    void SetWorldObjectsVisible(bool visible) override;
    void UpdateManager() override;
    void UpdateCardGame() override {}
    void HideAllEffects() override;
    void DestroyBall() override;

    ICourtCameraManager* GetCameraManager() const { return m_cameraManager.Get(); }
    ICourtAthleteFactory* GetAthleteFactory() const { return m_athleteFactory.Get(); }
    BallPhysicsComponent* GetBall() const { return m_ballPhysics.Get(); }
    ICourtBallEffects* GetBallEffects() const { return m_ballEffects.Get(); }
    engine::SceneObject* GetBallTarget() const { return m_ballTarget.Get(); }
    engine::SceneObject* GetPlayersHoop() const { return m_playersHoop.Get(); }
    engine::SceneObject* GetOpponentsHoop() const { return m_opponentsHoop.Get(); }
    engine::SceneObject* GetArena() const { return m_arena.Get(); }
    engine::Vector3 GetPlayersRimPosition() const;
    engine::Vector3 GetOpponentsRimPosition() const override;
    /// The rim marker's depth while the hoop has no backboard record.
    float GetOpponentsBackboardCentreZ() const override;
    /// The ball's physics position, else its object's; the origin without a ball.
    engine::Vector3 GetBallPosition() const override;
    engine::Transform* GetPlayersRimCenterLocator() const { return m_playerRimCenter.Get(); }
    engine::Transform* GettOpponentsRimCenterLocator() const { return m_opponentRimCenter.Get(); }
    /// The hoop component of the players' (true) or the opponents' (false) hoop; null without one.
    HoopPhysicsComponent* GetHoopPhysics(bool playersHoop) const;

    void CreateEffectObject(EEffectType effectName, engine::Vector3 pos, const engine::Quaternion& rotation, bool lookAtCam);
    void PlayHoopEffect(EEffectType effectName, bool rotateTowardsPlayer, bool attachToBackboard, bool playBoardEffects);
    void PlayGoalEffect(bool dunk, bool playerScored);
    void PlayCameraFlshes();
    void PlayDunkBackBoardEffect();
    /// Plays the state on layer 0 from its start, unless it is that layer's state already and
    /// has not finished yet.
    void PlayHoopAnim(bool isPlayerHoop, const std::string& animName);
    void PlayArenaGoalAnim();

    void OnOpportunitySetup(const std::string& opportunityType, const std::string& layoutName, bool layoutMirrored,
                            int layoutDifficulty);

    /// Logs "Needs revision!!!". The yaw, in degrees in (-180, 180], of the horizontal direction
    /// from `position` to the opponents' rim marker, measured from +z toward +x (0 when the two
    /// stand level), and the rotation of that yaw about the vertical axis.
    void GetRotationFromObjectToRim(const engine::Vector3& position, float& rotation, engine::Matrix4x4& rotationMatrix) const;
    [[noreturn]] void GetObjectYRotation(engine::SceneObject* object) const;

    bool PlayingCatchEffect() const { return m_playingCatchEffect; }

    // Wired by the court's template.
    engine::Ref<ICourtCameraManager> m_cameraManager;
    engine::Ref<ICourtAthleteFactory> m_athleteFactory;
    engine::Ref<engine::SceneObject> m_arena;
    engine::Ref<engine::SceneObject> m_playersHoop;
    engine::Ref<engine::SceneObject> m_opponentsHoop;
    engine::Ref<engine::SceneObject> m_ball;
    engine::Ref<ICourtBallEffects> m_ballEffects;
    engine::Ref<engine::SceneObject> m_playerHands;
    engine::Ref<engine::SceneObject> m_ringDunkEffect;
    engine::Ref<engine::SceneObject> m_ringDunkEffectOpponent;
    engine::Ref<engine::Animator> m_banners;
    std::vector<engine::Ref<engine::SceneObject>> m_effectsArray;
    bool m_playingCatchEffect = false;
    float m_cathTimer = 0.0f;
    engine::Ref<engine::Transform> m_playerRimCenter;
    engine::Ref<engine::Transform> m_opponentRimCenter;
    engine::Ref<BallPhysicsComponent> m_ballPhysics;
    engine::Ref<ICourtPlayerHands> m_handsComponent;
    engine::Ref<engine::Animator> m_playersHoopAnimator;
    engine::Ref<engine::Animator> m_opponentsHoopAnimator;
    engine::Ref<engine::SceneObject> m_ballTarget;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    engine::SceneObject* Effect(EEffectType type) const;
    void FaceCamera(engine::SceneObject& effect) const;

    engine::Ref<ICourtMatchController> m_listeningTo;
};
