/*
 * Drives an OrvaneManager against a fake backend and checks when it becomes ready, when it retries
 * or stays down, which error handlers it runs and how it keeps its services. Apart from the
 * signing key test, each test builds a BackendTestRig, which holds the manager, the backend and a
 * clock moved by hand. Frame advances that clock by a number of seconds, for tests of waits and
 * time-outs; PumpUntil runs the manager until a condition holds, for replies whose arrival the
 * test cannot time. The network state, the registered settings, the service factory and the time
 * scale are reached statically rather than through the rig, so a change to them is not confined to
 * one manager.
 */
#include "backend/OrvaneManager.h"

#include <gtest/gtest.h>

#include "backend/ConnectionConfig.h"
#include "backend/CoreObjectManager.h"
#include "backend/OnlineService.h"
#include "backend/ServiceFactory.h"
#include "backend/ServiceVersionConfig.h"
#include "backend/UserService.h"
#include "backend/WWWRequestManager.h"
#include "backend/testing/BackendTestRig.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/Time.h"
#include "platform/device/ConfigManager.h"
#include "platform/device/Links.h"
#include "platform/testing/NetworkStateControl.h"

namespace Tarnby::Orvane {
namespace {

using Testing::BackendTestRig;
using Testing::FakeBackendReply;

// Keeps every value raised by ReadyStateChanged in order, so a test that compares the whole list
// catches a repeated event as well as a missing one. The handler writes through the address of
// this object, so a copy would not receive later changes.
class ReadyRecorder
{
public:
    explicit ReadyRecorder(OrvaneManager& manager)
    {
        manager.ReadyStateChanged.Add([this](OrvaneManager&, bool ready) { m_changes.push_back(ready); });
    }
    std::vector<bool> m_changes;
};

TEST(OrvaneManagerTest, HandshakeMakesTheClientReady)
{
    BackendTestRig rig;
    // Attached before Connect, since the change to ready happens inside that call.
    ReadyRecorder recorder(rig.Manager());
    EXPECT_FALSE(rig.Manager().IsReady());
    ASSERT_TRUE(rig.Connect());
    EXPECT_EQ(recorder.m_changes, (std::vector<bool>{true}));

    const auto calls = rig.Backend().Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].m_path, "/handshake");
    EXPECT_TRUE(calls[0].m_signed);
    // No session exists before the first handshake, so the message must not carry an id for one.
    EXPECT_FALSE(calls[0].m_message.ContainsKey("session_id"));
    // One manager fills both static roles: the connection that sends requests and the holder of
    // the services.
    EXPECT_EQ(CoreObjectManager::ServerConnection(), &rig.Manager());
    EXPECT_EQ(CoreObjectManager::ServiceManager(), &rig.Manager());
}

TEST(OrvaneManagerTest, RequestsBeforeReadinessFailAtOnceWithoutHandlers)
{
    BackendTestRig rig;
    rig.Enable();
    int handlers = 0;
    // One handler is keyed by the error code and one by the status -1 that the failed request
    // reports below, so either would count if handlers ran for a request that was refused.
    rig.Manager().AddErrorHandler(Error::ServiceUnavailable, [&](Request&) { ++handlers; });
    rig.Manager().AddErrorHandler(-1, [&](Request&) { ++handlers; });
    auto request = rig.MakeRequest("/time");
    rig.Manager().SendRequest(request);
    // Nothing is pumped between sending and this check, so the request has to complete inside
    // SendRequest itself.
    ASSERT_TRUE(request->IsComplete());
    EXPECT_EQ(rig.Completions(), 1);
    EXPECT_EQ(request->Status()->OrvaneError(), Error::ServiceUnavailable);
    EXPECT_EQ(request->Status()->Description(), "SERVER NOT READY!");
    EXPECT_EQ(request->Status()->HttpStatusCode(), -1);
    EXPECT_FALSE(request->ResponseData().has_value());
    EXPECT_EQ(handlers, 0);
    EXPECT_EQ(rig.Backend().RequestCount(), 0u);
}

