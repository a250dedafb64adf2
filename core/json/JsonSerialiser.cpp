/*
 * Turns a JsonValue tree into JSON text, appending bytes to one string builder that starts on the
 * buffer of a home ThreadBuffer. SerialiseValue picks a writer by kind, and the list and object
 * writers call it again for their members, so recursion follows the nesting of the value. Texts of
 * up to 15 bytes first try a one-block path that either writes the whole token or writes nothing
 * and returns false; SerialiseString then escapes them step by step. Output must be read before
 * disposal, because Dispose may replace the home buffer with a grown one and free the old.
 */
#include "core/json/JsonSerialiser.h"

#include "core/json/JsonScan.h"
#include "core/json/NumberConverter.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <cstdlib>
#include <new>

namespace
{
// Empty until GetBuffer first runs on the thread. Being thread-local, it needs no lock.
thread_local JSON::Serialiser::ThreadBuffer t_buffer;

constexpr char HEX_DIGITS[] = "0123456789abcdef";
// The longest text written in one block by the short-string paths.
constexpr std::size_t SHORT_TEXT = 15;

// The length of the invalid UTF-8 at `i` that one U+FFFD stands for: the lead byte and the
// continuation bytes that could still have belonged to it.
std::size_t InvalidSequenceLength(const std::uint8_t* p, std::size_t i, std::size_t n)
{
    const std::uint8_t c = p[i];
    int needed;
    // The range for the next continuation byte. Some lead bytes narrow it for the first one, which
    // rules out overlong forms, surrogates and values past U+10FFFF.
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF)
        needed = 1;
    else if (c >= 0xE0 && c <= 0xEF)
    {
        needed = 2;
        if (c == 0xE0)
            low = 0xA0;
        else if (c == 0xED)
            high = 0x9F;
    }
    else if (c >= 0xF0 && c <= 0xF4)
    {
        needed = 3;
        if (c == 0xF0)
            low = 0x90;
        else if (c == 0xF4)
            high = 0x8F;
    }
    else
        return 1;

    std::size_t length = 1;
    // Stops at the first byte that cannot continue the sequence, so that byte is looked at afresh
    // by the caller. E2 82 41 gives 2: one U+FFFD covers E2 82 and the letter 41 survives. E0 80
    // gives 1, because 80 is below the A0 that E0 demands.
    for (int k = 0; k < needed && i + length < n; ++k)
    {
        const std::uint8_t b = p[i + length];
        if (b < low || b > high)
            break;
        // Only the first continuation byte has a narrowed range; the later ones take 80..BF.
        low = 0x80;
        high = 0xBF;
        ++length;
    }
    return length;
}

// A surrogate code unit stored as three bytes (ED A0..BF 80..BF), or 0.
std::uint32_t EncodedSurrogateAt(const std::uint8_t* p, std::size_t i, std::size_t n)
{
    // ED A0 80 gives 0xD000 | 0x20 << 6 = 0xD800. The smallest result is 0xD800, so 0 cannot be
    // mistaken for a unit. The bounds test also lets a caller ask past the end and get 0.
    if (i + 2 < n && p[i] == 0xED && p[i + 1] >= 0xA0 && p[i + 1] <= 0xBF && (p[i + 2] & 0xC0) == 0x80)
        return 0xD000u | ((p[i + 1] & 0x3Fu) << 6) | (p[i + 2] & 0x3Fu);
    return 0;
}

// Copies n bytes, sizeof(Word) <= n <= 2 * sizeof(Word), as two word moves that may overlap.
template <typename Word>
[[gnu::always_inline]] inline void CopyEnds(char* to, const char* from, std::size_t n)
{
    // With 8-byte words and n = 11, the head covers bytes 0 to 7 and the tail bytes 3 to 10; the
    // shared bytes are written twice with the same content. A smaller n than one word would make
    // the tail start before the text.
    Word head;
    Word tail;
    std::memcpy(&head, from, sizeof(Word));
    std::memcpy(&tail, from + n - sizeof(Word), sizeof(Word));
    std::memcpy(to, &head, sizeof(Word));
    std::memcpy(to + n - sizeof(Word), &tail, sizeof(Word));
}

