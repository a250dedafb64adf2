/*
 * Gives a data-table test its own temporary folder as the persistent-data path, an engine to run
 * in, and three ways to supply table text: a core data bundle, a built-in resource or a downloaded
 * file. The constructor notes the earlier path and device store before it redirects anything, and
 * the destructor uses those notes to put things back. Bundle folders are written inside the same
 * temporary folder, which is removed as the last step.
 */
#include "gamedata/testing/DataTableFixture.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "engine/App.h"
#include "engine/Resources.h"
#include "engine/content/ContentBundle.h"
#include "engine/testing/TestBundle.h"
#include "gamedata/tables/DataTableSource.h"
#include "store/KeyValueStorage.h"

namespace fs = std::filesystem;

DataTableFixture::DataTableFixture()
{
    static std::atomic<int> s_count{0};
    // The process id separates test processes running side by side; the counter separates fixtures
    // of one process even when two read the same clock tick.
    m_folder = fs::temp_directory_path()
        / ("dwk_tables_" + std::to_string(::getpid()) + "_"
           + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "_" + std::to_string(s_count++));
    fs::create_directories(m_folder / "persistent");
    using Tarnby::Core::Storage::KeyValueStorage;
    // Held weakly, so that remembering the store does not keep it alive. With no store open the
    // pointer stays empty, and the destructor then counts any store it finds as opened during the
    // test.
    if (KeyValueStorage::HasInstance())
        m_storeBefore = KeyValueStorage::Instance().weak_from_this();
    m_previousPersistentPath = engine::App::PersistentDataPath();
    engine::App::SetPersistentDataPath(m_folder / "persistent");
    // Rigs that run an engine of their own (a backend rig) share it.
    if (!engine::Engine::Current())
        m_engine = std::make_unique<engine::Engine>();
}

DataTableFixture::~DataTableFixture()
{
    DataTableSource::SetCoreDataBundle(nullptr);
    m_engine.reset();
    // A store opened during the test has its journal in the folder removed below; the next test
    // would otherwise write to a file that no longer exists.
    using Tarnby::Core::Storage::KeyValueStorage;
    // Compares the live objects: the store from before the fixture is left open, while a different
    // one, or one where there was none, is disposed.
    if (KeyValueStorage::HasInstance() && KeyValueStorage::Instance().weak_from_this().lock() != m_storeBefore.lock())
        KeyValueStorage::Dispose();
    engine::App::SetPersistentDataPath(m_previousPersistentPath);
    // The error_code overload reports a failed removal without throwing; an exception leaving a
    // destructor would end the test run.
    std::error_code error;
    fs::remove_all(m_folder, error);
}

std::string DataTableFixture::ReadFixture(std::string_view fileName)
{
    // Looks beside this source file through the path the compiler recorded, so the source tree
    // must still be there when the tests run.
    const fs::path path = fs::path(__FILE__).parent_path() / fileName;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("missing fixture " + path.string());
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

void DataTableFixture::InstallBundle(const std::map<std::string, std::string>& tables)
{
    engine::testing::BundleFiles files;
    std::vector<engine::content::BundleAssetInfo> assets;
    for (const auto& [name, text] : tables)
    {
        // The extension is fixed whatever the text holds: "card_data" is listed under that name
        // and stored as "tables/card_data.xml".
        const std::string file = "tables/" + name + ".xml";
        files[file] = text;
        assets.push_back({name, std::string(engine::content::ContentBundle::TEXT_TYPE), file});
    }
    files[std::string(engine::content::ContentBundle::MANIFEST_FILE_NAME)] = engine::testing::MakeBundleManifest("core_data", "1", assets);
    // Numbered per fixture, bundle_0 then bundle_1, so a second install does not write over the
    // files of the bundle it replaces.
    const fs::path root = m_folder / ("bundle_" + std::to_string(m_bundleCount++));
    engine::testing::WriteBundleFolder(root, files);
    engine::content::BundleOpenResult opened = engine::content::ContentBundle::LoadFromFile(root.string());
    if (!opened.m_bundle)
        throw std::runtime_error("test bundle did not open: " + opened.m_error);
    DataTableSource::SetCoreDataBundle(std::shared_ptr<const engine::content::ContentBundle>(std::move(opened.m_bundle)));
}

void DataTableFixture::AddResource(std::string_view tableName, std::string text)
{
    engine::Resources::AddText(std::string(DataTableSource::PAYLOAD_FOLDER) + std::string(tableName), std::move(text));
}

void DataTableFixture::WriteDownloadedFile(std::string_view tableName, std::string_view text)
{
    const fs::path path = DataTableSource::GetPath(tableName);
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << text;
    // A failed open leaves the stream in a failed state too, so this one check covers both opening
    // and writing.
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}
