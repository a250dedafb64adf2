/*
 * Carries out what a behaviour is asked about its own state: the enabled flag, the idle frame
 * hooks and its routines. Flag changes are stored first and then passed to the lifecycle, while
 * routines go to the runner of the current world, which is absent when no engine is running.
 */
#include "engine/Behaviour.h"

#include "engine/Console.h"

#include "engine/detail/Lifecycle.h"
#include "engine/detail/World.h"

namespace engine {

Behaviour::~Behaviour()
{
    // Destruction normally stops the routines first; this covers objects freed without hooks.
    if (detail::World* world = detail::World::Current()) {
        world->m_routines.Stop(m_routines);
        world->RemoveBehaviour(*this);
    }
}

void Behaviour::SetEnabled(bool enabled)
{
    // Returning here keeps a repeated call from raising the version and sending searches to look
    // again for nothing.
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    // Searches and lists that skip disabled components must look again.
    detail::ComponentsMayHaveAppeared();
    ++detail::g_enabledVersion;
    if (GetSceneObject())
        detail::Lifecycle::Refresh(*this);
}

bool Behaviour::IsActiveAndEnabled() const
{
    return m_enabled && GetSceneObject() && GetSceneObject()->ActiveInHierarchy();
}

void Behaviour::SetNeedsFrameHook(unsigned char hook, bool needed)
{
    // A set bit means the hook is idle, the reverse of `needed`. With LateUpdate already idle (4),
    // taking Update (2) off gives 6 and putting it back gives 4 again.
    const auto idle = static_cast<unsigned char>(needed ? m_idleFrameHooks & ~hook : m_idleFrameHooks | hook);
    if (idle == m_idleFrameHooks)
        return;
    m_idleFrameHooks = idle;
    detail::Lifecycle::IdleHooksChanged(*this);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine)
{
    detail::World* world = detail::World::Current();
    if (!world) {
        Console::Error("Routine could not be started: no engine is running", this);
        return {};
    }
    return world->m_routines.Start(std::move(routine), detail::Lifecycle::RoutineOwnerOf(*this));
}

RoutineHandle Behaviour::StartCoroutine(std::shared_ptr<IRoutine> routine)
{
    detail::World* world = detail::World::Current();
    if (!world) {
        Console::Error("Routine could not be started: no engine is running", this);
        return {};
    }
    return world->m_routines.Start(std::move(routine), detail::Lifecycle::RoutineOwnerOf(*this));
}

void Behaviour::StopCoroutine(RoutineHandle handle)
{
    if (detail::World* world = detail::World::Current())
        world->m_routines.Stop(handle);
}

void Behaviour::StopAllCoroutines()
{
    if (detail::World* world = detail::World::Current())
        world->m_routines.Stop(m_routines);
}

}  // namespace engine
