#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/json/JsonValue.h"
#include "server/Storage.h"

namespace Tarnby::Server {

/// Accounts are kept as kind "account", key AccountKey(id), value the account's JSON as the client
/// reads it ({"id", "name", "alias", "hasapp", "services": [{"type", "id", "token", "primary"}]}).
/// A sign-in service is found by kind "service", key "<type>/<token>", value the account id.
namespace Accounts {

std::optional<JsonDictionary> Load(StoreTransaction& store, std::int64_t account);
void Save(StoreTransaction& store, std::int64_t account, const JsonDictionary& user);
/// The account signed in by that service, if any.
std::optional<std::int64_t> FindByService(StoreTransaction& store, const std::string& type, const std::string& token);
/// A new account whose primary service is (type, token); returns its id.
std::int64_t Create(StoreTransaction& store, const std::string& type, const std::string& token);
/// 128 random bits as hexadecimal text.
std::string NewSecret();
/// A new session of the account; the old ones stay valid until they are replaced by logins.
std::string OpenSession(StoreTransaction& store, std::int64_t account);

}  // namespace Accounts

}  // namespace Tarnby::Server
