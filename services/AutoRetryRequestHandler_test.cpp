/*
 * Runs the retry handler on a simulated clock against a request whose failures are scripted.
 * Runner starts the handler's coroutine, RunFor steps the engine until the run sets m_done or the
 * time is up, and the tests then read the start times that ScriptedRequest recorded. Random seeds,
 * reachability and a recording dialog steer the handler into its delay, retry and connection
 * branches.
 */
#include "services/AutoRetryRequestHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "backend/Request.h"
#include "engine/App.h"
#include "engine/Behaviour.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/testing/ConsoleCapture.h"
#include "services/AccountLinks.h"

namespace {

using Tarnby::Orvane::Error;

constexpr float FRAME = 0.1f;
// A wait ends on the first frame at or after its time, and the clocks add up frames in float.
constexpr float SLACK = 2 * FRAME + 1e-3f;

/// A request that exposes its operation and fails each attempt with the next code of its list
/// (the last one repeating), after `m_attemptSeconds`; "None" succeeds.
class ScriptedRequest : public ServiceRequest
{
public:
    explicit ScriptedRequest(std::vector<Error> codes, bool expose = true) : m_codes(std::move(codes)), m_expose(expose) {}

    engine::Routine ProcessRequest(Parameters) override { return Attempt(this); }

    std::vector<float> m_attemptTimes;
    float m_attemptSeconds = 0.0f;

private:
    // Holds a raw pointer, so the request must outlive the attempt; the handler's shared_ptr sees
    // to that during a run.
    static engine::Routine Attempt(ScriptedRequest* self)
    {
        // Recorded before any wait, so the gap between two entries includes the length of the
        // earlier attempt.
        self->m_attemptTimes.push_back(engine::Time::RealtimeSinceStartup());
        if (self->m_attemptSeconds > 0.0f)
            co_yield engine::WaitForSeconds{self->m_attemptSeconds};
        // The attempt's own time is already in the list, so its size is the attempt number. With
        // two codes, attempts 1, 2 and 3 read indexes 0, 1 and 1. The list must hold at least one
        // code, or the subtraction would wrap around.
        const std::size_t index = std::min(self->m_attemptTimes.size(), self->m_codes.size()) - 1;
        const Error code = self->m_codes[index];
        auto request = std::make_shared<Tarnby::Orvane::Request>(std::string("/user/v1/login"));
        if (code != Error::None)
            request->SetStatus(Tarnby::Orvane::RequestStatus(code, "scripted", 200));
        // A null operation is what makes the handler stop after a single failed attempt.
        self->m_request = self->m_expose ? std::make_shared<Operation>(request) : nullptr;
        self->IsSuccessful(code == Error::None);
    }

