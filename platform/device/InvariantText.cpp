#include "platform/device/InvariantText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <type_traits>
#include <limits>
#include <string>

namespace {

std::string_view Trim(std::string_view text)
{
    const auto blank = [](char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        const char y = (b[i] >= 'A' && b[i] <= 'Z') ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
        if (x != y)
            return false;
    }
    return true;
}

// from_chars takes a minus but no plus; one sign at most either way.
bool StripPlus(std::string_view& text)
{
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-'))
            return false;
    }
    return !text.empty();
}

template <class T>
std::optional<T> ParseInteger(std::string_view text)
{
    text = Trim(text);
    if (!StripPlus(text))
        return std::nullopt;
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

template <class T>
std::optional<T> ParseFloating(std::string_view text)
{
    text = Trim(text);
    if (text == "NaN")
        return std::numeric_limits<T>::quiet_NaN();
    if (text == "Infinity" || text == "+Infinity")
        return std::numeric_limits<T>::infinity();
    if (text == "-Infinity")
        return -std::numeric_limits<T>::infinity();
    // from_chars would take "inf" and "nan" spellings the platform does not.
    if (!StripPlus(text) || text.find_first_of("iInN") != std::string_view::npos)
        return std::nullopt;
    T value{};
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (end != text.data() + text.size())
        return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // Too large gives an infinity, too small a zero, as the platform's parser does.
        const std::string copy(text);
        if constexpr (std::is_same_v<T, float>)
            return std::strtof(copy.c_str(), nullptr);
        else
            return std::strtod(copy.c_str(), nullptr);
    }
    if (error != std::errc())
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::int32_t> InvariantText::ParseInt32(std::string_view text) { return ParseInteger<std::int32_t>(text); }
std::optional<std::int64_t> InvariantText::ParseInt64(std::string_view text) { return ParseInteger<std::int64_t>(text); }
std::optional<float> InvariantText::ParseSingle(std::string_view text) { return ParseFloating<float>(text); }
std::optional<double> InvariantText::ParseDouble(std::string_view text) { return ParseFloating<double>(text); }

std::optional<bool> InvariantText::ParseBoolean(std::string_view text)
{
    text = Trim(text);
    if (EqualsIgnoringCase(text, "true"))
        return true;
    if (EqualsIgnoringCase(text, "false"))
        return false;
    return std::nullopt;
}
