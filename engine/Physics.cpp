/*
 * Finds which colliders touch and tells the behaviours on both sides when a contact begins or
 * ends. RunContactPass tests pairs with ComputeContact, compares them with the pairs kept from the
 * previous pass, and sends the differences through the Raise methods. These all deliver through
 * DeliverBoth and DeliverTo, which expect that a handler may destroy anything. A contact normal
 * points into the collider the contact is written for, and a negative separation means overlap.
 * The 2D methods only deliver messages; no 2D pairs are tested here.
 */
#include "engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Collider.h"
#include "engine/math/Matrix4x4.h"
#include "engine/Console.h"
#include "engine/Transform.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace engine {
namespace {

// Calls the hook on each behaviour of own's object that implements Handler. The object's activity
// is checked once, before the loop, while the two colliders are checked again before each call. An
// exception is logged and ends only that one handler's call.
template <class Handler, class C, class F>
void DeliverTo(const Ref<C>& own, const Ref<C>& other, const char* hook, F&& call)
{
    C* self = own.Get();
    if (!self || !other || !self->GetSceneObject()->ActiveInHierarchy())
        return;
    // A handler may destroy either side at once: hold the receivers by Ref.
    std::vector<Ref<Behaviour>> receivers;
    // The handler interface is separate from Behaviour, so a dynamic_cast is needed to see whether
    // a component implements both.
    for (Component* component : self->GetSceneObject()->GetAllComponents())
        if (auto* behaviour = dynamic_cast<Behaviour*>(component); behaviour && dynamic_cast<Handler*>(behaviour))
            receivers.emplace_back(behaviour);
    for (const Ref<Behaviour>& receiver : receivers) {
        Behaviour* behaviour = receiver.Get();
        if (!behaviour)
            continue;
        // The contact is over once a collider is gone.
        if (!own || !other)
            return;
        try {
            // The inner cast cannot give null, since receivers holds only behaviours that passed
            // the same cast.
            call(*dynamic_cast<Handler*>(behaviour), *own.Get(), *other.Get());
        } catch (const std::exception& e) {
            Console::Error("Exception in " + behaviour->GetType().ShortName() + "." + hook + " on '" +
                               behaviour->Name() + "': " + e.what(),
                           behaviour);
        } catch (...) {
            Console::Error("Exception in " + behaviour->GetType().ShortName() + "." + hook + " on '" +
                               behaviour->Name() + "': unknown exception",
                           behaviour);
        }
    }
}

// Serves a's object first, then b's. If a handler on the first side destroys either collider, the
// second call finds an empty Ref and returns without delivering.
template <class Handler, class C, class F>
void DeliverBoth(C& a, C& b, const char* hook, F call)
{
    const Ref<C> first(&a);
    const Ref<C> second(&b);
    DeliverTo<Handler>(first, second, hook, call);
    DeliverTo<Handler>(second, first, hook, call);
}

// A pair that touched in the last pass. The trigger flag is stored with it so that the exit
// message is of the kind the contact had while it lasted.
struct ContactPair
{
    Ref<Collider> m_a;
    Ref<Collider> m_b;
    bool m_trigger = false;
};

// The state that lasts from one pass to the next; RunContactPass replaces its content each time it
// runs to the end.
std::vector<ContactPair>& CurrentPairs()
{
    static std::vector<ContactPair> pairs;
    return pairs;
}

// The same contact from the other side: the normal turns round and the colliders swap, while point
// and separation stay.
ContactPoint Flip(const ContactPoint& contact)
{
    return {contact.m_point, -contact.m_normal, contact.m_otherCollider, contact.m_thisCollider, contact.m_separation};
}

bool SphereSphere(const SphereCollider& a, const SphereCollider& b, ContactPoint& out)
{
    const Vector3 ca = a.WorldCenter();
    const Vector3 cb = b.WorldCenter();
    const float ra = a.WorldRadius();
    const float rb = b.WorldRadius();
    const Vector3 between = ca - cb;
    const float distance = between.Magnitude();
    // Spheres that just touch count as a contact, with separation 0.
    if (distance > ra + rb)
        return false;
    // With the centres practically in one place there is no direction to divide out, so up is
    // used.
    const Vector3 normal = distance > 1e-6f ? between / distance : Vector3::Up();
    out.m_normal = normal;
    out.m_point = cb + normal * rb;
    // Radii of 1 and 1 at distance 1.5 give 1.5 - 1 - 1 = -0.5, an overlap of half a unit.
    out.m_separation = distance - ra - rb;
    return true;
}

// As the box sees it: the normal runs from the ball into the box.
bool BoxSphere(const BoxCollider& box, const SphereCollider& sphere, ContactPoint& out)
{
    const Transform* t = box.GetTransform();
    const Matrix4x4 toWorld = t->LocalToWorldMatrix();
    const Vector3 centreWorld = sphere.WorldCenter();
    const float radius = sphere.WorldRadius();
    // Working in the box's own space turns a rotated box into a plain range per axis. Distances to
    // the ball are still measured in world space, where its radius applies.
    const Vector3 local = t->InverseTransformPoint(centreWorld);
    const Vector3 half = box.Size() * 0.5f;
    const Vector3 lo = box.Center() - half;
    const Vector3 hi = box.Center() + half;
    const Vector3 clamped = Vector3::Max(lo, Vector3::Min(hi, local));
    // Exact comparison is right here, because clamping returns the very same value when it lies in
    // range. A centre on the surface counts as inside, where toBox would have no direction.
    const bool inside = clamped.x == local.x && clamped.y == local.y && clamped.z == local.z;
    if (!inside) {
        const Vector3 closest = toWorld.MultiplyPoint3x4(clamped);
        const Vector3 toBox = closest - centreWorld;
        const float distance = toBox.Magnitude();
        if (distance > radius)
            return false;
        out.m_point = closest;
        out.m_normal = toBox.Normalized();
        // For an unscaled box of half size 0.5 and a ball of radius 0.5 at local x = 0.8, the
        // closest point is at 0.5, the distance is 0.3 and the separation -0.2.
        out.m_separation = distance - radius;
        return true;
    }
    // The centre is inside: leave through the nearest face.
    int axis = 0;
    float best = Mathf::Infinity;
    float sign = 1.0f;
    // Strict comparisons let the first face win a tie, in the order x, y, z with the high side
    // first. A centre in the exact middle of a cube thus leaves through +x.
    for (int i = 0; i < 3; ++i) {
        const float toHi = hi[i] - local[i];
        const float toLo = local[i] - lo[i];
        if (toHi < best) {
            best = toHi;
            axis = i;
            sign = 1.0f;
        }
        if (toLo < best) {
            best = toLo;
            axis = i;
            sign = -1.0f;
        }
    }
    Vector3 face = local;
    face[axis] = sign > 0.0f ? hi[axis] : lo[axis];
    Vector3 outward = Vector3::Zero();
    outward[axis] = sign;
    out.m_point = toWorld.MultiplyPoint3x4(face);
    // Outward is the way the ball would leave, so it is negated to keep the normal running from
    // the ball into the box.
    out.m_normal = -(t->TransformDirection(outward).Normalized());
    // The ball has to move its centre to the face and then its whole radius beyond: 0.2 below the
    // face with radius 0.5 gives -0.7.
    out.m_separation = -((out.m_point - centreWorld).Magnitude() + radius);
    return true;
}

bool BoundsBounds(const Bounds& a, const Bounds& b, ContactPoint& out)
{
    if (!a.Intersects(b))
        return false;
    const Vector3 lo = Vector3::Max(a.min(), b.min());
    const Vector3 hi = Vector3::Min(a.max(), b.max());
    int axis = 0;
    // Picks the axis with the least overlap, the shortest way apart. Overlaps of 2, 0.3 and 1 give
    // axis 1 and a separation of -0.3.
    for (int i = 1; i < 3; ++i)
        if (hi[i] - lo[i] < hi[axis] - lo[axis])
            axis = i;
    Vector3 normal = Vector3::Zero();
    // Points from b towards a, the same convention as for spheres; equal centres give +1.
    normal[axis] = a.center[axis] >= b.center[axis] ? 1.0f : -1.0f;
    out.m_point = (lo + hi) * 0.5f;
    out.m_normal = normal;
    out.m_separation = -(hi[axis] - lo[axis]);
    return true;
}

bool Takes(const Collider* collider)
{
    return collider && collider->Enabled() && collider->GetSceneObject()->ActiveInHierarchy();
}

// Order does not matter, because the search may list the two colliders the other way round after
// objects have moved in the hierarchy.
bool SamePair(const ContactPair& pair, const Collider* a, const Collider* b)
{
    return (pair.m_a.Get() == a && pair.m_b.Get() == b) || (pair.m_a.Get() == b && pair.m_b.Get() == a);
}

}  // namespace

