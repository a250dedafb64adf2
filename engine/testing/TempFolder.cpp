#include "engine/testing/TempFolder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <system_error>

#include "engine/App.h"
#include "engine/Preferences.h"

namespace engine::testing {

TempFolder::TempFolder()
{
    static int s_count = 0;
    std::string name = "dwk-" + std::to_string(::getpid()) + "-" + std::to_string(++s_count);
    if (const auto* info = ::testing::UnitTest::GetInstance()->current_test_info())
        name += std::string("-") + info->test_suite_name() + "-" + info->name();
    std::replace_if(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\'; }, '_');
    m_path = std::filesystem::temp_directory_path() / name;
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
    std::filesystem::create_directories(m_path, ignored);
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

TempPersistentData::TempPersistentData() { App::SetPersistentDataPath(m_folder.Path()); }

TempPersistentData::~TempPersistentData()
{
    App::SetPersistentDataPath({});
    // The store must not keep writing into the folder that goes now.
    if (Preferences::FilePath().parent_path() == m_folder.Path())
        Preferences::SetFilePath({});
}

}  // namespace engine::testing
