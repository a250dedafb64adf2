#include "engine/Behaviour.h"

#include "engine/detail/Lifecycle.h"
#include "engine/detail/World.h"

namespace engine {

Behaviour::~Behaviour()
{
    if (detail::World* world = detail::World::Current())
        world->RemoveBehaviour(*this);
}

void Behaviour::SetEnabled(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    if (GetSceneObject())
        detail::Lifecycle::Refresh(*this);
}

bool Behaviour::IsActiveAndEnabled() const
{
    return m_enabled && GetSceneObject() && GetSceneObject()->ActiveInHierarchy();
}

}  // namespace engine
