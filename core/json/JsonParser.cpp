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
#include <vector>

namespace
{
// Stacks kept per thread, so a parse reuses the room that earlier ones grew.
thread_local std::vector<std::unique_ptr<JSON::Parser::Scratch>> t_idleScratch;

// Scratch grown beyond these by one very large text is not kept for the next.
constexpr std::size_t KEPT_TEXT_BYTES = 1 << 20;
constexpr std::size_t KEPT_STACK_ENTRIES = 4096;

JSON::Parser::Scratch* PopScratch()
{
    if (t_idleScratch.empty())
        return new JSON::Parser::Scratch();
    JSON::Parser::Scratch* scratch = t_idleScratch.back().release();
    t_idleScratch.pop_back();
    return scratch;
}

void PushScratch(JSON::Parser::Scratch* scratch)
{
    if (scratch == nullptr)
        return;
    scratch->m_members.clear();
    scratch->m_elements.clear();
    if (scratch->m_members.capacity() > KEPT_STACK_ENTRIES)
        scratch->m_members = std::vector<JsonDictionary::Entry>();
    if (scratch->m_elements.capacity() > KEPT_STACK_ENTRIES)
        scratch->m_elements = std::vector<JsonValue>();
    t_idleScratch.emplace_back(scratch);
}
}

JSON::Parser::Parser(std::span<const std::uint8_t> bytes)
    : m_stringBuilder(StringUtils::Pop()),
      m_text(m_stringBuilder->Str()),
      m_scratch(PopScratch()),
      m_json(bytes),
      m_memberStack(m_scratch->m_members),
      m_elementStack(m_scratch->m_elements)
{
}

