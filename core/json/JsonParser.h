#pragma once

#include "core/json/Json.h"
#include "core/util/StringBuilder.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Reads the input bytes in place; 0xFF marks the end.
class JSON::StringIterator
{
public:
    static constexpr std::uint8_t END = 0xFF;

    explicit StringIterator(std::span<const std::uint8_t> data) : m_data(data.data()), m_length(data.size()) {}

    /// The next byte, or END (without advancing) at the end of the text.
    std::uint8_t Read() { return m_currentIndex < m_length ? m_data[m_currentIndex++] : END; }
    void Backstep() { --m_currentIndex; }
    void Seek(std::size_t offset) { m_currentIndex = offset; }
    std::size_t Index() const { return m_currentIndex; }
    std::size_t Length() const { return m_length; }
    const std::uint8_t* Data() const { return m_data; }

    /// Index of the next delimiter from the current index, or the length when none follows.
    std::size_t WordEnd() const;
    /// Whether the bytes from the current index up to `wordEndIndex` are exactly `word`.
    bool MatchWord(std::string_view word, std::size_t wordEndIndex) const;
    /// Reads the number at the current index: a double when '.', 'e' or 'E' occurs before the
    /// next delimiter, else a wrapping 64-bit integer.
    JsonValue ReadNumber();
    void Dispose();

private:
    const std::uint8_t* m_data;
    std::size_t m_length;
    std::size_t m_currentIndex = 0;
};

/// Collects one string at a time in a pooled builder's text, used as raw room: its length is
/// the room, `m_size` the bytes written.
class JsonTextBuilder
{
public:
    explicit JsonTextBuilder(std::string& text) : m_text(text) {}

    void Clear() { m_size = 0; }
    /// Room for `count` more bytes; returns where they go.
    char* Reserve(std::size_t count)
    {
        if (m_text.size() - m_size < count)
            Grow(count);
        return m_text.data() + m_size;
    }
    void Advance(std::size_t count) { m_size += count; }
    void Append(const void* bytes, std::size_t count)
    {
        char* out = Reserve(count);
        const char* in = static_cast<const char*>(bytes);
        if (count <= 16)
        {
            // Runs between escapes are short: a loop beats a call.
            for (std::size_t i = 0; i < count; ++i)
                out[i] = in[i];
        }
        else
            std::memcpy(out, in, count);
        m_size += count;
    }
    void Push(char c)
    {
        *Reserve(1) = c;
        ++m_size;
    }
    std::string_view View() const { return {m_text.data(), m_size}; }

private:
    void Grow(std::size_t count);

    std::string& m_text;
    std::size_t m_size = 0;
};

/// One parse of one text.
class JSON::Parser
{
public:
    enum TOKEN : std::int32_t
    {
        NONE = 0,
        CURLY_OPEN = 1,
        CURLY_CLOSE = 2,
        SQUARED_OPEN = 3,
        SQUARED_CLOSE = 4,
        COLON = 5,
        COMMA = 6,
        STRING = 7,
        NUMBER = 8,
        TRUE = 9,
        FALSE = 10,
        NULL_TOKEN = 11,
    };

    /// The stacks a parse borrows from its thread: they hold the members and elements of the
    /// open structures, so that each is stored once at its exact size.
    struct Scratch
    {
        std::vector<JsonDictionary::Entry> m_members;
        std::vector<JsonValue> m_elements;
    };

    /// The first value of the text; whatever follows it is ignored.
    static JsonValue Parse(std::span<const std::uint8_t> bytes);

    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;
    ~Parser() { Dispose(); }

private:
    explicit Parser(std::span<const std::uint8_t> bytes);

    TOKEN NextToken();
    JsonValue ParseValue() { return ParseByToken(NextToken()); }
    JsonValue ParseByToken(TOKEN token);
    JsonValue ParseObject();
    JsonValue ParseArray();
    /// The text of a string whose opening quote is consumed. The view lies in the input or in the
    /// builder, and is valid until the next call; `inBuilder` tells which.
    std::string_view ParseString(bool& inBuilder);
    std::string_view ParseStringSlow(std::size_t start, std::size_t plainEnd);
    /// Moves past the rest of a structure whose opening bracket is consumed.
    void SkipNested();
    void Dispose();

    std::unique_ptr<StringBuilder> m_stringBuilder;  // from the shared pool
    JsonTextBuilder m_text;
    Scratch* m_scratch;
    StringIterator m_json;
    int m_depth = 0;
    std::vector<JsonDictionary::Entry>& m_memberStack;
    std::vector<JsonValue>& m_elementStack;
};
