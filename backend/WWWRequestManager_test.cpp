/*
 * Runs the transport against a fake backend and checks what is sent, how replies become statuses,
 * and when time-outs lead to resends. Most tests use a fixture whose rig owns the manager, the
 * backend and a clock that the test moves by hand. Frame advances that clock, while PumpUntil lets
 * network work proceed without advancing it, so timings can be checked exactly. Tests register a
 * reply for a path, send a request, then inspect both the finished request and the call the
 * backend recorded. Settings that outlive a test, such as the language header, are put back at its
 * end.
 */
#include "backend/WWWRequestManager.h"

#include <gtest/gtest.h>

#include <regex>

#include "backend/ConnectionConfig.h"
#include "backend/testing/BackendTestRig.h"
#include "core/json/Json.h"
#include "engine/testing/ConsoleCapture.h"
#include "engine/testing/TestHttpServer.h"
#include "platform/device/Parameters.h"
#include "platform/device/ProjectConfig.h"

namespace Tarnby::Orvane {
namespace {

using Testing::BackendTestRig;
using Testing::FakeBackendCall;
using Testing::FakeBackendReply;
using Testing::FakeEndpointOptions;

// Returns the names in iteration order, so comparing the result with a list checks the order of
// the members as well as their presence.
std::vector<std::string> Keys(const JsonDictionary& dictionary)
{
    std::vector<std::string> keys;
    for (const auto& [key, value] : dictionary)
        keys.push_back(key);
    return keys;
}

// The session text is free, because an endpoint checks it against known sessions just when it is
// registered with m_requiresSession.
std::shared_ptr<User> UserWithSession(std::string session)
{
    auto user = std::make_shared<User>();
    user->SetOrvaneID(7);
    user->SetSessionID(std::move(session));
    return user;
}

// Starts each test with a connected manager and an "/echo" endpoint that answers with a plain
// success. Connecting makes backend calls of its own, so tests look up calls by path or compare
// counts instead of assuming an empty record.
class TransportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_rig.Connect());
        m_rig.Backend().Respond("/echo", FakeBackendReply::Raw(R"({"ok":true})"));
    }

    /// Sends and runs frames (without moving the clock) until the request completes.
    std::shared_ptr<Request> SendAndFinish(std::shared_ptr<Request> request)
    {
        m_rig.Manager().SendRequest(request);
        // A failed wait is recorded with EXPECT, so the test goes on and the request is returned
        // even if it is incomplete.
        EXPECT_TRUE(m_rig.PumpUntil([&] { return request->IsComplete(); }));
        return request;
    }

    FakeBackendCall LastCall(std::string_view path)
    {
        // Walks a local list from the newest call backwards. Taking the last match matters when
        // one test sends to the same path several times.
        for (auto calls = m_rig.Backend().Calls(); !calls.empty(); calls.pop_back())
            if (calls.back().m_path == path)
                return calls.back();
        ADD_FAILURE() << "no call to " << path;
        return {};
    }

    BackendTestRig m_rig;
};

// The arguments are set as "b" then "a" so that a dictionary which sorted its names would fail the
// check. Order matters because the hash is taken over the serialised text.
TEST_F(TransportTest, SignedEnvelopeCarriesArgumentsSessionVersionAndNonceInOrder)
{
    auto request = m_rig.MakeRequest("/echo", UserWithSession("sid-1"));
    request->SetArgument("b", 1);
    request->SetArgument("a", "x");
    SendAndFinish(request);
    ASSERT_TRUE(request->IsSuccessful());

    const FakeBackendCall call = LastCall("/echo");
    EXPECT_TRUE(call.m_signed);
    const JsonDictionary envelope = JSON::Deserialise(call.m_body).AsDictionary();
    EXPECT_EQ(Keys(envelope), (std::vector<std::string>{"msg", "key", "hash"}));
    EXPECT_EQ(Keys(call.m_message), (std::vector<std::string>{"b", "a", "session_id", "app_version", "nonce"}));
    EXPECT_EQ(call.m_message.At("session_id").AsString(), "sid-1");
    EXPECT_EQ(envelope.At("key").AsString(), m_rig.Backend().MakeConnectionConfig()->AppKey);

    // The hash is over the exact "msg" text of the body, which is the message written alone.
    EXPECT_EQ(call.m_rawMessage, JSON::Serialise(JsonValue(call.m_message), false, true));
    // The expected hash is computed from the raw text the backend received, not from a message
    // serialised again, so a change of spacing or order between hashing and sending would show up
    // here.
    EXPECT_EQ(envelope.At("hash").AsString(),
              Testing::FakeOrvaneBackend::Sign(*m_rig.Backend().MakeConnectionConfig(), call.m_rawMessage));
    // HMAC-SHA1 gives 20 bytes, hence 40 hexadecimal digits, and the 32-byte nonce gives 64.
    EXPECT_TRUE(std::regex_match(envelope.At("hash").AsString(), std::regex("[0-9a-f]{40}")));
    EXPECT_TRUE(std::regex_match(call.m_message.At("nonce").AsString(), std::regex("[0-9a-f]{64}")));
    EXPECT_EQ(call.Header("content-type"), "application/json");
}