// Copies at most SHORT_TEXT bytes with fixed-size moves: a key is too short for a call to the
// general copy to pay.
[[gnu::always_inline]] inline void CopyShort(char* to, const char* from, std::size_t n)
{
    static_assert(SHORT_TEXT <= 2 * sizeof(std::uint64_t));
    if (n >= 8)
        CopyEnds<std::uint64_t>(to, from, n);
    else if (n >= 4)
        CopyEnds<std::uint32_t>(to, from, n);
    else if (n > 0)
    {
        // First, middle and last byte cover lengths 1 to 3: for 2 the middle is the last, for 1
        // all three are the same byte. Length 0 touches neither pointer.
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    }
}

// Takes a length that WellFormedLength returned for the same position; nothing is checked again,
// and any length but 2 or 3 is read as 4. E2 82 AC becomes 0x2000 | 0x80 | 0x2C = U+20AC.
std::uint32_t DecodeWellFormed(const std::uint8_t* p, std::size_t i, int length)
{
    switch (length)
    {
    case 2: return ((p[i] & 0x1Fu) << 6) | (p[i + 1] & 0x3Fu);
    case 3: return ((p[i] & 0x0Fu) << 12) | ((p[i + 1] & 0x3Fu) << 6) | (p[i + 2] & 0x3Fu);
    default:
        return ((p[i] & 0x07u) << 18) | ((p[i + 1] & 0x3Fu) << 12) | ((p[i + 2] & 0x3Fu) << 6) | (p[i + 3] & 0x3Fu);
    }
}
}

// Allocates on first use. The length is recorded only once the allocation has succeeded, so after
// a throw the next call tries again.
JSON::Serialiser::ThreadBuffer& JSON::Serialiser::GetBuffer()
{
    if (!t_buffer.m_data)
    {
        t_buffer.m_data.reset(static_cast<std::uint8_t*>(std::malloc(INITIAL_BUFFER_LENGTH)));
        if (!t_buffer.m_data)
            throw std::bad_alloc();
        t_buffer.m_length = INITIAL_BUFFER_LENGTH;
    }
    return t_buffer;
}

JSON::Serialiser::Serialiser(bool disableCharacterReEncoding) : Serialiser(disableCharacterReEncoding, GetBuffer()) {}

// Each serialiser begins at offset 0 of its home buffer, so two alive at once on the same home
// would write over each other's output.
JSON::Serialiser::Serialiser(bool disableCharacterReEncoding, ThreadBuffer& home)
    : m_home(&home)
    , m_reEncodeCharacters(!disableCharacterReEncoding)
{
    // A home without memory is accepted: it gives a null pointer and length 0, whatever m_length
    // holds.
    m_stringBuilder = UTF8StringBuilder(home.m_data.get(), home.m_data ? home.m_length : 0, 0);
}

// Runs its work once, however often it is called. A grown buffer of MAX_KEPT_BUFFER_LENGTH or more
// is freed on return, and the home keeps the buffer it had.
void JSON::Serialiser::Dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    // A grown buffer replaces the home one unless it is too large to keep around.
    const std::size_t length = m_stringBuilder.Length();
    ByteBuffer grown = m_stringBuilder.TakeGrownBuffer();
    if (grown && length < MAX_KEPT_BUFFER_LENGTH)
    {
        m_home->m_data = std::move(grown);
        m_home->m_length = length;
    }
}

// Copies the bytes as they are, without quotes or escapes, so it suits only tokens that are
// already valid JSON.
void JSON::Serialiser::AddLiteral(std::string_view literal)
{
    m_stringBuilder.AddSubstring(reinterpret_cast<const std::uint8_t*>(literal.data()), literal.size());
}

