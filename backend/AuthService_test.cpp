/*
 * Drives the auth service against a scripted backend and checks both sides of a call: the JSON
 * that goes out, and what comes back through the callback, the returned operation and the current
 * user. A typical test builds a rig, starts a call, runs Settle so the reply can arrive, and only
 * then asserts on locals that the callback filled. Calls refused for bad arguments or a missing
 * login share one parameterised table, which expects no operation, no request and no callback.
 * Tests that change the login also compare the auth service with the user service, since both must
 * hold the same user.
 */
#include "backend/AuthService.h"

#include <gtest/gtest.h>

#include "backend/testing/AuthTestRig.h"
#include "core/json/Json.h"
#include "engine/testing/ConsoleCapture.h"

namespace Tarnby::Orvane::Services::Auth {
namespace {

using Testing::AuthTestRig;
using Testing::FakeBackendReply;

/// Arguments of a call without the envelope's own members.
JsonDictionary Arguments(JsonDictionary message)
{
    // The message is taken by value, so the caller's copy keeps these members. The upgrade test
    // relies on that: it reads session_id from the same message that it passes here.
    for (const char* key : {"app_version", "nonce", "session_id"})
        message.Remove(key);
    return message;
}

// Messages are compared as text, so the order of the members counts as well as their values.
std::string Text(const JsonDictionary& dictionary) { return JSON::Serialise(JsonValue(dictionary), false, false); }

TEST(AuthServiceTest, IsRegisteredAndWritesUnderUserV1)
{
    AuthTestRig rig;
    ASSERT_TRUE(rig.Connected());
    // The bare method name gains the service path, which gives the form that later tests pass to
    // LastMessage and Respond.
    EXPECT_EQ(rig.Auth().GetServiceURL("create"), "/user/v1/create");
}

TEST(AuthServiceTest, GuestCreateSendsTheTypeOnlyAndGivesAUserWithoutSession)
{
    AuthTestRig rig;
    // Starts false and is asserted after Settle, because the checks inside the lambda prove
    // nothing if the callback never runs.
    bool called = false;
    std::shared_ptr<User> created;
    auto operation = rig.Auth().Create("", "guid", [&](bool success, const std::optional<Model::Account>& account,
                                                       const std::shared_ptr<User>& user, const auto& status) {
        called = true;
        EXPECT_TRUE(success);
        EXPECT_TRUE(account.has_value());
        // A success may come without a status or with one whose error is None; both are accepted.
        EXPECT_TRUE(!status || status->OrvaneError() == Error::None);
        created = user;
    });
    ASSERT_NE(operation, nullptr);
    ASSERT_TRUE(rig.Settle());
    ASSERT_TRUE(called);
    EXPECT_TRUE(operation->IsComplete());
    ASSERT_TRUE(operation->Data().has_value());
    ASSERT_NE(created, nullptr);
    // Creating an account does not log it in: the user is anonymous, has no session and does not
    // become the current user.
    EXPECT_FALSE(created->IsAuthenticated());
    EXPECT_TRUE(created->IsAnonymous());
    EXPECT_EQ(rig.Auth().CurrentUser(), nullptr);

    const JsonDictionary message = rig.LastMessage("/user/v1/create");
    // A guest needs no token, so there is no payload member at all, whereas a login with a token
    // sends one.
    EXPECT_EQ(Text(Arguments(message)), R"({"type":"guid"})");
    EXPECT_FALSE(message.ContainsKey("session_id"));
}

TEST(AuthServiceTest, CreateWhoseUserDoesNotLoadReportsFailure)
{
    AuthTestRig rig;
    rig.Backend().Respond("/user/v1/create",
                          FakeBackendReply::Raw(R"({"user":{"id":5,"name":"N","alias":"A","hasapp":true,"services":[]}})"));
    // Both locals start as the opposite of what is expected, true and a non-null user, so the
    // checks below pass only if the callback ran and overwrote them.
    bool reported = true;
    std::shared_ptr<User> user = std::make_shared<User>();
    rig.Auth().Create("", "guid", [&](bool success, const auto&, const std::shared_ptr<User>& made, const auto&) {
        reported = success;
        user = made;
    });
    ASSERT_TRUE(rig.Settle());
    EXPECT_FALSE(reported);
    EXPECT_EQ(user, nullptr);
}

// One row of the refusal table: the test name suffix, the call to make and the error text that
// must reach the console.
struct RefusalCase
{
    const char* m_name;
    // The calls return different operation types, so each row reduces its result to a bool to fit
    // one signature.
    std::function<bool(AuthService&)> m_call;  // true when the call returned an operation
    const char* m_message;
};

class AuthServiceRefusalTest : public ::testing::TestWithParam<RefusalCase>
{
};

TEST_P(AuthServiceRefusalTest, RefusesBeforeSendingAndNeverCallsBack)
{
    AuthTestRig rig;
    engine::testing::ConsoleCapture capture;
    // Counted after the rig is built, so requests from its set-up are not blamed on the refused
    // call.
    const std::size_t before = rig.Backend().RequestCount();
    EXPECT_FALSE(GetParam().m_call(rig.Auth()));
    EXPECT_TRUE(capture.Contains(engine::LogSeverity::Error, GetParam().m_message));
    // Runs a frame before comparing the counts, so that a request that was merely queued, or a
    // deferred callback, would show up.
    rig.Rig().Frame(0.1f);
    EXPECT_EQ(rig.Backend().RequestCount(), before);
}

// Takes any arguments, so the one lambda converts to the differing callback types in the table. It
// fails the running test if it is ever called.
auto Fails = [](auto&&...) { ADD_FAILURE() << "a refused call called back"; };

// The platform rows start from the valid set "k", "b", "p", 1, "s", "sig" and blank one value
// each, with 0 for the timestamp, so the logged message must come from that argument's own check.
// A new argument needs a row of the same shape. The closing lambda makes m_name the test suffix,
// which GoogleTest requires to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Checks, AuthServiceRefusalTest,
    ::testing::Values(
        RefusalCase{"SocialCreateWithoutToken",
                    [](AuthService& s) { return s.Create("", "facebook", Fails) != nullptr; },
                    "Authentication token is not given."},
        RefusalCase{"LoginWithoutToken", [](AuthService& s) { return s.Login("", "guid", Fails) != nullptr; },
                    "Authentication token is not given."},
        RefusalCase{"PlatformTypeThroughTheGenericLogin",
                    [](AuthService& s) { return s.Login("t", "apple_game_centre", Fails) != nullptr; },
                    "Authentication type must be guid or facebook or google. current is apple_game_centre"},
        RefusalCase{"ParamsWithARejectedType",
                    [](AuthService& s) {
                        // The type is checked for a ready-made parameter object too, not just for
                        // the overloads that take plain strings.
                        return s.Login(Model::GenericAuthParams("apple_game_centre", "t", "android"), Fails) != nullptr;
                    },
                    "Authentication type must be guid or facebook or google. current is "},
        RefusalCase{"UpgradeBeforeLogin", [](AuthService& s) { return s.Upgrade("facebook", "t", Fails) != nullptr; },
                    "Need to log in first"},
        RefusalCase{"AttachBeforeLogin", [](AuthService& s) { return s.Attach("t", "facebook", Fails) != nullptr; },
                    "Need to log in first"},
        RefusalCase{"FriendsBeforeLogin", [](AuthService& s) { return s.Friends(Fails) != nullptr; },
                    "Need to log in first"},
        RefusalCase{"FindWithoutDevice", [](AuthService& s) { return s.FindUsers("udid", "", Fails) != nullptr; },
                    "Device ID (UDID) is not given."},
        RefusalCase{"FindWithoutDeviceType", [](AuthService& s) { return s.FindUsers("", "d1", Fails) != nullptr; },
                    "Device ID type (UDID type) is not given."},
        RefusalCase{"PlatformWithoutKeyUrl",
                    [](AuthService& s) { return s.Create("", "b", "p", 1, "s", "sig", Fails) != nullptr; },
                    "Public key URL is not given."},
        RefusalCase{"PlatformWithoutBundle",
                    [](AuthService& s) { return s.Create("k", "", "p", 1, "s", "sig", Fails) != nullptr; },
                    "App bundle ID is not given."},
        RefusalCase{"PlatformWithoutPlayer",
                    [](AuthService& s) { return s.Create("k", "b", "", 1, "s", "sig", Fails) != nullptr; },
                    "Player ID is not given."},
        RefusalCase{"PlatformWithoutTimestamp",
                    [](AuthService& s) { return s.Create("k", "b", "p", 0, "s", "sig", Fails) != nullptr; },
                    "Timestamp is wrong."},
        RefusalCase{"PlatformWithoutSalt",
                    [](AuthService& s) { return s.Create("k", "b", "p", 1, "", "sig", Fails) != nullptr; },
                    "Salt is not given."},
        RefusalCase{"PlatformWithoutSignature",
                    [](AuthService& s) { return s.Create("k", "b", "p", 1, "s", "", Fails) != nullptr; },
                    "Signature is not given."},
        RefusalCase{"PlatformLoginWithoutPlatform",
                    [](AuthService& s) { return s.Login("k", "b", "p", 1, "s", "sig", "", Fails) != nullptr; },
                    "Platform is not given."}),
    [](const auto& info) { return std::string(info.param.m_name); });

TEST(AuthServiceTest, LoginWithAnEmptyPlatformSendsAndroidAndMakesTheUserCurrent)
{
    AuthTestRig rig;
    const std::int32_t id = rig.Endpoints().AddAccount("facebook", "fb-1", "fb-token");
    int loginChanged = 0;
    // A counter rather than a flag, so a login that notified twice before calling back would fail
    // as well.
    rig.Users().LoginChanged.Add([&](const std::shared_ptr<User>&) { ++loginChanged; });
    std::optional<Model::AuthResult> seen;
    auto operation = rig.Auth().Login("fb-token", "facebook", "", [&](bool success, const auto& result, const auto&) {
        EXPECT_TRUE(success);
        EXPECT_EQ(loginChanged, 1);  // the user service was told before the callback
        seen = result;
    });
    ASSERT_TRUE(rig.Settle());
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->Account.Id, id);
    EXPECT_TRUE(seen->IsAuthenticated);
    // Compares pointers: the result and both services must share one User object, not hold equal
    // copies.
    EXPECT_EQ(rig.Auth().CurrentUser(), seen->User);
    EXPECT_EQ(rig.Users().CurrentUser(), seen->User);
    EXPECT_TRUE(rig.Users().IsCurrentUserAuthenticated());
    EXPECT_TRUE(operation->IsSuccessful());
    EXPECT_EQ(Text(Arguments(rig.LastMessage("/user/v1/login"))),
              R"({"type":"facebook","payload":{"token":"fb-token"},"platform":"android"})");
}