TEST_F(TransportTest, EverySendHasAFreshNonce)
{
    SendAndFinish(m_rig.MakeRequest("/echo"));
    SendAndFinish(m_rig.MakeRequest("/echo"));
    const auto calls = m_rig.Backend().Calls();
    // At least one call comes from connecting and two from this test, so the last two records are
    // the ones to compare.
    ASSERT_GE(calls.size(), 3u);
    EXPECT_NE(calls[calls.size() - 1].m_message.At("nonce").AsString(),
              calls[calls.size() - 2].m_message.At("nonce").AsString());
}

TEST_F(TransportTest, SignedRequestWithoutArgumentsOrSessionHoldsOnlyVersionAndNonce)
{
    auto request = m_rig.MakeRequest("/echo");
    // Without this the missing user would be logged as an error, as the next test shows.
    request->SetRequiresSession(false);
    SendAndFinish(request);
    EXPECT_EQ(Keys(LastCall("/echo").m_message), (std::vector<std::string>{"app_version", "nonce"}));
}

// Requests need a session unless told otherwise, so a request made without a user is enough to
// reach the error branch. The message must be logged and the send must still happen.
TEST_F(TransportTest, SessionRequiredWithoutUserIsLoggedAndSentWithout)
{
    engine::testing::ConsoleCapture capture;
    SendAndFinish(m_rig.MakeRequest("/echo"));
    EXPECT_TRUE(capture.Contains(engine::LogSeverity::Error, "A request has been created with no user, but requires "
                                                             "session is set to True. This request will likely fail"));
    EXPECT_FALSE(LastCall("/echo").m_message.ContainsKey("session_id"));
}

TEST_F(TransportTest, UnsignedBodyIsTheArgumentsAndSession)
{
    FakeEndpointOptions open;
    // The endpoint has to accept unsigned calls, since the fake backend answers an unsigned body
    // with 401 otherwise.
    open.m_signed = false;
    m_rig.Backend().Respond("/event/v1/list", FakeBackendReply::Raw("{}"), open);
    auto request = m_rig.MakeRequest("/event/v1/list", UserWithSession("sid-2"));
    request->SetVerifyMessage(false);
    request->SetArgument("page", 2);
    SendAndFinish(request);
    ASSERT_TRUE(request->IsSuccessful());
    const FakeBackendCall call = LastCall("/event/v1/list");
    EXPECT_FALSE(call.m_signed);
    // The whole text is compared, which also shows that no envelope, version or nonce was added
    // and that the JSON has no spaces.
    EXPECT_EQ(call.m_body, R"({"page":2,"session_id":"sid-2"})");
}