void JSON::Serialiser::AddNewLine()
{
    if (s_applyFormatting)
        m_stringBuilder.AddCharacter(std::uint8_t{0x0A});
}

// One tab for each open container. The level must be raised after an opening bracket and lowered
// before the closing one for the two to line up.
void JSON::Serialiser::AddCurrentIndent()
{
    if (s_applyFormatting && s_indentLevel > 0)
        m_stringBuilder.AddPadding(0x09, static_cast<std::size_t>(s_indentLevel));
}

// Every string of the standard library holds room for 15 bytes and its terminator, so 16 bytes
// from its start may be read whatever its length; the capacity check keeps that honest.
[[gnu::always_inline]] inline bool JSON::Serialiser::AddShortString(const std::string& text, bool comma, bool colon)
{
    if (text.size() > SHORT_TEXT || text.capacity() < SHORT_TEXT)
        return false;
    return AddShortBlock(text.data(), text.size(), comma, colon);
}

// Copies the text into a zeroed 16-byte block first, because a view may end right at the edge of
// readable memory and AddShortBlock loads 16 bytes.
[[gnu::always_inline]] inline bool JSON::Serialiser::AddShortView(std::string_view text, bool comma, bool colon)
{
    if (text.size() > SHORT_TEXT)
        return false;
    char block[SHORT_TEXT + 1] = {};
    CopyShort(block, text.data(), text.size());
    return AddShortBlock(block, text.size(), comma, colon);
}

// `block16` holds the text's `n` bytes and may be read for 16.
[[gnu::always_inline]] inline bool JSON::Serialiser::AddShortBlock(const char* block16, std::size_t n, bool comma,
                                                                  bool colon)
{
#if defined(__SSE2__)
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block16));
    // Keeps the mask bits of the n text bytes only, so whatever follows the text in the block
    // cannot force the slow path. For n = 2 the filter is binary 11. The test comes before any
    // store, which is what lets callers retry after false.
    if ((JsonScan::WriterSpecialMask(block) & ((1u << n) - 1)) != 0)
        return false;
    // The comma and the colon are always stored: the quote writes over an unwanted comma, and an
    // unwanted colon lies past the end.
    std::uint8_t* out = m_stringBuilder.Reserve(SHORT_TEXT + 5);
    out[0] = ',';
    const std::size_t at = comma ? 1 : 0;
    out[at] = '"';
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + at + 1), block);
    // Overwrites the first of the surplus block bytes; the rest lie past the advanced offset or
    // under the colon. For key "id" with comma and colon, `at` is 1, the quotes land at 1 and 4,
    // the colon at 5, and the offset moves by 6.
    out[at + 1 + n] = '"';
    out[at + 2 + n] = ':';
    m_stringBuilder.Advance(at + 2 + n + (colon ? 1 : 0));
    return true;
#else
    (void)block16;
    (void)n;
    (void)comma;
    (void)colon;
    // Without SSE2 the short path declines each text and SerialiseString does the work.
    return false;
#endif
}

void JSON::Serialiser::SerialiseKey(std::string_view key, bool first)
{
    // The short path writes comma, quotes and colon together. When it declines, nothing has been
    // written, so the comma has to be added here.
    if (!AddShortView(key, !first, true))
    {
        if (!first)
            m_stringBuilder.AddCharacter(',');
        SerialiseString(key);
        m_stringBuilder.AddCharacter(':');
    }
}

void JSON::Serialiser::SerialiseInteger(std::int64_t value) { NumberConverter::WriteInt64(m_stringBuilder, value); }

void JSON::Serialiser::SerialiseUnsigned(std::uint64_t value) { NumberConverter::WriteUInt64(m_stringBuilder, value); }

void JSON::Serialiser::SerialiseText(std::string_view text)
{
    if (!AddShortView(text, false, false))
        SerialiseString(text);
}

