#pragma once

#include <memory>

#include "core/pools/ObjectPoolPrewarmerProfile.h"
#include "core/pools/ObjectPoolScope.h"
#include "engine/Behaviour.h"

/// Placed in a scene: pushes its scope on the pool manager while enabled and pops it when
/// disabled, so handlers sharing a scope id keep it alive between them. The first handler's
/// profile is the scope's, and only that one is prewarmed. Set the fields in the scene's builder.
class ObjectPoolScopeHandler : public engine::Behaviour
{
public:
    void SetScopeID(int scopeID) { m_scopeID = scopeID; }
    void SetProfile(std::shared_ptr<AObjectPoolPrewarmerProfile> profile) { m_profile = std::move(profile); }
    void SetAutoPrewarm(bool autoPrewarm) { m_autoPrewarm = autoPrewarm; }
    void SetTargetPrewarmRateLimitFPS(unsigned fps) { m_targetPrewarmRateLimitFPS = fps; }

protected:
    void OnEnable() override;
    /// Pops only while the manager still exists; it is never brought into being for this.
    void OnDisable() override;

private:
    int m_scopeID = ObjectPoolScope::GenericScopeID;
    std::shared_ptr<AObjectPoolPrewarmerProfile> m_profile;
    bool m_autoPrewarm = false;
    unsigned m_targetPrewarmRateLimitFPS = 0;
};
