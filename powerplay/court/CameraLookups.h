#pragma once

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "powerplay/court/CourtLinks.h"

class DWKGameWorld;

// What the court's cameras look up of the court, the athletes and the match scene controller.
namespace camera_lookups {

/// None while absent; found once, when a camera is set up or activated.
engine::Ref<DWKGameWorld> FindWorld();
engine::Ref<ICourtGeometry> FindGeometry();

/// The ball's physics position, else its object's; none without a court or ball.
bool BallPosition(const engine::Ref<DWKGameWorld>& world, engine::Vector3& position);
/// The court's athlete factory; none while absent.
ICourtAthleteFactory* Athletes(const engine::Ref<DWKGameWorld>& world);
/// None without a factory or player athlete.
engine::SceneObject* PlayerAthlete(const engine::Ref<DWKGameWorld>& world);
/// The height of the athlete's card in metres; 0 without one.
float CardHeight(engine::SceneObject* athlete);
/// The player's facing rotation; identity without the controller.
engine::Matrix4x4 ThrowRotation(const engine::Ref<ICourtGeometry>& geometry);

}  // namespace camera_lookups
