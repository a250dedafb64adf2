/*
 * Finds one member of a JSON object by scanning the text itself, without building a tree. The main
 * loop steps over a key, a colon and a value in turn; each helper takes a position and returns the
 * one after what it skipped, with npos meaning that the text ran out first. The result is a view
 * into the caller's buffer, so it is valid only while that buffer lives.
 */
#include "core/json/JsonRawMember.h"

#include <cstddef>

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::size_t SkipSpace(std::string_view text, std::size_t i)
{
    while (i < text.size() && IsSpace(text[i]))
        ++i;
    return i;
}

// Index past the string opening at `i`, or npos when it does not end.
std::size_t SkipString(std::string_view text, std::size_t i)
{
    for (++i; i < text.size(); ++i)
    {
        // The byte after a backslash is stepped over unread, so an escaped quote does not end the
        // string.
        if (text[i] == '\\')
            ++i;
        else if (text[i] == '"')
            return i + 1;
    }
    return std::string_view::npos;
}

std::size_t SkipValue(std::string_view text, std::size_t i)
{
    if (i >= text.size())
        return std::string_view::npos;
    if (text[i] == '"')
        return SkipString(text, i);
    if (text[i] == '{' || text[i] == '[')
    {
        // Braces and brackets share one count and are not matched by kind.
        int depth = 0;
        while (i < text.size())
        {
            const char c = text[i];
            if (c == '"')
            {
                // Strings are skipped whole so that brackets inside them do not change the depth.
                i = SkipString(text, i);
                if (i == std::string_view::npos)
                    return i;
                continue;
            }
            if (c == '{' || c == '[')
                ++depth;
            else if ((c == '}' || c == ']') && --depth == 0)
                return i + 1;
            ++i;
        }
        return std::string_view::npos;
    }
    while (i < text.size() && text[i] != ',' && text[i] != '}' && text[i] != ']' && !IsSpace(text[i]))
        ++i;
    return i;
}

}  // namespace

std::optional<std::string_view> JsonRawMemberText(std::string_view text, std::string_view key)
{
    std::size_t i = SkipSpace(text, 0);
    if (i >= text.size() || text[i] != '{')
        return std::nullopt;
    i = SkipSpace(text, i + 1);
    while (i < text.size() && text[i] == '"')
    {
        const std::size_t keyEnd = SkipString(text, i);
        if (keyEnd == std::string_view::npos)
            return std::nullopt;
        // keyEnd is one past the closing quote: in {"ab":1}, i is 1 and keyEnd is 5, so 2
        // characters are taken from index 2. Escapes stay undecoded, so a key spelled with them
        // matches only that same spelling.
        const std::string_view name = text.substr(i + 1, keyEnd - i - 2);
        i = SkipSpace(text, keyEnd);
        if (i >= text.size() || text[i] != ':')
            return std::nullopt;
        i = SkipSpace(text, i + 1);
        const std::size_t valueEnd = SkipValue(text, i);
        if (valueEnd == std::string_view::npos)
            return std::nullopt;
        if (name == key)
            return text.substr(i, valueEnd - i);
        i = SkipSpace(text, valueEnd);
        // The comma may be absent; the loop goes on as long as another quote follows.
        if (i < text.size() && text[i] == ',')
            i = SkipSpace(text, i + 1);
    }
    return std::nullopt;
}
