#include "core/json/JsonParser.h"

#include "core/json/JsonScan.h"
#include "core/util/ByteArrayUtils.h"
#include "core/util/Exceptions.h"
#include "core/util/StringUtils.h"

#include <double-conversion/string-to-double.h>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <tuple>
#include <utility>
#include <vector>

// Builds values in the storage they end up in, so that nothing is moved once read.
class JsonReaderAccess
{
public:
    // Each Set and Make takes a null value.
    static void SetInteger(JsonValue& value, std::int64_t integer)
    {
        value.m_integer = static_cast<std::uint64_t>(integer);
        value.m_kind = EJsonKind::INTEGER;
    }
    static void SetDouble(JsonValue& value, double number)
    {
        value.m_double = number;
        value.m_kind = EJsonKind::DOUBLE;
    }
    static void SetBool(JsonValue& value, bool flag)
    {
        value.m_bool = flag;
        value.m_kind = EJsonKind::BOOLEAN;
    }
    /// `readable` tells whether SHORT_TEXT bytes from the start of `text` may be read.
    [[gnu::always_inline]] static void SetString(JsonValue& value, std::string_view text, bool readable)
    {
        ConstructText(&value.m_string, text, readable);
        value.m_kind = EJsonKind::STRING;
    }
    static JsonList& MakeList(JsonValue& value)
    {
        new (&value.m_list) JsonList();
        value.m_kind = EJsonKind::LIST;
        return value.m_list;
    }
    static JsonDictionary& MakeDictionary(JsonValue& value)
    {
        new (&value.m_dictionary) JsonDictionary();
        value.m_kind = EJsonKind::DICTIONARY;
        return value.m_dictionary;
    }
    static void Clear(JsonValue& value) { value.Destroy(); }

    static std::vector<JsonDictionary::Entry>& Entries(JsonDictionary& dictionary) { return dictionary.m_entries; }
    /// Position of `key`; the filter says whether it may be there at all, until the dictionary
    /// has an index of its own.
    template <typename Filter>
    static std::size_t Find(const JsonDictionary& dictionary, std::string_view key, Filter& seenKeys)
    {
        if (dictionary.m_index == nullptr && !seenKeys.Check(key))
            return NOT_FOUND;
        return dictionary.IndexOf(key);
    }
    /// Appends `key` with a null value, which it returns.
    [[gnu::always_inline]] static JsonValue& Append(JsonDictionary& dictionary, std::string_view key, bool readable)
    {
        std::vector<JsonDictionary::Entry>& entries = dictionary.m_entries;
        if (readable && key.size() <= SHORT_TEXT)
        {
            entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(key.data(), SHORT_TEXT),
                                 std::forward_as_tuple());
            entries.back().first.resize(key.size());
        }
        else
            entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(key.data(), key.size()),
                                 std::forward_as_tuple());
        dictionary.IndexAppended();
        return entries.back().second;
    }
    static constexpr std::size_t NOT_FOUND = JsonDictionary::NOT_FOUND;
    // The longest text a string holds in its own room.
    static constexpr std::size_t SHORT_TEXT = 15;

private:
    // A short text is copied as one block of SHORT_TEXT bytes when those may be read, then cut to
    // length: a fixed copy instead of a call.
    [[gnu::always_inline]] static void ConstructText(std::string* at, std::string_view text, bool readable)
    {
        if (readable && text.size() <= SHORT_TEXT)
        {
            new (at) std::string(text.data(), SHORT_TEXT);
            at->resize(text.size());
        }
        else
            new (at) std::string(text.data(), text.size());
    }
};

JSON::Parser::Parser(std::span<const std::uint8_t> bytes)
    : m_stringBuilder(StringUtils::Pop()), m_text(m_stringBuilder->Str()), m_json(bytes)
{
}

namespace
{
// A builder grown beyond this by one very long string does not keep its room in the pool.
constexpr std::size_t KEPT_TEXT_BYTES = 1 << 20;
// Room reserved from a sibling's size is capped, so one huge structure costs its siblings little.
constexpr std::uint32_t MAX_RESERVED = 1024;
constexpr std::uint32_t FIRST_OBJECT_ROOM = 12;
}

void JSON::Parser::Dispose()
{
    if (m_stringBuilder)
    {
        std::string& text = m_stringBuilder->Str();
        text.clear();
        if (text.capacity() > KEPT_TEXT_BYTES)
            text.shrink_to_fit();
        StringUtils::Push(std::move(m_stringBuilder));
    }
    m_json.Dispose();
}

