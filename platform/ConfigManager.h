#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/Asset.h"

/// The registry of config assets (the backend connection settings among them), loaded from the
/// app's resources under "ConfigManagerData", or empty when the app ships none.
class ConfigManager : public engine::Asset
{
public:
    static constexpr std::string_view ASSET_NAME = "ConfigManagerData";

    /// The shipped registry, kept for the run once loaded; an empty one while the app has none.
    static const std::shared_ptr<ConfigManager>& Instance();

    std::vector<std::shared_ptr<engine::Asset>> AllConfigs;

    /// The first config that is a T (or derived from it), or none.
    template <class T>
    std::shared_ptr<T> GetConfig() const
    {
        for (const auto& config : AllConfigs)
            if (auto typed = std::dynamic_pointer_cast<T>(config))
                return typed;
        return nullptr;
    }
    /// Removes every empty entry and every entry of exactly the new config's class, then appends it.
    void SetConfig(std::shared_ptr<engine::Asset> newConfig);
    void Clear() { AllConfigs.clear(); }
};
