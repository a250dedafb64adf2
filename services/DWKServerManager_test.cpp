/*
 * Runs DWKServerManager against a fake backend held by a rig, and checks when it logs in, when it
 * gives up and goes offline, what it keeps in the stored account keys, and how it computes server
 * time. Tests usually arrange stored keys and backend replies first, then connect, because the
 * login starts within the next frames and reads what is there. They then pump frames until an
 * event counter such as Logins, Offlines or Reconnects reaches a value, and compare the manager's
 * flags, the keys in KeyValueStorage and the backend's call counts.
 */
#include "services/DWKServerManager.h"

#include <chrono>

#include <gtest/gtest.h>

#include "backend/OrvaneManager.h"
#include "backend/TimeService.h"
#include "backend/User.h"
#include "backend/UserService.h"
#include "backend/testing/FakeTimeEndpoints.h"
#include "core/game/SharedVariables.h"
#include "engine/Behaviour.h"
#include "engine/Clock.h"
#include "engine/SceneObject.h"
#include "engine/crypto/CredentialStore.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/testing/FakeClock.h"
#include "platform/testing/NetworkStateControl.h"
#include "services/AccountLinks.h"
#include "services/DWKServerService.h"
#include "services/ErrorContext.h"
#include "services/testing/ServerManagerRig.h"
#include "store/KeyValueStorage.h"
#include "storage/playerstate/PlayerStateServices.h"

namespace {

using services::testing::ServerManagerRig;
using Tarnby::Core::Storage::KeyValueStorage;
using Tarnby::Core::Storage::Value;
using Tarnby::Orvane::Services::TimeService;
using Tarnby::Orvane::Services::UserService;

// The empty default makes a missing key and a key holding an empty string read alike, so a
// comparison with "" accepts either.
std::string Stored(std::string_view key) { return KeyValueStorage::GetValue(key, Value(std::string())).ToText(); }

// The services are looked up on every call and dereferenced without a null check, so Users() and
// Time() need a living backend manager. The test that destroys the backend calls neither
// afterwards.
class ServerManagerTest : public ::testing::Test
{
protected:
    UserService& Users() { return *m_rig.Backend().Manager().GetService<UserService>(); }
    TimeService& Time() { return *m_rig.Backend().Manager().GetService<TimeService>(); }

    /// Frames of one second until `seconds` have passed.
    void Seconds(int seconds)
    {
        // This passes frame time but leaves the clock alone: twelve calls report twelve seconds to
        // the manager while hardly any real time goes by. Tests of the start-up wait depend on
        // that difference.
        for (int i = 0; i < seconds; ++i)
            m_rig.Frame(1.0f);
    }

    /// Frames of one second with the clock moving as much, as in a run in real time.
    void RealSeconds(engine::testing::FakeClock& clock, int seconds)
    {
        for (int i = 0; i < seconds; ++i) {
            // The clock moves before the frame so that the update already sees the second that the
            // frame claims to have taken.
            clock.AdvanceMilliseconds(1000);
            m_rig.Frame(1.0f);
        }
    }

