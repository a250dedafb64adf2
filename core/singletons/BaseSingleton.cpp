#include "core/singletons/BaseSingleton.h"

#include <stdexcept>

#include "core/util/StringUtils.h"
#include "engine/Transform.h"

namespace Tarnby::Core::detail {

void ThrowMissingFlags(const std::string& shortName)
{
    throw std::runtime_error(StringUtils::Format("Creating Singleton: {0}. Singleton is missing SingletonFlagsAttribute!", shortName));
}

void ThrowMultipleFound(const std::string& shortName, const std::vector<engine::Component*>& found)
{
    std::string names;
    for (const engine::Component* component : found) {
        if (!names.empty())
            names += ", ";
        names += component->GetSceneObject()->Name();
    }
    throw std::runtime_error(StringUtils::Format("Multiple instances of {0} attached to {1} objects: ", shortName, names));
}

void ThrowNotInScene(const std::string& shortName)
{
    throw std::runtime_error(
        StringUtils::Format("Creating Singleton: {0} these should be instantiated in the scene not at runtime", shortName));
}

void ThrowDuplicate(const std::string& shortName)
{
    throw std::runtime_error(StringUtils::Format("Multiple instances of singleton (type:{0}) detected! Very strange!", shortName));
}

void KeepAcrossLoads(engine::Component& component)
{
    engine::Transform* transform = component.GetTransform();
    if (transform->Parent())
        transform->SetParent(nullptr, true);
    engine::Object::DontDestroyOnLoad(component.GetSceneObject());
}

}  // namespace Tarnby::Core::detail
