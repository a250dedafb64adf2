/*
 * Connects callers to the parser and the writer, both working on UTF-8 bytes. The text overload of
 * Deserialise forwards to the byte one, so the null check and the byte-order mark rule hold for
 * both. The two writing functions take the same steps and differ only in the container they
 * return.
 */
#include "core/json/Json.h"

#include "core/json/JsonParser.h"
#include "core/json/JsonSerialiser.h"

thread_local int JSON::s_indentLevel = 0;
thread_local bool JSON::s_applyFormatting = false;

JsonValue JSON::Deserialise(std::span<const std::uint8_t> bytes)
{
    // Tests the pointer, not the length: an empty span with a non-null pointer still goes to the
    // parser.
    if (bytes.data() == nullptr)
        return JsonValue();
    // Editors and some servers put a byte-order mark before the text; it is no part of it.
    if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF)
        bytes = bytes.subspan(3);
    return Parser::Parse(bytes);
}

JsonValue JSON::Deserialise(std::string_view text)
{
    // Our text is UTF-8 already, so it is read as it stands.
    return Deserialise(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::vector<std::uint8_t> JSON::SerialiseToUtf8(const JsonValue& value, bool applyFormatting,
                                                bool disableCharacterReEncoding)
{
    // These statics outlive the call, so both are set anew before writing starts.
    s_indentLevel = 0;
    s_applyFormatting = applyFormatting;
    Serialiser serialiser(disableCharacterReEncoding);
    serialiser.SerialiseValue(value);
    const auto output = serialiser.Output();
    return std::vector<std::uint8_t>(output.begin(), output.end());
}

std::string JSON::Serialise(const JsonValue& value, bool applyFormatting, bool disableCharacterReEncoding)
{
    s_indentLevel = 0;
    s_applyFormatting = applyFormatting;
    Serialiser serialiser(disableCharacterReEncoding);
    serialiser.SerialiseValue(value);
    const auto output = serialiser.Output();
    return std::string(reinterpret_cast<const char*>(output.data()), output.size());
}