TEST(AuthServiceTest, FailedLoginReportsTheStatusAndChangesNothing)
{
    AuthTestRig rig;
    std::optional<RequestStatus> status;
    bool success = true;
    rig.Auth().Login("wrong", "facebook", [&](bool ok, const auto& result, const std::optional<RequestStatus>& s) {
        success = ok;
        EXPECT_FALSE(result.has_value());
        status = s;
    });
    ASSERT_TRUE(rig.Settle());
    EXPECT_FALSE(success);
    ASSERT_TRUE(status.has_value());
    // No account was added to this rig, so the token matches nothing and the refusal must arrive
    // as this specific error.
    EXPECT_EQ(status->OrvaneError(), Error::InvalidFacebookToken);
    // Nobody was logged in before, so unchanged means null here. The next test covers a failure
    // while a user is logged in.
    EXPECT_EQ(rig.Auth().CurrentUser(), nullptr);
    EXPECT_EQ(rig.Users().CurrentUser(), nullptr);
}

TEST(AuthServiceTest, UnreadableLoginReplyIsAFailureThatKeepsTheCurrentUser)
{
    AuthTestRig rig;
    ASSERT_TRUE(rig.LoginAsNewGuest());
    const std::shared_ptr<User> before = rig.Users().CurrentUser();
    // The body is valid JSON, but its user has only an id, so the failure comes from reading the
    // account and not from the transport. It is set after the guest login so that it affects only
    // the second one.
    rig.Backend().Respond("/user/v1/login", FakeBackendReply::Raw(R"({"login":{"user":{"id":1}}})"));
    engine::testing::ConsoleCapture capture;
    bool success = true;
    rig.Auth().Login("t", "guid", [&](bool ok, const auto& result, const auto&) {
        success = ok;
        EXPECT_FALSE(result.has_value());
    });
    ASSERT_TRUE(rig.Settle());
    EXPECT_FALSE(success);
    EXPECT_EQ(rig.Users().CurrentUser(), before);
    EXPECT_EQ(rig.Auth().CurrentUser(), before);
    // The text must match the service's log message letter for letter; the friends test looks for
    // the same one.
    EXPECT_TRUE(capture.Contains(engine::LogSeverity::Error, "Account intantiation fails."));
}