// Checks the fake backend itself. The other tests rely on its signature check, so it must refuse a
// changed message, a repeated nonce and a body with no envelope.
TEST_F(TransportTest, FakeRejectsTamperedReplayedAndUnsignedBodies)
{
    SendAndFinish(m_rig.MakeRequest("/echo"));
    const std::string original = LastCall("/echo").m_body;
    const std::size_t rejectedBefore = m_rig.Backend().RejectedCount();

    std::string tampered = original;
    const std::size_t version = tampered.find("\"app_version\":\"");
    ASSERT_NE(version, std::string::npos);
    // The searched text is 15 characters long, so this puts a 9 at the front of the version value.
    // The body stays valid JSON, which leaves the hash mismatch as the reason for the refusal.
    tampered.insert(version + 15, "9");

    // The bodies go through a bare client because the transport would build and sign a new
    // envelope for each send.
    engine::net::HttpClient client;
    auto post = [&](const std::string& body) {
        auto http = client.Post(m_rig.Backend().BaseUrl() + "/echo", {{"content-type", "application/json"}}, body);
        while (!http->IsDone())
            client.Poll();
        return http->ResponseCode();
    };
    EXPECT_EQ(post(tampered), 401);
    EXPECT_EQ(post(original), 401);  // same nonce again
    EXPECT_EQ(post(R"({"a":1})"), 401);
    EXPECT_EQ(m_rig.Backend().RejectedCount(), rejectedBefore + 3);
}

TEST_F(TransportTest, WrongSecretIsRejected)
{
    auto config = m_rig.Backend().MakeConnectionConfig();
    // Flipping one bit of the first byte is enough to change the hash, while the app key in the
    // envelope stays correct.
    config->AppSecretBytes.Bytes[0] ^= 0x01;
    m_rig.Manager().ForceDisconnect();
    m_rig.Manager().Connect(config);
    // Waits for the refusal to be counted and for the transport to finish with its request.
    // Stopping at the count alone could end the test before the reply was handled.
    m_rig.PumpUntil([&] { return m_rig.Backend().RejectedCount() > 0 && m_rig.Manager().Transport()->NoOfActiveRequests() == 0; });
    EXPECT_FALSE(m_rig.Manager().IsReady());
    // A refusal is a reply that arrived, so it must not be resent as a time-out would be.
    EXPECT_EQ(m_rig.Backend().RejectedCount(), 1u);
}

TEST_F(TransportTest, AppVersionFallsBackWhenUnknown)
{
    ProjectConfig::Instance()->m_buildVersion = std::string(Parameters::UnknownParamString);
    SendAndFinish(m_rig.MakeRequest("/echo"));
    EXPECT_EQ(LastCall("/echo").m_message.At("app_version").AsString(), "1.0");
    ProjectConfig::Instance()->m_buildVersion = "2.3.4";
    SendAndFinish(m_rig.MakeRequest("/echo"));
    EXPECT_EQ(LastCall("/echo").m_message.At("app_version").AsString(), "2.3.4");
    // The project configuration is not part of the fixture, so the override is cleared here for
    // the tests that follow.
    ProjectConfig::Instance()->m_buildVersion = "";
}

TEST_F(TransportTest, LanguageHeaderCanBeReplacedAndRemoved)
{
    SendAndFinish(m_rig.MakeRequest("/echo"));
    EXPECT_EQ(LastCall("/echo").Header("Accept-Language"), "en,*;q=0.5");

    // An empty value must drop the header altogether, which is why the check asks whether it is
    // present and not what it holds.
    m_rig.Manager().SetLanguageAcceptHeader("");
    SendAndFinish(m_rig.MakeRequest("/echo"));
    EXPECT_FALSE(LastCall("/echo").Header("Accept-Language").has_value());

    m_rig.Manager().SetLanguageAcceptHeader(engine::SystemLanguage::German);
    SendAndFinish(m_rig.MakeRequest("/echo"));
    EXPECT_EQ(LastCall("/echo").Header("Accept-Language"), "de,en;q=0.7,*;q=0.5");
    // The header list is shared for the whole run, so the default has to be put back or later
    // tests would send the German value.
    m_rig.Manager().SetLanguageAcceptHeader("en,*;q=0.5");
}

// One reply and the outcome it must lead to. The name becomes part of the test name, so it may
// hold just letters, digits and underscores, and it must be unique. m_hasReply tells whether the
// decoded dictionary must reach the request.
struct BadReplyCase
{
    const char* m_name;
    const char* m_body;
    int m_httpStatus;
    Error m_error;
    bool m_hasReply;
};

class TransportBadReplyTest : public TransportTest, public ::testing::WithParamInterface<BadReplyCase>
{
};

