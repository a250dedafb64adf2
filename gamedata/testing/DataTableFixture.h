#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/Engine.h"

namespace Tarnby::Core::Storage {
class KeyValueStorage;
}

/// A running engine (the one already running, else its own), a fresh persistent-data folder and a core data bundle for the data-table
/// tests. Everything it installs is taken away again when it goes.
class DataTableFixture
{
public:
    DataTableFixture();
    ~DataTableFixture();
    DataTableFixture(const DataTableFixture&) = delete;
    DataTableFixture& operator=(const DataTableFixture&) = delete;

    /// The text of a fixture file in gamedata/testing.
    static std::string ReadFixture(std::string_view fileName);

    /// Writes a bundle folder holding these tables (name → text) and installs it as the core data
    /// bundle, replacing any earlier one.
    void InstallBundle(const std::map<std::string, std::string>& tables);
    /// Adds the built-in resource "PayloadData/<name>".
    void AddResource(std::string_view tableName, std::string text);
    /// Writes the downloaded copy of the table where the file-first tables look for it.
    void WriteDownloadedFile(std::string_view tableName, std::string_view text);

    const std::filesystem::path& Folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_previousPersistentPath;
    int m_bundleCount = 0;
    std::unique_ptr<engine::Engine> m_engine;
    // The device store open before this fixture, if any: one opened meanwhile lives in m_folder.
    std::weak_ptr<Tarnby::Core::Storage::KeyValueStorage> m_storeBefore;
};
