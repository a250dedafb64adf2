#pragma once

#include "engine/Behaviour.h"

/// Base of pooled components with hooks: OnSpawn runs when an instance is taken from its pool
/// (placed, not yet activated), OnDespawn when it goes back (deactivated, not yet moved under
/// the pool manager). Its pool lives in the scope of m_poolScopeID.
class Poolable : public engine::Behaviour
{
public:
    int PoolScopeID() const { return m_poolScopeID; }
    /// Set on the source object (in its template's builder).
    void SetPoolScopeID(int scopeID) { m_poolScopeID = scopeID; }
    /// The engine identity of the source this instance was cloned for.
    int SourceInstanceID() const { return m_sourceInstanceID; }
    void SetSourceInstanceID(int id) { m_sourceInstanceID = id; }

    virtual void OnSpawn() {}
    virtual void OnDespawn() {}

protected:
    int m_poolScopeID = -1;
    int m_sourceInstanceID = -1;
};