// Sends one request per case and checks its status, its data and the number of times the handler
// ran.
TEST_P(TransportBadReplyTest, CompletesOnceWithTheRightStatus)
{
    const BadReplyCase& c = GetParam();
    m_rig.Backend().Respond("/bad", FakeBackendReply::Raw(c.m_body, c.m_httpStatus));
    int unknownHandlers = 0;
    m_rig.Manager().AddErrorHandler(Error::Unknown, [&](Request&) { ++unknownHandlers; });

    auto request = SendAndFinish(m_rig.MakeRequest("/bad"));
    // Another 50 s of frames go well past the 15 s time-out. An entry wrongly left in the active
    // list would be handled again and raise the completion count.
    for (int i = 0; i < 5; ++i)
        m_rig.Frame(10.0f);
    EXPECT_EQ(m_rig.Completions(), 1);
    ASSERT_TRUE(request->Status().has_value());
    EXPECT_EQ(request->Status()->OrvaneError(), c.m_error);
    EXPECT_EQ(request->Status()->HttpStatusCode(), c.m_httpStatus);
    EXPECT_EQ(request->ResponseData().has_value(), c.m_hasReply);
    EXPECT_EQ(unknownHandlers, c.m_error == Error::Unknown ? 1 : 0);
    EXPECT_EQ(m_rig.Manager().Transport()->NoOfActiveRequests(), 0u);
}

// The first four bodies do not decode to an object, so no data is kept. The next three decode and
// keep their data, even though "error" is not an object in one and holds the unlisted code 777 in
// another. The final case has a readable error body, but with HTTP 500 it is not decoded, so its
// code 1100 is ignored and no data is kept.
INSTANTIATE_TEST_SUITE_P(
    Replies, TransportBadReplyTest,
    ::testing::Values(BadReplyCase{"Truncated", R"({"user":{"id":)", 200, Error::Unknown, false},
                      BadReplyCase{"Array", "[1,2,3]", 200, Error::Unknown, false},
                      BadReplyCase{"Empty", "", 200, Error::Unknown, false},
                      BadReplyCase{"NotJson", "<html>oops</html>", 200, Error::Unknown, false},
                      BadReplyCase{"ErrorNotAnObject", R"({"error":"broken"})", 200, Error::Unknown, true},
                      BadReplyCase{"ErrorCodeOnOk", R"({"error":{"code":1150,"message":"update"}})", 200,
                                   Error::OldAppVersion, true},
                      BadReplyCase{"UnknownCode", R"({"error":{"code":777}})", 200, Error::Unknown, true},
                      BadReplyCase{"HttpError", R"({"error":{"code":1100}})", 500, Error::Unknown, false}),
    [](const ::testing::TestParamInfo<BadReplyCase>& info) { return info.param.m_name; });

// The reply carries code 1100, yet the status is Unknown because the body of an HTTP failure is
// not decoded. Handlers can be registered by error or by HTTP status; both match here, and the one
// for the error must run first.
TEST_F(TransportTest, ErrorReplyWithHttp401RunsTheHandlersOfUnknownAnd401)
{
    m_rig.Backend().Respond("/denied", FakeBackendReply::Error(1100, "no", 401));
    std::vector<std::string> order;
    m_rig.Manager().AddErrorHandler(Error::Unknown, [&](Request&) { order.push_back("1000"); });
    m_rig.Manager().AddErrorHandler(401, [&](Request&) { order.push_back("401"); });
    auto request = SendAndFinish(m_rig.MakeRequest("/denied"));
    EXPECT_EQ(request->Status()->OrvaneError(), Error::Unknown);
    EXPECT_EQ(request->Status()->HttpStatusCode(), 401);
    EXPECT_EQ(order, (std::vector<std::string>{"1000", "401"}));
}

TEST_F(TransportTest, UnknownPathIsAnHttpFailure)
{
    auto request = SendAndFinish(m_rig.MakeRequest("/nowhere"));
    EXPECT_EQ(request->Status()->OrvaneError(), Error::Unknown);
    EXPECT_EQ(request->Status()->HttpStatusCode(), 404);
}

