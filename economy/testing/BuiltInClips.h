#pragma once

#include <initializer_list>
#include <string_view>

namespace menus::testing {

/// Adds these built-in clip files of content/Resources (names without ".json") as text resources,
/// as the app's resources hold them.
void InstallBuiltInClips(std::initializer_list<std::string_view> names);

}  // namespace menus::testing
