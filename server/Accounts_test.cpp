#include <gtest/gtest.h>

#include <algorithm>

#include "core/json/Json.h"
#include "server/testing/ServerRig.h"

namespace Tarnby::Server {
namespace {

using Testing::ServerRig;

JsonDictionary Parse(std::string_view text) { return JSON::Deserialise(text).AsDictionary(); }

/// The user service's form of a sign-in.
JsonDictionary UserServiceSignIn(const std::string& type, const std::string& token)
{
    JsonDictionary login;
    login.Set("type", type);
    if (!token.empty())
        login.Set("token", token);
    JsonDictionary message;
    message.Set("login", login);
    return message;
}

/// The auth service's form of a sign-in.
JsonDictionary AuthServiceSignIn(const std::string& type, const std::string& token)
{
    JsonDictionary payload;
    payload.Set("token", token);
    JsonDictionary message;
    message.Set("type", type);
    message.Set("payload", payload);
    message.Set("platform", "android");
    return message;
}

std::vector<JsonDictionary> Services(const JsonDictionary& user)
{
    std::vector<JsonDictionary> services;
    for (const JsonValue& service : *Field::List(user, "services"))
        services.push_back(service.AsDictionary());
    return services;
}

std::string PrimaryType(const JsonDictionary& user)
{
    for (const JsonDictionary& service : Services(user))
        if (service.ContainsKey("primary"))
            return Field::Text(service, "type");
    return {};
}

const JsonDictionary& LoginUser(const ServerRig::Answer& answer)
{
    return *Field::Object(*Field::Object(answer.m_json, "login"), "user");
}

TEST(AccountsTest, SocialAccountsAreMadeAndLoggedInThroughBothForms)
{
    ServerRig rig;
    const ServerRig::Answer created = rig.Call("/user/v1/create", AuthServiceSignIn("facebook", "fb-token-1"));
    ASSERT_FALSE(created.ErrorCode()) << created.m_body;
    const std::int64_t account = *Field::Integer(*Field::Object(created.m_json, "user"), "id");

    const ServerRig::Answer viaAuth = rig.Call("/user/v1/login", AuthServiceSignIn("facebook", "fb-token-1"));
    const ServerRig::Answer viaUser = rig.Call("/user/login/login", UserServiceSignIn("facebook", "fb-token-1"));
    for (const ServerRig::Answer* answer : {&viaAuth, &viaUser})
    {
        ASSERT_FALSE(answer->ErrorCode()) << answer->m_body;
        EXPECT_EQ(Field::Integer(LoginUser(*answer), "id"), account);
        EXPECT_EQ(PrimaryType(LoginUser(*answer)), "facebook");
        EXPECT_EQ(Field::Text(*Field::Object(answer->m_json, "login"), "session_id").size(), 32u);
    }
    // Each login is a session of its own, so two devices can play one account.
    EXPECT_NE(Field::Text(*Field::Object(viaAuth.m_json, "login"), "session_id"),
              Field::Text(*Field::Object(viaUser.m_json, "login"), "session_id"));

    EXPECT_EQ(rig.Call("/user/login/create", UserServiceSignIn("facebook", "fb-token-1")).ErrorCode(), 50003);
}

TEST(AccountsTest, RefusalsOfSignUpAndLoginCarryTheCodesTheClientActsOn)
{
    ServerRig rig;
    struct Case
    {
        const char* m_path;
        JsonDictionary m_message;
        std::int64_t m_code;
    };
    const Case cases[] = {
        {"/user/v1/login", AuthServiceSignIn("facebook", "unknown"), 1201},
        {"/user/login/login", UserServiceSignIn("google", "unknown"), 1210},
        {"/user/login/login", UserServiceSignIn("guid", "unknown"), 50001},
        {"/user/v1/login", AuthServiceSignIn("guid", ""), 50001},
        {"/user/v1/login", Parse(R"({"type":"guid","payload":"not an object"})"), 50001},
        {"/user/v1/create", AuthServiceSignIn("facebook", ""), 50003},
        {"/user/v1/create", AuthServiceSignIn("apple_game_centre", "x"), 50003},
        {"/user/login/create", UserServiceSignIn("", "x"), 50003},
        {"/user/login/create", UserServiceSignIn("google", std::string(3000, 'x')), 50003},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rig.Call(c.m_path, c.m_message).ErrorCode(), c.m_code) << c.m_path << " " << JSON::Serialise(JsonValue(c.m_message), false, true);
}

TEST(AccountsTest, AGuestTokenIsAlwaysMadeByTheServer)
{
    ServerRig rig;
    const ServerRig::Answer created = rig.Call("/user/v1/create", AuthServiceSignIn("guid", "chosen-by-client"));
    ASSERT_FALSE(created.ErrorCode()) << created.m_body;
    const std::string token = Field::Text(Services(*Field::Object(created.m_json, "user"))[0], "token");
    EXPECT_EQ(token.size(), 32u);
    EXPECT_EQ(rig.Call("/user/login/login", UserServiceSignIn("guid", "chosen-by-client")).ErrorCode(), 50001);
    EXPECT_FALSE(rig.Call("/user/login/login", UserServiceSignIn("guid", token)).ErrorCode());
}

TEST(AccountsTest, AnUpgradedGuestIsRestoredElsewhereWithTheSocialTokenAndTheTokenStaysItsOwn)
{
    ServerRig rig;
    const ServerRig::Player first = rig.NewGuest();
    const ServerRig::Answer upgraded = rig.Call("/user/v1/upgrade", AuthServiceSignIn("google", "g-token"), first.m_session);
    ASSERT_FALSE(upgraded.ErrorCode()) << upgraded.m_body;
    EXPECT_EQ(Field::Integer(LoginUser(upgraded), "id"), first.m_account);
    EXPECT_EQ(PrimaryType(LoginUser(upgraded)), "google");
    EXPECT_EQ(Services(LoginUser(upgraded)).size(), 2u) << "the guest service stays, no longer primary";

    // Sent again after a lost reply: the same account, still one google service.
    const ServerRig::Answer again = rig.Call("/user/login/upgrade", UserServiceSignIn("google", "g-token"), first.m_session);
    ASSERT_FALSE(again.ErrorCode()) << again.m_body;
    EXPECT_EQ(Services(LoginUser(again)).size(), 2u);

    // Another device's guest cannot take the token; the client then restores by logging in with it.
    const ServerRig::Player second = rig.NewGuest();
    EXPECT_EQ(rig.Call("/user/v1/upgrade", AuthServiceSignIn("google", "g-token"), second.m_session).ErrorCode(), 50004);
    const ServerRig::Answer restored = rig.Call("/user/v1/login", AuthServiceSignIn("google", "g-token"));
    EXPECT_EQ(Field::Integer(LoginUser(restored), "id"), first.m_account);
    const ServerRig::Answer secondAccount = rig.Call("/user/login/login", UserServiceSignIn("guid", second.m_token));
    EXPECT_EQ(Services(LoginUser(secondAccount)).size(), 1u) << "the refused upgrade changed nothing";

    struct Case
    {
        JsonDictionary m_message;
        std::optional<std::string> m_session;
        std::int64_t m_code;
    };
    const Case refused[] = {
        {AuthServiceSignIn("google", "other-google"), first.m_session, 50004},  // one service per type
        {AuthServiceSignIn("guid", "x"), second.m_session, 50004},
        {AuthServiceSignIn("facebook", ""), second.m_session, 50004},
        {AuthServiceSignIn("facebook", "f"), std::string("not-a-session"), 1100},
        {AuthServiceSignIn("facebook", "f"), std::nullopt, 1100},
    };
    for (const Case& c : refused)
        EXPECT_EQ(rig.Call("/user/v1/upgrade", c.m_message, c.m_session).ErrorCode(), c.m_code)
            << JSON::Serialise(JsonValue(c.m_message), false, true);
}

TEST(AccountsTest, AnAttachedServiceAnswersTheBindAndLogsInToTheSameAccount)
{
    ServerRig rig;
    const ServerRig::Player player = rig.NewGuest();
    const ServerRig::Answer bound = rig.Call("/user/login/attach", UserServiceSignIn("facebook", "fb"), player.m_session);
    ASSERT_FALSE(bound.ErrorCode()) << bound.m_body;
    const JsonDictionary& bind = *Field::Object(bound.m_json, "bind");
    EXPECT_EQ(Field::Text(bind, "service_type"), "facebook");
    EXPECT_EQ(Field::Text(bind, "service_id"), "facebook-" + std::to_string(player.m_account));
    EXPECT_FALSE(Field::Text(bind, "session_id").empty());
    EXPECT_EQ(PrimaryType(*Field::Object(bind, "user")), "guid") << "an attached service is not primary";

    const ServerRig::Answer restored = rig.Call("/user/login/login", UserServiceSignIn("facebook", "fb"));
    EXPECT_EQ(Field::Integer(LoginUser(restored), "id"), player.m_account);
    EXPECT_FALSE(rig.Call("/user/v1/attach", AuthServiceSignIn("facebook", "fb"), player.m_session).ErrorCode());
    const ServerRig::Player other = rig.NewGuest();
    EXPECT_EQ(rig.Call("/user/v1/attach", AuthServiceSignIn("facebook", "fb"), other.m_session).ErrorCode(), 50002);

    // Upgrading to the attached service makes it the primary one.
    const ServerRig::Answer upgraded = rig.Call("/user/v1/upgrade", AuthServiceSignIn("facebook", "fb"), player.m_session);
    EXPECT_EQ(PrimaryType(LoginUser(upgraded)), "facebook");
    EXPECT_EQ(Services(LoginUser(upgraded)).size(), 2u);
}

TEST(AccountsTest, DevicesFindTheirAccountsWithoutTheirTokens)
{
    ServerRig rig;
    const ServerRig::Player first = rig.NewGuest();
    const ServerRig::Player second = rig.NewGuest();
    const JsonDictionary device = Parse(R"({"device_id_type":"odin1_id","device_identifier":"udid-1",
        "device_type":"desktop","device":"box","os_version":"1","locale":"en","carrier":"none"})");
    EXPECT_FALSE(rig.Call("/device/set", device, first.m_session).ErrorCode());
    EXPECT_FALSE(rig.Call("/device/set", device, second.m_session).ErrorCode());
    EXPECT_FALSE(rig.Call("/device/set", device, second.m_session).ErrorCode()) << "registering again is harmless";
    EXPECT_EQ(rig.Call("/device/set", device).ErrorCode(), 1100);