// Fills contact as a sees it. Spheres and boxes against spheres get exact tests; everything else,
// including box against box, is compared by bounds. The two colliders are filled in even when
// nothing touches, so the return value alone tells whether there is a contact.
bool Physics::ComputeContact(const Collider& a, const Collider& b, ContactPoint& contact)
{
    contact = ContactPoint{};
    bool touching = false;
    const auto* sa = dynamic_cast<const SphereCollider*>(&a);
    const auto* sb = dynamic_cast<const SphereCollider*>(&b);
    const auto* ba = dynamic_cast<const BoxCollider*>(&a);
    const auto* bb = dynamic_cast<const BoxCollider*>(&b);
    if (sa && sb) {
        touching = SphereSphere(*sa, *sb, contact);
    } else if (ba && sb) {
        touching = BoxSphere(*ba, *sb, contact);
    } else if (sa && bb) {
        touching = BoxSphere(*bb, *sa, contact);
        // BoxSphere gives the normal into the box, which is b here, so it is turned round to point
        // into a.
        contact.m_normal = -contact.m_normal;
    } else {
        touching = BoundsBounds(a.GetBounds(), b.GetBounds(), contact);
    }
    contact.m_thisCollider = const_cast<Collider*>(&a);
    contact.m_otherCollider = const_cast<Collider*>(&b);
    return touching;
}

