/*
 * Checks how the server manager follows the connection and what it does when it is lost, regained
 * or refused at login. A ServerManagerRig supplies the backend, the frames and counters for
 * logins, disconnects and reconnects. Time passes through stepped frames, except in the start-up
 * test, which also moves a fake clock. Player-dependent behaviour uses a temporary player state,
 * and refused logins are produced by queueing error codes on the login path.
 */
#include <gtest/gtest.h>

#include "backend/OrvaneManager.h"
#include "backend/UserService.h"
#include "core/game/SharedVariables.h"
#include "engine/SceneObject.h"
#include "engine/net/Ping.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/testing/FakeClock.h"
#include "services/DWKServerService.h"
#include "services/FacebookAuthHandler.h"
#include "services/InternetChecker.h"
#include "services/testing/ServerManagerRig.h"
#include "services/transactions/PlayerStateSettings.h"
#include "storage/playerstate/UserState.h"
#include "storage/playerstate/UserStateSave.h"

namespace {

using services::testing::ServerManagerRig;

class ConnectivityTest : public ::testing::Test
{
protected:
    // Waits for exactly one login, so it suits a rig that has not logged in before. Settling
    // afterwards keeps leftovers of the login out of the test's own steps.
    void LogIn()
    {
        ASSERT_TRUE(m_rig.ConnectBackend());
        ASSERT_TRUE(m_rig.PumpUntil([&] { return m_rig.Logins() == 1; }));
        ASSERT_TRUE(m_rig.Settle());
    }
    // Steps one-second frames. A fake clock is not moved by this, which the start-up test makes
    // use of.
    void Seconds(int seconds)
    {
        for (int i = 0; i < seconds; ++i)
            m_rig.Frame(1.0f);
    }

