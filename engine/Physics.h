#pragma once

namespace engine {

class Collider;
class Collider2D;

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
class Physics
{
public:
    static void RaiseTriggerEnter(Collider& a, Collider& b);
    static void RaiseTriggerExit(Collider& a, Collider& b);
    static void RaiseTriggerEnter2D(Collider2D& a, Collider2D& b);
    static void RaiseTriggerExit2D(Collider2D& a, Collider2D& b);
    static void RaiseCollisionEnter2D(Collider2D& a, Collider2D& b);
    static void RaiseCollisionExit2D(Collider2D& a, Collider2D& b);
};

}  // namespace engine
