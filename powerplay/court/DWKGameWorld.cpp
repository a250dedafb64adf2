/*
 * Runs the court's scene objects for the match: it finds the managers, sets up ball and hands, and
 * plays effects and hoop animations on request. Initialise must come first, because it fills the
 * animator, ball and hands references that the later calls read. Effects are looked up by enum
 * index and restarted by switching their object off and on, while hoops and banners play named
 * animator states. References are tested before use, so a part that is absent makes its call do
 * nothing or fall back to a default. Update only counts down the pause between two catch effects.
 */
#include "powerplay/court/DWKGameWorld.h"

#include <cmath>

#include "core/singletons/SingletonsManager.h"
#include "core/util/CollectionErrors.h"
#include "engine/Console.h"
#include "engine/Time.h"
#include "engine/math/Mathf.h"
#include "powerplay/ball/BallPhysicsComponent.h"
#include "powerplay/ball/HoopPhysicsComponent.h"

using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

namespace {

// The off step matters for an effect that is still on from its last play: only a fresh activation
// starts its animation from the beginning.
void Restart(SceneObject* effect)
{
    if (!effect)
        return;
    effect->SetActive(false);
    effect->SetActive(true);
}

void SwitchOff(SceneObject* effect)
{
    if (effect)
        effect->SetActive(false);
}

void SetVisible(const engine::Ref<SceneObject>& object, bool visible)
{
    if (SceneObject* o = object.Get())
        o->SetActive(visible);
}

// A missing marker reads as the origin, so callers can't tell it from a marker that really stands
// there.
Vector3 PositionOf(const engine::Ref<engine::Transform>& marker)
{
    const engine::Transform* t = marker.Get();
    return t ? t->Position() : Vector3::Zero();
}

}  // namespace

void DWKGameWorld::Initialise()
{
    m_athleteFactory = FindSingleton<ICourtAthleteFactory>();
    // A camera manager wired beforehand is kept and the lookup is only the fallback, whereas the
    // athlete factory is looked up afresh on each call.
    if (!m_cameraManager)
        m_cameraManager = FindSingleton<ICourtCameraManager>();
    if (ICourtCameraManager* cameras = m_cameraManager.Get())
        cameras->Initialise();
    if (ICourtAthleteFactory* factory = m_athleteFactory.Get()) {
        factory->Initialise();
        factory->CreateTeamAthletes();
    }
    // The listener holds a raw pointer to this court, so it must not outlive it. The second
    // argument is the key under which OnDestroy removes it again.
    if (ICourtMatchController* controller = FindSingleton<ICourtMatchController>()) {
        controller->AddOpportunitySetupListener(
            [this](const std::string& type, const std::string& layout, bool mirrored, int difficulty) {
                OnOpportunitySetup(type, layout, mirrored, difficulty);
            },
            this);
        // Remembered so that OnDestroy unsubscribes from the very controller used here, without a
        // second lookup.
        m_listeningTo = controller;
    }
    if (SceneObject* hoop = m_playersHoop.Get())
        m_playersHoopAnimator = hoop->GetComponent<engine::Animator>();
    if (SceneObject* hoop = m_opponentsHoop.Get())
        m_opponentsHoopAnimator = hoop->GetComponent<engine::Animator>();
    if (SceneObject* ball = m_ball.Get()) {
        m_ballEffects = ball->GetComponent<ICourtBallEffects>();
        m_ballPhysics = ball->GetComponent<BallPhysicsComponent>();
        if (BallPhysicsComponent* physics = m_ballPhysics.Get()) {
            // The ball is given its world before its own set-up runs; keep this order.
            physics->SetWorld(this);
            physics->Initialise();
        }
    }
    if (SceneObject* hands = m_playerHands.Get()) {
        m_handsComponent = hands->GetComponent<ICourtPlayerHands>();
        if (ICourtPlayerHands* component = m_handsComponent.Get())
            component->Initialise();
    }
}

// Undoes the subscription made in Initialise. If no controller was found then, the reference is
// empty and there is nothing to remove.
void DWKGameWorld::OnDestroy()
{
    if (ICourtMatchController* controller = m_listeningTo.Get())
        controller->RemoveOpportunitySetupListener(this);
    m_listeningTo.Reset();
}

void DWKGameWorld::SetWorldObjectsVisible(bool visible)
{
    SetVisible(m_arena, visible);
    SetVisible(m_playersHoop, visible);
    SetVisible(m_opponentsHoop, visible);
    SetVisible(m_ball, visible);
    SetVisible(m_playerHands, visible);
}

