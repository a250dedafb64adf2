/*
 * Runs the user service against a fake backend and checks three things: what each operation sends,
 * which user is current afterwards, and in which order callbacks and events arrive. A test builds
 * its own rig, starts an operation and lets Settle() finish the exchange before it reads the
 * results, because callbacks write into locals captured by reference. Order gathers the service's
 * events in one list, and tests add their own "callback" entry to it, so a single comparison
 * covers the whole sequence. Failure cases script a raw reply in place of the rig's normal answer.
 */
#include "backend/UserService.h"

#include <gtest/gtest.h>

#include "backend/testing/AuthTestRig.h"
#include "core/json/Json.h"

namespace Tarnby::Orvane::Services {
namespace {

using Testing::AuthTestRig;
using Testing::FakeBackendReply;

// A friend needs an identity marked primary, since a user without one does not load.
constexpr const char* FRIEND = R"({"id":7,"name":"F","alias":"f","services":[{"type":"guid","id":"g7","primary":true}]})";

// The text is compact and compared whole, so an extra, missing or reordered member in a message
// fails the test.
std::string Text(const JsonValue& value) { return JSON::Serialise(value, false, false); }

/// Records the order of an operation's completion, its callback and the service's events.
struct Order
{
    // Tests push "callback" here themselves, which puts callbacks and events on one timeline.
    std::vector<std::string> m_steps;

