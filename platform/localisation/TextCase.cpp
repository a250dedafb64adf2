/*
 * Upper-cases UTF-8 text one code point at a time, handling ASCII directly and the rest through
 * the C library's wide character mapping.
 */
#include "platform/localisation/TextCase.h"

#include <clocale>
#include <cwctype>
#include <locale.h>

#include "core/util/Utf16.h"

namespace Tarnby::Localisation {

namespace {

// C.UTF-8 is built into the C library, so it is there without installed locales.
locale_t UnicodeLocale()
{
    // Created once and kept for the life of the process. If creation fails it is null, and ToUpper
    // then copies non-ASCII text unchanged.
    static const locale_t s_locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return s_locale;
}

}  // namespace

std::string TextCase::ToUpper(std::string_view text)
{
    const locale_t locale = UnicodeLocale();
    std::string upper;
    upper.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[pos]);
        if (lead < 0x80) {
            upper.push_back(lead >= 'a' && lead <= 'z' ? static_cast<char>(lead - 'a' + 'A') : static_cast<char>(lead));
            ++pos;
            continue;
        }
        const Utf16::Decoded decoded = Utf16::DecodeAt(text, pos);
        if (!decoded.m_valid || !locale) {
            upper.append(text.substr(pos, decoded.m_bytes));
        } else {
            // Maps one code point to one code point, so a letter never expands into two. The byte
            // length may still change, which is why the result is appended and not written in
            // place.
            const auto mapped = static_cast<char32_t>(towupper_l(static_cast<wint_t>(decoded.m_codePoint), locale));
            Utf16::AppendCodePoint(upper, mapped);
        }
        pos += decoded.m_bytes;
    }
    return upper;
}

}  // namespace Tarnby::Localisation
