#pragma once

#include <cstdint>
#include <optional>

#include "core/json/JsonValue.h"
#include "server/Storage.h"

namespace Tarnby::Server::Inbox {

/// Puts a message in an account's inbox, where the inbox paths list it. `message` holds what the
/// client reads of a message (its type, data, localisation, start and expiry); the inbox gives it
/// its number and guid. Part of the caller's transaction; returns the message's number.
std::int64_t Deliver(StoreTransaction& store, std::int64_t account, JsonDictionary message, std::int64_t now);

/// The account's messages that are neither read nor expired and have started, oldest first, as
/// the client reads them ("id", "guid", "type", "data", "expires", "starts", "localisation").
JsonList Current(StoreTransaction& store, std::int64_t account, std::int64_t now);

/// Marks one of the account's own messages read; false when it has none of that number. Marking
/// a read message again is no change.
bool MarkRead(StoreTransaction& store, std::int64_t account, std::int64_t id);

/// A stored message of the account, with the inbox's own members ("read").
std::optional<JsonDictionary> Find(StoreTransaction& store, std::int64_t account, std::int64_t id);

}  // namespace Tarnby::Server::Inbox
