/*
 * Ties a scope's push count to the component's enabled state and runs the scope's prewarm routine
 * on the handler itself.
 */
#include "core/pools/ObjectPoolScopeHandler.h"

#include <optional>
#include <utility>

#include "core/pools/ObjectPoolManager.h"

void ObjectPoolScopeHandler::OnEnable()
{
    ObjectPoolScope* scope = ObjectPoolManager::Instance()->PushScope(m_scopeID, m_profile);
    if (!m_autoPrewarm || !m_profile || !scope)
        return;
    // None once another handler has prewarmed this scope.
    if (std::optional<engine::Routine> prewarm = scope->PrewarmPool(m_targetPrewarmRateLimitFPS))
        StartCoroutine(std::move(*prewarm));
}

void ObjectPoolScopeHandler::OnDisable()
{
    if (ObjectPoolManager::Exists())
        ObjectPoolManager::Instance()->PopScope(m_scopeID);
}