    ServerManagerRig m_rig;
};

// Readiness, not elapsed time, starts the login: three seconds without a backend leave the task
// machine null, and the first frame after connecting creates it.
TEST_F(ServerManagerTest, ABackendReadyAfterThreeSecondsLogsInAtOnceAndStoresTheAccountProtected)
{
    Seconds(3);
    EXPECT_EQ(m_rig.Manager().ServerTaskMachine(), nullptr);
    ASSERT_TRUE(m_rig.ConnectBackend());
    // A frame of zero length adds nothing to any wait, so the machine that appears next can be due
    // to the connection alone.
    m_rig.Frame(0.0f);
    EXPECT_NE(m_rig.Manager().ServerTaskMachine(), nullptr);
    ASSERT_TRUE(m_rig.PumpUntil([&] { return m_rig.Logins() == 1; }));

    EXPECT_EQ(m_rig.Offlines(), 0);
    EXPECT_TRUE(m_rig.Manager().LoginAuthenticated());
    EXPECT_TRUE(m_rig.Manager().Initialized());
    const auto user = Users().CurrentUser();
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(Stored(DWKServerManager::STORED_ORVANE_ID_KEY), std::to_string(user->OrvaneID()));
    EXPECT_EQ(Stored(DWKServerManager::AUTH_SERVICE_NAME_KEY), "guid");
    // No id was stored before this login, so there is nothing to move aside and the last-id key
    // stays empty.
    EXPECT_EQ(Stored(DWKServerManager::LAST_ORVANE_ID_KEY), "");
    const std::string token = Stored(DWKServerManager::AUTH_SERVICE_TOKEN_KEY);
    ASSERT_TRUE(engine::crypto::CredentialStore::IsProtected(token));
    // A separate CredentialStore decrypts the token, which shows that reading it back does not
    // depend on an object held by the manager.
    EXPECT_EQ(engine::crypto::CredentialStore().Unprotect(token), user->PrimaryAuthService()->Token());
}

// Covers the offline fallback and the way back from it. The login after the fallback is reported
// as a reconnect, so Logins stays at 0 even though the user ends up authenticated.
TEST_F(ServerManagerTest, ANeverReadyBackendGoesOfflineOnceAndALaterReadinessLogsInAndReconnects)
{
    engine::testing::FakeClock clock;
    // The fake clock starts at the present time, converted to ticks of a ten-millionth of a
    // second, so that one second is 10,000,000 ticks.
    clock.SetUnixTicks(std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count());
    // Nine seconds must not exhaust the wait and twelve must, which places the limit between the
    // two without fixing its exact value.
    RealSeconds(clock, 9);
    EXPECT_EQ(m_rig.Offlines(), 0);
    RealSeconds(clock, 3);
    EXPECT_EQ(m_rig.Offlines(), 1);
    EXPECT_TRUE(m_rig.Manager().Initialized());
    // Being offline does not end the attempt: this flag stays set, and the first frame after the
    // backend connects clears it as the login starts.
    EXPECT_TRUE(m_rig.Manager().TryingLogin());
    ASSERT_NE(Users().CurrentUser(), nullptr);
    EXPECT_FALSE(Users().CurrentUser()->IsAuthenticated());
    EXPECT_EQ(m_rig.Manager().CurrentNetworkState(), NetworkState::Status::Offline);

    Tarnby::Orvane::Testing::FakeTimeEndpoints serverTime(m_rig.Backend().Backend());
    // The time reply has to be in place before connecting, since the login that follows asks for
    // it.
    serverTime.SetServerTime(engine::Clock::UtcNowUnixSeconds());
    ASSERT_TRUE(m_rig.ConnectBackend());
    m_rig.Frame(0.1f);
    EXPECT_FALSE(m_rig.Manager().TryingLogin());
    ASSERT_TRUE(m_rig.PumpUntil([&] { return m_rig.Reconnects() == 1; }));
    // The reconnect event can come before the follow-up work is done, so the time reliability and
    // the shell's counters are read after settling.
    ASSERT_TRUE(m_rig.Settle());
    EXPECT_EQ(Time().ServerTimeReliability(), TimeService::Reliability::TimeReliable);
    EXPECT_EQ(m_rig.Offlines(), 1);
    EXPECT_EQ(m_rig.Logins(), 0);
    EXPECT_TRUE(m_rig.Manager().LoginAuthenticated());
    EXPECT_EQ(m_rig.Shell().m_inboxInitialised, 1);
    EXPECT_EQ(m_rig.Shell().m_loads, 1);
}

TEST_F(ServerManagerTest, TheStartUpWaitCountsRealTimeNotTheFramesStepped)
{
    // A backend that answers after more real time than a fast-stepped run takes for its wait,
    // but well within the real wait.
    m_rig.Backend().Backend().Handle("/handshake", [address = m_rig.Backend().Backend().BaseUrl()](const auto&) {
        JsonDictionary reply;
        reply.Set("address", address);
        Tarnby::Orvane::Testing::FakeBackendReply answer = Tarnby::Orvane::Testing::FakeBackendReply::Json(reply);
        answer.m_delay = std::chrono::milliseconds(1500);
        return answer;
    });
    // Taken before Connect, so the measured span covers the whole time in which the delayed
    // handshake could have been answered.
    const auto started = std::chrono::steady_clock::now();
    m_rig.Backend().Manager().Connect();
    Seconds(12);
    // Guards the test itself. If the twelve frames took 1500 ms of real time, the handshake might
    // already be answered and the next two expectations would prove nothing about the wait.
    ASSERT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1500));
    EXPECT_EQ(m_rig.Offlines(), 0);
    EXPECT_FALSE(m_rig.Manager().Initialized());

    ASSERT_TRUE(m_rig.PumpUntil([&] { return m_rig.Logins() == 1; }));
    EXPECT_EQ(m_rig.Offlines(), 0);
    EXPECT_TRUE(m_rig.Manager().LoginAuthenticated());
}

