/*
 * Reads clip files out of the source tree at run time and stores their text as resources under
 * their bare names.
 */
#include "economy/testing/BuiltInClips.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/Resources.h"

namespace menus::testing {

void InstallBuiltInClips(std::initializer_list<std::string_view> names)
{
    // The three parents drop the file name, "testing" and "economy", which leaves the source root.
    const auto resources = std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "content" / "Resources";
    for (std::string_view name : names) {
        std::ifstream in(resources / (std::string(name) + ".json"), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        engine::Resources::AddText(std::string(name), text.str());
    }
}

}  // namespace menus::testing