TEST(AuthServiceTest, UpgradeCarriesTheSessionUncheckedAndReplacesTheCurrentUser)
{
    AuthTestRig rig;
    ASSERT_TRUE(rig.LoginAsNewGuest());
    const std::shared_ptr<User> guest = rig.Auth().CurrentUser();
    bool success = false;
    // The generic login refuses this type, as the refusal table shows, but Upgrade passes it on.
    // What Upgrade does insist on is a logged-in user.
    rig.Auth().Upgrade("apple_game_centre", "gc-token", [&](bool ok, const auto&, const auto&) { success = ok; });
    ASSERT_TRUE(rig.Settle());
    EXPECT_TRUE(success);
    const JsonDictionary message = rig.LastMessage("/user/v1/upgrade");
    // The session sent is that of the guest being upgraded, which is why the guest was kept from
    // before the call.
    EXPECT_EQ(message.Find("session_id")->AsString(), guest->SessionID());
    EXPECT_EQ(Text(Arguments(message)), R"({"type":"apple_game_centre","payload":{"token":"gc-token"}})");
    // Upgrading puts a new User in place of the guest, so a pointer held from before the call no
    // longer refers to the current user.
    ASSERT_NE(rig.Auth().CurrentUser(), guest);
    EXPECT_EQ(rig.Users().CurrentUser(), rig.Auth().CurrentUser());
    EXPECT_EQ(rig.Auth().CurrentUser()->PrimaryAuthService()->Type(), "apple_game_centre");
}

