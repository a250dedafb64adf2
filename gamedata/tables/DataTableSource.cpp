/*
 * Finds the texts of a data table in the core data bundle, the built-in resources and the
 * downloaded files. GetTexts turns a source kind into a list whose order is the precedence, and a
 * source that has nothing adds no entry, so callers can walk the list from the front. The bundle
 * is shared state that SetCoreDataBundle replaces; until one is set, the bundle steps find
 * nothing.
 */
#include "gamedata/tables/DataTableSource.h"

#include "engine/App.h"
#include "engine/Console.h"
#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/TextAsset.h"
#include "engine/content/ContentBundle.h"
#include "engine/io/Files.h"

namespace {

// Returns the one shared slot by reference, so that SetCoreDataBundle can assign through it. The
// slot is created empty on first use.
std::shared_ptr<const engine::content::ContentBundle>& Bundle()
{
    static std::shared_ptr<const engine::content::ContentBundle> s_bundle;
    return s_bundle;
}

std::string ResourcePath(std::string_view tableName)
{
    return std::string(DataTableSource::PAYLOAD_FOLDER) + std::string(tableName);
}

std::optional<std::string> ReadWholeFile(const std::string& path)
{
    // An absent file is an ordinary case and is not logged. A file that exists but can't be read
    // is logged, and both give way to the next source.
    if (!engine::io::Exists(path))
        return std::nullopt;
    std::optional<std::string> text = engine::io::ReadAllText(path);
    if (!text)
        engine::Console::Error("Data table file \"" + path + "\" exists but cannot be read: " + engine::io::LastError());
    return text;
}

// The origin text ends up in the loader's fallback message, as in "trying the core data bundle";
// tests compare that wording.
void AddBundleText(std::vector<DataTableText>& texts, std::string_view tableName)
{
    if (auto asset = DataTableSource::GetDataTextAsset(tableName))
        texts.push_back({asset->Text(), "the core data bundle"});
}

void AddResourceText(std::vector<DataTableText>& texts, std::string_view tableName)
{
    const std::string path = ResourcePath(tableName);
    if (auto asset = DataTableSource::GetResourceText(path))
        texts.push_back({asset->Text(), "the built-in resource \"" + path + "\""});
}

}  // namespace

void DataTableSource::SetCoreDataBundle(std::shared_ptr<const engine::content::ContentBundle> bundle)
{
    Bundle() = std::move(bundle);
}

const std::shared_ptr<const engine::content::ContentBundle>& DataTableSource::CoreDataBundle()
{
    return Bundle();
}

std::shared_ptr<engine::TextAsset> DataTableSource::GetDataTextAsset(std::string_view name)
{
    const auto& bundle = Bundle();
    // A bundle can still be held here after it was unloaded, so holding one is not enough.
    if (!bundle || !bundle->IsLoaded())
        return nullptr;
    return bundle->LoadAsset<engine::TextAsset>(name);
}

std::shared_ptr<engine::TextAsset> DataTableSource::GetResourceText(std::string_view path)
{
    // Built-in resources belong to the running engine; without one there are none.
    if (engine::Engine::Current() == nullptr)
        return nullptr;
    return engine::Resources::Load<engine::TextAsset>(path);
}

std::string DataTableSource::GetPath(std::string_view tableName)
{
    // Plain text joining: a folder "/data/persistent" and the table "skills_data" give
    // "/data/persistentPayloadData/skills_data". Joining them as paths would add a separator and
    // miss the downloaded files.
    return engine::App::PersistentDataPath().string() + ResourcePath(tableName);
}

std::vector<DataTableText> DataTableSource::GetTexts(std::string_view tableName, DataTableSourceKind kind)
{
    std::vector<DataTableText> texts;
    // The order of the calls in each case is the precedence, because each call appends to the end.
    switch (kind)
    {
    case DataTableSourceKind::Bundle:
        AddBundleText(texts, tableName);
        break;
    case DataTableSourceKind::ResourceFirst:
        AddResourceText(texts, tableName);
        AddBundleText(texts, tableName);
        break;
    case DataTableSourceKind::FileFirst:
    {
        const std::string path = GetPath(tableName);
        if (auto text = ReadWholeFile(path))
            texts.push_back({std::move(*text), "the downloaded file \"" + path + "\""});
        AddBundleText(texts, tableName);
        break;
    }
    case DataTableSourceKind::ResourceOnly:
        AddResourceText(texts, tableName);
        break;
    }
    return texts;
}

std::optional<std::string> DataTableSource::GetText(std::string_view tableName, DataTableSourceKind kind)
{
    // Collects every text of the kind, so a FileFirst lookup also fetches the bundle copy although
    // just the first is returned.
    std::vector<DataTableText> texts = GetTexts(tableName, kind);
    if (texts.empty())
        return std::nullopt;
    return std::move(texts.front().m_text);
}