namespace
{
constexpr auto DELIMITERS = [] {
    std::array<bool, 256> table{};
    for (char c : {' ', '\t', '\n', '\r', '"', ',', ':', '[', ']', '{', '}'})
        table[static_cast<std::uint8_t>(c)] = true;
    return table;
}();

inline bool IsDelimiter(std::uint8_t c) { return DELIMITERS[c]; }

const double_conversion::StringToDoubleConverter& DoubleReader()
{
    using Conv = double_conversion::StringToDoubleConverter;
    static const Conv converter(Conv::ALLOW_TRAILING_JUNK | Conv::ALLOW_TRAILING_SPACES | Conv::ALLOW_SPACES_AFTER_SIGN,
                                0.0, std::nan(""), nullptr, nullptr);
    return converter;
}

// The powers of ten that a double holds exactly.
constexpr double EXACT_POWERS_OF_TEN[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                          1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// What the double converter also passes over after a number: its spaces, which include \v and \f.
inline bool IsConverterSpace(std::uint8_t c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// 10^0 to 10^19, all that 64 bits hold.
constexpr auto POWERS_OF_TEN = [] {
    std::array<std::uint64_t, 20> table{};
    std::uint64_t power = 1;
    for (std::uint64_t& entry : table)
    {
        entry = power;
        power *= 10;
    }
    return table;
}();

// How many of the 8 bytes of `word` (first byte lowest) are digits before the first other byte.
[[gnu::always_inline]] inline unsigned LeadingDigits(std::uint64_t word)
{
    // A digit has 3 as its high nibble, before and after adding 6 to it.
    const std::uint64_t high = word & 0xF0F0F0F0F0F0F0F0ull;
    const std::uint64_t adjusted = (word + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull;
    const std::uint64_t misses = (high ^ 0x3030303030303030ull) | (adjusted ^ 0x3030303030303030ull);
    return static_cast<unsigned>(std::countr_zero(misses)) / 8u;  // 8 when all are digits
}

// The value of the first `count` (1 to 8) digits of `word`, all eight folded at once.
[[gnu::always_inline]] inline std::uint64_t DigitsValue(std::uint64_t word, unsigned count)
{
    std::uint64_t v = (word - 0x3030303030303030ull) << (8 * (8 - count));
    v = v * 10 + (v >> 8);
    v = ((v & 0x000000FF000000FFull) * (100 + (1000000ull << 32)) +
         ((v >> 16) & 0x000000FF000000FFull) * (1 + (10000ull << 32))) >>
        32;
    return v;
}

// The decimal digits from `p`, their value accumulated modulo 2^64; returns the end of the digits.
inline const std::uint8_t* ReadDigits(const std::uint8_t* p, const std::uint8_t* end, std::uint64_t& value)
{
    value = 0;
    if constexpr (std::endian::native == std::endian::little)
    {
        // Eight bytes at a time while they are there: no branch on each digit.
        for (int step = 0; step < 2 && end - p >= 8; ++step)
        {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            const unsigned count = LeadingDigits(word);
            if (count == 0)
                return p;
            value = value * POWERS_OF_TEN[count] + DigitsValue(word, count);
            p += count;
            if (count < 8)
                return p;
        }
    }
    while (p < end)
    {
        const unsigned digit = static_cast<unsigned>(*p) - '0';
        if (digit > 9)
            break;
        value = value * 10 + digit;
        ++p;
    }
    return p;
}

// 5^0 to 5^27, all that 64 bits hold.
constexpr auto POWERS_OF_FIVE = [] {
    std::array<std::uint64_t, 28> table{};
    std::uint64_t power = 1;
    for (std::uint64_t& entry : table)
    {
        entry = power;
        power *= 5;
    }
    return table;
}();

// 2^exponent, for exponents that give a normal double.
inline double PowerOfTwo(int exponent)
{
    return std::bit_cast<double>(static_cast<std::uint64_t>(1023 + exponent) << 52);
}

// mantissa * 10^exponent, correctly rounded, for the decimals of 17 to 19 digits that a double
// cannot hold exactly (averages and ratios written with every digit), by exact integer arithmetic:
// 10^k is 5^k * 2^k, and 5^k fits 64 bits up to k = 27. A product is exact in 128 bits; a quotient
// keeps at least 63 bits and a sticky bit for a remainder, which rounds as the exact value does.
// False where that does not apply, for the converter to read.
inline bool ReadWideDecimal(std::uint64_t mantissa, int exponent, double& result)
{
#if defined(__SIZEOF_INT128__)
    using Wide = unsigned __int128;
    if (mantissa == 0 || exponent < -27 || exponent > 27)
        return false;
    if (exponent >= 0)
    {
        const Wide product = static_cast<Wide>(mantissa) * POWERS_OF_FIVE[static_cast<std::size_t>(exponent)];
        result = static_cast<double>(product) * PowerOfTwo(exponent);
        return true;
    }
    // The dividend's top bit at 126 and the divisor's at 63: the quotient has 63 or 64 bits, and
    // one 128-by-64-bit division gives it.
    const std::uint64_t power = POWERS_OF_FIVE[static_cast<std::size_t>(-exponent)];
    const int divisorShift = 64 - std::bit_width(power);
    const std::uint64_t divisor = power << divisorShift;
    const int shift = 127 - std::bit_width(mantissa);
    const Wide dividend = static_cast<Wide>(mantissa) << shift;
    std::uint64_t quotient;
    std::uint64_t remainder;
#if defined(__x86_64__)
    asm("divq %4"
        : "=a"(quotient), "=d"(remainder)
        : "a"(static_cast<std::uint64_t>(dividend)), "d"(static_cast<std::uint64_t>(dividend >> 64)), "rm"(divisor));
#else
    quotient = static_cast<std::uint64_t>(dividend / divisor);
    remainder = static_cast<std::uint64_t>(dividend - static_cast<Wide>(quotient) * divisor);
#endif
    if (remainder != 0)
        quotient |= 1;
    result = static_cast<double>(quotient) * PowerOfTwo(exponent + divisorShift - shift);
    return true;
#else
    (void)mantissa;
    (void)exponent;
    (void)result;
    return false;
#endif
}

// A plain decimal (digits, an optional fraction, an optional exponent) that ends at a delimiter,
// of at most 19 digits: when a double holds its value and power of ten exactly, one multiplication
// or division rounds it correctly, as the converter would; else ReadWideDecimal may. `p` is past
// the `integerDigits` digits of value `mantissa`. Returns the end of the number, or null for
// anything else, which the converter reads.
const std::uint8_t* ReadExactDouble(const std::uint8_t* p, const std::uint8_t* end, std::uint64_t mantissa,
                                    std::ptrdiff_t integerDigits, bool negative, double& result)
{
    if (integerDigits == 0 || integerDigits > 19)
        return nullptr;
    std::ptrdiff_t digits = integerDigits;
    int exponent = 0;
    if (p < end && *p == '.')
    {
        ++p;
        std::uint64_t fraction;
        const std::uint8_t* const fractionEnd = ReadDigits(p, end, fraction);
        const std::ptrdiff_t fractionDigits = fractionEnd - p;
        if (fractionDigits == 0 || digits + fractionDigits > 19)
            return nullptr;
        mantissa = mantissa * POWERS_OF_TEN[fractionDigits] + fraction;
        digits += fractionDigits;
        exponent = -static_cast<int>(fractionDigits);
        p = fractionEnd;
    }
    if (p < end && (*p == 'e' || *p == 'E'))
    {
        ++p;
        bool negativeExponent = false;
        if (p < end && (*p == '+' || *p == '-'))
        {
            negativeExponent = *p == '-';
            ++p;
        }
        const std::uint8_t* exponentStart = p;
        int written = 0;
        while (p < end && static_cast<unsigned>(*p - '0') <= 9 && p - exponentStart < 4)
        {
            written = written * 10 + (*p - '0');
            ++p;
        }
        if (p == exponentStart)
            return nullptr;
        exponent += negativeExponent ? -written : written;
    }
    if (p < end && !IsDelimiter(*p))
        return nullptr;
    double value;
    if (mantissa <= (std::uint64_t{1} << 53) && exponent >= -22 && exponent <= 22)
    {
        value = static_cast<double>(mantissa);
        if (exponent >= 0)
            value *= EXACT_POWERS_OF_TEN[exponent];
        else
            value /= EXACT_POWERS_OF_TEN[-exponent];
    }
    else if (!ReadWideDecimal(mantissa, exponent, value))
        return nullptr;
    result = negative ? -value : value;
    while (p < end && IsConverterSpace(*p))
        ++p;
    return p;
}

// Collects UTF-16 code units as UTF-8. A surrogate that does not belong to a pair becomes U+FFFD,
// so every text the reader returns is valid UTF-8.
class Utf16Sink
{
public:
    explicit Utf16Sink(JsonTextBuilder& out) : m_out(out) {}

    void Unit(std::uint32_t unit)
    {
        if (m_pendingHigh != 0)
        {
            if (unit >= 0xDC00 && unit <= 0xDFFF)
            {
                Append(0x10000 + ((m_pendingHigh - 0xD800) << 10) + (unit - 0xDC00));
                m_pendingHigh = 0;
                return;
            }
            Flush();
        }
        if (unit >= 0xD800 && unit <= 0xDBFF)
            m_pendingHigh = unit;
        else if (unit >= 0xDC00 && unit <= 0xDFFF)
            Append(0xFFFD);
        else
            Append(unit);
    }

    bool Pending() const { return m_pendingHigh != 0; }

    void Ascii(char c)
    {
        if (m_pendingHigh != 0)
            Flush();
        m_out.Push(c);
    }

    void Raw(const std::uint8_t* bytes, std::size_t count)
    {
        if (m_pendingHigh != 0)
            Flush();
        m_out.Append(bytes, count);
    }

    void Flush()
    {
        if (m_pendingHigh != 0)
        {
            m_pendingHigh = 0;
            Append(0xFFFD);
        }
    }

private:
    void Append(std::uint32_t cp)
    {
        char* out = m_out.Reserve(4);
        if (cp < 0x80)
        {
            out[0] = static_cast<char>(cp);
            m_out.Advance(1);
        }
        else if (cp < 0x800)
        {
            out[0] = static_cast<char>(0xC0 | (cp >> 6));
            out[1] = static_cast<char>(0x80 | (cp & 0x3F));
            m_out.Advance(2);
        }
        else if (cp < 0x10000)
        {
            out[0] = static_cast<char>(0xE0 | (cp >> 12));
            out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out[2] = static_cast<char>(0x80 | (cp & 0x3F));
            m_out.Advance(3);
        }
        else
        {
            out[0] = static_cast<char>(0xF0 | (cp >> 18));
            out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out[3] = static_cast<char>(0x80 | (cp & 0x3F));
            m_out.Advance(4);
        }
    }

    JsonTextBuilder& m_out;
    std::uint32_t m_pendingHigh = 0;
};

// ASCII that a string holds as it is: everything below 0x80 but the quote and the backslash.
constexpr auto PLAIN_ASCII = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 0x80; ++c)
        table[static_cast<std::size_t>(c)] = c != '"' && c != '\\';
    return table;
}();

inline bool IsPlainAscii(std::uint8_t c) { return PLAIN_ASCII[c]; }

// What a backslash and the byte after it stand for, or 0 where more is needed (\u) or both go.
constexpr auto SHORT_ESCAPES = [] {
    std::array<char, 256> table{};
    table['"'] = '"';
    table['\\'] = '\\';
    table['/'] = '/';
    table['b'] = '\b';
    table['f'] = '\f';
    table['n'] = '\n';
    table['r'] = '\r';
    table['t'] = '\t';
    return table;
}();

// Bytes the escaped-string loop writes between two checks of the builder's room, and how far
// past that its block stores may reach.
constexpr std::size_t SLOW_CHUNK = 256;
constexpr std::size_t CHUNK_SLACK = 32;

// Copies plain ASCII and short escapes from data[i] on, until a byte that needs more (a quote, a
// \u or unknown escape, a byte from 0x80, the end of the text) or until `out` reaches `limit`.
inline void CopyPlainAndShortEscapes(const std::uint8_t* data, std::size_t length, std::size_t& index, char*& output,
                                     const char* limit)
{
    // Locals: the byte stores could otherwise alias the caller's position and output.
    std::size_t i = index;
    char* out = output;
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    while (out < limit && i + 16 <= length)
    {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, quote), _mm_cmpeq_epi8(block, backslash)), block)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block);
        if (mask == 0)
        {
            out += 16;
            i += 16;
            continue;
        }
        // Every short escape of the block from the one mask, so that dense escapes do not each
        // wait for a new load and compare.
        unsigned pos = 0;
        for (;;)
        {
            const unsigned k = mask == 0 ? 16u : static_cast<unsigned>(std::countr_zero(mask));
            if (pos != 0)
            {
                if (i + pos + 16 <= length)
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                                     _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + pos)));
                else
                    for (unsigned j = pos; j < k; ++j)
                        out[j - pos] = static_cast<char>(data[i + j]);
            }
            out += k - pos;
            pos = k;
            // A special byte last in the block is looked at again from the next block.
            if (k >= 15 || data[i + k] != '\\')
                break;
            const char unescaped = SHORT_ESCAPES[data[i + k + 1]];
            if (unescaped == 0)
                break;
            *out++ = unescaped;
            pos = k + 2;
            mask &= ~0u << pos;
        }
        i += pos;
        if (pos < 15)
        {
            index = i;
            output = out;
            return;
        }
    }
