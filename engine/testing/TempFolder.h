#pragma once

#include <filesystem>

namespace engine::testing {

/// A fresh, empty folder under the test temp directory, named after the running test and the
/// process, removed with everything in it when this goes.
class TempFolder
{
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

/// Points App::PersistentDataPath() at a TempFolder while it lives, then back to the default;
/// make it before the engine so the engine's preferences file lands there too.
class TempPersistentData
{
public:
    TempPersistentData();
    ~TempPersistentData();
    TempPersistentData(const TempPersistentData&) = delete;
    TempPersistentData& operator=(const TempPersistentData&) = delete;

    const std::filesystem::path& Path() const { return m_folder.Path(); }

private:
    TempFolder m_folder;
};

}  // namespace engine::testing
