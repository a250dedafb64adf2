#include "backend/CredentialMask.h"

#include <cstddef>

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

}  // namespace

bool IsCredentialKey(std::string_view key, std::span<const std::string_view> keys)
{
    for (std::string_view candidate : keys)
        if (candidate == key)
            return true;
    return false;
}

std::string MaskCredentials(std::string_view text, std::span<const std::string_view> keys)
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
        out.append(text.substr(i, end - i));
        const bool closed = end - i >= 2 && text[end - 1] == '"';
        const std::string_view name = closed ? text.substr(i + 1, end - i - 2) : std::string_view();
        i = end;
        if (!closed || !IsCredentialKey(name, keys))
            continue;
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

}  // namespace Tarnby::Orvane
