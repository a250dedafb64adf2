#pragma once

#include <string_view>
#include <vector>

/// The card-game match's shared utilities that the data tables use.
class ZUNUtilities
{
public:
    /// Replaces `list` with the integers of a comma-separated text: the empty text gives the
    /// empty list; otherwise every piece between commas (empty pieces included) must be a
    /// decimal integer, blanks around it allowed. False at the first piece that is not one,
    /// with `list` holding the pieces before it.
    static bool ParseCommaSeperatedList(std::string_view text, std::vector<int>& list);
};
