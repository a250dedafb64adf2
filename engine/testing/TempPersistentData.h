#pragma once

#include <filesystem>

#include "engine/testing/TempFolder.h"

namespace engine::testing {

/// Points App::PersistentDataPath() at a fresh TempFolder while it lives, then back to the
/// default; make it before the engine so the engine's preferences file lands there too.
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
