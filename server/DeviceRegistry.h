#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/json/JsonValue.h"
#include "server/Storage.h"

namespace Tarnby::Server {

/// The devices each account has logged in from: kind "device", key AccountKey(account) + "/" +
/// 32 hexadecimal digits of the SHA-256 of the identifier's type and text, value the registration
/// ({"device_id_type", "device_identifier", "device_type", "device", "os_version", "locale",
/// "carrier", "registered", "updated"}). At most MAX_DEVICES an account: a new one beyond them
/// replaces the one registered again the longest ago.
namespace DeviceRegistry {

inline constexpr std::size_t MAX_DEVICES = 16;
inline constexpr std::size_t MAX_TEXT = 256;

/// The registration a "/device/set" message asks for; none when a member is missing, is no text,
/// is longer than MAX_TEXT, or the identifier or its type is empty.
std::optional<JsonDictionary> ReadRegistration(const JsonDictionary& message);

/// Keeps the registration for the account, replacing the same device's earlier one.
void Register(StoreTransaction& store, std::int64_t account, JsonDictionary registration, std::int64_t now);

/// The account's registrations in key order.
std::vector<JsonDictionary> Devices(StoreTransaction& store, std::int64_t account);

}  // namespace DeviceRegistry

}  // namespace Tarnby::Server
