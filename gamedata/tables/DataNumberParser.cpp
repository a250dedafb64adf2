/*
 * Converts table text to numbers without consulting a locale, and answers with an empty optional
 * when the text breaks a rule. Both integer parsers share one digit loop that works in 64 bits and
 * differ in their bounds. Floats first pass a character filter and then go to double-conversion,
 * which must use up the whole trimmed text.
 */
#include "gamedata/tables/DataNumberParser.h"

#include <cmath>
#include <limits>

#include <double-conversion/double-conversion.h>

namespace {

bool IsNumberSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// The result is a view into the caller's text, not a copy; text of white space alone becomes
// empty.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsNumberSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsNumberSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// The sign is applied after the digits, so the loop has to let a magnitude of maximum + 1 through:
// -2147483648 needs 2147483648 first. For a byte, "256" therefore passes the loop and fails at the
// final range check. "-0" gives 0.
std::optional<std::int64_t> ParseBoundedInteger(std::string_view text, std::int64_t minimum, std::int64_t maximum)
{
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
    {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Catches blank text as well as a sign with no digits.
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : text)
    {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
        // Stops long before the 64-bit range can overflow.
        if (value > maximum + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::int32_t> DataNumberParser::TryParseInt(std::string_view text)
{
    const auto value = ParseBoundedInteger(text, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
    if (!value)
        return std::nullopt;
    return static_cast<std::int32_t>(*value);
}

std::optional<std::uint8_t> DataNumberParser::TryParseByte(std::string_view text)
{
    const auto value = ParseBoundedInteger(text, 0, 255);
    if (!value)
        return std::nullopt;
    return static_cast<std::uint8_t>(*value);
}

std::optional<float> DataNumberParser::TryParseFloat(std::string_view text)
{
    text = Trim(text);
    std::string_view body = text;
    if (!body.empty() && (body.front() == '+' || body.front() == '-'))
        body.remove_prefix(1);
    // Only digits, one decimal point and an exponent: no symbols for infinity or not-a-number.
    if (body.empty() || body.find_first_not_of("0123456789.eE+-") != std::string_view::npos)
        return std::nullopt;
    // One sign is already removed, so a second one, as in "--1", ends here. Misplaced signs
    // further on, as in "1-2", are left to the converter.
    if (body.front() == '+' || body.front() == '-')
        return std::nullopt;

    using Converter = double_conversion::StringToDoubleConverter;
    // Without flags the converter refuses trailing characters, and it returns not-a-number for
    // empty or unreadable text, which the check below turns into a failure.
    static const Converter s_converter(Converter::NO_FLAGS, std::numeric_limits<double>::quiet_NaN(),
                                       std::numeric_limits<double>::quiet_NaN(), nullptr, nullptr);
    int processed = 0;
    const int length = static_cast<int>(text.size());
    const float value = s_converter.StringToFloat(text.data(), length, &processed);
    // "1e40" exceeds the float range and arrives as infinity, so it fails; a number too small for
    // a float, such as "1e-60", becomes 0 and is accepted.
    if (processed != length || std::isnan(value) || std::isinf(value))
        return std::nullopt;
    return value;
}
