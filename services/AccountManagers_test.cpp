/*
 * Tests how the Facebook and Google managers link a guest to a social account, restore an existing
 * one, and recover when either step is refused. ServerManagerRig supplies a fake backend and fake
 * sign-ins; a test queues a failure or outcome, starts a sign-in and pumps frames until it ends.
 * AccountShell stands in for the app shell, and its log, filled also by the fixture's callbacks,
 * is what most tests compare, since it shows the order of events. The last test builds its own rig
 * because its account must be stored before the backend connects.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backend/User.h"
#include "backend/UserService.h"
#include "core/game/SharedVariables.h"
#include "engine/App.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/crypto/CredentialStore.h"
#include "engine/testing/ConsoleCapture.h"
#include "services/AccountLinks.h"
#include "services/AccountSession.h"
#include "services/AutoRetryRequestHandler.h"
#include "services/FacebookManager.h"
#include "services/GoogleManager.h"
#include "services/GoogleSignInBridge.h"
#include "services/testing/ServerManagerRig.h"
#include "store/KeyValueStorage.h"
#include "storage/SaveManagerLinks.h"
#include "storage/profile/CloudSaveLinks.h"

namespace {

using services::testing::ServerManagerRig;
using Tarnby::Core::Storage::KeyValueStorage;
using Tarnby::Core::Storage::Value;

// An absent key reads as an empty string.
std::string Stored(std::string_view key) { return KeyValueStorage::GetValue(key, Value(std::string())).ToText(); }

/// Popups, the loading screen and the cloud-save step as the account code sees them; every call
/// lands in one ordered log.
class AccountShell : public engine::Behaviour,
                     public ICloudSaveTransitions,
                     public IAccountLoadingScreen,
                     public ISaveProfile
{
public:
    // Popups and the cloud check are the calls logged here; the loading screen only sets
    // m_loading, and the remaining overrides do nothing or answer false.
    void ShowPopup(std::string_view name) override { m_log.push_back("popup " + std::string(name)); }
    bool IsPopupVisible() const override { return false; }
    void ClosePopup(std::string_view) override {}
    void ChangeToScreen(std::string_view, bool, bool) override {}
    void SetWaitingForCloudSync(bool) override {}
    void ShowGenericLoadingScreen(bool show) override { m_loading = show; }
    void HideGenericLoadingScreen() override { m_loading = false; }
    void LoadLocalProfile() override {}
    void SaveLocalProfile() override {}
    void SaveServerProfile() override {}
    bool HasLocalProfile() const override { return false; }
    bool GetLocalProfileBool(std::string_view) const override { return false; }
    void OnOrvaneLogin() override { m_log.push_back("cloud check"); }

    bool m_loading = false;
    std::vector<std::string> m_log;
};

// Starts each test as a connected anonymous guest, with both managers, the bridge and the shell
// live.
class AccountManagersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Any answer ends the reload; the tests look at who asked.
        m_rig.Backend().Backend().Respond("/user/state/load", Tarnby::Orvane::Testing::FakeBackendReply::Json(JsonDictionary{}));
        ASSERT_TRUE(m_rig.ConnectBackend());
        m_rig.Frame(0.0f);
        ASSERT_TRUE(m_rig.Settle());
        // The upgrade tests depend on this: a player who already has a social account takes
        // another path, which one test below covers.
        ASSERT_TRUE(AccountSession::UserIsAnonymous());
        // Kept to tell linking from switching: after a link the current user still has this id,
        // after a restore another one.
        m_guestId = Users().CurrentUser()->OrvaneID();
        // The account code finds its shell by interface among the live components, so the shell
        // has to be a real component in the scene.
        m_shell = engine::SceneObject::Create("Account shell")->AddComponent<AccountShell>();
        m_rig.Manager().onOffline.Add([this] { m_shell->m_log.push_back("offline"); });
        engine::SceneObject* managers = engine::SceneObject::Create("Account managers");
        m_facebook = managers->AddComponent<FacebookManager>();
        m_google = managers->AddComponent<GoogleManager>();
        m_bridge = managers->AddComponent<GoogleSignInBridge>();
        m_facebook->RestoreCallback.Add([this] { m_shell->m_log.push_back("restored"); });
        m_facebook->ConnectCallback.Add([this] { m_shell->m_log.push_back("connected"); });
        // Writes the same entry as the Facebook callback; each test drives one manager, so the
        // source stays clear.
        m_google->RestoreCallback.Add([this] { m_shell->m_log.push_back("restored"); });
        // This event is static, unlike the others, so its listener id is kept for TearDown.
        m_upgradeListener = GoogleManager::OnUpgradeUser.Add([this] { m_shell->m_log.push_back("google upgraded"); });
        // Gives the new components a frame to initialise before the checks below.
        m_rig.Frame(0.0f);
        ASSERT_TRUE(m_facebook->IsInitialised());
        ASSERT_TRUE(m_bridge->IsInitialized());
    }
    void TearDown() override
    {
        // The listener captures this fixture and the event outlives it; left in place, it would be
        // called on a destroyed object in a later test.
        GoogleManager::OnUpgradeUser.Remove(m_upgradeListener);
        // Focus is global to the app. Restoring it here also covers a test that stopped at a
        // failed assertion while unfocused.
        engine::App::SetFocused(true);
    }

    Tarnby::Orvane::Services::UserService& Users()
    {
        return *m_rig.Backend().Manager().GetService<Tarnby::Orvane::Services::UserService>();
    }
    bool Logged(const std::string& entry) const
    {
        return std::find(m_shell->m_log.begin(), m_shell->m_log.end(), entry) != m_shell->m_log.end();
    }
    // Gives the backend calls under a prefix in order, each with its message's type, as in
    // "/user/v1/upgrade google"; without a type the entry ends in a space.
    std::vector<std::string> Paths(std::string_view prefix)
    {
        std::vector<std::string> paths;
        for (const auto& call : m_rig.Backend().Backend().Calls())
            if (call.m_path.starts_with(prefix))
                paths.push_back(call.m_path + " " + (call.m_message.Find("type") ? call.m_message.Find("type")->AsString() : ""));
        return paths;
    }
    // Waits for the sign-in to end first and then for the rig to settle; if the sign-in never
    // ends, the result is false at once.
    bool SettleFacebook()
    {
        return m_rig.PumpUntil([this] { return !m_facebook->SignInInProgress(); }) && m_rig.Settle();
    }
    // Also checks that the token was not stored as plain text. One that cannot be decrypted comes
    // back empty, so the caller's comparison fails.
    std::string StoredToken()
    {
        const std::string stored = Stored(DWKServerManager::AUTH_SERVICE_TOKEN_KEY);
        EXPECT_TRUE(engine::crypto::CredentialStore::IsProtected(stored));
        return engine::crypto::CredentialStore().Unprotect(stored).value_or("");
    }

    // Declared before the rig, so it captures from before the rig is built until after it is
    // destroyed.
    engine::testing::ConsoleCapture m_console;
    ServerManagerRig m_rig;
    AccountShell* m_shell = nullptr;
    FacebookManager* m_facebook = nullptr;
    GoogleManager* m_google = nullptr;
    GoogleSignInBridge* m_bridge = nullptr;
    engine::ListenerId m_upgradeListener = 0;
    std::int64_t m_guestId = 0;
};

TEST_F(AccountManagersTest, AFacebookUpgradeLinksTheAnonymousAccountAndStoresItsTokenProtected)
{
    m_facebook->LogInForUpgrade();
    // Checked before any frame is pumped: the loading screen must appear within the call itself.
    EXPECT_TRUE(m_shell->m_loading);
    ASSERT_TRUE(SettleFacebook());

    // Comparing the whole log also proves that no popup, offline switch or cloud check took place.
    EXPECT_EQ(m_shell->m_log, std::vector<std::string>{"restored"});
    EXPECT_FALSE(m_shell->m_loading);
    const auto user = Users().CurrentUser();
    // The id is unchanged, so the guest account itself was linked and its progress stays with it.
    EXPECT_EQ(user->OrvaneID(), m_guestId);
    EXPECT_EQ(AccountSession::PrimaryServiceType(), "facebook");
    EXPECT_EQ(Stored(DWKServerManager::AUTH_SERVICE_NAME_KEY), "facebook");
    EXPECT_EQ(StoredToken(), "desktop-facebook-token");
    // The token must not leak into the console in plain text.
    EXPECT_FALSE(m_console.Contains("desktop-facebook-token"));
    EXPECT_TRUE(m_console.Contains("[FBManager] UpgradeUser() completed → success: True"));
}

TEST_F(AccountManagersTest, ARefusedUpgradeRestoresTheLinkedAccountAndReachesTheCloudCheck)
{
    // Uses the token that the fake Facebook sign-in hands out, so the restore after the refused
    // upgrade finds this account.
    const std::int32_t linked = m_rig.Users().AddAccount("facebook", "fb-1", "desktop-facebook-token");
    m_rig.Users().FailNext("/user/v1/upgrade", 1201);
    m_facebook->LogInForUpgrade();
    ASSERT_TRUE(SettleFacebook());

    EXPECT_EQ(Users().CurrentUser()->OrvaneID(), linked);
    EXPECT_EQ(Stored(DWKServerManager::STORED_ORVANE_ID_KEY), std::to_string(linked));
    // The guest's id is kept as the last one, next to the id of the account now in use.
    EXPECT_EQ(Stored(DWKServerManager::LAST_ORVANE_ID_KEY), std::to_string(m_guestId));
    EXPECT_EQ(StoredToken(), "desktop-facebook-token");
    std::vector<std::optional<std::string>> reloads;
    for (const auto& call : m_rig.Backend().Backend().Calls())
        if (call.m_path == "/user/state/load")
            reloads.push_back(call.m_sessionId);
    // Exactly one reload, sent under the restored user's session; a reload under the guest's
    // session would fetch the wrong profile.
    EXPECT_EQ(reloads, std::vector<std::optional<std::string>>{Users().CurrentUser()->SessionID()});
    // The cloud check has to come before the restore is announced.
    EXPECT_EQ(m_shell->m_log, (std::vector<std::string>{"cloud check", "restored"}));
    EXPECT_FALSE(m_shell->m_loading);
    // The flag is static, so one left set would hold up the next restore.
    EXPECT_FALSE(OrvaneRestoreUserRequest::Busy());
}

// No account is registered for the token here, so the restore that follows the refused upgrade
// fails as well and the player stays a guest.
TEST_F(AccountManagersTest, AFailedRestoreAfterAFailedUpgradeShowsLoginFailed)
{
    m_rig.Users().FailNext("/user/v1/upgrade", 1201);
    m_facebook->LogInForUpgrade();
    ASSERT_TRUE(SettleFacebook());

    EXPECT_EQ(m_shell->m_log, std::vector<std::string>{"popup ErrorPopup"});
    EXPECT_EQ(AccountSession::ErrorKey()->sVal, "LOGIN_FAILED_ERROR");
    EXPECT_TRUE(m_console.Contains("OrvaneRestoreUserRequest/Invalid Token error"));
    EXPECT_FALSE(m_shell->m_loading);
    EXPECT_EQ(Users().CurrentUser()->OrvaneID(), m_guestId);
}

TEST_F(AccountManagersTest, ACancelledRestoreSignInGoesOfflineBeforeTheErrorPopup)
{
    m_rig.Social().Facebook().SetOutcome(DesktopSignInOutcome::Cancel);
    m_facebook->LogInForRestoreProfile();
    // No frames are pumped: a cancelled sign-in is handled within the call, and the game is
    // offline before the popup shows.
    EXPECT_EQ(m_shell->m_log, (std::vector<std::string>{"offline", "popup ErrorPopup"}));
    EXPECT_FALSE(m_facebook->SignInInProgress());
}

TEST_F(AccountManagersTest, ASocialPlayerSigningInForRestoreOnlyRefreshesTheTokenAndLogsInAgain)
{
    // The first sign-in turns the guest into a Facebook player, which is the starting point of
    // this test.
    m_facebook->LogInForUpgrade();
    ASSERT_TRUE(SettleFacebook());
    // Taken after the upgrade, so only a login caused by the second sign-in counts.
    const int logins = m_rig.Logins();
    m_shell->m_log.clear();

    m_facebook->LogInForRestoreProfile();
    ASSERT_TRUE(SettleFacebook());
    EXPECT_EQ(m_shell->m_log, std::vector<std::string>{"connected"});
    // Covers the calls of the whole test: neither the upgrade nor the second sign-in reloads the
    // profile.
    EXPECT_TRUE(Paths("/user/state/load").empty());
    EXPECT_EQ(StoredToken(), "desktop-facebook-token");
    // The new login goes out after the sign-in has ended, so it needs its own wait.
    EXPECT_TRUE(m_rig.PumpUntil([&] { return m_rig.Logins() == logins + 1; }));
}

TEST_F(AccountManagersTest, AGoogleUpgradeWaitsForTheFocusAndLogsFacebookOut)
{
    // Logged in beforehand, so that the check below shows the Google upgrade logging Facebook out.
    m_rig.Social().Facebook().SetLoggedIn(true);
    engine::App::SetFocused(false);
    m_google->OnSignIn();
    // Five frames of 0.1 s give the upgrade half a second in which it could wrongly start without
    // focus.
    for (int i = 0; i < 5; ++i)
        m_rig.Frame(0.1f);
    EXPECT_TRUE(Paths("/user/v1/upgrade").empty());

    engine::App::SetFocused(true);
    ASSERT_TRUE(m_rig.PumpUntil([&] { return Logged("restored"); }));
    // The static upgrade event fires before the manager's own callback.
    EXPECT_EQ(m_shell->m_log, (std::vector<std::string>{"google upgraded", "restored"}));
    EXPECT_EQ(Paths("/user/v1/upgrade"), std::vector<std::string>{"/user/v1/upgrade google"});
    EXPECT_FALSE(m_rig.Social().Facebook().IsLoggedIn());
    EXPECT_EQ(AccountSession::PrimaryServiceType(), "google");
    EXPECT_EQ(StoredToken(), "desktop-google-token");
}

TEST_F(AccountManagersTest, AGoogleUpgradeRefusedRestoresWithTheSameToken)
{
    const std::int32_t linked = m_rig.Users().AddAccount("google", "g-1", "desktop-google-token");
    // A refusal with code 1000 leads to a restore here, just as 1201 does in the Facebook test.
    m_rig.Users().FailNext("/user/v1/upgrade", 1000);
    m_google->OnSignIn();
    ASSERT_TRUE(m_rig.PumpUntil([&] { return Logged("restored"); }));
    EXPECT_EQ(Users().CurrentUser()->OrvaneID(), linked);
    EXPECT_EQ(m_shell->m_log, (std::vector<std::string>{"cloud check", "restored"}));
}

TEST_F(AccountManagersTest, ACancelledGoogleRestoreSignInSwitchesToOffline)
{
    m_rig.Social().Google().SetOutcome(DesktopSignInOutcome::Cancel);
    m_bridge->SignInForRestore();
    // Unlike the cancelled Facebook restore, this one shows no popup.
    EXPECT_EQ(m_shell->m_log, std::vector<std::string>{"offline"});
    EXPECT_EQ(m_rig.Offlines(), 1);
    // Logging is off: only the callback line is written.
    EXPECT_TRUE(m_console.Contains("Login Callback is logged in? False"));
    EXPECT_FALSE(m_console.Contains("[GoogleLogin]"));
}

// Runs a request handler as a coroutine, since a test body cannot yield itself. m_done counts the
// runs that have ended, successful or not, so a test can pump until it reaches the expected
// number.
class Runner : public engine::Behaviour
{
public:
    void Run(std::shared_ptr<AutoRetryRequestHandler> handler, std::string type, std::string token)
    {
        StartCoroutine(Drive(std::move(handler), std::move(type), std::move(token), m_done));
    }
    std::shared_ptr<int> m_done = std::make_shared<int>(0);

private:
    // Static and with parameters by value: the coroutine then owns all it uses while suspended and
    // needs nothing from the component.
    static engine::Routine Drive(std::shared_ptr<AutoRetryRequestHandler> handler, std::string type, std::string token,
                                 std::shared_ptr<int> done)
    {
        // Parameters go by position: the service type first, then its token.
        ServiceRequest::Parameters parameters{std::any(type), std::any(token)};
        // Resumes only when the handler's run has ended, so the count below rises after its result
        // is set.
        co_yield handler->Run(std::move(parameters));
        ++*done;
    }
};

// Wraps a request with an empty error list and the same settings for every test, so differing
// results come from the request.
std::shared_ptr<AutoRetryRequestHandler> Handler(std::shared_ptr<ServiceRequest> request)
{
    auto handler = std::make_shared<AutoRetryRequestHandler>(std::move(request), std::vector<Tarnby::Orvane::Error>{});
    handler->Configure(true, true, true, false, std::nullopt, false);
    return handler;
}

TEST_F(AccountManagersTest, TwoRestoresRunOneAfterTheOther)
{
    m_rig.Users().AddAccount("google", "g-1", "g-token");
    auto* runner = engine::SceneObject::Create("Runner")->AddComponent<Runner>();
    auto first = Handler(std::make_shared<OrvaneRestoreUserRequest>());
    auto second = Handler(std::make_shared<OrvaneRestoreUserRequest>());
    // Both runs start before any frame is pumped, so the second meets a first that is still under
    // way.
    runner->Run(first, "google", "g-token");
    runner->Run(second, "google", "g-token");
    ASSERT_TRUE(m_rig.PumpUntil([&] { return *runner->m_done == 2; }));
    EXPECT_TRUE(first->IsSuccessful());
    EXPECT_TRUE(second->IsSuccessful());
    // The second login goes out only after the first restore has reloaded its profile.
    std::vector<std::string> order;
    for (const auto& call : m_rig.Backend().Backend().Calls())
        if (call.m_path == "/user/v1/login" || call.m_path == "/user/state/load")
            order.push_back(call.m_path);
    // Guards the subtraction below: with fewer than four entries, end() - 4 would lie before the
    // start of the vector.
    ASSERT_GE(order.size(), 4u);
    // Only the last four calls count, since connecting in SetUp can add earlier ones. Interleaved
    // restores would show two logins in a row.
    EXPECT_EQ(std::vector<std::string>(order.end() - 4, order.end()),
              (std::vector<std::string>{"/user/v1/login", "/user/state/load", "/user/v1/login", "/user/state/load"}));
}

// One way for an upgrade to fail: whether a user is present, the error code queued, and whether
// the loading screen should still be up afterwards.
struct UpgradeCase
{
    const char* m_name;
    bool m_withUser;
    std::int32_t m_failure;
    bool m_loadingAfter;
};

class UpgradeOutcomeTest : public AccountManagersTest, public ::testing::WithParamInterface<UpgradeCase>
{
};

// Runs the bare request without a manager, so no restore follows and the loading screen shows what
// the request itself did.
TEST_P(UpgradeOutcomeTest, AFailedUpgradeEndsUnsuccessfulAndFreesTheNext)
{
    const UpgradeCase& c = GetParam();
    if (!c.m_withUser)
        Users().SetCurrentUser(nullptr);
    m_rig.Users().FailNext("/user/v1/upgrade", c.m_failure);
    // Raised beforehand, so that its final state tells whether the request took it down.
    m_shell->m_loading = true;
    auto* runner = engine::SceneObject::Create("Runner")->AddComponent<Runner>();
    auto handler = Handler(std::make_shared<OrvaneUpgradeUserRequest>());
    runner->Run(handler, "facebook", "fb-token");
    ASSERT_TRUE(m_rig.PumpUntil([&] { return *runner->m_done == 1; }));
    EXPECT_FALSE(handler->IsSuccessful());
    EXPECT_EQ(m_shell->m_loading, c.m_loadingAfter);
    // Freed after each kind of failure; otherwise the next upgrade would find the request still
    // busy.
    EXPECT_FALSE(OrvaneUpgradeUserRequest::Busy());
}

// The same code 1000 appears twice with different results: without a user the screen is taken
// down, with one it stays up. The lambda puts m_name in the test's name, so it may hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, UpgradeOutcomeTest,
                         ::testing::Values(UpgradeCase{"WithoutAUser", false, 1000, false},
                                           UpgradeCase{"InvalidToken", true, 1201, false},
                                           UpgradeCase{"UnknownFailureLeavesTheLoadingScreen", true, 1000, true}),
                         [](const auto& info) { return std::string(info.param.m_name); });

TEST_F(AccountManagersTest, AHiddenGameComesBackAtTheTimeScaleItHad)
{
    // A scale other than the usual 1 shows that the old value comes back and not a default.
    engine::Time::SetTimeScale(1.5f);
    m_rig.Social().Facebook().SetGameShown(false);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // A second hide must not save the current scale: it is 0 by now, and showing the game would
    // then leave it frozen instead of returning to 1.5.
    m_rig.Social().Facebook().SetGameShown(false);
    m_rig.Social().Facebook().SetGameShown(true);
    EXPECT_EQ(engine::Time::TimeScale(), 1.5f);
    // The time scale is global, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1.0f);
}

}  // namespace

namespace {

TEST(AccountLoginLoopTest, ARejectedStoredGoogleTokenSignsInAgainAndRestoresTheLinkedAccount)
{
    ServerManagerRig rig;
    rig.Backend().Backend().Respond("/user/state/load", Tarnby::Orvane::Testing::FakeBackendReply::Json(JsonDictionary{}));
    const std::int32_t linked = rig.Users().AddAccount("google", "g-1", "desktop-google-token");
    // Stored before connecting, so the first login uses this token, which differs from the one the
    // account has.
    ServerManagerRig::StoreAccount("google", "g-1", "stale-token");
    auto* shell = engine::SceneObject::Create("Account shell")->AddComponent<AccountShell>();
    engine::SceneObject* managers = engine::SceneObject::Create("Account managers");
    auto* google = managers->AddComponent<GoogleManager>();
    managers->AddComponent<GoogleSignInBridge>();
    google->RestoreCallback.Add([shell] { shell->m_log.push_back("restored"); });
    rig.Frame(0.0f);

    // Queued before connecting, so it is the login with the stored token that is rejected.
    rig.Users().FailNext("/user/v1/login", 1210);
    ASSERT_TRUE(rig.ConnectBackend());
    rig.Frame(0.0f);
    // Other entries may come first, such as the cloud check, so only the last one is compared.
    ASSERT_TRUE(rig.PumpUntil([&] { return !shell->m_log.empty() && shell->m_log.back() == "restored"; }));

    // One sign-out and one sign-in: the loop drops the old Google session, gets a new token and
    // does not go round again.
    EXPECT_EQ(rig.Social().Google().SignOutCount(), 1);
    EXPECT_EQ(rig.Social().Google().SignInCount(), 1);
    EXPECT_EQ(AccountSession::CurrentUser()->OrvaneID(), linked);
    const std::string stored = Stored(DWKServerManager::AUTH_SERVICE_TOKEN_KEY);
    EXPECT_TRUE(engine::crypto::CredentialStore::IsProtected(stored));
    // The fresh token has replaced the stale one, so the next start can log in with it.
    EXPECT_EQ(engine::crypto::CredentialStore().Unprotect(stored), "desktop-google-token");
}

}  // namespace
