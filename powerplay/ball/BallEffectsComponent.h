#pragma once

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Ref.h"
#include "powerplay/court/CourtLinks.h"

class UIAnimSequence;

namespace engine {
class Animator;
class Camera;
class Material;
class SceneObject;
class TrailRenderer;
}  // namespace engine

/// The ball's dressing: one camera-facing effect at a time, one trail at a time, the guide lines
/// painted on the ball (switched after a delay, or faded out) and its outline. Changes nothing of
/// play. Main thread only.
class BallEffectsComponent : public engine::Behaviour, public ICourtBallEffects
{
public:
    enum class EBallEffect : int
    {
        NotSet = -1,
        None = 0,
        ScoredGlow = 1,
        Swipable = 2,
        Flaming = 3,
        Lightning = 4,
        NumBallEffects = 5,
    };
    using ETrailType = ICourtBallEffects::ETrailType;

    static constexpr const char* BALL_LINES = "_bBallLines_327";
    static constexpr const char* LINES_FADE = "_LinesFade";
    static constexpr float LINES_DELAY = 0.8f;

    /// Puts the effects on a ball: its effects, trails and outline are the ball's children of
    /// those names, made (switched off) where the ball's model lacks them.
    static BallEffectsComponent* Equip(engine::SceneObject& ball, engine::SceneObject* ballModel);
    void Initialise();
    void OnOpportunitySetup(const std::string& opportunityType, const std::string& layoutName, bool layoutMirrored,
                            int layoutDifficulty);
    void InstanceEffect(EBallEffect effect);
    void StopAllEffects() override;
    /// Switches the lines after LINES_DELAY; a switch already pending still happens.
    void BallLines(bool bLines) override;
    void ForceBallLines(bool bLines);
    void StartFadeLInes() override;
    void BallOutLIne(bool bLine) override;
    /// `forceWhite` has no effect. Throws std::invalid_argument for a value outside ETrailType.
    void AddTrail(ETrailType trailType, bool forceWhite) override;
    void RemoveTrail() override;
    void EndEffect(EBallEffect) {}
    void RemoveEffect() {}

    engine::Ref<engine::Animator> m_scoredGlowEffect;
    engine::Ref<engine::Animator> m_swipableEffect;
    engine::Ref<engine::Animator> m_flamingEffect;
    engine::Ref<engine::Animator> m_lightningEffect;
    engine::Ref<engine::TrailRenderer> m_playerTrail;
    engine::Ref<engine::TrailRenderer> m_oppositionTrail;
    engine::Ref<engine::TrailRenderer> m_scrollingTrail;
    engine::Ref<engine::TrailRenderer> m_flamingTrail;
    bool m_bUpdateEffect = false;
    engine::Ref<engine::Camera> m_cam;
    engine::Ref<engine::Animator> m_curEffect;
    engine::Ref<engine::SceneObject> BallModel;
    std::shared_ptr<engine::Material> m_ballMaterial;
    engine::Ref<engine::SceneObject> m_BallOutLine;
    std::shared_ptr<UIAnimSequence> m_seqBallLines;
    float m_linesTime = 0.44f;
    float m_linesCurTime = 0.0f;
    bool m_bFadelLines = false;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    engine::Material* BallMaterial();
    void SetLines(bool bLines);

    engine::Ref<ICourtMatchController> m_controller;
};