void DWKGameWorld::UpdateManager()
{
    if (ICourtCameraManager* cameras = m_cameraManager.Get())
        cameras->UpdateManager();
}

// Counts the catch pause down in game time. From 2 seconds, at 1/60 second a frame, the flag drops
// after about 120 frames and the next catch may show.
void DWKGameWorld::Update()
{
    if (!m_playingCatchEffect)
        return;
    m_cathTimer -= engine::Time::DeltaTime();
    if (m_cathTimer <= 0.0f)
        m_playingCatchEffect = false;
}

void DWKGameWorld::HideAllEffects()
{
    SwitchOff(m_ringDunkEffect.Get());
    // The two ring dunk effects have references of their own beside the array, so the loop below
    // doesn't reach them.
    SwitchOff(m_ringDunkEffectOpponent.Get());
    for (const engine::Ref<SceneObject>& effect : m_effectsArray)
        SwitchOff(effect.Get());
    if (ICourtBallEffects* effects = m_ballEffects.Get())
        effects->RemoveTrail();
}

void DWKGameWorld::DestroyBall()
{
    if (BallPhysicsComponent* ball = m_ballPhysics.Get())
        ball->Destroy();
    if (ICourtPlayerHands* hands = m_handsComponent.Get())
        hands->Destroy();
}

Vector3 DWKGameWorld::GetPlayersRimPosition() const { return PositionOf(m_playerRimCenter); }

Vector3 DWKGameWorld::GetOpponentsRimPosition() const { return PositionOf(m_opponentRimCenter); }

float DWKGameWorld::GetOpponentsBackboardCentreZ() const
{
    if (const HoopPhysicsComponent* hoop = GetHoopPhysics(false))
        return hoop->GetBackboardCentre().z;
    return GetOpponentsRimPosition().z;
}

Vector3 DWKGameWorld::GetBallPosition() const
{
    if (const BallPhysicsComponent* ball = m_ballPhysics.Get())
        return ball->GetPosition();
    if (const SceneObject* ball = m_ball.Get())
        return ball->GetTransform()->Position();
    return Vector3::Zero();
}

HoopPhysicsComponent* DWKGameWorld::GetHoopPhysics(bool playersHoop) const
{
    const SceneObject* hoop = playersHoop ? m_playersHoop.Get() : m_opponentsHoop.Get();
    return hoop ? hoop->GetComponent<HoopPhysicsComponent>() : nullptr;
}

SceneObject* DWKGameWorld::Effect(EEffectType type) const
{
    // The cast to an unsigned type turns a negative value into a huge one, so the single bounds
    // test covers both ends. An array shorter than the enum gives null for the types it lacks.
    const auto index = static_cast<std::size_t>(type);
    return index < m_effectsArray.size() ? m_effectsArray[index].Get() : nullptr;
}

void DWKGameWorld::FaceCamera(SceneObject& effect) const
{
    const ICourtCameraManager* cameras = m_cameraManager.Get();
    if (!cameras)
        return;
    engine::Transform* t = effect.GetTransform();
    // The direction runs from the effect to the camera, so its forward axis ends up pointing at
    // the viewer. The effect must already be at its final position, since the direction is
    // measured from there.
    t->SetRotation(Quaternion::LookRotation(cameras->GetCameraPosition() - t->Position()));
}

void DWKGameWorld::CreateEffectObject(EEffectType effectName, Vector3 pos, const Quaternion& rotation, bool lookAtCam)
{
    if (effectName == EEffectType::FxPlayerCatch) {
        // A catch inside the pause is dropped whole: the effect already showing keeps its place
        // and its animation. Only this type is limited; the others restart on each call.
        if (m_playingCatchEffect)
            return;
        // The pause starts before the effect object is looked up, so it runs even when that object
        // is missing. Below, a catch at y 0.1 is raised to 1.5, while one at exactly 0.2 stays.
        m_cathTimer = CATCH_EFFECT_SECONDS;
        m_playingCatchEffect = true;
        // A catch at the floor would hide the effect in it.
        if (pos.y < CATCH_EFFECT_MIN_HEIGHT)
            pos.y = CATCH_EFFECT_RAISED_HEIGHT;
    }
    SceneObject* effect = Effect(effectName);
    if (!effect)
        return;
    // The effect is moved and turned while it is off, then switched on at the end, so it starts
    // its animation in the new place. The position comes before FaceCamera, which reads it.
    effect->SetActive(false);
    effect->GetTransform()->SetPosition(pos);
    if (lookAtCam)
        FaceCamera(*effect);
    else
        effect->GetTransform()->SetRotation(rotation);
    effect->SetActive(true);
}