void JSON::Serialiser::SerialiseValue(const JsonValue& value)
{
    // Integers and doubles share SerialiseOther, which tells them apart again and also reads the
    // unsigned and single flags.
    switch (value.Kind())
    {
    case EJsonKind::ABSENT: AddLiteral(s_nullToken); break;
    case EJsonKind::STRING:
        if (!AddShortString(value.AsString(), false, false))
            SerialiseString(value.AsString());
        break;
    case EJsonKind::BOOLEAN: AddLiteral(value.AsBool() ? s_trueToken : s_falseToken); break;
    case EJsonKind::LIST: SerialiseArray(value.AsList()); break;
    case EJsonKind::DICTIONARY: SerialiseObject(value.AsDictionary()); break;
    case EJsonKind::INTEGER:
    case EJsonKind::DOUBLE: SerialiseOther(value); break;
    }
}

// An integer is stored as 64 bits plus a flag for its sign. All bits set is written as
// 18446744073709551615 when unsigned and as -1 when not, so the flag must be tested before
// choosing the accessor.
void JSON::Serialiser::SerialiseOther(const JsonValue& value)
{
    if (value.IsInteger())
    {
        if (value.IsUnsigned())
            NumberConverter::WriteUInt64(m_stringBuilder, value.AsUInt64());
        else
            NumberConverter::WriteInt64(m_stringBuilder, value.AsInt64());
        return;
    }
    const double number = value.AsDouble();
    if (!std::isfinite(number))
    {
        // No reader accepts words for these; null keeps the enclosing record readable.
        AddLiteral(s_nullToken);
        return;
    }
    // Singles are held as doubles too; a flagged one is narrowed back to float before its digits
    // are made.
    if (value.IsSingle())
        NumberConverter::WriteSingle(m_stringBuilder, static_cast<float>(number));
    else
        NumberConverter::WriteDouble(m_stringBuilder, number);
}

// The formatted form puts the opening bracket on a line of its own, even after a key. {"a":[1]}
// becomes `{`, then a line with `"a": `, then `[` under one tab, `1` under two, `]` under one and
// `}` at the margin.
void JSON::Serialiser::SerialiseArray(const JsonList& list)
{
    if (!s_applyFormatting)
    {
        m_stringBuilder.AddCharacter('[');
        // The level is counted in compact mode as well, though nothing here prints it then.
        ++s_indentLevel;
        bool first = true;
        for (const JsonValue& element : list)
        {
            if (!first)
                m_stringBuilder.AddCharacter(',');
            first = false;
            SerialiseValue(element);
        }
        --s_indentLevel;
        m_stringBuilder.AddCharacter(']');
        return;
    }
    AddNewLine();
    AddCurrentIndent();
    m_stringBuilder.AddCharacter('[');
    AddNewLine();
    ++s_indentLevel;
    bool first = true;
    for (const JsonValue& element : list)
    {
        if (!first)
        {
            m_stringBuilder.AddCharacter(',');
            AddNewLine();
        }
        first = false;
        AddCurrentIndent();
        SerialiseValue(element);
    }
    // Lowered before the indent is written, so the closing bracket lines up with the opening one.
    --s_indentLevel;
    AddNewLine();
    AddCurrentIndent();
    m_stringBuilder.AddCharacter(']');
}

void JSON::Serialiser::SerialiseObject(const JsonDictionary& dictionary)
{
    if (s_applyFormatting)
    {
        SerialiseFormattedObject(dictionary);
        return;
    }
    m_stringBuilder.AddCharacter('{');
    ++s_indentLevel;
    bool first = true;
    // Members are written in the order the dictionary yields them; no sorting takes place.
    for (const auto& [key, value] : dictionary)
    {
        // Reads the key in place, without the copy that SerialiseKey needs for a view. On false
        // the separator, key and colon are written one after another.
        if (!AddShortString(key, !first, true))
        {
            if (!first)
                m_stringBuilder.AddCharacter(',');
            SerialiseString(key);
            m_stringBuilder.AddCharacter(':');
        }
        first = false;
        SerialiseValue(value);
    }
    --s_indentLevel;
    m_stringBuilder.AddCharacter('}');
}

