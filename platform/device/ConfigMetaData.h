#pragma once

#include <string>

/// Where a config class's settings appear in a debug menu.
struct ConfigMetaData
{
    std::string Name;
    std::string Group;
};

/// A named alternative value offered for one setting of a config class.
struct ConfigValueMetaData
{
    std::string Name;
    std::string Value;
};