void DWKGameWorld::PlayHoopEffect(EEffectType effectName, bool rotateTowardsPlayer, bool /*attachToBackboard*/,
                                  bool playBoardEffects)
{
    if (playBoardEffects) {
        // Both boards go off here and on again further down, so they restart together with the
        // hoop effect, even if they were still showing from the last one.
        SwitchOff(Effect(EEffectType::BackBoardOpponent));
        SwitchOff(Effect(EEffectType::BackBoard));
    }
    SceneObject* effect = Effect(effectName);
    SwitchOff(effect);
    if (effect && rotateTowardsPlayer)
        FaceCamera(*effect);
    if (playBoardEffects) {
        if (SceneObject* board = Effect(EEffectType::BackBoardOpponent))
            board->SetActive(true);
        if (SceneObject* board = Effect(EEffectType::BackBoard))
            board->SetActive(true);
    }
    if (effect)
        effect->SetActive(true);
}

void DWKGameWorld::PlayGoalEffect(bool dunk, bool playerScored)
{
    // Other goals have no ring effect and leave both rings as they are.
    if (!dunk)
        return;
    if (SceneObject* effect = playerScored ? m_ringDunkEffect.Get() : m_ringDunkEffectOpponent.Get())
        effect->SetActive(true);
}

void DWKGameWorld::PlayCameraFlshes() { Restart(Effect(EEffectType::CameraFlash)); }

void DWKGameWorld::PlayDunkBackBoardEffect()
{
    SceneObject* first = Effect(EEffectType::BackboardDunk);
    SceneObject* second = Effect(EEffectType::BackboardDunkOpponent);
    SwitchOff(first);
    SwitchOff(second);
    if (first)
        first->SetActive(true);
    if (second)
        second->SetActive(true);
}

void DWKGameWorld::PlayHoopAnim(bool isPlayerHoop, const std::string& animName)
{
    engine::Animator* animator = isPlayerHoop ? m_playersHoopAnimator.Get() : m_opponentsHoopAnimator.Get();
    if (!animator)
        return;
    const engine::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
    // Asking again for a state at 0.5 of its length lets it run on; at 1.0 or later it plays anew.
    // A request for a different state replaces the running one at once.
    if (state.IsName(animName) && state.m_normalizedTime < 1.0f)
        return;
    animator->Play(animName, 0, 0.0f);
}

void DWKGameWorld::PlayArenaGoalAnim()
{
    if (engine::Animator* banners = m_banners.Get())
        banners->Play(ARENA_GOAL_STATE, 0, 0.0f);
}

void DWKGameWorld::OnOpportunitySetup(const std::string& /*opportunityType*/, const std::string& /*layoutName*/,
                                      bool /*layoutMirrored*/, int /*layoutDifficulty*/)
{
    // Both hoops go back to the resting state first. The opponents' hoop then moves on to its
    // shot-clock state, so the order of these two steps decides where it ends up.
    for (engine::Animator* animator : {m_playersHoopAnimator.Get(), m_opponentsHoopAnimator.Get()})
        if (animator)
            animator->Play(HOOP_STATE_NONE, 0, 0.0f);
    PlayHoopAnim(false, HOOP_STATE_SHOTCLOCK_OFF);
}

void DWKGameWorld::GetRotationFromObjectToRim(const Vector3& position, float& rotation, engine::Matrix4x4& rotationMatrix) const
{
    engine::Console::Warning(NEEDS_REVISION);
    const Vector3 rim = GetOpponentsRimPosition();
    const float dx = rim.x - position.x;
    const float dz = rim.z - position.z;
    // The arguments are x, then z, so 0 degrees lies along +z. With dx 3 and dz 0 the yaw is 90;
    // with dx 0 and dz -2 it is 180. Height plays no part.
    rotation = (dx == 0.0f && dz == 0.0f) ? 0.0f : engine::Mathf::Atan2(dx, dz) * engine::Mathf::Rad2Deg;
    // atan2 gives [-180, 180]; the straight-back direction is reported as +180.
    if (rotation <= -180.0f)
        rotation = 180.0f;
    rotationMatrix = engine::Matrix4x4::Rotate(Quaternion::AngleAxis(rotation, Vector3::Up()));
}

void DWKGameWorld::GetObjectYRotation(SceneObject* /*object*/) const
{
    throw Tarnby::Core::Collections::NotImplementedException(NOT_IMPLEMENTED);
}
