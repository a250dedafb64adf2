/*
 * Calls the signing and cloud login routes through a ServerRig and checks their replies. The
 * signature is not compared with a fixed text: StoredKey reads the server's key from its storage,
 * and HexHmac recomputes the signature over the lines the test itself puts together. Refusals are
 * checked by error code, with and without a session.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "core/json/Json.h"
#include "engine/crypto/Crypto.h"
#include "server/SubscriptionOffers.h"
#include "server/testing/ServerRig.h"

namespace Tarnby::Server {
namespace {

using Testing::ServerRig;

constexpr const char* SUBSCRIPTION = "com.tarnby.dwk.play.subscription";

// Takes JSON values rather than strings, so a test can also send a number or a boolean where text
// belongs. The defaults are good, so a test names only what it changes.
JsonDictionary OfferMessage(JsonValue product, JsonValue offer = JsonValue("winback_1"),
                            JsonValue bundle = JsonValue("com.tarnby.dwk"))
{
    JsonDictionary message;
    message.Set("product", std::move(product));
    message.Set("offer", std::move(offer));
    message.Set("bundle_id", std::move(bundle));
    return message;
}

// Reads the row straight from storage. The row must exist, since the optional is dereferenced
// unchecked; AddStoreRoutes makes it when the routes are added.
JsonDictionary StoredKey(ServerRig& rig)
{
    JsonDictionary key;
    rig.GetStorage().Transact([&](StoreTransaction& store) {
        key = JSON::Deserialise(*store.Get(SubscriptionOffers::SETTING_KIND, SubscriptionOffers::KEY_ROW)).AsDictionary();
    });
    return key;
}

// Turns the stored hex key back into bytes, since the signature is keyed with those and not with
// the hex text: "3f" becomes the single byte 63. The result is in lowercase hex, as in the reply.
std::string HexHmac(const std::string& hexKey, const std::string& text)
{
    std::vector<std::uint8_t> key;
    for (std::size_t i = 0; i < hexKey.size(); i += 2)
        key.push_back(static_cast<std::uint8_t>(std::stoi(hexKey.substr(i, 2), nullptr, 16)));
    const auto mac = engine::crypto::HmacSha256(
        key, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    std::string hex;
    for (std::uint8_t byte : mac)
    {
        static constexpr char DIGITS[] = "0123456789abcdef";
        hex += DIGITS[byte >> 4];
        hex += DIGITS[byte & 0x0F];
    }
    return hex;
}

TEST(SubscriptionSignTest, AnOfferIsSignedForTheCallerUnderTheServersOwnKeyKeptAcrossRestarts)
{
    ServerRig rig;
    const ServerRig::Player player = rig.NewGuest();
    const JsonDictionary key = StoredKey(rig);
    // 32 key bytes, two hex digits each.
    ASSERT_EQ(Field::Text(key, "key").size(), 64u);

    const ServerRig::Answer first = rig.Call("/subscription/v1/sign", OfferMessage(JsonValue(SUBSCRIPTION)), player.m_session);
    ASSERT_FALSE(first.ErrorCode()) << first.m_body;
    EXPECT_EQ(Field::Text(first.m_json, "product"), SUBSCRIPTION);
    EXPECT_EQ(Field::Text(first.m_json, "offer"), "winback_1");
    EXPECT_EQ(Field::Text(first.m_json, "key_id"), Field::Text(key, "key_id"));
    // The rig's clock supplies the call's time, so the timestamp can be compared exactly.
    EXPECT_EQ(Field::Integer(first.m_json, "timestamp"), rig.m_now);
    const std::string nonce = Field::Text(first.m_json, "nonce");
    // Order and line breaks must match the text built in SubscriptionOffers::Sign byte for byte.
    // The account comes from the session, not from the message.
    const std::string text = "com.tarnby.dwk\n" + Field::Text(key, "key_id") + "\n" + SUBSCRIPTION + "\nwinback_1\n" +
                             std::to_string(player.m_account) + "\n" + nonce + "\n" + std::to_string(rig.m_now);
    EXPECT_EQ(Field::Text(first.m_json, "signature"), HexHmac(Field::Text(key, "key"), text));
    // The reply names the key by its id and must not give away the key itself.
    EXPECT_THAT(first.m_body, ::testing::Not(::testing::HasSubstr(Field::Text(key, "key"))));

    rig.Restart();
    // EnsureKey runs again at the restart and must leave the existing row alone.
    EXPECT_EQ(Field::Text(StoredKey(rig), "key"), Field::Text(key, "key"));
    const ServerRig::Answer again = rig.Call("/subscription/v1/sign", OfferMessage(JsonValue(SUBSCRIPTION)), player.m_session);
    EXPECT_EQ(Field::Text(again.m_json, "key_id"), Field::Text(key, "key_id"));
    // A new nonce per call makes two signatures differ even for the same offer at the same time.
    EXPECT_NE(Field::Text(again.m_json, "nonce"), nonce);

    const ServerRig::Answer renewal = rig.Call(
        "/subscription/v1/sign", OfferMessage(JsonValue("com.tarnby.dwk.play.subscription_renewal")), player.m_session);
    EXPECT_FALSE(renewal.ErrorCode()) << renewal.m_body;

    ServerRig other;
    // A second rig has its own storage, so an equal key would mean that keys are not random.
    EXPECT_NE(Field::Text(StoredKey(other), "key"), Field::Text(key, "key")) << "made at each server's first start";
}

TEST(SubscriptionSignTest, RefusesWhatIsNoSubscriptionOfTheStoreOrNoWellFormedOffer)
{
    struct Case
    {
        const char* m_name;
        JsonDictionary m_message;
    };
    // Each case spoils one field and keeps the other two good, so the refusal can be put down to
    // that field. The offer of two lines matters because line breaks separate the fields of the
    // signed text.
    const std::vector<Case> cases = {
        {"a gold pack", OfferMessage(JsonValue("com.tarnby.dwk.play.gold_0"))},
        {"an unknown product", OfferMessage(JsonValue("com.tarnby.dwk.play.nothing"))},
        {"the catalogue's short id", OfferMessage(JsonValue("subscription"))},
        {"a product that is no text", OfferMessage(JsonValue(7))},
        {"no offer", OfferMessage(JsonValue(SUBSCRIPTION), JsonValue(""))},
        {"an offer of two lines", OfferMessage(JsonValue(SUBSCRIPTION), JsonValue("a\nb"))},
        {"an over-long offer", OfferMessage(JsonValue(SUBSCRIPTION), JsonValue(std::string(129, 'a')))},
        {"no bundle", OfferMessage(JsonValue(SUBSCRIPTION), JsonValue("winback_1"), JsonValue(""))},
        {"a bundle that is no text", OfferMessage(JsonValue(SUBSCRIPTION), JsonValue("winback_1"), JsonValue(true))},
    };
    ServerRig rig;
    const ServerRig::Player player = rig.NewGuest();
    for (const Case& c : cases)
    {
        const ServerRig::Answer answer = rig.Call("/subscription/v1/sign", c.m_message, player.m_session);
        EXPECT_EQ(answer.ErrorCode(), 1000) << c.m_name << ": " << answer.m_body;
        // An error reply must not carry a signature next to its code.
        EXPECT_FALSE(answer.m_json.ContainsKey("signature")) << c.m_name;
    }
    // The message is good here; only the session is missing, so the code differs from the 1000 of
    // a bad offer.
    EXPECT_EQ(rig.Call("/subscription/v1/sign", OfferMessage(JsonValue(SUBSCRIPTION))).ErrorCode(), 1100)
        << "without a user the call carries no session";
}

// The two codes show that the session is checked before the route's own answer: 1100 without one,
// and 120001 only for a signed-in player.
TEST(AwsLoginTest, AnswersTheClientsCloudIdentityErrorForAUserAndTheSessionErrorWithoutOne)
{
    ServerRig rig;
    const ServerRig::Player player = rig.NewGuest();
    const ServerRig::Answer answer = rig.Call("/aws/login", {}, player.m_session);
    EXPECT_EQ(answer.ErrorCode(), 120001) << answer.m_body;
    EXPECT_FALSE(answer.m_json.ContainsKey("aws_creds"));
    EXPECT_EQ(rig.Call("/aws/login", {}).ErrorCode(), 1100);
}

}  // namespace
}  // namespace Tarnby::Server
