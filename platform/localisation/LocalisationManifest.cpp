/*
 * Reads localisation manifests from JSON and loads their string tables, either from built-in
 * resources or from a content bundle. LoadedData is the meeting point: an asynchronous load leaves
 * its table there, and the caller takes it once the routine has ended, then calls Unload. Built-in
 * sets share the two LoadFromResources helpers and differ only in their path, while a bundle set
 * asks its bundle for the asset by table name.
 */
#include "platform/localisation/LocalisationManifest.h"

#include <limits>

#include "core/json/Json.h"
#include "core/logging/Log.h"
#include "core/util/Exceptions.h"
#include "core/util/StringUtils.h"
#include "engine/Resources.h"
#include "engine/content/ContentBundle.h"
#include "platform/localisation/LogID.h"

namespace Tarnby::Localisation {

// Only the manifest's own reference goes; a table that Load handed out lives on with its holder.
void LocalisationManifest::Unload() { LoadedData.reset(); }

std::string LocalisationManifest::TableName(std::string_view language)
{
    return StringUtils::Format(ASSET_NAME_FORMAT, language);
}

void LocalisationManifest::ReadJson(std::string_view json)
{
    const JsonValue root = JSON::Deserialise(json);
    if (!root.IsDictionary())
        throw FormatException("Localisation manifest '" + Name() + "': not a JSON object");
    const JsonDictionary& members = root.AsDictionary();

    // Values are gathered in locals and stored at the end, so a manifest that throws halfway keeps
    // its earlier order and languages.
    int sortingOrder = 1;
    if (const JsonValue* order = members.Find("sortingOrder")) {
        // The range is tested before the cast: 2147483648 is refused instead of being narrowed to
        // another number.
        if (!order->IsInteger() || order->AsInt64() < std::numeric_limits<int>::min() ||
            order->AsInt64() > std::numeric_limits<int>::max())
            throw FormatException("Localisation manifest '" + Name() + "': sortingOrder is not a 32-bit integer");
        sortingOrder = static_cast<int>(order->AsInt64());
    }

    std::vector<std::string> languages;
    if (const JsonValue* list = members.Find("supportedLanguages")) {
        if (!list->IsList())
            throw FormatException("Localisation manifest '" + Name() + "': supportedLanguages is not a list");
        for (const JsonValue& language : list->AsList()) {
            if (!language.IsString())
                throw FormatException("Localisation manifest '" + Name() + "': a supported language is not a text");
            languages.push_back(language.AsString());
        }
    }

    m_sortingOrder = sortingOrder;
    m_supportedLanguages = std::move(languages);
}

void LocalisationManifest::RegisterAssetTypes()
{
    using engine::content::ContentBundle;
    ContentBundle::RegisterAssetType(
        std::string(StringTableData::ASSET_TYPE),
        [](const std::string& assetName, std::span<const std::uint8_t> bytes) -> std::shared_ptr<engine::Asset> {
            return StringTableData::FromJson(
                assetName, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        });
    // The manifest read here knows no bundle yet. Until Initialise is called on it, LoadAsync
    // finds no bundle and leaves LoadedData empty.
    ContentBundle::RegisterAssetType(
        std::string(ASSET_TYPE),
        [](const std::string& assetName, std::span<const std::uint8_t> bytes) -> std::shared_ptr<engine::Asset> {
            auto manifest = std::make_shared<LocalisationDynamicManifest>(assetName);
            manifest->ReadJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
            return manifest;
        });
}

std::shared_ptr<StringTableData> LocalisationManifest::LoadFromResources(std::string_view pathFormat,
                                                                         std::string_view language)
{
    // With "BaseLocalisation/{0}" and "english" the path is "BaseLocalisation/strings_english".
    // The result replaces LoadedData even when nothing was found, so a failed load also drops the
    // earlier table.
    LoadedData = engine::Resources::Load<StringTableData>(StringUtils::Format(pathFormat, TableName(language)));
    return LoadedData;
}

// The strings are taken by value because the coroutine outlives the call that made it, and views
// of the caller's text could dangle by then.
engine::Routine LocalisationManifest::LoadFromResourcesAsync(std::string pathFormat, std::string language)
{
    const std::shared_ptr<engine::ResourceRequest> request =
        engine::Resources::LoadAsync<StringTableData>(StringUtils::Format(pathFormat, TableName(language)));
    co_yield request;
    LoadedData = request->GetAsset<StringTableData>();
}

std::shared_ptr<LocalisationBaseManifest> LocalisationBaseManifest::LoadResource()
{
    return engine::Resources::Load<LocalisationBaseManifest>(StringUtils::Format(LOC_DATA_PATH, LOC_MANIFEST_NAME));
}

std::shared_ptr<StringTableData> LocalisationBaseManifest::Load(std::string_view language)
{
    return LoadFromResources(LOC_DATA_PATH, language);
}

engine::Routine LocalisationBaseManifest::LoadAsync(std::string language)
{
    // This is no coroutine itself: it passes the inner routine on, which still uses this manifest
    // when it resumes.
    return LoadFromResourcesAsync(std::string(LOC_DATA_PATH), std::move(language));
}

std::shared_ptr<StringTableData> LocalisationCoreManifest::Load(std::string_view language)
{
    return LoadFromResources(LOC_DATA_PATH, language);
}

engine::Routine LocalisationCoreManifest::LoadAsync(std::string language)
{
    return LoadFromResourcesAsync(std::string(LOC_DATA_PATH), std::move(language));
}

engine::Routine LocalisationDynamicManifest::LoadAsync(std::string language)
{
    // The bundle needs the reader for string tables before it is asked for one.
    RegisterAssetTypes();
    std::shared_ptr<engine::content::AssetLoadOperation> load;
    // The bundle is held only while the request is made; the wait below keeps the load operation
    // alone.
    if (const std::shared_ptr<engine::content::ContentBundle> bundle = m_contentBundle.lock())
        load = bundle->LoadAssetAsync(TableName(language));
    // Reached when the bundle is gone or gave no operation. Clearing LoadedData keeps the caller
    // from taking a table of an earlier load for this language.
    if (!load) {
        LoadedData.reset();
        co_return;
    }
    co_yield load;
    LoadedData = load->GetAsset<StringTableData>();
}

engine::Routine LocalisationAssetManifest::LoadAsync(std::string /*language*/)
{
    Log::Error(LogID::Localisation, "Load called on a LocalisationAssetManifest, but required package is not found");
    // Ends the routine without touching LoadedData, which a LocalisationSet then sees as a failed
    // load.
    co_return;
}

void LocalisationAssetManifest::Unload()
{
    Log::Error(LogID::Localisation, "Unload called on a LocalisationAssetManifest, but required package is not found");
}

}  // namespace Tarnby::Localisation
