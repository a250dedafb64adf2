/*
 * Switches the ball's glow and flame effects, trails, outline and painted lines. Equip finds or
 * creates the child objects, all inactive, and Initialise hooks the component to the play set-up,
 * which clears the effects. Starting an effect first stops the others, and starting a trail first
 * removes the others. Update turns the running effect toward the camera and counts down the fade
 * of the lines. The lines are two values on the ball's material, so every path that changes them
 * goes through BallMaterial.
 */
#include "powerplay/ball/BallEffectsComponent.h"

#include <stdexcept>

#include "app/animation/UIAnimSequenceManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/Renderer.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/TrailRenderer.h"
#include "engine/Transform.h"
#include "engine/math/Quaternion.h"

namespace {

// A child already on the ball is reused, and a missing one is created under it. Either way it is
// switched off, so nothing shows until it is asked for.
engine::SceneObject* PartOf(engine::SceneObject& ball, const char* name)
{
    engine::Transform* found = ball.GetTransform()->Find(name);
    engine::SceneObject* part = found ? found->GetSceneObject() : engine::SceneObject::Create(name, ball.GetTransform());
    part->SetActive(false);
    return part;
}

// Keeps a component the part already has, along with its settings, and adds a bare one otherwise.
template <class T>
engine::Ref<T> PartWith(engine::SceneObject& ball, const char* name)
{
    engine::SceneObject* part = PartOf(ball, name);
    T* component = part->GetComponent<T>();
    return engine::Ref<T>(component ? component : part->AddComponent<T>());
}

}  // namespace

// Only wires up the parts. The model may be null: the line methods then find no material and do
// nothing.
BallEffectsComponent* BallEffectsComponent::Equip(engine::SceneObject& ball, engine::SceneObject* ballModel)
{
    auto* effects = ball.AddComponent<BallEffectsComponent>();
    effects->m_scoredGlowEffect = PartWith<engine::Animator>(ball, "ScoredGlow");
    effects->m_swipableEffect = PartWith<engine::Animator>(ball, "Swipable");
    effects->m_flamingEffect = PartWith<engine::Animator>(ball, "Flaming");
    effects->m_lightningEffect = PartWith<engine::Animator>(ball, "Lightning");
    effects->m_playerTrail = PartWith<engine::TrailRenderer>(ball, "PlayerTrail");
    effects->m_oppositionTrail = PartWith<engine::TrailRenderer>(ball, "OppositionTrail");
    effects->m_scrollingTrail = PartWith<engine::TrailRenderer>(ball, "ScrollingTrail");
    effects->m_flamingTrail = PartWith<engine::TrailRenderer>(ball, "FlamingTrail");
    effects->m_BallOutLine = engine::Ref<engine::SceneObject>(PartOf(ball, "BallOutline"));
    effects->BallModel = engine::Ref<engine::SceneObject>(ballModel);
    return effects;
}

// The listener captures this, so OnDestroy has to remove it. A camera assigned beforehand is kept.
// The lines go off after LINES_DELAY, not at once, because BallLines works through a sequence.
void BallEffectsComponent::Initialise()
{
    m_controller = FindSingleton<ICourtMatchController>();
    if (ICourtMatchController* controller = m_controller.Get())
        controller->AddOpportunitySetupListener(
            [this](const std::string& type, const std::string& layout, bool mirrored, int difficulty) {
                OnOpportunitySetup(type, layout, mirrored, difficulty);
            },
            this);
    if (!m_cam)
        m_cam = engine::Ref<engine::Camera>(engine::Camera::Main());
    BallLines(false);
}

void BallEffectsComponent::OnDestroy()
{
    if (ICourtMatchController* controller = m_controller.Get())
        controller->RemoveOpportunitySetupListener(this);
    m_controller.Reset();
}

void BallEffectsComponent::OnOpportunitySetup(const std::string&, const std::string&, bool, int)
{
    StopAllEffects();
}

// Everything is stopped before the choice is made, so a value without an effect still ends the
// running one, together with any line fade and the outline.
void BallEffectsComponent::InstanceEffect(EBallEffect effect)
{
    StopAllEffects();
    engine::Animator* chosen = nullptr;
    switch (effect) {
    case EBallEffect::ScoredGlow: chosen = m_scoredGlowEffect.Get(); break;
    case EBallEffect::Swipable: chosen = m_swipableEffect.Get(); break;
    case EBallEffect::Flaming: chosen = m_flamingEffect.Get(); break;
    case EBallEffect::Lightning: chosen = m_lightningEffect.Get(); break;
    default: return;
    }
    if (!chosen)
        return;
    chosen->GetSceneObject()->SetActive(true);
    m_curEffect = engine::Ref<engine::Animator>(chosen);
    m_bUpdateEffect = true;
}

// Returns the effects, lines and outline to rest; trails are left to RemoveTrail.
void BallEffectsComponent::StopAllEffects()
{
    m_bUpdateEffect = false;
    for (engine::Animator* effect : {m_scoredGlowEffect.Get(), m_swipableEffect.Get(), m_flamingEffect.Get(), m_lightningEffect.Get()})
        if (effect)
            effect->GetSceneObject()->SetActive(false);
    m_curEffect = {};
    // Withdraws a delayed line switch. Otherwise BallLines(true) followed at once by a stop would
    // bring the lines back when the delay ran out.
    if (m_seqBallLines) {
        if (UIAnimSequenceManager* sequences = FindUIAnimSequenceManager())
            sequences->RemoveSequence(m_seqBallLines.get());
        m_seqBallLines.reset();
    }
    // Ends the countdown as well, or Update would go on writing the fade value after the lines are
    // forced off.
    m_bFadelLines = false;
    ForceBallLines(false);
    BallOutLIne(false);
}

