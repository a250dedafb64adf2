#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/json/JsonValue.h"
#include "server/Storage.h"

namespace Tarnby::Server {

/// Accounts are kept as kind "account", key AccountKey(id), value the account's JSON as the client
/// reads it ({"id", "name", "alias", "hasapp", "services": [{"type", "id", "token", "primary"}]}).
/// A sign-in service is found by kind "service", key "<type>/<token>", value the account id.
/// Sessions are kind "session", key the session id, value the account id.
/// The server's one social network (everyone who signed in with the social service is everyone
/// else's friend): kind "social", key SocialOrderKey (newest first) -> the account id, and kind
/// "social-member", key AccountKey(id) -> that "social" key, so an account joins once.
namespace Accounts {

/// The sign-in types an account can carry; only a guest's token is made by the server.
inline constexpr const char* GUEST = "guid";
inline constexpr const char* FACEBOOK = "facebook";
inline constexpr const char* GOOGLE = "google";
/// Longest sign-in token the server keeps.
inline constexpr std::size_t MAX_TOKEN_BYTES = 2048;

std::optional<JsonDictionary> Load(StoreTransaction& store, std::int64_t account);
void Save(StoreTransaction& store, std::int64_t account, const JsonDictionary& user);
/// The account signed in by that service, if any.
std::optional<std::int64_t> FindByService(StoreTransaction& store, const std::string& type, const std::string& token);
/// A new account whose primary service is (type, token); returns its id.
std::int64_t Create(StoreTransaction& store, const std::string& type, const std::string& token);
/// Links (type, token) to the account as a further service, made primary when `primary`; the
/// other services then lose the mark. The caller checks that nobody holds the service yet.
void AddService(StoreTransaction& store, std::int64_t account, const std::string& type, const std::string& token,
                bool primary);
/// Makes the account's service of that type its primary one; the others lose the mark.
void MakePrimary(StoreTransaction& store, std::int64_t account, const std::string& type);
/// The account's service of that type, if it has one.
std::optional<JsonDictionary> ServiceOfType(const JsonDictionary& user, const std::string& type);
/// The account as other players may see it: every token emptied (the client's reader needs the member).
JsonDictionary PublicView(JsonDictionary user);
/// Makes the account a member of the social network, unless it is one already.
void JoinSocial(StoreTransaction& store, std::int64_t account);
/// Up to `limit` members of the social network, the latest to join first.
std::vector<std::int64_t> SocialMembers(StoreTransaction& store, std::size_t limit);
/// The type of the account's primary sign-in service; empty when it has none.
std::string PrimaryType(const JsonDictionary& user);
/// 128 random bits as hexadecimal text.
std::string NewSecret();
/// A new session of the account; the old ones stay valid, so several devices can play one account.
std::string OpenSession(StoreTransaction& store, std::int64_t account);

}  // namespace Accounts

}  // namespace Tarnby::Server
