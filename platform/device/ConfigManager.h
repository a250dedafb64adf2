#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/Asset.h"

/// The registry of config assets (the backend connection settings, the cross-promotion
/// settings, ...), loaded from the app's resources under "ConfigManagerData", or an empty one when
/// the app ships none. The assets belong to the content; the registry only refers to them.
class ConfigManager : public engine::Asset
{
public:
    static constexpr std::string_view ASSET_NAME = "ConfigManagerData";

    /// The loaded registry, or a new empty one when the resource is missing or of another kind;
    /// kept for the run. Valid until the run ends.
    static const std::shared_ptr<ConfigManager>& Instance();

    std::vector<std::shared_ptr<engine::Asset>> AllConfigs;

    /// The first config that is a T or derives from it, or none.
    template <class T>
    std::shared_ptr<T> GetConfig() const
    {
        for (const auto& config : AllConfigs)
            if (auto typed = std::dynamic_pointer_cast<T>(config))
                return typed;
        return nullptr;
    }
    /// Removes every empty entry and every entry of exactly the new config's class (not of
    /// classes derived from it), then appends the new config.
    void SetConfig(std::shared_ptr<engine::Asset> newConfig);
    void Clear() { AllConfigs.clear(); }
};
