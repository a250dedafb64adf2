#pragma once

#include <filesystem>
#include <string_view>

/// The resources built into the app: the bundle folder "Resources" under App::ContentPath()
/// (the layout of content/README.md), whose assets are added one by one to engine::Resources
/// under their bundle names at boot, before the localisation manager is made: the base string
/// tables ("BaseLocalisation/..."), the built-in data tables ("PayloadData/..."), "ProjectConfig"
/// and "ConfigManagerData". Needs a running engine. Main thread only.
class BuiltInResources
{
public:
    static constexpr std::string_view FOLDER = "Resources";
    // Manifest types of the typed assets, each read from JSON.
    static constexpr std::string_view PROJECT_CONFIG_TYPE = "ProjectConfig";
    static constexpr std::string_view CONFIG_MANAGER_TYPE = "ConfigManagerData";
    static constexpr std::string_view BASE_MANIFEST_TYPE = "LocalisationBaseManifest";

    /// Registers the readers of the three types above and those of the string tables; safe to
    /// call again.
    static void RegisterAssetTypes();
    /// Adds every asset of the bundle folder; an asset that cannot be made is logged and left
    /// out, a folder that does not open is logged and adds nothing. Returns how many were added.
    static int Load(const std::filesystem::path& folder);
    /// The app's own folder.
    static int Load();
};