TEST(AuthServiceTest, AttachReplacesTheSessionOfTheCurrentUser)
{
    AuthTestRig rig;
    ASSERT_TRUE(rig.LoginAsNewGuest());
    const std::shared_ptr<User> user = rig.Auth().CurrentUser();
    // Must be a copy: Attach changes the session on this same User object, unlike Upgrade, which
    // swaps the object.
    const std::string oldSession = user->SessionID();
    std::optional<Model::AttachResult> seen;
    // Attach takes the token first and the type second, as Login does, while Upgrade takes the
    // type first. Both are strings, so the compiler does not notice a swap.
    rig.Auth().Attach("g-token", "google", [&](bool success, const auto& result) {
        EXPECT_TRUE(success);
        seen = result;
    });
    ASSERT_TRUE(rig.Settle());
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->AuthType, "google");
    EXPECT_NE(user->SessionID(), oldSession);
    EXPECT_EQ(user->SessionID(), seen->SessionId);
    // The request still carries the old session, since the new one is known only once the reply
    // has been read.
    EXPECT_EQ(rig.LastMessage("/user/v1/attach").Find("session_id")->AsString(), oldSession);
}

TEST(AuthServiceTest, PlatformAccountPayloadKeepsItsKeyOrder)
{
    AuthTestRig rig;
    rig.Auth().Create(Model::AppleGameCentreParams("https://key", "com.bundle", "P1", 1234567890123ull, "salt", "sig",
                                                   "ios"));
    ASSERT_TRUE(rig.Settle());
    // The timestamp 1234567890123 is larger than 32 bits can hold and must appear in full as a
    // plain integer. The platform "ios" given above is not part of a create message.
    EXPECT_EQ(Text(Arguments(rig.LastMessage("/user/v1/create"))),
              R"({"type":"apple_game_centre","payload":{"public_key_url":"https://key","bundle_id":"com.bundle",)"
              R"("player_id":"P1","timestamp":1234567890123,"salt":"salt","signature":"sig"}})");
}

