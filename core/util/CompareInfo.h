#pragma once

#include <string_view>

/// Culture-aware text order for names shown to the player. Letters order by their base letter
/// first, ignoring case and accents ("É" sorts with "E", not after "Z"); equal base letters then
/// order unaccented before accented, then lower case before upper case; text equal in all three
/// falls back to byte order, so only identical text compares equal. The Latin cultures the game
/// ships all share this order. Malformed UTF-8 bytes sort by their byte value.
class CompareInfo
{
public:
    /// Negative when `a` comes first, positive when `b` does, 0 only for identical text.
    static int Compare(std::string_view a, std::string_view b);
};