TEST(OrvaneManagerTest, FailedHandshakeRetriesAfterTheReconnectWait)
{
    BackendTestRig rig;
    // The address is a number where text is expected, so the reply arrives but the handshake is
    // not accepted.
    rig.Backend().Respond("/handshake", FakeBackendReply::Raw(R"({"address":5})"));
    rig.Enable();
    rig.Frame(0.5f);
    // The call count rises as soon as the backend sees the request, which is before the client has
    // dealt with the reply. Waiting for the active requests to drop to zero as well makes sure the
    // failure has been handled and the reconnect wait has begun.
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.Backend().CallCount("/handshake") == 1 &&
                                           rig.Manager().Transport()->NoOfActiveRequests() == 0; }));
    EXPECT_FALSE(rig.Manager().IsReady());

    // These two frames add 9.95 seconds to the wait, which is still too short for a new attempt.
    // The 0.1 further down brings it to 10.05 and sends one, so the limit lies between the two.
    rig.Frame(9.9f);
    rig.Frame(0.05f);
    EXPECT_EQ(rig.Manager().Transport()->NoOfActiveRequests(), 0u);

    // The good reply has to be in place before the frame that sends the second handshake, or the
    // retry would fail like the first.
    rig.Backend().Respond("/handshake", FakeBackendReply::Raw(R"({"address":"here"})"));
    rig.Frame(0.1f);
    EXPECT_EQ(rig.Manager().Transport()->NoOfActiveRequests(), 1u);
    EXPECT_TRUE(rig.PumpUntil([&] { return rig.Manager().IsReady(); }));
}

TEST(OrvaneManagerTest, StalledHandshakeIsSentOnceAndFailsAtItsTimeOut)
{
    BackendTestRig rig;
    rig.Backend().Respond("/handshake", FakeBackendReply::Stall());
    rig.Enable();
    rig.Frame(0.5f);
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.Backend().CallCount("/handshake") == 1; }));
    // One long frame takes the stalled request past its time-out, which ends it without any reply.
    rig.Frame(15.5f);
    EXPECT_EQ(rig.Manager().Transport()->NoOfActiveRequests(), 0u);
    // The reconnect wait counts from the failure, not from the sending. Counted from the sending,
    // 15.5 + 5.0 seconds would already be more than the wait; counted from the failure only 5.0
    // have passed, and the next frame makes it 10.1.
    rig.Frame(5.0f);
    EXPECT_EQ(rig.Manager().Transport()->NoOfActiveRequests(), 0u);
    rig.Frame(5.1f);
    EXPECT_EQ(rig.Manager().Transport()->NoOfActiveRequests(), 1u);
    EXPECT_TRUE(rig.PumpUntil([&] { return rig.Backend().CallCount("/handshake") == 2; }));
}

TEST(OrvaneManagerTest, LosingTheNetworkEndsReadinessAndUnknownCountsAsReachable)
{
    BackendTestRig rig;
    ReadyRecorder recorder(rig.Manager());
    ASSERT_TRUE(rig.Connect());

    platform::testing::SetNetworkState(NetworkState::Status::Offline);
    rig.Frame(0.1f);
    EXPECT_FALSE(rig.Manager().IsReady());
    // Thirty seconds is well beyond the reconnect wait, so a manager that kept trying while
    // offline would have raised the call count.
    rig.Frame(30.0f);
    EXPECT_EQ(rig.Backend().CallCount("/handshake"), 1u);

    // Unknown is enough to reconnect; the state does not have to become Online first.
    platform::testing::SetNetworkState(NetworkState::Status::Unknown);
    rig.Frame(0.1f);
    EXPECT_TRUE(rig.PumpUntil([&] { return rig.Manager().IsReady(); }));

    platform::testing::SetNetworkState(NetworkState::Status::Offline);
    rig.Frame(0.1f);
    EXPECT_FALSE(rig.Manager().IsReady());
    // Four changes for four transitions: the long offline frame must not raise a second false.
    EXPECT_EQ(recorder.m_changes, (std::vector<bool>{true, false, true, false}));
    // The network state outlives the rig, so it is put back for the tests that follow.
    platform::testing::SetNetworkState(NetworkState::Status::Online);
}