// Unlike a list, an object leaves its opening brace on the current line, behind the key or indent
// already written. An empty one still gets both line feeds, so a blank line stands between its
// braces.
void JSON::Serialiser::SerialiseFormattedObject(const JsonDictionary& dictionary)
{
    m_stringBuilder.AddCharacter('{');
    AddNewLine();
    ++s_indentLevel;
    bool first = true;
    for (const auto& [key, value] : dictionary)
    {
        if (!first)
        {
            m_stringBuilder.AddCharacter(',');
            AddNewLine();
        }
        first = false;
        AddCurrentIndent();
        SerialiseString(key);
        m_stringBuilder.AddCharacter(':');
        if (s_applyFormatting)
            m_stringBuilder.AddCharacter(' ');
        SerialiseValue(value);
    }
    --s_indentLevel;
    AddNewLine();
    AddCurrentIndent();
    m_stringBuilder.AddCharacter('}');
}

void JSON::Serialiser::AddUnitEscape(std::uint32_t unit)
{
    std::uint8_t* out = m_stringBuilder.Reserve(6);
    out[0] = '\\';
    out[1] = 'u';
    out[2] = static_cast<std::uint8_t>(HEX_DIGITS[(unit >> 12) & 0xF]);
    out[3] = static_cast<std::uint8_t>(HEX_DIGITS[(unit >> 8) & 0xF]);
    out[4] = static_cast<std::uint8_t>(HEX_DIGITS[(unit >> 4) & 0xF]);
    out[5] = static_cast<std::uint8_t>(HEX_DIGITS[unit & 0xF]);
    m_stringBuilder.Advance(6);
}

void JSON::Serialiser::AddCodePoint(std::uint32_t codePoint)
{
    if (!m_reEncodeCharacters)
    {
        // The cast picks the overload for a whole code point rather than the one for a single
        // byte.
        m_stringBuilder.AddCharacter(static_cast<char32_t>(codePoint));
        return;
    }
    if (codePoint <= 0xFFFF)
    {
        AddUnitEscape(codePoint);
        return;
    }
    const std::uint32_t offset = codePoint - 0x10000;
    AddUnitEscape(0xD800 + (offset >> 10));
    AddUnitEscape(0xDC00 + (offset & 0x3FF));
}

// Alternates between copying a run that needs no escape and handling the one special byte or
// sequence that ended it. Each turn moves `i` forward, including for invalid bytes, so the loop
// ends. An empty text gives just the two quotes.
void JSON::Serialiser::SerialiseString(std::string_view text)
{
    const auto* p = reinterpret_cast<const std::uint8_t*>(text.data());
    const std::size_t n = text.size();
    m_stringBuilder.AddCharacter('"');
    std::size_t i = 0;
    while (i < n)
    {
#if defined(__SSE2__)
        // The block load needs 16 bytes of text; a shorter rest goes through the scan in the other
        // branch.
        if (i + 16 <= n)
        {
            // Texts of records nested in records are dense with quotes and backslashes: those are
            // escaped here a block at a time; any other special byte is left to the code below.
            alignas(16) std::uint8_t bytes[32];
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            _mm_store_si128(reinterpret_cast<__m128i*>(bytes), block);
            _mm_store_si128(reinterpret_cast<__m128i*>(bytes + 16), _mm_setzero_si128());
            unsigned mask = JsonScan::WriterSpecialMask(block);
            // Room for every byte escaped, and for the 16 bytes stored past the last run.
            std::uint8_t* out = m_stringBuilder.Reserve(48);
            std::size_t written = 0;
            std::size_t at = 0;
            // Each turn stores 16 bytes from `at` but counts only those before the special byte;
            // the next store overwrites the excess. For `ab"` followed by 13 plain letters, 2
            // bytes are kept, the escape makes 4, and the tail brings the total to 17.
            while (mask != 0)
            {
                const std::size_t pos = static_cast<std::size_t>(std::countr_zero(mask));
                const std::uint8_t c = bytes[pos];
                if (c != '"' && c != '\\')
                    break;
                _mm_storeu_si128(reinterpret_cast<__m128i*>(out + written),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at)));
                written += pos - at;
                out[written++] = '\\';
                out[written++] = c;
                at = pos + 1;
                // Clears the lowest set bit, which moves on to the next special byte.
                mask &= mask - 1;
            }
            // A bit still set marks a byte the loop would not handle, and the run stops just
            // before it. When the last byte was escaped, `at` is 16: the store then reads the
            // zeroed half and adds nothing to the count.
            const std::size_t runEnd = mask == 0 ? 16 : static_cast<std::size_t>(std::countr_zero(mask));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + written),
                             _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + at)));
            written += runEnd - at;
            m_stringBuilder.Advance(written);
            i += runEnd;
            // With a bit left over, control falls through to the code below, and `i` is already on
            // that byte.
            if (mask == 0)
                continue;
        }
        else
