#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gamedata/teams/StripColors.h"

/// The "strip_colours_data" table of the core data bundle: the colour sets in file order, each
/// with the strip patterns it may not be combined with. Main thread only.
class LoadStripColors
{
public:
    static constexpr std::string_view PATH = "strip_colours/strip_colour";

    /// A new colour table, one set per row in file order. A missing or non-numeric value, a
    /// colour byte outside 0 to 255, an unreadable document or a missing text ends the load with
    /// the error logged; the sets read before it are kept.
    std::shared_ptr<StripColors> Allocate();

    /// The strip number of each piece by the letter code A = 0 ... J = 9, k = 10, L = 11, M = 12,
    /// N = 13; any other piece (an upper-case K, an empty piece) gives 0.
    static std::vector<int> SwitchLetterForNumber(const std::vector<std::string>& pieces);

    std::string m_fileName = "strip_colours_data";
};
