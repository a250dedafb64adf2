#include <gtest/gtest.h>

#include "backend/AuthService.h"
#include "backend/DeviceService.h"
#include "backend/UserService.h"
#include "online/testing/OnlineRig.h"
#include "platform/device/Parameters.h"
#include "platform/social/NativeSocial.h"
#include "platform/testing/DesktopSocialScope.h"

namespace Tarnby::Online {
namespace {

using Orvane::Services::UserService;
using Orvane::Services::Auth::AuthService;

/// The token the desktop Facebook stand-in signs in with.
std::string FacebookToken()
{
    std::string token;
    NativeSocial::Facebook()->Init({});
    NativeSocial::Facebook()->LogInWithReadPermissions({"public_profile"}, [&](const FacebookLoginResult& result) {
        if (result.AccessToken)
            token = result.AccessToken->TokenString;
    });
    return token;
}

TEST(OnlineAccountsTest, AGuestIsMadeAndLogsInThroughTheGamesOwnClient)
{
    Testing::OnlineRig rig;
    ASSERT_TRUE(rig.SignInAsNewGuest());
    // A default id of 0 would fail here too, not just a wrong one.
    EXPECT_GT(rig.CurrentUser()->OrvaneID(), 1000);
    EXPECT_FALSE(rig.CurrentUser()->SessionID().empty());
}

TEST(OnlineAccountsTest, AGuestUpgradesToTheSocialStandInRenamesItselfAndListsFriendsAndDevices)
{
    // Declared before the rig, so it is destroyed after it and the scope still holds while the rig
    // shuts down.
    platform::testing::DesktopSocialScope social;
    Testing::OnlineRig rig;
    ASSERT_TRUE(rig.SignInAsNewGuest());
    // Kept from before the upgrade, to show afterwards that the guest's account was converted and
    // not replaced by a new one.
    const std::int64_t account = rig.CurrentUser()->OrvaneID();
    auto* auth = rig.Service<AuthService>();
    auto* users = rig.Service<UserService>();
    ASSERT_NE(auth, nullptr);

    // The auth service's own login makes it know the current user, as the game's login does.
    auto login = auth->Login(rig.CurrentUser()->PrimaryAuthService()->Token().value_or(""), "guid");
    ASSERT_TRUE(rig.PumpUntil([&] { return login->IsComplete(); }));
    ASSERT_TRUE(login->IsSuccessful());

    const std::string token = FacebookToken();
    ASSERT_FALSE(token.empty());
    auto upgrade = auth->Upgrade("facebook", token);
    ASSERT_TRUE(rig.PumpUntil([&] { return upgrade->IsComplete(); }));
    ASSERT_TRUE(upgrade->IsSuccessful());
    // The id stays that of the guest, while the primary sign-in becomes Facebook and the account
    // stops counting as anonymous.
    const auto& upgraded = users->CurrentUser();
    EXPECT_EQ(upgraded->OrvaneID(), account);
    EXPECT_EQ(upgraded->PrimaryAuthService()->Type(), "facebook");
    EXPECT_FALSE(upgraded->IsAnonymous());

    // Takes the success value itself, so a refused rename leaves it false and the test stops at
    // the wait below, before the alias is compared.
    bool renamed = false;
    users->ChangeCurrentUserAlias("Rim Runners", [&](bool success, const auto&, const auto&) { renamed = success; });
    ASSERT_TRUE(rig.PumpUntil([&] { return renamed; }));
    EXPECT_EQ(users->CurrentUser()->Alias(), "Rim Runners");

    // Empty means no answer yet. Once set, false stands for either a failed read or a list that
    // was not empty.
    std::optional<bool> friendsRead;
    users->UpdateCurrentFriends([&](bool success, const auto& friends, const auto&) {
        friendsRead = success && friends.empty();
    });
    ASSERT_TRUE(rig.PumpUntil([&] { return friendsRead.has_value(); }));
    EXPECT_TRUE(*friendsRead);
    // The same list is read a second time through the auth service, whose operation must carry
    // data before that data can be called empty.
    auto friends = auth->Friends();
    ASSERT_TRUE(rig.PumpUntil([&] { return friends->IsComplete(); }));
    ASSERT_TRUE(friends->Data().has_value());
    EXPECT_TRUE(friends->Data()->empty());

    // The device service registered this device at the login; the look-up finds the account.
    auto found = auth->FindUsers(Orvane::Services::DeviceService::DeviceIDType(), Parameters::UDID());
    ASSERT_NE(found, nullptr);
    ASSERT_TRUE(rig.PumpUntil([&] { return found->IsComplete(); }));
    ASSERT_TRUE(found->Data().has_value());
    ASSERT_FALSE(found->Data()->empty());
    // A missing id is compared as 0, so it shows up as a mismatch instead of an access to an empty
    // optional.
    EXPECT_EQ(found->Data()->front().Id.value_or(0), account);
    EXPECT_EQ(found->Data()->front().PrimaryAuthMethod->AuthType, "facebook");
    EXPECT_EQ(found->Data()->front().PrimaryAuthMethod->Token, "") << "a look-up by device shows no token";
}

TEST(OnlineAccountsTest, ASecondDeviceLogsInWithTheAttachedTokenAndATakenTokenCannotBeAttachedTwice)
{
    platform::testing::DesktopSocialScope social;
    Testing::LiveServer server;
    // Fetched once and used on both devices, so both present the same Facebook identity.
    const std::string token = FacebookToken();
    std::int64_t account = 0;
    {
        // The inner block ends this rig before the second is built, while the server and the
        // account id live on outside it.
        Testing::OnlineRig first(server);
        ASSERT_TRUE(first.SignInAsNewGuest());
        account = first.CurrentUser()->OrvaneID();
        std::optional<bool> attached;
        first.Service<UserService>()->AttachService([&](bool success, const auto&, const auto&) { attached = success; },
                                                    "facebook", token);
        ASSERT_TRUE(first.PumpUntil([&] { return attached.has_value(); }));
        ASSERT_TRUE(*attached);
        EXPECT_TRUE(first.Service<UserService>()->CurrentUser()->HasAuthService("facebook"));
    }

    // One engine runs at a time, so the second device starts once the first has stopped.
    Testing::OnlineRig second(server);
    ASSERT_TRUE(second.SignInAsNewGuest());
    // An optional is needed because the expected answer is false: a plain bool could not tell a
    // refusal from a reply still on its way.
    std::optional<bool> secondAttach;
    second.Service<UserService>()->AttachService([&](bool success, const auto&, const auto&) { secondAttach = success; },
                                                 "facebook", token);
    ASSERT_TRUE(second.PumpUntil([&] { return secondAttach.has_value(); }));
    EXPECT_FALSE(*secondAttach);

    // The token that could not be attached to the second guest still works as a login, and it
    // moves this device from its own guest to the first device's account.
    std::optional<bool> loggedIn;
    second.Service<UserService>()->Login([&](bool success, const auto&, const auto&) { loggedIn = success; }, "facebook",
                                         token);
    ASSERT_TRUE(second.PumpUntil([&] { return loggedIn.has_value(); }));
    ASSERT_TRUE(*loggedIn);
    EXPECT_EQ(second.Service<UserService>()->CurrentUser()->OrvaneID(), account);
}

TEST(OnlineAccountsTest, PlayersWhoSignedInWithTheSocialStandInListEachOtherAsFriends)
{
    platform::testing::DesktopSocialScope social;
    Testing::LiveServer server;
    // Each device's stand-in is signed in to a person of its own.
    auto upgrade = [&](Testing::OnlineRig& device, const std::string& person) {
        // The person is set before the log-out, so the log-in inside FacebookToken starts afresh
        // and yields that person's token. For "second" it is "desktop-facebook-token-second".
        social.Facebook().SetTestAccount({"desktop-facebook-token-" + person, "desktop-facebook-user-" + person, {}, "facebook", {}});
        social.Facebook().LogOut();
        std::optional<bool> upgraded;
        device.Service<UserService>()->UpgradeUser([&](bool success, const auto&, const auto&) { upgraded = success; },
                                                   "facebook", FacebookToken());
        // The dereference is reached only if the wait succeeded, which means the callback has set
        // the value.
        return device.PumpUntil([&] { return upgraded.has_value(); }) && *upgraded;
    };
    // Returns the friends' account ids in list order. A friend whose primary sign-in is not
    // Facebook becomes -1, so the comparisons with expected ids fail on it. The checks are EXPECT
    // because the fatal ASSERT macros cannot be used in a lambda that returns a value.
    auto friendsOf = [](Testing::OnlineRig& device) {
        std::vector<std::int64_t> ids;
        std::optional<bool> read;
        device.Service<UserService>()->UpdateCurrentFriends([&](bool success, const auto& friends, const auto&) {
            for (const auto& user : friends)
                ids.push_back(user->PrimaryAuthService() && user->PrimaryAuthService()->Type() == "facebook" ? user->OrvaneID() : -1);
            read = success;
        });
        EXPECT_TRUE(device.PumpUntil([&] { return read.has_value(); }));
        EXPECT_TRUE(read.value_or(false));
        return ids;
    };
    std::int64_t first = 0;
    {
        Testing::OnlineRig device(server);
        ASSERT_TRUE(device.SignInAsNewGuest());
        first = device.CurrentUser()->OrvaneID();
        EXPECT_TRUE(friendsOf(device).empty()) << "a guest has no friends";
        ASSERT_TRUE(upgrade(device, "first"));
        EXPECT_TRUE(friendsOf(device).empty()) << "nobody else has signed in yet";
    }
    std::int64_t second = 0;
    {
        Testing::OnlineRig device(server);
        ASSERT_TRUE(device.SignInAsNewGuest());
        second = device.CurrentUser()->OrvaneID();
        ASSERT_TRUE(upgrade(device, "second"));
        // The first player upgraded earlier on the same server, so the second finds them at once.
        EXPECT_EQ(friendsOf(device), std::vector<std::int64_t>{first});
    }
    // A third player who stays a guest is nobody's friend; the first one's list reads the second.
    {
        Testing::OnlineRig guest(server);
        ASSERT_TRUE(guest.SignInAsNewGuest());
        EXPECT_TRUE(friendsOf(guest).empty());
    }
    Testing::OnlineRig device(server);
    // Only connects, without making a guest, because this device is to return as the first player.
    // The token below is the one the upgrade helper built for "first".
    ASSERT_TRUE(device.Connect());
    std::optional<bool> loggedIn;
    device.Service<UserService>()->Login([&](bool success, const auto&, const auto&) { loggedIn = success; }, "facebook",
                                         "desktop-facebook-token-first");
    ASSERT_TRUE(device.PumpUntil([&] { return loggedIn.has_value(); }));
    ASSERT_TRUE(*loggedIn);
    EXPECT_EQ(device.Service<UserService>()->CurrentUser()->OrvaneID(), first);
    // This player's list was empty when last read. It now holds the second player, and the guest
    // from the block above is absent.
    EXPECT_EQ(friendsOf(device), std::vector<std::int64_t>{second});
}

}  // namespace
}  // namespace Tarnby::Online