    std::vector<Error> m_codes;
    bool m_expose;
};

class Runner : public engine::Behaviour
{
public:
    void Run(std::shared_ptr<AutoRetryRequestHandler> handler)
    {
        StartCoroutine(Drive(std::move(handler), m_done));
    }
    // Shared with the coroutine, which can then set it without touching the Runner. It is not
    // reset by Run, so a test that runs twice must clear it first.
    std::shared_ptr<bool> m_done = std::make_shared<bool>(false);

private:
    static engine::Routine Drive(std::shared_ptr<AutoRetryRequestHandler> handler, std::shared_ptr<bool> done)
    {
        // Placeholder arguments: ScriptedRequest ignores what it is given.
        ServiceRequest::Parameters parameters{std::any(std::string("facebook")), std::any(std::string("token"))};
        co_yield handler->Run(std::move(parameters));
        *done = true;
    }
};

// Stores a copy of each context and presses nothing, so the run stays in its wait until the test
// calls one of the stored actions.
class RecordingDialog : public engine::Behaviour, public IErrorContextDialog
{
public:
    void ShowErrorContext(const ErrorContext& context) override { m_shown.push_back(context); }
    std::vector<ErrorContext> m_shown;
};

class AutoRetryTest : public ::testing::Test
{
protected:
    AutoRetryTest()
    {
        engine::App::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        m_runner = engine::SceneObject::Create("Runner")->AddComponent<Runner>();
    }
    ~AutoRetryTest() override
    {
        // Reachability is set through a static call and not through this fixture's engine, so it
        // is put back for the tests that follow.
        engine::App::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    std::shared_ptr<AutoRetryRequestHandler> Handler(std::shared_ptr<ServiceRequest> request,
                                                     std::vector<Error> ignore = {})
    {
        auto handler = std::make_shared<AutoRetryRequestHandler>(std::move(request), ignore);
        // With ignoreErrors false the connection branch stays active, and without a context the
        // handler builds its default offline one.
        handler->Configure(true, true, true, false, std::nullopt, false);
        return handler;
    }
    /// Frames until the run ends or `seconds` pass.
    void RunFor(float seconds)
    {
        // Counts simulated time, so 60 seconds cost at most about 600 steps. The flag is tested
        // before each step, and one still set from an earlier run would end the loop at once.
        for (float t = 0.0f; t < seconds && !*m_runner->m_done; t += FRAME)
            m_engine.Step(FRAME);
    }

    // Members are destroyed in reverse order, so the console capture outlives the engine and can
    // still take what it logs while closing down.
    engine::testing::ConsoleCapture m_console;
    engine::Engine m_engine;
    Runner* m_runner = nullptr;
};

TEST_F(AutoRetryTest, TimeOutsBackOffWithinTheBoundsAndStopAfterThreeAttempts)
{
    for (int seed : {1, 7, 42}) {
        engine::Random::InitState(seed);
        auto request = std::make_shared<ScriptedRequest>(std::vector<Error>{Error::OrvaneTimeOut});
        auto handler = Handler(request);
        *m_runner->m_done = false;
        m_runner->Run(handler);
        RunFor(60.0f);
        ASSERT_TRUE(*m_runner->m_done) << seed;
        EXPECT_FALSE(handler->IsSuccessful());
        const auto& times = request->m_attemptTimes;
        // The first delay is at most 2.5 seconds, so a second attempt always fits in the ten
        // seconds. The second delay can reach 7.5, which may bring the total up to the limit, so a
        // third attempt is not certain.
        ASSERT_GE(times.size(), 2u) << seed;
        EXPECT_LE(times.size(), 3u) << seed;
        const float first = times[1] - times[0];
        EXPECT_LE(first, AutoRetryRequestHandler::c_retryDelayBase + SLACK) << seed;
        if (times.size() == 3) {
            const float second = times[2] - times[1];
            // The draw lies between 2.5 and three times the first delay, whichever is lower: a
            // first delay of 0.5 gives 1.5 to 2.5, and one of 2 gives 2.5 to 6. Slack covers the
            // rounding of waits to whole frames.
            EXPECT_GE(second, std::min(AutoRetryRequestHandler::c_retryDelayBase, 3 * first) - SLACK) << seed;
            EXPECT_LE(second, std::min(std::max(AutoRetryRequestHandler::c_retryDelayBase, 3 * first),
                                       AutoRetryRequestHandler::c_retryDelayMax) + SLACK) << seed;
        }
        for (float time : times)
            EXPECT_LT(time - times[0], AutoRetryRequestHandler::c_maxRetryDuration) << seed;
    }
}

TEST_F(AutoRetryTest, TheSameSeedDrawsTheSameDelays)
{
    std::vector<std::vector<float>> runs;
    for (int run = 0; run < 2; ++run) {
        // Seeding inside the loop restarts the random sequence for each run; seeding once before
        // it would let the second run draw other numbers.
        engine::Random::InitState(9);
        auto request = std::make_shared<ScriptedRequest>(std::vector<Error>{Error::OrvaneTimeOut});
        *m_runner->m_done = false;
        m_runner->Run(Handler(request));
        RunFor(60.0f);
        std::vector<float> gaps;
        for (std::size_t i = 1; i < request->m_attemptTimes.size(); ++i)
            gaps.push_back(request->m_attemptTimes[i] - request->m_attemptTimes[i - 1]);
        runs.push_back(gaps);
    }
    // Sizes are asserted first because the loop below indexes both lists by the length of the
    // first.
    ASSERT_EQ(runs[0].size(), runs[1].size());
    for (std::size_t i = 0; i < runs[0].size(); ++i)
        EXPECT_NEAR(runs[0][i], runs[1][i], 1e-3f);
}

// One scripted run and its expected end: the codes to return, the codes the handler ignores,
// whether the operation is exposed, and the resulting attempts and success.
struct OutcomeCase
{
    const char* m_name;
    std::vector<Error> m_codes;
    std::vector<Error> m_ignore;
    bool m_expose;
    std::size_t m_attempts;
    bool m_success;
};

class AutoRetryOutcomeTest : public AutoRetryTest, public ::testing::WithParamInterface<OutcomeCase>
{
};

TEST_P(AutoRetryOutcomeTest, EndsAfterTheExpectedAttempts)
{
    const OutcomeCase& c = GetParam();
    auto request = std::make_shared<ScriptedRequest>(c.m_codes, c.m_expose);
    auto handler = Handler(request, c.m_ignore);
    m_runner->Run(handler);
    RunFor(30.0f);
    ASSERT_TRUE(*m_runner->m_done);
    EXPECT_EQ(request->m_attemptTimes.size(), c.m_attempts);
    EXPECT_EQ(handler->IsSuccessful(), c.m_success);
    // Retries without a time-out wait for nothing.
    if (c.m_attempts > 1) {
        // Each retry may cost a frame of its own, so three attempts get 0.3 seconds, far less than
        // a typical time-out delay.
        EXPECT_LE(request->m_attemptTimes.back() - request->m_attemptTimes.front(), c.m_attempts * FRAME);
    }
}

// A single Unknown repeats until the three attempts are used up, while Unknown followed by None
// stops at the second with one attempt unused.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoRetryOutcomeTest,
    ::testing::Values(OutcomeCase{"FailuresOnlineRetryAtOnceThreeTimes", {Error::Unknown}, {}, true, 3, false},
                      OutcomeCase{"SuccessAfterAFailureEnds", {Error::Unknown, Error::None}, {}, true, 2, true},
                      OutcomeCase{"AnIgnoredCodeEndsAtOnce", {Error::LoginFailed}, {Error::LoginFailed}, true, 1, false},
                      OutcomeCase{"ARequestHidingItsOperationGetsOneAttempt", {Error::Unknown}, {}, false, 1, false}),
    [](const auto& info) { return std::string(info.param.m_name); });

TEST_F(AutoRetryTest, NoAttemptStartsAfterTheFirstTenSeconds)
{
    auto request = std::make_shared<ScriptedRequest>(std::vector<Error>{Error::Unknown});
    // The first attempt ends at about 6 seconds, inside the limit, so a second starts. That one
    // ends at about 12, and no third follows although one is still left in the count.
    request->m_attemptSeconds = 6.0f;
    m_runner->Run(Handler(request));
    RunFor(60.0f);
    ASSERT_TRUE(*m_runner->m_done);
    EXPECT_EQ(request->m_attemptTimes.size(), 2u);
}

// One offline failure and the player's answer: m_pressRetry picks the first button over the
// second, and m_log is the message the chosen action must write.
struct DialogCase
{
    const char* m_name;
    Error m_code;
    bool m_pressRetry;
    std::size_t m_attempts;
    bool m_twoButtons;
    const char* m_log;
};

class AutoRetryDialogTest : public AutoRetryTest, public ::testing::WithParamInterface<DialogCase>
{
};

TEST_P(AutoRetryDialogTest, TheConnectionWaitEndsOnEitherAction)
{
    const DialogCase& c = GetParam();
    auto* dialog = engine::SceneObject::Create("Dialog")->AddComponent<RecordingDialog>();
    engine::App::SetInternetReachability(engine::NetworkReachability::NotReachable);
    // The second code is None, so a second attempt succeeds; success and an attempt count of 2
    // thus go together in the check below.
    auto request = std::make_shared<ScriptedRequest>(std::vector<Error>{c.m_code, Error::None});
    auto handler = Handler(request);
    m_runner->Run(handler);
    RunFor(1.0f);
    ASSERT_EQ(dialog->m_shown.size(), 1u);
    EXPECT_TRUE(handler->RetryingConnection());
    EXPECT_FALSE(*m_runner->m_done);
    // Refers into the dialog's list, which holds as long as no further context is recorded; the
    // network returns below before the run goes on.
    const ErrorContext& context = dialog->m_shown.front();
    EXPECT_EQ(context.ShowButton2, c.m_twoButtons);
    EXPECT_TRUE(context.ShowNoWifiIcon);

    engine::App::SetInternetReachability(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    const auto& action = c.m_pressRetry ? context.ActionOnButton01 : context.ActionOnButton02;
    ASSERT_TRUE(action);
    // The action only changes the handler's flags. The waiting coroutine sees them on a later
    // frame, hence the further stepping.
    action();
    RunFor(1.0f);
    ASSERT_TRUE(*m_runner->m_done);
    EXPECT_EQ(request->m_attemptTimes.size(), c.m_attempts);
    EXPECT_EQ(handler->IsSuccessful(), c.m_attempts == 2);
    EXPECT_TRUE(m_console.Contains(c.m_log));
}

// In the last case the first button is pressed too, yet it must log the cancel message, because
// clearing the retry action leaves that button with cancel.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoRetryDialogTest,
    ::testing::Values(DialogCase{"RetryTriesAgain", Error::Unknown, true, 2, true, "Retry Request"},
                      DialogCase{"CancelEndsTheRun", Error::Unknown, false, 1, true, "Cancel Request"},
                      // A refusal that no retry can mend leaves one OK button that cancels.
                      DialogCase{"AnUnmendableFailureOffersOnlyOk", Error::InvalidFacebookToken, true, 1, false,
                                 "Cancel Request"}),
    [](const auto& info) { return std::string(info.param.m_name); });

TEST_F(AutoRetryTest, WithoutADialogTheConnectionWaitIsCancelled)
{
    // No dialog is created here, so the handler cancels its own wait. If it did not, the run would
    // still be waiting after five seconds and the check on m_done would fail.
    engine::App::SetInternetReachability(engine::NetworkReachability::NotReachable);
    auto request = std::make_shared<ScriptedRequest>(std::vector<Error>{Error::Unknown});
    m_runner->Run(Handler(request));
    RunFor(5.0f);
    ASSERT_TRUE(*m_runner->m_done);
    EXPECT_EQ(request->m_attemptTimes.size(), 1u);
}

}  // namespace