// The name found in storage and the type sent to the backend are separate fields because they can
// differ, as "google_sign_in" and "google" do.
struct SocialCase
{
    std::string m_storedName;
    std::string m_type;
    DWKServerService::Service m_service;
};

class StoredSocialAccountTest : public ::testing::TestWithParam<SocialCase>
{
protected:
    ServerManagerRig m_rig;
};

// A stored social account logs in twice: once for the provider's check and once for the automatic
// login. The manager reports a single login, after the second.
TEST_P(StoredSocialAccountTest, IsCheckedByItsProviderBeforeTheAutomaticLogin)
{
    const SocialCase& c = GetParam();
    // The fake backend must know the same id and token that are stored below, or the check's login
    // would have no account to match.
    const std::int32_t id = m_rig.Users().AddAccount(c.m_type, "social-1", "social-token");
    ServerManagerRig::StoreAccount(c.m_storedName, "social-1", "social-token");
    ASSERT_TRUE(m_rig.ConnectBackend());
    m_rig.Frame(0.0f);
    // One frame is enough for the stored name to be rewritten to the backend's type, before any
    // login has been reported.
    EXPECT_EQ(Stored(DWKServerManager::AUTH_SERVICE_NAME_KEY), c.m_type);
    ASSERT_TRUE(m_rig.PumpUntil([&] { return m_rig.Logins() == 1; }));
    ASSERT_TRUE(m_rig.Settle());

    EXPECT_EQ(DWKServerService::s_service(), c.m_service);
    ASSERT_NE(m_rig.Manager().ServerService(), nullptr);
    EXPECT_TRUE(m_rig.Manager().ServerService()->p_alreadytry());
    // The check's login, then the automatic login with the stored user.
    EXPECT_EQ(m_rig.LoginTypes(), (std::vector<std::string>{c.m_type, c.m_type}));
    // StoreAccount was given no account id here, so this value can only have been written by the
    // login.
    EXPECT_EQ(Stored(DWKServerManager::STORED_ORVANE_ID_KEY), std::to_string(id));
    EXPECT_TRUE(m_rig.Manager().IsUserSociallyAuthenticated());
}

// In the second case storage starts with "google_sign_in", reads "google" after one frame, and the
// recorded logins are "google" twice. In the first case both names are "facebook", so the rewrite
// changes nothing visible.
INSTANTIATE_TEST_SUITE_P(Providers, StoredSocialAccountTest,
                         ::testing::Values(SocialCase{"facebook", "facebook", DWKServerService::Service::Facebook},
                                           SocialCase{"google_sign_in", "google", DWKServerService::Service::Google}));

// The keys are rewritten when the login's id differs from the stored one. With equal ids even the
// protected token text stays as it was.
TEST_F(ServerManagerTest, AnAccountAlreadyStoredKeepsItsKeysAndAnotherMovesTheOldIdAside)
{
    const std::int32_t id = m_rig.Users().AddAccount("guid", "device-1", "guest-token");
    ServerManagerRig::StoreAccount("guid", "device-1", "guest-token", std::to_string(id));
    // A marker value: any write to this key during the login, even of an empty string, would
    // replace it and show up below.
    KeyValueStorage::SetValue(DWKServerManager::LAST_ORVANE_ID_KEY, Value(std::string("untouched")));
    const std::string storedToken = Stored(DWKServerManager::AUTH_SERVICE_TOKEN_KEY);
    ASSERT_TRUE(m_rig.ConnectBackend());
    ASSERT_TRUE(m_rig.PumpUntil([&] { return m_rig.Logins() == 1; }));
    EXPECT_EQ(Stored(DWKServerManager::LAST_ORVANE_ID_KEY), "untouched");
    // The protected text is compared, not the token inside it, so protecting the same token anew
    // would be noticed if it gave different text.
    EXPECT_EQ(Stored(DWKServerManager::AUTH_SERVICE_TOKEN_KEY), storedToken);

    // The same token now answers for another account: the old id moves aside.
    KeyValueStorage::SetValue(DWKServerManager::STORED_ORVANE_ID_KEY, Value(std::string("41")));
    bool finished = false;
    m_rig.Manager().DoLogin([&](bool) { finished = true; });
    ASSERT_TRUE(m_rig.PumpUntil([&] { return finished; }));
    // This overload's callback reports just success or failure, so the test hands the finished
    // machine over itself. It must wait for the callback, as the result is not there earlier.
    m_rig.Manager().GetServerTaskMachineResult(*m_rig.Manager().ServerTaskMachine());
    // With 41 stored and the login answering with the added account's id, 41 goes to the last-id
    // key and the new id takes its place.
    EXPECT_EQ(Stored(DWKServerManager::LAST_ORVANE_ID_KEY), "41");
    EXPECT_EQ(Stored(DWKServerManager::STORED_ORVANE_ID_KEY), std::to_string(id));
    EXPECT_TRUE(engine::crypto::CredentialStore::IsProtected(Stored(DWKServerManager::AUTH_SERVICE_TOKEN_KEY)));
}

