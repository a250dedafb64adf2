/*
 * Forwards a component's name, tag and transform to its scene object, with a fallback for each
 * while it is attached to none.
 */
#include "engine/Component.h"

#include "engine/Transform.h"

namespace engine {

Component::~Component() = default;

Transform* Component::GetTransform() const { return m_sceneObject ? m_sceneObject->GetTransform() : nullptr; }

const std::string& Component::Name() const
{
    return m_sceneObject ? m_sceneObject->Name() : Object::Name();
}

void Component::SetName(std::string name)
{
    if (m_sceneObject)
        m_sceneObject->SetName(std::move(name));
    else
        Object::SetName(std::move(name));
}

const std::string& Component::Tag() const
{
    // Static because a reference to it is returned and has to outlive the call.
    static const std::string untagged = "Untagged";
    return m_sceneObject ? m_sceneObject->Tag() : untagged;
}

bool Component::CompareTag(std::string_view tag) const { return Tag() == tag; }

}  // namespace engine
