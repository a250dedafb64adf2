/*
 * Signs subscription offers with a secret key that the server makes once and keeps in its storage.
 * EnsureKey has to run before Sign, which only reads the row and gives nothing when it is absent
 * or malformed. ReadSubscriptionProducts collects from the game's catalogue the product ids that
 * the route accepts, and IsWellFormedId filters both those ids and the ids a client sends.
 */
#include "server/SubscriptionOffers.h"

#include "server/Rows.h"

#include <array>
#include <exception>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/json/Json.h"
#include "engine/crypto/Crypto.h"
#include "server/Router.h"

namespace Tarnby::Server {

namespace {

// Stored as 64 hex digits; Sign refuses a key of another length.
constexpr std::size_t KEY_BYTES = 32;
constexpr std::size_t KEY_ID_BYTES = 8;
const std::filesystem::path CATALOGUE = "DWK/Android/coredata_android.bundle/tables/product_catalogue_android.json";


// Reads lowercase hex only, two digits a byte: "3f" gives 3 * 16 + 15 = 63. An odd length or
// another character gives nullopt, while empty text gives an empty list.
std::optional<std::vector<std::uint8_t>> FromHex(std::string_view text)
{
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    if (text.size() % 2 != 0)
        return std::nullopt;
    std::vector<std::uint8_t> bytes;
    for (std::size_t i = 0; i < text.size(); i += 2)
    {
        const int high = digit(text[i]);
        const int low = digit(text[i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
    }
    return bytes;
}

std::string RandomHex(std::size_t count)
{
    std::vector<std::uint8_t> bytes(count);
    engine::crypto::RandomBytes(bytes);
    return LowerHex(bytes);
}

// The game's catalogue names its subscriptions by these names, whatever ids the entries carry.
std::string ExternalId(const JsonDictionary& product)
{
    const std::string name = Field::Text(product, "name");
    // Checked before the names, so an entry without this field gives no id even under a known
    // name. IsWellFormedId later drops the empty text.
    if (!product.ContainsKey("external_product_id"))
        return {};
    if (name == "[ID_SUBSCRIPTION]")
        return "com.tarnby.dwk.play.subscription";
    if (name == "[ID_RESUBSCRIBE]")
        return "com.tarnby.dwk.play.subscription_renewal";
    return Field::Text(product, "external_product_id");
}

}  // namespace

// Letters, digits, underscore, dot and hyphen only. Shutting out line breaks matters most: Sign
// joins its fields with them, so an id containing one could pass for two fields.
bool SubscriptionOffers::IsWellFormedId(std::string_view id)
{
    if (id.empty() || id.size() > MAX_ID_LENGTH)
        return false;
    for (char c : id)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
              c == '-'))
            return false;
    return true;
}

std::set<std::string> SubscriptionOffers::ReadSubscriptionProducts(const std::filesystem::path& contentFolder)
{
    std::set<std::string> products;
    std::ifstream file(contentFolder / CATALOGUE, std::ios::binary);
    // Without a catalogue the set is empty, and the route then refuses every product while the
    // server still starts.
    if (!file)
        return products;
    std::ostringstream text;
    text << file.rdbuf();
    try
    {
        const JsonValue catalogue = JSON::Deserialise(std::string_view(text.str()));
        const JsonList* list = catalogue.IsDictionary() ? Field::List(catalogue.AsDictionary(), "products") : nullptr;
        if (list == nullptr)
            return products;
        for (const JsonValue& entry : *list)
            if (entry.IsDictionary() && Field::Text(entry.AsDictionary(), "category") == "SUBSCRIPTION")
                if (std::string id = ExternalId(entry.AsDictionary()); IsWellFormedId(id))
                    products.insert(std::move(id));
    }
    catch (const std::exception&)
    {
        // A catalogue that fails part way counts as none, so a half-read list is not used.
        products.clear();
    }
    return products;
}

void SubscriptionOffers::EnsureKey(StoreTransaction& store)
{
    // An existing key is kept, since a new one would change the key id and the signatures after
    // each start.
    if (store.Get(SETTING_KIND, KEY_ROW))
        return;
    JsonDictionary key;
    key.Set("key_id", RandomHex(KEY_ID_BYTES));
    key.Set("key", RandomHex(KEY_BYTES));
    store.Put(SETTING_KIND, KEY_ROW, JSON::Serialise(JsonValue(std::move(key)), false, true));
}

std::optional<JsonDictionary> SubscriptionOffers::Sign(StoreTransaction& store, const Offer& offer, std::int64_t now)
{
    const std::optional<std::string> row = store.Get(SETTING_KIND, KEY_ROW);
    if (!row)
        return std::nullopt;
    const JsonValue setting = JSON::Deserialise(std::string_view(*row));
    if (!setting.IsDictionary())
        return std::nullopt;
    const std::string keyId = Field::Text(setting.AsDictionary(), "key_id");
    const std::optional<std::vector<std::uint8_t>> key = FromHex(Field::Text(setting.AsDictionary(), "key"));
    // A row with a missing id, bad hex or a wrong key length yields no signature, which the route
    // reports as an internal error.
    if (keyId.empty() || !key || key->size() != KEY_BYTES)
        return std::nullopt;

    const std::string nonce = RandomHex(16);
    // The signed text is seven lines in fixed order, with no break after the last. Whoever checks
    // the signature must rebuild it exactly, so a change here breaks them.
    const std::string text = offer.m_bundleId + "\n" + keyId + "\n" + offer.m_product + "\n" + offer.m_offer + "\n" +
                                std::to_string(offer.m_account) + "\n" + nonce + "\n" + std::to_string(now);
    const auto mac = engine::crypto::HmacSha256(
        *key, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));

    // Returns the nonce, time and key id that went into the text, since the client cannot know
    // them otherwise. Bundle id and account are left out.
    JsonDictionary reply;
    reply.Set("product", offer.m_product);
    reply.Set("offer", offer.m_offer);
    reply.Set("key_id", keyId);
    reply.Set("nonce", nonce);
    reply.Set("timestamp", now);
    reply.Set("signature", LowerHex(mac));
    return reply;
}

}  // namespace Tarnby::Server