// A 307 reply asks the client to repeat the same POST, body included, at the new address. The
// second server counts its requests, and zero shows that neither the session id nor the signature
// reached it.
TEST_F(TransportTest, ARedirectToAnotherHostIsNotFollowedAndNothingSignedGoesThere)
{
    engine::testing::TestHttpServer elsewhere;
    elsewhere.Respond("POST", "/collect", engine::testing::TestHttpResponse{});
    m_rig.Backend().Respond("/user/login", FakeBackendReply::Redirect(elsewhere.Url("/collect")));

    auto request = SendAndFinish(m_rig.MakeRequest("/user/login", UserWithSession("s-123")));
    // The extra frames give a late second request or completion time to appear before the counts
    // are checked.
    for (int i = 0; i < 5; ++i)
        m_rig.Frame(10.0f);
    EXPECT_EQ(m_rig.Completions(), 1);
    EXPECT_FALSE(request->IsSuccessful());
    ASSERT_TRUE(request->Status().has_value());
    // The redirect's own status is what the caller sees, reported as a failure.
    EXPECT_EQ(request->Status()->HttpStatusCode(), 307);
    EXPECT_EQ(elsewhere.RequestCount(), 0u);
}

// The same endpoint is called with a session the backend does not know and then with a registered
// one. This shows that the refusal depends on the session and that its code passes through to the
// status.
TEST_F(TransportTest, InvalidSessionComesBackAsItsCode)
{
    FakeEndpointOptions session;
    session.m_requiresSession = true;
    m_rig.Backend().Respond("/user/alias", FakeBackendReply::Raw(R"({"alias":"z"})"), session);
    m_rig.Backend().AddSession("good");

    auto bad = SendAndFinish(m_rig.MakeRequest("/user/alias", UserWithSession("stale")));
    EXPECT_EQ(bad->Status()->OrvaneError(), Error::InvalidSession);
    auto good = SendAndFinish(m_rig.MakeRequest("/user/alias", UserWithSession("good")));
    EXPECT_TRUE(good->IsSuccessful());
    EXPECT_EQ(good->ResponseData()->At("alias").AsString(), "z");
}

TEST_F(TransportTest, FullLoggingMasksCredentials)
{
    m_rig.Backend().Respond("/login", FakeBackendReply::Raw(R"({"session_id":"srv-sid","user":{"token":"tok-9"}})"));
    m_rig.Manager().SetLogLevel(NetworkLogLevel::Full);
    m_rig.Frame(0.0f);  // the level reaches the transport with the next frame
    // Capturing starts after the level has been applied, so the lines examined belong to the login
    // exchange.
    engine::testing::ConsoleCapture capture;
    auto request = m_rig.MakeRequest("/login", UserWithSession("cli-sid"));
    request->SetArgument("token", "arg-token");
    SendAndFinish(request);
    // The expected lines are checked first. Without them the search for secrets below would also
    // pass if nothing had been logged.
    EXPECT_TRUE(capture.Contains("WWWRequestManager Sending Request: " + m_rig.Backend().BaseUrl() + "/login"));
    EXPECT_TRUE(capture.Contains("JSON Request: "));
    EXPECT_TRUE(capture.Contains("JSON Response: "));
    // The transport does not write this line itself, so the search below covers text logged
    // outside it as well.
    EXPECT_TRUE(capture.Contains("Final request: "));
    const std::string appKey = m_rig.Backend().MakeConnectionConfig()->AppKey;
    // The nonce differs per send, so the hash cannot be known beforehand and is read from the body
    // the backend received.
    const std::string hash = JSON::Deserialise(LastCall("/login").m_body).AsDictionary().At("hash").AsString();
    // Looks for each value in all captured lines: both session ids, both tokens, the app key and
    // the hash. They cover the request as well as the reply, and a token nested inside "user".
    for (const auto& line : capture.Lines())
        for (const std::string& secret : {std::string("cli-sid"), std::string("arg-token"), std::string("srv-sid"),
                                          std::string("tok-9"), appKey, hash})
            EXPECT_EQ(line.m_message.find(secret), std::string::npos) << line.m_message;
}

