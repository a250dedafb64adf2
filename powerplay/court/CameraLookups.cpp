/*
 * Finds the singletons and athlete data the court's cameras work from and turns a missing link
 * into a plain fallback: an empty reference, false, null, 0 or the identity rotation.
 * CourtViewCamera keeps the world and geometry as references, and the helpers read those afresh at
 * each call.
 */
#include "powerplay/court/CameraLookups.h"

#include "powerplay/court/CameraBase.h"

#include "core/singletons/SingletonsManager.h"
#include "gamedata/cards/CardInstance.h"
#include "powerplay/athletes/AthleteDataComponent.h"
#include "powerplay/ball/BallPhysicsComponent.h"
#include "powerplay/court/DWKGameWorld.h"

void CourtViewCamera::Initialise()
{
    CameraBase::Initialise();
    m_world = camera_lookups::FindWorld();
}

void CourtViewCamera::FindCourt()
{
    // The world found at set-up is kept while its reference still holds; the geometry is looked up
    // anew on each call.
    if (!m_world)
        m_world = camera_lookups::FindWorld();
    m_gameFlowNode = camera_lookups::FindGeometry();
}

namespace camera_lookups {

engine::Ref<DWKGameWorld> FindWorld() { return engine::Ref<DWKGameWorld>(FindSingleton<DWKGameWorld>()); }
engine::Ref<ICourtGeometry> FindGeometry() { return engine::Ref<ICourtGeometry>(FindSingleton<ICourtGeometry>()); }

bool BallPosition(const engine::Ref<DWKGameWorld>& world, engine::Vector3& position)
{
    const DWKGameWorld* court = world.Get();
    // On false `position` is left untouched, so callers must test the result before using it.
    if (!court || !court->m_ball)
        return false;
    position = court->GetBallPosition();
    return true;
}

ICourtAthleteFactory* Athletes(const engine::Ref<DWKGameWorld>& world)
{
    const DWKGameWorld* court = world.Get();
    return court ? court->GetAthleteFactory() : nullptr;
}

engine::SceneObject* PlayerAthlete(const engine::Ref<DWKGameWorld>& world)
{
    const ICourtAthleteFactory* athletes = Athletes(world);
    return athletes ? athletes->GetPlayerAthlete() : nullptr;
}

float CardHeight(engine::SceneObject* athlete)
{
    // The chain stops at the first missing link: no athlete, no data component or no card all give
    // 0.
    const AthleteDataComponent* data = athlete ? athlete->GetComponent<AthleteDataComponent>() : nullptr;
    const CardInstance* card = data ? data->GetCardInstance() : nullptr;
    return card ? card->GetCardData().GetHeight() : 0.0f;
}

engine::Matrix4x4 ThrowRotation(const engine::Ref<ICourtGeometry>& geometry)
{
    const ICourtGeometry* flow = geometry.Get();
    return flow ? flow->GetThrowDirectionRotationMatrix() : engine::Matrix4x4::Identity();
}

}  // namespace camera_lookups