#endif
    while (out < limit && i < length)
    {
        const std::uint8_t b = data[i];
        if (IsPlainAscii(b))
        {
            *out++ = static_cast<char>(b);
            ++i;
            continue;
        }
        if (b == '\\' && i + 1 < length)
        {
            if (const char unescaped = SHORT_ESCAPES[data[i + 1]])
            {
                *out++ = unescaped;
                i += 2;
                continue;
            }
        }
        break;
    }
    index = i;
    output = out;
}

// Whether the bytes from 0x80 among the first `length` (at most 15) from `p`, one bit each in
// `high`, all lie in well-formed UTF-8 sequences within those bytes.
[[gnu::always_inline]] inline bool WellFormedBytes(const std::uint8_t* p, unsigned high, unsigned length)
{
    do
    {
        const unsigned i = static_cast<unsigned>(std::countr_zero(high));
        const int sequence = JsonScan::WellFormedLength(p, i, length);
        if (sequence == 0)
            return false;
        high &= ~0u << (i + static_cast<unsigned>(sequence));
    } while (high != 0);
    return true;
}

// Plain bytes from `p`: everything but quotes, backslashes and bytes from 0x80 that do not
// start a well-formed UTF-8 sequence.
const std::uint8_t* PlainRunEnd(const std::uint8_t* data, const std::uint8_t* p, const std::uint8_t* end)
{
    const std::size_t n = static_cast<std::size_t>(end - data);
    std::size_t i = static_cast<std::size_t>(p - data);
    for (;;)
    {
        i = JsonScan::FindQuoteBackslashOrHigh(data, i, n);
        if (i >= n || data[i] < 0x80)
            return data + i;
        const int length = JsonScan::WellFormedLength(data, i, n);
        if (length == 0)
            return data + i;
        i += static_cast<std::size_t>(length);
    }
}