TEST(OrvaneManagerTest, NotConnectingByItselfItTriesNothingThroughNetworkChangesUntilToldTo)
{
    // Without settings of its own it makes no transport when enabled.
    BackendTestRig rig;
    // Kept so that the same settings can be registered later, once the manager's own reference is
    // cleared.
    const std::shared_ptr<ConnectionConfig> settings = rig.Manager().GetConnectionConfig();
    rig.Manager().SetConnectionConfig(nullptr);
    rig.Manager().SetConnectAutomatically(false);
    rig.Enable();
    for (const NetworkState::Status status : {NetworkState::Status::Offline, NetworkState::Status::Online}) {
        platform::testing::SetNetworkState(status);
        // Three frames of 20 seconds in each state are several reconnect waits, enough for an
        // unwanted attempt to show in the call count.
        for (int i = 0; i < 3; ++i)
            rig.Frame(20.0f);
    }
    EXPECT_EQ(rig.Backend().CallCount("/handshake"), 0u);
    EXPECT_FALSE(rig.Manager().IsReady());

    // The settings come back through the registry and not through the component, and the manager
    // is not enabled again. It has to find them by itself on a later frame once automatic
    // connection is on.
    ConfigManager::Instance()->SetConfig(settings);
    rig.Manager().SetConnectAutomatically(true);
    rig.Frame(0.1f);
    EXPECT_TRUE(rig.PumpUntil([&] { return rig.Manager().IsReady(); }));
    EXPECT_EQ(rig.Backend().CallCount("/handshake"), 1u);
}

TEST(OrvaneManagerTest, ForceDisconnectTwiceLeavesReconnectionOff)
{
    BackendTestRig rig;
    ReadyRecorder recorder(rig.Manager());
    ASSERT_TRUE(rig.Connect());

    rig.Manager().ForceDisconnect();
    // The second call finds the manager already disconnected and must not raise another false.
    rig.Manager().ForceDisconnect();
    EXPECT_EQ(recorder.m_changes, (std::vector<bool>{true, false}));
    // A hundred seconds pass, about ten reconnect waits, without a new handshake, because
    // ForceDisconnect also turned automatic connection off.
    for (int i = 0; i < 5; ++i)
        rig.Frame(20.0f);
    EXPECT_FALSE(rig.Manager().IsReady());
    EXPECT_FALSE(rig.Manager().ConnectAutomatically());
    EXPECT_EQ(rig.Backend().CallCount("/handshake"), 1u);

    // An explicit Connect turns automatic connection on again, so later losses are retried as
    // before.
    rig.Manager().Connect();
    EXPECT_TRUE(rig.Manager().ConnectAutomatically());
    EXPECT_TRUE(rig.PumpUntil([&] { return rig.Manager().IsReady(); }));
}

TEST(OrvaneManagerTest, RequestsInFlightSurviveAReconnectWithNewSettings)
{
    BackendTestRig rig;
    ASSERT_TRUE(rig.Connect());
    auto slowReply = FakeBackendReply::Raw(R"({"done":true})");
    // The delay keeps the reply back while the manager is moved to the other backend, so the
    // request is still open during the switch.
    slowReply.m_delay = std::chrono::milliseconds(200);
    rig.Backend().Respond("/slow", slowReply);
    auto request = rig.MakeRequest("/slow");
    rig.Manager().SendRequest(request);
    // Without this wait the disconnect could come before the request had reached the first
    // backend, and the test would not cover a request in flight.
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.Backend().CallCount("/slow") == 1; }));

    Testing::FakeOrvaneBackend other;
    rig.Manager().ForceDisconnect();
    rig.Manager().Connect(other.MakeConnectionConfig());
    // The old request and the new handshake may finish in either order, so both are awaited
    // together.
    EXPECT_TRUE(rig.PumpUntil([&] { return request->IsComplete() && rig.Manager().IsReady(); }));
    EXPECT_TRUE(request->IsSuccessful());
    // One completion shows that the reconnect neither dropped the request nor completed it a
    // second time.
    EXPECT_EQ(rig.Completions(), 1);
    EXPECT_EQ(other.CallCount("/handshake"), 1u);
}

TEST(OrvaneManagerTest, ConnectWithoutSettingsLogsAnError)
{
    BackendTestRig rig;
    rig.Enable();
    engine::testing::ConsoleCapture capture;
    rig.Manager().Connect(nullptr);
    EXPECT_TRUE(capture.Contains(engine::LogSeverity::Error, "Attempting to connect with ConnectionConfig of null"));
    EXPECT_FALSE(rig.Manager().IsReady());
}

