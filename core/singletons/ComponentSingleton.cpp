/*
 * Waking offers this component to the registry, making the registry first if needed.
 */
#include "core/singletons/ComponentSingleton.h"

#include "core/singletons/SingletonsManager.h"

void ComponentSingleton::Awake() { SingletonsManager::p_instance()->RegisterComponentAsSingleton(this, m_permanent); }