void JSON::Parser::Dispose()
{
    PushScratch(m_scratch);
    m_scratch = nullptr;
    if (m_stringBuilder)
    {
        // One very long string should not keep its room in the shared pool.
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
// Beyond this many members, repeated keys are found through the dictionary's index.
constexpr std::size_t LARGE_OBJECT = 16;

bool IsDelimiter(std::uint8_t c)
{
    switch (c)
    {
    case ' ':
    case '\t':
    case '\n':
    case '\r':
    case '"':
    case ',':
    case ':':
    case '[':
    case ']':
    case '{':
    case '}': return true;
    default: return false;
    }
}

const double_conversion::StringToDoubleConverter& DoubleReader()
{
    using Conv = double_conversion::StringToDoubleConverter;
    static const Conv converter(Conv::ALLOW_TRAILING_JUNK | Conv::ALLOW_TRAILING_SPACES | Conv::ALLOW_SPACES_AFTER_SIGN,
                                0.0, std::nan(""), nullptr, nullptr);
    return converter;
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

// Bytes the escaped-string loop writes between two checks of the builder's room.
constexpr std::size_t SLOW_CHUNK = 256;

// Plain bytes from `i`: everything but quotes, backslashes and bytes from 0x80 that do not
// start a well-formed UTF-8 sequence.
std::size_t PlainRunEnd(const std::uint8_t* p, std::size_t i, std::size_t n)
{
    for (;;)
    {
        i = JsonScan::FindQuoteBackslashOrHigh(p, i, n);
        if (i >= n || p[i] < 0x80)
            return i;
        const int length = JsonScan::WellFormedLength(p, i, n);
        if (length == 0)
            return i;
        i += static_cast<std::size_t>(length);
    }
}
}

void JsonTextBuilder::Grow(std::size_t count)
{
    // Growing by doubling keeps the filling of new room proportional to what is written.
    m_text.resize(std::max({m_text.size() * 2, std::size_t{256}, m_size + count}));
}

std::size_t JSON::StringIterator::WordEnd() const
{
    std::size_t i = m_currentIndex;
    while (i < m_length && !IsDelimiter(m_data[i]))
        ++i;
    return i;
}

bool JSON::StringIterator::MatchWord(std::string_view word, std::size_t wordEndIndex) const
{
    const std::size_t count = wordEndIndex - m_currentIndex;
    if (count != word.size())
        return false;
    const std::span<const std::uint8_t> bytes(m_data + m_currentIndex, count);
    const std::span<const std::uint8_t> literal(reinterpret_cast<const std::uint8_t*>(word.data()), word.size());
    return ByteArrayUtils::Equals(bytes, 0, static_cast<int>(count), literal, 0, static_cast<int>(count));
}

JsonValue JSON::StringIterator::ReadNumber()
{
    const std::size_t start = m_currentIndex;
    if (start >= m_length)
        return JsonValue();

    // Most numbers are plain integers that end at a delimiter: read them in one pass.
    std::size_t i = start;
    const bool negative = m_data[i] == '-';
    if (negative)
        ++i;
    std::uint64_t value = 0;
    while (i < m_length)
    {
        const unsigned digit = static_cast<unsigned>(m_data[i]) - '0';
        if (digit > 9)
            break;
        value = value * 10 + digit;
        ++i;
    }
    const std::size_t integerEnd = i;

    bool isDouble = false;
    while (i < m_length && !IsDelimiter(m_data[i]))
    {
        const std::uint8_t c = m_data[i];
        isDouble = isDouble || c == '.' || c == 'e' || c == 'E';
        ++i;
    }
    if (!isDouble)
    {
        m_currentIndex = integerEnd;
        return JsonValue(static_cast<std::int64_t>(negative ? 0 - value : value));
    }

    const std::size_t available = m_length - start;
    const int length = available > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(available);
    int processed = 0;
    const double number =
        DoubleReader().StringToDouble(reinterpret_cast<const char*>(m_data + start), length, &processed);
    if (processed <= 0)
    {
        // Nothing the converter accepts (such as "-."): move past the token, which reads as null.
        m_currentIndex = i;
        return JsonValue();
    }
    m_currentIndex = start + static_cast<std::size_t>(processed);
    return JsonValue(number);
}

void JSON::StringIterator::Dispose()
{
    m_data = nullptr;
    m_length = 0;
    m_currentIndex = 0;
}

JsonValue JSON::Parser::Parse(std::span<const std::uint8_t> bytes)
{
    Parser parser(bytes);
    return parser.ParseValue();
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

JsonValue JSON::Parser::ParseByToken(TOKEN token)
{
    switch (token)
    {
    case CURLY_OPEN: return ParseObject();
    case SQUARED_OPEN: return ParseArray();
    case STRING:
    {
        bool inBuilder = false;
        return JsonValue(std::string(ParseString(inBuilder)));
    }
    case NUMBER: return m_json.ReadNumber();
    case TRUE: return JsonValue(true);
    case FALSE: return JsonValue(false);
    default: return JsonValue();
    }
}

void JSON::Parser::SkipNested()
{
    const std::uint8_t* data = m_json.Data();
    const std::size_t length = m_json.Length();
    std::size_t i = m_json.Index();
    int level = 1;
    while (i < length && level > 0)
    {
        const std::uint8_t c = data[i++];
        if (c == '"')
        {
            while (i < length)
            {
                const std::uint8_t s = data[i++];
                if (s == '\\')
                    ++i;
                else if (s == '"')
                    break;
            }
        }
        else if (c == '{' || c == '[')
            ++level;
        else if (c == '}' || c == ']')
            --level;
    }
    m_json.Seek(i < length ? i : length);
}

JsonValue JSON::Parser::ParseObject()
{
    if (m_depth >= MAX_DEPTH)
    {
        SkipNested();
        return JsonValue();
    }
    ++m_depth;
    const std::size_t base = m_memberStack.size();
    // Small objects collect their members on the stack; one that outgrows a linear scan for
    // repeated keys moves into a dictionary with an index.
    JsonDictionary large;
    bool isLarge = false;
    std::string keyCopy;
    auto finish = [&](bool complete) {
        --m_depth;
        if (!complete)
        {
            m_memberStack.resize(base);
            return JsonValue();
        }
        if (isLarge)
            return JsonValue(std::move(large));
        std::vector<JsonDictionary::Entry> entries(std::make_move_iterator(m_memberStack.begin() + base),
                                                   std::make_move_iterator(m_memberStack.end()));
        m_memberStack.resize(base);
        return JsonValue(JsonDictionary::FromDistinctEntries(std::move(entries)));
    };

    for (;;)
    {
        const TOKEN token = NextToken();
        if (token == COMMA)
            continue;
        if (token == NONE)
            return finish(false);
        if (token == CURLY_CLOSE)
            return finish(true);

        bool inBuilder = false;
        std::string_view key = ParseString(inBuilder);
        if (inBuilder)
        {
            // The value's strings reuse the builder.
            keyCopy.assign(key);
            key = keyCopy;
        }
        if (NextToken() != COLON)
            return finish(false);
        JsonValue value = ParseValue();

        if (isLarge)
        {
            large.Set(key, std::move(value));
            continue;
        }
        bool replaced = false;
        for (std::size_t i = base; i < m_memberStack.size(); ++i)
        {
            if (m_memberStack[i].first == key)
            {
                m_memberStack[i].second = std::move(value);
                replaced = true;
                break;
            }
        }
        if (replaced)
            continue;
        m_memberStack.emplace_back(std::string(key), std::move(value));
        if (m_memberStack.size() - base > LARGE_OBJECT)
        {
            std::vector<JsonDictionary::Entry> entries(std::make_move_iterator(m_memberStack.begin() + base),
                                                       std::make_move_iterator(m_memberStack.end()));
            m_memberStack.resize(base);
            large = JsonDictionary::FromDistinctEntries(std::move(entries));
            isLarge = true;
        }
    }
}

JsonValue JSON::Parser::ParseArray()
{
    if (m_depth >= MAX_DEPTH)
    {
        SkipNested();
        return JsonValue();
    }
    ++m_depth;
    const std::size_t base = m_elementStack.size();
    for (;;)
    {
        const TOKEN token = NextToken();
        if (token == COMMA)
            continue;
        if (token == NONE)
        {
            --m_depth;
            m_elementStack.resize(base);
            return JsonValue();
        }
        if (token == SQUARED_CLOSE)
        {
            --m_depth;
            JsonList list(std::make_move_iterator(m_elementStack.begin() + base),
                          std::make_move_iterator(m_elementStack.end()));
            m_elementStack.resize(base);
            return JsonValue(std::move(list));
        }
        // The stack may move while the element is read, so it is pushed only once complete.
        JsonValue element = ParseByToken(token);
        m_elementStack.push_back(std::move(element));
    }
}

std::string_view JSON::Parser::ParseString(bool& inBuilder)
{
    const std::uint8_t* data = m_json.Data();
    const std::size_t length = m_json.Length();
    const std::size_t start = m_json.Index();
    const std::size_t end = PlainRunEnd(data, start, length);
    if (end < length && data[end] == '"')
    {
        inBuilder = false;
        m_json.Seek(end + 1);
        return {reinterpret_cast<const char*>(data + start), end - start};
    }
    inBuilder = true;
    return ParseStringSlow(start, end);
}

std::string_view JSON::Parser::ParseStringSlow(std::size_t start, std::size_t plainEnd)
{
    const std::uint8_t* data = m_json.Data();
    const std::size_t length = m_json.Length();
    JsonTextBuilder& builder = m_text;
    builder.Clear();
    Utf16Sink sink(builder);
    sink.Raw(data + start, plainEnd - start);

    std::size_t i = plainEnd;
    // Reads like the iterator: the end marker at the end of the text, without advancing.
    auto read = [&]() -> std::uint8_t { return i < length ? data[i++] : StringIterator::END; };
    for (;;)
    {
        if (!sink.Pending())
        {
            // Plain bytes and short escapes go straight into the builder, a chunk at a time.
            // The room past the chunk lets a whole block be stored before its end is known.
            char* const begin = builder.Reserve(SLOW_CHUNK + 16);
            char* const limit = begin + SLOW_CHUNK;
            char* out = begin;
            while (out < limit && i < length)
            {
#if defined(__SSE2__)
                if (i + 16 <= length)
                {
                    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block);
                    const __m128i hit = _mm_or_si128(
                        _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('"')), _mm_cmpeq_epi8(block, _mm_set1_epi8('\\'))),
                        block);
                    const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(hit));
                    const std::size_t plain = mask == 0 ? 16 : static_cast<std::size_t>(std::countr_zero(mask));
                    out += plain;
                    i += plain;
                    if (plain == 16)
                        continue;
                }
#endif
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
            builder.Advance(static_cast<std::size_t>(out - begin));
            if (out == limit)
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
            case StringIterator::END: sink.Flush(); m_json.Seek(i); return builder.View();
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
    m_json.Seek(i);
    return builder.View();
}
