#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/json/JsonValue.h"
#include "server/Storage.h"

namespace Tarnby::Server {

/// The JSON object kept at (kind, key); none when there is no row or it holds no object.
std::optional<JsonDictionary> ReadObject(StoreTransaction& store, std::string_view kind, std::string_view key);

/// Two lower-case hexadecimal digits a byte.
std::string LowerHex(std::span<const std::uint8_t> bytes);

}  // namespace Tarnby::Server
