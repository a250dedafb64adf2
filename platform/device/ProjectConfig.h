#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/Asset.h"

/// The app's build values, loaded from the app's resources under "ProjectConfig", and a list of
/// further config assets. Every text is empty unless the asset sets it.
class ProjectConfig : public engine::Asset
{
public:
    static constexpr std::string_view ASSET_NAME = "ProjectConfig";

    /// The loaded configuration, or a new empty one when the resource is missing or of another
    /// kind; kept for the run. Valid until the run ends.
    static const std::shared_ptr<ProjectConfig>& Instance();

    std::string m_appName;
    std::string m_appShortName;
    std::string m_buildNumber;
    std::string m_buildTime;
    std::string m_buildBundleIdentifier;
    std::string m_buildVersion;
    std::string m_iTunesApplicationIdentifier;
    std::string m_googlePlayProjectIdentifier;
    std::vector<std::shared_ptr<engine::Asset>> Configs;

    const std::string& AppName() const { return m_appName; }
    const std::string& AppShortName() const { return m_appShortName; }
    const std::string& BuildNumber() const { return m_buildNumber; }
    const std::string& BuildTime() const { return m_buildTime; }
    const std::string& BuildBundleIdentifier() const { return m_buildBundleIdentifier; }
    const std::string& BuildVersion() const { return m_buildVersion; }
    const std::string& iTunesApplicationIdentifier() const { return m_iTunesApplicationIdentifier; }
    const std::string& GooglePlayProjectIdentifier() const { return m_googlePlayProjectIdentifier; }

    /// The first entry of exactly that class, or none.
    std::shared_ptr<engine::Asset> GetConfig(std::type_index type) const;
    /// The first entry that is a T or derives from it, or none.
    template <class T>
    std::shared_ptr<T> GetConfig() const
    {
        for (const auto& config : Configs)
            if (auto typed = std::dynamic_pointer_cast<T>(config))
                return typed;
        return nullptr;
    }
};
