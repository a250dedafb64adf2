#pragma once

#include <string>

namespace Tarnby::Localisation {

/// One text of a string table under its key.
struct StringTableEntry
{
    std::string Key;
    std::string Value;

    friend bool operator==(const StringTableEntry&, const StringTableEntry&) = default;
};

}  // namespace Tarnby::Localisation
