/*
 * Orders text by turning each string into three key sequences and comparing them level by level. A
 * later level is consulted only when the earlier ones tie over the whole string, so a base letter
 * near the end outweighs an accent near the start. Raw bytes settle what the keys cannot.
 */
#include "core/util/CompareInfo.h"

#include <cwctype>
#include <locale.h>
#include <vector>

#include "core/util/Utf16.h"

namespace {

// Base letters of U+00C0-U+017F: '.' keeps the letter itself, digits expand to two letters.
constexpr std::string_view LATIN_BASE =
    "aaaaaa1ceeeeiiiidnooooo.ouuuuy.2"
    "aaaaaa1ceeeeiiiidnooooo.ouuuuy.y"
    "aaaaaaccccccccdd"
    "ddeeeeeeeeeegggg"
    "gggghhhhiiiiiiii"
    "ii33jjkkklllllll"
    "lllnnnnnnnnnoooo"
    "oo44rrrrrrssssss"
    "sstttttttuuuuuuu"
    "uuuuwwyyyzzzzzzs";
// Indexed by the table's digit minus '1': U+00C6 is at index 6, which holds '1' and gives "ae".
constexpr std::string_view EXPANSIONS[] = {"ae", "ss", "ij", "oe"};

locale_t UnicodeLocale()
{
    // Created once on first use and kept for the life of the process. It is null if the locale is
    // unavailable, and Lower then leaves characters beyond ASCII unchanged.
    static const locale_t s_locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return s_locale;
}

// The secondary and case sequences have one entry per decoded character; the primary one can be
// longer because of two-letter expansions.
struct Keys
{
    std::vector<char32_t> m_primary;    // base letters, lower case
    std::vector<char32_t> m_secondary;  // each character in lower case (accents tell apart)
    std::vector<bool> m_upper;          // case of each character
};

char32_t Lower(char32_t c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
    const locale_t locale = UnicodeLocale();
    return locale ? static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), locale)) : c;
}

Keys KeysOf(std::string_view text)
{
    Keys keys;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const Utf16::Decoded decoded = Utf16::DecodeAt(text, pos);
        // A malformed byte keeps its own value so that different bytes stay different.
        const char32_t c = decoded.m_valid ? decoded.m_codePoint : static_cast<unsigned char>(text[pos]);
        pos += decoded.m_bytes;
        const char32_t lower = decoded.m_valid ? Lower(c) : c;
        keys.m_secondary.push_back(lower);
        keys.m_upper.push_back(lower != c);
        // The validity test keeps a malformed byte such as 0xE9 from being looked up as the
        // character U+00E9.
        const char base = c >= 0xC0 && c < 0xC0 + LATIN_BASE.size() && decoded.m_valid ? LATIN_BASE[c - 0xC0] : '.';
        if (base == '.')
            keys.m_primary.push_back(lower);
        else if (base >= '1' && base <= '4')
            for (const char letter : EXPANSIONS[base - '1'])
                keys.m_primary.push_back(static_cast<char32_t>(letter));
        else
            keys.m_primary.push_back(static_cast<char32_t>(base));
    }
    return keys;
}

// The first difference decides; otherwise a prefix sorts before the longer sequence. For the case
// flags false is below true, which puts lower case first.
template <class T>
int CompareSequences(const std::vector<T>& a, const std::vector<T>& b)
{
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

}  // namespace

int CompareInfo::Compare(std::string_view a, std::string_view b)
{
    if (a == b)
        return 0;
    const Keys one = KeysOf(a);
    const Keys two = KeysOf(b);
    // "e" and "É" tie here and are split by the accent level; "a" and "A" tie on both and are
    // split by case.
    if (const int primary = CompareSequences(one.m_primary, two.m_primary))
        return primary;
    if (const int secondary = CompareSequences(one.m_secondary, two.m_secondary))
        return secondary;
    if (const int tertiary = CompareSequences(one.m_upper, two.m_upper))
        return tertiary;
    // Reached by different bytes with equal keys, such as a malformed byte 0xF7 and a valid
    // U+00F7. Equality was ruled out at the top, so 0 is not needed.
    return a < b ? -1 : 1;
}
