#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

/// The text with the first `from` replaced by `to`; throws when `from` is not in it, so a
/// variant of a fixture never silently stays the same.
inline std::string ReplaceOnce(std::string text, std::string_view from, std::string_view to)
{
    const std::size_t at = text.find(from);
    if (at == std::string::npos)
        throw std::logic_error("fixture text lacks " + std::string(from));
    text.replace(at, from.size(), to);
    return text;
}