    // The handlers capture this object's address, so it must not be copied or moved while the
    // service can still raise events. Events raised before it is built are not recorded, which is
    // why some tests create it only after their set-up login has settled.
    explicit Order(UserService& users)
    {
        // A logout raises the same event with no user, so it gets a label of its own.
        users.LoginChanged.Add([this](const std::shared_ptr<User>& user) {
            m_steps.push_back(user ? "LoginChanged" : "LoginChanged(none)");
        });
        users.UserModified.Add([this](const std::shared_ptr<User>&) { m_steps.push_back("UserModified"); });
        users.FriendsUpdated.Add([this](const UserService::Users&) { m_steps.push_back("FriendsUpdated"); });
    }
};

TEST(UserServiceTest, LoginReplySetsTheUserAndRaisesLoginChangedAfterTheCallback)
{
    AuthTestRig rig;
    rig.Endpoints().AddAccount("google", "g-1", "g-token");
    Order order(rig.Users());
    // Declared ahead of the call because the callback reads it. The callback runs during Settle(),
    // when the assignment has already been made.
    std::shared_ptr<UserService::UserOperation> operation;
    std::shared_ptr<User> seen;
    operation = rig.Users().Login(
        [&](bool success, const std::shared_ptr<User>& user, const auto&) {
            EXPECT_TRUE(success);
            // An operation is complete, and the new user current, by the time its callback runs.
            EXPECT_TRUE(operation->IsComplete());
            EXPECT_EQ(rig.Users().CurrentUser(), user);
            order.m_steps.push_back("callback");
            seen = user;
        },
        "google", "g-token");
    ASSERT_TRUE(rig.Settle());
    ASSERT_NE(seen, nullptr);
    EXPECT_TRUE(seen->IsAuthenticated());
    EXPECT_TRUE(rig.Users().IsCurrentUserAuthenticated());
    // Only the first two steps are pinned down, because the friends refresh started by the login
    // may add a FriendsUpdated after them.
    ASSERT_GE(order.m_steps.size(), 2u);
    EXPECT_EQ(order.m_steps[0], "callback");
    EXPECT_EQ(order.m_steps[1], "LoginChanged");
    EXPECT_TRUE(operation->Data().Success);
    EXPECT_EQ(operation->Data().User, seen);

    const JsonDictionary message = rig.LastMessage("/user/login/login");
    // Login names the platform beside type and token, whereas the create and upgrade messages
    // checked further down carry no platform.
    EXPECT_EQ(Text(*message.Find("login")), R"({"platform":"android","type":"google","token":"g-token"})");
    // The new user's friends are asked for, with its session.
    EXPECT_EQ(rig.LastMessage("/user/login/friendslist").Find("session_id")->AsString(), seen->SessionID());
}

TEST(UserServiceTest, PlatformAccountLoginGoesThroughTheAuthServiceAsAndroid)
{
    AuthTestRig rig;
    // "ios" is passed on purpose: the "android" expected below can then only come from the
    // service, not from the argument.
    auto operation = rig.Users().Login("https://key", "com.bundle", "P1", 77, "salt", "sig", "ios");
    ASSERT_NE(operation, nullptr);
    ASSERT_TRUE(rig.Settle());
    const JsonDictionary message = rig.LastMessage("/user/v1/login");
    EXPECT_EQ(message.Find("type")->AsString(), "apple_game_centre");
    EXPECT_EQ(message.Find("platform")->AsString(), "android");
    EXPECT_TRUE(operation->IsComplete());
}

TEST(UserServiceTest, LoginWithACurrentUserCarriesItWithoutRequiringItsSession)
{
    AuthTestRig rig;
    auto current = std::make_shared<User>("guid", "g", "t");
    // With a session id present on the user, its absence from the message shows that login leaves
    // it out, not that there was none to send.
    current->SetSessionID("old-session");
    rig.Users().SetCurrentUser(current);
    // No account was added for this token, so the login is refused and the current user must
    // survive the failure.
    auto operation = rig.Users().Login({}, "guid", "nobody");
    ASSERT_NE(operation, nullptr);
    EXPECT_EQ(operation->GetRequest()->GetUser(), current);
    EXPECT_FALSE(operation->GetRequest()->RequiresSession());
    ASSERT_TRUE(rig.Settle());
    EXPECT_FALSE(rig.LastMessage("/user/login/login").ContainsKey("session_id"));
    EXPECT_FALSE(operation->Data().Success);
    EXPECT_EQ(rig.Users().CurrentUser(), current);
}

TEST(UserServiceTest, LoginReplyWhoseUserHasNoPrimaryServiceFails)
{
    AuthTestRig rig;
    auto current = std::make_shared<User>("guid", "g", "t");
    rig.Users().SetCurrentUser(current);
    // The reply is well formed and has a session id, but its only identity has no primary mark.
    // The user therefore fails to load, and that alone fails the login.
    rig.Backend().Respond("/user/login/login",
                          FakeBackendReply::Raw(R"({"login":{"session_id":"s","user":{"id":1,"name":"N","alias":"A",)"
                                                R"("services":[{"type":"guid","id":"g"}]}}})"));
    Order order(rig.Users());
    // Both locals start as the opposite of what is expected, so a callback that never ran would
    // fail the test too.
    bool success = true;
    std::shared_ptr<User> given = current;
    rig.Users().Login([&](bool ok, const std::shared_ptr<User>& user, const auto&) {
        success = ok;
        given = user;
    }, "guid", "t");
    ASSERT_TRUE(rig.Settle());
    EXPECT_FALSE(success);
    EXPECT_EQ(given, nullptr);
    EXPECT_EQ(rig.Users().CurrentUser(), current);
    // A failed login raises no event, not even LoginChanged with the old user.
    EXPECT_TRUE(order.m_steps.empty());
}

TEST(UserServiceTest, CreateAnonymousUserSendsOnlyTheGuestTypeAndNoUser)
{
    AuthTestRig rig;
    std::shared_ptr<User> created;
    auto operation = rig.Users().CreateAnonymousUser([&](bool success, const std::shared_ptr<User>& user, const auto&) {
        EXPECT_TRUE(success);
        created = user;
    });
    // The request carries no user, so there is no session that could reach the message checked
    // below.
    EXPECT_EQ(operation->GetRequest()->GetUser(), nullptr);
    ASSERT_TRUE(rig.Settle());
    const JsonDictionary message = rig.LastMessage("/user/login/create");
    EXPECT_EQ(Text(*message.Find("login")), R"({"type":"guid"})");
    EXPECT_FALSE(message.ContainsKey("session_id"));
    ASSERT_NE(created, nullptr);
    // Creating an account does not log it in: the new user has no session and the service still
    // has no current user.
    EXPECT_FALSE(created->IsAuthenticated());
    EXPECT_EQ(rig.Users().CurrentUser(), nullptr);
}

TEST(UserServiceTest, CreateWhoseUserDoesNotLoadReportsFailure)
{
    AuthTestRig rig;
    // The reply reports no error, but a user without services has no primary identity and does not
    // load, so the operation must report failure by itself.
    rig.Backend().Respond("/user/login/create", FakeBackendReply::Raw(R"({"user":{"id":1,"name":"N","alias":"A"}})"));
    bool success = true;
    auto operation = rig.Users().CreateAuthenticatedUser(
        [&](bool ok, const std::shared_ptr<User>& user, const auto&) {
            success = ok;
            EXPECT_EQ(user, nullptr);
        },
        "facebook", "fb");
    ASSERT_TRUE(rig.Settle());
    EXPECT_FALSE(success);
    EXPECT_FALSE(operation->Data().Success);
    EXPECT_EQ(Text(*rig.LastMessage("/user/login/create").Find("login")), R"({"type":"facebook","token":"fb"})");
}

TEST(UserServiceTest, SetCurrentUserExternalWithTheCurrentObjectDoesNothing)
{
    AuthTestRig rig;
    auto user = std::make_shared<User>("guid", "g", "t");
    // SetCurrentUser raises nothing and sends nothing, so neither the recorded order nor the
    // request count is disturbed by this set-up.
    rig.Users().SetCurrentUser(user);
    Order order(rig.Users());
    const std::size_t before = rig.Backend().RequestCount();
    rig.Users().SetCurrentUserExternal(user);
    // One frame passes, so a request queued by the call would have had a chance to go out.
    rig.Rig().Frame(0.1f);
    EXPECT_TRUE(order.m_steps.empty());
    EXPECT_EQ(rig.Backend().RequestCount(), before);

    auto other = std::make_shared<User>("guid", "g2", "t2");
    rig.Users().SetCurrentUserExternal(other);
    EXPECT_EQ(rig.Users().CurrentUser(), other);
    // Checked before any frame runs, since the event is raised inside the call.
    EXPECT_EQ(order.m_steps, (std::vector<std::string>{"LoginChanged"}));
    ASSERT_TRUE(rig.Settle());
    // A change of user asks for the new user's friends, which shows up here as one more request.
    EXPECT_EQ(rig.Backend().RequestCount(), before + 1);
}

TEST(UserServiceTest, LogoutWithoutAUserStillRaisesLoginChangedWithNone)
{
    AuthTestRig rig;
    Order order(rig.Users());
    const std::size_t before = rig.Backend().RequestCount();
    rig.Users().Logout();
    // Logout raises its event before it returns, even when there was no user to clear.
    EXPECT_EQ(order.m_steps, (std::vector<std::string>{"LoginChanged(none)"}));
    EXPECT_EQ(rig.Users().CurrentUser(), nullptr);
    rig.Rig().Frame(0.1f);
    EXPECT_EQ(rig.Backend().RequestCount(), before);
}

// One friends list with the outcome expected from refreshing it.
struct FriendsCase
{
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* m_name;
    const char* m_friends;
    bool m_success;
    // The number of users handed to the callback, which on failure is not the number the service
    // keeps.
    std::size_t m_reported;
};

class UserServiceFriendsTest : public ::testing::TestWithParam<FriendsCase>
{
};

TEST_P(UserServiceFriendsTest, RefreshWalksTheListInOrder)
{
    AuthTestRig rig;
    ASSERT_TRUE(rig.LoginAsNewGuest());
    // The login asks for friends as well. That request has to finish before the list is replaced,
    // or the two refreshes could mix.
    ASSERT_TRUE(rig.Settle());
    rig.Endpoints().SetFriends(JsonList{JSON::Deserialise(FRIEND)});
    // Gives the service one friend first, so that a failed refresh has something to preserve and
    // an empty list something to clear.
    rig.Users().UpdateCurrentFriends();
    ASSERT_TRUE(rig.Settle());
    ASSERT_EQ(rig.Users().CurrentUserFriends().size(), 1u);
    const auto previous = rig.Users().CurrentUserFriends();

    rig.Endpoints().SetFriends(JSON::Deserialise(GetParam().m_friends).AsList());
    Order order(rig.Users());
    // Starts as the opposite of the expected result, and the count below starts at 99, which no
    // case reports; a missing callback is therefore noticed.
    bool success = !GetParam().m_success;
    std::size_t reported = 99;
    rig.Users().UpdateCurrentFriends([&](bool ok, const UserService::Users& users, const auto&) {
        success = ok;
        reported = users.size();
        order.m_steps.push_back("callback");
    });
    ASSERT_TRUE(rig.Settle());
    EXPECT_EQ(success, GetParam().m_success);
    // On failure the callback still gets the friends read before the bad entry, while the service
    // keeps its old list.
    EXPECT_EQ(reported, GetParam().m_reported);
    if (GetParam().m_success)
    {
        EXPECT_EQ(rig.Users().CurrentUserFriends().size(), GetParam().m_reported);
        EXPECT_EQ(order.m_steps, (std::vector<std::string>{"callback", "FriendsUpdated"}));
    }
    else
    {
        // This compares pointers, so the very same user objects must remain, not equal copies.
        EXPECT_EQ(rig.Users().CurrentUserFriends(), previous);
        EXPECT_EQ(order.m_steps, (std::vector<std::string>{"callback"}));
    }
}

// In the first list the 5 is passed over, leaving two friends. In the second the middle object has
// no id, so the walk ends there: one friend is reported, the third entry is not reached and the
// refresh fails. An empty list is a success that leaves zero friends.
INSTANTIATE_TEST_SUITE_P(
    Lists, UserServiceFriendsTest,
    ::testing::Values(
        FriendsCase{"NonObjectsAreSkipped",
                    R"([{"id":1,"name":"a","alias":"a","services":[{"type":"guid","id":"1","primary":true}]},5,)"
                    R"({"id":2,"name":"b","alias":"b","services":[{"type":"guid","id":"2","primary":true}]}])",
                    true, 2},
        FriendsCase{"AnUnloadableObjectStopsTheWalk",
                    R"([{"id":1,"name":"a","alias":"a","services":[{"type":"guid","id":"1","primary":true}]},)"
                    R"({"name":"b","alias":"b"},)"
                    R"({"id":3,"name":"c","alias":"c","services":[{"type":"guid","id":"3","primary":true}]}])",
                    false, 1},
        FriendsCase{"AnEmptyListEmptiesTheFriends", "[]", true, 0}),
    [](const auto& info) { return std::string(info.param.m_name); });

TEST(UserServiceTest, AliasChangeRenamesTheCurrentUserThenRaisesUserModified)
{
    AuthTestRig rig;
    ASSERT_TRUE(rig.LoginAsNewGuest());
    ASSERT_TRUE(rig.Settle());
    // Recording starts after the login has settled, so its LoginChanged and FriendsUpdated stay
    // out of the list.
    Order order(rig.Users());
    rig.Users().ChangeCurrentUserAlias("Team Rocket", [&](bool success, const std::shared_ptr<User>& user, const auto&) {
        EXPECT_TRUE(success);
        EXPECT_EQ(user, rig.Users().CurrentUser());
        order.m_steps.push_back("callback");
    });
    ASSERT_TRUE(rig.Settle());
    EXPECT_EQ(rig.Users().CurrentUser()->Alias(), "Team Rocket");
    EXPECT_EQ(order.m_steps, (std::vector<std::string>{"callback", "UserModified"}));

    // An alias that is not a string makes the operation fail, although the backend did answer.
    rig.Backend().Respond("/user/alias", FakeBackendReply::Raw(R"({"alias":5})"), {true, true});
    order.m_steps.clear();
    bool success = true;
    rig.Users().ChangeCurrentUserAlias("Other", [&](bool ok, const auto&, const auto&) { success = ok; });
    ASSERT_TRUE(rig.Settle());
    EXPECT_FALSE(success);
    // The alias comes from the reply, not from the request: "Other" was asked for, yet the earlier
    // name stays.
    EXPECT_EQ(rig.Users().CurrentUser()->Alias(), "Team Rocket");
    EXPECT_TRUE(order.m_steps.empty());
}

TEST(UserServiceTest, UpgradeAndAttachReplaceTheUserAndRaiseUserModified)
{
    AuthTestRig rig;
    ASSERT_TRUE(rig.LoginAsNewGuest());
    ASSERT_TRUE(rig.Settle());
    Order order(rig.Users());
    // Holding the old user keeps its address in use, so the later pointer comparison can't be
    // fooled by a new user allocated in the same place.
    const std::shared_ptr<User> guest = rig.Users().CurrentUser();
    rig.Users().UpgradeUser([&](bool success, const auto&, const auto&) { EXPECT_TRUE(success); }, "facebook", "fb");
    ASSERT_TRUE(rig.Settle());
    const std::shared_ptr<User> upgraded = rig.Users().CurrentUser();
    ASSERT_NE(upgraded, guest);
    EXPECT_EQ(upgraded->PrimaryAuthService()->Type(), "facebook");
    // Without a platform member, unlike the login message.
    EXPECT_EQ(Text(*rig.LastMessage("/user/login/upgrade").Find("login")), R"({"type":"facebook","token":"fb"})");

    rig.Users().AttachService([&](bool success, const auto&, const auto&) { EXPECT_TRUE(success); }, "google", "gg");
    ASSERT_TRUE(rig.Settle());
    EXPECT_NE(rig.Users().CurrentUser(), upgraded);
    EXPECT_TRUE(rig.Users().CurrentUser()->HasAuthService("google"));
    // Each new user's friends are refreshed too; no login change is raised.
    EXPECT_EQ(order.m_steps,
              (std::vector<std::string>{"UserModified", "FriendsUpdated", "UserModified", "FriendsUpdated"}));
}

}  // namespace
}  // namespace Tarnby::Orvane::Services
