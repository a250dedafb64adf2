#pragma once

#include <string>
#include <string_view>

namespace Tarnby::Localisation {

/// Upper-casing of player-facing text by the Unicode case mapping of each code point, so that
/// "é" becomes "É". Bytes that are not well-formed UTF-8 are kept as they are.
class TextCase
{
public:
    static std::string ToUpper(std::string_view text);
};

}  // namespace Tarnby::Localisation
