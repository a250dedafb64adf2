/*
 * Gives play handlers guarded access to the court, the match scene and the audio, and keeps track
 * of one cut-scene athlete. The ball, camera, effect and athlete lookups go through the world that
 * FindCourt stores, so it has to run before them; the match flow and touch input come from the
 * scene instead. A missing link yields null, a zero position or NO_ATHLETE, and the actions built
 * on it mostly do nothing, so a handler can run on a partly built court.
 */
#include "powerplay/handlers/OpportunityHandlerCourt.h"

#include <cmath>

#include "app/audio/AudioManager.h"
#include "core/singletons/SingletonsManager.h"
#include "engine/SceneObject.h"
#include "engine/math/Mathf.h"
#include "gamedata/cards/CardInstance.h"
#include "powerplay/athletes/AthleteAnimationComponent.h"
#include "powerplay/athletes/AthleteDataComponent.h"
#include "powerplay/ball/BallPhysicsComponent.h"
#include "powerplay/athletes/AthleteRenderableComponent.h"
#include "powerplay/court/CameraBase.h"
#include "powerplay/court/CourtCameras.h"
#include "powerplay/court/DWKGameWorld.h"

using engine::SceneObject;
using engine::Vector3;

// Accepts null, and gives NO_ATHLETE when the athlete, its data component or its card is missing.
int OpportunityHandlerCourt::CardInstanceIdOf(const SceneObject* athlete)
{
    const AthleteDataComponent* data = athlete ? athlete->GetComponent<AthleteDataComponent>() : nullptr;
    const CardInstance* card = data ? data->GetCardInstance() : nullptr;
    return card ? card->GetInstanceID() : NO_ATHLETE;
}

// Degrees about the vertical, measured from +z towards +x: a target straight along +x gives 90,
// one equally far along +x and +z gives 45. A height difference does not change the result, since
// only the ratio of x to z counts.
float OpportunityHandlerCourt::YawToward(const Vector3& from, const Vector3& to)
{
    const Vector3 d = (to - from).Normalized();
    return std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
}

// Stores the world registered at this moment; one registered later is not picked up until this
// runs again.
void OpportunityHandlerCourt::FindCourt()
{
    m_world = engine::Ref<DWKGameWorld>(FindSingleton<DWKGameWorld>());
}

// A missing scene or input manager reads as no touch.
bool OpportunityHandlerCourt::IsSwipeTouchActive() const
{
    IOpportunityMatchScene* scene = GameFlowNode();
    const IOpportunityInput* input = scene ? scene->GetInputManager() : nullptr;
    return input && input->GetTouchActive();
}

void OpportunityHandlerCourt::PlaySound(std::string_view path) const
{
    if (AudioManager* audio = FindSingleton<AudioManager>())
        audio->PlaySoundEvent(path);
}

// Without a court the ball position falls back to the origin, and the sound is still played, from
// there.
void OpportunityHandlerCourt::PlaySoundAtBall(std::string_view path) const
{
    if (AudioManager* audio = FindSingleton<AudioManager>())
        audio->PlaySoundEventWithVolume(path, BallPosition());
}

void OpportunityHandlerCourt::PlayCrowdReaction(std::string_view path) const
{
    if (AudioManager* audio = FindSingleton<AudioManager>())
        audio->PlayCrowdReaction(path);
}

void OpportunityHandlerCourt::ShakeActiveCamera(float magnitude) const
{
    if (const CameraManager* cameras = Cameras())
        if (CameraBase* camera = cameras->GetActiveCameraBase())
            camera->Shake(magnitude);
}

void OpportunityHandlerCourt::ActivateCamera(CameraManager::EActiveCamera camera) const
{
    CameraManager* cameras = Cameras();
    if (!cameras)
        return;
    cameras->SetActiveCamera(camera, false);
    // Run straight after the switch so that the new camera does not wait for the manager's next
    // regular update.
    cameras->UpdateManager();
}

BallPhysicsComponent* OpportunityHandlerCourt::Ball() const
{
    const DWKGameWorld* world = m_world.Get();
    return world ? world->GetBall() : nullptr;
}

// Zero can mean that there is no court, so check Ball() where the difference matters.
Vector3 OpportunityHandlerCourt::BallPosition() const
{
    const DWKGameWorld* world = m_world.Get();
    return world ? world->GetBallPosition() : Vector3::Zero();
}

