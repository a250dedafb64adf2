#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "core/util/FormatArg.h"

class CultureInfo;

/// A growable text buffer that keeps its capacity when cleared, so a reused builder stops
/// allocating once it has grown to its usual size.
class StringBuilder
{
public:
    StringBuilder& Append(std::string_view text)
    {
        m_text.append(text);
        return *this;
    }
    StringBuilder& Append(char ch)
    {
        m_text.push_back(ch);
        return *this;
    }
    StringBuilder& Append(char ch, std::size_t count)
    {
        m_text.append(count, ch);
        return *this;
    }

    /// Composite formatting in the current culture, as StringUtils::Format.
    template <class... Args>
    StringBuilder& AppendFormat(std::string_view format, const Args&... args)
    {
        const FormatArg list[] = {FormatArg(args)..., FormatArg(nullptr)};
        return AppendFormatArgs(format, std::span<const FormatArg>(list, sizeof...(Args)));
    }
    StringBuilder& AppendFormatArgs(std::string_view format, std::span<const FormatArg> args);
    StringBuilder& AppendFormatArgs(const CultureInfo& culture, std::string_view format, std::span<const FormatArg> args);

    void Clear() { m_text.clear(); }
    bool Empty() const { return m_text.empty(); }
    /// Length in bytes of UTF-8; use Utf16::Length for the game's character count.
    std::size_t Size() const { return m_text.size(); }
    std::string_view View() const { return m_text; }
    std::string ToString() const { return m_text; }
    std::string& Str() { return m_text; }
    const std::string& Str() const { return m_text; }

private:
    std::string m_text;
};