// A 128-bit filter over the keys of one object: a key whose bit is clear is certainly new.
struct KeyFilter
{
    std::uint64_t m_bits[2] = {0, 0};

    /// Whether the key may have been seen; notes it as seen.
    bool Check(std::string_view key)
    {
        std::uint64_t sample = key.size() & 0xFF;
        if (!key.empty())
        {
            // The second byte is the first again for a one-byte key: no branch on the length.
            const std::uint64_t first = static_cast<std::uint8_t>(key[0]);
            const std::uint64_t second = static_cast<std::uint8_t>(key[key.size() > 1 ? 1 : 0]);
            const std::uint64_t last = static_cast<std::uint8_t>(key.back());
            sample |= (first << 24) | (second << 16) | (last << 8);
        }
        const std::uint64_t mixed = sample * 0x9E3779B97F4A7C15ull;
        const unsigned bit = static_cast<unsigned>(mixed >> 57);
        std::uint64_t& word = m_bits[bit >> 6];
        const std::uint64_t mask = std::uint64_t{1} << (bit & 63);
        const bool seen = (word & mask) != 0;
        word |= mask;
        return seen;
    }
};

// Whether the `n` (at most 15) bytes at `a` and `b` are the same, read with fixed-size loads that
// stay within the n bytes.
[[gnu::always_inline]] inline bool SameShort(const char* a, const char* b, std::size_t n)
{
    if (n >= 8)
    {
        std::uint64_t a0, a1, b0, b1;
        std::memcpy(&a0, a, 8);
        std::memcpy(&b0, b, 8);
        std::memcpy(&a1, a + n - 8, 8);
        std::memcpy(&b1, b + n - 8, 8);
        return ((a0 ^ b0) | (a1 ^ b1)) == 0;
    }
    if (n >= 4)
    {
        std::uint32_t a0, a1, b0, b1;
        std::memcpy(&a0, a, 4);
        std::memcpy(&b0, b, 4);
        std::memcpy(&a1, a + n - 4, 4);
        std::memcpy(&b1, b + n - 4, 4);
        return ((a0 ^ b0) | (a1 ^ b1)) == 0;
    }
    return n == 0 || (a[0] == b[0] && a[n / 2] == b[n / 2] && a[n - 1] == b[n - 1]);
}