TEST(AuthServiceTest, FullRequestLoggingMasksTokensAndSignatures)
{
    AuthTestRig rig;
    rig.Rig().Manager().SetLogLevel(NetworkLogLevel::Full);
    rig.Rig().Frame(0.0f);  // the level reaches the transport in the frame
    engine::testing::ConsoleCapture capture;
    rig.Auth().Login("token-secret", "google");
    rig.Auth().Create(Model::AppleGameCentreParams("https://key", "com.bundle", "P1", 5, "salt", "signature-secret", ""));
    ASSERT_TRUE(rig.Settle());
    // Proves that requests were logged at all; without this, the search for secrets below would
    // also pass on an empty log.
    EXPECT_TRUE(capture.Contains("JSON Request: "));
    for (const auto& line : capture.Lines())
        for (const char* secret : {"token-secret", "signature-secret"})
            EXPECT_EQ(line.m_message.find(secret), std::string::npos) << line.m_message;
}

TEST(AuthServiceTest, FindAndFriendsReadAccountLists)
{
    AuthTestRig rig;
    rig.Endpoints().AddAccount("udid", "device-1", "t");
    std::optional<std::vector<Model::Account>> found;
    // Runs before any login on purpose: finding users by device needs no current user, while
    // Friends is refused without one.
    rig.Auth().FindUsers("udid", "device-1", [&](bool success, const auto& accounts) {
        EXPECT_TRUE(success);
        found = accounts;
    });
    ASSERT_TRUE(rig.Settle());
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->size(), 1u);
    EXPECT_EQ(Text(Arguments(rig.LastMessage("/user/v1/device/find"))), R"({"device":{"id":"device-1","type":"udid"}})");

    ASSERT_TRUE(rig.LoginAsNewGuest());
    // The second entry is a plain string and not an account.
    rig.Endpoints().SetFriends(JsonList{JSON::Deserialise(R"({"id":1,"name":"N","alias":"A","hasapp":true,"services":[]})"),
                                        JsonValue("not an account")});
    bool called = false;
    engine::testing::ConsoleCapture capture;
    rig.Auth().Friends([&](bool success, const auto& accounts) {
        called = true;
        // The request itself went through, so success is true, yet no list is given. One must
        // therefore check the accounts as well as the flag. BlobService::GetBlobs differs: it
        // skips entries that do not read and keeps the rest.
        EXPECT_TRUE(success);
        EXPECT_FALSE(accounts.has_value());
    });
    ASSERT_TRUE(rig.Settle());
    EXPECT_TRUE(called);
    EXPECT_TRUE(capture.Contains(engine::LogSeverity::Error, "Account intantiation fails."));
}

}  // namespace
}  // namespace Tarnby::Orvane::Services::Auth