TEST(OrvaneManagerTest, ErrorHandlersRunByCodeThenHttpStatusInRegistrationOrder)
{
    BackendTestRig rig;
    ASSERT_TRUE(rig.Connect());
    rig.Backend().Respond("/ok", FakeBackendReply::Raw("{}"));
    OrvaneManager& manager = rig.Manager();

    std::vector<std::string> order;
    // Held in a named variable because RemoveErrorHandler needs the same handler again to find its
    // registrations.
    HandleRequestError twice = [&](Request&) { order.push_back("twice"); };
    HandleRequestError late = [&](Request&) { order.push_back("late"); };
    // Registered first but expected last: handlers for the error code run before handlers for the
    // HTTP status, whatever order the two groups were added in. Error::None is a key like any
    // other, so a successful request runs its handlers too.
    manager.AddErrorHandler(200, [&](Request&) { order.push_back("http200"); });
    manager.AddErrorHandler(Error::None, [&](Request&) { order.push_back("none1"); });
    manager.AddErrorHandler(Error::None, twice);
    manager.AddErrorHandler(Error::None, twice);
    // Adds to the list that is being run. The new handler has to run in the same pass, so the
    // manager must cope with its list growing while it goes through it.
    manager.AddErrorHandler(Error::None, [&, late](Request&) {
        order.push_back("adder");
        manager.AddErrorHandler(Error::None, late);
    });

    auto request = rig.MakeRequest("/ok");
    manager.SendRequest(request);
    ASSERT_TRUE(rig.PumpUntil([&] { return request->IsComplete(); }));
    EXPECT_EQ(order, (std::vector<std::string>{"none1", "twice", "twice", "adder", "late", "http200"}));

    order.clear();
    // Removes one registration per call: "twice" was added two times, so it still runs once in the
    // second pass.
    manager.RemoveErrorHandler(Error::None, twice);
    // The adder registers "late" anew in the second pass, so it is expected once. Had this removal
    // done nothing, it would be there two times.
    manager.RemoveErrorHandler(Error::None, late);
    // Neither this code nor the 404 below has a handler registered. Both removals must leave the
    // other lists as they are, even when given an empty handler.
    manager.RemoveErrorHandler(Error::UserBanned, late);
    HandleRequestError request404;
    manager.RemoveErrorHandler(404, request404);
    auto second = rig.MakeRequest("/ok");
    manager.SendRequest(second);
    ASSERT_TRUE(rig.PumpUntil([&] { return second->IsComplete(); }));
    EXPECT_EQ(order, (std::vector<std::string>{"none1", "twice", "adder", "late", "http200"}));
}

// Counts its starts, so a test can tell a service that was only created from one that was started,
// or started twice. The base Start runs first, as it would for a real service.
class CountingService : public OnlineService
{
public:
    void Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) override
    {
        OnlineService::Start(requestManager, serviceManager);
        ++m_starts;
    }
    int m_starts = 0;
};

// Differs from CountingService only in its class, which gives the lookup by class something to
// miss and later to find.
class OtherService : public OnlineService
{
};

TEST(OrvaneManagerTest, ServicesAreCreatedInOrderAndFoundByClass)
{
    ServiceFactory::Instance().RegisterServiceConstructor({"ManagerTestCounting", "1.0"},
                                                          [] { return std::make_shared<CountingService>(); });
    auto config = std::make_shared<ServiceVersionConfig>();
    // An unknown name stands between valid entries to show that it does not stop the ones after
    // it, and one entry is repeated so that the lookup has to settle on the first match.
    config->SelectedServices = {{"ManagerTestCounting", "1.0"}, {"NoSuchService", "1.0"}, {"User", "1.0"},
                                {"ManagerTestCounting", "1.0"}};
    BackendTestRig rig;
    rig.Manager().SetServicesUsed(config);
    // Starts at -1 so that an event that never fires cannot pass for the expected 0.
    int startsAtInitialised = -1;
    // Initialised is raised inside Enable when the services exist but have not started: the
    // handler sees 0 starts, and after Enable the count is 1.
    rig.Manager().Initialised.Add([&](OrvaneManager& manager) {
        startsAtInitialised = manager.GetService<CountingService>()->m_starts;
    });
    rig.Enable();

    CountingService* first = rig.Manager().GetService<CountingService>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(startsAtInitialised, 0);
    EXPECT_EQ(first->m_starts, 1);
    EXPECT_NE(rig.Manager().GetService<Services::UserService>(), nullptr);
    // The lookup accepts a derived class, so asking for the base returns the first service in the
    // list.
    EXPECT_EQ(rig.Manager().GetService<OnlineService>(), first);
    EXPECT_EQ(rig.Manager().GetService<OtherService>(), nullptr);

    auto added = std::make_shared<CountingService>();
    // The services are already running, so a service added now is started at once. It goes behind
    // the existing one, which the lookup still returns.
    rig.Manager().AddService(added);
    EXPECT_EQ(added->m_starts, 1);
    EXPECT_EQ(rig.Manager().GetService<CountingService>(), first);

    // A class asked for while missing is found once a service of it is added.
    auto other = std::make_shared<OtherService>();
    rig.Manager().AddService(other);
    EXPECT_EQ(rig.Manager().GetService<OtherService>(), other.get());
    // Asked a second time so that a remembered answer is checked as well as a fresh search.
    EXPECT_EQ(rig.Manager().GetService<OtherService>(), other.get());
    EXPECT_EQ(rig.Manager().GetService<CountingService>(), first);
}

