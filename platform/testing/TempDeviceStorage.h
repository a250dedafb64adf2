#pragma once

#include "engine/testing/TempFolder.h"

namespace platform::testing {

/// A persistent-data folder of the test's own while it lives, so the key-value store (and the
/// engine's preferences, when this is made before the engine) never touch another test's files.
/// The store is disposed at both ends; files are not synced to the disk meanwhile.
class TempDeviceStorage
{
public:
    TempDeviceStorage();
    ~TempDeviceStorage();
    TempDeviceStorage(const TempDeviceStorage&) = delete;
    TempDeviceStorage& operator=(const TempDeviceStorage&) = delete;

    const std::filesystem::path& Path() const { return m_folder.Path(); }

private:
    engine::testing::TempFolder m_folder;
    bool m_syncWas = true;
};

}  // namespace platform::testing
