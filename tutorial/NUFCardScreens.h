#pragma once

#include <string>
#include <vector>

/// Puts the new-user flow's scripts into the card screens' scenes as they are built.
struct NUFCardScreens
{
    static void Register();
    /// The stories those scripts open and the string keys of the texts they hand out, for the
    /// content check.
    static std::vector<int> StoryIds();
    static std::vector<std::string> Keys();
};
