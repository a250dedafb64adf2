#include "core/game/UtilString.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <stdexcept>
#include <vector>

namespace {

// The float's own text, shortest round-trip form.
std::string FloatText(float value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// A whole number shown with at least `digits` digits, as the patterns "0", "00", "#0", "#00", "000" do.
std::string Padded(float value, int digits)
{
    if (!std::isfinite(value))
        return FloatText(value);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(static_cast<double>(value)));
    std::string text = buffer;
    if (static_cast<int>(text.size()) < digits)
        text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    if (value < 0 && text.find_first_not_of('0') != std::string::npos)
        text.insert(0, 1, '-');
    return text;
}

float Minutes(float t) { return std::floor(t / 60.0f); }
float Seconds(float t) { return std::fmod(std::floor(t), 60.0f); }
float Tenths(float t) { return std::floor(std::fmod(t * 10.0f, 10.0f)); }
float Hundredths(float t) { return std::floor(std::fmod(t * 100.0f, 100.0f)); }
float Thousandths(float t) { return std::floor(std::fmod(t * 1000.0f, 1000.0f)); }

struct Field
{
    float (*m_value)(float);
    int m_digits;
};

struct TimeFormat
{
    std::string_view m_name;
    std::vector<Field> m_fields;
    std::vector<std::string_view> m_separators;  // between the fields
};

// Some names show "." where the text has ":"; the texts are what the game has always shown.
const std::vector<TimeFormat>& Formats()
{
    static const std::vector<TimeFormat> formats = {
        {"ss", {{Seconds, 2}}, {}},
        {"sss", {{Seconds, 3}}, {}},
        {"mm", {{Hundredths, 2}}, {}},
        {"mmm", {{Thousandths, 3}}, {}},
        {"#0:00", {{Minutes, 1}, {Seconds, 2}}, {":"}},
        {"#00:00", {{Minutes, 2}, {Seconds, 2}}, {":"}},
        {"0:00:00", {{Minutes, 2}, {Seconds, 2}, {Hundredths, 2}}, {":", ":"}},
        {"hh:mm:ss",
         {{[](float t) { return std::floor(t / 3600.0f); }, 2},
          {[](float t) { return std::floor(std::fmod(t / 60.0f, 60.0f)); }, 2},
          {[](float t) { return std::floor(std::fmod(t, 60.0f)); }, 2}},
         {":", ":"}},
        {"s:m", {{Seconds, 1}, {Tenths, 2}}, {":"}},
        {"0:00.0", {{Minutes, 1}, {Seconds, 2}, {Tenths, 1}}, {":", "."}},
        {"0:00.00", {{Minutes, 1}, {Seconds, 2}, {Hundredths, 2}}, {":", "."}},
        {"0:00.000", {{Minutes, 1}, {Seconds, 2}, {Thousandths, 3}}, {":", "."}},
        {"#0:00.0", {{Minutes, 1}, {Seconds, 2}, {Tenths, 1}}, {":", "."}},
        {"#0:00.00", {{Minutes, 1}, {Seconds, 2}, {Hundredths, 2}}, {":", "."}},
        {"#0:00.000", {{Minutes, 1}, {Seconds, 2}, {Thousandths, 3}}, {":", "."}},
        {"00.0", {{Seconds, 2}, {Tenths, 1}}, {":"}},
        {"00.00", {{Seconds, 2}, {Hundredths, 2}}, {":"}},
        {"00.000", {{Seconds, 2}, {Thousandths, 3}}, {":"}},
        {"#0.0", {{Seconds, 1}, {Tenths, 1}}, {":"}},
        {"#0.000", {{Seconds, 1}, {Thousandths, 3}}, {":"}},
        {"#00.000", {{Seconds, 2}, {Thousandths, 3}}, {":"}},
    };
    return formats;
}

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos)
            return parts;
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
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        throw std::invalid_argument("Input string was not in a correct format.");
    long long value = 0;
    for (const char c : text) {
        value = value * 10 + (c - '0');
        if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            throw std::overflow_error("Value was either too large or too small for an Int32.");
    }
    if (negative)
        value = -value;
    if (value > std::numeric_limits<int>::max())
        throw std::overflow_error("Value was either too large or too small for an Int32.");
    return static_cast<int>(value);
}

std::vector<std::string_view> DateParts(std::string_view text)
{
    return Split(Split(text, ' ').front(), '-');
}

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
    if (format == "count")
        return FloatText(std::ceil(seconds));
    if (format == "s")
        return FloatText(std::floor(seconds));
    if (format == "min")
        return FloatText(Minutes(seconds));
    for (const auto& f : Formats()) {
        if (f.m_name != format)
            continue;
        std::string text;
        for (std::size_t i = 0; i < f.m_fields.size(); ++i) {
            if (i > 0)
                text += f.m_separators[i - 1];
            text += Padded(f.m_fields[i].m_value(seconds), f.m_fields[i].m_digits);
        }
        return text;
    }
    return "error";
}

int UtilString::GetDayFromFormatedDate(std::string_view text)
{
    if (DateParts(text).size() < 3)
        return 1;
    return DatePart(text, 2);
}

int UtilString::GetMonthFromFormatedDate(std::string_view text) { return DatePart(text, 1); }

int UtilString::GetYearFromFormatedDate(std::string_view text) { return DatePart(text, 0); }