    const ServerRig::Answer found = rig.Call("/user/v1/device/find", Parse(R"({"device":{"id":"udid-1","type":"odin1_id"}})"));
    const JsonList& users = *Field::List(found.m_json, "users");
    ASSERT_EQ(users.size(), 2u) << found.m_body;
    EXPECT_EQ(Field::Integer(users[0].AsDictionary(), "id"), first.m_account);
    EXPECT_EQ(found.m_body.find(first.m_token), std::string::npos);
    EXPECT_EQ(Field::Text(Services(users[1].AsDictionary())[0], "token"), "");

    EXPECT_TRUE(Field::List(rig.Call("/user/v1/device/find", Parse(R"({"device":{"id":"udid-2","type":"odin1_id"}})")).m_json,
                            "users")
                    ->empty());
    for (const char* bad : {R"({})", R"({"device":"x"})", R"({"device":{"id":"a/b","type":"odin1_id"}})",
                            R"({"device":{"id":"udid-1"}})"})
        EXPECT_EQ(rig.Call("/user/v1/device/find", Parse(bad)).ErrorCode(), 1000) << bad;
    EXPECT_EQ(rig.Call("/device/set", Parse(R"({"device_id_type":"odin1_id"})"), first.m_session).ErrorCode(), 1000);
}

/// The ids of the accounts a session's friends list answers, in order.
std::vector<std::int64_t> FriendIds(ServerRig& rig, const std::string& session, const char* path = "/user/login/friendslist")
{
    const ServerRig::Answer answer = rig.Call(path, {}, session);
    EXPECT_FALSE(answer.ErrorCode()) << answer.m_body;
    std::vector<std::int64_t> ids;
    if (const JsonList* friends = Field::List(answer.m_json, "friends"))
        for (const JsonValue& user : *friends)
            ids.push_back(Field::Integer(user.AsDictionary(), "id").value_or(0));
    return ids;
}

TEST(AccountsTest, EveryoneSignedInWithTheSocialServiceIsEveryoneElsesFriendTheLatestFirst)
{
    ServerRig rig;
    const ServerRig::Player guest = rig.NewGuest();
    ServerRig::Player social[3] = {rig.NewGuest(), rig.NewGuest(), rig.NewGuest()};
    // Upgraded, attached and then upgraded, and made with the social sign-in.
    ASSERT_FALSE(rig.Call("/user/v1/upgrade", AuthServiceSignIn("facebook", "fb-0"), social[0].m_session).ErrorCode());
    ASSERT_FALSE(rig.Call("/user/login/attach", UserServiceSignIn("facebook", "fb-1"), social[1].m_session).ErrorCode());
    ASSERT_FALSE(rig.Call("/user/v1/upgrade", AuthServiceSignIn("facebook", "fb-1"), social[1].m_session).ErrorCode());
    const ServerRig::Answer created = rig.Call("/user/login/create", UserServiceSignIn("facebook", "fb-2"));
    const ServerRig::Answer login = rig.Call("/user/login/login", UserServiceSignIn("facebook", "fb-2"));
    social[2].m_account = *Field::Integer(*Field::Object(created.m_json, "user"), "id");
    social[2].m_session = Field::Text(*Field::Object(login.m_json, "login"), "session_id");
    // Only attached, or upgraded to another service: not in the social network.
    const ServerRig::Player attachedOnly = rig.NewGuest();
    ASSERT_FALSE(rig.Call("/user/v1/attach", AuthServiceSignIn("facebook", "fb-3"), attachedOnly.m_session).ErrorCode());
    const ServerRig::Player google = rig.NewGuest();
    ASSERT_FALSE(rig.Call("/user/v1/upgrade", AuthServiceSignIn("google", "g-4"), google.m_session).ErrorCode());

    for (const char* path : {"/user/v1/friends", "/user/login/friendslist"})
    {
        EXPECT_EQ(FriendIds(rig, social[0].m_session, path), (std::vector{social[2].m_account, social[1].m_account})) << path;
        EXPECT_EQ(FriendIds(rig, social[2].m_session, path), (std::vector{social[1].m_account, social[0].m_account})) << path;
        for (const ServerRig::Player* outsider : {&guest, &attachedOnly, &google})
            EXPECT_TRUE(FriendIds(rig, outsider->m_session, path).empty()) << path << " has no social sign-in";
        EXPECT_EQ(rig.Call(path, {}).ErrorCode(), 1100);
        EXPECT_EQ(rig.Call(path, {}, std::string("not-a-session")).ErrorCode(), 1100);
    }

    // As other players see them: the primary service marked, and no token of anyone.
    const ServerRig::Answer answer = rig.Call("/user/login/friendslist", {}, social[0].m_session);
    const JsonList& friends = *Field::List(answer.m_json, "friends");
    ASSERT_EQ(friends.size(), 2u);
    EXPECT_EQ(PrimaryType(friends[0].AsDictionary()), "facebook");
    for (const char* secret : {"fb-1", "fb-2", social[1].m_token.c_str(), social[2].m_token.c_str()})
        EXPECT_EQ(answer.m_body.find(secret), std::string::npos) << "a friend's token is never shown";

    // Sent again after a lost reply, a sign-in joins once; the server keeps the network at a restart.
    ASSERT_FALSE(rig.Call("/user/v1/upgrade", AuthServiceSignIn("facebook", "fb-0"), social[0].m_session).ErrorCode());
    rig.Restart();
    EXPECT_EQ(FriendIds(rig, social[2].m_session), (std::vector{social[1].m_account, social[0].m_account}));
}

TEST(AccountsTest, TheFriendsListIsBoundedAndReadsNoMoreRowsThanItShows)
{
    ServerRig rig;
    constexpr int MEMBERS = 103;
    std::vector<ServerRig::Player> players;
    for (int i = 0; i < MEMBERS; ++i)
    {
        players.push_back(rig.NewGuest());
        ASSERT_FALSE(rig.Call("/user/v1/upgrade", AuthServiceSignIn("facebook", "fb-" + std::to_string(i)),
                              players.back().m_session)
                         .ErrorCode());
    }
    struct Case
    {
        int m_caller;
        std::int64_t m_first;
        std::int64_t m_last;
    };
    // The latest member sees the 100 before it; the first one the latest 100.
    const Case cases[] = {
        {MEMBERS - 1, players[MEMBERS - 2].m_account, players[MEMBERS - 101].m_account},
        {0, players[MEMBERS - 1].m_account, players[MEMBERS - 100].m_account},
        {MEMBERS - 50, players[MEMBERS - 1].m_account, players[MEMBERS - 101].m_account},
    };
    for (const Case& c : cases)
    {
        const std::vector<std::int64_t> ids = FriendIds(rig, players[c.m_caller].m_session);
        ASSERT_EQ(ids.size(), 100u) << c.m_caller;
        EXPECT_EQ(ids.front(), c.m_first) << c.m_caller;
        EXPECT_EQ(ids.back(), c.m_last) << c.m_caller;
        EXPECT_EQ(std::count(ids.begin(), ids.end(), players[c.m_caller].m_account), 0) << c.m_caller;
    }
    // Bounded by the storage's list: the members are kept in the order they are shown.
    rig.GetStorage().Transact([&](StoreTransaction& store) {
        const std::vector<StoreTransaction::Row> first = store.List("social", "", 2);
        ASSERT_EQ(first.size(), 2u);
        EXPECT_EQ(first[0].second, std::to_string(players[MEMBERS - 1].m_account));
        EXPECT_EQ(first[1].second, std::to_string(players[MEMBERS - 2].m_account));
        EXPECT_EQ(store.Count("social", ""), static_cast<std::size_t>(MEMBERS));
    });
}

TEST(AccountsTest, TheAliasChangesOnlyTheSessionsAccount)
{
    ServerRig rig;
    const ServerRig::Player player = rig.NewGuest();
    const ServerRig::Player other = rig.NewGuest();
    JsonDictionary message;
    message.Set("alias", "Hoop Dreams");
    message.Set("user_id", other.m_account);
    const ServerRig::Answer answer = rig.Call("/user/alias", message, player.m_session);
    EXPECT_EQ(Field::Text(answer.m_json, "alias"), "Hoop Dreams");
    EXPECT_EQ(Field::Text(LoginUser(rig.Call("/user/login/login", UserServiceSignIn("guid", player.m_token))), "alias"),
              "Hoop Dreams");
    EXPECT_EQ(Field::Text(LoginUser(rig.Call("/user/login/login", UserServiceSignIn("guid", other.m_token))), "alias"), "");

    EXPECT_EQ(rig.Call("/user/alias", Parse(R"({"alias":5})"), player.m_session).ErrorCode(), 1000);
    EXPECT_EQ(rig.Call("/user/alias", {}, player.m_session).ErrorCode(), 1000);
    JsonDictionary tooLong;
    tooLong.Set("alias", std::string(129, 'a'));
    EXPECT_EQ(rig.Call("/user/alias", tooLong, player.m_session).ErrorCode(), 1000);
    EXPECT_EQ(rig.Call("/user/alias", message).ErrorCode(), 1100);
}

}  // namespace
}  // namespace Tarnby::Server
