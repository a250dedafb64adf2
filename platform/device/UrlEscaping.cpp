#include "platform/device/UrlEscaping.h"

namespace {

bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

std::string UrlEscaping::EscapeDataString(std::string_view text)
{
    static constexpr char DIGITS[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (IsUnreserved(byte)) {
            escaped += ch;
            continue;
        }
        escaped += '%';
        escaped += DIGITS[byte >> 4];
        escaped += DIGITS[byte & 0x0F];
    }
    return escaped;
}
