#include "core/json/JsonParser.h"

#include "core/json/JsonScan.h"

#include <double-conversion/string-to-double.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
// Stand-in for the shared pool of text builders: one idle list per thread, so a parse borrows a
// builder that keeps its capacity from earlier parses.
thread_local std::vector<std::unique_ptr<std::string>> t_idleBuilders;

std::string* PopBuilder()
{
    if (t_idleBuilders.empty())
        return new std::string();
    std::string* builder = t_idleBuilders.back().release();
    t_idleBuilders.pop_back();
    return builder;
}

void PushBuilder(std::string* builder)
{
    if (builder == nullptr)
        return;
    builder->clear();
    t_idleBuilders.emplace_back(builder);
}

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
    explicit Utf16Sink(std::string& out) : m_out(out) {}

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

    void Raw(const std::uint8_t* bytes, std::size_t count)
    {
        Flush();
        m_out.append(reinterpret_cast<const char*>(bytes), count);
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
        char bytes[4];
        int count;
        if (cp < 0x80)
        {
            m_out.push_back(static_cast<char>(cp));
            return;
        }
        if (cp < 0x800)
        {
            bytes[0] = static_cast<char>(0xC0 | (cp >> 6));
            bytes[1] = static_cast<char>(0x80 | (cp & 0x3F));
            count = 2;
        }
        else if (cp < 0x10000)
        {
            bytes[0] = static_cast<char>(0xE0 | (cp >> 12));
            bytes[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            bytes[2] = static_cast<char>(0x80 | (cp & 0x3F));
            count = 3;
        }
        else
        {
            bytes[0] = static_cast<char>(0xF0 | (cp >> 18));
            bytes[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            bytes[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            bytes[3] = static_cast<char>(0x80 | (cp & 0x3F));
            count = 4;
        }
        m_out.append(bytes, static_cast<std::size_t>(count));
    }

    std::string& m_out;
    std::uint32_t m_pendingHigh = 0;
};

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

std::size_t JSON::StringIterator::WordEnd() const
{
    std::size_t i = m_currentIndex;
    while (i < m_length && !IsDelimiter(m_data[i]))
        ++i;
    return i;
}

bool JSON::StringIterator::MatchWord(std::string_view word, std::size_t wordEndIndex) const
{
    return wordEndIndex - m_currentIndex == word.size() &&
           std::memcmp(m_data + m_currentIndex, word.data(), word.size()) == 0;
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

JSON::Parser::Parser(std::span<const std::uint8_t> bytes) : m_stringBuilder(PopBuilder()), m_json(bytes) {}

void JSON::Parser::Dispose()
{
    PushBuilder(m_stringBuilder);
    m_stringBuilder = nullptr;
    m_json.Dispose();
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
    JsonDictionary dictionary;
    std::string keyCopy;
    for (;;)
    {
        const TOKEN token = NextToken();
        if (token == COMMA)
            continue;
        if (token == NONE)
        {
            --m_depth;
            return JsonValue();
        }
        if (token == CURLY_CLOSE)
        {
            --m_depth;
            return JsonValue(std::move(dictionary));
        }

        bool inBuilder = false;
        std::string_view key = ParseString(inBuilder);
        if (inBuilder)
        {
            // The value's strings reuse the builder.
            keyCopy.assign(key);
            key = keyCopy;
        }
        if (NextToken() != COLON)
        {
            --m_depth;
            return JsonValue();
        }
        dictionary.Set(key, ParseValue());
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
    JsonList list;
    for (;;)
    {
        const TOKEN token = NextToken();
        if (token == COMMA)
            continue;
        if (token == NONE)
        {
            --m_depth;
            return JsonValue();
        }
        if (token == SQUARED_CLOSE)
        {
            --m_depth;
            return JsonValue(std::move(list));
        }
        list.push_back(ParseByToken(token));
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
    std::string& builder = *m_stringBuilder;
    builder.clear();
    Utf16Sink sink(builder);
    sink.Raw(data + start, plainEnd - start);
    m_json.Seek(plainEnd);

    for (;;)
    {
        const std::uint8_t c = m_json.Read();
        if (c == '"' || c == StringIterator::END)
            break;
        if (c == '\\')
        {
            const std::uint8_t escaped = m_json.Read();
            switch (escaped)
            {
            case StringIterator::END: sink.Flush(); return builder;
            case '"':
            case '\\':
            case '/': sink.Unit(escaped); break;
            case 'b': sink.Unit(0x08); break;
            case 'f': sink.Unit(0x0C); break;
            case 'n': sink.Unit(0x0A); break;
            case 'r': sink.Unit(0x0D); break;
            case 't': sink.Unit(0x09); break;
            case 'u':
            {
                std::uint32_t unit = 0;
                for (int k = 0; k < 4; ++k)
                {
                    const int digit = JsonScan::HexValue(m_json.Read());
                    if (digit < 0)
                        throw JsonFormatError("A \\u escape in a JSON string is not followed by four hexadecimal digits.");
                    unit = unit * 16 + static_cast<std::uint32_t>(digit);
                }
                sink.Unit(unit);
                break;
            }
            default: break;  // an unknown escape drops both bytes
            }
        }
        else if (c < 0xC0)
        {
            // ASCII, and continuation bytes without a lead, stand for the code of the same value.
            sink.Unit(c);
        }
        else if (c < 0xE0)
        {
            const std::uint8_t b1 = m_json.Read();
            if (b1 == StringIterator::END)
                continue;
            sink.Unit(((c & 0x1Fu) << 6) | (b1 & 0x3Fu));
        }
        else if (c < 0xF0)
        {
            const std::uint8_t b1 = m_json.Read();
            if (b1 == StringIterator::END)
                continue;
            const std::uint8_t b2 = m_json.Read();
            if (b2 == StringIterator::END)
                continue;
            sink.Unit(((c & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu));
        }
        else
        {
            const std::uint8_t b1 = m_json.Read();
            if (b1 == StringIterator::END)
                continue;
            const std::uint8_t b2 = m_json.Read();
            if (b2 == StringIterator::END)
                continue;
            const std::uint8_t b3 = m_json.Read();
            if (b3 == StringIterator::END)
                continue;
            const std::int32_t cp = static_cast<std::int32_t>(((c & 0x07u) << 18) | ((b1 & 0x3Fu) << 12) |
                                                              ((b2 & 0x3Fu) << 6) | (b3 & 0x3Fu));
            // Out-of-range leads give units outside a valid pair, which the sink replaces.
            sink.Unit(static_cast<std::uint32_t>(0xD800 + ((cp - 0x10000) >> 10)) & 0xFFFFu);
            sink.Unit(0xDC00u + (static_cast<std::uint32_t>(cp) & 0x3FFu));
        }

        const std::size_t runStart = m_json.Index();
        const std::size_t runEnd = PlainRunEnd(data, runStart, length);
        if (runEnd > runStart)
        {
            sink.Raw(data + runStart, runEnd - runStart);
            m_json.Seek(runEnd);
        }
    }
    sink.Flush();
    return builder;
}
