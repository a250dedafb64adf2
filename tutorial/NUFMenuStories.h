#pragma once

#include <array>

/// The stories the menu screens' tutorial scripts open; a missing one would close at once and
/// skip its lesson.
namespace NUFMenuStories {

inline constexpr std::array<int, 8> IDS = {1002000, 1002001, 1003000, 1004000, 1005000, 1006001, 9000000, 10000000};

}  // namespace NUFMenuStories
