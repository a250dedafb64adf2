/*
 * Runs the athlete's own HitTest every frame from wherever this object stands and publishes the
 * outcome in public fields and through a marker object. ResetPosition lines the object up with the
 * match ball, so the test starts from the ball's pose.
 */
#include "devtools/TestAthleteCollisionChecker.h"

#include "core/singletons/SingletonsManager.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "powerplay/athletes/AthleteComponentBase.h"
#include "powerplay/ball/BallPhysicsComponent.h"
#include "powerplay/court/DWKGameWorld.h"

void TestAthleteCollisionChecker::Update()
{
    engine::SceneObject* target = athlete.Get();
    if (!target)
        return;
    // Looked up once, on the first frame with an athlete set. The flag is raised even when nothing
    // was found, so the search is not repeated every frame.
    if (!m_lookedUp) {
        m_athleteComponent = target->GetComponent<AthleteComponentBase>();
        m_lookedUp = true;
    }
    AthleteComponentBase* component = m_athleteComponent.Get();
    if (!component)
        return;
    const engine::Transform* self = GetTransform();
    engine::Vector3 intersection;
    engine::Vector3 normal;
    bool passed = false;
    isHittingAthlete = component->HitTest(self->Position(), self->Position() + self->Forward(), intersection, normal, passed);
    passedAthlete = passed;
    if (engine::SceneObject* marker = gameObjectAtIntersectionPoint.Get())
        marker->GetTransform()->SetPosition(intersection);
}

void TestAthleteCollisionChecker::ResetPosition()
{
    const DWKGameWorld* world = FindSingleton<DWKGameWorld>();
    const BallPhysicsComponent* ball = world ? world->GetBall() : nullptr;
    if (!ball)
        return;
    // The rotation matters as much as the position, since the tested segment follows this object's
    // forward direction.
    const engine::Transform* from = ball->GetTransform();
    GetTransform()->SetPositionAndRotation(from->Position(), from->Rotation());
}
