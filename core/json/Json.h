#pragma once

#include "core/json/JsonValue.h"
#include "core/util/Exceptions.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The JSON codec on UTF-8 bytes.
///
/// The reader is lenient: commas are optional, a malformed object or array becomes null while its
/// parent reads on, a stray token in a value position is null, and only the first value of the
/// text is read; a leading UTF-8 byte-order mark is skipped. Numbers holding '.', 'e' or 'E' are
/// doubles, others signed 64-bit integers that wrap silently. Structures nested deeper than
/// MAX_DEPTH read as null.
class JSON
{
public:
    static constexpr int MAX_DEPTH = 512;

    // The working parts, declared in JsonParser.h and JsonSerialiser.h.
    class StringIterator;
    class Parser;
    class Serialiser;

    static constexpr std::string_view s_falseToken = "false";
    static constexpr std::string_view s_trueToken = "true";
    static constexpr std::string_view s_nullToken = "null";

    /// Per thread, so that writers on different threads never share them.
    static thread_local int s_indentLevel;
    static thread_local bool s_applyFormatting;

    /// Throws FormatException for a \u escape without four hexadecimal digits; every other
    /// malformation reads as null.
    static JsonValue Deserialise(std::span<const std::uint8_t> bytes);
    static JsonValue Deserialise(std::string_view text);

    /// `applyFormatting` adds line feeds and tabs; `disableCharacterReEncoding` writes non-ASCII
    /// as raw UTF-8 instead of \u escapes (control characters are escaped in both modes). NaN and
    /// the infinities are written as null.
    static std::vector<std::uint8_t> SerialiseToUtf8(const JsonValue& value, bool applyFormatting,
                                                     bool disableCharacterReEncoding);
    static std::string Serialise(const JsonValue& value, bool applyFormatting, bool disableCharacterReEncoding);
};
