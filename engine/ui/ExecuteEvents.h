#pragma once

#include <exception>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Console.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/ui/PointerEventData.h"

namespace engine::ui {

/// Delivers an event to the running components of an object that implement its interface.
class ExecuteEvents
{
public:
    template <class Handler>
    using Method = void (Handler::*)(PointerEventData&);

    template <class Handler>
    static bool CanHandle(const SceneObject* object)
    {
        if (!object)
            return false;
        for (Component* component : object->GetAllComponents())
            if (dynamic_cast<Handler*>(component) && Running(*component))
                return true;
        return false;
    }

    /// True when at least one component received it. A handler that throws is logged.
    template <class Handler>
    static bool Execute(SceneObject* object, PointerEventData& data, Method<Handler> method)
    {
        if (!object)
            return false;
        std::vector<Ref<Component>> targets;
        for (Component* component : object->GetAllComponents())
            if (dynamic_cast<Handler*>(component) && Running(*component))
                targets.emplace_back(component);
        for (const auto& target : targets) {
            Component* live = target.Get();
            if (!live || !Running(*live))
                continue;
            try {
                (dynamic_cast<Handler*>(live)->*method)(data);
            } catch (const std::exception& e) {
                Console::Error(std::string("Exception in a UI event handler: ") + e.what(), live);
            }
        }
        return !targets.empty();
    }

    /// The object itself or its nearest ancestor that can handle the event.
    template <class Handler>
    static SceneObject* GetEventHandler(SceneObject* object)
    {
        for (Transform* t = object ? object->GetTransform() : nullptr; t; t = t->Parent())
            if (CanHandle<Handler>(t->GetSceneObject()))
                return t->GetSceneObject();
        return nullptr;
    }

    /// Delivers to the nearest handler at or above the object; returns it.
    template <class Handler>
    static SceneObject* ExecuteHierarchy(SceneObject* object, PointerEventData& data, Method<Handler> method)
    {
        SceneObject* handler = GetEventHandler<Handler>(object);
        if (handler)
            Execute<Handler>(handler, data, method);
        return handler;
    }

private:
    static bool Running(const Component& component)
    {
        const auto* behaviour = dynamic_cast<const Behaviour*>(&component);
        return behaviour ? behaviour->IsActiveAndEnabled() : component.GetSceneObject()->ActiveInHierarchy();
    }
};

}  // namespace engine::ui
