/*
 * Reads the bundle folder shipped with the app and puts its assets into engine::Resources. Reader
 * functions turn JSON bytes into config objects or a manifest, and the config readers throw when
 * the JSON has the wrong shape. RegisterAssetTypes ties the readers to their type names; Load does
 * that first, then opens the bundle and adds its assets one at a time.
 */
#include "app/content/BuiltInResources.h"

#include <memory>
#include <span>
#include <stdexcept>
#include <string>

#include "core/json/Json.h"
#include "core/json/JsonValue.h"
#include "engine/App.h"
#include "engine/Console.h"
#include "engine/Resources.h"
#include "engine/content/ContentBundle.h"
#include "platform/device/ConfigManager.h"
#include "platform/device/CrossPromoConfig.h"
#include "platform/device/LinksConfig.h"
#include "platform/device/ProjectConfig.h"
#include "platform/localisation/LocalisationManifest.h"

namespace {

using engine::content::ContentBundle;

// Views the same memory without a copy, so the result must not outlive `bytes`. The length comes
// from the span, and no closing zero is needed.
std::string_view AsText(std::span<const std::uint8_t> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// Guarantees a dictionary at the top, so the readers can call AsDictionary on the result straight
// away. A file holding just a list such as [1, 2] is refused here, with the asset's name in the
// message.
JsonValue ReadObject(std::span<const std::uint8_t> bytes, std::string_view assetName)
{
    JsonValue root = JSON::Deserialise(AsText(bytes));
    if (!root.IsDictionary())
        throw std::runtime_error("\"" + std::string(assetName) + "\" is not a JSON object");
    return root;
}

/// The member's text into `field` when present; any other kind of value is refused.
void ReadText(const JsonDictionary& object, std::string_view key, std::string& field)
{
    const JsonValue* value = object.Find(key);
    if (!value)
        return;
    if (!value->IsString())
        throw std::runtime_error("\"" + std::string(key) + "\" is not a text");
    field = value->AsString();
}

// Works as ReadText does for text: a missing key leaves `field` at the value it had, so the
// config's own default survives. The quoted text "true" is no boolean and throws.
void ReadFlag(const JsonDictionary& object, std::string_view key, bool& field)
{
    const JsonValue* value = object.Find(key);
    if (!value)
        return;
    if (!value->IsBool())
        throw std::runtime_error("\"" + std::string(key) + "\" is not true or false");
    field = value->AsBool();
}

// Every key is optional. Without "buildTime", for one, m_buildTime keeps what ProjectConfig's
// construction gave it, while a number under that key makes the whole read throw.
std::shared_ptr<engine::Asset> ReadProjectConfig(const std::string& assetName, std::span<const std::uint8_t> bytes)
{
    const JsonValue root = ReadObject(bytes, assetName);
    const JsonDictionary& object = root.AsDictionary();
    auto config = std::make_shared<ProjectConfig>();
    ReadText(object, "appName", config->m_appName);
    ReadText(object, "appShortName", config->m_appShortName);
    ReadText(object, "buildNumber", config->m_buildNumber);
    ReadText(object, "buildTime", config->m_buildTime);
    ReadText(object, "buildBundleIdentifier", config->m_buildBundleIdentifier);
    ReadText(object, "buildVersion", config->m_buildVersion);
    ReadText(object, "iTunesApplicationIdentifier", config->m_iTunesApplicationIdentifier);
    ReadText(object, "googlePlayProjectIdentifier", config->m_googlePlayProjectIdentifier);
    return config;
}

// The config registry lists deployment settings only: the backend connection settings hold
// secrets and come from their own settings file.
std::shared_ptr<engine::Asset> ReadConfigManager(const std::string& assetName, std::span<const std::uint8_t> bytes)
{
    const JsonValue root = ReadObject(bytes, assetName);
    const JsonDictionary& object = root.AsDictionary();
    auto registry = std::make_shared<ConfigManager>();
    const JsonValue* configs = object.Find("configs");
    // A file without "configs" is valid and gives an empty registry; a member of the wrong kind is
    // an error.
    if (!configs)
        return registry;
    if (!configs->IsList())
        throw std::runtime_error("\"configs\" is not a list");
    for (const JsonValue& entry : configs->AsList())
    {
        if (!entry.IsDictionary())
            throw std::runtime_error("a config is not a JSON object");
        const JsonDictionary& fields = entry.AsDictionary();
        // Stays empty when the entry has no "type", which sends it to the last branch and the
        // message unknown config type "".
        std::string type;
        ReadText(fields, "type", type);
        if (type == "LinksConfig")
        {
            auto links = std::make_shared<LinksConfig>();
            ReadText(fields, "BackendWebHost", links->BackendWebHost);
            ReadText(fields, "SupportSite", links->SupportSite);
            ReadText(fields, "ShareDownloadLink", links->ShareDownloadLink);
            registry->SetConfig(std::move(links));
        }
        else if (type == "CrossPromoConfig")
        {
            auto promo = std::make_shared<CrossPromoConfig>();
            ReadText(fields, "UrlBase", promo->UrlBase);
            ReadText(fields, "UrlOptions", promo->UrlOptions);
            ReadFlag(fields, "BackButtonCloses", promo->BackButtonCloses);
            registry->SetConfig(std::move(promo));
        }
        else
        {
            // One unknown entry costs the whole registry: the throw leaves the function, and the
            // configs set before it go with the local `registry`.
            throw std::runtime_error("unknown config type \"" + type + "\"");
        }
    }
    return registry;
}

// The manifest parses the text itself, so ReadObject and its check for a JSON object are not used
// here.
std::shared_ptr<engine::Asset> ReadBaseManifest(const std::string& assetName, std::span<const std::uint8_t> bytes)
{
    auto manifest = std::make_shared<Tarnby::Localisation::LocalisationBaseManifest>(assetName);
    manifest->ReadJson(AsText(bytes));
    return manifest;
}

}  // namespace

void BuiltInResources::RegisterAssetTypes()
{
    Tarnby::Localisation::LocalisationManifest::RegisterAssetTypes();
    ContentBundle::RegisterAssetType(std::string(PROJECT_CONFIG_TYPE), ReadProjectConfig);
    ContentBundle::RegisterAssetType(std::string(CONFIG_MANAGER_TYPE), ReadConfigManager);
    ContentBundle::RegisterAssetType(std::string(BASE_MANIFEST_TYPE), ReadBaseManifest);
}

int BuiltInResources::Load(const std::filesystem::path& folder)
{
    // Comes before the bundle is opened, so the readers are in place when LoadAsset is called
    // below.
    RegisterAssetTypes();
    const engine::content::BundleOpenResult opened = ContentBundle::LoadFromFile(folder.string());
    if (!opened.m_bundle)
    {
        engine::Console::Error("Built-in resources did not open from \"" + folder.string() + "\": " + opened.m_error);
        return 0;
    }
    int added = 0;
    // A failed asset skips only itself: with five listed and one that comes back null, four are
    // added and 4 is returned.
    for (const engine::content::BundleAssetInfo& info : opened.m_bundle->Assets())
    {
        std::shared_ptr<engine::Asset> asset = opened.m_bundle->LoadAsset(info.m_name);
        if (!asset)
        {
            engine::Console::Error("Built-in resource \"" + info.m_name + "\" could not be made; it is left out");
            continue;
        }
        engine::Resources::Add(info.m_name, std::move(asset));
        ++added;
    }
    return added;
}

int BuiltInResources::Load() { return Load(engine::App::ContentPath() / FOLDER); }
