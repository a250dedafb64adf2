#pragma once

#include "engine/Component.h"
#include "engine/LiveCounter.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine {

class Rigidbody;

/// A 3D contact volume. The engine simulates no motion: the contact pass (Physics) compares
/// where the colliders are after the fixed steps, and contacts can also be reported through
/// Physics by a front end or a test. A disabled collider takes part in nothing.
class Collider : public Component
{
public:
    /// Live instances; searches skip the class while it is 0, and order these instead of walking.
    static int LiveCount() { return LiveRegistry<Collider>::Count(); }
    static const std::vector<Collider*>& LiveObjects() { return LiveRegistry<Collider>::Objects(); }
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    /// A trigger reports OnTriggerEnter/Exit instead of collisions.
    bool IsTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool trigger) { m_isTrigger = trigger; }
    /// The world-space box around the volume.
    virtual Bounds GetBounds() const;
    /// The body on this object or the nearest one above it; none for a static collider.
    Rigidbody* AttachedRigidbody() const;

private:
    bool m_enabled = true;
    bool m_isTrigger = false;
    LiveRegistry<Collider> m_liveRegistry{this};
};

/// A ball: a centre in the object's frame and a radius scaled by the object's largest scale.
class SphereCollider : public Collider
{
public:
    Vector3 Center() const { return m_center; }
    void SetCenter(const Vector3& center) { m_center = center; }
    void SetRadius(float radius) { m_radius = radius; }

    Vector3 WorldCenter() const;
    float WorldRadius() const;
    Bounds GetBounds() const override;

private:
    Vector3 m_center = Vector3::Zero();
    float m_radius = 0.5f;
};

/// A box in the object's frame (turned and scaled with it).
class BoxCollider : public Collider
{
public:
    Vector3 Center() const { return m_center; }
    void SetCenter(const Vector3& center) { m_center = center; }
    Vector3 Size() const { return m_size; }
    void SetSize(const Vector3& size) { m_size = size; }
    Bounds GetBounds() const override;

private:
    Vector3 m_center = Vector3::Zero();
    Vector3 m_size = Vector3::One();
};

/// Marks an object as a moving body: only pairs in which at least one collider has a body report
/// contacts, as two static pieces of scenery never touch. It carries no simulation.
class Rigidbody : public Component
{
public:
    Vector3 Velocity() const { return m_velocity; }

private:
    bool m_isKinematic = false;
    Vector3 m_velocity = Vector3::Zero();
};

/// A 2D contact shape; its contacts are reported through Physics like those of a Collider.
class Collider2D : public Component
{
};

}  // namespace engine
