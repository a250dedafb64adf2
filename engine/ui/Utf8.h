#pragma once

#include <cstddef>
#include <string_view>

namespace engine::ui {

/// Decodes the UTF-8 sequence at `i` and moves past it. A bad byte stands for itself as U+FFFD
/// (and sets `bad`), so layout and drawing agree on what a broken text shows.
inline char32_t NextCodePoint(std::string_view text, std::size_t& i, bool* bad = nullptr)
{
    const auto c = static_cast<unsigned char>(text[i]);
    const int length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    auto invalid = [&] {
        if (bad)
            *bad = true;
        ++i;
        return char32_t{0xFFFD};
    };
    if (length == 0 || i + length > text.size())
        return invalid();
    char32_t code = length == 1 ? c : c & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next >> 6) != 0x2)
            return invalid();
        code = (code << 6) | (next & 0x3F);
    }
    i += length;
    return code;
}

}  // namespace engine::ui