TEST_F(TransportTest, StalledServerGetsResentAtTheRetryTimesThenTimesOut)
{
    m_rig.Backend().Respond("/slow", FakeBackendReply::Stall());
    engine::testing::ConsoleCapture capture;
    auto request = m_rig.MakeRequest("/slow");
    const float sent = m_rig.Now();
    m_rig.Manager().SendRequest(request);
    // The clock stands still while the first call travels to the server, so the elapsed times
    // below are not affected by real network delay.
    ASSERT_TRUE(m_rig.PumpUntil([&] { return m_rig.Backend().CallCount("/slow") == 1; }));

    // Frames of half a second: 15 s time-out, then waits of 1 s and 2 s of real time.
    std::vector<float> sends;
    float lastStart = request->StartTime();
    while (!request->IsComplete() && m_rig.Now() < sent + 120.0f)
    {
        m_rig.Frame(0.5f);
        // The start time changes when the transport begins the request again, so it reveals a
        // resend without a hook in the transport.
        if (request->StartTime() != lastStart)
        {
            lastStart = request->StartTime();
            sends.push_back(lastStart - sent);
            // The first send is not in the list, so after n recorded resends the server must have
            // seen n + 1 calls. Waiting for that before the next frame keeps a later abort from
            // cutting off a call that has not yet been counted.
            const std::size_t expected = sends.size() + 1;
            ASSERT_TRUE(m_rig.PumpUntil([&] { return m_rig.Backend().CallCount("/slow") == expected; }));
        }
    }
    // The time-out is first seen at 15.5 s, and the 1 s wait loses 0.5 s in that frame and the
    // rest at 16 s. The second attempt starts at 16 s, is late at 31.5 s, and its 2 s wait ends at
    // 33 s.
    EXPECT_EQ(sends, (std::vector<float>{16.0f, 33.0f}));
    ASSERT_TRUE(request->IsComplete());
    // The third attempt starts at 33 s and is over the limit at 48.5 s. No retry is left, so it
    // completes in that frame without a further wait.
    EXPECT_FLOAT_EQ(m_rig.Now() - sent, 48.5f);
    EXPECT_EQ(request->Status()->OrvaneError(), Error::OrvaneTimeOut);
    EXPECT_EQ(request->Status()->Description(), "Timed out Orvane side");
    EXPECT_EQ(request->Status()->HttpStatusCode(), -1);
    EXPECT_FALSE(request->ResponseData().has_value());
    EXPECT_EQ(m_rig.Completions(), 1);
    EXPECT_EQ(m_rig.Backend().CallCount("/slow"), 3u);
    // The retry line is written with logging off.
    EXPECT_TRUE(capture.Contains("WWWRequestManager timed out. Retrying attempt 1...\n" + m_rig.Backend().BaseUrl() + "/slow"));
    EXPECT_TRUE(capture.Contains("Retrying attempt 2..."));
}

TEST_F(TransportTest, RequestThatMayNotRetryFailsAtItsFirstTimeOut)
{
    m_rig.Backend().Respond("/slow", FakeBackendReply::Stall());
    auto request = m_rig.MakeRequest("/slow");
    // A negative timer turns retries off for this request, so the first time-out completes it.
    request->SetRetryTimer(-1.0f);
    m_rig.Manager().SendRequest(request);
    ASSERT_TRUE(m_rig.PumpUntil([&] { return m_rig.Backend().CallCount("/slow") == 1; }));
    // The run time is now exactly the limit, which still counts as in time. The extra 0.1 s in the
    // next frame takes it over.
    m_rig.Frame(15.0f);
    EXPECT_FALSE(request->IsComplete());
    m_rig.Frame(0.1f);
    ASSERT_TRUE(request->IsComplete());
    EXPECT_EQ(request->Status()->OrvaneError(), Error::OrvaneTimeOut);
    EXPECT_EQ(m_rig.Backend().CallCount("/slow"), 1u);
}

// Guards the order of checks in the transport: a finished exchange is used before the run time is
// considered. Otherwise one long frame would send a call again that the backend has already
// answered.
TEST_F(TransportTest, ReplyThatArrivedDuringALongFrameIsTakenNotResent)
{
    auto request = m_rig.MakeRequest("/echo");
    m_rig.Manager().SendRequest(request);
    // The reply has to be in before the clock moves, so that the next frame finds a finished
    // exchange and an expired time-out together.
    ASSERT_TRUE(m_rig.WaitForHttp());

    // A frame far longer than the time-out: the reply is in, so it must be used as it is.
    m_rig.Frame(40.0f);
    ASSERT_TRUE(request->IsComplete());
    EXPECT_TRUE(request->IsSuccessful());
    EXPECT_EQ(request->RetryAttemptsMade(), 0);
    EXPECT_EQ(m_rig.Manager().Transport()->NoOfActiveRequests(), 0u);
    EXPECT_EQ(m_rig.Backend().CallCount("/echo"), 1u);
    EXPECT_EQ(m_rig.Completions(), 1);
}

