/*
 * Keeps a limited list of devices for each account. ReadRegistration turns a client's message into
 * a checked registration, Register stores it under a key derived from the device's identity, and
 * Devices reads the account's rows back. The same device yields the same key, so logging in again
 * refreshes its row and does not use up another place.
 */
#include "server/DeviceRegistry.h"

#include <array>
#include <span>

#include "core/json/Json.h"
#include "engine/crypto/Crypto.h"
#include "server/Router.h"

namespace Tarnby::Server::DeviceRegistry {

namespace {

// Both the required members and the ones that are kept: anything else in the message is dropped.
constexpr std::array<const char*, 7> MEMBERS = {"device_id_type", "device_identifier", "device_type", "device",
                                                "os_version",     "locale",            "carrier"};
constexpr std::string_view KIND = "device";

// The slash ends the account part, so a listing cannot pick up an account whose key merely starts
// with the same characters.
std::string Prefix(std::int64_t account) { return AccountKey(account) + "/"; }

std::string DeviceKey(std::int64_t account, const JsonDictionary& registration)
{
    static constexpr char DIGITS[] = "0123456789abcdef";
    // The line break keeps the two parts apart: "a" with "bc" and "ab" with "c" would otherwise
    // give the same text.
    const std::string identity =
        Field::Text(registration, "device_id_type") + "\n" + Field::Text(registration, "device_identifier");
    const auto digest = engine::crypto::Sha256(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(identity.data()), identity.size()));
    std::string key = Prefix(account);
    // Half of the 32-byte digest is used, two digits a byte: 0x3F adds "3" and "f".
    for (std::size_t i = 0; i < 16; ++i)
    {
        key += DIGITS[digest[i] >> 4];
        key += DIGITS[digest[i] & 0x0F];
    }
    return key;
}

std::optional<JsonDictionary> Parse(const std::string& text)
{
    JsonValue value = JSON::Deserialise(std::string_view(text));
    if (!value.IsDictionary())
        return std::nullopt;
    return std::move(value.AsDictionary());
}

}  // namespace

std::optional<JsonDictionary> ReadRegistration(const JsonDictionary& message)
{
    JsonDictionary registration;
    for (const char* member : MEMBERS)
    {
        const JsonValue* value = message.Find(member);
        // The size is in bytes: 256 pass, 257 are refused.
        if (value == nullptr || !value->IsString() || value->AsString().size() > MAX_TEXT)
            return std::nullopt;
        registration.Set(member, value->AsString());
    }
    // The other members may be empty, but these two make the key.
    if (Field::Text(registration, "device_id_type").empty() || Field::Text(registration, "device_identifier").empty())
        return std::nullopt;
    return registration;
}

// Expects a registration from ReadRegistration, as the identity members are read without a check.
void Register(StoreTransaction& store, std::int64_t account, JsonDictionary registration, std::int64_t now)
{
    const std::string key = DeviceKey(account, registration);
    std::int64_t registered = now;
    if (const std::optional<std::string> earlier = store.Get(KIND, key))
    {
        // The first registration time survives a refresh; a row that cannot be read, or has no
        // such time, starts again at `now`.
        if (const std::optional<JsonDictionary> record = Parse(*earlier))
            registered = Field::Integer(*record, "registered").value_or(now);
    }
    else if (store.Count(KIND, Prefix(account)) >= MAX_DEVICES)
    {
        // Reached just for a new device, so a refresh in a full list removes nothing. One row goes
        // and one comes, which keeps the count at the limit.
        std::optional<std::pair<std::int64_t, std::string>> oldest;
        for (const auto& [otherKey, text] : store.List(KIND, Prefix(account)))
        {
            const std::optional<JsonDictionary> record = Parse(text);
            // An unreadable row counts as updated at 0, so it goes before rows with a real time.
            const std::int64_t updated = record ? Field::Integer(*record, "updated").value_or(0) : 0;
            // On a tie the first one listed goes: with times 50, 20, 20 that is the second row.
            if (!oldest || updated < oldest->first)
                oldest.emplace(updated, otherKey);
        }
        if (oldest)
            store.Erase(KIND, oldest->second);
    }
    registration.Set("registered", registered);
    registration.Set("updated", now);
    store.Put(KIND, key, JSON::Serialise(JsonValue(std::move(registration)), false, true));
}

std::vector<JsonDictionary> Devices(StoreTransaction& store, std::int64_t account)
{
    std::vector<JsonDictionary> devices;
    // Rows that do not parse are left out here, though they still count towards MAX_DEVICES.
    for (const auto& [key, text] : store.List(KIND, Prefix(account)))
        if (std::optional<JsonDictionary> record = Parse(text))
            devices.push_back(std::move(*record));
    return devices;
}

}  // namespace Tarnby::Server::DeviceRegistry