void Physics::RunContactPass()
{
    std::vector<Collider*> colliders;
    for (Collider* collider : Object::FindObjectsOfType<Collider>())
        if (Takes(collider))
            colliders.push_back(collider);

    std::vector<ContactPair>& pairs = CurrentPairs();
    // Most frames of most scenes have nothing that touches or stopped touching.
    if (colliders.size() < 2 && pairs.empty())
        return;
    // Pairs whose collider went or stopped taking part end without a message.
    std::erase_if(pairs, [](const ContactPair& pair) { return !Takes(pair.m_a.Get()) || !Takes(pair.m_b.Get()); });

    struct Event
    {
        bool m_enter;
        bool m_trigger;
        Ref<Collider> m_a;
        Ref<Collider> m_b;
        ContactPoint m_contact;
    };
    std::vector<Event> events;
    std::vector<ContactPair> next;
    // Each unordered pair is tested once, so the work grows with the square of the count: 20
    // colliders make 190 pairs.
    for (std::size_t i = 0; i < colliders.size(); ++i) {
        for (std::size_t j = i + 1; j < colliders.size(); ++j) {
            Collider* a = colliders[i];
            Collider* b = colliders[j];
            if (a->GetSceneObject() == b->GetSceneObject())
                continue;
            Rigidbody* bodyA = a->AttachedRigidbody();
            Rigidbody* bodyB = b->AttachedRigidbody();
            // At least one side needs a body, and two colliders of the same body are parts of one
            // thing that never touch each other.
            if ((!bodyA && !bodyB) || bodyA == bodyB)
                continue;
            ContactPoint contact;
            const bool touching = ComputeContact(*a, *b, contact);
            const auto known = std::find_if(pairs.begin(), pairs.end(),
                                            [&](const ContactPair& p) { return SamePair(p, a, b); });
            const bool trigger = a->IsTrigger() || b->IsTrigger();
            if (touching) {
                // A pair that keeps touching is carried over without an event. A changed trigger
                // setting is stored as well, so it decides the kind of the later exit.
                next.push_back({Ref<Collider>(a), Ref<Collider>(b), trigger});
                if (known == pairs.end())
                    events.push_back({true, trigger, Ref<Collider>(a), Ref<Collider>(b), contact});
            } else if (known != pairs.end()) {
                events.push_back({false, known->m_trigger, Ref<Collider>(a), Ref<Collider>(b), contact});
            }
        }
    }
    // Replaces the whole list, so a known pair skipped by the checks above, for instance after
    // losing its body, ends without a message.
    pairs = std::move(next);

    // Handlers may destroy or move anything: the pairs are settled before any message goes out.
    for (const Event& event : events) {
        // A handler of an earlier event may have destroyed one of these colliders, in which case
        // the message is dropped.
        Collider* a = event.m_a.Get();
        Collider* b = event.m_b.Get();
        if (!a || !b)
            continue;
        if (event.m_trigger)
            event.m_enter ? RaiseTriggerEnter(*a, *b) : RaiseTriggerExit(*a, *b);
        else if (event.m_enter)
            RaiseCollisionEnter(*a, *b, event.m_contact);
        else
            RaiseCollisionExit(*a, *b);
    }
}