// Whether `key`, of at most 15 bytes, is the text at `stored`, which has room for 16; with
// `readable` (16 bytes of the key may be read) one compare of both blocks.
[[gnu::always_inline]] inline bool SameKeyText(std::string_view key, const char* stored, bool readable)
{
#if defined(__SSE2__)
    if (readable)
    {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(key.data()));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(stored));
        const unsigned wanted = (1u << key.size()) - 1;
        return (static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(a, b))) & wanted) == wanted;
    }
#endif
    return SameShort(key.data(), stored, key.size());
}

inline std::uint32_t Reserved(std::uint32_t siblingSize) { return std::min(siblingSize, MAX_RESERVED); }

// Room left over from a sibling's size goes back when it is more than the structure uses.
template <typename Vector>
void Trim(Vector& items)
{
    if (items.capacity() > items.size() * 2 + 4)
        items.shrink_to_fit();
}
}

void JsonTextBuilder::Grow(std::size_t count)
{
    // Growing by doubling keeps the filling of new room proportional to what is written.
    m_text.resize(std::max({m_text.size() * 2, std::size_t{256}, m_size + count}));
}

std::size_t JSON::StringIterator::WordEnd() const
{
    const std::uint8_t* p = m_cursor;
    while (p < m_end && !IsDelimiter(*p))
        ++p;
    return static_cast<std::size_t>(p - m_data);
}

bool JSON::StringIterator::MatchWord(std::string_view word, std::size_t wordEndIndex) const
{
    const std::size_t count = wordEndIndex - Index();
    if (count != word.size())
        return false;
    const std::span<const std::uint8_t> bytes(m_cursor, count);
    const std::span<const std::uint8_t> literal(reinterpret_cast<const std::uint8_t*>(word.data()), word.size());
    return ByteArrayUtils::Equals(bytes, 0, static_cast<int>(count), literal, 0, static_cast<int>(count));
}

// Inlined where values are read: an integer of up to seven digits, the commonest number, is read
// from one word without a call, and a decimal of up to seven digits on each side of its point
// from two.
[[gnu::always_inline]] inline void JSON::StringIterator::ReadNumber(JsonValue& into)
{
    const std::uint8_t* const start = m_cursor;
    if constexpr (std::endian::native == std::endian::little)
    {
        const bool negative = start < m_end && *start == '-';
        const std::uint8_t* const digits = negative ? start + 1 : start;
        if (m_end - digits >= 8)
        {
            std::uint64_t word;
            std::memcpy(&word, digits, 8);
            const unsigned count = LeadingDigits(word);
            if (count != 0 && count < 8)
            {
                // The byte after the digits is in the word already: no load waits on the count.
                const auto after = static_cast<std::uint8_t>(word >> (8 * count));
                if (IsDelimiter(after))
                {
                    const std::uint64_t value = DigitsValue(word, count);
                    m_cursor = digits + count;
                    JsonReaderAccess::SetInteger(into, static_cast<std::int64_t>(negative ? 0 - value : value));
                    return;
                }
                const std::uint8_t* const fraction = digits + count + 1;
                if (after == '.' && m_end - fraction >= 8)
                {
                    std::uint64_t fractionWord;
                    std::memcpy(&fractionWord, fraction, 8);
                    const unsigned fractionCount = LeadingDigits(fractionWord);
                    if (fractionCount != 0 && fractionCount < 8 &&
                        IsDelimiter(static_cast<std::uint8_t>(fractionWord >> (8 * fractionCount))))
                    {
                        // At most 14 digits: the mantissa and the power of ten are exact, so one
                        // division rounds as the converter does.
                        const std::uint64_t mantissa = DigitsValue(word, count) * POWERS_OF_TEN[fractionCount] +
                                                       DigitsValue(fractionWord, fractionCount);
                        const double value = static_cast<double>(mantissa) / EXACT_POWERS_OF_TEN[fractionCount];
                        const std::uint8_t* p = fraction + fractionCount;
                        while (p < m_end && IsConverterSpace(*p))
                            ++p;
                        m_cursor = p;
                        JsonReaderAccess::SetDouble(into, negative ? -value : value);
                        return;
                    }
                }
            }
        }
    }
    ReadPlainNumber(into);
}

void JSON::StringIterator::ReadPlainNumber(JsonValue& into)
{
    // Most numbers are plain integers or short decimals that end at a delimiter: read them in
    // one pass.
    const std::uint8_t* const start = m_cursor;
    if (start >= m_end)
        return;
    const bool negative = *start == '-';
    const std::uint8_t* const digits = negative ? start + 1 : start;
    std::uint64_t value;
    const std::uint8_t* const integerEnd = ReadDigits(digits, m_end, value);
    if (integerEnd == m_end || IsDelimiter(*integerEnd))
    {
        m_cursor = integerEnd;
        JsonReaderAccess::SetInteger(into, static_cast<std::int64_t>(negative ? 0 - value : value));
        return;
    }
    double number;
    if (const std::uint8_t* numberEnd = ReadExactDouble(integerEnd, m_end, value, integerEnd - digits, negative, number))
    {
        m_cursor = numberEnd;
        JsonReaderAccess::SetDouble(into, number);
        return;
    }
    ReadNumberSlow(into);
}