// The counterpart of the test above, with no reply waiting. The 40 s frame exceeds the time-out
// and also uses up the 1 s wait, because the timer is held at 0 instead of going negative. The
// resend therefore happens in that same frame.
TEST_F(TransportTest, LongFrameWithoutAReplyResendsAtOnce)
{
    m_rig.Backend().Respond("/slow", FakeBackendReply::Stall());
    auto request = m_rig.MakeRequest("/slow");
    m_rig.Manager().SendRequest(request);
    ASSERT_TRUE(m_rig.PumpUntil([&] { return m_rig.Backend().CallCount("/slow") == 1; }));
    m_rig.Frame(40.0f);
    EXPECT_EQ(request->RetryAttemptsMade(), 1);
    EXPECT_FALSE(request->IsComplete());
    EXPECT_TRUE(m_rig.PumpUntil([&] { return m_rig.Backend().CallCount("/slow") == 2; }));
}

// Builds its own rig, since the fixture's SetUp requires a successful connection and this test
// needs one that is refused.
TEST(TransportRefusedTest, ConnectionRefusedIsUnknownWithTheLayersText)
{
    engine::testing::RefusingPort port;
    BackendTestRig rig;
    auto config = rig.Backend().MakeConnectionConfig();
    // Replaces the base address before the rig is enabled, so the very first connection attempt
    // goes to the refusing port.
    config->SubURL = port.Url("");
    rig.Manager().SetConnectionConfig(config);
    rig.Enable();
    int failures = 0;
    std::string description;
    rig.Manager().AddErrorHandler(Error::Unknown, [&](Request& r) {
        ++failures;
        description = r.Status()->Description();
    });
    rig.Frame(0.5f);
    EXPECT_TRUE(rig.PumpUntil([&] { return failures > 0; }));
    // A refused connection is a finished exchange, so it is reported once and not put through the
    // time-out retries.
    EXPECT_EQ(failures, 1);
    // The wording comes from the HTTP layer, so the test asks for some text and not for a
    // particular one.
    EXPECT_FALSE(description.empty());
    EXPECT_FALSE(rig.Manager().IsReady());
}

}  // namespace
}  // namespace Tarnby::Orvane

namespace Tarnby::Orvane {
namespace {

// Shows that a plain http address ends in a normal completion with a status, not in a request that
// stays active. The unnamed namespace is the same one throughout the file, so the fixture and
// helpers above can be used here.
TEST_F(TransportTest, AnHttpBaseAddressIsRefusedWithALoggedError)
{
    auto config = std::make_shared<ConnectionConfig>();
    config->SubURL = "http://backend.example/api";
    config->AppKey = "app";
    const std::vector<std::uint8_t> key{1, 2, 3};
    engine::net::HttpClient client;
    // A separate transport is used so that the rig's connection stays as it is. It gets no error
    // handler, which is allowed: completion skips that call when the pointer is null.
    WWWRequestManager transport(config, engine::crypto::HmacSha1Stream(key), nullptr, client);
    engine::testing::ConsoleCapture capture;

    auto request = m_rig.MakeRequest("/echo", UserWithSession("sid-9"));
    transport.SendRequest(request);
    // One update is enough, because the refusal needs no network traffic and the exchange is
    // already finished when the walk reaches it.
    transport.UpdateRequests();

    ASSERT_TRUE(request->IsComplete());
    ASSERT_TRUE(request->Status().has_value());
    EXPECT_EQ(request->Status()->OrvaneError(), Error::Unknown);
    EXPECT_EQ(request->Status()->Description(), "Refused an address that is not https");
    EXPECT_TRUE(capture.Contains(engine::LogSeverity::Error, "http://backend.example/api/echo: the address must be https"));
    EXPECT_EQ(transport.NoOfActiveRequests(), 0u);
}

}  // namespace
}  // namespace Tarnby::Orvane
