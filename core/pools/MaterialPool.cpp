/*
 * Hands out materials from per-shader stacks and makes a new one when no live material waits. Both
 * methods share one process-wide map, whose shared pointers keep the shaders and the waiting
 * materials alive.
 */
#include "core/pools/MaterialPool.h"

#include <unordered_map>
#include <vector>

#include "engine/Ref.h"

namespace {

using MaterialStacks = std::unordered_map<std::shared_ptr<engine::Shader>, std::vector<std::shared_ptr<engine::Material>>>;

MaterialStacks& s_materialPoolDictionary()
{
    static MaterialStacks s_stacks;
    return s_stacks;
}

}  // namespace

std::shared_ptr<engine::Material> MaterialPool::Get(const std::shared_ptr<engine::Shader>& shader)
{
    const auto found = s_materialPoolDictionary().find(shader);
    if (found != s_materialPoolDictionary().end()) {
        auto& stack = found->second;
        while (!stack.empty()) {
            std::shared_ptr<engine::Material> material = std::move(stack.back());
            stack.pop_back();
            // The shared pointer keeps the memory, not the engine object: a destroyed material
            // tests false here and is dropped as the loop moves on.
            if (engine::Ref<engine::Material>(material.get()))
                return material;
        }
    }
    return std::make_shared<engine::Material>(shader);
}

void MaterialPool::Release(std::shared_ptr<engine::Material> material)
{
    if (!material)
        return;
    const std::shared_ptr<engine::Shader> shader = material->GetShader();
    s_materialPoolDictionary()[shader].push_back(std::move(material));
}