void Physics::RaiseCollisionEnter(Collider& a, Collider& b, const ContactPoint& contactForA)
{
    const ContactPoint forB = Flip(contactForA);
    DeliverBoth<ICollisionHandler>(a, b, "OnCollisionEnter",
                                   [&a, contactForA, forB](ICollisionHandler& h, Collider& own, Collider& other) {
                                       // The side is told apart by address, so a's behaviours get
                                       // the contact as given and b's the flipped one. A new
                                       // Collision is built for every call, so changes made by one
                                       // handler do not reach the next.
                                       Collision collision{&other, {&own == &a ? contactForA : forB}};
                                       h.OnCollisionEnter(collision);
                                   });
}

void Physics::RaiseCollisionExit(Collider& a, Collider& b)
{
    // A contact that has ended has no points, so the list is left empty.
    DeliverBoth<ICollisionHandler>(a, b, "OnCollisionExit", [](ICollisionHandler& h, Collider&, Collider& other) {
        h.OnCollisionExit(Collision{&other, {}});
    });
}

void Physics::RaiseTriggerEnter(Collider& a, Collider& b)
{
    DeliverBoth<ITriggerHandler>(a, b, "OnTriggerEnter",
                                 [](ITriggerHandler& h, Collider&, Collider& other) { h.OnTriggerEnter(&other); });
}

void Physics::RaiseTriggerExit(Collider& a, Collider& b)
{
    DeliverBoth<ITriggerHandler>(a, b, "OnTriggerExit",
                                 [](ITriggerHandler& h, Collider&, Collider& other) { h.OnTriggerExit(&other); });
}

void Physics::RaiseTriggerEnter2D(Collider2D& a, Collider2D& b)
{
    DeliverBoth<ITrigger2DHandler>(a, b, "OnTriggerEnter2D", [](ITrigger2DHandler& h, Collider2D&, Collider2D& other) {
        h.OnTriggerEnter2D(&other);
    });
}

void Physics::RaiseTriggerExit2D(Collider2D& a, Collider2D& b)
{
    DeliverBoth<ITrigger2DHandler>(a, b, "OnTriggerExit2D", [](ITrigger2DHandler& h, Collider2D&, Collider2D& other) {
        h.OnTriggerExit2D(&other);
    });
}

void Physics::RaiseCollisionEnter2D(Collider2D& a, Collider2D& b)
{
    DeliverBoth<ICollision2DHandler>(a, b, "OnCollisionEnter2D",
                                     [](ICollision2DHandler& h, Collider2D& own, Collider2D& other) {
                                         // Unlike the 3D message, this one names both colliders
                                         // and carries no contact points.
                                         h.OnCollisionEnter2D(Collision2D{&other, &own});
                                     });
}

void Physics::RaiseCollisionExit2D(Collider2D& a, Collider2D& b)
{
    DeliverBoth<ICollision2DHandler>(a, b, "OnCollisionExit2D",
                                     [](ICollision2DHandler& h, Collider2D& own, Collider2D& other) {
                                         h.OnCollisionExit2D(Collision2D{&other, &own});
                                     });
}

}  // namespace engine
