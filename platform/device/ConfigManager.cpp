/*
 * Provides the run's config registry, loading it on first use, and replaces entries in it by their
 * exact class.
 */
#include "platform/device/ConfigManager.h"

#include <typeinfo>

#include "engine/Resources.h"
#include "platform/device/HeldForRun.h"

const std::shared_ptr<ConfigManager>& ConfigManager::Instance()
{
    static HeldForRun<ConfigManager> s_instance;
    // Outside play the resource is not looked up at all and the registry starts empty.
    return s_instance.Get([] {
        std::shared_ptr<ConfigManager> loaded;
        if (engine::App::IsPlaying())
            loaded = engine::Resources::Load<ConfigManager>(ASSET_NAME);
        return loaded ? loaded : std::make_shared<ConfigManager>();
    });
}

void ConfigManager::SetConfig(std::shared_ptr<engine::Asset> newConfig)
{
    const engine::Asset* added = newConfig.get();
    std::erase_if(AllConfigs, [added](const std::shared_ptr<engine::Asset>& config) {
        // The null tests must come first, because typeid on a dereferenced null pointer throws.
        return config == nullptr || (added != nullptr && typeid(*config) == typeid(*added));
    });
    AllConfigs.push_back(std::move(newConfig));
}