TEST_F(ServerManagerTest, AStoredTokenIsReadProtectedAndAClearOneFromEarlierIsProtectedOnUse)
{
    const std::int32_t id = m_rig.Users().AddAccount("guid", "device-1", "guest-token");
    // The three keys are written directly because the token has to be in clear text, the form this
    // test starts from.
    KeyValueStorage::SetValue(DWKServerManager::AUTH_SERVICE_NAME_KEY, Value(std::string("guid")));
    KeyValueStorage::SetValue(DWKServerManager::AUTH_SERVICE_ID_KEY, Value(std::string("device-1")));
    KeyValueStorage::SetValue(DWKServerManager::AUTH_SERVICE_TOKEN_KEY, Value(std::string("guest-token")));
    ASSERT_TRUE(m_rig.ConnectBackend());
    ASSERT_TRUE(m_rig.PumpUntil([&] { return m_rig.Logins() == 1; }));
    // No account was created, so the clear token was accepted as it stood and then replaced by its
    // protected form.
    EXPECT_EQ(m_rig.Backend().Backend().CallCount("/user/v1/create"), 0u);
    EXPECT_EQ(Users().CurrentUser()->OrvaneID(), id);
    EXPECT_TRUE(engine::crypto::CredentialStore::IsProtected(Stored(DWKServerManager::AUTH_SERVICE_TOKEN_KEY)));
}

// Without a token there is nothing for the provider to check, so no service is made. The stored
// "facebook" name is passed over and a new "guid" account is created.
TEST_F(ServerManagerTest, AStoredIdWithoutATokenLogsInAsANewGuest)
{
    ServerManagerRig::StoreAccount("facebook", "fb-1", "");
    ASSERT_TRUE(m_rig.ConnectBackend());
    ASSERT_TRUE(m_rig.PumpUntil([&] { return m_rig.Logins() == 1; }));
    EXPECT_EQ(m_rig.Manager().ServerService(), nullptr);
    EXPECT_EQ(m_rig.Backend().Backend().CallCount("/user/v1/create"), 1u);
    EXPECT_EQ(m_rig.LoginTypes(), (std::vector<std::string>{"guid"}));
}

/// The player's dialog as the server manager sees it: every context it is asked to show.
class RecordingDialog : public engine::Behaviour, public IErrorContextDialog
{
public:
    // Contexts are stored as copies, so a test can press their buttons long after the manager's
    // call has returned.
    void ShowErrorContext(const ErrorContext& context) override { m_contexts.push_back(context); }
    std::vector<ErrorContext> m_contexts;
};

// ServerManagerTest is already a gtest fixture, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class UnreadableAccountTest : public ServerManagerTest, public ::testing::WithParamInterface<ServerManagerRig::KeyLoss>
{
};

