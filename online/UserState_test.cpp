/*
 * Runs the backend client against a live server in this process, playing several devices one after
 * another. A test makes one LiveServer, then a rig for each device; the rigs share nothing but
 * that server and the tokens and ids the test carries in local variables. What a later device
 * reads therefore came through the server. The helpers start an operation and pump the rig's
 * frames until its answer arrives, because answers are delivered while the engine steps. The tests
 * follow a saved state through conflict and resolution, and check who may read or delete published
 * states and blobs.
 */
#include <gtest/gtest.h>

#include "backend/BlobService.h"
#include "backend/PrivateUserStateService.h"
#include "backend/PublicUserStateService.h"
#include "backend/UserService.h"
#include "online/testing/OnlineRig.h"
#include "platform/social/NativeSocial.h"
#include "platform/testing/DesktopSocialScope.h"

namespace Tarnby::Online {
namespace {

using Orvane::Services::BlobService;
using Orvane::Services::PrivateUserStateService;
using Orvane::Services::PublicUserStateService;
using Orvane::Services::UserService;
using SyncState = PrivateUserStateService::SyncState;

/// The identity token the desktop sign-in stand-in gives.
std::string GoogleToken()
{
    // Configured before SignIn, whose callback fills the token.
    NativeSocial::Google()->Configure("desktop-client", true, true);
    std::string token;
    // No frames are run here, so the token is filled only when the callback runs inside SignIn. A
    // failed sign-in or a missing user leaves it empty, which the caller has to check.
    NativeSocial::Google()->SignIn([&](GoogleSignInStatus status, const std::optional<GoogleSignInUser>& user) {
        if (status == GoogleSignInStatus::Success && user)
            token = user->IdToken;
    });
    return token;
}

/// One synchronisation on a device, run to its end.
PrivateUserStateService::SynchroniseResult Sync(Testing::OnlineRig& device, bool force)
{
    auto operation = device.Service<PrivateUserStateService>()->Synchronise({}, force);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has to
    // return a result.
    EXPECT_TRUE(device.PumpUntil([&] { return operation->IsComplete(); }));
    return operation->Data();
}

// The device's own copy of a saved value, read without a synchronisation. A missing key and a
// value that isn't a string both give nullopt, so comparing the result with a text fails for
// either.
std::optional<std::string> Saved(Testing::OnlineRig& device, std::string_view key)
{
    const std::optional<JsonValue> value = device.Service<PrivateUserStateService>()->GetUserStateData(key);
    return value && value->IsString() ? std::optional<std::string>(value->AsString()) : std::nullopt;
}

// Logs in through the service and leaves the rig's own CurrentUser as it was, since only
// SignInAsNewGuest sets that. False means the login was refused or no answer came in time; the &&
// keeps an unanswered `done` from being read.
bool LogInWith(Testing::OnlineRig& device, const std::string& type, const std::string& token)
{
    std::optional<bool> done;
    device.Service<UserService>()->Login([&](bool success, const auto&, const auto&) { done = success; }, type, token);
    return device.PumpUntil([&] { return done.has_value(); }) && *done;
}

/// A device of its own on the server, signed in to an existing account.
bool SignIn(Testing::OnlineRig& device, const std::string& type, const std::string& token)
{
    // Connecting comes first, as the manager has to be ready before the login is sent; a failed
    // connection skips the login.
    return device.Connect() && LogInWith(device, type, token);
}

// One engine runs at a time, so each device below starts once the one before it has stopped.

TEST(OnlineUserStateTest, ASecondDeviceRestoresTheAccountAndIsGivenTheFirstDevicesSaveAtItsConflict)
{
    // In place before GoogleToken is called and until the test ends. The server is declared
    // outside the device blocks, so its data outlives each device.
    platform::testing::DesktopSocialScope social;
    Testing::LiveServer server;
    const std::string token = GoogleToken();
    ASSERT_FALSE(token.empty());
    std::int64_t account = 0;
    {
        // The first device saves and links the sign-in stand-in's account.
        Testing::OnlineRig first(server);
        ASSERT_TRUE(first.SignInAsNewGuest());
        // Kept outside the block to compare with the account the second device reaches.
        account = first.CurrentUser()->OrvaneID();
        first.Service<PrivateUserStateService>()->SetUserStateData("DWK:us", std::string("first device's save"));
        // The save reaches the server before the account is linked, so there is already a cloud
        // copy when the second device signs in.
        const auto saved = Sync(first, false);
        ASSERT_TRUE(saved.Success);
        EXPECT_EQ(saved.SyncState, SyncState::UpToDate);
        std::optional<bool> attached;
        // Links the token to the guest's account. Later logins with "google" and this token lead
        // to that same account.
        first.Service<UserService>()->AttachService([&](bool success, const auto&, const auto&) { attached = success; },
                                                    "google", token);
        ASSERT_TRUE(first.PumpUntil([&] { return attached.has_value(); }));
        ASSERT_TRUE(*attached);
    }
    {
        // The second device played as a guest of its own, then signs in with the same account.
        Testing::OnlineRig second(server);
        ASSERT_TRUE(second.SignInAsNewGuest());
        second.Service<PrivateUserStateService>()->SetUserStateData("DWK:us", std::string("guest progress"));
        // The guest's progress is synchronised to the guest's own account first. The conflict
        // below then comes from the change made after the login.
        ASSERT_TRUE(Sync(second, false).Success);
        ASSERT_TRUE(LogInWith(second, "google", token));
        // Asked of the service, not of the rig, whose CurrentUser is still the guest made above.
        EXPECT_EQ(second.Service<UserService>()->CurrentUser()->OrvaneID(), account);

        // Its pending change meets the first device's save: the conflict hands the client that save.
        second.Service<PrivateUserStateService>()->SetUserStateData("DWK:us", std::string("second device's change"));
        // Not forced, so the pending change is weighed against the server's copy instead of being
        // replaced by a load.
        const auto conflicted = Sync(second, false);
        EXPECT_FALSE(conflicted.Success);
        EXPECT_EQ(conflicted.SyncState, SyncState::ConflictedServer);
        // ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(conflicted.ServerData.has_value());
        EXPECT_EQ(conflicted.ServerData->At("DWK:us"), JsonValue("first device's save"));
        EXPECT_EQ(Saved(second, "DWK:us"), "second device's change") << "the conflict keeps the device's copy";

        // The player keeps the cloud copy; a forced load (the profile restore) then agrees with it.
        auto resolved = second.Service<PrivateUserStateService>()->Resolve(PrivateUserStateService::ResolveChoice::Server);
        // No frames are pumped: choosing the server's copy is expected to be complete on return,
        // as the conflict already delivered that copy.
        ASSERT_TRUE(resolved->IsComplete());
        EXPECT_EQ(Saved(second, "DWK:us"), "first device's save");
        // The forced load should leave the value as it is, which shows that the resolution and the
        // cloud copy agree.
        const auto restored = Sync(second, true);
        EXPECT_TRUE(restored.Success);
        EXPECT_EQ(Saved(second, "DWK:us"), "first device's save");
    }
    // A fresh device restoring with the token is given the same save.
    Testing::OnlineRig third(server);
    // This device has saved nothing itself, so the text it reads below can only be what the forced
    // load brought.
    ASSERT_TRUE(SignIn(third, "google", token));
    EXPECT_TRUE(Sync(third, true).Success);
    EXPECT_EQ(Saved(third, "DWK:us"), "first device's save");
}

// The opposite choice to the test above: the device's copy wins, and a third device proves that it
// reached the server.
TEST(OnlineUserStateTest, KeepingTheDevicesCopyAtAConflictOverwritesTheCloudCopyForTheOtherDevices)
{
    Testing::LiveServer server;
    std::string guestToken;
    {
        Testing::OnlineRig first(server);
        ASSERT_TRUE(first.SignInAsNewGuest());
        // The guest's token is all that the later devices need to sign in to this account with
        // type "guid".
        guestToken = first.CurrentUser()->PrimaryAuthService()->Token().value_or("");
        first.Service<PrivateUserStateService>()->SetUserStateData("DWK:us", std::string("first"));
        ASSERT_TRUE(Sync(first, false).Success);
    }
    {
        // A change made before this device signed in to the account, never sent.
        Testing::OnlineRig second(server);
        // Connects without making a guest, so the change below is made before any login on this
        // device and is still pending when the account is reached.
        ASSERT_TRUE(second.Connect());
        second.Service<PrivateUserStateService>()->SetUserStateData("DWK:us", std::string("second"));
        ASSERT_TRUE(LogInWith(second, "guid", guestToken));
        // The cloud holds "first" and the device holds an unsent "second", so an unforced
        // synchronisation must stop at the conflict.
        ASSERT_EQ(Sync(second, false).SyncState, SyncState::ConflictedServer);

        auto resolved = second.Service<PrivateUserStateService>()->Resolve(PrivateUserStateService::ResolveChoice::Client);
        // Unlike the server's choice, this one is given frames to finish, since the device's copy
        // has to travel to the server.
        ASSERT_TRUE(second.PumpUntil([&] { return resolved->IsComplete(); }));
        EXPECT_TRUE(resolved->Data().Success);
        EXPECT_EQ(second.Service<PrivateUserStateService>()->CurrentSyncState(), SyncState::UpToDate);
    }
    Testing::OnlineRig third(server);
    ASSERT_TRUE(SignIn(third, "guid", guestToken));
    ASSERT_TRUE(Sync(third, true).Success);
    // "second" replaced "first" in the cloud, not just on the device that resolved the conflict.
    EXPECT_EQ(Saved(third, "DWK:us"), "second");
}

// Contrasts two kinds of data: a public state that another player can fetch by user id, and blobs
// that are listed and deleted for the signed-in user alone.
TEST(OnlineUserStateTest, APublishedDeckIsReadByAnotherPlayerAndBlobsAreTheOwnersOnly)
{
    Testing::LiveServer server;
    // Lists a device's blobs of whatever type and waits for the answer. It returns a value, so it
    // has to use EXPECT; without a list it gives an empty one.
    auto listOf = [](Testing::OnlineRig& device) {
        std::optional<BlobService::BlobList> listed;
        bool done = false;
        device.Service<BlobService>()->GetBlobs("", [&](const auto& blobList) {
            listed = blobList;
            done = true;
        });
        EXPECT_TRUE(device.PumpUntil([&] { return done; }));
        return listed.value_or(BlobService::BlobList{});
    };
    // These outlive the owner's rig: the reader needs the ids, and the token signs the owner in
    // again at the end.
    std::int64_t ownerId = 0;
    std::string ownerToken;
    Orvane::Services::BlobDescription blob;
    {
        Testing::OnlineRig owner(server);
        ASSERT_TRUE(owner.SignInAsNewGuest());
        ownerId = owner.CurrentUser()->OrvaneID();
        ownerToken = owner.CurrentUser()->PrimaryAuthService()->Token().value_or("");
        auto published = owner.Service<PublicUserStateService>()->SetCurrentUserState("deck:1,2,3");
        ASSERT_TRUE(owner.PumpUntil([&] { return published->IsComplete(); }));
        EXPECT_TRUE(published->Data());

        Orvane::Services::CognitoAuthDetails identity;
        // The identity id becomes the first part of the blob's path, followed by the type and the
        // blob's id. A blob with id 7 would have the path "eu-west-1:owner/screenshot/7".
        identity.SetIdentityID("eu-west-1:owner");
        auto made = owner.Service<BlobService>()->GetNewBlob("screenshot", identity);
        // Checked before the pump, whose condition dereferences the operation.
        ASSERT_NE(made, nullptr);
        ASSERT_TRUE(owner.PumpUntil([&] { return made->IsComplete(); }));
        ASSERT_TRUE(made->Data().has_value());
        blob = *made->Data();
        EXPECT_EQ(blob.Path(), "eu-west-1:owner/screenshot/" + std::to_string(blob.ID()));
        EXPECT_EQ(listOf(owner), BlobService::BlobList{blob});
    }
    {
        Testing::OnlineRig reader(server);
        ASSERT_TRUE(reader.SignInAsNewGuest());
        // Two users are asked for, but the reader has published nothing, so one state comes back
        // and it is the owner's.
        auto fetched = reader.Service<PublicUserStateService>()->FetchStates({ownerId, reader.CurrentUser()->OrvaneID()}, {});
        ASSERT_TRUE(reader.PumpUntil([&] { return fetched->IsComplete(); }));
        ASSERT_TRUE(fetched->Data().has_value());
        ASSERT_EQ(fetched->Data()->size(), 1u);
        EXPECT_EQ(fetched->Data()->front()->UserID, ownerId);
        EXPECT_EQ(fetched->Data()->front()->State, "deck:1,2,3");

        EXPECT_TRUE(listOf(reader).empty());
        std::optional<bool> deleted;
        // Names the owner's blob by id while signed in as the reader. The test waits for the
        // answer without judging its success flag; what counts is whether the blob is still there
        // for the owner below.
        reader.Service<BlobService>()->DeleteBlobs("", std::vector<std::int32_t>{blob.ID()}, std::nullopt,
                                                   [&](bool success) { deleted = success; });
        ASSERT_TRUE(reader.PumpUntil([&] { return deleted.has_value(); }));
    }
    Testing::OnlineRig owner(server);
    // A new rig on the same account, so the list comes from the server and not from the first
    // rig's memory.
    ASSERT_TRUE(SignIn(owner, "guid", ownerToken));
    EXPECT_EQ(listOf(owner).size(), 1u) << "another player's delete named none of its own blobs";
    std::optional<bool> deleted;
    // Selects by type instead of by ids. The same call from the owner does remove the blob, so its
    // survival above was due to who asked.
    owner.Service<BlobService>()->DeleteBlobs("screenshot", std::nullopt, std::nullopt,
                                              [&](bool success) { deleted = success; });
    ASSERT_TRUE(owner.PumpUntil([&] { return deleted.has_value(); }));
    EXPECT_TRUE(*deleted);
    EXPECT_TRUE(listOf(owner).empty());
}

}  // namespace
}  // namespace Tarnby::Online