#endif
        {
            const std::size_t runEnd = JsonScan::FindWriterSpecial(p, i, n);
            if (runEnd > i)
            {
                m_stringBuilder.AddSubstring(p, i, runEnd - i);
                i = runEnd;
                if (i == n)
                    break;
            }
        }

        // Both branches arrive here on a special byte: a quote, a backslash, a control byte, 0x7F
        // or a byte from 0x80.
        const std::uint8_t c = p[i];
        if (c < 0x80)
        {
            ++i;
            char escaped = 0;
            switch (c)
            {
            case 0x08: escaped = 'b'; break;
            case 0x09: escaped = 't'; break;
            case 0x0A: escaped = 'n'; break;
            case 0x0C: escaped = 'f'; break;
            case 0x0D: escaped = 'r'; break;
            case '"': escaped = '"'; break;
            case '\\': escaped = '\\'; break;
            default: break;
            }
            if (escaped != 0)
            {
                std::uint8_t* out = m_stringBuilder.Reserve(2);
                out[0] = '\\';
                out[1] = static_cast<std::uint8_t>(escaped);
                m_stringBuilder.Advance(2);
                continue;
            }
            // No JSON string carries a raw control character, so raw mode escapes them too.
            if (m_reEncodeCharacters || c < 0x20)
                AddUnitEscape(c);
            else
                m_stringBuilder.AddCharacter(c);
            continue;
        }

        // Well-formed sequences are tried first. Encoded surrogates are refused there, so they
        // reach the pair handling below.
        const int length = JsonScan::WellFormedLength(p, i, n);
        if (length > 0)
        {
            if (m_reEncodeCharacters)
                AddCodePoint(DecodeWellFormed(p, i, length));
            else
                m_stringBuilder.AddSubstring(p, i, static_cast<std::size_t>(length));
            i += static_cast<std::size_t>(length);
            continue;
        }

        if (const std::uint32_t unit = EncodedSurrogateAt(p, i, n))
        {
            // A high unit followed by a low one is joined into a single code point: ED A0 BD ED B8
            // 80 holds D83D and DE00, which make U+1F600. A low unit first, or a high one without
            // a partner, is left over.
            const std::uint32_t next = EncodedSurrogateAt(p, i + 3, n);
            if (unit <= 0xDBFF && next >= 0xDC00)
            {
                AddCodePoint(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                i += 6;
                continue;
            }
            i += 3;
            // A surrogate left over at the very end is dropped; one elsewhere cannot be written.
            if (i < n)
                AddCodePoint(0xFFFD);
            continue;
        }

        AddCodePoint(0xFFFD);
        // At least 1, so a stray continuation byte is passed as well.
        i += InvalidSequenceLength(p, i, n);
    }
    m_stringBuilder.AddCharacter('"');
}