    ServerManagerRig m_rig;
};

TEST_F(ConnectivityTest, AnUnansweredPingTakesTheGameOfflineAtTheFirstCopyAndAnAnswerBringsItBack)
{
    // Before the first answer an echo times out with the check period; later ones never do.
    engine::net::Ping::SetStandInVerdict(false);
    LogIn();
    // Still online after 4 seconds and offline by 7, so the unanswered ping is noticed in between.
    Seconds(4);
    EXPECT_TRUE(m_rig.Manager().IsOnline());
    Seconds(3);
    EXPECT_FALSE(m_rig.Manager().IsOnline());
    EXPECT_EQ(m_rig.Disconnects(), 1);
    EXPECT_TRUE(m_rig.Manager().TryingLogin());

    engine::net::Ping::SetStandInVerdict(true);
    Seconds(21);
    EXPECT_TRUE(m_rig.Manager().IsOnline());
    // Being online again and the reconnect count are separate signals, so the second is pumped for
    // and not expected at once.
    ASSERT_TRUE(m_rig.PumpUntil([&] { return m_rig.Reconnects() == 1; }));
}

TEST_F(ConnectivityTest, WithABackendClientTheStartWaitsTenSecondsForItBeforeGoingOffline)
{
    // Ten seconds of the clock, whatever the frames step.
    engine::testing::FakeClock clock;
    const auto realSeconds = [&](int seconds) {
        for (int i = 0; i < seconds; ++i) {
            clock.AdvanceMilliseconds(1000);
            m_rig.Frame(1.0f);
        }
    };
    realSeconds(9);
    EXPECT_EQ(m_rig.Offlines(), 0);
    // Thirty seconds of frames with the clock standing still must not use up the wait. The clock
    // then goes from 9 to 11 seconds, past the limit of ten.
    Seconds(30);
    EXPECT_EQ(m_rig.Offlines(), 0);
    realSeconds(2);
    EXPECT_EQ(m_rig.Offlines(), 1);
}

TEST_F(ConnectivityTest, TheCheckerAnswersFromReachabilityAndGivesUpOnASilentPing)
{
    LogIn();
    InternetChecker* checker = m_rig.Manager().GetInternetChecker();
    ASSERT_NE(checker, nullptr);
    EXPECT_TRUE(checker->internetConnectBool);
    EXPECT_EQ(checker->waitingTime, InternetChecker::ANSWERED_WAITING_TIME);

    // Reachability is changed while the ping verdict is left alone, so the checker's answer has to
    // follow reachability.
    engine::App::SetInternetReachability(engine::NetworkReachability::NotReachable);
    Seconds(6);
    EXPECT_FALSE(checker->internetConnectBool);
    engine::App::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Seconds(5);
    EXPECT_TRUE(checker->internetConnectBool);
}

TEST_F(ConnectivityTest, NothingIsTrackedWhileCheckOnlineIsOff)
{
    LogIn();
    m_rig.Frame(0.1f);
    m_rig.Manager().CheckOnline = false;
    m_rig.Backend().Manager().ForceDisconnect();
    m_rig.Frame(0.1f);
    // The backend is already disconnected, yet the state stays Online while checking is off. The
    // loss is not forgotten: the first frame after switching back on reports it.
    EXPECT_EQ(m_rig.Manager().CurrentNetworkState(), NetworkState::Status::Online);
    EXPECT_EQ(m_rig.Disconnects(), 0);
    m_rig.Manager().CheckOnline = true;
    m_rig.Frame(0.1f);
    EXPECT_EQ(m_rig.Disconnects(), 1);
}

// Gives a test a player state with a chosen progress for as long as the object lives. It registers
// the address of its own locator, so it must stay in place, and two of them must not overlap.
class PlayerState
{
public:
    explicit PlayerState(int nufProgress)
    {
        m_userState = engine::SceneObject::Create("DataController")->AddComponent<UserState>();
        m_userState->SetUserStateSave(std::make_shared<UserStateSave>());
        m_userState->SetNUFPathProgress(0, nufProgress);
        m_locator.m_userState = m_userState;
        PlayerStateServices::SetUserStateLocator(&m_locator);
    }
    // Clears the registration, which would otherwise point at a destroyed locator.
    ~PlayerState() { PlayerStateServices::SetUserStateLocator(nullptr); }
    UserState& State() { return *m_userState; }

private:
    struct Locator : IUserStateLocator
    {
        UserState* GetUserState() const override { return m_userState; }
        UserState* m_userState = nullptr;
    };
    UserState* m_userState = nullptr;
    Locator m_locator;
};

TEST_F(ConnectivityTest, OnlyAPlayerPastTheFirstStepsIsSentToThePlayMenuWhenTheConnectionGoes)
{
    LogIn();
    struct Case
    {
        int m_progress;
        std::string m_screen;
        std::string m_connectionLost;
    };
    int disconnects = 0;
    // Progress 5 stays on the main menu with no connection-lost mark; progress 6 goes to the play
    // menu with the mark set to "1".
    for (const Case& c : {Case{5, "MainMenu", ""}, Case{6, "PlayMenu", "1"}}) {
        SCOPED_TRACE(c.m_progress);
        PlayerState player(c.m_progress);
        m_rig.Shell().m_screen = "MainMenu";
        // The previous round ended disconnected, so each round connects again before it can lose
        // the connection.
        ASSERT_TRUE(m_rig.ConnectBackend());
        m_rig.Frame(0.1f);
        ASSERT_TRUE(m_rig.Manager().IsOnline());
        m_rig.Backend().Manager().ForceDisconnect();
        m_rig.Frame(0.1f);
        EXPECT_EQ(m_rig.Shell().m_screen, c.m_screen);
        EXPECT_EQ(m_rig.ConnectionLost()->sVal, c.m_connectionLost);
        EXPECT_EQ(m_rig.Disconnects(), ++disconnects);
    }
}

TEST_F(ConnectivityTest, TheFirstSocialSignInIsRewardedThroughTheInbox)
{
    engine::testing::ConsoleCapture console;
    PlayerState player(6);
    m_rig.Manager().AddService(std::make_shared<SetSociallyAuthenticatedFlagService>());
    // A "guid" sign-in is not a social one, so it must neither add an inbox item nor use up the
    // reward for the one that follows.
    m_rig.Manager().OnRewardFirstLogin("guid");
    EXPECT_EQ(m_rig.Shell().m_inboxItems, 0);
    m_rig.Manager().OnRewardFirstLogin("google");
    EXPECT_EQ(m_rig.Shell().m_inboxItems, 1);
    // The reward marks the player socially signed in, so a later sign-in (a restore on another
    // device, a second service) is not rewarded again.
    EXPECT_TRUE(player.State().IsSociallyAuthenticated());
    m_rig.Manager().OnRewardFirstLogin("facebook");
    m_rig.Manager().OnRewardFirstLogin("google");
    EXPECT_EQ(m_rig.Shell().m_inboxItems, 1);
}

/// The account managers' restore sign-ins, counted.
class RecordingAccounts : public engine::Behaviour, public IServerFacebookAccount, public IServerGoogleSignIn
{
public:
    bool IsInitialised() const override { return true; }
    void LogOut() override { m_calls.push_back("facebook log out"); }
    void LogInForRestoreProfile() override { m_calls.push_back("facebook restore"); }
    void SignOut() override { m_calls.push_back("google sign out"); }
    void SignInForRestore() override { m_calls.push_back("google restore"); }
    std::vector<std::string> m_calls;
};

struct RefusalCase
{
    const char* m_type;
    int m_code;
    std::vector<std::string> m_calls;
};

class RefusedSocialCheckTest : public ::testing::TestWithParam<RefusalCase>
{
protected:
    ServerManagerRig m_rig;
};

TEST_P(RefusedSocialCheckTest, StopsTheLoginAndStartsAFreshSignInOnlyForARejectedToken)
{
    const RefusalCase& c = GetParam();
    auto* accounts = engine::SceneObject::Create("Accounts")->AddComponent<RecordingAccounts>();
    ServerManagerRig::StoreAccount(c.m_type, "social-1", "stale-token");
    // Queued before connecting, so that the login made with the stored account meets the refusal.
    m_rig.Users().FailNext("/user/v1/login", c.m_code);
    ASSERT_TRUE(m_rig.ConnectBackend());
    m_rig.Frame(0.0f);
    // The flag shows that the social check has had its answer; the frame after it lets the manager
    // act on that answer.
    ASSERT_TRUE(m_rig.PumpUntil(
        [&] { return m_rig.Manager().ServerService() && m_rig.Manager().ServerService()->p_alreadytry(); }));
    m_rig.Frame(0.0f);
    EXPECT_EQ(accounts->m_calls, c.m_calls);
    EXPECT_EQ(m_rig.Logins(), 0);
    // No login was counted and no task machine is left, so the refused login was stopped, not left
    // waiting.
    EXPECT_EQ(m_rig.Manager().ServerTaskMachine(), nullptr);
}

// The same code is treated differently by account type: 1201 restarts the Facebook sign-in but not
// the Google one, and 1000 does the reverse. An empty list means that no account call is made.
INSTANTIATE_TEST_SUITE_P(
    Codes, RefusedSocialCheckTest,
    ::testing::Values(RefusalCase{"facebook", 1201, {"facebook log out", "facebook restore"}},
                      RefusalCase{"facebook", 1000, {}},
                      RefusalCase{"google", 1210, {"google sign out", "google restore"}},
                      RefusalCase{"google", 1000, {"google sign out", "google restore"}},
                      RefusalCase{"google", 1201, {}}));

TEST_F(ConnectivityTest, ARejectedFacebookTokenFailsTheAutomaticLoginAtOnce)
{
    bool answered = false;
    FacebookAuthHandler handler;
    // No account is stored yet, so the automatic login must answer within the call itself, with
    // failure and an empty token.
    handler.AuthenticateUser(true, [&](bool success, const std::string& token) {
        answered = true;
        EXPECT_FALSE(success);
        EXPECT_TRUE(token.empty());
    });
    EXPECT_TRUE(answered);

    // After the social check has run, a rejected token reaches the provider, which must not stall.
    ServerManagerRig::StoreAccount("facebook", "fb-1", "stale-token");
    // Two refusals are queued, so that one is left for DoLogin after the social check has used the
    // first.
    m_rig.Users().FailNext("/user/v1/login", 1201, 2);
    ASSERT_TRUE(m_rig.ConnectBackend());
    m_rig.Frame(0.0f);
    ASSERT_TRUE(m_rig.PumpUntil(
        [&] { return m_rig.Manager().ServerService() && m_rig.Manager().ServerService()->p_alreadytry(); }));
    std::optional<bool> result;
    m_rig.Manager().DoLogin([&](bool success) { result = success; });
    // The optional tells "no answer yet" from "failed", and the two-second limit turns a stalled
    // login into a test failure.
    ASSERT_TRUE(m_rig.PumpUntil([&] { return result.has_value(); }, std::chrono::seconds(2)));
    EXPECT_FALSE(*result);
}

}  // namespace
