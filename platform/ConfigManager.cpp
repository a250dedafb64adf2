/*
 * Keeps one registry for the process and replaces configs in it by class. Instance looks for the
 * shipped registry while an engine is running, and hands out an empty one until it is found.
 */
#include "platform/ConfigManager.h"

#include <algorithm>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/Resources.h"

namespace {

struct Held
{
    std::shared_ptr<ConfigManager> m_manager;
    bool m_fromResources = false;
};

Held& HeldManager()
{
    static Held s_held;
    return s_held;
}

}  // namespace

const std::shared_ptr<ConfigManager>& ConfigManager::Instance()
{
    Held& held = HeldManager();
    // Until the shipped registry is found, each use looks again: the empty stand-in is only kept
    // while the app's resources have none.
    if (!held.m_fromResources && engine::Engine::Current() != nullptr)
    {
        if (auto loaded = engine::Resources::Load<ConfigManager>(ASSET_NAME))
        {
            held.m_manager = std::move(loaded);
            held.m_fromResources = true;
        }
    }
    if (held.m_manager == nullptr)
        held.m_manager = std::make_shared<ConfigManager>();
    return held.m_manager;
}

void ConfigManager::SetConfig(std::shared_ptr<engine::Asset> newConfig)
{
    if (newConfig != nullptr)
    {
        // The type of the object itself, not of the pointer. A derived config therefore survives
        // when its base class is set, and, standing earlier in the list, still answers GetConfig
        // for the base.
        const std::type_info& type = typeid(*newConfig);
        std::erase_if(AllConfigs, [&type](const std::shared_ptr<engine::Asset>& config) {
            return config == nullptr || typeid(*config) == type;
        });
    }
    else
        std::erase_if(AllConfigs, [](const std::shared_ptr<engine::Asset>& config) { return config == nullptr; });
    AllConfigs.push_back(std::move(newConfig));
}