// An undecryptable token must not cost the player the account: no login or creation request goes
// out and the stored keys stay unchanged until the first button is pressed.
TEST_P(UnreadableAccountTest, IsKeptWithItsIdsUntilThePlayerAsksForANewAccount)
{
    const std::int32_t id = m_rig.Users().AddAccount("guid", "device-1", "guest-token");
    ServerManagerRig::StoreAccount("guid", "device-1", "guest-token", std::to_string(id));
    const std::string storedToken = Stored(DWKServerManager::AUTH_SERVICE_TOKEN_KEY);
    // The key is lost after the account is stored, since storing needs it, and before connecting,
    // so that the login meets a token it cannot read.
    ServerManagerRig::LoseCredentialKey(GetParam());
    // The dialog is not passed to the manager. It is placed in the scene as a component, and the
    // manager has to find it there.
    auto* dialog = engine::SceneObject::Create("Dialog")->AddComponent<RecordingDialog>();
    engine::testing::ConsoleCapture console;

    ASSERT_TRUE(m_rig.ConnectBackend());
    ASSERT_TRUE(m_rig.PumpUntil([&] { return m_rig.Offlines() == 1; }));
    Seconds(30);   // connectivity checks and a would-be reconnection
    EXPECT_TRUE(m_rig.Manager().StoredAccountUnreadable());
    EXPECT_TRUE(m_rig.Manager().Initialized()) << "the game goes on offline";
    EXPECT_EQ(m_rig.Logins(), 0);
    EXPECT_EQ(m_rig.Backend().Backend().CallCount("/user/v1/create"), 0u);
    EXPECT_EQ(m_rig.Backend().Backend().CallCount("/user/v1/login"), 0u);
    EXPECT_EQ(Stored(DWKServerManager::STORED_ORVANE_ID_KEY), std::to_string(id));
    EXPECT_EQ(Stored(DWKServerManager::AUTH_SERVICE_ID_KEY), "device-1");
    EXPECT_EQ(Stored(DWKServerManager::AUTH_SERVICE_TOKEN_KEY), storedToken);
    EXPECT_TRUE(console.Contains(engine::LogSeverity::Error, "sign-in token cannot be decrypted"));

    m_rig.Manager().OfferStoredAccountRecovery();
    ASSERT_EQ(dialog->m_contexts.size(), 1u);
    // A copy, because the recorder's vector may reallocate when another context is added, which
    // would leave a reference dangling.
    const ErrorContext offer = dialog->m_contexts.front();
    EXPECT_EQ(offer.MessageKey, DWKServerManager::ACCOUNT_UNREADABLE_GUEST);
    EXPECT_EQ(offer.Button01Key, DWKServerManager::ACCOUNT_START_NEW);
    EXPECT_EQ(offer.Button02Key, DWKServerManager::ACCOUNT_LATER);
    offer.ActionOnButton02();   // later: nothing changes
    Seconds(2);
    EXPECT_EQ(m_rig.Logins(), 0);
    EXPECT_EQ(Stored(DWKServerManager::STORED_ORVANE_ID_KEY), std::to_string(id));

    offer.ActionOnButton01();   // the player's word
    ASSERT_TRUE(m_rig.PumpUntil([&] { return m_rig.Logins() == 1; }));
    EXPECT_FALSE(m_rig.Manager().StoredAccountUnreadable());
    EXPECT_EQ(m_rig.Backend().Backend().CallCount("/user/v1/create"), 1u);
    // The abandoned account's id is kept under the last-id key while the stored id becomes that of
    // the new guest.
    EXPECT_EQ(Stored(DWKServerManager::LAST_ORVANE_ID_KEY), std::to_string(id));
    EXPECT_NE(Stored(DWKServerManager::STORED_ORVANE_ID_KEY), std::to_string(id));
    m_rig.Manager().OfferStoredAccountRecovery();
    EXPECT_EQ(dialog->m_contexts.size(), 1u) << "nothing more to offer";
}

INSTANTIATE_TEST_SUITE_P(KeyLosses, UnreadableAccountTest,
                         ::testing::Values(ServerManagerRig::KeyLoss::Missing, ServerManagerRig::KeyLoss::Damaged));

// For a social account the second button offers signing in again, where a guest gets "later". The
// stored id 5001 survives, as in the guest case.
TEST_F(ServerManagerTest, ASocialAccountWhoseTokenNoLongerReadsIsOfferedItsOwnSignInAgain)
{
    ServerManagerRig::StoreAccount("facebook", "fb-1", "fb-token", "5001");
    ServerManagerRig::LoseCredentialKey(ServerManagerRig::KeyLoss::Missing);
    auto* dialog = engine::SceneObject::Create("Dialog")->AddComponent<RecordingDialog>();
    ASSERT_TRUE(m_rig.ConnectBackend());
    ASSERT_TRUE(m_rig.PumpUntil([&] { return m_rig.Offlines() == 1; }));
    EXPECT_EQ(m_rig.Backend().Backend().CallCount("/user/v1/create"), 0u);
    m_rig.Manager().OfferStoredAccountRecovery();
    ASSERT_EQ(dialog->m_contexts.size(), 1u);
    EXPECT_EQ(dialog->m_contexts.front().MessageKey, DWKServerManager::ACCOUNT_UNREADABLE_SOCIAL);
    EXPECT_EQ(dialog->m_contexts.front().Button02Key, DWKServerManager::ACCOUNT_SIGN_IN_AGAIN);
    EXPECT_EQ(Stored(DWKServerManager::STORED_ORVANE_ID_KEY), "5001");
}

