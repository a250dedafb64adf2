#pragma once

#include <memory>

#include "engine/Material.h"
#include "engine/Shader.h"

/// Materials kept for reuse, one stack per shader. A pooled material stays alive while it waits;
/// one destroyed meanwhile is dropped when its turn comes. Main thread only.
class MaterialPool
{
public:
    /// The most recently released live material of that shader, or a new material with it.
    static std::shared_ptr<engine::Material> Get(const std::shared_ptr<engine::Shader>& shader);
    /// Puts the material on the stack of its current shader; null does nothing.
    static void Release(std::shared_ptr<engine::Material> material);
};