TEST(OrvaneManagerTest, ReEnablingKeepsTheServicesItMadeAndStartsNoneTwice)
{
    // Static because the constructor function is handed to the shared factory, which can hold it
    // after this test has returned; a captured local would be gone by then. The reset below covers
    // the test being repeated in one process.
    static int made = 0;
    made = 0;
    ServiceFactory::Instance().RegisterServiceConstructor({"ManagerTestCountingMade", "1.0"}, [] {
        ++made;
        return std::make_shared<CountingService>();
    });
    auto config = std::make_shared<ServiceVersionConfig>();
    config->SelectedServices = {{"ManagerTestCountingMade", "1.0"}, {"User", "1.0"}};
    BackendTestRig rig;
    rig.Manager().SetServicesUsed(config);
    rig.Enable();
    CountingService* first = rig.Manager().GetService<CountingService>();
    ASSERT_NE(first, nullptr);

    for (int round = 0; round < 2; ++round)
    {
        // Each round is a full disable and enable, the point where a manager could build its list
        // or start its services again.
        rig.Manager().GetSceneObject()->SetActive(false);
        rig.Enable();
    }
    EXPECT_EQ(made, 1);
    EXPECT_EQ(rig.Manager().GetService<CountingService>(), first);
    EXPECT_EQ(first->m_starts, 1);
}

TEST(OrvaneManagerTest, AddServiceToAnEmptyListOnlyAddsIt)
{
    BackendTestRig rig;
    auto service = std::make_shared<CountingService>();
    // The manager has not been enabled and has no services, so this one is stored without being
    // started, unlike one added to a running list.
    rig.Manager().AddService(service);
    EXPECT_EQ(service->m_starts, 0);
    EXPECT_EQ(rig.Manager().GetService<CountingService>(), service.get());
}

TEST(OrvaneManagerTest, RegisteredConnectionSettingsWinOverTheComponentsOwn)
{
    BackendTestRig rig;
    Testing::FakeOrvaneBackend other;
    // Both backends could answer a handshake, so the call counts tell which settings were used.
    auto registered = other.MakeConnectionConfig();
    registered->SetName("Registered");
    ConfigManager::Instance()->SetConfig(registered);
    ASSERT_TRUE(rig.Connect());
    EXPECT_EQ(other.CallCount("/handshake"), 1u);
    EXPECT_EQ(rig.Backend().CallCount("/handshake"), 0u);
    EXPECT_EQ(rig.Manager().GetServerURL(), other.BaseUrl());
}

TEST(OrvaneManagerTest, RequestsCompleteAndRetryWhileTheTimeScaleIsZero)
{
    BackendTestRig rig;
    ASSERT_TRUE(rig.Connect());
    rig.Backend().Respond("/ok", FakeBackendReply::Raw("{}"));
    rig.Backend().Respond("/slow", FakeBackendReply::Stall());
    // With a scale of zero, scaled game time stands still. Requests, time-outs and retries must
    // run on unscaled time or nothing below would finish.
    engine::Time::SetTimeScale(0.0f);
    rig.Frame(0.5f);

    auto ok = rig.MakeRequest("/ok");
    rig.Manager().SendRequest(ok);
    EXPECT_TRUE(rig.PumpUntil([&] { return ok->IsComplete(); }));
    EXPECT_TRUE(ok->IsSuccessful());

    auto slow = rig.MakeRequest("/slow");
    rig.Manager().SendRequest(slow);
    ASSERT_TRUE(rig.PumpUntil([&] { return rig.Backend().CallCount("/slow") == 1; }));
    // Up to 120 frames of half a second give a minute for the first try and its two retries to
    // time out. The bound makes a request that never completes fail the test instead of hanging
    // it.
    for (int i = 0; i < 120 && !slow->IsComplete(); ++i)
        rig.Frame(0.5f);
    ASSERT_TRUE(slow->IsComplete());
    EXPECT_EQ(slow->Status()->OrvaneError(), Error::OrvaneTimeOut);
    EXPECT_EQ(slow->RetryAttemptsMade(), 2);
    // The time scale is static, so it is set back for later tests.
    engine::Time::SetTimeScale(1.0f);
}

