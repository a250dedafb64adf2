#pragma once

#include "core/json/Json.h"
#include "core/json/UTF8StringBuilder.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

/// One serialisation into the calling thread's reusable output buffer.
class JSON::Serialiser
{
public:
    /// The thread's buffer keeps its size across calls unless a call grew past this.
    static constexpr std::size_t INITIAL_BUFFER_LENGTH = 65536;
    static constexpr std::size_t MAX_KEPT_BUFFER_LENGTH = 524288;

    struct ThreadBuffer
    {
        ByteBuffer m_data;
        std::size_t m_length = 0;
    };

    explicit Serialiser(bool disableCharacterReEncoding);
    /// Writes into `home` instead of the thread's buffer, and leaves a grown buffer there.
    Serialiser(bool disableCharacterReEncoding, ThreadBuffer& home);
    Serialiser(const Serialiser&) = delete;
    Serialiser& operator=(const Serialiser&) = delete;
    ~Serialiser() { Dispose(); }

    void SerialiseValue(const JsonValue& value);
    // The parts of a compact object, for writers that make one without a dictionary; each writes
    // exactly what SerialiseValue writes for the same member of a dictionary.
    void AddCharacter(char character) { m_stringBuilder.AddCharacter(character); }
    void SerialiseKey(std::string_view key, bool first);
    void SerialiseInteger(std::int64_t value);
    void SerialiseUnsigned(std::uint64_t value);
    void SerialiseText(std::string_view text);
    /// The bytes written so far; valid until the serialiser is disposed.
    std::span<const std::uint8_t> Output() const { return {m_stringBuilder.Data(), m_stringBuilder.Offset()}; }

    /// The calling thread's buffer, made on its first use.
    static ThreadBuffer& GetBuffer();

private:
    void SerialiseString(std::string_view text);
    /// Writes `text` quoted, after a comma and before a colon when asked, in one block when it is
    /// short and needs no escape; false, writing nothing, else.
    inline bool AddShortString(const std::string& text, bool comma, bool colon);
    /// As AddShortString for a text that may not be followed by 15 readable bytes.
    inline bool AddShortView(std::string_view text, bool comma, bool colon);
    inline bool AddShortBlock(const char* block16, std::size_t n, bool comma, bool colon);
    void SerialiseArray(const JsonList& list);
    void SerialiseObject(const JsonDictionary& dictionary);
    void SerialiseFormattedObject(const JsonDictionary& dictionary);
    void SerialiseOther(const JsonValue& value);
    void AddNewLine();
    void AddCurrentIndent();
    void AddLiteral(std::string_view literal);
    void AddUnitEscape(std::uint32_t unit);
    void AddCodePoint(std::uint32_t codePoint);
    void Dispose();

    UTF8StringBuilder m_stringBuilder;
    ThreadBuffer* m_home;
    bool m_reEncodeCharacters;
    bool m_disposed = false;
};