void JSON::StringIterator::ReadNumberSlow(JsonValue& into)
{
    const std::uint8_t* const start = m_cursor;
    const std::uint8_t* p = start;
    const bool negative = *p == '-';
    if (negative)
        ++p;
    std::uint64_t value = 0;
    while (p < m_end)
    {
        const unsigned digit = static_cast<unsigned>(*p) - '0';
        if (digit > 9)
            break;
        value = value * 10 + digit;
        ++p;
    }
    const std::uint8_t* const integerEnd = p;

    bool isDouble = false;
    while (p < m_end && !IsDelimiter(*p))
    {
        const std::uint8_t c = *p;
        isDouble = isDouble || c == '.' || c == 'e' || c == 'E';
        ++p;
    }
    if (!isDouble)
    {
        m_cursor = integerEnd;
        JsonReaderAccess::SetInteger(into, static_cast<std::int64_t>(negative ? 0 - value : value));
        return;
    }

    const std::size_t available = static_cast<std::size_t>(m_end - start);
    const int length = available > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(available);
    int processed = 0;
    const double number = DoubleReader().StringToDouble(reinterpret_cast<const char*>(start), length, &processed);
    if (processed <= 0)
    {
        // Nothing the converter accepts (such as "-."): move past the token, which reads as null.
        m_cursor = p;
        return;
    }
    m_cursor = start + processed;
    JsonReaderAccess::SetDouble(into, number);
}

void JSON::StringIterator::Dispose()
{
    m_data = nullptr;
    m_cursor = nullptr;
    m_end = nullptr;
}

JsonValue JSON::Parser::Parse(std::span<const std::uint8_t> bytes)
{
    Parser parser(bytes);
    JsonValue value;
    parser.ParseValue(value);
    return value;
}

JSON::Parser::TOKEN JSON::Parser::NextToken()
{
    std::uint8_t c;
    do
        c = m_json.Read();
    while (c == ' ' || c == '\t' || c == '\n' || c == '\r');

    switch (c)
    {
    case StringIterator::END: return NONE;
    case '{': return CURLY_OPEN;
    case '}': return CURLY_CLOSE;
    case '[': return SQUARED_OPEN;
    case ']': return SQUARED_CLOSE;
    case ':': return COLON;
    case ',': return COMMA;
    case '"': return STRING;
    case '-':
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9': m_json.Backstep(); return NUMBER;
    default: break;
    }

    m_json.Backstep();
    const std::size_t end = m_json.WordEnd();
    TOKEN token = NONE;
    if (m_json.MatchWord(s_falseToken, end))
        token = FALSE;
    else if (m_json.MatchWord(s_trueToken, end))
        token = TRUE;
    else if (m_json.MatchWord(s_nullToken, end))
        token = NULL_TOKEN;
    m_json.Seek(end);
    return token;
}

[[gnu::always_inline]] inline bool JSON::Parser::Readable(std::string_view text, std::size_t count) const
{
    const auto at = reinterpret_cast<std::uintptr_t>(text.data());
    const auto begin = reinterpret_cast<std::uintptr_t>(m_json.Data());
    return (at >= begin && at - begin + count <= m_json.Length()) || m_text.Spans(text.data(), count);
}

// Inlined where strings are read: a key or a short text that ends within 16 bytes, with nothing
// to decode, is found from one load.
[[gnu::always_inline]] inline std::string_view JSON::Parser::ParseString(bool& readable)
{
#if defined(__SSE2__)
    const std::uint8_t* const start = m_json.Cursor();
    if (m_json.End() - start >= 16)
    {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(start));
        const unsigned quotes = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8('"'))));
        if (quotes != 0)
        {
            const unsigned length = static_cast<unsigned>(std::countr_zero(quotes));
            const unsigned before = (1u << length) - 1;
            const unsigned backslashes =
                static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(block, _mm_set1_epi8('\\'))));
            const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(block)) & before;
            // Names carry a letter or two from beyond ASCII: checked here, not by the long way.
            if ((backslashes & before) == 0 && (high == 0 || WellFormedBytes(start, high, length)))
            {
                m_json.SetCursor(start + length + 1);
                readable = true;  // the 16 bytes loaded
                return {reinterpret_cast<const char*>(start), length};
            }
        }
    }
#endif
    const std::string_view text = ParseLongString();
    readable = Readable(text, 16);
    return text;
}

[[gnu::always_inline]] inline void JSON::Parser::ReadString(JsonValue& into)
{
    bool readable;
    const std::string_view text = ParseString(readable);
    JsonReaderAccess::SetString(into, text, readable);
}

// `next` is the byte at the reader's position, after whitespace; the common first bytes of a
// value are read straight away, the rest through the tokens. Inlined into the structure loops,
// so that a number or a string costs no call of its own.
[[gnu::always_inline]] inline void JSON::Parser::ParseValueAt(std::uint8_t next, JsonValue& into)
{
    switch (next)
    {
    case '"': m_json.Skip(1); ReadString(into); return;
    case '{': m_json.Skip(1); ParseObject(into); return;
    case '[': m_json.Skip(1); ParseArray(into); return;
    case '-':
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
    case '8':
    case '9': m_json.ReadNumber(into); return;
    default: ParseByToken(NextToken(), into); return;
    }
}

[[gnu::always_inline]] inline void JSON::Parser::ParseValue(JsonValue& into)
{
    m_json.SkipWhitespace();
    ParseValueAt(m_json.Peek(), into);
}

void JSON::Parser::ParseByToken(TOKEN token, JsonValue& into)
{
    switch (token)
    {
    case CURLY_OPEN: ParseObject(into); return;
    case SQUARED_OPEN: ParseArray(into); return;
    case STRING: ReadString(into); return;
    case NUMBER: m_json.ReadNumber(into); return;
    case TRUE: JsonReaderAccess::SetBool(into, true); return;
    case FALSE: JsonReaderAccess::SetBool(into, false); return;
    default: return;
    }
}

