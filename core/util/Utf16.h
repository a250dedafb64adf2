#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

/// How the game counts and indexes characters: our text is UTF-8, the game's indices and lengths
/// are UTF-16 code units. A code point above U+FFFF is two units; each byte of a malformed UTF-8
/// sequence counts as one unit (it reads as U+FFFD).
/// Cutting between the two halves of a surrogate pair leaves U+FFFD in place of the cut half, so
/// a piece is always valid UTF-8 and keeps the unit count of the original range.
class Utf16
{
public:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    static std::size_t Length(std::string_view text);

    /// Units [start, start + length), or to the end for npos.
    /// Throws ArgumentOutOfRangeException when the range leaves the text.
    static std::string Substring(std::string_view text, std::size_t start, std::size_t length = npos);

    /// The unit at `index` (a surrogate for a code point above U+FFFF).
    /// Throws ArgumentOutOfRangeException past the end.
    static char16_t At(std::string_view text, std::size_t index);

    /// The text before unit `index` and the text from it on. Throws past the end.
    static std::pair<std::string, std::string> SplitAt(std::string_view text, std::size_t index);

    static std::u16string ToUtf16(std::string_view text);
    /// Lone surrogates become U+FFFD.
    static std::string FromUtf16(std::u16string_view text);

    /// Appends the UTF-8 form of a code point; surrogates and values above U+10FFFF become U+FFFD.
    static void AppendCodePoint(std::string& out, char32_t codePoint);

    struct Decoded
    {
        char32_t m_codePoint;  // U+FFFD for a malformed byte
        std::size_t m_bytes;   // bytes consumed, at least 1
        bool m_valid;
    };
    /// Decodes the code point starting at byte `pos` (pos < text.size()).
    static Decoded DecodeAt(std::string_view text, std::size_t pos);
};
