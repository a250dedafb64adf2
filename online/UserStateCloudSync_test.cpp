/*
 * Runs the game's server manager, sign-in handlers and cloud sync against a live test server to
 * check that a save made on one device reaches another. A device is a rig with the game services
 * built on top of it, and the server outlives both, so it carries the account and its save across.
 * One test moves the save with the guest's own token, the other through a Google sign-in that
 * first upgrades a guest and later restores that account. Automatic login has to finish before a
 * test syncs or signs in through the game services.
 */
#include <gtest/gtest.h>

#include "backend/AuthServiceHandler.h"
#include "backend/AuthServiceManager.h"
#include "backend/PrivateUserStateService.h"
#include "backend/UserService.h"
#include "core/game/SharedVariables.h"
#include "engine/SceneObject.h"
#include "engine/net/Ping.h"
#include "online/testing/OnlineRig.h"
#include "platform/testing/DesktopSocialScope.h"
#include "services/CloudSyncService.h"
#include "services/DWKServerManager.h"
#include "services/DWKServerService.h"
#include "services/FacebookAuthHandler.h"
#include "services/GoogleManager.h"
#include "services/GoogleSignInBridge.h"
#include "services/testing/ServerManagerRig.h"
#include "storage/profile/CloudSaveLinks.h"

namespace Tarnby::Online {
namespace {

using Orvane::Services::PrivateUserStateService;
using Orvane::Services::UserService;

/// The transition manager's waiting-for-cloud-sync flag.
class WaitingFlag : public engine::Behaviour, public ICloudSaveTransitions
{
public:
    void ShowPopup(std::string_view) override {}
    bool IsPopupVisible() const override { return false; }
    void ClosePopup(std::string_view) override {}
    void ChangeToScreen(std::string_view, bool, bool) override {}
    void SetWaitingForCloudSync(bool waiting) override { m_waiting = waiting; }

    // Public so that a test can raise it before a sync and watch for the sync to lower it.
    bool m_waiting = false;
};

/// The game's server manager, with its sign-in handlers and game services, on a device's client.
class GameServices
{
public:
    GameServices()
    {
        // The service state and the ping verdict are static, so they are set before any component
        // is created and put back in the destructor. Otherwise one device's state would carry over
        // to the next.
        DWKServerService::ResetService();
        engine::net::Ping::SetStandInVerdict(true);
        engine::SceneObject* signIn = engine::SceneObject::Create("Sign-in");
        auto* guest = signIn->AddComponent<Orvane::AppIntegration::GUIDAuthHandler>();
        auto* facebook = signIn->AddComponent<FacebookAuthHandler>();
        signIn->AddComponent<Orvane::AppIntegration::AuthServiceManager>()->SetAuthServiceHandlers({guest, facebook});
        engine::SceneObject::Create("App shell")->AddComponent<services::testing::RecordingAppShell>();
        m_flag = engine::SceneObject::Create("Transitions")->AddComponent<WaitingFlag>();
        m_manager = engine::SceneObject::Create("Server manager")->AddComponent<DWKServerManager>();
        // The manager is handed its own connection-lost variable, which no test reads.
        m_manager->SetConnectionLost(std::make_shared<StringVar>());
        engine::SceneObject* google = engine::SceneObject::Create("Google");
        m_google = google->AddComponent<GoogleManager>();
        m_bridge = google->AddComponent<GoogleSignInBridge>();
    }
    ~GameServices()
    {
        engine::net::Ping::SetStandInVerdict(std::nullopt);
        DWKServerService::ResetService();
    }

    DWKServerManager& Manager() { return *m_manager; }
    WaitingFlag& Flag() { return *m_flag; }
    GoogleManager& Google() { return *m_google; }
    GoogleSignInBridge& Bridge() { return *m_bridge; }

    /// Runs frames until the server manager's automatic login has a user on the server.
    static bool LogIn(Testing::OnlineRig& device, GameServices& game)
    {
        if (!device.Connect())
            return false;
        auto* users = device.Service<UserService>();
        // Both conditions are needed: the user service knows the account, while the manager
        // reports separately that it is online.
        return device.PumpUntil([&] { return users->IsCurrentUserAuthenticated() && game.Manager().IsOnline(); });
    }

