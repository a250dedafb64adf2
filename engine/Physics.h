#pragma once

#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Collider2D;

/// Where two colliders touch, as one side sees it: the normal points from the other collider into
/// this one, and the point lies on the surface of the side that is not a ball (for two balls, on
/// the other ball's surface).
struct ContactPoint
{
    Vector3 m_point;
    Vector3 m_normal;
    Collider* m_thisCollider = nullptr;
    Collider* m_otherCollider = nullptr;
    /// Negative: how deep the volumes overlap.
    float m_separation = 0.0f;
};

/// A 3D collision as one side sees it.
struct Collision
{
    /// The collider of the other object.
    Collider* m_collider = nullptr;
    std::vector<ContactPoint> m_contacts;

    int ContactCount() const { return static_cast<int>(m_contacts.size()); }
    /// Index 0 .. ContactCount() - 1.
    const ContactPoint& GetContact(int index) const { return m_contacts.at(static_cast<std::size_t>(index)); }
};

/// Hears the collisions of the 3D colliders on its scene object.
class ICollisionHandler
{
public:
    virtual ~ICollisionHandler() = default;
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
};

/// A 2D collision as one side sees it.
struct Collision2D
{
    /// The collider of the other object.
    Collider2D* m_collider = nullptr;
    /// This side's own collider.
    Collider2D* m_otherCollider = nullptr;
};

/// Hears the trigger contacts of the 3D colliders on its scene object.
class ITriggerHandler
{
public:
    virtual ~ITriggerHandler() = default;
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}
};

/// Hears the trigger contacts of the 2D colliders on its scene object.
class ITrigger2DHandler
{
public:
    virtual ~ITrigger2DHandler() = default;
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
};

/// Hears the collisions of the 2D colliders on its scene object.
class ICollision2DHandler
{
public:
    virtual ~ICollision2DHandler() = default;
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
};

/// Where contacts come from. There is no simulation: whoever knows that two colliders touch (a
/// front end, a test) reports it here, and both sides hear it, `a`'s object first. Each side's
/// message goes to the behaviours on its collider's object that implement the handler, disabled
/// ones too (so one can enable itself on contact), when that object is active in the hierarchy.
/// A handler that throws is logged as an error and the others still run; a handler may destroy
/// either object.
///
/// The contact pass (RunContactPass, run by the frame loop right after the fixed steps) finds the
/// enabled colliders on active objects that overlap, for pairs in which at least one side has a
/// Rigidbody and the two are not on the same body. A pair that starts to overlap raises
/// OnCollisionEnter on both sides (OnTriggerEnter when either is a trigger), one that stops raises
/// the matching Exit; a pair whose collider is destroyed, disabled or deactivated ends silently.
/// Positions are taken as they stand when the pass runs, so an object moved in Update is seen in
/// the next frame's pass: a ball stepped by a behaviour meets the board one frame late.
class Physics
{
public:
    static void RunContactPass();
    /// Whether the two overlap now, and where (as `a` sees it). For a pair no test covers
    /// (anything but balls and boxes) the world boxes are compared.
    static bool ComputeContact(const Collider& a, const Collider& b, ContactPoint& contact);
    static void RaiseCollisionEnter(Collider& a, Collider& b, const ContactPoint& contactForA);
    static void RaiseCollisionExit(Collider& a, Collider& b);

    static void RaiseTriggerEnter(Collider& a, Collider& b);
    static void RaiseTriggerExit(Collider& a, Collider& b);
    static void RaiseTriggerEnter2D(Collider2D& a, Collider2D& b);
    static void RaiseTriggerExit2D(Collider2D& a, Collider2D& b);
    static void RaiseCollisionEnter2D(Collider2D& a, Collider2D& b);
    static void RaiseCollisionExit2D(Collider2D& a, Collider2D& b);
};

}  // namespace engine
