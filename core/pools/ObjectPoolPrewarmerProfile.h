#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Asset.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

class ObjectPoolScope;
class Poolable;

/// What prewarming fills a scope with, bound to at most one scope at a time.
class AObjectPoolPrewarmerProfile : public engine::Asset
{
public:
    using engine::Asset::Asset;

    /// The scope the profile is bound to; -2 (no scope) while unbound.
    int ActiveScopeID = -2;

    /// The routine that prewarms the scope; it ends early once the scope is gone.
    virtual engine::Routine Prewarm(std::weak_ptr<ObjectPoolScope> scope, unsigned fpsTarget) = 0;
};

/// One source and how many pooled instances its set must hold.
template <class T>
struct PrewarmData
{
    engine::Ref<T> Source;
    unsigned Count = 0;
};

using PoolablePrewarmData = PrewarmData<Poolable>;
using ComponentPrewarmData = PrewarmData<engine::Component>;
using SceneObjectPrewarmData = PrewarmData<engine::SceneObject>;

/// A prewarmer profile set up as asset data: poolables first, then components, then scene
/// objects, each list in order. Entries with a count of 0 or without a (live) source are skipped.
/// Sources are template-made roots (or components on them), as for spawning.
class ObjectPoolPrewarmerProfile : public AObjectPoolPrewarmerProfile
{
public:
    using AObjectPoolPrewarmerProfile::AObjectPoolPrewarmerProfile;

    std::vector<PoolablePrewarmData> m_poolablePrewarmData;
    std::vector<ComponentPrewarmData> m_componentPrewarmData;
    std::vector<SceneObjectPrewarmData> m_sceneObjectPrewarmData;

    /// Works on copies of the lists taken now, so the routine does not depend on the profile.
    engine::Routine Prewarm(std::weak_ptr<ObjectPoolScope> scope, unsigned fpsTarget) override;
};