void JSON::Parser::SkipNested()
{
    const std::uint8_t* p = m_json.Cursor();
    const std::uint8_t* const end = m_json.End();
    int level = 1;
    while (p < end && level > 0)
    {
        const std::uint8_t c = *p++;
        if (c == '"')
        {
            while (p < end)
            {
                const std::uint8_t s = *p++;
                if (s == '\\')
                    ++p;
                else if (s == '"')
                    break;
            }
        }
        else if (c == '{' || c == '[')
            ++level;
        else if (c == '}' || c == ']')
            --level;
    }
    m_json.SetCursor(p < end ? p : end);
}

void JSON::Parser::ParseObject(JsonValue& into)
{
    if (m_depth >= MAX_DEPTH)
    {
        SkipNested();
        return;
    }
    ++m_depth;
    std::uint32_t& siblingSize = m_objectSizes[std::min(m_depth, HINT_LEVELS) - 1];
    JsonDictionary& dictionary = JsonReaderAccess::MakeDictionary(into);
    std::vector<JsonDictionary::Entry>& entries = JsonReaderAccess::Entries(dictionary);
    // Without a sibling to go by, room for a typical record at once instead of growing to it.
    entries.reserve(siblingSize != 0 ? Reserved(siblingSize) : FIRST_OBJECT_ROOM);
    KeyFilter seenKeys;
    const int level = std::min(m_depth, HINT_LEVELS) - 1;
    std::uint8_t& siblingKeyCount = m_siblingKeyCounts[level];
    SiblingKeys& siblingKeys = m_siblingKeys[level];
    // While every key so far is the sibling's key at the same position, the keys are distinct.
    // Levels past the last share its record, which a nested object could change under this one;
    // the outermost object has no siblings.
    const bool unrecorded = m_depth >= HINT_LEVELS || m_depth == 1;
    bool followsSibling = siblingKeyCount != 0 && !unrecorded;

    for (;;)
    {
        std::string_view key;
        bool readable;
        const std::uint8_t* const at = m_json.Cursor();
        // Compact text puts the next key right after the comma: both taken at once.
        if (m_json.End() - at >= 2 && at[0] == ',' && at[1] == '"')
        {
            m_json.Skip(2);
            key = ParseString(readable);
        }
        else if (m_json.SkipWhitespace(); m_json.Peek() == '"')
        {
            m_json.Skip(1);
            key = ParseString(readable);
        }
        else if (m_json.Peek() == ',')
        {
            m_json.Skip(1);
            continue;
        }
        else if (m_json.Peek() == '}')
        {
            m_json.Skip(1);
            break;
        }
        else
        {
            const TOKEN token = NextToken();
            if (token == NONE)
            {
                --m_depth;
                JsonReaderAccess::Clear(into);
                return;
            }
            if (token == CURLY_CLOSE)
                break;
            // Any other token leaves the key to be read from where the reader stands.
            key = ParseString(readable);
        }

        m_json.SkipWhitespace();
        if (m_json.Peek() == ':')
            m_json.Skip(1);
        else
        {
            NextToken();  // consumed as the token would be, so the parent reads on from there
            --m_depth;
            JsonReaderAccess::Clear(into);
            return;
        }

        // A repeated key takes the new value at its first position.
        std::size_t position = JsonReaderAccess::NOT_FOUND;
        const std::size_t index = entries.size();
        if (!followsSibling || index >= siblingKeyCount || key.size() != siblingKeys.m_lengths[index] ||
            !SameKeyText(key, siblingKeys.m_texts[index], readable))
        {
            if (followsSibling)
            {
                // The filter learns the keys it skipped.
                followsSibling = false;
                for (const JsonDictionary::Entry& entry : entries)
                    seenKeys.Check(entry.first);
            }
            position = JsonReaderAccess::Find(dictionary, key, seenKeys);
        }
        JsonValue* value;
        if (position != JsonReaderAccess::NOT_FOUND)
        {
            value = &entries[position].second;
            JsonReaderAccess::Clear(*value);
        }
        else
            value = &JsonReaderAccess::Append(dictionary, key, readable);
        ParseValue(*value);
    }
    --m_depth;
    Trim(entries);
    siblingSize = static_cast<std::uint32_t>(entries.size());
    if (!unrecorded && (!followsSibling || entries.size() != siblingKeyCount))
    {
        siblingKeyCount = 0;
        if (entries.size() <= SIBLING_KEYS)
        {
            for (std::size_t i = 0; i < entries.size(); ++i)
            {
                const std::string& key = entries[i].first;
                // Its room holds 16 bytes (the text and the terminator) at least.
                if (key.size() > JsonReaderAccess::SHORT_TEXT || key.capacity() < JsonReaderAccess::SHORT_TEXT)
                    return;
                siblingKeys.m_lengths[i] = static_cast<std::uint8_t>(key.size());
                std::memcpy(siblingKeys.m_texts[i], key.data(), 16);
            }
            siblingKeyCount = static_cast<std::uint8_t>(entries.size());
        }
    }
}

