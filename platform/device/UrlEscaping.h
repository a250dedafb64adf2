#pragma once

#include <string>
#include <string_view>

/// Escaping of text for a web address.
class UrlEscaping
{
public:
    /// Percent-encodes every UTF-8 byte other than letters, digits, "-", ".", "_" and "~", with
    /// upper-case hexadecimal digits; a space becomes "%20".
    static std::string EscapeDataString(std::string_view text);
};
