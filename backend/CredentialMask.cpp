#include "backend/CredentialMask.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/AsciiText.h"

namespace Tarnby::Orvane {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

/// Index just past the string whose opening quote is at `start` (the end of the text when it
/// is unterminated).
std::size_t SkipString(std::string_view text, std::size_t start)
{
    std::size_t i = start + 1;
    while (i < text.size())
    {
        if (text[i] == '\\')
            i += 2;
        else if (text[i] == '"')
            return i + 1;
        else
            ++i;
    }
    return text.size();
}

/// Index just past the value that starts at `start`: a string, a balanced structure or a plain
/// token.
std::size_t SkipValue(std::string_view text, std::size_t start)
{
    if (start >= text.size())
        return start;
    if (text[start] == '"')
        return SkipString(text, start);
    int depth = 0;
    std::size_t i = start;
    while (i < text.size())
    {
        const char c = text[i];
        if (c == '"')
        {
            i = SkipString(text, i);
            continue;
        }
        if (c == '{' || c == '[')
            ++depth;
        else if (c == '}' || c == ']')
        {
            if (depth == 0)
                return i;
            if (--depth == 0)
                return i + 1;
        }
        else if (depth == 0 && (c == ',' || IsSpace(c)))
            return i;
        ++i;
    }
    return text.size();
}

/// How many JSON texts held inside string values are opened, one within another. A string
/// nested deeper than that is masked whole, so nothing can hide beyond the bound.
constexpr int NESTED_TEXT_DEPTH = 8;

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

/// The code unit of a \uXXXX escape at `at` (the backslash), or -1 when it is not a whole one.
std::int32_t CodeUnitAt(std::string_view text, std::size_t at)
{
    if (at + 6 > text.size() || text[at] != '\\' || text[at + 1] != 'u')
        return -1;
    std::int32_t unit = 0;
    for (std::size_t k = at + 2; k < at + 6; ++k)
    {
        const int digit = HexDigit(text[k]);
        if (digit < 0)
            return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

void AppendUtf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80)
        out += static_cast<char>(code);
    else if (code < 0x800)
    {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else if (code < 0x10000)
    {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

/// The content of a string literal (without its quotes) with its escapes decoded. A broken or
/// cut-off escape is kept as it stands.
std::string Unescape(std::string_view body)
{
    std::string out;
    out.reserve(body.size());
    std::size_t i = 0;
    while (i < body.size())
    {
        if (body[i] != '\\' || i + 1 >= body.size())
        {
            out += body[i++];
            continue;
        }
        const char c = body[i + 1];
        switch (c)
        {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u':
        {
            const std::int32_t unit = CodeUnitAt(body, i);
            if (unit < 0)
            {
                out += body[i++];
                continue;
            }
            std::uint32_t code = static_cast<std::uint32_t>(unit);
            std::size_t length = 6;
            if (unit >= 0xD800 && unit < 0xDC00)
            {
                const std::int32_t low = CodeUnitAt(body, i + 6);
                if (low >= 0xDC00 && low < 0xE000)
                {
                    code = 0x10000u + ((code - 0xD800u) << 10) + (static_cast<std::uint32_t>(low) - 0xDC00u);
                    length = 12;
                }
            }
            AppendUtf8(out, code);
            i += length;
            continue;
        }
        default:
            out += body[i];
            out += c;
            break;
        }
        i += 2;
    }
    return out;
}

/// The text as the content of a string literal again.
std::string Escape(std::string_view text)
{
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    for (const char c : text)
    {
        switch (c)
        {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
            {
                out += "\\u00";
                out += HEX[(c >> 4) & 0xF];
                out += HEX[c & 0xF];
            }
            else
                out += c;
            break;
        }
    }
    return out;
}

/// Whether a string's content reads as the start of a JSON object or list.
bool LooksLikeJson(std::string_view content)
{
    std::size_t i = 0;
    while (i < content.size() && IsSpace(content[i]))
        ++i;
    return i < content.size() && (content[i] == '{' || content[i] == '[');
}

std::string MaskText(std::string_view text, std::span<const std::string_view> keys, int depth);

/// Appends the string literal `literal` (quotes included, the closing one possibly missing),
/// masked within when it holds a JSON text.
void AppendStringMasked(std::string& out, std::string_view literal, bool closed,
                        std::span<const std::string_view> keys, int depth)
{
    const std::string_view body = literal.substr(1, literal.size() - (closed ? 2 : 1));
    // Cheap test first: most strings hold no structure at all.
    const std::size_t firstNonSpace = body.find_first_not_of(" \t\n\r");
    const bool mayHoldJson = firstNonSpace != std::string_view::npos &&
                             (body[firstNonSpace] == '{' || body[firstNonSpace] == '[' || body[firstNonSpace] == '\\');
    if (!mayHoldJson)
    {
        out.append(literal);
        return;
    }
    const std::string content = Unescape(body);
    if (!LooksLikeJson(content))
    {
        out.append(literal);
        return;
    }
    if (depth <= 0)
    {
        out.append("\"").append(MASKED_VALUE).append("\"");
        return;
    }
    const std::string masked = MaskText(content, keys, depth - 1);
    if (masked == content)
    {
        out.append(literal);
        return;
    }
    out += '"';
    out.append(Escape(masked));
    if (closed)
        out += '"';
}

std::string MaskText(std::string_view text, std::span<const std::string_view> keys, int depth)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size())
    {
        if (text[i] != '"')
        {
            out += text[i++];
            continue;
        }
        const std::size_t end = SkipString(text, i);
        const std::string_view literal = text.substr(i, end - i);
        const bool closed = end - i >= 2 && text[end - 1] == '"';
        const std::string_view name = closed ? text.substr(i + 1, end - i - 2) : std::string_view();
        i = end;
        // An escaped name ("\u0074oken") is still that member.
        const bool credential = closed && (name.find('\\') == std::string_view::npos
                                               ? IsCredentialKey(name, keys)
                                               : IsCredentialKey(Unescape(name), keys));
        if (!credential)
        {
            AppendStringMasked(out, literal, closed, keys, depth);
            continue;
        }
        out.append(literal);
        std::size_t j = i;
        while (j < text.size() && IsSpace(text[j]))
            ++j;
        if (j >= text.size() || text[j] != ':')
            continue;
        ++j;
        while (j < text.size() && IsSpace(text[j]))
            ++j;
        out.append(text.substr(i, j - i));
        const std::size_t valueEnd = SkipValue(text, j);
        if (valueEnd > j)
        {
            if (text[j] == '"')
                out.append("\"").append(MASKED_VALUE).append("\"");
            else
                out.append(MASKED_VALUE);
        }
        i = valueEnd;
    }
    return out;
}

}  // namespace

bool IsCredentialKey(std::string_view key, std::span<const std::string_view> keys)
{
    return std::any_of(keys.begin(), keys.end(),
                       [key](std::string_view candidate) { return engine::EqualsIgnoringAsciiCase(candidate, key); });
}

std::string MaskCredentials(std::string_view text, std::span<const std::string_view> keys)
{
    return MaskText(text, keys, NESTED_TEXT_DEPTH);
}

}  // namespace Tarnby::Orvane