// The callback given to StartAutoLogin belongs to that one attempt. It gets false once and is not
// called again when a later login succeeds.
TEST_F(ServerManagerTest, APendingLoginCallbackIsCalledOnceAndAFailedLoginIsNotAuthenticated)
{
    ASSERT_TRUE(m_rig.ConnectBackend());
    ASSERT_TRUE(m_rig.PumpUntil([&] { return m_rig.Logins() == 1; }));
    ASSERT_TRUE(m_rig.Settle());
    ASSERT_TRUE(m_rig.Manager().LoginAuthenticated());

    m_rig.Users().FailNext("/user/v1/login", 1000);
    std::vector<bool> results;
    m_rig.Manager().StartAutoLogin([&](bool success) { results.push_back(success); });
    // The login event counts finished attempts, not successes: it rises from 1 to 2 although this
    // login fails.
    ASSERT_TRUE(m_rig.PumpUntil([&] { return m_rig.Logins() == 2; }));
    EXPECT_EQ(results, (std::vector<bool>{false}));
    EXPECT_FALSE(m_rig.Manager().LoginAuthenticated());

    // This overload passes the machine to the callback, and handing it to
    // GetServerTaskMachineResult applies the outcome. That is what restores the authenticated
    // flag.
    m_rig.Manager().DoLogin(
        [&](DWKServerManager::TaskMachine& machine) { m_rig.Manager().GetServerTaskMachineResult(machine); });
    ASSERT_TRUE(m_rig.PumpUntil([&] { return m_rig.Logins() == 3; }));
    EXPECT_EQ(results.size(), 1u);
    EXPECT_TRUE(m_rig.Manager().LoginAuthenticated());
}

TEST_F(ServerManagerTest, BannedErrorSetsTheFlagAndRebuildsAddNoFurtherHandlers)
{
    ASSERT_TRUE(m_rig.ConnectBackend());
    ASSERT_TRUE(m_rig.PumpUntil([&] { return m_rig.Logins() == 1; }));
    // The count is taken after the first login, when the manager's own handlers are in place, so
    // two more Initialise calls must leave it equal.
    const std::size_t timeListeners = Time().Synchronised.Count();
    m_rig.Manager().Initialise();
    m_rig.Manager().Initialise();
    EXPECT_EQ(Time().Synchronised.Count(), timeListeners);
    EXPECT_FALSE(m_rig.Manager().IsUserBanned());

    // The ban arrives in the reply to an ordinary request, not to a login, and the manager still
    // has to notice it.
    m_rig.Backend().Backend().Respond("/DWK/anything", Tarnby::Orvane::Testing::FakeBackendReply::Error(5005, "banned"));
    auto request = m_rig.Backend().MakeRequest("/DWK/anything", Users().CurrentUser());
    m_rig.Backend().Manager().SendRequest(request);
    ASSERT_TRUE(m_rig.PumpUntil([&] { return m_rig.Backend().Completions() == 1; }));
    EXPECT_TRUE(m_rig.Manager().IsUserBanned());
}