TEST(OrvaneManagerTest, SigningKeyMixesTheSecretWithTheControlBytes)
{
    ConnectionConfig config;
    // Each secret byte is combined by exclusive or with the control byte at the same place and
    // written as two hex digits: 0x5a with 0x11 gives "4b". There are twenty secret bytes but
    // sixteen control bytes, and the last four places of the key text are zeros.
    config.AppSecretBytes.Bytes = {0x5a, 0x13, 0xc7, 0x88, 0x02, 0xfe, 0x41, 0x9d, 0x6b, 0x30,
                                   0xe4, 0x27, 0x90, 0x1f, 0xb2, 0x55, 0x0c, 0xd9, 0x73, 0xa6};
    config.ControlBytes = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88,
                           0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xf0, 0x0f};
    // HMAC-SHA1 keyed with the text "4b31f4cc57983615f29a5feb4df1425a00000000".
    engine::crypto::HmacSha1Stream hasher = OrvaneManager::GetHasher(config);
    const std::string message = R"({"a":1})";
    hasher.Update(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(message.data()), message.size()));
    const auto digest = hasher.Finish();
    // The digest is written as lowercase hex by hand so that it can be compared with a fixed text.
    std::string hex;
    for (std::uint8_t byte : digest)
    {
        static constexpr char DIGITS[] = "0123456789abcdef";
        hex += DIGITS[byte >> 4];
        hex += DIGITS[byte & 0x0F];
    }
    EXPECT_EQ(hex, "c85d5812e05180d918d3342b9762f411d3f25542");
}

TEST(OrvaneManagerTest, SupportProviderAddsTheAccountWithAHashedToken)
{
    BackendTestRig rig;
    rig.Enable();
    auto* users = rig.Manager().GetService<Services::UserService>();
    ASSERT_NE(users, nullptr);
    ASSERT_FALSE(Links::SupportInfoProviders().empty());
    // Providers of earlier managers can still be in the list, so the last one is taken as the one
    // this manager added when enabled.
    ISupportInfoProvider& provider = *Links::SupportInfoProviders().back();

    SupportArgs none;
    provider.AppendSupportArgs(none);
    EXPECT_EQ(none.Count(), 0u);

    auto user = std::make_shared<User>();
    user->SetOrvaneID(9001);
    users->SetCurrentUser(user);
    // This user has an id but no primary identity, so the provider stops after the first argument.
    SupportArgs noPrimary;
    provider.AppendSupportArgs(noPrimary);
    ASSERT_EQ(noPrimary.Count(), 1u);
    EXPECT_EQ(*noPrimary.Find("currentid"), "9001");

    users->SetCurrentUser(std::make_shared<User>("guid", "device", "tok"));
    SupportArgs full;
    provider.AppendSupportArgs(full);
    EXPECT_EQ(*full.Find("type"), "guid");
    // A fixed digest pins the hash, the uppercase digits and their order all at once.
    EXPECT_EQ(*full.Find("hashedid"), "1A7674EB4EE78DF7E1AC439A93C3FA8E3C945784D4DEC9FD8E3011738B2F1D62");
}

TEST(OrvaneManagerTest, DestroyedManagerLeavesNoStaticAccess)
{
    {
        BackendTestRig rig;
        rig.Enable();
        EXPECT_EQ(CoreObjectManager::ServiceManager(), &rig.Manager());
    }
    EXPECT_EQ(CoreObjectManager::ServiceManager(), nullptr);
    EXPECT_EQ(CoreObjectManager::ServerConnection(), nullptr);
    // A provider left in the link list no longer reaches the destroyed services.
    SupportArgs args = Links::CollectSupportArgs();
    EXPECT_EQ(args.Find("currentid"), nullptr);
}

}  // namespace
}  // namespace Tarnby::Orvane
