#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

/// The number rules of the data tables, the same on every device locale. Integers: decimal
/// digits with an optional leading sign and white space around them, within the type's range.
/// Floats: optional white space around, an optional sign, digits with a full stop as the decimal
/// point and an optional exponent; no group separators, so "0,5" fails. A value too large for
/// a float fails as well.
class DataNumberParser
{
public:
    static std::optional<std::int32_t> TryParseInt(std::string_view text);
    static std::optional<float> TryParseFloat(std::string_view text);
    /// A decimal integer from 0 to 255.
    static std::optional<std::uint8_t> TryParseByte(std::string_view text);
};