// After a successful synchronisation the time advances with the frames, not with the device clock.
TEST_F(ServerManagerTest, ServerTimeCountsWholeSecondsSinceTheLastSynchronisationWhileOnline)
{
    ASSERT_TRUE(m_rig.ConnectBackend());
    ASSERT_TRUE(m_rig.PumpUntil([&] { return m_rig.Logins() == 1; }));
    ASSERT_TRUE(m_rig.Settle());
    Time().SetLastServerTimeRaw(1'700'000'000);
    Time().Synchronised.Raise(true, 1'700'000'000);
    EXPECT_EQ(m_rig.Manager().GetServerTime(), 1'700'000'000);
    // 107 frames of 0.1 s make 10.7 s, of which 10 whole seconds count. The extra 0.7 keeps the
    // sum clear of a whole second, where rounding of 0.1f could decide the result.
    for (int i = 0; i < 107; ++i)
        m_rig.Frame(0.1f);
    EXPECT_EQ(m_rig.Manager().GetServerTime(), 1'700'000'010);
    EXPECT_EQ(PlayerStateServices::ServerTime(), 1'700'000'010);

    // An unsuccessful synchronisation falls back to the time service's estimate.
    Time().SetLocalToServerOffsetRaw(0);
    Time().Synchronised.Raise(false, 0);
    EXPECT_EQ(m_rig.Manager().GetServerTime(), Time().ComputedCurrentServerTimeRaw());
}

// Without a synchronisation the result is the device time in whole seconds plus the service's
// offset, and it must follow a change in either at once.
TEST_F(ServerManagerTest, UnsyncedServerTimeFollowsTheDeviceClockAtEachTickAndEachOffset)
{
    constexpr std::int64_t START = 1'700'000'000;
    constexpr std::int64_t TICKS = engine::Clock::TICKS_PER_SECOND;
    engine::testing::FakeClock clock;
    const auto at = [&](std::int64_t ticks) {
        clock.SetUnixTicks(ticks);
        return m_rig.Manager().GetServerTime();
    };
    EXPECT_EQ(at(START * TICKS), START);
    // 1000 ticks are 0.1 ms, so this is just short of the next second and has to round down to
    // START.
    EXPECT_EQ(at((START + 1) * TICKS - 1000), START);
    EXPECT_EQ(at((START + 1) * TICKS), START + 1);
    EXPECT_EQ(at(START * TICKS + 5), START) << "the clock went back";
    Time().SetLocalToServerOffsetRaw(30);
    // The clock has not moved since the previous reading, so a value remembered per tick would
    // wrongly still be START. The new offset of 30 must count too.
    EXPECT_EQ(m_rig.Manager().GetServerTime(), START + 30);
}

TEST_F(ServerManagerTest, ALoginAsksTheBackendForItsTimeOnceItIsReliable)
{
    Tarnby::Orvane::Testing::FakeTimeEndpoints serverTime(m_rig.Backend().Backend());
    // An hour ahead of the device clock, so that the expected time cannot be reached by falling
    // back to the device.
    const std::int64_t ahead = engine::Clock::UtcNowUnixSeconds() + 3600;
    serverTime.SetServerTime(ahead);
    ASSERT_TRUE(m_rig.ConnectBackend());
    ASSERT_TRUE(m_rig.PumpUntil([&] { return m_rig.Logins() == 1; }));
    ASSERT_TRUE(m_rig.Settle());
    EXPECT_EQ(m_rig.Backend().Backend().CallCount(TimeService::TimeURL), 1u);
    EXPECT_EQ(Time().ServerTimeReliability(), TimeService::Reliability::TimeReliable);
    EXPECT_EQ(Time().LastServerTimeRaw(), ahead);
    EXPECT_TRUE(m_rig.Manager().IsTimeSemiReliable());
    EXPECT_EQ(m_rig.Manager().GetServerTime(), ahead);

    // A reliable time is not asked for again by the next login.
    m_rig.Manager().StartAutoLogin({});
    ASSERT_TRUE(m_rig.PumpUntil([&] { return m_rig.Logins() == 2; }));
    ASSERT_TRUE(m_rig.Settle());
    EXPECT_EQ(m_rig.Backend().Backend().CallCount(TimeService::TimeURL), 1u);
}

TEST_F(ServerManagerTest, ServerTimeFollowsTheBackendItWasTakenFromAndFallsBackToTheClockWithoutOne)
{
    constexpr std::int64_t AHEAD = 1'000'000;
    Time().SetLocalToServerOffsetRaw(AHEAD);
    // The two sides read the clock separately and a second may turn between them, hence the
    // allowance of one.
    EXPECT_GE(m_rig.Manager().GetServerTime(), engine::Clock::UtcNowUnixSeconds() + AHEAD - 1);
    Time().SetLocalToServerOffsetRaw(2 * AHEAD);
    EXPECT_GE(m_rig.Manager().GetServerTime(), engine::Clock::UtcNowUnixSeconds() + 2 * AHEAD - 1);

    // The backend and its time service are gone: the device clock answers.
    engine::Object::DestroyImmediate(m_rig.Backend().Manager().GetSceneObject());
    // An offset left over from the destroyed service would put the result 2,000,000 seconds ahead,
    // far beyond this bound.
    EXPECT_LE(m_rig.Manager().GetServerTime(), engine::Clock::UtcNowUnixSeconds() + 1);
}

// The current screen decides how a lost connection is reported. The network state goes offline in
// a match as well, but the disconnect event is held back.
TEST_F(ServerManagerTest, AConnectionLostDuringAMatchStaysQuietButStillLogsInWhenItReturns)
{
    ASSERT_TRUE(m_rig.ConnectBackend());
    ASSERT_TRUE(m_rig.PumpUntil([&] { return m_rig.Logins() == 1; }));
    ASSERT_TRUE(m_rig.Settle());
    m_rig.Frame(0.1f);
    ASSERT_EQ(m_rig.Manager().CurrentNetworkState(), NetworkState::Status::Online);

    m_rig.Shell().m_screen = "MatchPrototype";
    m_rig.Backend().Manager().ForceDisconnect();
    m_rig.Frame(0.1f);
    EXPECT_EQ(m_rig.Manager().CurrentNetworkState(), NetworkState::Status::Offline);
    EXPECT_EQ(m_rig.Disconnects(), 0);
    EXPECT_EQ(m_rig.Shell().m_screenChanges, 0);
    // The login is still pending although nothing was announced, and the reconnect below depends
    // on it.
    EXPECT_TRUE(m_rig.Manager().TryingLogin());

    ASSERT_TRUE(m_rig.ConnectBackend());
    m_rig.Frame(0.1f);
    ASSERT_TRUE(m_rig.PumpUntil([&] { return m_rig.Reconnects() == 1; }));

    // The same loss on another screen is announced, so the counter goes from 0 to 1.
    m_rig.Shell().m_screen = "MainMenu";
    m_rig.Backend().Manager().ForceDisconnect();
    m_rig.Frame(0.1f);
    EXPECT_EQ(m_rig.Disconnects(), 1);
    // Without a player state the new-user flow counts as not far enough for a screen change.
    EXPECT_EQ(m_rig.Shell().m_screenChanges, 0);
    EXPECT_EQ(m_rig.ConnectionLost()->sVal, "");
}

TEST_F(ServerManagerTest, AccountQueriesReadTheCurrentUsersPrimaryService)
{
    EXPECT_EQ(m_rig.Manager().GetStoredUserAuthServiceType(), "guid");
    EXPECT_EQ(m_rig.Manager().GetServerStatus(), "NOT AUTHENTICATEDS");
    ASSERT_TRUE(m_rig.ConnectBackend());

    auto google = std::make_shared<Tarnby::Orvane::User>("google", "g-1", "token");
    // Emptying the list leaves the primary service in place. HasService therefore finds nothing,
    // while the social check and the payload id still answer from "google" and "g-1".
    google->AllAuthServices().clear();
    Users().SetCurrentUser(google);
    EXPECT_FALSE(m_rig.Manager().HasService("google"));
    EXPECT_TRUE(m_rig.Manager().IsUserSociallyAuthenticated());
    EXPECT_EQ(m_rig.Manager().GetPayLoadGuid(), "g-1");

    // A user built without a service falls back to "guid", which does not count as social.
    Users().SetCurrentUser(std::make_shared<Tarnby::Orvane::User>());
    EXPECT_EQ(m_rig.Manager().GetStoredUserAuthServiceType(), "guid");
    EXPECT_FALSE(m_rig.Manager().IsUserSociallyAuthenticated());
}

// The provider's check fails and the game is then sent offline. That order marks the Facebook
// login as stuck.
TEST_F(ServerManagerTest, InvokeOfflineAfterAFacebookCheckMarksTheLoginStuck)
{
    ServerManagerRig::StoreAccount("facebook", "fb-1", "stale-token");
    m_rig.Users().FailNext("/user/v1/login", 1201);
    ASSERT_TRUE(m_rig.ConnectBackend());
    m_rig.Frame(0.0f);
    // The service pointer is tested first because it can still be null while the check has not
    // begun. The try is marked as done even though its login fails.
    ASSERT_TRUE(m_rig.PumpUntil([&] { return m_rig.Manager().ServerService() && m_rig.Manager().ServerService()->p_alreadytry(); }));
    EXPECT_EQ(m_rig.Logins(), 0);

    m_rig.Manager().InvokeOffline();
    EXPECT_TRUE(m_rig.Manager().FacebookStuck);
    EXPECT_EQ(m_rig.Offlines(), 1);
    EXPECT_FALSE(Users().CurrentUser()->IsAuthenticated());
}

}  // namespace
