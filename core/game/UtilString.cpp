/*
 * Turns seconds into text through a table of named formats, and reads single numbers back out of
 * date texts. A table row joins a pattern with the functions that compute its arguments, so a new
 * format needs only a new row; three names that give one plain number are handled before the
 * table. The date readers share one path: take the text up to the first space, split it at the
 * dashes, then parse the chosen part strictly.
 */
#include "core/game/UtilString.h"

#include <cmath>
#include <limits>
#include <span>
#include <stdexcept>
#include <vector>

#include "core/util/Exceptions.h"
#include "core/util/FormatArg.h"
#include "core/util/StringUtils.h"

namespace {

// Each of these takes the full time in seconds and returns a whole number as a float. Minutes is a
// running total that does not wrap at 60: 3725 s gives 62, where MinuteOfHour gives 2 and Hours
// gives 1.
float Minutes(float t) { return std::floor(t / 60.0f); }
float Seconds(float t) { return std::fmod(std::floor(t), 60.0f); }
// The fraction is scaled up, wrapped and then cut, not rounded: 125.37 becomes 1253.7, its
// remainder by 10 is 3.7, and the result is 3.
float Tenths(float t) { return std::floor(std::fmod(t * 10.0f, 10.0f)); }
float Hundredths(float t) { return std::floor(std::fmod(t * 100.0f, 100.0f)); }
float Thousandths(float t) { return std::floor(std::fmod(t * 1000.0f, 1000.0f)); }
float Hours(float t) { return std::floor(t / 3600.0f); }
float MinuteOfHour(float t) { return std::floor(std::fmod(t / 60.0f, 60.0f)); }
float SecondOfMinute(float t) { return std::floor(std::fmod(t, 60.0f)); }

using Field = float (*)(float);

struct TimeFormat
{
    std::string_view m_name;
    std::string_view m_pattern;
    // Field i fills {i} in the pattern, so order and number must match it. Three is the limit, the
    // size of the argument array in FloatToTime.
    std::vector<Field> m_fields;
};

// Several names show "." where the pattern has ":"; the patterns are what the game has always shown.
const std::vector<TimeFormat>& Formats()
{
    // Names do not tell the unit: "mm" gives hundredths, "mmm" thousandths, and "s:m" seconds with
    // tenths. The rows are built on the first call and shared afterwards.
    static const std::vector<TimeFormat> formats = {
        {"ss", "{0:00}", {Seconds}},
        {"sss", "{0:000}", {Seconds}},
        {"mm", "{0:00}", {Hundredths}},
        {"mmm", "{0:000}", {Thousandths}},
        {"#0:00", "{0:#0}:{1:00}", {Minutes, Seconds}},
        {"#00:00", "{0:#00}:{1:00}", {Minutes, Seconds}},
        {"0:00:00", "{0:00}:{1:00}:{2:00}", {Minutes, Seconds, Hundredths}},
        {"hh:mm:ss", "{0:00}:{1:00}:{2:00}", {Hours, MinuteOfHour, SecondOfMinute}},
        {"s:m", "{0:#0}:{1:00}", {Seconds, Tenths}},
        {"0:00.0", "{0:0}:{1:00}.{2:0}", {Minutes, Seconds, Tenths}},
        {"0:00.00", "{0:0}:{1:00}.{2:00}", {Minutes, Seconds, Hundredths}},
        {"0:00.000", "{0:0}:{1:00}.{2:000}", {Minutes, Seconds, Thousandths}},
        {"#0:00.0", "{0:#0}:{1:00}.{2:0}", {Minutes, Seconds, Tenths}},
        {"#0:00.00", "{0:#0}:{1:00}.{2:00}", {Minutes, Seconds, Hundredths}},
        {"#0:00.000", "{0:#0}:{1:00}.{2:000}", {Minutes, Seconds, Thousandths}},
        {"00.0", "{0:00}:{1:0}", {Seconds, Tenths}},
        {"00.00", "{0:00}:{1:00}", {Seconds, Hundredths}},
        {"00.000", "{0:00}:{1:000}", {Seconds, Thousandths}},
        {"#0.0", "{0:#0}:{1:0}", {Seconds, Tenths}},
        {"#0.000", "{0:#0}:{1:000}", {Seconds, Thousandths}},
        {"#00.000", "{0:#00}:{1:000}", {Seconds, Thousandths}},
    };
    return formats;
}

// The result has at least one part, even for empty text, so callers may use front() unchecked.
// Empty parts are kept: "a--b" gives "a", "" and "b". Parts are views into the characters of
// `text` and are valid only as long as those are.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            return parts;
        // After a trailing separator, start equals the text's size, where substr is still allowed
        // and yields the empty last part.
        start = at + 1;
    }
}

