/*
 * Helpers that read a stored row as a JSON object and spell bytes as hexadecimal text.
 */
#include "server/Rows.h"

#include "core/json/Json.h"

namespace Tarnby::Server {

std::optional<JsonDictionary> ReadObject(StoreTransaction& store, std::string_view kind, std::string_view key)
{
    const std::optional<std::string> text = store.Get(kind, key);
    if (!text)
        return std::nullopt;
    JsonValue value = JSON::Deserialise(std::string_view(*text));
    // A row that parses to a list, number or other non-object counts as no row.
    if (!value.IsDictionary())
        return std::nullopt;
    return std::move(value.AsDictionary());
}

std::string LowerHex(std::span<const std::uint8_t> bytes)
{
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (std::uint8_t byte : bytes)
    {
        // High half first: 0x3F becomes "3f".
        text += DIGITS[byte >> 4];
        text += DIGITS[byte & 0x0F];
    }
    return text;
}

}  // namespace Tarnby::Server
