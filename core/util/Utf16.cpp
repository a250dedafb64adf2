/*
 * Lets UTF-8 text be measured, cut and indexed in UTF-16 code units, and converts between the two
 * encodings. DecodeAt is the base: the other readers of UTF-8 start at byte 0 and move on by the
 * byte count it returns, adding one or two units per code point. Positions are therefore found by
 * a linear walk. AppendCodePoint is the writing side, used for conversion and for the replacement
 * of cut pairs.
 */
#include "core/util/Utf16.h"

#include "core/util/Exceptions.h"

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

// A malformed byte decodes to U+FFFD, which lies below 0x10000, so it counts as one unit without a
// special case.
int UnitsOf(const Utf16::Decoded& decoded) { return decoded.m_codePoint > 0xFFFF ? 2 : 1; }

}  // namespace

Utf16::Decoded Utf16::DecodeAt(std::string_view text, std::size_t pos)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(pos);
    if (lead < 0x80)
        return {lead, 1, true};

    // The lead byte fixes the length, its payload bits and the smallest value that needs that
    // length. 0xC0 and 0xC1 could only start overlong forms and leads above 0xF4 only values past
    // U+10FFFF, so they fall to the last branch with stray continuation bytes.
    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        return {REPLACEMENT, 1, false};
    }
    // Every failure consumes a single byte, so the caller resumes at the next one and a valid
    // character after a broken lead is not swallowed.
    if (pos + length > text.size())
        return {REPLACEMENT, 1, false};
    for (std::size_t i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80)
            return {REPLACEMENT, 1, false};
        // Each continuation byte adds six bits: E2 82 AC starts at 0x2, becomes 0x82 and ends as
        // 0x20AC.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // Some bad forms pass the lead and continuation checks: E0 80 80 gives 0, below the three-byte
    // minimum, and ED A0 80 gives the surrogate 0xD800.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return {REPLACEMENT, 1, false};
    return {codePoint, length, true};
}

std::size_t Utf16::Length(std::string_view text)
{
    std::size_t units = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[pos]);
        // ASCII is one byte and one unit, so it skips the decoder.
        if (lead < 0x80) {
            ++units;
            ++pos;
            continue;
        }
        const Decoded decoded = DecodeAt(text, pos);
        units += UnitsOf(decoded);
        pos += decoded.m_bytes;
    }
    return units;
}

void Utf16::AppendCodePoint(std::string& out, char32_t codePoint)
{
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        codePoint = REPLACEMENT;
    // The ranges match the lengths DecodeAt accepts, so what is written here decodes to the same
    // value. U+00E9, for example, becomes C3 A9.
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

std::string Utf16::Substring(std::string_view text, std::size_t start, std::size_t length)
{
    const std::size_t total = Length(text);
    if (start > total)
        throw ArgumentOutOfRangeException("startIndex", "startIndex cannot be larger than length of string.");
    if (length == npos)
        length = total - start;
    // Since start is already known not to exceed total, the subtraction cannot wrap, and comparing
    // this way avoids an overflow in start + length.
    if (length > total - start)
        throw ArgumentOutOfRangeException("length", "Index and length must refer to a location within the string.");
    const std::size_t end = start + length;

    std::string out;
    std::size_t unit = 0;
    std::size_t pos = 0;
    while (pos < text.size() && unit < end) {
        const Decoded decoded = DecodeAt(text, pos);
        const std::size_t units = UnitsOf(decoded);
        const std::size_t first = unit;
        const std::size_t last = unit + units;  // exclusive
        // Code points ending at or before start are skipped. With a pair at units 3 and 4, the
        // range [3, 4) sees first 3 and last 5, past the end, so one U+FFFD stands for the
        // included half.
        if (last > start) {
            if (first >= start && last <= end)
                out.append(text.substr(pos, decoded.m_bytes));
            else
                AppendCodePoint(out, REPLACEMENT);  // one half of a pair
        }
        unit = last;
        pos += decoded.m_bytes;
    }
    return out;
}

char16_t Utf16::At(std::string_view text, std::size_t index)
{
    std::size_t unit = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const Decoded decoded = DecodeAt(text, pos);
        if (decoded.m_codePoint > 0xFFFF) {
            // The 20 bits left after the subtraction split into two tens: U+1F600 gives 0xF600,
            // hence 0xD83D and 0xDE00.
            const char32_t v = decoded.m_codePoint - 0x10000;
            if (index == unit)
                return static_cast<char16_t>(0xD800 + (v >> 10));
            if (index == unit + 1)
                return static_cast<char16_t>(0xDC00 + (v & 0x3FF));
            unit += 2;
        } else {
            if (index == unit)
                return static_cast<char16_t>(decoded.m_codePoint);
            unit += 1;
        }
        pos += decoded.m_bytes;
    }
    throw ArgumentOutOfRangeException("index", "Index was outside the bounds of the array.");
}

std::pair<std::string, std::string> Utf16::SplitAt(std::string_view text, std::size_t index)
{
    // An index inside a pair gives U+FFFD on both sides, so the unit counts still add up. An index
    // equal to the length leaves the right side empty.
    return {Substring(text, 0, index), Substring(text, index)};
}

std::u16string Utf16::ToUtf16(std::string_view text)
{
    std::u16string out;
    // Units never outnumber bytes, since even a four-byte sequence gives only two, so the output
    // does not reallocate.
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const Decoded decoded = DecodeAt(text, pos);
        if (decoded.m_codePoint > 0xFFFF) {
            const char32_t v = decoded.m_codePoint - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(decoded.m_codePoint));
        }
        pos += decoded.m_bytes;
    }
    return out;
}

std::string Utf16::FromUtf16(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        // A pair needs a high surrogate directly followed by a low one; the bounds test must come
        // before reading the next unit.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            const char32_t codePoint = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            AppendCodePoint(out, codePoint);
            // The low half is already used and must not be read again as a lone surrogate.
            ++i;
        } else {
            AppendCodePoint(out, unit);  // lone surrogates turn into U+FFFD there
        }
    }
    return out;
}
