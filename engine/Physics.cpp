#include "engine/Physics.h"

#include <exception>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Collider.h"
#include "engine/Console.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace engine {
namespace {

template <class Handler, class C, class F>
void DeliverTo(const Ref<C>& own, const Ref<C>& other, const char* hook, F&& call)
{
    C* self = own.Get();
    if (!self || !other || !self->GetSceneObject()->ActiveInHierarchy())
        return;
    // A handler may destroy either side at once: hold the receivers by Ref.
    std::vector<Ref<Behaviour>> receivers;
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

template <class Handler, class C, class F>
void DeliverBoth(C& a, C& b, const char* hook, F call)
{
    const Ref<C> first(&a);
    const Ref<C> second(&b);
    DeliverTo<Handler>(first, second, hook, call);
    DeliverTo<Handler>(second, first, hook, call);
}

}  // namespace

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
