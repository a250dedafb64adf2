#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The card-game match's shared utilities that the data tables and the card model use.
class ZUNUtilities
{
public:
    /// Replaces `list` with the integers of a comma-separated text: the empty text gives the
    /// empty list; otherwise every piece between commas (empty pieces included) must be a
    /// decimal integer, blanks around it allowed. False at the first piece that is not one,
    /// with `list` holding the pieces before it.
    static bool ParseCommaSeperatedList(std::string_view text, std::vector<int>& list);
    /// Appends the pieces between commas to `container`, after what it holds: nothing is
    /// trimmed, and an empty piece (the empty text, two commas in a row, a trailing comma) is
    /// appended as the empty text.
    static void ParseCommaSeperatedList(std::string_view text, std::vector<std::string>& container);

    /// A timer of -1 is stopped.
    static bool IsTimerRunning(float timer) { return timer != -1.0f; }
    /// Counts a running timer down by `elapsed`; when it reaches 0 or below it stops (-1) and the
    /// answer is true. A stopped timer stays stopped and gives false.
    static bool UpdateTimer(float& timer, float elapsed);

    /// An index drawn with probability proportional to its weight, from the engine's shared
    /// generator: r is drawn in [0, total) and the first index whose running sum exceeds r wins,
    /// so an index whose weight is not positive is never returned. None when the list is empty
    /// or no weight is positive; callers report that themselves (the match takes index 0).
    static std::optional<int> SelectRandomWeightedIndex(std::span<const float> weights);
};