    /// Signs in with the bridge's stand-in as the Google button does and waits for the account
    /// operation (upgrade, or the restore it falls back to) to end.
    bool SignInWithGoogle(Testing::OnlineRig& device)
    {
        bool restored = false;
        // Registered before the sign-in starts, so a callback that fires at once is not missed.
        m_google->RestoreCallback.Add([&] { restored = true; }, this);
        m_bridge->SignInNormal();
        const bool ended = device.PumpUntil([&] { return restored; });
        // The listener refers to a local variable, so it has to go before this function returns,
        // also when the wait ran out. Passing this as the owner when adding it is what lets it be
        // found again here.
        m_google->RestoreCallback.RemoveAllOf(this);
        return ended;
    }

private:
    // These only point at components that belong to their scene objects; nothing here deletes
    // them.
    DWKServerManager* m_manager = nullptr;
    WaitingFlag* m_flag = nullptr;
    GoogleManager* m_google = nullptr;
    GoogleSignInBridge* m_bridge = nullptr;
};

TEST(OnlineCloudSyncTest, TheGamesCloudSyncSavesTheDocumentThatAnotherDeviceThenRestores)
{
    platform::testing::DesktopSocialScope social;
    Testing::LiveServer server;
    // Declared outside the block because the token is all that the second device gets from the
    // first.
    std::string guestToken;
    {
        Testing::OnlineRig device(server);
        GameServices game;
        // The server manager's own automatic login makes a guest on the server.
        ASSERT_TRUE(GameServices::LogIn(device, game));
        auto* users = device.Service<UserService>();
        guestToken = users->CurrentUser()->PrimaryAuthService()->Token().value_or("");
        ASSERT_FALSE(guestToken.empty());
        ASSERT_NE(game.Manager().GetService<CloudSyncService>(), nullptr);

        auto* state = device.Service<PrivateUserStateService>();
        state->SetUserStateData("DWK:us", std::string("synced by the game"));
        // The flag starts out false, so without raising it here the wait below would end at once
        // and prove nothing. Seeing it drop shows that the sync ran to its end.
        game.Flag().m_waiting = true;
        game.Manager().CloudSync(false, {});
        ASSERT_TRUE(device.PumpUntil([&] { return !game.Flag().m_waiting; }));
        EXPECT_TRUE(state->AllDataRevisionsSynced());
        EXPECT_EQ(state->CurrentSyncState(), PrivateUserStateService::SyncState::UpToDate);
    }

    // This device has no game services, so neither an automatic login nor the game's cloud sync
    // runs. The test logs in with the guest's token and synchronises by hand, which leaves the
    // server as the only source of the value.
    Testing::OnlineRig other(server);
    ASSERT_TRUE(other.Connect());
    // Empty until the callback runs, so a refused login ends the wait as well and is then caught
    // by its value.
    std::optional<bool> loggedIn;
    other.Service<UserService>()->Login([&](bool success, const auto&, const auto&) { loggedIn = success; }, "guid",
                                        guestToken);
    ASSERT_TRUE(other.PumpUntil([&] { return loggedIn.has_value(); }));
    ASSERT_TRUE(*loggedIn);
    auto restored = other.Service<PrivateUserStateService>()->Synchronise({}, true);
    ASSERT_TRUE(other.PumpUntil([&] { return restored->IsComplete(); }));
    EXPECT_TRUE(restored->Data().Success);
    EXPECT_EQ(other.Service<PrivateUserStateService>()->GetUserStateData("DWK:us"), JsonValue("synced by the game"));
}

TEST(OnlineCloudSyncTest, TheGoogleButtonUpgradesOneDeviceAndRestoresThatAccountAndItsSaveOnAnother)
{
    platform::testing::DesktopSocialScope social;
    Testing::LiveServer server;
    std::int64_t account = 0;
    {
        Testing::OnlineRig device(server);
        GameServices game;
        ASSERT_TRUE(GameServices::LogIn(device, game));
        auto* users = device.Service<UserService>();
        account = users->CurrentUser()->OrvaneID();
        // The save has to be on the server before the sign-in, because the second device can only
        // get it from there.
        device.Service<PrivateUserStateService>()->SetUserStateData("DWK:us", std::string("first device's save"));
        game.Manager().CloudSync(false, {});
        ASSERT_TRUE(device.PumpUntil([&] { return device.Service<PrivateUserStateService>()->AllDataRevisionsSynced(); }));

        ASSERT_TRUE(game.SignInWithGoogle(device));
        // The same id before and after means the guest's account gained the Google sign-in and was
        // not replaced by a new one.
        EXPECT_EQ(users->CurrentUser()->OrvaneID(), account) << "the guest was upgraded in place";
        EXPECT_EQ(users->CurrentUser()->PrimaryAuthService()->Type(), "google");
    }

    // Another device's guest cannot take the Google account, so the game restores it instead.
    Testing::OnlineRig device(server);
    // The first device's services were destroyed with their block, so these start from reset
    // static state.
    GameServices game;
    ASSERT_TRUE(GameServices::LogIn(device, game));
    auto* users = device.Service<UserService>();
    // Noted before the sign-in: the guest differs from the first account, so finding that
    // account's id afterwards proves that the user was switched.
    const std::int64_t guest = users->CurrentUser()->OrvaneID();
    EXPECT_NE(guest, account);
    ASSERT_TRUE(game.SignInWithGoogle(device));
    EXPECT_EQ(users->CurrentUser()->OrvaneID(), account);
    // The account operation can end before the save has arrived, so the value is waited for. The
    // test asks for no sync here; the game's own restore has to bring it.
    ASSERT_TRUE(device.PumpUntil([&] {
        return device.Service<PrivateUserStateService>()->GetUserStateData("DWK:us") == JsonValue("first device's save");
    }));
}

}  // namespace
}  // namespace Tarnby::Online
