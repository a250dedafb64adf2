#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class TextAsset;
namespace content {
class ContentBundle;
}
}  // namespace engine

/// Where a data table's text may come from, in order of precedence.
enum class DataTableSourceKind
{
    Bundle,          // the core data bundle only
    ResourceFirst,   // the built-in resource "PayloadData/<name>", else the bundle
    FileFirst,       // the downloaded file in the persistent-data folder, else the bundle
    ResourceOnly,    // the built-in resource "PayloadData/<name>" only
};

/// One text found for a table, with where it came from for the log.
struct DataTableText
{
    std::string m_text;
    std::string m_origin;
};

/// The texts of the data tables: the core data bundle (installed by the app shell once it is
/// loaded), the app's built-in text resources and the files downloaded into the persistent-data
/// folder. Main thread only.
class DataTableSource
{
public:
    static constexpr std::string_view PAYLOAD_FOLDER = "PayloadData/";

    /// The bundle stays shared until replaced or cleared with none.
    static void SetCoreDataBundle(std::shared_ptr<const engine::content::ContentBundle> bundle);
    static const std::shared_ptr<const engine::content::ContentBundle>& CoreDataBundle();

    /// The text asset of that name in the core data bundle; none when the bundle is not loaded
    /// or holds no such asset.
    static std::shared_ptr<engine::TextAsset> GetDataTextAsset(std::string_view name);
    /// The built-in text resource at that path; none without one or without a running engine.
    static std::shared_ptr<engine::TextAsset> GetResourceText(std::string_view path);
    /// The persistent-data folder's path text followed directly by "PayloadData/" and the name:
    /// no separator goes between the two, which is where downloaded tables have always lived.
    static std::string GetPath(std::string_view tableName);

    /// Every text found for the table by its kind, highest precedence first; empty when none is.
    static std::vector<DataTableText> GetTexts(std::string_view tableName, DataTableSourceKind kind);
    /// The text that the kind's precedence selects, or none.
    static std::optional<std::string> GetText(std::string_view tableName, DataTableSourceKind kind);
};
