/*
 * Tests the router, and the storage under it, through a rig that builds signed bodies, opens guest
 * sessions and posts to the server's paths. Raw sends a body exactly as given, which suits broken
 * and replayed envelopes, while Call takes a message and a session. Tests that need a handler of
 * their own add a route to the rig's router first. What a reply cannot show, such as an undone
 * write, is checked by reading the storage in a transaction of its own.
 */
#include <gtest/gtest.h>

#include "core/json/Json.h"
#include "server/testing/ServerRig.h"

namespace Tarnby::Server {
namespace {

using Testing::ServerRig;

TEST(RouterTest, RefusesCallsThatAreNotSignedByThisServersSecret)
{
    ServerRig rig;
    const std::string good = rig.Envelope({});
    std::string tamperedHash = good;
    // The body ends in the hash, a quote and a brace, so size() - 3 is the hash's last digit.
    // Turning 'a' into 'b' and anything else into 'a' makes sure the character really changes.
    tamperedHash[tamperedHash.size() - 3] = tamperedHash[tamperedHash.size() - 3] == 'a' ? 'b' : 'a';
    std::string otherKey = good;
    otherKey.replace(otherKey.find(rig.GetIdentity().m_appKey), rig.GetIdentity().m_appKey.size(), "someone-else");

    struct Case
    {
        const char* m_name;
        std::string m_body;
        int m_status;
    };
    const Case cases[] = {
        {"not json", "{{{", 401},
        {"unsigned body", R"({"app_version":"1","nonce":"n"})", 401},
        {"tampered hash", tamperedHash, 401},
        {"another app key", otherKey, 401},
        {"signed, no nonce", R"({"key":"k","msg":{"app_version":"1"},"hash":"00"})", 401},
        {"empty", "", 401},
    };
    for (const Case& c : cases)
    {
        const ServerRig::Answer answer = rig.Raw("/time", c.m_body);
        EXPECT_EQ(answer.m_status, c.m_status) << c.m_name;
        EXPECT_EQ(answer.ErrorCode(), 1000) << c.m_name;
    }
    // The tampered and other-key bodies carry the same nonce as this one, and this call to an
    // unknown path uses it again. The 200 that follows shows that none of them spent it.
    EXPECT_EQ(rig.Raw("/no/such/path", good).m_status, 404);
    EXPECT_EQ(rig.Raw("/time", good).m_status, 200);
}

TEST(RouterTest, ASecondMsgMemberCannotStandInForTheSignedOne)
{
    ServerRig rig;
    const ServerRig::Player player = rig.NewGuest();
    JsonDictionary signedMessage;
    signedMessage.Set("app_version", "1");
    signedMessage.Set("nonce", "only-once");
    const std::string text = JSON::Serialise(JsonValue(signedMessage), false, true);
    // Joined by hand because the body needs two members of the same name. The hash is made from
    // the very text placed in the first; the second names a real session, so a router that read it
    // would answer without an error.
    const std::string body = "{\"key\":\"" + rig.GetIdentity().m_appKey + "\",\"msg\":" + text + ",\"hash\":\"" +
                             rig.GetIdentity().Sign(text) + "\",\"msg\":{\"session_id\":\"" + player.m_session + "\"}}";
    // The message is the signed one, which carries no session: the unsigned one is never read.
    rig.GetRouter().Add("/needs/session", {}, [](const Call&, StoreTransaction&) { return Reply::Ok(); });
    EXPECT_EQ(rig.Raw("/needs/session", body).ErrorCode(), 1100);
}

TEST(RouterTest, ANonceIsTakenOnceAlsoAfterARestartAndAfterARefusal)
{
    ServerRig rig;
    JsonDictionary message;
    message.Set("nonce", "replayed");
    const std::string body = rig.Envelope(message);
    EXPECT_EQ(rig.Raw("/time", body).m_status, 200);
    EXPECT_EQ(rig.Raw("/time", body).m_status, 401);
    rig.Restart();
    const ServerRig::Answer again = rig.Raw("/time", body);
    EXPECT_EQ(again.m_status, 401);
    // A bad signature also gives 401, so the text pins the refusal to the nonce.
    EXPECT_NE(again.m_body.find("Nonce used before"), std::string::npos);

    // A call refused for its session still spends its nonce.
    JsonDictionary refused;
    refused.Set("nonce", "refused-once");
    refused.Set("session_id", "not-a-session");
    const std::string refusedBody = rig.Envelope(refused);
    rig.GetRouter().Add("/needs/session", {}, [](const Call&, StoreTransaction&) { return Reply::Ok(); });
    EXPECT_EQ(rig.Raw("/needs/session", refusedBody).ErrorCode(), 1100);
    EXPECT_EQ(rig.Raw("/needs/session", refusedBody).m_status, 401);
}

TEST(RouterTest, AnErrorReplyOrAThrowUndoesTheHandlersChanges)
{
    ServerRig rig;
    const ServerRig::Player player = rig.NewGuest();
    int calls = 0;
    // Empty options keep the defaults, which require a session, so m_account can be dereferenced
    // here. The row is written before either failure: the first call returns an error reply, the
    // second throws.
    rig.GetRouter().Add("/write/then/fail", {}, [&](const Call& call, StoreTransaction& store) {
        store.Put("test", AccountKey(*call.m_account), "written");
        if (++calls == 1)
            return Reply::Error(30010, "Refused");
        throw std::runtime_error("broken");
    });
    EXPECT_EQ(rig.Call("/write/then/fail", {}, player.m_session).ErrorCode(), 30010);
    const ServerRig::Answer thrown = rig.Call("/write/then/fail", {}, player.m_session);
    EXPECT_EQ(thrown.m_status, 500);
    EXPECT_EQ(thrown.ErrorCode(), 1001);
    // Both calls write the same key, so one look afterwards covers both ways of failing.
    rig.GetStorage().Transact([&](StoreTransaction& store) { EXPECT_FALSE(store.Get("test", AccountKey(player.m_account))); });
}

TEST(RouterTest, GuestsLogInWithTheTokenTheServerGaveThem)
{
    ServerRig rig;
    const ServerRig::Player first = rig.NewGuest();
    const ServerRig::Player second = rig.NewGuest();
    EXPECT_NE(first.m_account, second.m_account);
    EXPECT_NE(first.m_token, second.m_token);
    EXPECT_EQ(first.m_token.size(), 32u);

    JsonDictionary login;
    login.Set("type", "guid");
    login.Set("token", "guessed");
    JsonDictionary message;
    message.Set("login", login);
    EXPECT_EQ(rig.Call("/user/login/login", message).ErrorCode(), 50001);

    rig.GetRouter().Add("/whoami", {}, [](const Call& call, StoreTransaction&) {
        JsonDictionary reply;
        reply.Set("account", *call.m_account);
        return Reply::Ok(std::move(reply));
    });
    // Two guests have sessions by now, so this tells the right account from merely some account.
    EXPECT_EQ(Field::Integer(rig.Call("/whoami", {}, second.m_session).m_json, "account"), second.m_account);
}

TEST(StorageTest, ListsAndCountsByPrefixInKeyOrder)
{
    ServerRig rig;
    rig.GetStorage().Transact([](StoreTransaction& store) {
        // The 0xFF byte makes a key that starts with b but sorts after the b/ keys. It must stay
        // out of the b/ list, yet count under the prefix b: b/1, b/2 and this one give 3.
        for (const char* key : {"b/2", "a/1", "b/1", "b\xff", "c"})
            store.Put("k", key, key);
        store.Put("other", "b/3", "x");
    });
    rig.GetStorage().Transact([](StoreTransaction& store) {
        const auto rows = store.List("k", "b/");
        ASSERT_EQ(rows.size(), 2u);
        EXPECT_EQ(rows[0].first, "b/1");
        EXPECT_EQ(rows[1].first, "b/2");
        EXPECT_EQ(store.Count("k", "b"), 3u);
        EXPECT_EQ(store.Count("k", ""), 5u);
        EXPECT_EQ(store.List("k", "", 2).size(), 2u);
        // Erase reports whether there was a row to remove, so a second call for the same key
        // returns false.
        EXPECT_TRUE(store.Erase("k", "c"));
        EXPECT_FALSE(store.Erase("k", "c"));
        EXPECT_EQ(store.NextId("s"), 1);
        EXPECT_EQ(store.NextId("s"), 2);
    });
}

}  // namespace
}  // namespace Tarnby::Server
