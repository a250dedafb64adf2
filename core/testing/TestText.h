#pragma once

#include <string>
#include <string_view>

namespace core::testing {

/// Text fit for a test's parameter description: CTest names take it from there, so bytes
/// outside printable ASCII, list separators and brackets become '_'.
inline std::string TestText(std::string_view text)
{
    std::string out;
    for (const char ch : text) {
        const bool plain = ch >= 0x20 && ch < 0x7F && ch != ';' && ch != '[' && ch != ']' && ch != '\\' && ch != '"' && ch != '$';
        out.push_back(plain ? ch : '_');
    }
    return out;
}

}  // namespace core::testing
