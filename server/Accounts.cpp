/*
 * Keeps accounts, their sign-ins, the social list and sessions as rows of the caller's store
 * transaction. The "account" row holds the whole user as JSON, and Save derives the "service" and
 * social rows from it, so changes follow the path Load, edit, Save. FindByService goes the other
 * way, from a sign-in to its account number. Whether a sign-in is free is for the caller to check
 * before Create or AddService.
 */
#include "server/Accounts.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "core/json/Json.h"
#include "engine/crypto/Crypto.h"
#include "server/Router.h"
#include "server/Rows.h"

namespace Tarnby::Server::Accounts {

// Sixteen random bytes written as hex text; serves both as a guest's token and as a session id.
std::string NewSecret()
{
    std::vector<std::uint8_t> random(16);
    engine::crypto::RandomBytes(random);
    return LowerHex(random);
}

namespace {

std::string ServiceKey(const std::string& type, const std::string& token) { return type + "/" + token; }

// Keys sort bytewise, so counting down from a large number lists the latest member first.
constexpr std::int64_t SOCIAL_ORDER_TOP = 999'999'999'999'999'999;

// Pads to 18 digits so that byte order equals numeric order. Order 1 gives 999999999999999998 and
// order 2 gives 999999999999999997, which sorts first. The min keeps the unsigned subtraction from
// wrapping if the text is ever longer than 18.
std::string SocialOrderKey(std::int64_t order)
{
    std::string digits = std::to_string(SOCIAL_ORDER_TOP - order);
    return std::string(18 - std::min<std::size_t>(18, digits.size()), '0') + digits;
}

}  // namespace

std::optional<JsonDictionary> Load(StoreTransaction& store, std::int64_t account)
{
    return ReadObject(store, "account", AccountKey(account));
}

// Writes the user and points each of its sign-ins at this account. A service row that already
// exists under another account is overwritten, and rows of services no longer in the user are not
// removed.
void Save(StoreTransaction& store, std::int64_t account, const JsonDictionary& user)
{
    store.Put("account", AccountKey(account), JSON::Serialise(JsonValue(user), false, true));
    if (const JsonList* services = Field::List(user, "services"))
        for (const JsonValue& service : *services)
            if (service.IsDictionary())
            {
                const std::string type = Field::Text(service.AsDictionary(), "type");
                const std::string token = Field::Text(service.AsDictionary(), "token");
                // An incomplete sign-in gets no row, matching FindByService, which refuses an
                // empty type or token.
                if (!type.empty() && !token.empty())
                    store.Put("service", ServiceKey(type, token), std::to_string(account));
                if (type == FACEBOOK)
                    JoinSocial(store, account);
            }
}

// Safe to repeat: the "social-member" row marks an account that has joined. Without that check
// every Save would draw a new order number and list the account again.
void JoinSocial(StoreTransaction& store, std::int64_t account)
{
    if (store.Get("social-member", AccountKey(account)))
        return;
    const std::string key = SocialOrderKey(store.NextId("social"));
    store.Put("social", key, std::to_string(account));
    store.Put("social-member", AccountKey(account), key);
}

// Returns at most `limit` accounts, latest joined first. Membership doesn't depend on which
// service is primary, so callers that care must check PrimaryType.
std::vector<std::int64_t> SocialMembers(StoreTransaction& store, std::size_t limit)
{
    std::vector<std::int64_t> members;
    for (const auto& [key, value] : store.List("social", "", limit))
        members.push_back(std::stoll(value));
    return members;
}

// Goes by the presence of "primary", not its value; the first marked service wins, and without one
// the result is empty.
std::string PrimaryType(const JsonDictionary& user)
{
    if (const JsonList* services = Field::List(user, "services"))
        for (const JsonValue& service : *services)
            if (service.IsDictionary() && service.AsDictionary().ContainsKey("primary"))
                return Field::Text(service.AsDictionary(), "type");
    return {};
}

std::optional<std::int64_t> FindByService(StoreTransaction& store, const std::string& type, const std::string& token)
{
    if (type.empty() || token.empty())
        return std::nullopt;
    const std::optional<std::string> account = store.Get("service", ServiceKey(type, token));
    if (!account)
        return std::nullopt;
    return std::stoll(*account);
}

namespace {

JsonDictionary ServiceJson(std::int64_t account, const std::string& type, const std::string& token, bool primary)
{
    JsonDictionary service;
    service.Set("type", type);
    service.Set("id", type + "-" + std::to_string(account));
    service.Set("token", token);
    // The client takes any "primary" member as the mark, so only the primary service carries one.
    if (primary)
        service.Set("primary", true);
    return service;
}

}  // namespace

// The number is the store's counter plus 1000, so a counter of 7 gives account 1007 named "Player
// 1007". The first service is the primary one.
std::int64_t Create(StoreTransaction& store, const std::string& type, const std::string& token)
{
    const std::int64_t account = store.NextId("account") + 1000;
    JsonList services;
    services.push_back(ServiceJson(account, type, token, true));
    JsonDictionary user;
    user.Set("id", account);
    user.Set("name", "Player " + std::to_string(account));
    user.Set("alias", "");
    user.Set("hasapp", true);
    user.Set("services", std::move(services));
    Save(store, account, user);
    return account;
}

// Throws when the account doesn't exist. It doesn't look for a service of the same type, so the
// caller must.
void AddService(StoreTransaction& store, std::int64_t account, const std::string& type, const std::string& token,
                bool primary)
{
    std::optional<JsonDictionary> user = Load(store, account);
    if (!user)
        throw std::runtime_error("no account " + std::to_string(account));
    JsonList services;
    if (const JsonList* old = Field::List(*user, "services"))
        for (JsonValue service : *old)
        {
            // Strips the old mark before the new service is appended, so that just one carries it.
            if (primary && service.IsDictionary())
                service.AsDictionary().Remove("primary");
            services.push_back(std::move(service));
        }
    services.push_back(ServiceJson(account, type, token, primary));
    user->Set("services", std::move(services));
    Save(store, account, *user);
}

// The account must already hold a service of that type; otherwise the loop only removes marks and
// leaves no primary. A missing account or service list is ignored.
void MakePrimary(StoreTransaction& store, std::int64_t account, const std::string& type)
{
    std::optional<JsonDictionary> user = Load(store, account);
    JsonValue* services = user ? user->Find("services") : nullptr;
    if (services == nullptr || !services->IsList())
        return;
    for (JsonValue& service : services->AsList())
        if (service.IsDictionary())
        {
            if (Field::Text(service.AsDictionary(), "type") == type)
                service.AsDictionary().Set("primary", true);
            else
                service.AsDictionary().Remove("primary");
        }
    Save(store, account, *user);
}

// Returns a copy of the first match, token included.
std::optional<JsonDictionary> ServiceOfType(const JsonDictionary& user, const std::string& type)
{
    if (const JsonList* services = Field::List(user, "services"))
        for (const JsonValue& service : *services)
            if (service.IsDictionary() && Field::Text(service.AsDictionary(), "type") == type)
                return service.AsDictionary();
    return std::nullopt;
}

// Works on its own copy and blanks the tokens, keeping the member. The result must not go to Save,
// which would store the blanks over the real tokens.
JsonDictionary PublicView(JsonDictionary user)
{
    if (JsonValue* services = user.Find("services"); services != nullptr && services->IsList())
        for (JsonValue& service : services->AsList())
            if (service.IsDictionary())
                service.AsDictionary().Set("token", "");
    return user;
}

// Adds a session row and leaves the account's earlier sessions in place.
std::string OpenSession(StoreTransaction& store, std::int64_t account)
{
    const std::string session = NewSecret();
    store.Put("session", session, std::to_string(account));
    return session;
}

}  // namespace Tarnby::Server::Accounts
