#pragma once

#include <cstdint>

#include "core/json/JsonValue.h"
#include "server/Storage.h"

namespace Tarnby::Server::Inbox {

/// Puts a message in an account's inbox, where the inbox paths list it. `message` holds what the
/// client reads of a message (its type, data, localisation, start and expiry); the inbox gives it
/// its number and guid. Part of the caller's transaction; returns the message's number.
std::int64_t Deliver(StoreTransaction& store, std::int64_t account, JsonDictionary message, std::int64_t now);

}  // namespace Tarnby::Server::Inbox
