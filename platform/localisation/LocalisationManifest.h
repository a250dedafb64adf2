#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Asset.h"
#include "engine/Routine.h"
#include "platform/localisation/StringTableData.h"

namespace engine::content {
class ContentBundle;
}

namespace Tarnby::Localisation {

/// Describes one set of string tables: where its tables come from, which languages it has and
/// its place among the loaded sets. Stored as a JSON object (the form is in content/README.md).
class LocalisationManifest : public engine::Asset
{
public:
    static constexpr std::string_view ASSET_NAME_FORMAT = "strings_{0}";
    /// The content-bundle type of a manifest; a bundle's manifest reads as a dynamic one.
    static constexpr std::string_view ASSET_TYPE = "LocalisationManifest";

    /// The set's place among the loaded sets: higher orders stand first.
    int m_sortingOrder = 1;
    /// The languages for which this set has a table.
    std::vector<std::string> m_supportedLanguages;
    /// The table the last load brought in, until Unload.
    std::shared_ptr<StringTableData> LoadedData;

    /// A routine that loads the table of `language` into LoadedData (none when it cannot be
    /// found). The manifest must outlive the routine.
    virtual engine::Routine LoadAsync(std::string language) = 0;
    /// Releases LoadedData.
    virtual void Unload();

    /// "strings_" followed by the language key.
    static std::string TableName(std::string_view language);

    /// Takes the sorting order (1 when absent) and the languages from the stored form. Throws
    /// FormatException for text that is not such an object.
    void ReadJson(std::string_view json);

    /// Registers the content-bundle readers of StringTableData::ASSET_TYPE and ASSET_TYPE; safe
    /// to call again.
    static void RegisterAssetTypes();

protected:
    explicit LocalisationManifest(std::string name) : engine::Asset(std::move(name)) {}

    /// Synchronous and asynchronous loads of a table among the app's built-in resources, under
    /// `pathFormat` with the table name as {0}.
    std::shared_ptr<StringTableData> LoadFromResources(std::string_view pathFormat, std::string_view language);
    engine::Routine LoadFromResourcesAsync(std::string pathFormat, std::string language);
};

/// The set built into the app's resources: BaseLocalisation/BaseLocalisationManifest and its
/// tables BaseLocalisation/strings_{language}.
class LocalisationBaseManifest final : public LocalisationManifest
{
public:
    static constexpr std::string_view LOC_MANIFEST_NAME = "BaseLocalisationManifest";
    static constexpr std::string_view LOC_DATA_PATH = "BaseLocalisation/{0}";

    explicit LocalisationBaseManifest(std::string name = std::string(LOC_MANIFEST_NAME))
        : LocalisationManifest(std::move(name))
    {
    }

    /// The manifest among the built-in resources, or none.
    static std::shared_ptr<LocalisationBaseManifest> LoadResource();

    /// Loads the table at once, keeps it in LoadedData and returns it (none when missing).
    std::shared_ptr<StringTableData> Load(std::string_view language);
    engine::Routine LoadAsync(std::string language) override;
};

/// A built-in set under "CoreLocalisation/". The game uses none.
class LocalisationCoreManifest final : public LocalisationManifest
{
public:
    static constexpr std::string_view LOC_MANIFEST_NAME = "CoreLocalisationManifest";
    static constexpr std::string_view LOC_DATA_PATH = "CoreLocalisation/{0}";

    explicit LocalisationCoreManifest(std::string name = std::string(LOC_MANIFEST_NAME))
        : LocalisationManifest(std::move(name))
    {
    }

    std::shared_ptr<StringTableData> Load(std::string_view language);
    engine::Routine LoadAsync(std::string language) override;
};

/// A set inside a content bundle: the tables are the bundle's "strings_{language}" assets.
class LocalisationDynamicManifest final : public LocalisationManifest
{
public:
    /// The name under which a bundle holds its manifest.
    static constexpr std::string_view LOC_MANIFEST_NAME = "DynamicLocalisationManifest";
    static constexpr std::string_view LOC_DATA_PATH = "DynamicLocalisation/{0}";

    explicit LocalisationDynamicManifest(std::string name = std::string(LOC_MANIFEST_NAME))
        : LocalisationManifest(std::move(name))
    {
    }

    /// The bundle is not owned: once its owner lets go of it, loads find no table.
    void Initialise(const std::shared_ptr<engine::content::ContentBundle>& bundle) { m_contentBundle = bundle; }
    engine::Routine LoadAsync(std::string language) override;

private:
    std::weak_ptr<engine::content::ContentBundle> m_contentBundle;
};

/// A placeholder for a loading package this app does not have: every load and unload is logged
/// as an error and does nothing.
class LocalisationAssetManifest final : public LocalisationManifest
{
public:
    static constexpr std::string_view ASSET_BUNDLE_FORMAT = "loc.{0}";

    explicit LocalisationAssetManifest(std::string name = {}) : LocalisationManifest(std::move(name)) {}

    engine::Routine LoadAsync(std::string language) override;
    void Unload() override;
};

}  // namespace Tarnby::Localisation