void JSON::Parser::ParseArray(JsonValue& into)
{
    if (m_depth >= MAX_DEPTH)
    {
        SkipNested();
        return;
    }
    ++m_depth;
    std::uint32_t& siblingSize = m_arraySizes[std::min(m_depth, HINT_LEVELS) - 1];
    JsonList& list = JsonReaderAccess::MakeList(into);
    if (siblingSize != 0)
        list.reserve(Reserved(siblingSize));

    for (;;)
    {
        m_json.SkipWhitespace();
        const std::uint8_t next = m_json.Peek();
        switch (next)
        {
        case ',': m_json.Skip(1); continue;
        case ']':
            m_json.Skip(1);
            --m_depth;
            Trim(list);
            siblingSize = static_cast<std::uint32_t>(list.size());
            return;
        case '"':
        case '{':
        case '[':
        case '-':
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9': ParseValueAt(next, list.emplace_back()); continue;
        default: break;
        }
        const TOKEN token = NextToken();
        if (token == NONE)
        {
            --m_depth;
            JsonReaderAccess::Clear(into);
            return;
        }
        ParseByToken(token, list.emplace_back());
    }
}

std::string_view JSON::Parser::ParseLongString()
{
    const std::uint8_t* const start = m_json.Cursor();
    const std::uint8_t* const end = m_json.End();
    const std::uint8_t* const plainEnd = PlainRunEnd(m_json.Data(), start, end);
    if (plainEnd < end && *plainEnd == '"')
    {
        m_json.SetCursor(plainEnd + 1);
        return {reinterpret_cast<const char*>(start), static_cast<std::size_t>(plainEnd - start)};
    }
    return ParseStringSlow(start, plainEnd);
}

std::string_view JSON::Parser::ParseStringSlow(const std::uint8_t* start, const std::uint8_t* plainEnd)
{
    const std::uint8_t* const data = m_json.Data();
    const std::size_t length = m_json.Length();
    JsonTextBuilder& builder = m_text;
    builder.Clear();
    Utf16Sink sink(builder);
    sink.Raw(start, static_cast<std::size_t>(plainEnd - start));

    std::size_t i = static_cast<std::size_t>(plainEnd - data);
    // Reads like the iterator: the end marker at the end of the text, without advancing.
    auto read = [&]() -> std::uint8_t { return i < length ? data[i++] : StringIterator::END; };
    auto finish = [&]() {
        m_json.Seek(i);
        return builder.View();
    };
    for (;;)
    {
        if (!sink.Pending())
        {
            // Plain bytes and short escapes go straight into the builder, a chunk at a time.
            char* const begin = builder.Reserve(SLOW_CHUNK + CHUNK_SLACK);
            char* out = begin;
            CopyPlainAndShortEscapes(data, length, i, out, begin + SLOW_CHUNK);
            builder.Advance(static_cast<std::size_t>(out - begin));
            if (out >= begin + SLOW_CHUNK)
                continue;
        }

        const std::uint8_t c = read();
        if (c == '"' || c == StringIterator::END)
            break;
        if (c == '\\')
        {
            const std::uint8_t escaped = read();
            switch (escaped)
            {
            case StringIterator::END: sink.Flush(); return finish();
            case '"':
            case '\\':
            case '/': sink.Ascii(static_cast<char>(escaped)); break;
            case 'b': sink.Ascii('\b'); break;
            case 'f': sink.Ascii('\f'); break;
            case 'n': sink.Ascii('\n'); break;
            case 'r': sink.Ascii('\r'); break;
            case 't': sink.Ascii('\t'); break;
            case 'u':
            {
                std::uint32_t unit = 0;
                for (int k = 0; k < 4; ++k)
                {
                    const int digit = JsonScan::HexValue(read());
                    if (digit < 0)
                        throw FormatException("A \\u escape in a JSON string is not followed by four hexadecimal digits.");
                    unit = unit * 16 + static_cast<std::uint32_t>(digit);
                }
                sink.Unit(unit);
                break;
            }
            default: break;  // an unknown escape drops both bytes
            }
            continue;
        }

        if (const int wellFormed = JsonScan::WellFormedLength(data, i - 1, length))
        {
            sink.Raw(data + i - 1, static_cast<std::size_t>(wellFormed));
            i += static_cast<std::size_t>(wellFormed - 1);
        }
        else if (c < 0xC0)
        {
            // A continuation byte without a lead stands for the code of the same value.
            sink.Unit(c);
        }
        else if (c < 0xE0)
        {
            const std::uint8_t b1 = read();
            if (b1 == StringIterator::END)
                continue;
            sink.Unit(((c & 0x1Fu) << 6) | (b1 & 0x3Fu));
        }
        else if (c < 0xF0)
        {
            const std::uint8_t b1 = read();
            if (b1 == StringIterator::END)
                continue;
            const std::uint8_t b2 = read();
            if (b2 == StringIterator::END)
                continue;
            sink.Unit(((c & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu));
        }
        else
        {
            const std::uint8_t b1 = read();
            if (b1 == StringIterator::END)
                continue;
            const std::uint8_t b2 = read();
            if (b2 == StringIterator::END)
                continue;
            const std::uint8_t b3 = read();
            if (b3 == StringIterator::END)
                continue;
            const std::int32_t cp = static_cast<std::int32_t>(((c & 0x07u) << 18) | ((b1 & 0x3Fu) << 12) |
                                                              ((b2 & 0x3Fu) << 6) | (b3 & 0x3Fu));
            // Out-of-range leads give units outside a valid pair, which the sink replaces.
            sink.Unit(static_cast<std::uint32_t>(0xD800 + ((cp - 0x10000) >> 10)) & 0xFFFFu);
            sink.Unit(0xDC00u + (static_cast<std::uint32_t>(cp) & 0x3FFu));
        }
    }
    sink.Flush();
    return finish();
}