// Whole-number text as the platform reads it: optional white space around, an optional sign.
int ParseInt(std::string_view text)
{
    const auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Only one sign has been removed, so "+-5", a lone "-" and blank text all fail here.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        throw FormatException();
    long long value = 0;
    for (const char c : text) {
        value = value * 10 + (c - '0');
        // One above the maximum is let through for now, since -2147483648 is a valid int. Testing
        // after every digit also keeps `value` from overflowing on very long input.
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            throw std::overflow_error("Value was either too large or too small for an Int32.");
    }
    if (negative)
        value = -value;
    // Without a minus sign, 2147483648 passes the loop and is refused here.
    if (value > std::numeric_limits<int>::max())
        throw std::overflow_error("Value was either too large or too small for an Int32.");
    return static_cast<int>(value);
}

// "2024-03-05 07:08:09" gives "2024", "03" and "05". The views refer to `text`, so they outlive
// the temporary list of words.
std::vector<std::string_view> DateParts(std::string_view text)
{
    return Split(Split(text, ' ').front(), '-');
}

// A part that is absent and one that is empty fail differently: for empty text, index 1 is out of
// range, while index 0 finds an empty part that ParseInt rejects.
int DatePart(std::string_view text, std::size_t index)
{
    const auto parts = DateParts(text);
    if (index >= parts.size())
        throw std::out_of_range("Index was outside the bounds of the array.");
    return ParseInt(parts[index]);
}

}  // namespace

std::string UtilString::FloatToTime(float seconds, std::string_view format)
{
    // Rounds up where "s" rounds down: 125.37 gives 126 here and 125 there.
    if (format == "count")
        return StringUtils::ToString(std::ceil(seconds));
    if (format == "s")
        return StringUtils::ToString(std::floor(seconds));
    if (format == "min")
        return StringUtils::ToString(Minutes(seconds));
    for (const auto& f : Formats()) {
        if (f.m_name != format)
            continue;
        // The nulls only fill the array; the span passes on just as many arguments as the row has
        // fields.
        FormatArg args[3] = {nullptr, nullptr, nullptr};
        for (std::size_t i = 0; i < f.m_fields.size(); ++i)
            args[i] = FormatArg(f.m_fields[i](seconds));
        return StringUtils::FormatArgs(f.m_pattern, std::span<const FormatArg>(args, f.m_fields.size()));
    }
    return "error";
}

std::string UtilString::TimeTarnbyFormat(const DateTime& utcTime)
{
    // The two zeros set a minimum, not a width: 5 becomes "05" and 2024 keeps its four digits.
    return StringUtils::Format("{0}-{1}-{2} {3}:{4}:{5}", StringUtils::ToString(utcTime.Year(), "00.##"),
                               StringUtils::ToString(utcTime.Month(), "00.##"),
                               StringUtils::ToString(utcTime.Day(), "00.##"),
                               StringUtils::ToString(utcTime.Hour(), "00.##"),
                               StringUtils::ToString(utcTime.Minute(), "00.##"),
                               StringUtils::ToString(utcTime.Second(), "00.##"));
}

int UtilString::GetDayFromFormatedDate(std::string_view text)
{
    // Only the number of parts decides the fallback: "2024-03" gives 1, but "2024-03-x5" has three
    // parts and goes on to fail in the parser.
    if (DateParts(text).size() < 3)
        return 1;
    return DatePart(text, 2);
}

int UtilString::GetMonthFromFormatedDate(std::string_view text) { return DatePart(text, 1); }

int UtilString::GetYearFromFormatedDate(std::string_view text) { return DatePart(text, 0); }