// Switches the lines after a delay and leaves the fade value alone. Without a sequence manager the
// request is dropped and the lines stay as they are.
void BallEffectsComponent::BallLines(bool bLines)
{
    UIAnimSequenceManager* sequences = FindUIAnimSequenceManager();
    if (!sequences)
        return;
    m_seqBallLines = sequences->CreateSequence(false, "");
    m_seqBallLines->AddDelayEvent(LINES_DELAY);
    // An older switch may still be pending when the ball goes; it then does nothing.
    m_seqBallLines->AddCallbackEvent([self = engine::Ref<BallEffectsComponent>(this), bLines] {
        if (BallEffectsComponent* effects = self.Get())
            effects->SetLines(bLines);
    });
    m_seqBallLines->StartSequence();
}

void BallEffectsComponent::SetLines(bool bLines)
{
    if (engine::Material* material = BallMaterial())
        material->SetFloat(BALL_LINES, bLines ? 1.0f : 0.0f);
}

// Acts at once and also restores the fade to 1. After a fade that stopped at, say, 0.02, switching
// the lines on without this would leave them almost invisible.
void BallEffectsComponent::ForceBallLines(bool bLines)
{
    if (engine::Material* material = BallMaterial()) {
        material->SetFloat(BALL_LINES, bLines ? 1.0f : 0.0f);
        material->SetFloat(LINES_FADE, 1.0f);
    }
}

// The lines show at full strength until the next Update, which starts writing the remaining time
// as the fade value.
void BallEffectsComponent::StartFadeLInes()
{
    m_bFadelLines = true;
    m_linesCurTime = m_linesTime;
    ForceBallLines(true);
}

void BallEffectsComponent::BallOutLIne(bool bLine)
{
    if (engine::SceneObject* outline = m_BallOutLine.Get())
        outline->SetActive(bLine);
}

void BallEffectsComponent::AddTrail(ETrailType trailType, bool)
{
    engine::TrailRenderer* trail = nullptr;
    switch (trailType) {
    case ETrailType::Player: trail = m_playerTrail.Get(); break;
    case ETrailType::Opposition: trail = m_oppositionTrail.Get(); break;
    case ETrailType::Scrolling: trail = m_scrollingTrail.Get(); break;
    case ETrailType::Flaming: trail = m_flamingTrail.Get(); break;
    // Thrown before RemoveTrail, so an unknown type leaves the current trail running. A known type
    // whose renderer is missing still removes it.
    default: throw std::invalid_argument("BallEffectsComponent: no trail of type " + std::to_string(static_cast<int>(trailType)));
    }
    RemoveTrail();
    if (!trail)
        return;
    trail->GetSceneObject()->SetActive(true);
    // Drops points left from earlier use, so the new trail does not start with a streak from an
    // old position.
    trail->Clear();
    trail->SetEnabled(true);
}

// Covers all four trails because no record is kept of which one is active.
void BallEffectsComponent::RemoveTrail()
{
    for (engine::TrailRenderer* trail : {m_playerTrail.Get(), m_oppositionTrail.Get(), m_scrollingTrail.Get(), m_flamingTrail.Get()}) {
        if (trail) {
            trail->GetSceneObject()->SetActive(false);
            trail->Clear();
        }
    }
}

// Looks up the material on first use and caches it. While no renderer is found the search is
// repeated on each call; once one is found, a later change of BallModel is not noticed.
engine::Material* BallEffectsComponent::BallMaterial()
{
    if (!m_ballMaterial) {
        engine::SceneObject* model = BallModel.Get();
        engine::Renderer* renderer = model ? model->GetComponentInChildren<engine::Renderer>(true) : nullptr;
        if (renderer)
            m_ballMaterial = renderer->GetMaterial();
    }
    return m_ballMaterial.get();
}

void BallEffectsComponent::Update()
{
    if (m_bUpdateEffect) {
        engine::Animator* effect = m_curEffect.Get();
        const engine::Camera* cam = m_cam.Get();
        if (effect && cam) {
            engine::Transform* t = effect->GetTransform();
            const engine::Vector3 toCamera = cam->GetTransform()->Position() - t->Position();
            // A zero vector has no direction to look along, so an effect exactly at the camera
            // keeps its rotation. With the camera at (0, 2, -5) and the effect at (0, 1, 0), it
            // looks along (0, 1, -5).
            if (toCamera.SqrMagnitude() > 0.0f)
                t->SetRotation(engine::Quaternion::LookRotation(toCamera));
        }
    }
    if (m_bFadelLines) {
        m_linesCurTime -= engine::Time::DeltaTime();
        // The time left doubles as the fade value: with 0.50 left, a frame of 0.02 writes 0.48.
        // With 0.01 left the same frame gives -0.01, so the countdown ends, the lines go off and
        // the fade returns to 1 for the next use.
        if (m_linesCurTime > 0.0f) {
            if (engine::Material* material = BallMaterial())
                material->SetFloat(LINES_FADE, m_linesCurTime);
        } else {
            m_bFadelLines = false;
            m_linesCurTime = 0.0f;
            ForceBallLines(false);
        }
    }
}
