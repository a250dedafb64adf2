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

/// Reads the input bytes in place; 0xFF marks the end.
class JSON::StringIterator
{
public:
    static constexpr std::uint8_t END = 0xFF;

    explicit StringIterator(std::span<const std::uint8_t> data)
        : m_data(data.data()), m_cursor(data.data()), m_end(data.data() + data.size())
    {
    }

    /// The next byte, or END (without advancing) at the end of the text.
    std::uint8_t Read() { return m_cursor < m_end ? *m_cursor++ : END; }
    /// The next byte without consuming it, or END at the end of the text.
    std::uint8_t Peek() const { return m_cursor < m_end ? *m_cursor : END; }
    void Backstep() { --m_cursor; }
    /// Moves past `count` bytes known to be there.
    void Skip(std::size_t count) { m_cursor += count; }
    void Seek(std::size_t offset) { m_cursor = m_data + offset; }
    std::size_t Index() const { return static_cast<std::size_t>(m_cursor - m_data); }
    std::size_t Length() const { return static_cast<std::size_t>(m_end - m_data); }
    const std::uint8_t* Data() const { return m_data; }
    const std::uint8_t* Cursor() const { return m_cursor; }
    void SetCursor(const std::uint8_t* cursor) { m_cursor = cursor; }
    const std::uint8_t* End() const { return m_end; }

    /// Moves past spaces, tabs, line feeds and carriage returns.
    void SkipWhitespace()
    {
        while (m_cursor < m_end && *m_cursor <= ' ' &&
               (*m_cursor == ' ' || *m_cursor == '\n' || *m_cursor == '\r' || *m_cursor == '\t'))
            ++m_cursor;
    }

    /// Index of the next delimiter from the current index, or the length when none follows.
    std::size_t WordEnd() const;
    /// Whether the bytes from the current index up to `wordEndIndex` are exactly `word`.
    bool MatchWord(std::string_view word, std::size_t wordEndIndex) const;
    /// Reads the number at the current index into `into`, which is null: a double when '.', 'e'
    /// or 'E' occurs before the next delimiter, else a wrapping 64-bit integer.
    inline void ReadNumber(JsonValue& into);
    void Dispose();

private:
    void ReadPlainNumber(JsonValue& into);
    void ReadNumberSlow(JsonValue& into);

    const std::uint8_t* m_data;
    const std::uint8_t* m_cursor;
    const std::uint8_t* m_end;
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
    /// Whether `count` bytes from `p` lie in the builder's room.
    bool Spans(const char* p, std::size_t count) const
    {
        const auto at = reinterpret_cast<std::uintptr_t>(p);
        const auto begin = reinterpret_cast<std::uintptr_t>(m_text.data());
        return at >= begin && at - begin + count <= m_text.size();
    }

private:
    void Grow(std::size_t count);

    std::string& m_text;
    std::size_t m_size = 0;
};

/// One parse of one text. Values are built where they finally live: each structure's members
/// and elements go straight into its own storage.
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

    /// The first value of the text; whatever follows it is ignored.
    static JsonValue Parse(std::span<const std::uint8_t> bytes);

    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;
    ~Parser() { Dispose(); }

private:
    // Sizes are remembered for this many nesting levels; deeper ones share the last.
    static constexpr int HINT_LEVELS = 32;

    explicit Parser(std::span<const std::uint8_t> bytes);

    TOKEN NextToken();
    // Each reads into `into`, which is null and stays null for an absent value.
    inline void ParseValue(JsonValue& into);
    inline void ParseValueAt(std::uint8_t next, JsonValue& into);
    void ParseByToken(TOKEN token, JsonValue& into);
    void ParseObject(JsonValue& into);
    void ParseArray(JsonValue& into);
    /// The text of a string whose opening quote is consumed. The view lies in the input or in the
    /// builder, and is valid until the next call; `readable` tells whether 16 bytes from its
    /// start may be read.
    inline std::string_view ParseString(bool& readable);
    std::string_view ParseLongString();
    /// A string value into `into`; its opening quote is consumed.
    inline void ReadString(JsonValue& into);
    std::string_view ParseStringSlow(const std::uint8_t* start, const std::uint8_t* plainEnd);
    /// Whether `count` bytes from the start of `text`, a view from ParseString, may be read.
    inline bool Readable(std::string_view text, std::size_t count) const;
    /// Moves past the rest of a structure whose opening bracket is consumed.
    void SkipNested();
    void Dispose();

    std::unique_ptr<StringBuilder> m_stringBuilder;  // from the shared pool
    JsonTextBuilder m_text;
    StringIterator m_json;
    int m_depth = 0;
    // The size of the last structure completed at each level: siblings tend to share a shape,
    // so the next one reserves that much room at once.
    std::uint32_t m_objectSizes[HINT_LEVELS] = {};
    std::uint32_t m_arraySizes[HINT_LEVELS] = {};
    // The keys of the last object completed at each level, in order, when it had at most
    // SIBLING_KEYS keys of at most 15 bytes: a sibling whose keys come in the same order needs no
    // check for repeats. Only the counts start known; the texts are written before they are read.
    static constexpr std::size_t SIBLING_KEYS = 16;
    struct SiblingKeys
    {
        std::uint8_t m_lengths[SIBLING_KEYS];
        char m_texts[SIBLING_KEYS][16];
    };
    std::uint8_t m_siblingKeyCounts[HINT_LEVELS] = {};
    SiblingKeys m_siblingKeys[HINT_LEVELS];
};
