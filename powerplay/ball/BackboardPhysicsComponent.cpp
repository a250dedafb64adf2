#include "powerplay/ball/BackboardPhysicsComponent.h"

bool BackboardPhysicsComponent::IsHittingBall(float currentBallRadius)
{
    m_currentBallRadius = currentBallRadius;
    const bool hit = m_hasCollidedBall;
    m_hasCollidedBall = false;
    return hit;
}

void BackboardPhysicsComponent::OnCollisionEnter(const engine::Collision& collision)
{
    m_hasCollidedBall = true;
    // Without a contact point the last known contact stands in.
    if (collision.ContactCount() == 0)
        return;
    const engine::ContactPoint& contact = collision.GetContact(0);
    // The engine's normal points from the ball into the board.
    m_intersectionPosition = contact.m_point - contact.m_normal * m_currentBallRadius;
    m_collisionNormal = -contact.m_normal;
}

void BackboardPhysicsComponent::OnDisable()
{
    m_hasCollidedBall = false;
    m_intersectionPosition = engine::Vector3::Zero();
    m_collisionNormal = engine::Vector3::Zero();
}
