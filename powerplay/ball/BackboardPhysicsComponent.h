#pragma once

#include "engine/Behaviour.h"
#include "engine/Physics.h"
#include "engine/math/Vector3.h"

/// The backboard's record of the engine's report that a body began to touch its collider. The
/// record lives until the next hoop check of a ball step consumes it (IsHittingBall), or until
/// the component is disabled. Main thread only: the engine reports contacts in its physics pass.
class BackboardPhysicsComponent : public engine::Behaviour, public engine::ICollisionHandler
{
public:
    /// The ball's centre at the recorded contact.
    engine::Vector3 IntersectionPosition() const { return m_intersectionPosition; }
    /// Unit normal of the recorded contact, from the board toward the ball.
    engine::Vector3 CollisionNormal() const { return m_collisionNormal; }

    /// Stores the radius for the next contact and returns whether a contact is recorded; the
    /// record is cleared.
    bool IsHittingBall(float currentBallRadius);
    bool HasCollidedBall() const { return m_hasCollidedBall; }

    void OnCollisionEnter(const engine::Collision& collision) override;

    float m_currentBallRadius = 0.121f;

protected:
    void OnDisable() override;

private:
    engine::Vector3 m_intersectionPosition = engine::Vector3::Zero();
    engine::Vector3 m_collisionNormal = engine::Vector3::Zero();
    bool m_hasCollidedBall = false;
};
