/*
 * Send delivers a message by object and handler name: it finds the object, takes Refs to its
 * components and offers the message to each one that implements IMessageReceiver.
 */
#include "engine/NativeMessages.h"

#include <exception>
#include <vector>

#include "engine/Component.h"
#include "engine/Console.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"

namespace engine {

bool NativeMessages::Send(std::string_view objectName, std::string_view handler, const std::string& argument)
{
    SceneObject* target = SceneObject::Find(objectName);
    if (target == nullptr) {
        Console::Warning("Native message " + std::string(handler) + ": no object named " + std::string(objectName));
        return false;
    }
    // A handler may destroy the object or other components at once: hold them by Ref.
    std::vector<Ref<Component>> components;
    for (Component* component : target->GetAllComponents())
        components.emplace_back(component);
    bool handled = false;
    for (const Ref<Component>& component : components) {
        // Get() is null once an earlier handler has destroyed the component, and a dynamic_cast of
        // null is null, so it is skipped.
        auto* receiver = dynamic_cast<IMessageReceiver*>(component.Get());
        if (receiver == nullptr)
            continue;
        try {
            // The call stands left of ||, so it runs even after another component has handled the
            // message.
            handled = receiver->ReceiveMessage(handler, argument) || handled;
        } catch (const std::exception& e) {
            // A throw proves the handler exists, so the warning below must stay silent.
            handled = true;
            Console::Error("Native message " + std::string(handler) + " on " + std::string(objectName) +
                           " threw: " + e.what());
        }
    }
    if (!handled)
        Console::Warning("Native message " + std::string(handler) + ": " + std::string(objectName) +
                         " has no such handler");
    return handled;
}

}  // namespace engine
