#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "core/json/JsonValue.h"
#include "server/Storage.h"

namespace Tarnby::Server {

/// Signs subscription discount offers for the store. The key is the server's own: 32 random bytes
/// made at the first start and kept in its database (kind "store_setting", key
/// "offer_signing_key", {"key_id", "key"} in hexadecimal); it is never sent to a client.
class SubscriptionOffers
{
public:
    static constexpr std::string_view SETTING_KIND = "store_setting";
    static constexpr std::string_view KEY_ROW = "offer_signing_key";
    static constexpr std::size_t MAX_ID_LENGTH = 128;

    /// The subscription products of the store's catalogue in `contentFolder`, by external id;
    /// none when the catalogue is missing or unreadable (every offer is then refused).
    static std::set<std::string> ReadSubscriptionProducts(const std::filesystem::path& contentFolder);

    /// Makes the signing key when the store has none; an existing key is kept.
    static void EnsureKey(StoreTransaction& store);

    struct Offer
    {
        std::string m_product;
        std::string m_offer;
        std::string m_bundleId;
        std::int64_t m_account = 0;
    };

    /// {"product", "offer", "key_id", "nonce", "timestamp", "signature"}: the signature is the
    /// hexadecimal HMAC-SHA256 of bundle id, key id, product, offer, account, nonce and timestamp,
    /// one per line. None when the store holds no readable key.
    static std::optional<JsonDictionary> Sign(StoreTransaction& store, const Offer& offer, std::int64_t now);

    /// Texts of 1 to MAX_ID_LENGTH characters from [A-Za-z0-9_.-]: nothing that could end a line.
    static bool IsWellFormedId(std::string_view id);
};

}  // namespace Tarnby::Server
