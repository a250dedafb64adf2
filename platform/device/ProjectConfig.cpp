/*
 * Supplies the shared configuration and finds a further config asset by its exact class.
 */
#include "platform/device/ProjectConfig.h"

#include <typeinfo>

#include "engine/Resources.h"
#include "platform/device/HeldForRun.h"

const std::shared_ptr<ProjectConfig>& ProjectConfig::Instance()
{
    static HeldForRun<ProjectConfig> s_instance;
    return s_instance.Get([] {
        std::shared_ptr<ProjectConfig> loaded;
        // Outside play no load is tried, and the result is an empty configuration.
        if (engine::App::IsPlaying())
            loaded = engine::Resources::Load<ProjectConfig>(ASSET_NAME);
        return loaded ? loaded : std::make_shared<ProjectConfig>();
    });
}

std::shared_ptr<engine::Asset> ProjectConfig::GetConfig(std::type_index type) const
{
    // typeid sees the run-time class, so derived classes don't match.
    for (const auto& config : Configs)
        if (config && std::type_index(typeid(*config)) == type)
            return config;
    return nullptr;
}
