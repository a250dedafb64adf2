/*
 * Moves a scope's status through a weak pointer, so a scope that is already gone is skipped.
 */
#include "core/pools/PrewarmState.h"

#include "core/pools/ObjectPoolScope.h"

PrewarmScope::PrewarmScope(std::weak_ptr<ObjectPoolScope> scope) : m_scope(std::move(scope))
{
    if (const auto locked = m_scope.lock())
        locked->SetPrewarmStatus(PrewarmState::Prewarming);
}

void PrewarmScope::Dispose()
{
    // The destructor calls this again after an explicit Dispose.
    if (m_disposed)
        return;
    m_disposed = true;
    if (const auto locked = m_scope.lock())
        locked->SetPrewarmStatus(PrewarmState::Prewarmed);
}