CameraManager* OpportunityHandlerCourt::Cameras() const
{
    const DWKGameWorld* world = m_world.Get();
    // Also null when the world's camera manager is of another type; the camera helpers then do
    // nothing.
    return world ? dynamic_cast<CameraManager*>(world->GetCameraManager()) : nullptr;
}

ICourtBallEffects* OpportunityHandlerCourt::BallEffects() const
{
    const DWKGameWorld* world = m_world.Get();
    return world ? world->GetBallEffects() : nullptr;
}

ICourtAthleteFactory* OpportunityHandlerCourt::Athletes() const
{
    const DWKGameWorld* world = m_world.Get();
    return world ? world->GetAthleteFactory() : nullptr;
}

IOpportunityMatchFlow* OpportunityHandlerCourt::MatchFlow() const
{
    IOpportunityMatchScene* scene = GameFlowNode();
    return scene ? scene->GetMatchManager() : nullptr;
}

SceneObject* OpportunityHandlerCourt::PlayerAthlete() const
{
    const ICourtAthleteFactory* factory = Athletes();
    return factory ? factory->GetPlayerAthlete() : nullptr;
}

int OpportunityHandlerCourt::NextBallHolderId() const
{
    const IOpportunityMatchFlow* flow = MatchFlow();
    return flow ? flow->GetNextBallHolderId() : NO_ATHLETE;
}

SceneObject* OpportunityHandlerCourt::AddCutsceneAthlete(int athleteId, bool friendly, const Vector3& position, const std::string& animName,
                                                         bool attachBall, bool unitScale)
{
    ICourtAthleteFactory* factory = Athletes();
    SceneObject* athlete = factory ? factory->AddCutsceneAthlete(athleteId, friendly, position, animName, attachBall) : nullptr;
    // Stored even when null, so that the later helpers do not act on the athlete of an earlier
    // cut-scene. Only the latest athlete is remembered.
    m_cutsceneAthlete = engine::Ref<SceneObject>(athlete);
    m_cutsceneAthleteAnimation = engine::Ref<AthleteAnimationComponent>(athlete ? athlete->GetComponent<AthleteAnimationComponent>() : nullptr);
    if (athlete && unitScale) {
        // The scale has to be saved before it is overwritten, because RestoreCutsceneAthleteScale
        // puts this value back.
        m_cutsceneAthleteOriginalScale = athlete->GetTransform()->LocalScale();
        athlete->GetTransform()->SetLocalScale(Vector3::One());
    }
    return athlete;
}

// Meant to follow an add with unitScale set, as only that saves a scale to restore.
void OpportunityHandlerCourt::RestoreCutsceneAthleteScale()
{
    if (SceneObject* athlete = m_cutsceneAthlete.Get())
        athlete->GetTransform()->SetLocalScale(m_cutsceneAthleteOriginalScale);
}

bool OpportunityHandlerCourt::IsCutsceneAnimationFinished() const
{
    const AthleteAnimationComponent* animation = m_cutsceneAthleteAnimation.Get();
    // No animation counts as finished, so a handler waiting for the end does not wait forever.
    return !animation || animation->IsAnimationFinished();
}

void OpportunityHandlerCourt::EnterFirstState(bool blendIn)
{
    if (blendIn) {
        // Set before ChangeState, so the entry work of the new state can still replace it.
        m_opportunityStateTimer = m_transitionPeriodMin;
        ChangeState(EOpportunityState::OpportunityStateTransition);
    } else {
        ChangeState(EOpportunityState::OpportunityStateSetup);
    }
}

void OpportunityHandlerCourt::FollowWithCamera(SceneObject* athlete, const Vector3& cameraPosition) const
{
    CameraManager* cameras = Cameras();
    if (!cameras)
        return;
    if (FollowNodeCamera* follow = cameras->GetFollowNodeCamera()) {
        const auto* renderable = athlete ? athlete->GetComponent<AthleteRenderableComponent>() : nullptr;
        // The target is set before the camera goes live, so it does not start on the previous one.
        // An athlete without a renderable component gives a null target.
        follow->SetupCamera(renderable ? renderable->CameraLookAt.Get() : nullptr, cameraPosition);
    }
    ActivateCamera(CameraManager::EActiveCamera::ActiveCameraFollowNode);
}
