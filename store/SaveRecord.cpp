/*
 * Converts JSON values to typed save data by way of text. ValueText renders a value, and most
 * Parse functions read numbers, flags and lists back from that text with culture-invariant rules.
 * A malformed or overflowing number raises FormatException, and a missing value or a root of the
 * wrong kind raises SaveRecordValueError; ParseCommaSeparatedInt instead skips pieces it cannot
 * read. ParseMembers yields the members of a root object, while MemberReader collects and logs the
 * keys that could not be used. The remaining functions build indexed keys and printable lists.
 */
#include "store/SaveRecord.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <double-conversion/string-to-double.h>

#include "core/json/Json.h"
#include "core/json/JsonObjectWriter.h"
#include "core/util/CultureInfo.h"
#include "core/util/Exceptions.h"
#include "core/util/StringUtils.h"
#include "engine/Console.h"

namespace {

// The white space the platform's number parser allows around a number.
bool IsNumberSpace(char ch)
{
    // The range runs from tab through line feed, vertical tab and form feed to carriage return.
    return ch == ' ' || (ch >= '\t' && ch <= '\r');
}

std::string_view TrimNumberSpace(std::string_view text)
{
    while (!text.empty() && IsNumberSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsNumberSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// Takes surrounding white space, at most one sign and decimal digits; "1,000", "1.0" and a lone
// "-" throw without a message, and a number outside T throws with overflowMessage.
template <class T>
T ParseInteger(std::string_view text, const char* overflowMessage)
{
    std::string_view digits = TrimNumberSpace(text);
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-'))
    {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    if (digits.empty())
        throw FormatException();
    // The whole text is checked before any arithmetic, so a long run of digits ending in a letter
    // is reported as malformed, not as an overflow.
    for (const char ch : digits)
    {
        if (ch < '0' || ch > '9')
            throw FormatException();
    }
    // Accumulate the magnitude unsigned so the most negative value reads without overflow.
    using Unsigned = std::make_unsigned_t<T>;
    // For 32 bits the limit is 2147483647, or 2147483648 after a minus sign.
    const Unsigned limit = negative ? static_cast<Unsigned>(std::numeric_limits<T>::max()) + 1u
                                    : static_cast<Unsigned>(std::numeric_limits<T>::max());
    Unsigned magnitude = 0;
    for (const char ch : digits)
    {
        const Unsigned digit = static_cast<Unsigned>(ch - '0');
        // Tests magnitude * 10 + digit against the limit without computing it, as that could wrap.
        // With limit 2147483647 and magnitude 214748364, digit 7 gives (2147483640) / 10 =
        // 214748364 and passes; digit 8 gives 214748363 and throws.
        if (magnitude > (limit - digit) / 10u)
            throw FormatException(overflowMessage);
        magnitude = magnitude * 10u + digit;
    }
    // Negated while unsigned, where wrapping is defined: 2147483648 stays 2147483648 and converts
    // to -2147483648, which negating a signed value could not reach.
    return negative ? static_cast<T>(Unsigned{0} - magnitude) : static_cast<T>(magnitude);
}

constexpr const char* INT32_OVERFLOW = "Value was either too large or too small for an Int32.";
constexpr const char* INT64_OVERFLOW = "Value was either too large or too small for an Int64.";

// Culture-invariant floating-point text: white space, sign, decimal point, exponent, and the
// invariant words for the infinities and not-a-number.
double ParseFloating(std::string_view text, bool single)
{
    using Converter = double_conversion::StringToDoubleConverter;
    // Both fallback results are not-a-number, so text the converter rejects comes back as NaN; the
    // check on body below tells it from the word "NaN".
    static const Converter s_converter(Converter::ALLOW_LEADING_SPACES | Converter::ALLOW_TRAILING_SPACES,
                                       std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN(),
                                       "Infinity", "NaN");
    const std::string_view trimmed = TrimNumberSpace(text);
    // The text without its sign, used only for the checks; the converter gets the sign too.
    std::string_view body = trimmed;
    if (!body.empty() && (body.front() == '+' || body.front() == '-'))
        body.remove_prefix(1);
    if (body.empty())
        throw FormatException();
    int processed = 0;
    const int length = static_cast<int>(trimmed.size());
    // StringToFloat rounds straight to single precision; going through a double first could round
    // twice and end on a neighbouring float.
    double value = single ? static_cast<double>(s_converter.StringToFloat(trimmed.data(), length, &processed))
                          : s_converter.StringToDouble(trimmed.data(), length, &processed);
    if (processed != length || (std::isnan(value) && body != "NaN"))
        throw FormatException();
    // An infinity that was not spelled out means the number was too large: "1e39" throws for a
    // single but is fine for a double.
    if (std::isinf(value) && body != "Infinity")
        throw FormatException(single ? "Value was either too large or too small for a Single."
                                     : "Value was either too large or too small for a Double.");
    return value;
}

// Folds ASCII capitals in text only, so word must be given in lower case.
bool EqualsIgnoreCase(std::string_view text, std::string_view word)
{
    if (text.size() != word.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        char ch = text[i];
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
        if (ch != word[i])
            return false;
    }
    return true;
}

// The parsed root, checked to be a list.
JsonValue ParseJsonArray(const JsonValue& value)
{
    // Going through text lets a real list and a string holding JSON, such as "[1,2]", be read
    // alike.
    JsonValue parsed = JSON::Deserialise(SaveRecord::ValueText(value));
    if (!parsed.IsList())
        throw SaveRecordValueError("The text is not a JSON array.");
    return parsed;
}

}  // namespace

// The text form the parsers share. Strings come back unquoted, booleans as "True" or "False", and
// lists and dictionaries as JSON.
std::string SaveRecord::ValueText(const JsonValue& value)
{
    const CultureInfo& invariant = CultureInfo::InvariantCulture();
    switch (value.Kind())
    {
    case EJsonKind::ABSENT: throw SaveRecordValueError("The value is missing.");
    case EJsonKind::BOOLEAN: return value.AsBool() ? "True" : "False";
    case EJsonKind::INTEGER: return value.IsUnsigned() ? std::to_string(value.AsUInt64()) : std::to_string(value.AsInt64());
    case EJsonKind::DOUBLE:
        // A single is formatted as a float, since widening shows digits it never had: 0.1f as a
        // double is about 0.10000000149.
        if (value.IsSingle())
            return StringUtils::ToString(FormatArg(static_cast<float>(value.AsDouble())), {}, invariant);
        return StringUtils::ToString(FormatArg(value.AsDouble()), {}, invariant);
    case EJsonKind::STRING: return value.AsString();
    case EJsonKind::LIST:
    case EJsonKind::DICTIONARY: return JSON::Serialise(value, false, false);
    }
    // Reached only when Kind() gives a value outside the cases above.
    throw SaveRecordValueError("The value is missing.");
}

std::int32_t SaveRecord::ParseInt(const JsonValue& value)
{
    // Handled ahead of the text form, because "True" is no integer. ParseLong has no such step, so
    // a boolean throws there.
    if (value.IsBool())
        return value.AsBool() ? 1 : 0;
    return ParseInteger<std::int32_t>(ValueText(value), INT32_OVERFLOW);
}

std::int64_t SaveRecord::ParseLong(const JsonValue& value)
{
    // A number with a fraction throws: 2.5 becomes "2.5", and the point is not a digit.
    return ParseInteger<std::int64_t>(ValueText(value), INT64_OVERFLOW);
}

float SaveRecord::ParseFloat(const JsonValue& value)
{
    // ParseFloating already rounded to single precision, so this cast changes nothing.
    return static_cast<float>(ParseFloating(ValueText(value), true));
}

double SaveRecord::ParseDouble(const JsonValue& value)
{
    // A number is taken as it is, so no digits are lost through its text form.
    if (value.IsDouble())
        return value.AsDouble();
    if (value.IsInteger())
        return value.IsUnsigned() ? static_cast<double>(value.AsUInt64()) : static_cast<double>(value.AsInt64());
    return ParseFloating(ValueText(value), false);
}

bool SaveRecord::ParseBool(const JsonValue& value)
{
    const std::string text = ValueText(value);
    // Text outside these four words is false rather than an error, and "1" must match exactly,
    // without spaces. A missing value still throws in ValueText.
    return EqualsIgnoreCase(text, "true") || EqualsIgnoreCase(text, "yes") || EqualsIgnoreCase(text, "on") || text == "1";
}

std::vector<std::optional<std::string>> SaveRecord::ParseStringArray(const JsonValue& value)
{
    const JsonValue parsed = ParseJsonArray(value);
    const JsonList& list = parsed.AsList();
    std::vector<std::optional<std::string>> result;
    result.reserve(list.size());
    for (const JsonValue& element : list)
    {
        // A null keeps its place as an empty optional, so indexes match those of the JSON list.
        if (element.IsNull())
            result.emplace_back(std::nullopt);
        else
            result.emplace_back(ValueText(element));
    }
    return result;
}

std::vector<std::int32_t> SaveRecord::ParseIntArray(const JsonValue& value)
{
    const JsonValue parsed = ParseJsonArray(value);
    const JsonList& list = parsed.AsList();
    std::vector<std::int32_t> result;
    result.reserve(list.size());
    // Calls ParseInteger directly, so a boolean element throws here, whereas ParseIntList reads it
    // as 1 or 0. One bad element fails the whole array.
    for (const JsonValue& element : list)
        result.push_back(ParseInteger<std::int32_t>(ValueText(element), INT32_OVERFLOW));
    return result;
}

std::vector<std::int64_t> SaveRecord::ParseLongArray(const JsonValue& value)
{
    const JsonValue parsed = ParseJsonArray(value);
    const JsonList& list = parsed.AsList();
    std::vector<std::int64_t> result;
    result.reserve(list.size());
    for (const JsonValue& element : list)
        result.push_back(ParseInteger<std::int64_t>(ValueText(element), INT64_OVERFLOW));
    return result;
}

std::vector<std::int32_t> SaveRecord::ParseIntList(const JsonValue& value)
{
    const std::string text = ValueText(value);
    // Without a comma the lenient reader is used: "[7]" gives 7, and an empty text or "[]" gives
    // an empty list. With a comma the text must be a JSON array, and a bad element throws instead
    // of being skipped.
    if (text.find(',') == std::string::npos)
        return ParseCommaSeparatedInt(JsonValue(text));
    const JsonValue parsed = ParseJsonArray(JsonValue(text));
    const JsonList& list = parsed.AsList();
    std::vector<std::int32_t> result;
    result.reserve(list.size());
    for (const JsonValue& element : list)
        result.push_back(ParseInt(element));
    return result;
}

// Splits at each comma, also inside quotes or brackets, and keeps empty pieces: "a,,b" gives "a",
// "" and "b". The result has at least one piece, an empty one for empty text.
std::vector<std::string> SaveRecord::ParseCommaSeparatedObjects(const JsonValue& value)
{
    const std::string text = ValueText(value);
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true)
    {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string::npos)
        {
            pieces.emplace_back(text.substr(start));
            return pieces;
        }
        pieces.emplace_back(text.substr(start, comma - start));
        // After a final comma start equals the text's size, which substr accepts, giving a last
        // empty piece.
        start = comma + 1;
    }
}

std::vector<std::int32_t> SaveRecord::ParseCommaSeparatedInt(const JsonValue& value)
{
    std::vector<std::int32_t> result;
    for (const std::string& piece : ParseCommaSeparatedObjects(value))
    {
        std::string cleaned;
        cleaned.reserve(piece.size());
        for (const char ch : piece)
        {
            // "[1, 2]" arrives as "[1" and " 2]" and leaves "1" and "2". Spaces inside a piece go
            // too, so "1 2" reads as 12.
            if (ch != '[' && ch != ']' && ch != ' ')
                cleaned.push_back(ch);
        }
        // An empty piece is no number either; skipped without the cost of a throw.
        if (cleaned.empty())
            continue;
        try
        {
            // An overflowing piece is dropped like a malformed one, so positions in the result may
            // not match positions in the text.
            result.push_back(ParseInt(JsonValue(std::move(cleaned))));
        }
        catch (const std::exception&)
        {
            // A piece that is no number is skipped by design.
        }
    }
    return result;
}

std::vector<std::string> SaveRecord::GetKeyArray(std::string_view prefix, std::int32_t count)
{
    std::vector<std::string> keys;
    // A prefix "k" with count 2 gives "k000" and "k001"; a count of zero or less gives no keys.
    for (std::int32_t i = 0; i < count; ++i)
        keys.push_back(std::string(prefix) + IndexLabel(static_cast<std::size_t>(i)));
    return keys;
}

std::string SaveRecord::GetArrayData(std::string_view prefix, std::string_view text)
{
    const JsonDictionary source = ParseMembers(text);
    JsonDictionary copied;
    for (std::size_t i = 0;; ++i)
    {
        // The index is not padded here, unlike in GetKeyArray. Copying ends at the first gap: with
        // "a0", "a1" and "a3" present, only the first two are kept.
        const std::string key = std::string(prefix) + std::to_string(i);
        const JsonValue* member = source.Find(key);
        if (member == nullptr)
            break;
        copied.Set(key, *member);
    }
    return JSON::Serialise(JsonValue(std::move(copied)), false, false);
}

std::string SaveRecord::PrintStringArray(const std::vector<std::string>* array)
{
    // Only a null pointer gets this text; an empty vector goes through PrintList.
    if (array == nullptr)
        return "it is empty";
    return PrintList(array) + "\n";
}

std::string SaveRecord::PrintIntArray(const std::vector<std::int32_t>* array)
{
    if (array == nullptr)
        return "it is empty";
    return PrintList(array) + "\n";
}

std::string SaveRecord::PrintIntArray(std::span<const std::int32_t> array)
{
    return PrintList(&array) + "\n";
}

std::string SaveRecord::ElementText(double value)
{
    return StringUtils::ToString(FormatArg(value), {}, CultureInfo::InvariantCulture());
}

// A separate overload, so that a float is not widened and printed with a double's digits.
std::string SaveRecord::ElementText(float value)
{
    return StringUtils::ToString(FormatArg(value), {}, CultureInfo::InvariantCulture());
}

JsonDictionary SaveRecord::ParseMembers(std::string_view text)
{
    JsonValue root = JSON::Deserialise(text);
    if (!root.IsDictionary())
        throw SaveRecordValueError("The text is not a JSON object.");
    // The root is a local about to go away, so its dictionary is moved out instead of copied.
    return std::move(root.AsDictionary());
}

std::string SaveRecord::IntArrayText(const std::vector<std::int32_t>& values) { return JsonIntListText(values); }

std::string SaveRecord::IndexLabel(std::size_t index)
{
    std::string digits = std::to_string(index);
    // 7 becomes "007" and 1000 stays "1000", so labels sort as text in numeric order only up to
    // 999.
    if (digits.size() < 3)
        digits.insert(0, 3 - digits.size(), '0');
    return digits;
}

SaveRecord::MemberReader::MemberReader(const JsonDictionary& members, std::string recordName)
    : m_members(members)
    , m_recordName(std::move(recordName))
{
}

void SaveRecord::MemberReader::LogMissing(std::string_view key)
{
    // Both Log functions add to this one list, so it tells which keys fell back to defaults but
    // not why; the reason goes only to the log.
    m_failedKeys.emplace_back(key);
    engine::Console::Warning(m_recordName + ": member \"" + std::string(key) + "\" is missing; keeping the default");
}

void SaveRecord::MemberReader::LogUnreadable(std::string_view key, std::string_view reason)
{
    m_failedKeys.emplace_back(key);
    engine::Console::Warning(m_recordName + ": member \"" + std::string(key) + "\" cannot be read (" + std::string(reason) +
                             "); keeping the default");
}
