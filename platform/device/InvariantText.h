#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

/// Text to value in the invariant culture, as the platform's ordinary parsing reads it: blanks
/// around the text are allowed, numbers take a leading sign. None when the text is no such value.
class InvariantText
{
public:
    static std::optional<std::int32_t> ParseInt32(std::string_view text);
    static std::optional<std::int64_t> ParseInt64(std::string_view text);
    /// Digits with an optional point and exponent, or "Infinity", "-Infinity", "NaN".
    static std::optional<float> ParseSingle(std::string_view text);
    static std::optional<double> ParseDouble(std::string_view text);
    /// "true" or "false" in any letter case.
    static std::optional<bool> ParseBoolean(std::string_view text);
};
